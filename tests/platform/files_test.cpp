/*
 * Checks the file layer that takes Windows paths, with a drive letter, backslashes and any letter
 * case, and maps them onto host files under a fake prefix. The layer covers a text reader by
 * lines, a byte reader by records, a writer that holds its output until close, and helpers for
 * existence, times, sizes, renaming, copying, removal, identity, listing and folder creation. Each
 * test builds its own prefix, adds files through add_file or add_folder, calls the functions with
 * paths spelled in other letter cases and reads the host files back with TempDir::read. Errors
 * come back as errno values, or as -1 from file_size and file_modification_time.
 */
#include "platform/files.h"
#include "platform/write_batch.h"

#include "support/fake_wine_prefix.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>

namespace fs = std::filesystem;
using tarvex_test::FakePrefixOptions;
using tarvex_test::FakeWinePrefix;
using tarvex_test::ScopedCwd;
using tarvex_test::TempDir;

namespace {

FakePrefixOptions bare_prefix() {
    FakePrefixOptions options;
    options.condor2.reset();
    options.condor3.reset();
    return options;
}

// Reads every line through TextFileReader and also checks that the reader ends without failure and
// that one more read_line after the end still returns false.
std::vector<std::string> all_lines(std::string_view windows_path) {
    TextFileReader reader(windows_path);
    std::vector<std::string> lines;
    std::string line;
    while (reader.read_line(line)) {
        lines.push_back(line);
    }
    EXPECT_FALSE(reader.failed());
    EXPECT_FALSE(reader.read_line(line));  // stays at the end
    return lines;
}

using Lines = std::vector<std::string>;

}  // namespace

TEST(TextFileReader, LineEndsLfAndCrLf) {
    FakeWinePrefix prefix(bare_prefix());
    prefix.add_file("C:\\t\\lf.txt", "one\ntwo\n");
    prefix.add_file("C:\\t\\crlf.txt", "one\r\ntwo\r\n");
    prefix.add_file("C:\\t\\mixed.txt", "one\r\n\ntwo\nlast");
    // In a, CR, CR, LF only the CR before the LF goes, leaving a and one CR. CR LF alone is an
    // empty line, and the CR between b and c is content.
    prefix.add_file("C:\\t\\cr.txt", "a\r\r\n\r\nb\rc\n");
    prefix.add_file("C:\\t\\empty.txt", "");
    // One LF makes one empty line, while the empty file makes none.
    prefix.add_file("C:\\t\\blank.txt", "\n");
    EXPECT_EQ(all_lines("C:\\t\\lf.txt"), (Lines{"one", "two"}));
    EXPECT_EQ(all_lines("C:\\t\\crlf.txt"), (Lines{"one", "two"}));
    EXPECT_EQ(all_lines("C:\\t\\mixed.txt"), (Lines{"one", "", "two", "last"}));
    EXPECT_EQ(all_lines("C:\\t\\cr.txt"), (Lines{"a\r", "", "b\rc"}));  // one CR stripped, inner CR kept
    EXPECT_EQ(all_lines("C:\\t\\empty.txt"), Lines{});
    EXPECT_EQ(all_lines("C:\\t\\blank.txt"), Lines{""});
    EXPECT_EQ(all_lines("c:\\T\\CRLF.TXT"), (Lines{"one", "two"}));
}

TEST(TextFileReader, SplitTextLinesReadsTheSameLines) {
    FakeWinePrefix prefix(bare_prefix());
    for (const std::string text : {"one\ntwo\n", "one\r\n\ntwo\nlast", "a\r\r\n\r\nb\rc\n", "", "\n", "x\r"}) {
        // Each add_file replaces the same file, so every pass reads the text just written.
        prefix.add_file("C:\\t\\x.txt", text);
        EXPECT_EQ(split_text_lines(text), all_lines("C:\\t\\x.txt")) << text;
    }
    // The file now holds the last text, x and a CR, which is two bytes. A folder gives -1, as a
    // missing file does.
    EXPECT_EQ(file_size("C:\\t\\x.txt"), 2);
    EXPECT_EQ(file_size("C:\\t"), -1);
    EXPECT_EQ(file_size("C:\\t\\none.txt"), -1);
}

