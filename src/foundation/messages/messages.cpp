/*
 * Shows messages as a console line or through a box function that tests may replace, and turns the
 * airspace and terrain code's severity messages into a log entry, a count in cmndta001 and a
 * display. error_message_pxr logs first, counts, traces to the console, then either passes the
 * text to error_message_tit or, with peldbg00.qdis_wrn set, splits it for screen_message.
 * message_box is the only state; left empty it means DisplayMessage.
 */
#include "foundation/messages/messages.h"

#include "foundation/messages/gui_hooks.h"
#include "foundation/messages/log.h"
#include "foundation/messages/message_records.h"
#include "foundation/numbers/number_text.h"
#include "foundation/text/c_strings.h"
#include "foundation/text/fixed_text.h"
#include "platform/console.h"
#include "platform/glue_dialogs.h"

#include <array>

namespace {

// Longest text error_message_pxr_c takes.
constexpr std::size_t kPxrTextLength = 256;
// Work text and line fields of the screen road of error_message_pxr.
constexpr std::size_t kScreenWorkLength = 1024;
constexpr std::size_t kScreenLineLength = 127;

MessageBoxFunction message_box;

void real_message_box(const std::string& title, const std::string& text, int& status) {
    DisplayMessage(title, text, status);
}

// A text as a NUL-terminated box text holds it: up to its first NUL, without
// trailing blanks, cut at `capacity`.
std::string box_field(std::string_view text, std::size_t capacity) {
    // With no NUL, find gives npos and substr takes the whole text.
    const std::size_t nul = text.find('\0');
    return fit_field(trim_right(text.substr(0, nul)), capacity);
}

// The first two lines of a message for screen_message: each ends at the first
// "/" or, failing that, the first line feed; text after a second mark is dropped.
int split_screen_lines(std::string_view msg, std::array<std::string, 3>& lines) {
    std::string work = fit_field(msg, kScreenWorkLength);
    int count = 0;
    for (std::size_t n = 0; n < 2; ++n) {
        // "/" is searched over the whole text before any line feed, so "a\nb/c" gives the first
        // line "a\nb".
        std::size_t mark = work.find('/');
        if (mark == std::string::npos) {
            mark = work.find('\n');
        }
        // count is the number of lines filled, at most 2; lines[2] stays empty.
        ++count;
        if (mark == std::string::npos) {
            lines[n] = fit_field(work, kScreenLineLength);
            break;
        }
        // A line longer than 127 characters loses the rest up to its mark.
        lines[n] = work.substr(0, std::min(mark, kScreenLineLength));
        work.erase(0, mark + 1);
    }
    return count;
}

}  // namespace

std::string message_display_text(std::string_view msg) {
    std::string text;
    text.reserve(msg.size());
    for (const char c : msg) {
        if (c != '/') {
            text += c;
        } else if (!text.empty() && text.back() == '\\') {
            text.back() = '/';
        } else {
            text += '\n';
        }
    }
    return trim_right(text);
}

void error_message(int& msg_status, std::string_view msg, bool qline) {
    error_message_tit(msg_status, kProgramTitle, msg, qline);
}

// Lets a literal severity be passed; the box's answer is then dropped.
void error_message(int&& msg_status, std::string_view msg, bool qline) {
    error_message_tit(msg_status, kProgramTitle, msg, qline);
}

void error_message_tit(int& msg_status, std::string_view tit, std::string_view msg, bool qline) {
    const std::string text = message_display_text(msg);
    if (qline) {
        console_line(" " + text);
        // In console mode no box is shown and msg_status keeps its value.
        return;
    }
    // The fallback wraps real_message_box afresh on each call, so set_message_box with an empty
    // function restores it.
    const MessageBoxFunction& box = message_box ? message_box : MessageBoxFunction(real_message_box);
    box(box_field(tit, kBoxTitleLength), box_field(text, kBoxTextLength), msg_status);
}

void error_message_tit(int&& msg_status, std::string_view tit, std::string_view msg, bool qline) {
    error_message_tit(msg_status, tit, msg, qline);
}

void error_message_pxr(int msg_status, std::string_view /*tit*/, std::string_view msg, bool qli) {
    constexpr std::array<std::string_view, 3> tags = {"{I}", "{E}", "{W}"};
    // Any other value counts as an error: 7 gives the tag "{E}", a rise of nberr and box status 1.
    const int severity = (msg_status >= 0 && msg_status <= 2) ? msg_status : 1;
    const std::string text = trim_right(msg);

    // The tag comes first, so a text beginning "CREATE" is never read as a log request.
    log_message_f(std::string(tags[static_cast<std::size_t>(severity)]) + text);

    if (severity == 1) {
        ++cmndta001.nberr;
    } else if (severity == 2) {
        ++cmndta001.nbwarn;
    }
    upd_err_count(cmndta001.nberr, cmndta001.nbwarn);

    // The trace shows msg_status as given, not the severity it was mapped to.
    console_line(std::string(" error_message_pxr : ") + (peldbg00.qdis_wrn ? "T " : "F ") + i2b(msg_status) + " " +
                 text);

    if (!peldbg00.qdis_wrn) {
        int status = severity;
        // The untrimmed msg goes on with loca_c.msg_tit as title; tit is never used.
        error_message_tit(status, loca_c.msg_tit, msg, qli);
        return;
    }
    std::array<std::string, 3> lines;
    const int count = split_screen_lines(msg, lines);
    for (int n = 0; n < count; ++n) {
        console_line(lines[static_cast<std::size_t>(n)]);
    }
    screen_message(severity, count, lines[0], lines[1], lines[2]);
}

void error_message_pxr_c(const char* msg, int st) {
    std::string text;
    int length = 0;
    // At most 256 characters are taken up to the NUL; length receives how many, shown in the
    // trace.
    strcpy_c2f(msg, text, length, kPxrTextLength);
    console_line(" " + i2b(st) + " " + i2b(length) + " " + text);
    error_message_pxr(st, kProgramTitle, text, false);
}

void set_message_box(MessageBoxFunction box) { message_box = std::move(box); }
