/*
 * Reads a file that is about to be rewritten, keeps its bytes, and writes the backup from those
 * same bytes. It also picks and lists numbered backup names. read_file_to_keep and write_backup
 * report their failures through report_unwritten_file and return the status, which the caller
 * checks before rewriting. first_free_backup_name tries numbered names in order and takes the
 * first one that nothing occupies, a link included. numbered_backups lists the folder with a
 * wildcard and keeps only the names that carry four digits.
 */
#include "foundation/files/file_backup.h"

#include "foundation/files/paths_files.h"
#include "foundation/files/unwritten_files.h"
#include "foundation/messages/tell.h"
#include "foundation/numbers/fortran_format.h"
#include "platform/console.h"
#include "platform/files.h"

#include <algorithm>
#include <cctype>

namespace {

// Digits of the number in a backup name, and also the length of the number that numbered_backups
// checks; kLastBackupNumber 9999 fills all four.
constexpr int kNumberWidth = 4;

}  // namespace

int read_file_to_keep(std::string_view path, std::string& bytes) {
    ByteFileReader reader(path);
    if (reader.is_open() && reader.read_all(bytes)) {
        return 0;
    }
    // When the reader opened, the failure lies in reading, so the read status is taken; otherwise
    // it lies in opening.
    const int status = reader.is_open() ? reader.read_status() : reader.open_status();
    const std::string shown = slashes_kept(path);
    report_unwritten_file(path, status, "*** File " + shown + ": error reading ***",
                          "*** Fichier " + shown + " : erreur de lecture ***");
    return status;
}

int write_backup(std::string_view backup, std::string_view bytes_as_read) {
    // An empty read writes nothing only when the backup already has bytes; a missing or empty
    // backup is still written, empty.
    if (bytes_as_read.empty() && file_size(backup) > 0) {
        return 0;
    }
    const int status = write_whole_file(backup, bytes_as_read);
    if (status != 0) {
        const std::string name(backup);
        report_unwritten_file(backup, status, "*** Backup copy failed: \n " + name,
                              "*** Copie de sauvegarde impossible : \n " + name);
    }
    return status;
}

bool is_free_backup_name(std::string_view backup) {
    // A link, even one that leads nowhere, would have the backup written
    // through it: the name is not free.
    return path_kind(backup, Links::not_followed) == PathKind::nothing;
}

std::string numbered_backup_name(std::string_view stem, int number, std::string_view suffix) {
    return std::string(stem) + "_" + fmt_i(number, kNumberWidth, kNumberWidth) + std::string(suffix);
}

std::optional<std::string> first_free_backup_name(std::string_view stem, std::string_view suffix, int first,
                                                  bool trace) {
    // A `first` above kLastBackupNumber runs no iteration and gives nothing.
    for (int number = first; number <= kLastBackupNumber; ++number) {
        std::string candidate = numbered_backup_name(stem, number, suffix);
        if (trace) {
            console_line(" " + candidate);
        }
        if (is_free_backup_name(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::vector<std::string> numbered_backups(std::string_view stem, std::string_view suffix) {
    std::string folder;
    std::string base;
    extract_path_name(stem, folder, base);
    // Listed in name order, letter case ignored: the order of the numbers.
    std::vector<std::string> names;
    // Each "?" matches any one character, so names such as "Tarvex_abcd.ini" also come back and
    // are dropped below.
    list_folder(folder, names, base + "_????" + std::string(suffix));
    std::vector<std::string> backups;
    for (const std::string& name : names) {
        // The four characters after the base and "_": "Tarvex_0007.ini" with base "Tarvex" gives
        // substr(7, 4), "0007".
        const std::string_view number = std::string_view(name).substr(base.size() + 1, kNumberWidth);
        const auto is_digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
        if (std::all_of(number.begin(), number.end(), is_digit)) {
            // The folder comes from extract_path_name, so a stem without "\" yields paths such as
            // ".\Tarvex_0007.ini".
            backups.push_back(join_path(folder, name));
        }
    }
    return backups;
}
