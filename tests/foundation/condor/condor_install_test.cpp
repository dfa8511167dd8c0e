/*
 * Tests how installs of versions 2 and 3 are discovered inside a fake Wine prefix.
 * check_condor_install fills the shared inst00 record from registry folders and from each
 * install's log. get_condor_inst_dir looks up the folder of one version. get_active_condor_version
 * picks the version in use from file times. The user-path helpers derive the Documents, user root
 * and pilot folders. Each test builds a FakeWinePrefix, whose options decide which versions exist,
 * and the fixture resets the foundation layer and log around it so inst00 starts empty and message
 * boxes are only recorded.
 */
#include "foundation/condor/condor_install.h"
#include "foundation/files/program_folder.h"
#include "foundation/layer_reset.h"
#include "foundation/messages/log.h"
#include "foundation/messages/message_records.h"
#include "foundation/messages/messages.h"
#include "foundation/messages/run_stop.h"

#include "platform/dialogs.h"

#include "support/fake_wine_prefix.h"
#include "support/std_streams.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tarvex_test::CondorInstall;
using tarvex_test::FakePrefixOptions;
using tarvex_test::FakeWinePrefix;
using tarvex_test::ScopedCwd;
using tarvex_test::TempDir;

namespace {

// One recorded message box call: its title, its text and the status value it was given.
struct Box {
    std::string title;
    std::string text;
    int status;
};

// A clean installation record, a log in a temporary folder and a recorder in
// place of message boxes.
class DiscoveryTest : public testing::Test {
protected:
    // cwd_ is built from dir_, so dir_ must stay declared before cwd_. The current folder then
    // becomes the temporary folder, which is where the log file is written.
    DiscoveryTest() : cwd_(dir_.path()) {
        reset_foundation_layer();
        reset_log();
        // Records each box instead of showing it. The status is copied as passed, so a test can
        // check the value the code handed over, such as 0 for the information box.
        set_message_box([this](const std::string& title, const std::string& text, int& status) {
            boxes.push_back({title, text, status});
        });
    }
    // The recorder is cleared first so the callback, which holds this, does not outlive the
    // fixture.
    ~DiscoveryTest() override {
        set_message_box({});
        reset_foundation_layer();
        reset_log();
    }
    // Reads Logfile.txt from the temporary folder, where the log ends up because the fixture
    // changed the current folder.
    std::string log_text() const { return TempDir::read(dir_.path() / "Logfile.txt"); }

    // Keeps only the named install: only(3) drops version 2, only(2) drops version 3, and only(0)
    // or any other number drops both.
    static FakePrefixOptions only(int version) {
        FakePrefixOptions options;
        if (version != 2) {
            options.condor2.reset();
        }
        if (version != 3) {
            options.condor3.reset();
        }
        return options;
    }

    TempDir dir_;
    ScopedCwd cwd_;
    std::vector<Box> boxes;
};

// The Documents folder of the fake prefix's user, the base of every expected user root and pilot
// folder.
const std::string kDocs = "C:\\users\\tester\\Documents";

}  // namespace

// With a single install, check_condor_install returns that version and makes it active at once,
// copying its folders into the cndr* and pilot_path fields.
TEST_F(DiscoveryTest, Condor3Only) {
    FakeWinePrefix prefix(only(3));
    EXPECT_EQ(check_condor_install(""), 3);
    EXPECT_FALSE(inst00.qc2);
    EXPECT_TRUE(inst00.qc3);
    EXPECT_EQ(inst00.instpath3, "C:\\Condor3");
    EXPECT_EQ(inst00.rootpath3, kDocs + "\\Condor3\\");
    EXPECT_EQ(inst00.pilpath3, kDocs + "\\Condor3\\Pilots\\Pilot3");
    EXPECT_EQ(inst00.condor_version, 3);
    EXPECT_EQ(inst00.cndrinstpath, "C:\\Condor3");
    EXPECT_EQ(inst00.cndrrootpath, kDocs + "\\Condor3\\");
    EXPECT_EQ(inst00.pilot_path, kDocs + "\\Condor3\\Pilots\\Pilot3");
    EXPECT_TRUE(inst00.instpath2.empty());
    // Condor 2 is missing: an information box.
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes[0].title, "Tarvex");
    EXPECT_EQ(boxes[0].text, "*** Condor2 installation not detected on this computer ***");
    EXPECT_EQ(boxes[0].status, 0);
    // The discovery is also written to the log together with the install folder.
    EXPECT_NE(log_text().find("Condor 3 install path: C:\\Condor3"), std::string::npos);

    // Running the active-version pick again with one install keeps version 3 and its pilot folder.
    get_active_condor_version();
    EXPECT_EQ(inst00.condor_version, 3);
    EXPECT_EQ(inst00.pilot_path, kDocs + "\\Condor3\\Pilots\\Pilot3");
}

