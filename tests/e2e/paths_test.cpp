// Paths as a pilot writes them, on the command line and in the settings file,
// and outputs that must not replace what the run reads: the real program in
// the demo's prefix.

#include "e2e/harness/checks.h"
#include "e2e/harness/tarvex_install.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

using namespace tarvex_test;
namespace fs = std::filesystem;

namespace {

// The five XCSoar files a conversion of the Condor 3 demo plan writes: the task, its copy
// Condor.tsk, the airspace, its copy Condor-PZ.txt and the profile.
constexpr const char* kTask = "C:\\XCSoarData\\Tasks\\DemoRace3.tsk";
constexpr const char* kTaskCopy = "C:\\XCSoarData\\Tasks\\Condor.tsk";
constexpr const char* kAirspace = "C:\\XCSoarData\\CondorAirspace.txt";
constexpr const char* kAirspaceCopy = "C:\\XCSoarData\\Condor-PZ.txt";
constexpr const char* kProfile = "C:\\XCSoarData\\Condor.prf";

// Every helper takes a Windows path of the prefix and maps it to the host through install.host.
class Paths : public ::testing::Test {
protected:
    std::string read(const std::string& windows_path) const { return TempDir::read(install.host(windows_path)); }
    bool exists(const std::string& windows_path) const { return fs::exists(install.host(windows_path)); }
    std::string host(const std::string& windows_path) const { return install.host(windows_path).string(); }
    // No target option is passed, so the settings file decides the target and where files go;
    // expect_xcsoar_files checks those places.
    RunOutcome convert(const std::string& input) const { return install.run({"-nogui", "-line", input}); }

    // The XCSoar files of a conversion of the Condor 3 plan, where the demo's
    // settings put them.
    void expect_xcsoar_files(const RunOutcome& outcome) const {
        EXPECT_TRUE(ExitedWith(outcome, exit_code::success));
        for (const char* file : {kTask, kTaskCopy, kAirspace, kAirspaceCopy, kProfile}) {
            EXPECT_TRUE(exists(file)) << file;
        }
        // The copy must match the task byte for byte.
        EXPECT_EQ(read(kTaskCopy), read(kTask));
    }