// An editor saving a file as UTF-8 may begin it with a byte-order mark: it
// is no part of the first line, read line by line or whole. Its bytes still
// make the file one beyond ASCII.
TEST(TextFileReader, AByteOrderMarkAtTheStartIsNoPartOfTheFirstLine) {
    FakeWinePrefix prefix(bare_prefix());
    const std::string mark = "\xEF\xBB\xBF";
    struct Case {
        std::string text;
        Lines lines;
        bool had_mark;
    };
    // Only a mark at byte 0 is taken off, and only once. A second mark, a later mark, or two of
    // its three bytes stay in the line.
    const std::vector<Case> cases = {
        {mark + "Handicap=108\nMaxSpeed=70\n", {"Handicap=108", "MaxSpeed=70"}, true},
        {mark + "[Task]\r\nCount=2\r\n", {"[Task]", "Count=2"}, true},
        {mark, {""}, true},
        {mark + mark + "a", {mark + "a"}, true},  // one mark only
        {"", {}, false},
        {"a\n" + mark + "b\n", {"a", mark + "b"}, false},  // not at the start: kept
        {"\xEF\xBB", {"\xEF\xBB"}, false},  // part of a mark: kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        prefix.add_file("C:\\t\\m.txt", c.text);
        EXPECT_EQ(split_text_lines(c.text), c.lines);
        EXPECT_EQ(all_lines("C:\\t\\m.txt"), c.lines);
        TextFileReader reader("C:\\t\\m.txt");
        Lines views;
        for (std::string_view view; reader.read_line(view);) {
            // This is checked after the first line only. The expected ascii_so_far looks at the
            // whole text, so a mark further on in these short files already counts at that point.
            if (views.empty()) {
                EXPECT_EQ(reader.had_utf8_bom(), c.had_mark);
                EXPECT_EQ(reader.ascii_so_far(), c.text.find('\xEF') == std::string::npos);
            }
            views.emplace_back(view);
        }
        EXPECT_EQ(views, c.lines);
        EXPECT_EQ(reader.had_utf8_bom(), c.had_mark);
    }
}

TEST(TextFileReader, LongFilesAndLinesAcrossBlocks) {
    FakeWinePrefix prefix(bare_prefix());
    std::string text;
    for (int i = 0; i < 40000; ++i) {
        // Line ends alternate between CRLF and LF, so both kinds meet the reader's block
        // boundaries.
        text += "line " + std::to_string(i) + (i % 2 == 0 ? "\r\n" : "\n");
    }
    const std::string long_line(200000, 'x');
    // A 200000-byte line and a last line of bytes above 0x7F follow, which makes 40002 lines in
    // all.
    text += long_line + "\r\n\xE9t\xE9\r\n";
    prefix.add_file("C:\\big.txt", text);
    const Lines lines = all_lines("C:\\big.txt");
    ASSERT_EQ(lines.size(), 40002u);
    for (int i = 0; i < 40000; ++i) {
        ASSERT_EQ(lines[i], "line " + std::to_string(i));
    }
    EXPECT_EQ(lines[40000], long_line);
    EXPECT_EQ(lines[40001], "\xE9t\xE9");  // bytes as they stand
}

TEST(TextFileReader, LinesAsViewsAreTheLinesAsCopies) {
    FakeWinePrefix prefix(bare_prefix());
    std::string text;
    for (int i = 0; i < 20000; ++i) {
        // Lengths cycle from 0 to 96 and every third line ends with CRLF, so empty lines and both
        // line ends recur.
        text += std::string(static_cast<std::size_t>(i % 97), 'a') + (i % 3 == 0 ? "\r\n" : "\n");
    }
    text += std::string(100000, 'y') + "\r";  // a last line without LF, longer than a block
    prefix.add_file("C:\\views.txt", text);
    const Lines copies = all_lines("C:\\views.txt");
    TextFileReader reader("C:\\views.txt");
    std::string_view view;
    std::size_t n = 0;
    // Each string_view from read_line must hold the same bytes as the line copied by the earlier
    // reader.
    while (reader.read_line(view)) {
        ASSERT_LT(n, copies.size());
        ASSERT_EQ(view, copies[n]) << n;
        ++n;
    }
    EXPECT_EQ(n, copies.size());
    // The CR that ends the file is stripped even without an LF after it.
    EXPECT_EQ(copies.back(), std::string(100000, 'y'));
    // After the last read, which returns false, the view is left empty.
    EXPECT_TRUE(view.empty());
}

