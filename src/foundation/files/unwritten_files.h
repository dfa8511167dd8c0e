#pragma once

// The files a run could not write. A writer that fails to create, write,
// flush, rename or copy a file tells the user and the log here, naming the
// file after the cause, and goes on with what can still be done; the
// conversion then ends with exit code 1, and its result message names none of
// these files.
//
// A cause is the system's reason for the error number a step of the write
// failed with (the status of the file layer, platform/files.h), or a text
// of the writer's own (a file it needed is missing). A status of 0 tells no
// cause: the writer told it already.
//
// The causes of a file the run could not read are worded here too, from the
// same words (read_failure_cause).

#include <string>
#include <string_view>
#include <vector>

struct UnwrittenFiles {
    std::vector<std::string> names;    // the files, as the messages named them
    std::vector<std::string> reasons;  // what was told of them, as shown, causes first, in order told
};
extern UnwrittenFiles unwritten_files;
void reset_unwritten_files();

// Tells of a file not written, as an error (a box, or the console in console
// mode) and in the log: the cause of `error` on a line of its own, then the
// program's usual text, "Error writing:", a line break, a blank and the path
// (in French "*** Erreur d'écriture :").
void report_unwritten_file(std::string_view path, int error);
// The same with the writer's own texts for the file.
void report_unwritten_file(std::string_view path, int error, std::string_view english, std::string_view french);

// Tells, as an error, logged, why a writer is about to leave a file unwritten
// (a file it needed is missing); it then reports the file itself, with no
// error. The text is the cause of the file's own message on standard error.
void tell_unwritten_cause(std::string_view text);

// The message `text` of a file not written after the cause of `error`, the
// error number a step of writing the file failed with, on a line of its own:
// "*** The disk is full ***/" and `text`. The cause is the system's reason,
// in the language of the messages where it has a French twin (else as the
// system words it). `text` alone for 0.
std::string after_write_error(int error, std::string_view text);

// Why a file the run must read could not be read, in the language of the
// messages: the cause of `error`, the status of the file layer (the open
// status, or the read status of a read that failed part-way), worded as a
// write's where the words are the same ("The path is a folder",
// "Permission denied"), "File not found" for a file missing and "Read error"
// for a read that failed; `failed_line`, when above 0, the number of the line
// whose read failed, is named after it ("Read error at line 12"). A message
// names the file before it. A file that is no regular file (a named pipe, a
// device), which the file layer refuses to read, is "Not a regular file".
std::string read_failure_cause(int error, int failed_line);

// The message of a file the run must read and could not: "*** ", the path
// shown whole, " : ", the cause read_failure_cause words for `error` and
// `failed_line`, and " ***".
std::string unread_file_text(std::string_view path, int error, int failed_line);

// Notes a file not written by a writer that told the user itself, just
// before: the error it told last is the file's reason.
void note_unwritten_file(std::string_view path);

// True once a file of this run was not written.
bool any_file_unwritten();

// What a run that ends for the files not written says on standard error:
// every reason told of them, each cause before the message of its file, in
// the order told, as the messages showed them, one after the other. Empty
// when every file was written.
std::string unwritten_files_text();