TEST_F(DiscoveryTest, Condor2Only) {
    FakeWinePrefix prefix(only(2));
    // The user root of version 2 is under Documents\Condor and not Condor2, while its install
    // folder is C:\Condor2.
    EXPECT_EQ(check_condor_install(""), 2);
    EXPECT_TRUE(inst00.qc2);
    EXPECT_FALSE(inst00.qc3);
    EXPECT_EQ(inst00.condor_version, 2);
    EXPECT_EQ(inst00.rootpath2, kDocs + "\\Condor\\");
    EXPECT_EQ(inst00.pilpath2, kDocs + "\\Condor\\Pilots\\Pilot2");
    EXPECT_EQ(inst00.cndrinstpath, "C:\\Condor2");
    EXPECT_EQ(inst00.pilot_path, kDocs + "\\Condor\\Pilots\\Pilot2");
    EXPECT_NE(log_text().find("Condor 2 install path: C:\\Condor2"), std::string::npos);
    get_active_condor_version();
    EXPECT_EQ(inst00.condor_version, 2);
}

// With qline set, the missing-install notices go to standard output instead of boxes, one for each
// version.
TEST_F(DiscoveryTest, NeitherInstalled) {
    FakeWinePrefix prefix(only(0));
    cmndta001.qline = true;
    testing::internal::CaptureStdout();
    EXPECT_EQ(check_condor_install(""), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(boxes.empty());  // console mode: no box
    EXPECT_NE(out.find("*** Condor2 installation not detected on this computer ***"), std::string::npos);
    EXPECT_NE(out.find("*** Condor3 installation not detected on this computer ***"), std::string::npos);
    EXPECT_FALSE(inst00.qc2);
    EXPECT_FALSE(inst00.qc3);
    EXPECT_EQ(inst00.condor_version, 0);
    EXPECT_TRUE(inst00.cndrinstpath.empty());
}

// With both versions installed, the check returns 3 but leaves condor_version at 0, so the active
// version is only settled later by get_active_condor_version. cndrinstpath already holds the
// version 3 folder, and no box is shown because neither version is missing.
TEST_F(DiscoveryTest, BothInstalledWaitForTheChoice) {
    FakeWinePrefix prefix;
    EXPECT_EQ(check_condor_install(""), 3);
    EXPECT_TRUE(inst00.qc2);
    EXPECT_TRUE(inst00.qc3);
    EXPECT_EQ(inst00.condor_version, 0);
    EXPECT_EQ(inst00.cndrinstpath, "C:\\Condor3");
    EXPECT_EQ(inst00.pilpath2, kDocs + "\\Condor\\Pilots\\Pilot2");
    EXPECT_EQ(inst00.pilpath3, kDocs + "\\Condor3\\Pilots\\Pilot3");
    EXPECT_TRUE(boxes.empty());
}

// An install counts only if its folder holds Condor.exe and its log has a readable version line
// within the first six lines. Each block builds a fresh prefix so the cases do not mix.
TEST_F(DiscoveryTest, InstalledOnlyWithExeAndVersionLine) {
    {
        FakeWinePrefix prefix(only(3));
        prefix.set_condor_log(3, "Logfile opened\r\nOS: Wine\r\n");
        EXPECT_EQ(check_condor_install(""), 0);  // no "Condor version:" line
        EXPECT_FALSE(inst00.qc3);
    }
    {
        FakeWinePrefix prefix(only(3));
        prefix.set_condor_log(3, "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\nCondor version: 3000\r\n");  // past the 6th line
        // The seventh line is not read, so its version line is missed.
        EXPECT_EQ(check_condor_install(""), 0);
    }
    {
        FakeWinePrefix prefix(only(3));
        prefix.remove("C:\\Condor3\\Condor.exe");
        EXPECT_EQ(check_condor_install(""), 0);
    }
    {
        FakeWinePrefix prefix(only(3));
        prefix.set_condor_log(3, "Condor version: 2999\n");  // LF only; 2999 is Condor 2
        std::string path;
        // The returned number is the version read from the log, not the one asked for: 2999 maps
        // to 2. check_condor_install then finds no installation.
        EXPECT_EQ(get_condor_inst_dir(3, path, true), 2);
        EXPECT_EQ(check_condor_install(""), 0);
        // Text after the number is ignored, and 3000 maps to 3.
        prefix.set_condor_log(3, "Condor version: 3000 (3.0.0)\r\n");
        EXPECT_EQ(get_condor_inst_dir(3, path, true), 3);
        // A version that is not a number gives 0, and so does a missing log. Even then, path still
        // gets the registry folder.
        prefix.set_condor_log(3, "Condor version: three\r\n");
        EXPECT_EQ(get_condor_inst_dir(3, path, true), 0);
        prefix.remove(FakeWinePrefix::condor_log(3));
        EXPECT_EQ(get_condor_inst_dir(3, path, true), 0);
        EXPECT_EQ(path, "C:\\Condor3");
    }
}

// For a version that is not installed, path is cleared and 0 is returned. With the third argument
// true, no box is shown.
TEST_F(DiscoveryTest, InstallFolderLookups) {
    FakeWinePrefix prefix(only(3));
    std::string path = "old";
    EXPECT_EQ(get_condor_inst_dir(2, path, true), 0);
    EXPECT_TRUE(path.empty());
    EXPECT_TRUE(boxes.empty());  // silent
    EXPECT_EQ(get_condor_inst_dir(3, path, false), 3);
    EXPECT_EQ(path, "C:\\Condor3");
    // -3 takes the stored folder without the registry.
    inst00.instpath3 = "D:\\Elsewhere";
    // A negative version takes the folder stored in inst00 when one is set, and falls back to the
    // registry once it is cleared. -2 with no version 2 install gives 0.
    EXPECT_EQ(get_condor_inst_dir(-3, path, true), 3);
    EXPECT_EQ(path, "D:\\Elsewhere");
    inst00.instpath3.clear();
    EXPECT_EQ(get_condor_inst_dir(-3, path, true), 3);
    EXPECT_EQ(path, "C:\\Condor3");
    EXPECT_EQ(get_condor_inst_dir(-2, path, true), 0);
    // A registry folder written with a final "\\" finds the same log.
    prefix.set_registry_string("Software\\Condor3", "InstallDir", "C:\\Condor3\\");
    // The trailing backslash is kept in the returned path.
    EXPECT_EQ(get_condor_inst_dir(3, path, true), 3);
    EXPECT_EQ(path, "C:\\Condor3\\");

    // Every version other than 2, 3, -2 and -3 stops the run with the configuration exit code. The
    // list includes the smallest int, whose negation does not fit in an int.
    for (const int bad : {0, 4, -4, -2147483647 - 1}) {
        try {
            get_condor_inst_dir(bad, path, true);
            ADD_FAILURE() << "no stop for " << bad;
        } catch (const RunStopped& stop) {
            EXPECT_EQ(stop.text, "get_condor_inst_dir : incorrect Condor version");
            EXPECT_EQ(stop.exit_code, kExitConfiguration);
        }
    }
}

TEST_F(DiscoveryTest, ActiveVersionByTimes) {
    FakeWinePrefix prefix;
    ASSERT_EQ(check_condor_install(""), 3);
    const std::string fpl2 = prefix.flight_plan(2);
    const std::string fpl3 = prefix.flight_plan(3);
    const std::string log2 = FakeWinePrefix::condor_log(2);
    const std::string log3 = FakeWinePrefix::condor_log(3);
    const std::int64_t t = 1700000000;
    // decide sets the four times, where a negative plan time means the plan file is removed, then
    // reruns the pick and returns the active version. In every case below, the version owning the
    // newest of the four files wins, and a tie goes to version 3.
    auto decide = [&](std::int64_t f2, std::int64_t f3, std::int64_t l2, std::int64_t l3) {
        for (const auto& [file, time] : {std::pair{fpl2, f2}, std::pair{fpl3, f3}}) {
            if (time < 0) {
                prefix.remove(file);
            } else {
                prefix.add_file(file, "[Version]\r\n");
                prefix.set_modification_time(file, time);
            }
        }
        prefix.set_modification_time(log2, l2);
        prefix.set_modification_time(log3, l3);
        get_active_condor_version();
        return inst00.condor_version;
    };
    EXPECT_EQ(decide(t, t, t, t), 3);                   // a tie goes to Condor 3
    EXPECT_EQ(decide(t + 10, t, t, t), 2);              // Condor 2's plan is the newest
    EXPECT_EQ(decide(t, t + 10, t, t), 3);              // Condor 3's plan is the newest
    EXPECT_EQ(decide(-1, -1, t, t + 10), 3);            // no plans: Condor 3 ran last
    EXPECT_EQ(decide(-1, -1, t + 10, t), 2);            // no plans: Condor 2 ran last
    EXPECT_EQ(decide(t, -1, t, t + 10), 3);             // Condor 3 ran after Condor 2's plan
    EXPECT_EQ(decide(t, t + 5, t + 20, t + 10), 2);     // Condor 2 ran after everything
    // Switching to version 2 also points the pilot, install and user root fields at the folders of
    // version 2.
    EXPECT_EQ(inst00.pilot_path, prefix.pilot_dir(2));
    EXPECT_EQ(inst00.cndrinstpath, "C:\\Condor2");
    EXPECT_EQ(inst00.cndrrootpath, prefix.user_root(2));
    // The newest file is the version 3 log at t+10, so version 3 becomes active again and its
    // folders replace those of version 2.
    EXPECT_EQ(decide(t, t + 5, t, t + 10), 3);
    EXPECT_EQ(inst00.pilot_path, prefix.pilot_dir(3));
    EXPECT_EQ(inst00.cndrrootpath, prefix.user_root(3));
}

TEST_F(DiscoveryTest, ActiveVersionWithNoTimesAnywhere) {
    // Both marked installed, but no plan and no log at all: Condor 2.
    FakeWinePrefix prefix(only(0));
    // The flags and folders are set by hand, so the pick works from these paths even though the
    // prefix holds no files.
    inst00.qc2 = true;
    inst00.qc3 = true;
    inst00.instpath2 = "C:\\Nowhere2";
    inst00.instpath3 = "C:\\Nowhere3";
    inst00.pilpath2 = "C:\\Nowhere2\\P";
    inst00.pilpath3 = "C:\\Nowhere3\\P";
    // With no times to compare, version 2 is chosen and its stored install folder is copied into
    // cndrinstpath.
    get_active_condor_version();
    EXPECT_EQ(inst00.condor_version, 2);
    EXPECT_EQ(inst00.cndrinstpath, "C:\\Nowhere2");
}

// With condor_version 0 and both flags false, the pick first runs the installation check, which
// here finds version 2 only.
TEST_F(DiscoveryTest, ActiveVersionLooksForCondorFirst) {
    FakeWinePrefix prefix(only(2));
    get_active_condor_version();  // nothing known yet: runs the installation check
    EXPECT_TRUE(inst00.qc2);
    EXPECT_EQ(inst00.condor_version, 2);
    EXPECT_EQ(inst00.pilot_path, kDocs + "\\Condor\\Pilots\\Pilot2");
}

TEST_F(DiscoveryTest, UserFolders) {
    FakeWinePrefix prefix(only(3));
    std::string folder = "3";
    EXPECT_EQ(get_condor_user_path("", false, true, true, folder), 0);
    EXPECT_EQ(folder, kDocs + "\\Condor3\\Pilots\\Pilot3");
    folder = "";
    EXPECT_EQ(get_condor_2_path("", false, false, folder), 0);
    EXPECT_EQ(folder, kDocs + "\\Condor\\");
    // Without the Documents lookup nothing is found.
    folder = "3";
    // A false fourth argument skips the Documents lookup, so the call returns 1 and clears folder.
    EXPECT_EQ(get_condor_user_path("", false, true, false, folder), 1);
    EXPECT_TRUE(folder.empty());

    // No last player: the Documents folder alone.
    prefix.remove_registry_value("Software\\Condor3", "LastPlayer");
    folder = "3";
    // Asking for the pilot folder when there is no LastPlayer value gives the bare Documents
    // folder, without the Condor3 part.
    get_condor_2_path("", false, true, folder);
    EXPECT_EQ(folder, kDocs);

    // A long player name is cut at 40 characters.
    prefix.set_registry_string("Software\\Condor3", "LastPlayer", std::string(45, 'p'));
    folder = "3";
    get_condor_2_path("", false, true, folder);
    EXPECT_EQ(folder, kDocs + "\\Condor3\\Pilots\\" + std::string(40, 'p'));
}

// The Documents folder is read from the Personal value under User Shell Folders.
TEST_F(DiscoveryTest, DocumentsFolderVariants) {
    FakeWinePrefix prefix(only(3));
    const std::string key = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
    // A plain value is used as it is.
    prefix.set_registry_string(key, "Personal", "D:\\My Documents");
    std::string folder = "3";
    get_condor_2_path("", false, false, folder);
    EXPECT_EQ(folder, "D:\\My Documents\\Condor3\\");

    // A variable that cannot be read: the user is told, nothing is found.
    prefix.set_registry_string(key, "Personal", "%TARVEX_NO_SUCH_VARIABLE%\\Documents", true);
    folder = "3";
    // A variable in that value that is not set makes the lookup return 1 and clear folder. It also
    // shows one box that names the variable.
    EXPECT_EQ(get_condor_2_path("", false, false, folder), 1);
    EXPECT_TRUE(folder.empty());
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes[0].title, "get_condor_user_path");
    EXPECT_EQ(boxes[0].text, "Error getting environment variable\nTARVEX_NO_SUCH_VARIABLE");

    // No Documents value at all.
    prefix.remove_registry_value(key, "Personal");
    folder = "3";
    // Without the Personal value the lookup returns 1 and clears folder.
    EXPECT_EQ(get_condor_2_path("", false, true, folder), 1);
    EXPECT_TRUE(folder.empty());
}