TEST(TextFileReader, OpenFailures) {
    FakeWinePrefix prefix(bare_prefix());
    TextFileReader missing("C:\\nothing.txt");
    EXPECT_FALSE(missing.is_open());
    EXPECT_EQ(missing.open_status(), ENOENT);
    // A failed read clears the line instead of leaving its old value.
    std::string line = "kept?";
    EXPECT_FALSE(missing.read_line(line));
    EXPECT_EQ(line, "");
    TextFileReader folder("C:\\users");
    EXPECT_FALSE(folder.is_open());
    EXPECT_EQ(folder.open_status(), EISDIR);
    // A drive letter with no mapping gives ENOENT, as a missing file does.
    TextFileReader no_drive("Q:\\x.txt");
    EXPECT_FALSE(no_drive.is_open());
    EXPECT_EQ(no_drive.open_status(), ENOENT);
    prefix.add_file("C:\\ok.txt", "x");
    TextFileReader ok("C:\\OK.txt");
    EXPECT_TRUE(ok.is_open());
    EXPECT_EQ(ok.open_status(), 0);
    // windows_path gives back the path as passed in, not the spelling of the file on the host.
    EXPECT_EQ(ok.windows_path(), "C:\\OK.txt");
}

TEST(ByteFileReader, RecordsAndRest) {
    FakeWinePrefix prefix(bare_prefix());
    std::string bytes;
    for (int i = 0; i < 100; ++i) {
        bytes += static_cast<char>(i);
    }
    prefix.add_file("C:\\a.apt", bytes);
    ByteFileReader reader("C:\\A.APT");
    ASSERT_TRUE(reader.is_open());
    std::string record;
    // The 100 bytes are read in records of 36, which gives two full records and then 28 bytes.
    EXPECT_TRUE(reader.read(record, 36));
    EXPECT_EQ(record, bytes.substr(0, 36));
    EXPECT_TRUE(reader.read(record, 36));
    EXPECT_EQ(record, bytes.substr(36, 36));
    // The short last record returns false yet still fills record with the 28 bytes left. failed()
    // stays false, so reaching the end is not an error.
    EXPECT_FALSE(reader.read(record, 36));  // only 28 left
    EXPECT_EQ(record, bytes.substr(72));
    EXPECT_FALSE(reader.failed());
    EXPECT_FALSE(reader.read(record, 36));
    EXPECT_EQ(record, "");

    ByteFileReader whole("C:\\a.apt");
    std::string all;
    EXPECT_TRUE(whole.read_all(all));
    EXPECT_EQ(all, bytes);

    ByteFileReader missing("C:\\b.apt");
    EXPECT_FALSE(missing.is_open());
    EXPECT_EQ(missing.open_status(), ENOENT);
    EXPECT_FALSE(missing.read(record, 4));
}

TEST(FileWriter, CreateAppendAndLineEnds) {
    FakeWinePrefix prefix(bare_prefix());
    // The old content is longer than what is written next, so the expected text also shows that
    // the file is truncated rather than partly overwritten.
    const fs::path host = prefix.add_file("C:\\out\\Task.tsk", "old content that is longer");
    {
        FileWriter out("C:\\OUT\\task.TSK");  // replaces the existing file of another spelling
        ASSERT_TRUE(out.is_open());
        // write_line adds CR LF and write adds nothing, so the empty write_line that follows ends
        // the raw line.
        EXPECT_TRUE(out.write_line("first"));
        EXPECT_TRUE(out.write("raw"));
        EXPECT_TRUE(out.write_line(""));
        // close returns 0 on success, and any later write returns false.
        EXPECT_EQ(out.close(), 0);
        EXPECT_FALSE(out.write("after close"));
    }
    EXPECT_EQ(TempDir::read(host), "first\r\nraw\r\n");
    {
        FileWriter log("C:\\out\\Task.tsk", WriteMode::append);
        EXPECT_TRUE(log.write_line("appended"));
    }  // closed by going out of scope
    EXPECT_EQ(TempDir::read(host), "first\r\nraw\r\nappended\r\n");
    {
        FileWriter log("C:\\out\\New.log", WriteMode::append);  // append creates
        EXPECT_TRUE(log.write_line("x"));
        EXPECT_EQ(log.close(), 0);
    }
    EXPECT_EQ(TempDir::read(prefix.drive_c() / "out" / "New.log"), "x\r\n");
    {
        FileWriter bin("C:\\out\\b.bin");
        // Raw bytes, including NUL and a bare LF, pass unchanged, because write translates no line
        // end.
        EXPECT_TRUE(bin.write(std::string("\0\x01\n", 3)));
        EXPECT_EQ(bin.close(), 0);
    }
    EXPECT_EQ(TempDir::read(prefix.drive_c() / "out" / "b.bin"), std::string("\0\x01\n", 3));
}

