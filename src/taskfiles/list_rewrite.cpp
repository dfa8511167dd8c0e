/*
 * Reads a whole text file into its raw bytes and its lines, dropping a UTF-8 byte order mark from
 * the first line, and writes a backup copy named after the file with ".bak" appended.
 */
#include "taskfiles/list_rewrite.h"

#include "foundation/file_backup.h"
#include "platform/encoding.h"
#include "platform/files.h"

int read_text_file(std::string_view path, TextFileContent& content, bool& opened) {
    // Cleared first, so a failed open or read leaves the content empty instead of holding an
    // earlier file.
    content = TextFileContent{};
    ByteFileReader reader(path);
    opened = reader.is_open();
    if (!opened) {
        return reader.open_status();
    }
    std::string bytes;
    if (!reader.read_all(bytes)) {
        return reader.read_status();
    }
    content.lines = split_text_lines(bytes);
    if (!content.lines.empty()) {
        drop_utf8_bom(content.lines.front());
    }
    // The bytes stay exactly as read, mark included; only the first line loses it.
    content.bytes = std::move(bytes);
    return 0;
}

int read_text_lines(std::string_view path, std::vector<std::string>& lines) {
    TextFileContent content;
    bool opened = false;
    const int status = read_text_file(path, content, opened);
    // Moved even on failure, when the lines are empty.
    lines = std::move(content.lines);
    return status;
}

int make_backup_copy(std::string_view path, std::string_view bytes_as_read) {
    return write_backup(std::string(path) + ".bak", bytes_as_read);
}