// get_inst_path returns the program folder as a path with a drive letter and a final backslash.
TEST_F(DiscoveryTest, ProgramFolderAndLocateFile) {
    FakeWinePrefix prefix(only(0));
    std::string inst;
    get_inst_path(inst);
    ASSERT_GE(inst.size(), 3U);
    EXPECT_EQ(inst.back(), '\\');
    EXPECT_EQ(inst[1], ':');
    EXPECT_TRUE(inst[0] >= 'A' && inst[0] <= 'Z');

    // %INST% expands to the program folder. inst already ends in a backslash, so the rest of the
    // name is appended directly.
    std::string name = "%INST%\\Tarvex.ini";
    locate_file(name, false);
    EXPECT_EQ(name, inst + "Tarvex.ini");
    name = "C:\\x\\Tarvex.ini";
    // A full path is left unchanged.
    locate_file(name, true);
    EXPECT_EQ(name, "C:\\x\\Tarvex.ini");
    name = "Tarvex.ini";
    locate_file(name, true);  // not in the current folder
    EXPECT_EQ(name, inst + "Tarvex.ini");
    // Once the file exists in the current folder, the true flag keeps the bare name, while false
    // still points to the program folder.
    dir_.write("Tarvex.ini", "x");
    name = "Tarvex.ini";
    locate_file(name, true);
    EXPECT_EQ(name, "Tarvex.ini");
    name = "Tarvex.ini";
    locate_file(name, false);
    EXPECT_EQ(name, inst + "Tarvex.ini");
}