TEST(FileWriter, LinesOfAnyLengthEndWithCrLf) {
    FakeWinePrefix prefix(bare_prefix());
    // Around the length a line leaves in one write with its line end.
    const std::string edge(254, 'e');
    // 254 bytes plus CR LF make 256. The 255-byte line makes 257, one past that, and the 5000-byte
    // line spans many such writes.
    const std::string past(255, 'p');
    const std::string long_line(5000, 'l');
    {
        FileWriter out("C:\\lines.txt");
        for (const std::string* line : {&edge, &past, &long_line}) {
            EXPECT_TRUE(out.write_line(*line));
        }
        EXPECT_EQ(out.close(), 0);
    }
    EXPECT_EQ(TempDir::read(prefix.drive_c() / "lines.txt"), edge + "\r\n" + past + "\r\n" + long_line + "\r\n");
}

TEST(FileWriter, WritesOfManyBlocksReachTheFileWholeAtClose) {
    FakeWinePrefix prefix(bare_prefix());
    const fs::path host = prefix.add_file("C:\\big.txt", "old");
    std::string expected;
    {
        FileWriter out("C:\\big.txt");
        for (int i = 0; i < 40000; ++i) {
            // Lines of 0 to 96 copies of a letter add up to over a megabyte.
            const std::string line(static_cast<std::size_t>(i % 97), static_cast<char>('a' + i % 26));
            EXPECT_TRUE(out.write_line(line));
            expected += line + "\r\n";
        }
        EXPECT_GT(expected.size(), 1000000u);  // many times the writer's block
        // Before close the host file still holds its old content, because the written blocks reach
        // the file only at close.
        EXPECT_EQ(TempDir::read(host), "old");
        EXPECT_EQ(out.close(), 0);
    }
    EXPECT_EQ(TempDir::read(host), expected);
    // A copy goes block by block and is as whole: outside a batch, and of a
    // file waiting in one.
    EXPECT_EQ(copy_file_over("C:\\big.txt", "C:\\copy.txt"), 0);
    EXPECT_EQ(TempDir::read(prefix.drive_c() / "copy.txt"), expected);
    {
        // Inside a WriteBatch, close returns 0 while the host file keeps its earlier content. A
        // copy made meanwhile still gets the new content. finish_write_batch then reports a status
        // for each batched write.
        WriteBatch batch;
        FileWriter out("C:\\big.txt");
        EXPECT_TRUE(out.write(expected + "more"));
        EXPECT_EQ(out.close(), 0);
        EXPECT_EQ(copy_file_over("C:\\big.txt", "C:\\waiting.txt"), 0);
        EXPECT_EQ(TempDir::read(host), expected);
        for (const BatchedWrite& write : finish_write_batch()) {
            EXPECT_EQ(write.status, 0) << write.windows_path;
        }
    }
    EXPECT_EQ(TempDir::read(prefix.drive_c() / "waiting.txt"), expected + "more");
    // Copying a missing file gives ENOENT, and an empty file copies to an empty file.
    EXPECT_EQ(copy_file_over("C:\\empty.txt", "C:\\copy.txt"), ENOENT);
    prefix.add_file("C:\\empty.txt", "");
    EXPECT_EQ(copy_file_over("C:\\empty.txt", "C:\\copy.txt"), 0);
    EXPECT_EQ(TempDir::read(prefix.drive_c() / "copy.txt"), "");
}

