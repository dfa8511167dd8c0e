/*
 * Tests the tell layer built on the message boxes and the log. tell shows a text and returns the
 * answer, tell_and_log also logs it, and tell_and_count frames and counts it. fatal_error and
 * end_run stop the run by throwing RunStopped, and report_unwritten_file tells a file that could
 * not be written, together with its cause. The fixture records boxes, answers every status of 3 or
 * more with 6, and opens test.log.
 */
#include "foundation/files/unwritten_files.h"
#include "foundation/layer_reset.h"
#include "foundation/messages/log.h"
#include "foundation/messages/message_records.h"
#include "foundation/messages/messages.h"
#include "foundation/messages/tell.h"
#include "platform/console.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

using tarvex_test::ScopedCwd;
using tarvex_test::TempDir;

namespace {

struct Shown {
    std::string title;
    std::string text;
    int status = 0;
};

// Boxes recorded (a question answered 6), the log "test.log" in a fresh folder.
class Telling : public ::testing::Test {
protected:
    Telling() : cwd_(dir_.path()) {
        reset_foundation_layer();
        reset_log();
        set_log_clock([] { return LogDateTime{2024, 1, 2, 3, 4, 5}; });
        set_console_utf8(false);
        set_message_box([this](const std::string& title, const std::string& text, int& status) {
            boxes.push_back({title, text, status});
            // Unlike the Messages fixture, every status from 3 up counts as a question here.
            if (status >= 3) {
                status = 6;
            }
        });
        log_message_f("CREATEtest.log");
    }
    ~Telling() override {
        set_message_box(nullptr);
        reset_log();
        reset_foundation_layer();
        clear_console_encoding();
    }
    // The log after its date line and empty line.
    std::string logged() const { return TempDir::read(dir_.path() / "test.log").substr(23); }

    TempDir dir_;
    ScopedCwd cwd_;
    std::vector<Shown> boxes;
};

TEST_F(Telling, TheRunsLanguageChoosesTheTwin) {
    // in_user_language picks the French twin only when cmndta001.qfr is set, while in_language
    // takes the choice as an argument.
    EXPECT_EQ(in_user_language("File", "Fichier"), "File");
    cmndta001.qfr = true;
    EXPECT_EQ(in_user_language("File", "Fichier"), "Fichier");
    EXPECT_EQ(in_language(false, "File", "Fichier"), "File");
}

TEST_F(Telling, ShownInABoxOrOnTheConsoleAndLoggedWhenAsked) {
    // tell returns the status, or the box's answer for a question. Plain tell writes nothing to
    // the log.
    EXPECT_EQ(tell(kWarning, "Careful/now"), kWarning);
    EXPECT_EQ(tell(4, "Go on ?"), 6);  // a question's answer comes back
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].title, "Tarvex");
    EXPECT_EQ(boxes[0].text, "Careful\nnow");
    EXPECT_EQ(boxes[0].status, kWarning);
    EXPECT_EQ(logged(), "");

    // A text beginning "CREATE" is a message, not a new log.
    tell_and_log(kError, "CREATE failed/twice", {.title = "Profile"});
    // The title option replaces "Tarvex", and the logged text is split at its slash.
    EXPECT_EQ(boxes.back().title, "Profile");
    EXPECT_EQ(logged(), "CREATE failed\r\ntwice\r\n");

    // With qline set, tell writes to the console instead of a box. {.qline = false} forces a box
    // anyway, and {.shown = false} only logs, so the boxes grow from 3 to 4.
    cmndta001.qline = true;
    testing::internal::CaptureStdout();
    tell(kInformation, "on the console");
    tell_and_log(kInformation, "a box all the same", {.qline = false});
    tell_and_log(kInformation, "silent: only logged", {.shown = false});
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_NE(console.find(" on the console\n"), std::string::npos);
    EXPECT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes.back().text, "a box all the same");
    EXPECT_NE(logged().find("silent: only logged"), std::string::npos);
}

TEST_F(Telling, CountedTextsAreFramedInTheLog) {
    // Shows a box, counts the warning in nbwarn and logs it between the warning banner and kClose.
    tell_and_count(kWarning, "Zone A");
    EXPECT_EQ(cmndta001.nbwarn, 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(logged(), std::string(kLogWarningBanner) + "\r\nZone A\r\n" + std::string(kLogClosingLine) + "\r\n");
}

TEST_F(Telling, AFatalErrorIsShownLoggedAndEndsTheRun) {
    testing::internal::CaptureStderr();
    try {
        // fatal_error never returns: it shows an error box, prints the display text to standard
        // error and logs it, then throws RunStopped carrying that text and the exit code.
        fatal_error("*** Plan.fpl : error reading ***/Try again", kExitConversionFailed);
        ADD_FAILURE() << "the run went on";
    } catch (const RunStopped& stopped) {
        EXPECT_EQ(stopped.text, "*** Plan.fpl : error reading ***\nTry again");
        EXPECT_EQ(stopped.exit_code, kExitConversionFailed);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "*** Plan.fpl : error reading ***\nTry again\n");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].status, kError);
    EXPECT_EQ(logged(), "*** Plan.fpl : error reading ***\r\nTry again\r\n");
}