// Clearing both display variables and forcing console dialogs makes the folder dialog read its
// answer from standard input. reset_tinyfd runs before and after so this dialog setup does not
// carry into other tests.
TEST_F(DiscoveryTest, ConfirmedInAFolderDialog) {
    const tarvex_test::ScopedEnv display("DISPLAY", nullptr);
    const tarvex_test::ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    const tarvex_test::ScopedEnv forced("TARVEX_DIALOGS", "console");
    reset_tinyfd();
    FakeWinePrefix prefix(only(3));
    const std::string other = kDocs + "\\Elsewhere";
    prefix.add_folder(other);
    std::string folder = "3";
    std::string out;
    {
        // The answer typed is the host path of a folder added to the prefix, and it comes back in
        // prefix form. The prompt shows the title followed by the folder it suggests.
        const tarvex_test::ScopedStdin in(prefix.host(other).string() + "\n");
        tarvex_test::CapturedStdout captured;
        EXPECT_EQ(get_condor_user_path("Pilot folder:", true, true, true, folder), 0);
        out = captured.finish();
    }
    EXPECT_EQ(folder, other);
    EXPECT_NE(out.find("Pilot folder: DOCUMENTS\\Condor3\\Pilots\\NAME"), std::string::npos);

    // Cancelled: the folder found stays.
    folder = "3";
    {
        // Empty input cancels the dialog, so folder keeps the user root found before asking. With
        // an empty title, the default prompt text is shown.
        const tarvex_test::ScopedStdin in("");
        tarvex_test::CapturedStdout captured;
        get_condor_user_path("", true, false, true, folder);
        out = captured.finish();
    }
    EXPECT_EQ(folder, kDocs + "\\Condor3\\");
    EXPECT_NE(out.find("Path to the Condor user files folder: usually DOCUMENTS\\Condor3"), std::string::npos);
    reset_tinyfd();
}