TEST(FileWriter, OpenFailures) {
    FakeWinePrefix prefix(bare_prefix());
    FileWriter no_folder("C:\\missing\\x.txt");
    EXPECT_FALSE(no_folder.is_open());
    EXPECT_EQ(no_folder.open_status(), ENOENT);
    EXPECT_FALSE(no_folder.write_line("x"));
    // close on a writer that never opened returns its open error.
    EXPECT_EQ(no_folder.close(), ENOENT);
    // A failed open creates no missing folder.
    EXPECT_FALSE(fs::exists(prefix.drive_c() / "missing"));
    FileWriter folder("C:\\users");
    EXPECT_FALSE(folder.is_open());
    EXPECT_EQ(folder.open_status(), EISDIR);
    FileWriter no_drive("R:\\x.txt");
    EXPECT_EQ(no_drive.open_status(), ENOENT);
    if (geteuid() != 0) {  // permissions do not hold back the superuser
        const fs::path locked = prefix.add_folder("C:\\locked");
        // The owner keeps read and execute but loses write, so no file can be made inside. Owner
        // rights come back before the prefix is torn down.
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
        FileWriter refused("C:\\locked\\x.txt");
        EXPECT_EQ(refused.open_status(), EACCES);
        fs::permissions(locked, fs::perms::owner_all);
    }
}

TEST(Files, ExistenceAndTimes) {
    FakeWinePrefix prefix(bare_prefix());
    prefix.add_file("C:\\Condor3\\Condor.exe", "MZ");
    EXPECT_TRUE(file_exists("C:\\Condor3\\Condor.exe"));
    EXPECT_TRUE(file_exists("c:\\condor3\\CONDOR.EXE"));
    // file_exists is false for a folder, an unknown drive and an empty path. folder_exists accepts
    // a trailing backslash and a bare drive.
    EXPECT_FALSE(file_exists("C:\\Condor3"));
    EXPECT_FALSE(file_exists("C:\\Condor3\\Condor2.exe"));
    EXPECT_FALSE(file_exists("Q:\\Condor.exe"));
    EXPECT_FALSE(file_exists(""));
    EXPECT_TRUE(folder_exists("C:\\Condor3"));
    EXPECT_TRUE(folder_exists("C:\\CONDOR3\\"));
    EXPECT_TRUE(folder_exists("C:"));
    EXPECT_TRUE(folder_exists("C:\\"));
    EXPECT_FALSE(folder_exists("C:\\Condor3\\Condor.exe"));
    EXPECT_FALSE(folder_exists("C:\\Condor4"));

    EXPECT_EQ(file_modification_time("C:\\Condor3\\nothing.fpl"), -1);
    // Times are whole seconds since the epoch, as std::time gives them, and a missing file gives
    // -1.
    prefix.set_modification_time("C:\\Condor3\\Condor.exe", 1700000000);
    EXPECT_EQ(file_modification_time("C:\\CONDOR3\\condor.exe"), 1700000000);
    // A new file's time must lie between clock readings taken around its creation, with one second
    // of slack on each side.
    const std::int64_t before = static_cast<std::int64_t>(std::time(nullptr));
    prefix.add_file("C:\\Condor3\\new.fpl", "x");
    const std::int64_t written = file_modification_time("C:\\Condor3\\new.fpl");
    EXPECT_GE(written, before - 1);  // on the scale of the clock
    EXPECT_LE(written, static_cast<std::int64_t>(std::time(nullptr)) + 1);

    EXPECT_EQ(file_size("C:\\CONDOR3\\condor.exe"), 2);
    EXPECT_EQ(file_size("C:\\Condor3\\nothing.fpl"), -1);
    EXPECT_EQ(file_size("C:\\Condor3"), -1);
}

