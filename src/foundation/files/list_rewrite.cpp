/*
 * Reads a text file whole through one byte reader and keeps both the bytes and the lines split
 * from them. A rewrite can then make its ".bak" from exactly the bytes it read.
 */
#include "foundation/files/list_rewrite.h"

#include "foundation/files/file_backup.h"
#include "platform/files.h"

namespace {

// The bytes of a whole file; the status as read_text_file's.
int read_bytes(std::string_view path, std::string& bytes, bool& opened) {
    ByteFileReader reader(path);
    // Set before any return, so the caller can tell an open failure from a read failure.
    opened = reader.is_open();
    if (!opened) {
        return reader.open_status();
    }
    return reader.read_all(bytes) ? 0 : reader.read_status();
}

}  // namespace

int read_text_file(std::string_view path, TextFileContent& content, bool& opened) {
    // Cleared first, so that nothing from an earlier use survives a failed read.
    content = TextFileContent{};
    std::string bytes;
    if (const int status = read_bytes(path, bytes, opened); status != 0) {
        return status;
    }
    content.lines = split_text_lines(bytes);
    // Moved only after splitting, because split_text_lines reads them.
    content.bytes = std::move(bytes);
    return 0;
}

int read_text_lines(std::string_view path, std::vector<std::string>& lines) {
    // Cleared first, so a failure returns no lines.
    lines.clear();
    std::string bytes;
    bool opened = false;
    const int status = read_bytes(path, bytes, opened);
    if (status == 0) {
        lines = split_text_lines(bytes);
    }
    return status;
}

int make_backup_copy(std::string_view path, std::string_view bytes_as_read) {
    // "C:\x\profile.txt" gets the backup "C:\x\profile.txt.bak".
    return write_backup(std::string(path) + ".bak", bytes_as_read);
}
