#include "foundation/files/unwritten_files.h"

#include "foundation/messages/message_records.h"
#include "foundation/messages/messages.h"
#include "foundation/messages/tell.h"
#include "platform/encoding.h"
#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <span>
#include <utility>

UnwrittenFiles unwritten_files;

namespace {

// The errors a pilot's writes meet, in the words of the messages; any other
// is told as the system words it.
struct ErrorText {
    int error;
    std::string_view english;
    std::string_view french;
};
constexpr ErrorText kWriteErrorTexts[] = {
    {ENOENT, "The folder does not exist", "Le dossier n'existe pas"},
    {ENOTDIR, "A folder of the path is a file", "Un dossier du chemin est un fichier"},
    {EISDIR, "The path is a folder", "Le chemin est un dossier"},
    {EACCES, "Permission denied", "Permission refus\xE9" "e"},
    {EPERM, "Permission denied", "Permission refus\xE9" "e"},
    {EROFS, "The disk is read-only", "Le disque est en lecture seule"},
    {ENOSPC, "The disk is full", "Le disque est plein"},
    {EDQUOT, "The disk is full", "Le disque est plein"},
    {EFBIG, "The file is too large", "Le fichier est trop grand"},
    // A write batch gives a file up when one it depends on (its backup, the
    // task) was not put in place.
    {ECANCELED, "A file it depends on was not written", "Un fichier dont il d\xE9pend n'a pas \xE9t\xE9 \xE9" "crit"},
};
// The errors whose words differ for a file read: a read finds no file where
// a write finds no folder, and a read that fails part-way fails as the
// device does (the file layer's status).
constexpr ErrorText kReadErrorTexts[] = {
    {ENOENT, "File not found", "Fichier introuvable"},
    {EIO, "Read error", "Erreur de lecture"},
    // A named pipe, a device: the file layer refuses to read it.
    {kNotRegularFile, "Not a regular file", "Pas un fichier ordinaire"},
};

// The words of `error` in the first of `tables` that lists it; the system's
// words when none does.
std::string error_text(int error, std::initializer_list<std::span<const ErrorText>> tables) {
    for (const std::span<const ErrorText> table : tables) {
        const auto found = std::ranges::find(table, error, &ErrorText::error);
        if (found != table.end()) {
            return in_user_language(found->english, found->french);
        }
    }
    return slashes_kept(utf8_to_cp1252(std::strerror(error)));
}

std::string write_error_text(int error) { return error_text(error, {kWriteErrorTexts}); }

}  // namespace

void reset_unwritten_files() { unwritten_files = UnwrittenFiles{}; }

void report_unwritten_file(std::string_view path, int error) {
    const std::string name = slashes_kept(path);
    report_unwritten_file(path, error, "Error writing: \n " + name, "*** Erreur d'\xE9" "criture : \n " + name);
}

void report_unwritten_file(std::string_view path, int error, std::string_view english, std::string_view french) {
    tell_unwritten_cause(after_write_error(error, in_user_language(english, french)));
    unwritten_files.names.emplace_back(path);
}

void tell_unwritten_cause(std::string_view text) {
    tell_and_log(kError, text);
    unwritten_files.reasons.push_back(message_display_text(text));
}

std::string after_write_error(int error, std::string_view text) {
    if (error == 0) {
        return std::string(text);
    }
    return "*** " + write_error_text(error) + " ***/" + std::string(text);
}

void note_unwritten_file(std::string_view path) {
    std::string told = cmndta001.last_error;
    if (told.empty()) {
        told = in_user_language("Error writing: ", "*** Erreur d'\xE9" "criture : ") + std::string(path);
    }
    unwritten_files.reasons.push_back(std::move(told));
    unwritten_files.names.emplace_back(path);
}

bool any_file_unwritten() { return !unwritten_files.names.empty(); }

std::string unwritten_files_text() {
    if (!any_file_unwritten()) {
        return {};
    }
    std::string text;
    for (const std::string& reason : unwritten_files.reasons) {
        if (!text.empty()) {
            text += '\n';
        }
        text += reason;
    }
    return text;
}

std::string read_failure_cause(int error, int failed_line) {
    std::string cause = error_text(error, {kReadErrorTexts, kWriteErrorTexts});
    if (failed_line > 0) {
        cause += in_user_language(" at line ", " \xE0 la ligne ") + std::to_string(failed_line);
    }
    return cause;
}

std::string unread_file_text(std::string_view path, int error, int failed_line) {
    return "*** " + slashes_kept(path) + " : " + read_failure_cause(error, failed_line) + " ***";
}