TEST(Files, RemoveRenameCopy) {
    FakeWinePrefix prefix(bare_prefix());
    const fs::path ini = prefix.add_file("C:\\Program Files\\Tarvex\\Tarvex.ini", "settings");
    // Rename in a folder with blanks; a taken name is refused and nothing moves.
    EXPECT_EQ(rename_file("C:\\Program Files\\Tarvex\\tarvex.ini", "C:\\Program Files\\Tarvex\\Tarvex_0000.ini"), 0);
    EXPECT_FALSE(fs::exists(ini));
    EXPECT_EQ(TempDir::read(ini.parent_path() / "Tarvex_0000.ini"), "settings");
    prefix.add_file("C:\\Program Files\\Tarvex\\Tarvex.ini", "newer");
    // The target name is already taken in another letter case, so EEXIST comes back and both files
    // keep their content.
    EXPECT_EQ(rename_file("C:\\Program Files\\Tarvex\\Tarvex.ini", "C:\\Program Files\\Tarvex\\TARVEX_0000.INI"),
              EEXIST);
    EXPECT_EQ(TempDir::read(ini), "newer");
    EXPECT_EQ(TempDir::read(ini.parent_path() / "Tarvex_0000.ini"), "settings");
    EXPECT_EQ(rename_file("C:\\nothing.ini", "C:\\other.ini"), ENOENT);

    // Copy with overwrite.
    const fs::path prf = prefix.add_file("C:\\XCSoar\\Condor.prf", "profile");
    EXPECT_EQ(copy_file_over("C:\\XCSoar\\Condor.prf", "C:\\XCSoar\\Condor.prf.bak"), 0);
    EXPECT_EQ(TempDir::read(prf.string() + ".bak"), "profile");
    prefix.add_file("C:\\XCSoar\\Condor.prf", "profile 2");
    // Both paths are in other letter cases, and the existing backup is overwritten with the new
    // content.
    EXPECT_EQ(copy_file_over("C:\\xcsoar\\condor.prf", "C:\\XCSoar\\CONDOR.PRF.BAK"), 0);
    EXPECT_EQ(TempDir::read(prf.string() + ".bak"), "profile 2");
    EXPECT_EQ(copy_file_over("C:\\XCSoar\\Condor.prf", "C:\\XCSOAR\\condor.prf"), EINVAL);  // onto itself
    EXPECT_EQ(TempDir::read(prf), "profile 2");
    EXPECT_EQ(copy_file_over("C:\\XCSoar\\missing.prf", "C:\\XCSoar\\x"), ENOENT);
    // A folder as the source gives EISDIR, and a target in a missing folder gives ENOENT.
    EXPECT_EQ(copy_file_over("C:\\XCSoar", "C:\\x"), EISDIR);
    EXPECT_EQ(copy_file_over("C:\\XCSoar\\Condor.prf", "C:\\nofolder\\x"), ENOENT);

    // Remove.
    EXPECT_EQ(remove_file("C:\\XCSoar\\CONDOR.PRF.BAK"), 0);
    EXPECT_FALSE(fs::exists(prf.string() + ".bak"));
    EXPECT_EQ(remove_file("C:\\XCSoar\\Condor.prf.bak"), ENOENT);
    // Removing a folder is refused with EISDIR and leaves its files in place.
    EXPECT_EQ(remove_file("C:\\XCSoar"), EISDIR);
    EXPECT_TRUE(fs::exists(prf));
}

TEST(Files, SameFileIsOneFileHoweverItIsWritten) {
    FakeWinePrefix prefix(bare_prefix());
    const fs::path plan = prefix.add_file("C:\\Plans\\Race.fpl", "plan");
    prefix.add_file("C:\\Plans\\Other.fpl", "plan");
    const std::string z_form = "Z:" + plan.string();  // the host form through the whole-file-system drive
    // A different letter case, . and .. segments, and the host path through the Z: drive all name
    // the one file.
    for (const std::string& other : {std::string("c:\\PLANS\\race.FPL"), std::string("C:\\Plans\\..\\Plans\\.\\Race.fpl"),
                                     z_form}) {
        EXPECT_TRUE(same_file("C:\\Plans\\Race.fpl", other)) << other;
    }
    // A symbolic link counts as the file it points to.
    fs::create_symlink(plan, plan.parent_path() / "Linked.fpl");
    EXPECT_TRUE(same_file("C:\\Plans\\Linked.fpl", "C:\\Plans\\Race.fpl"));
    EXPECT_FALSE(same_file("C:\\Plans\\Other.fpl", "C:\\Plans\\Race.fpl"));
    EXPECT_FALSE(same_file("C:\\Plans\\Race.fpl", "C:\\Plans\\New.fpl"));  // one of them is not there
    // Files not there yet: their names compared as Windows compares them.
    EXPECT_TRUE(same_file("C:\\Plans\\New.tsk", "c:\\plans\\NEW.TSK"));
    // Even a missing folder in the path is compared without regard to letter case.
    EXPECT_TRUE(same_file("C:\\Plans\\New\\x.tsk", "c:\\plans\\new\\X.tsk"));
    EXPECT_FALSE(same_file("C:\\Plans\\New.tsk", "C:\\Plans\\New2.tsk"));
    EXPECT_FALSE(same_file("C:\\Plans\\New.tsk", "C:\\Other\\New.tsk"));
    EXPECT_FALSE(same_file("Q:\\Race.fpl", "Q:\\Race.fpl"));  // no such drive
}