    TarvexInstall install;
    // This refers to install's DemoSetup, so install has to be declared first and be built before
    // it.
    const DemoSetup& demo = install.demo();
};

TEST_F(Paths, AnOutputThatIsTheInputIsRefusedAndThePlanKept) {
    // Forcalquier's zone without its A1, which a task written would be told converted as a cylinder: a run
    // refused tells no zone converted first.
    std::string task = read(demo.seeyou_task);
    // 15 is the length of "R1=3000m,A1=180": the zone keeps its radius but loses its A1.
    task.replace(task.find("R1=3000m,A1=180"), 15, "R1=3000m");
    install.prefix().add_file(demo.seeyou_task, task);
    const std::string terrain = "C:\\Condor3\\Landscapes\\DemoProvence\\DemoProvence.trn";
    // The current folder becomes the task's folder, so the relative names "DemoTask.cup" and
    // "demotask.CUP" resolve there.
    install.folder = install.host(demo.seeyou_task).parent_path();
    // The input named as the output in other letters, in the host's form, on
    // another drive: each is the SeeYou task itself.
    for (const std::string& output : {std::string("demotask.CUP"), host(demo.seeyou_task),
                                      "Z:" + host(demo.seeyou_task)}) {
        // The terrain path on standard input answers the terrain dialog.
        const RunOutcome outcome = install.run({"-nogui", "-line", "-cup", "DemoTask.cup", output}, terrain + "\n");
        EXPECT_TRUE(ExitedWith(outcome, exit_code::usage)) << output;
        EXPECT_TRUE(HasLineContaining(outcome.err, " : an output cannot be the input ***")) << outcome.err;
        // No "converted" line shows the refusal came before any zone was converted.
        EXPECT_TRUE(HasNoLineContaining(outcome.err, "converted"));
        EXPECT_TRUE(HasLine(outcome.err, "Nothing was written: choose another output"));
        EXPECT_TRUE(HasLineContaining(install.log(), " : an output cannot be the input ***"));
        // The task's bytes, including the change made above, are left untouched.
        EXPECT_TRUE(FileHasBytes(install.host(demo.seeyou_task), task));
    }

    // The settings file and a file of the landscape are read too.
    const std::string settings = install.settings();
    // Back to the program's folder, where the log is looked for.
    install.folder = install.host(demo.program_folder);
    // The settings file, named in other letters, as the airspace output; with -fr the refusal is
    // expected in French.
    install.set_setting("Airspace file", "c:\\tarvex\\TARVEX.INI");
    const std::string edited = install.settings();
    RunOutcome outcome = install.run({"-nogui", "-line", "-fr", demo.condor3_plan});
    EXPECT_TRUE(ExitedWith(outcome, exit_code::usage));
    EXPECT_TRUE(HasLine(outcome.err,
                        "*** c:\\tarvex\\TARVEX.INI : une sortie ne peut pas \xC3\xAAtre le fichier de "
                        "param\xC3\xA8tres ***"));
    // The refused run leaves the edited settings exactly as they were.
    EXPECT_TRUE(FileHasBytes(install.host(demo.settings_file), edited));
    // The original settings are restored, so the next case changes only one key.
    install.prefix().add_file(demo.settings_file, settings);
    install.set_setting("Airspace file", terrain);
    // The whole terrain file, taken before the run so it can be compared afterwards.
    const std::string header = read(terrain);
    outcome = install.run({"-nogui", "-line", demo.condor3_plan});
    EXPECT_TRUE(ExitedWith(outcome, exit_code::usage));
    EXPECT_TRUE(HasLine(outcome.err, "*** " + terrain + " : an output cannot be a file of the landscape ***"));
    EXPECT_TRUE(FileHasBytes(install.host(terrain), header));
    // Nothing else was written either.
    for (const char* file : {kTask, kTaskCopy, kAirspace, kAirspaceCopy, kProfile}) {
        EXPECT_TRUE(FileIsMissing(install.host(file)));
    }
    // The plan's folder must not gain a DemoRace3-AS_LIST.txt either.
    EXPECT_TRUE(FileIsMissing(install.host(demo.condor3_plan).parent_path() / "DemoRace3-AS_LIST.txt"));
}

TEST_F(Paths, NoOutputReplacesAnotherOutputOrAFileTheRunMayRead) {
    // Condor's pilot settings file, in the folder the prefix gives for Condor 3.
    const std::string pilot_settings = install.prefix().pilot_dir(3) + "\\Setup.ini";
    // Both profiles exist with known contents, so each case can show that nothing replaced them.
    install.prefix().add_file("C:\\XCSoarData\\profiles\\default.prf", "MapFile=\"\"\r\n");
    install.prefix().add_file(kProfile, "AirspaceFile=\"\"\r\n");
    // Each case sets one key, runs a conversion, and expects it refused without writing anything.
    struct Case {
        std::string key;
        std::string value;
        std::string file;  // the file the value names, kept
        std::string told;  // after "*** " and the path
    };
    const std::string landscape = "C:\\Condor3\\Landscapes\\DemoProvence\\New.txt";
    const std::vector<Case> cases = {
        {"Task warnings file", kTaskCopy, kTaskCopy, "the task's copy and the task summary file cannot be one file"},
        {"Airspace file", "condor.PRF.bak", "C:\\XCSoarData\\Condor.prf.bak",
         "the airspace file and the profile's backup cannot be one file"},
        {"Airspace file", "C:/XCSoarData/default.prf", "C:\\XCSoarData\\default.prf",
         "an output cannot be the default profile"},
        {"Airspace file", "C:\\XCSoarData\\profiles\\default.prf", "C:\\XCSoarData\\profiles\\default.prf",
         "an output cannot be the default profile"},
        {"Airspace file", pilot_settings, pilot_settings, "an output cannot be Condor's pilot settings"},
        {"Task warnings file", "C:\\Tarvex\\Tarvex_maps.txt", "C:\\Tarvex\\Tarvex_maps.txt",
         "an output cannot be a map list"},
        {"Airspace file", "C:\\Tarvex\\Template_V3.fpl", "C:\\Tarvex\\Template_V3.fpl",
         "an output cannot be a template flight plan"},
        {"Airspace file", "C:\\Tarvex\\tarvex", "C:\\Tarvex\\tarvex", "an output cannot be a file of the program"},
        {"Airspace file", landscape, landscape, "an output cannot be a file of Condor's landscapes"},
        {"Airspace file", "c:\\CONDOR3\\landscapes\\demoprovence\\NEW.txt", landscape,
         "an output cannot be a file of Condor's landscapes"},
        // The log is written anew by every run: only the refusal is checked.
        {"Airspace file", "C:\\Tarvex\\Tarvex.log", "", "an output cannot be the log of the run"},
    };
    const std::string settings = install.settings();
    for (const Case& c : cases) {
        install.set_setting(c.key, c.value);
        // Empty when no file is named or it does not exist yet; checked again after the run.
        const std::string before = !c.file.empty() && exists(c.file) ? read(c.file) : "";
        const RunOutcome outcome = convert(demo.condor3_plan);
        EXPECT_TRUE(ExitedWith(outcome, exit_code::usage)) << c.value;
        EXPECT_TRUE(HasLineContaining(outcome.err, " : " + c.told + " ***")) << outcome.err;
        EXPECT_TRUE(HasLine(outcome.err, "Nothing was written: choose another output"));
        EXPECT_EQ(!c.file.empty() && exists(c.file) ? read(c.file) : "", before) << c.value;
        EXPECT_TRUE(FileIsMissing(install.host(kTask)));
        // The pilot's profile must keep its one line after every case.
        EXPECT_EQ(read(kProfile), "AirspaceFile=\"\"\r\n");
        // The original settings are put back after each case, so the cases don't add up.
        install.prefix().add_file(demo.settings_file, settings);
    }
    // An OUTPUT of another format (the pilot's profile) or without an
    // extension is refused before anything is read.
    for (const auto& [target, output, wanted] :
         {std::tuple{"-xcs", kProfile, ".tsk"}, {"-lk8", "C:\\users\\Mine.tsk", ".lkt"}, {"-lk8", "C:\\Mine", ".lkt"}}) {
        // Condor.prf does not end in .tsk for -xcs, Mine.tsk does not end in .lkt for -lk8, and
        // C:\Mine has no extension at all.
        const RunOutcome outcome = install.run({"-nogui", "-line", target, demo.condor3_plan, output});
        EXPECT_TRUE(ExitedWith(outcome, exit_code::usage)) << output;
        EXPECT_TRUE(HasLine(outcome.err, std::string("*** ") + output + " : not a " + wanted + " file name ***"));
        EXPECT_TRUE(HasLine(outcome.err, std::string("Enter a ") + wanted + " file name"));
    }
    EXPECT_EQ(read(kProfile), "AirspaceFile=\"\"\r\n");
}

TEST_F(Paths, Lk8000FilesGoToItsTreeWhereverTheTaskGoes) {
    // OUTPUT outside the tree: only the task goes there.
    const std::string mine = install.prefix().documents() + "\\Mine.lkt";
    // An OUTPUT in the Documents folder; the airspace and profile are expected in the LK8000 tree.
    RunOutcome outcome = install.run({"-nogui", "-line", "-lk8", demo.condor3_plan, mine});
    ASSERT_TRUE(ExitedWith(outcome, exit_code::success)) << outcome.err;
    EXPECT_TRUE(exists(mine));
    EXPECT_TRUE(exists("C:\\LK8000\\_Airspaces\\CondorAirspace.txt"));
    EXPECT_TRUE(exists("C:\\LK8000\\_Configuration\\Condor.prf"));
    // The airspace goes into _Airspaces and not the tree's root.
    EXPECT_TRUE(FileIsMissing(install.host("C:\\LK8000\\CondorAirspace.txt")));

    // A destination naming its file with the default files: the file and
    // its copy Default.lkt beside it.
    install.set_setting("LK8000 Destination Path", "C:\\LK8000\\_Tasks\\Mine.lkt");
    install.set_setting("Write Default Files", "1");
    // With no OUTPUT, the destination that names a file decides where the task goes.
    outcome = install.run({"-nogui", "-line", "-lk8", demo.condor3_plan});
    ASSERT_TRUE(ExitedWith(outcome, exit_code::success)) << outcome.err;
    EXPECT_TRUE(HasLine(outcome.out, " C:\\LK8000\\_Tasks\\Mine.lkt"));
    EXPECT_TRUE(HasLine(outcome.out, " C:\\LK8000\\_Tasks\\Default.lkt"));
    // Default.lkt must be a byte-for-byte copy of Mine.lkt.
    EXPECT_EQ(read("C:\\LK8000\\_Tasks\\Default.lkt"), read("C:\\LK8000\\_Tasks\\Mine.lkt"));
    EXPECT_TRUE(exists("C:\\LK8000\\_Configuration\\DEFAULT_PROFILE.prf"));
}

TEST_F(Paths, ADestinationFileGetsTheXcsoarCopyInItsFolder) {
    // A destination that is a file, not a folder: the task is written under that name.
    install.set_setting("XCsoar Destination Path", "C:\\XCSoarData\\Tasks\\Mine.tsk");
    const RunOutcome outcome = convert(demo.condor3_plan);
    ASSERT_TRUE(ExitedWith(outcome, exit_code::success));
    EXPECT_TRUE(HasLine(outcome.out, "C:\\XCSoarData\\Tasks\\Mine.tsk"));
    EXPECT_TRUE(HasLine(outcome.out, kTaskCopy));
    EXPECT_EQ(read(kTaskCopy), read("C:\\XCSoarData\\Tasks\\Mine.tsk"));
    EXPECT_TRUE(HasNoLineContaining(outcome.out, "Error writing"));
    // The other files go to the root above the file's folder.
    EXPECT_TRUE(exists(kAirspace));
    EXPECT_TRUE(exists(kProfile));
}

TEST_F(Paths, AnAirspaceNamedAsItsCopyIsNotCopiedOntoItself) {
    // The airspace's own name is the one used for its copy.
    install.set_setting("Airspace file", "Condor-PZ.txt");
    // The second run finds the file of the first one there.
    for (int run = 0; run < 2; ++run) {
        const RunOutcome outcome = convert(demo.condor3_plan);
        ASSERT_TRUE(ExitedWith(outcome, exit_code::success)) << run;
        EXPECT_TRUE(HasNoLineContaining(outcome.out, "Error writing"));
        const std::string text = read(kAirspaceCopy);
        EXPECT_NE(text.find("CONDOR PENALTY ZONES"), std::string::npos);
        EXPECT_NE(text.find("AN PZ#00"), std::string::npos);
        // Only the copy's name is written, not CondorAirspace.txt.
        EXPECT_FALSE(exists(kAirspace));
        // Named once, as the file written.
        const std::string message = install.log();
        const std::size_t first = message.find(kAirspaceCopy);
        ASSERT_NE(first, std::string::npos);
        // The search restarts after the first match, so npos means the path appears once in the
        // log.
        EXPECT_EQ(message.find(kAirspaceCopy, first + 1), std::string::npos);
    }
}

TEST_F(Paths, LowerCaseAndLinuxDestinationsFindTheirRoot) {
    // A destination in lower case; the root is still found one folder up.
    install.set_setting("XCsoar Destination Path", "c:\\xcsoardata\\tasks");
    RunOutcome outcome = convert(demo.condor3_plan);
    expect_xcsoar_files(outcome);
    // The message gives the path in the letters it was written in.
    EXPECT_TRUE(HasLine(outcome.out, "c:\\xcsoardata\\CondorAirspace.txt"));
    EXPECT_TRUE(FileIsMissing(install.host("C:\\XCSoarData\\Tasks\\CondorAirspace.txt")));

    // The files of the first run are removed, so the second part proves they are written again.
    for (const char* file : {kTask, kTaskCopy, kAirspace, kAirspaceCopy, kProfile}) {
        fs::remove(install.host(file));
    }
    // The host's own paths, as a Linux pilot writes them, and a flight-plans
    // folder of its own.
    install.set_setting("XCsoar Destination Path", host("C:\\XCSoarData") + "/Tasks");
    // A plans folder on the host, outside the prefix.
    const TempDir plans;
    plans.write("Mine3.fpl", read(demo.condor3_plan));
    install.set_setting("Flightplans path", plans.path().string());
    // A bare plan name is looked up in the Flightplans path, and its task is named after the plan:
    // Mine3.tsk.
    outcome = convert("Mine3.fpl");
    EXPECT_TRUE(ExitedWith(outcome, exit_code::success));
    EXPECT_TRUE(HasLine(outcome.out, "C:\\XCSoarData\\Tasks\\Mine3.tsk"));
    EXPECT_TRUE(HasLine(outcome.out, kAirspace));
    EXPECT_TRUE(exists("C:\\XCSoarData\\Tasks\\Mine3.tsk"));
    EXPECT_TRUE(exists(kProfile));
}

TEST_F(Paths, ADrivePathWrittenWithSlashesIsADrivePath) {
    // Every backslash of the Windows plan path becomes a slash, but the drive letter is kept.
    std::string input = demo.condor3_plan;
    for (char& c : input) {
        c = c == '\\' ? '/' : c;
    }
    install.set_setting("XCsoar Destination Path", "C:/XCSoarData/Tasks");
    const RunOutcome outcome = convert(input);
    expect_xcsoar_files(outcome);
    // The input is reported in its Windows form, with backslashes.
    EXPECT_TRUE(HasLine(outcome.out, "INFILE:  " + demo.condor3_plan));
}

TEST_F(Paths, APathInAMessageIsShownWhole) {
    // A destination outside the prefix that cannot be written.
    install.set_setting("XCsoar Destination Path", "/nowhere/XCSoarData/Tasks");
    const RunOutcome outcome = convert(demo.condor3_plan);
    EXPECT_TRUE(ExitedWith(outcome, exit_code::conversion_failed));
    EXPECT_TRUE(HasLine(outcome.err, "Error writing:"));
    // The failed path is shown whole, in its Z: drive form with backslashes.
    EXPECT_TRUE(HasLine(outcome.err, "Z:\\nowhere\\XCSoarData\\Tasks\\DemoRace3.tsk"));
}

}  // namespace
