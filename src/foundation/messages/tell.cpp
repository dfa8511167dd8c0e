/*
 * Picks a text by language, tells it, tells and logs it, or routes it through error_message_pxr,
 * and ends runs. Every error told is kept in cmndta001.last_error in its display form, so end_run
 * without a text can still give a reason. fatal_error tells and logs, then stops through stop_run,
 * which throws.
 */
#include "foundation/messages/tell.h"

#include "foundation/messages/log.h"
#include "foundation/messages/message_records.h"
#include "foundation/messages/messages.h"
#include "foundation/messages/run_stop.h"
#include "foundation/numbers/number_text.h"
#include "platform/console.h"

namespace {

void note_if_error(int severity, std::string_view text) {
    if (severity == kError) {
        // Only errors are kept; each one replaces the last.
        cmndta001.last_error = message_display_text(text);
    }
}

// Why a run ends with `exit_code` when its end brings no text: the last error
// told, else the code itself.
std::string stop_reason(int exit_code) {
    if (!cmndta001.last_error.empty()) {
        return cmndta001.last_error;
    }
    const std::string code = i2b(exit_code);
    // With no error told, exit code 3 gives "*** Tarvex stopped with exit code 3 ***" in English.
    return in_user_language("*** Tarvex stopped with exit code " + code + " ***",
                            "*** Tarvex s'est arr\xEAt\xE9 avec le code de sortie " + code + " ***");
}

}  // namespace

std::string in_language(bool french, std::string_view english_text, std::string_view french_text) {
    return std::string(french ? french_text : english_text);
}

std::string in_user_language(std::string_view english_text, std::string_view french_text) {
    return in_language(cmndta001.qfr, english_text, french_text);
}

// "km/h" gives "km\/h", so the slash survives message_display_text and the log's line breaking.
std::string slashes_kept(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '/') {
            out += '\\';
        }
        out += c;
    }
    return out;
}

int tell(int severity, std::string_view text, const TellHow& how) {
    note_if_error(severity, text);
    int status = severity;
    // With how.qline unset, the run's console switch decides.
    error_message_tit(status, how.title, text, how.qline.value_or(cmndta001.qline));
    return status;
}

void tell_and_log(int severity, std::string_view text, const TellHow& how) {
    if (how.shown) {
        tell(severity, text, how);
        const bool on_console = how.qline.value_or(cmndta001.qline);
        // Skipped where standard error joins a console that already shows the message, so it
        // appears once.
        if (how.on_stderr && !(on_console && console_err_joins_out())) {
            console_err(message_display_text(text) + "\n");
        }
    } else {
        // An error left unshown is still kept as the stop reason.
        note_if_error(severity, text);
    }
    // log_message_text, so a text beginning "CREATE" is logged rather than read as a request.
    log_message_text(text);
}

void tell_and_count(int severity, std::string_view text) {
    note_if_error(severity, text);
    // error_message_pxr logs and counts by itself.
    error_message_pxr(severity, kProgramTitle, text, cmndta001.qline);
}

void fatal_error(std::string_view text, int exit_code) {
    tell_and_log(kError, text);
    // The stop text is the display form, with line feeds in place of "/".
    end_run_told(message_display_text(text), exit_code);
}

void end_run_told(std::string_view stop_text, int exit_code) {
    // In console mode the message is on standard output already.
    stop_run(stop_text, exit_code, cmndta001.qline);
}

void end_run(std::string_view stop_text, int exit_code) {
    // An empty text with exit code 0 ends quietly.
    if (stop_text.empty() && exit_code != kExitSuccess) {
        // Every run that ends non-zero says why where a shell user looks.
        stop_run(stop_reason(exit_code), exit_code);
    }
    stop_run(stop_text, exit_code);
}