TEST(Files, ListAndCreateFolders) {
    FakeWinePrefix prefix(bare_prefix());
    prefix.add_file("C:\\L\\Alps\\Alps.trn", "t");
    prefix.add_file("C:\\L\\alpha.TRN", "t");
    prefix.add_file("C:\\L\\Beta.txt", "t");
    prefix.add_file("C:\\L\\\xC9t\xE9.trn", "t");
    prefix.add_folder("C:\\L\\test");
    // The list is seeded with a stale entry to show that list_folder replaces the contents rather
    // than appending.
    std::vector<std::string> names{"stale"};
    EXPECT_EQ(list_folder("c:\\l", names), 0);
    // Folders are listed along with files, in order without regard to case, so alpha.TRN comes
    // before Alps. The name starting with byte 0xC9 sorts after all the ASCII names.
    EXPECT_EQ(names, (std::vector<std::string>{"alpha.TRN", "Alps", "Beta.txt", "test", "\xC9t\xE9.trn"}));
    // Patterns match without regard to letter case.
    EXPECT_EQ(list_folder("C:\\L", names, "*.trn"), 0);
    EXPECT_EQ(names, (std::vector<std::string>{"alpha.TRN", "\xC9t\xE9.trn"}));
    // *.* also matches names without a dot, such as Alps and test, so all five are listed.
    EXPECT_EQ(list_folder("C:\\L", names, "*.*"), 0);
    EXPECT_EQ(names.size(), 5u);
    // ? stands for exactly one character, so only Beta.txt and test, which have e second, match.
    EXPECT_EQ(list_folder("C:\\L", names, "?e*"), 0);
    EXPECT_EQ(names, (std::vector<std::string>{"Beta.txt", "test"}));
    // A missing folder gives an error and an empty list, while a file gives ENOTDIR.
    EXPECT_NE(list_folder("C:\\missing", names), 0);
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(list_folder("C:\\L\\Beta.txt", names), ENOTDIR);

    EXPECT_EQ(create_folder("C:\\users\\tester\\Documents\\XCSoarData\\_Tasks"), 0);
    EXPECT_TRUE(fs::is_directory(prefix.drive_c() / "users/tester/Documents/XCSoarData/_Tasks"));
    EXPECT_EQ(create_folder("C:\\USERS\\TESTER\\documents\\xcsoardata\\_tasks"), 0);  // already there
    EXPECT_EQ(create_folder("C:\\L\\Beta.txt"), EEXIST);
    EXPECT_EQ(create_folder("Q:\\x"), ENOENT);
}

TEST(Files, RelativePathsFollowTheCurrentFolder) {
    FakeWinePrefix prefix(bare_prefix());
    const fs::path work = prefix.add_folder("C:\\work");
    // ScopedCwd makes C:\work the current folder for the test's scope, so relative paths resolve
    // under it.
    ScopedCwd cwd(work);
    {
        FileWriter out("Tarvex.log");
        EXPECT_TRUE(out.write_line("x"));
        EXPECT_EQ(out.close(), 0);
    }
    // Each of these relative forms finds the file written through a bare name, in any letter case.
    EXPECT_TRUE(file_exists(".\\TARVEX.LOG"));
    EXPECT_TRUE(file_exists("..\\work\\Tarvex.log"));
    EXPECT_TRUE(file_exists("\\work\\Tarvex.log"));  // the drive of the current folder
    EXPECT_EQ(TempDir::read(work / "Tarvex.log"), "x\r\n");
}
