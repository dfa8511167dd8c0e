/*
 * Wraps the native dialogs of platform/dialogs.h for the program's callers. Each entry point first
 * resets the library's console and UTF-8 switches. It then asks its dialog and turns the optional
 * answer into the caller's out-parameters and a status number. The open and save dialogs share the
 * comma-filter splitter and take_file_answer, so a cancelled file dialog always shows the same
 * error box and leaves an empty name.
 */
#include "platform/glue_dialogs.h"

#include "platform/console.h"
#include "platform/dialogs.h"
#include "platform/environment.h"

#include <optional>

namespace {

constexpr std::string_view kErrorTitle = "Error";
constexpr std::string_view kNoFile = "No file specification returned";
// Split into two literals so that the hex escape ends at its two digits; in one literal the
// following 'c' would be read as a further hex digit of the escape.
constexpr std::string_view kNoFileFrench = "Aucun fichier sp\xE9" "cifi\xE9";

// The switches are shared globals of the dialog library, so they are set before every dialog
// rather than trusting whatever an earlier call left in them.
void native_switches_off() {
    tinyfd_forceConsole = 0;
    tinyfd_winUtf8 = 0;
}

void no_file_box() {
    // The French text is chosen whenever IsLanguageFrench returns anything other than 0.
    tinyfd_messageBox(kErrorTitle, IsLanguageFrench() != 0 ? kNoFileFrench : kNoFile, "ok", "error", 1);
}

// No answer shows the error box, clears `file`, sets `len` to 0 and returns 0; an answer is copied
// with its byte count and returns 1.
int take_file_answer(const std::optional<std::string>& answer, std::string& file, int& len) {
    if (!answer) {
        no_file_box();
        file.clear();
        len = 0;
        return 0;
    }
    file = *answer;
    len = static_cast<int>(file.size());
    return 1;
}

}  // namespace

std::vector<std::string> split_filter_patterns(std::string_view filter) {
    std::vector<std::string> patterns;
    std::string_view rest = filter;
    for (;;) {
        // The search starts at index 1, so a comma at the front of the remaining text stays in the
        // pattern: ",*.a,*.b" gives ",*.a" and "*.b", and "a,,b" gives "a" and ",b". A trailing
        // comma adds nothing.
        const std::size_t comma = rest.size() > 1 ? rest.find(',', 1) : std::string_view::npos;
        if (comma == std::string_view::npos) {
            break;
        }
        patterns.emplace_back(rest.substr(0, comma));
        rest.remove_prefix(comma + 1);
    }
    if (!rest.empty()) {
        patterns.emplace_back(rest);
    }
    return patterns;
}

int GetFileName(std::string& file, std::string_view title, std::string_view path, std::string_view filter,
                [[maybe_unused]] std::string_view desc, int multi, int& len) {
    native_switches_off();
    // A std::string copy, so that it can be joined with + for the console line and handed to the
    // splitter.
    const std::string work(filter);
    console_line("GetFileName " + work + " " + std::to_string(work.size()));
    console_line("GetFileName " + std::string(path) + " " + std::to_string(path.size()));
    const std::optional<std::string> answer =
        tinyfd_openFileDialog(title, path, split_filter_patterns(work), "", multi != 0);
    return take_file_answer(answer, file, len);
}

std::string RefusedFileName() { return refused_open_answer(); }

int SaveFileName(std::string& file, std::string_view title, std::string_view path, std::string_view filter,
                 [[maybe_unused]] std::string_view desc, int& len) {
    native_switches_off();
    const std::string work(filter);
    console_line("SaveFileName " + work + " " + std::to_string(work.size()) + " " + std::string(path) + " ");
    const std::optional<std::string> answer = tinyfd_saveFileDialog(title, path, split_filter_patterns(work), "");
    return take_file_answer(answer, file, len);
}

void GetString(std::string_view title, std::string_view prompt, std::string& string, std::string_view def,
               int& len) {
    native_switches_off();
    console_line(prompt);
    const std::optional<std::string> answer = tinyfd_inputBox(title, prompt, def);
    if (answer) {
        string = *answer;
        len = static_cast<int>(answer->size());
    } else {
        len = 0;
    }
    // On cancel this prints whatever `string` already held, since it is left untouched.
    console_line(std::to_string(len) + " " + string);
}

// The result sense is the reverse of the file dialogs: 0 when a folder is chosen and 1 when
// cancelled.
int GetFolder(std::string_view title, std::string_view deflt, int& len, std::string& folder) {
    native_switches_off();
    const std::optional<std::string> answer = tinyfd_selectFolderDialog(title, deflt);
    if (!answer) {
        tinyfd_messageBox(kErrorTitle, "No folder selected", "ok", "error", 1);
        len = 0;
        return 1;
    }
    folder = *answer;
    len = static_cast<int>(folder.size());
    return 0;
}

void DisplayMessage(std::string_view title, std::string_view message, int& status) {
    native_switches_off();
    // `status` is both the selector and, for 3 to 5 only, the answer; cases 0 to 2 keep it as
    // passed.
    switch (status) {
    case 0:
        tinyfd_messageBox(title, message, "ok", "info", 1);
        break;
    case 1:
        tinyfd_messageBox(title, message, "ok", "error", 1);
        break;
    case 2:
        tinyfd_messageBox(title, message, "ok", "warning", 1);
        break;
    case 3:
        status = tinyfd_messageBox(title, message, "yesno", "question", 1);
        break;
    case 4:
        status = tinyfd_messageBox(title, message, "okcancel", "question", 1);
        break;
    case 5:
        status = tinyfd_messageBox(title, message, "yesnocancel", "question", 1);
        break;
    default:
        break;
    }
}