TEST_F(Telling, APathToldIsShownWhole) {
    // The "/" of a path is no line break of the message it is put into.
    report_unwritten_file("Z:\\home/me\\odd/x.tsk", 0);
    ASSERT_EQ(boxes.size(), 1u);
    // The prefix and the path are joined by a newline and a blank. The path's slashes and
    // backslashes stay, and the file is recorded as unwritten.
    EXPECT_EQ(boxes[0].text, "Error writing: \n Z:\\home/me\\odd/x.tsk");
    EXPECT_EQ(logged(), "Error writing:\r\n Z:\\home/me\\odd/x.tsk\r\n");
    EXPECT_TRUE(any_file_unwritten());
}

// A file not written is told after the cause of the error of its write, in
// the messages' language where the cause has a French twin, and standard
// error gets both in that order.
TEST_F(Telling, AFileNotWrittenIsToldAfterItsCause) {
    struct Case {
        int error;
        bool french;
        std::string told;
    };
    const std::string file = "C:\\x\\a.tsk";
    // A nonzero error number puts a starred cause line before the file line. In French the cause
    // and the file line both change when the cause has a twin. Error 0 gives no cause line.
    const std::vector<Case> cases = {
        {ENOENT, false, "*** The folder does not exist ***\nError writing: \n " + file},
        {EISDIR, false, "*** The path is a folder ***\nError writing: \n " + file},
        {EACCES, false, "*** Permission denied ***\nError writing: \n " + file},
        {ENOSPC, false, "*** The disk is full ***\nError writing: \n " + file},
        // As the system words it, its "/" no line break.
        {EIO, false, "*** Input/output error ***\nError writing: \n " + file},
        {ENOSPC, true, "*** Le disque est plein ***\n*** Erreur d'\xE9" "criture : \n " + file},
        // The writer told the cause itself.
        {0, false, "Error writing: \n " + file},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.told);
        boxes.clear();
        // Resetting in each case makes unwritten_files.names hold only this case's file.
        reset_unwritten_files();
        cmndta001.qfr = c.french;
        report_unwritten_file(file, c.error);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.told);
        EXPECT_EQ(unwritten_files_text(), c.told);
        EXPECT_EQ(unwritten_files.names, std::vector<std::string>{file});
    }
    // In the log, the blank after "Error writing:" is dropped and the slash in the system's
    // wording is not split.
    EXPECT_NE(logged().find("*** Input/output error ***\r\nError writing:\r\n " + file + "\r\n"), std::string::npos);
}

TEST_F(Telling, AnEndRunTellsNobody) {
    testing::internal::CaptureStderr();
    try {
        // end_run throws RunStopped with the code. An empty text prints nothing, and a non-empty
        // one goes only to standard error, with no box and no log.
        end_run("", kExitSuccess);
    } catch (const RunStopped& stopped) {
        EXPECT_EQ(stopped.exit_code, kExitSuccess);
    }
    try {
        end_run("TPANG", kExitWaitTimedOut);
    } catch (const RunStopped& stopped) {
        EXPECT_EQ(stopped.text, "TPANG");
        EXPECT_EQ(stopped.exit_code, kExitWaitTimedOut);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "TPANG\n");
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(logged(), "");
}

TEST_F(Telling, AQuietEndWithAnExitCodeGivesTheLastErrorTold) {
    // Returns the text that end_run puts in its exception.
    const auto stop_text = [](int exit_code) {
        try {
            end_run("", exit_code);
        } catch (const RunStopped& stopped) {
            return stopped.text;
        }
        return std::string("the run went on");
    };
    testing::internal::CaptureStderr();
    // Nothing told: the exit code, in the run's language.
    EXPECT_EQ(stop_text(kExitConfiguration), "*** Tarvex stopped with exit code 3 ***");
    cmndta001.qfr = true;
    EXPECT_EQ(stop_text(kExitUsage), "*** Tarvex s'est arr\xEAt\xE9 avec le code de sortie 2 ***");
    // The last error told, as shown, whether shown or only logged; warnings
    // and information are no reason.
    tell(kError, "*** Plan.fpl : cannot be opened ***/Check it");
    tell_and_log(kWarning, "a warning after it");
    EXPECT_EQ(stop_text(kExitConversionFailed), "*** Plan.fpl : cannot be opened ***\nCheck it");
    tell_and_log(kError, "silent error", {.shown = false});
    // A later error replaces the earlier one, even when it was only logged.
    EXPECT_EQ(stop_text(kExitConversionFailed), "silent error");
    // A quiet end with exit code 0 stays quiet.
    EXPECT_EQ(stop_text(kExitSuccess), "");
    // Every non-empty stop text was also printed to standard error, in the order given.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "*** Tarvex stopped with exit code 3 ***\n*** Tarvex s'est arr\xEAt\xE9 avec le code de sortie 2 ***\n"
              "*** Plan.fpl : cannot be opened ***\nCheck it\nsilent error\n");
}

}  // namespace
