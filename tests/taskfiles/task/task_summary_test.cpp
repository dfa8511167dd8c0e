/*
 * Tests that write_summary splits text at line feeds and writes each line with a CR LF ending.
 * They also check that it trims trailing spaces, drops equals signs with the spaces after them,
 * and turns escaped slashes into plain ones. Each call replaces the whole file, and the notepad
 * form adds a "[warnings]" header and writes UTF-8.
 */
#include "taskfiles/task/task_summary.h"

#include "taskfiles/writer_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tarvex_test::WriterTest;

using TaskSummary = WriterTest;

TEST_F(TaskSummary, LinesFollowTheLineFeeds) {
    // A line feed at the very end still opens one more line, so two input lines come out as three,
    // the last one empty.
    write_summary("AAT = 180 min\nRace in = 5 min\n", "summary.txt", false);
    EXPECT_EQ(read_file("summary.txt"), "AAT 180 min\r\nRace in 5 min\r\n\r\n");

    write_summary("One line   ", "summary.txt", false);
    EXPECT_EQ(read_file("summary.txt"), "One line\r\n");

    write_summary("One line", "notepad.txt", true);
    EXPECT_EQ(read_file("notepad.txt"), "[warnings]\r\nOne line\r\n");

    // Empty text still writes one empty line, after the header.
    write_summary("", "notepad.txt", true);
    EXPECT_EQ(read_file("notepad.txt"), "[warnings]\r\n\r\n");
}

TEST_F(TaskSummary, EqualsSignsAndEscapedSlashesGo) {
    // "x=   y" becomes "xy", so the spaces after an equals sign go as well. The C literal
    // "q\\\\/r" is q\\/r, and both backslashes are dropped.
    write_summary("a == b\nx=   y\nv = 80 km\\/h / 3\nq\\\\/r", "summary.txt", false);
    EXPECT_EQ(read_file("summary.txt"), "a b\r\nxy\r\nv 80 km/h / 3\r\nq/r\r\n");
}

TEST_F(TaskSummary, EachCallRewritesTheFile) {
    write_summary("first message\nwith two lines", "summary.txt", false);
    write_summary("second", "summary.txt", false);
    EXPECT_EQ(read_file("summary.txt"), "second\r\n");
}

TEST_F(TaskSummary, NotepadIsUtf8AndTheSummaryFileCp1252) {
    // \xE9 and \xEA are single CP1252 bytes, and the notepad form turns them into the two-byte
    // UTF-8 sequences.
    const std::string text = "D\xE9part r\xE9gate\nTP1 (Cr\xEAte): maximum altitude = 2000 m";
    write_summary(text, "summary.txt", false);
    write_summary(text, "notepad.txt", true);
    EXPECT_EQ(read_file("summary.txt"), "D\xE9part r\xE9gate\r\nTP1 (Cr\xEAte): maximum altitude 2000 m\r\n");
    EXPECT_EQ(read_file("notepad.txt"),
              "[warnings]\r\nD\xC3\xA9part r\xC3\xA9gate\r\nTP1 (Cr\xC3\xAAte): maximum altitude 2000 m\r\n");
}

TEST_F(TaskSummary, LongTextIsCutAndAMissingFolderIsSilent) {
    // The text is cut after 1024 input characters: 1020 x's, the line feed and "abc".
    const std::string text = std::string(1020, 'x') + "\nabcdefgh";
    write_summary(text, "summary.txt", false);
    EXPECT_EQ(read_file("summary.txt"), std::string(1020, 'x') + "\r\nabc\r\n");

    // The backslash makes the name point into a subfolder that does not exist. The check is only
    // that no such folder gets created.
    write_summary("text", "missing\\summary.txt", false);
    EXPECT_FALSE(std::filesystem::exists(dir().path() / "missing"));
}

}  // namespace
