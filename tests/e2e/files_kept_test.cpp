// What the pilot has is never lost: the real program on a full disk, with
// read-only outputs, two runs at once in one installation, runs killed at
// any moment, and a SeeYou task's plan over a plan the pilot made in Condor.
// Every file is its old or its new content, whole, and every file not
// written is told, with exit code 1.

#include "e2e/harness/checks.h"
#include "e2e/harness/tarvex_install.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

using namespace tarvex_test;
namespace fs = std::filesystem;

namespace {

constexpr const char* kProfile = "C:\\XCSoarData\\Condor.prf";
constexpr const char* kAirspace = "C:\\XCSoarData\\CondorAirspace.txt";
constexpr int kUserLines = 2000;

// A pilot's profile of about 95 KB: the keys the program sets among many of
// the pilot's own lines.
std::string large_profile() {
    std::string text = "AirspaceFile=\"\"\r\nMapFile=\"\"\r\nPlanePath=\"\"\r\nWPFile=\"\"\r\nStartMaxSpeed=\"0\"\r\n";
    for (int i = 0; i < kUserLines; ++i) {
        text += "PilotSetting" + std::to_string(i) + "=\"value of the pilot's own setting " + std::to_string(i) +
                "\"\r\n";
    }
    return text;
}

// The pilot's own lines of a profile are all there, each once.
::testing::AssertionResult HoldsEveryUserLine(const std::string& profile) {
    for (int i = 0; i < kUserLines; ++i) {
        const std::string line = "\r\nPilotSetting" + std::to_string(i) + "=\"value of the pilot's own setting " +
                                 std::to_string(i) + "\"\r\n";
        const std::size_t at = profile.find(line);
        if (at == std::string::npos || profile.find(line, at + 1) != std::string::npos) {
            return ::testing::AssertionFailure() << "line " << i << " lost or doubled (" << profile.size()
                                                 << " bytes)";
        }
    }
    return ::testing::AssertionSuccess();
}

std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

class FilesKept : public ::testing::Test {
protected:
    FilesKept() { install.prefix().add_file(kProfile, large_profile()); }

    RunOutcome convert(const std::string& input = "") const {
        return install.run({"-nogui", "-line", install.host(install.demo().condor3_plan).string()}, input);
    }
    std::string read(const std::string& windows_path) const { return TempDir::read(install.host(windows_path)); }
    bool exists(const std::string& windows_path) const { return fs::exists(install.host(windows_path)); }
    // The temporary files of whole writes left anywhere on drive C:.
    std::vector<std::string> temporary_files() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(install.prefix().drive_c())) {
            if (entry.path().extension() == ".tmp") {
                names.push_back(entry.path().string());
            }
        }
        return names;
    }
    // The message of a file not written: on the console and in the log.
    void expect_told(const RunOutcome& outcome, const std::string& path) const {
        for (const std::string& text : {outcome.out, install.log()}) {
            EXPECT_TRUE(HasLine(text, "Error writing:"));
            EXPECT_TRUE(HasLine(text, path));
        }
    }

    TarvexInstall install;
};

TEST_F(FilesKept, AFullDiskKeepsTheProfileAndTheSettings) {
    const std::string profile = read(kProfile);
    const std::string old_backup = "PilotSetting0=\"the backup of an earlier run\"\r\n";
    install.prefix().add_file(std::string(kProfile) + ".bak", old_backup);
    const std::string settings = install.settings();
    install.file_size_limit = 16 * 1024;  // the task and the airspace fit, the profile does not
    const RunOutcome outcome = convert();
    EXPECT_TRUE(ExitedWith(outcome, exit_code::conversion_failed));
    EXPECT_TRUE(FileHasBytes(install.host(kProfile), profile));
    EXPECT_TRUE(FileHasBytes(install.host(std::string(kProfile) + ".bak"), old_backup));
    EXPECT_TRUE(FileHasBytes(install.host(install.demo().settings_file), settings));
    EXPECT_TRUE(HasLine(outcome.out, "*** Backup copy failed:"));
    expect_told(outcome, kProfile);
    // The result names what was written, and not the profile.
    EXPECT_TRUE(HasLine(outcome.out, "C:\\XCSoarData\\Tasks\\DemoRace3.tsk"));
    EXPECT_TRUE(HasLine(outcome.out, "Penalty zones written to :"));
    EXPECT_TRUE(HasNoLineContaining(outcome.out, "Profile written to"));
    EXPECT_TRUE(temporary_files().empty());
}

// A profile that cannot be made says why on standard error, before it names
// the profile.
TEST_F(FilesKept, AMissingDefaultProfileIsTheCauseOnStandardError) {
    install.prefix().remove(kProfile);
    install.prefix().remove("C:\\XCSoarData\\default.prf");
    const RunOutcome outcome = convert();
    EXPECT_TRUE(ExitedWith(outcome, exit_code::conversion_failed));
    EXPECT_EQ(outcome.err,
              "*** File not found\n C:\\XCSoarData\\profiles\\default.prf\n C:\\XCSoarData\\default.prf\n"
              "Error writing: \n C:\\XCSoarData\\Condor.prf\n");
}

// Every file a run cannot write is named on standard error after the cause,
// the system's reason: a missing folder, a folder in the file's place, a
// read-only file (refused to root as well).
TEST_F(FilesKept, EveryFileNotWrittenIsToldAfterItsCause) {
    enum class Block { nothing, folder, read_only };
    struct Case {
        std::string target;
        std::string output;   // the OUTPUT given, none when empty
        std::string file;     // the file not written
        Block block;          // what stands at its place
        std::string cause;
    };
    const std::string tasks = install.demo().xcsoar_tasks;
    const std::vector<Case> cases = {
        {"-xcs", "C:\\No such folder\\Mine.tsk", "C:\\No such folder\\Mine.tsk", Block::nothing,
         "The folder does not exist"},
        {"-xcs", "", kProfile, Block::folder, "The path is a folder"},
        {"-xcs", "", kAirspace, Block::folder, "The path is a folder"},
        {"-xcs", "", tasks + "\\Condor.tsk", Block::folder, "The path is a folder"},
        {"-lk8", "", "C:\\LK8000\\_Configuration\\NOTEPAD.txt", Block::folder, "The path is a folder"},
        {"-xcs", "", kProfile, Block::read_only, "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path place = install.host(c.file);
        if (c.block == Block::folder) {
            fs::remove(place);
            fs::create_directories(place);
        } else if (c.block == Block::read_only) {
            fs::permissions(place, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        }
        std::vector<std::string> args{"-nogui", "-line", c.target, install.host(install.demo().condor3_plan).string()};
        if (!c.output.empty()) {
            args.push_back(c.output);
        }
        const RunOutcome outcome = install.run(args);
        EXPECT_TRUE(ExitedWith(outcome, exit_code::conversion_failed));
        EXPECT_EQ(outcome.err, "*** " + c.cause + " ***\nError writing: \n " + c.file + "\n");
        EXPECT_TRUE(HasLine(install.log(), "*** " + c.cause + " ***"));
        if (c.block == Block::folder) {
            fs::remove(place);
        } else if (c.block == Block::read_only) {
            fs::permissions(place, fs::perms::owner_all);
        }
    }
}

TEST_F(FilesKept, ReadOnlyOutputsAreLeftAsTheyAre) {
    const std::string list = install.prefix().user_root(3) + "FlightPlans\\DemoRace3-AS_LIST.txt";
    const std::string task_copy = install.demo().xcsoar_tasks + "\\Condor.tsk";
    install.prefix().add_file(kAirspace, "AIRSPACE OF AN EARLIER RUN\r\n");
    install.prefix().add_file(list, "     1 ZONE OF AN EARLIER RUN\r\n");
    install.prefix().add_file(task_copy, "TASK OF AN EARLIER RUN\r\n");
    const std::string profile = read(kProfile);
    for (const std::string& file : {std::string(kProfile), std::string(kAirspace), task_copy}) {
        fs::permissions(install.host(file), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    const RunOutcome outcome = convert();
    EXPECT_TRUE(ExitedWith(outcome, exit_code::conversion_failed));
    EXPECT_TRUE(FileHasBytes(install.host(kProfile), profile));
    EXPECT_TRUE(FileHasBytes(install.host(kAirspace), "AIRSPACE OF AN EARLIER RUN\r\n"));
    EXPECT_TRUE(FileHasBytes(install.host(list), "     1 ZONE OF AN EARLIER RUN\r\n"));
    EXPECT_TRUE(FileHasBytes(install.host(task_copy), "TASK OF AN EARLIER RUN\r\n"));
    for (const std::string& file : {std::string(kProfile), std::string(kAirspace), task_copy}) {
        expect_told(outcome, file);
    }
    EXPECT_TRUE(HasLine(outcome.out, "C:\\XCSoarData\\Tasks\\DemoRace3.tsk"));
    EXPECT_TRUE(HasNoLineContaining(outcome.out, "Penalty zones written to"));
    EXPECT_TRUE(HasNoLineContaining(outcome.out, "Profile written to"));
    EXPECT_TRUE(HasNoLineContaining(outcome.out, "Condor-PZ.txt"));
    EXPECT_TRUE(temporary_files().empty());
}

TEST_F(FilesKept, TwoRunsAtOnceTakeTurns) {
    constexpr int kRounds = 20;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        auto first = std::async(std::launch::async, [this] { return convert(); });
        auto second = std::async(std::launch::async, [this] { return convert(); });
        const RunOutcome a = first.get();
        const RunOutcome b = second.get();
        ASSERT_TRUE(ExitedWith(a, exit_code::success));
        ASSERT_TRUE(ExitedWith(b, exit_code::success));
        ASSERT_TRUE(HoldsEveryUserLine(read(kProfile)));
        ASSERT_TRUE(HoldsEveryUserLine(read(std::string(kProfile) + ".bak")));
        const std::string airspace = read(kAirspace);
        ASSERT_EQ(count_of(airspace, "AN PZ#00"), 1u);
        ASSERT_EQ(count_of(airspace, "AN PZ#01"), 1u);
        ASSERT_EQ(count_of(airspace, "CONDOR AIRSPACE AND PENALTY ZONES"), 1u);
    }
}

TEST_F(FilesKept, AKilledRunLeavesEveryFileOldOrNewAndWhole) {
    // The files before and after a whole run. Settings are written by a first
    // run, which asks for the task folders on the console.
    const std::string old_profile = read(kProfile);
    const std::string answers =
        install.demo().xcsoar_tasks + "\n" + install.demo().lk8000_tasks + "\n" + install.demo().seeyou_tasks + "\n";
    install.prefix().remove(install.demo().settings_file);
    ASSERT_TRUE(ExitedWith(convert(answers), exit_code::success));
    const std::string new_settings = install.settings();
    const std::string new_profile = read(kProfile);
    const std::string new_airspace = read(kAirspace);
    ASSERT_NE(new_profile, old_profile);

    // Killed ever later, until a run ends by itself: a tenth later each time,
    // so that every step of the run is met a few times.
    bool ended = false;
    for (int delay_ms = 1; !ended && delay_ms < 20000; delay_ms += delay_ms / 10 + 1) {
        SCOPED_TRACE(delay_ms);
        install.prefix().add_file(kProfile, old_profile);
        install.prefix().remove(std::string(kProfile) + ".bak");
        install.prefix().remove(install.demo().settings_file);
        install.timeout = std::chrono::milliseconds(delay_ms);
        const RunOutcome outcome = convert(answers);
        ended = !outcome.timed_out;
        const std::string profile = read(kProfile);
        EXPECT_TRUE(profile == old_profile || profile == new_profile) << profile.size() << " bytes";
        if (exists(std::string(kProfile) + ".bak")) {
            EXPECT_EQ(read(std::string(kProfile) + ".bak"), old_profile);
        }
        if (exists(install.demo().settings_file)) {
            EXPECT_EQ(install.settings(), new_settings);
        }
        if (exists(kAirspace)) {
            EXPECT_EQ(read(kAirspace), new_airspace);
        }
    }
    EXPECT_TRUE(ended);

    // A run killed half way, and the next one: the backup holds the old
    // profile whole.
    install.timeout = std::chrono::seconds(120);
    install.prefix().add_file(kProfile, old_profile);
    ASSERT_TRUE(ExitedWith(convert(), exit_code::success));
    EXPECT_TRUE(FileHasBytes(install.host(std::string(kProfile) + ".bak"), old_profile));
    EXPECT_TRUE(FileHasBytes(install.host(kProfile), new_profile));
}

// A SeeYou task converted to a Condor plan over the plan of its name that the
// pilot made in Condor.
class PlanKept : public ::testing::Test {
protected:
    RunOutcome convert() const {
        return install.run({"-nogui", "-line", install.host(install.demo().seeyou_task).string()},
                           "C:\\Condor3\\Landscapes\\DemoProvence\\DemoProvence.trn\n");
    }
    // The backups in Condor's FlightPlans folder, by name.
    std::vector<std::string> backups() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(install.host(plans))) {
            if (entry.path().extension() == ".bak") {
                names.push_back(entry.path().filename().string());
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // Every entry of the FlightPlans folder, by name, with what it is: a
    // regular file by its name alone, a folder with "/", a pipe with "|", a
    // symbolic link with "->" and where it leads.
    std::vector<std::string> entries() const {
        std::vector<std::string> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(install.host(plans))) {
            const std::string name = entry.path().filename().string();
            if (entry.is_symlink()) {
                found.push_back(name + " -> " + fs::read_symlink(entry.path()).string());
            } else if (entry.is_directory()) {
                found.push_back(name + "/");
            } else if (entry.is_fifo()) {
                found.push_back(name + "|");
            } else {
                found.push_back(name);
            }
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    TarvexInstall install;
    const std::string plans = install.prefix().user_root(3) + "FlightPlans\\";
    const std::string plan = plans + "DemoTask.fpl";
    const std::string pilots_plan = demo_text(demo_source_folder(), "flightplans/DemoRace3.fpl");
};

// Kept byte for byte under a name Condor does not list, and named; never
// twice for one content, never over an older backup.
TEST_F(PlanKept, ThePlanReplacedIsKeptOnceForEachContent) {
    struct Run {
        std::string plan_before;  // the plan in place when the run starts
        std::string backup;       // the backup the run makes, none when blank
    };
    const std::string changed = pilots_plan + "[Description]\r\nChanged in Condor\r\n";
    const std::vector<Run> runs = {
        {pilots_plan, "DemoTask.fpl.bak"},
        {pilots_plan, ""},  // its backup holds it
        {changed, "DemoTask_0001.fpl.bak"},
        {changed, ""},
        {"", ""},  // an empty plan
    };
    std::vector<std::string> made;
    for (const Run& run : runs) {
        SCOPED_TRACE(made.size());
        install.prefix().add_file(plan, run.plan_before);
        const RunOutcome outcome = convert();
        ASSERT_TRUE(ExitedWith(outcome, exit_code::success));
        EXPECT_TRUE(HasLine(TempDir::read(install.host(plan)), "TPName3=Moustiers"));
        if (!run.backup.empty()) {
            made.push_back(run.backup);
            EXPECT_TRUE(FileHasBytes(install.host(plans + run.backup), run.plan_before));
            for (const std::string& text : {outcome.out, install.log()}) {
                EXPECT_TRUE(HasLine(text, "Flight plan kept as:"));
                EXPECT_TRUE(HasLine(text, plans + run.backup));
            }
        } else {
            EXPECT_TRUE(HasNoLineContaining(outcome.out + install.log(), "kept as"));
        }
        EXPECT_EQ(backups(), made);
    }
    EXPECT_TRUE(FileHasBytes(install.host(plans + "DemoTask.fpl.bak"), pilots_plan));
}

// Only a regular file holds the plan replaced, and a backup takes a name
// nothing has: a link or a folder of a backup's name stays as it was, and the
// plan is copied under the next free name. A plan that is a link is followed;
// a pipe in the plan's place is refused at once, with nothing written.
TEST_F(PlanKept, OnlyARealCopyHoldsThePlan) {
    enum class Kind { file, folder, link, pipe };
    struct Entry {
        std::string name;  // in the FlightPlans folder
        Kind kind;
        std::string held;  // a file's bytes, or where a link leads
    };
    struct Case {
        std::string what;
        std::vector<Entry> laid;
        std::string backup;   // the copy of the pilot's plan made
        std::string refusal;  // else the line on standard error that refuses the plan
    };
    const std::string not_regular = "*** File " + plan + " : not a regular file, the flight plan is not replaced ***";
    const std::string older = pilots_plan + "[Description]\r\nAn older plan\r\n";
    // The pilot's plan is a regular file but where a case lays DemoTask.fpl itself.
    const std::vector<Case> cases = {
        {"a link to the plan as its backup", {{"DemoTask.fpl.bak", Kind::link, "DemoTask.fpl"}},
         "DemoTask_0001.fpl.bak", ""},
        {"a folder as its backup", {{"DemoTask.fpl.bak", Kind::folder, ""}}, "DemoTask_0001.fpl.bak", ""},
        {"a link leading nowhere as its backup", {{"DemoTask.fpl.bak", Kind::link, "Gone.fpl"}},
         "DemoTask_0001.fpl.bak", ""},
        {"a folder as its first numbered backup",
         {{"DemoTask.fpl.bak", Kind::file, older}, {"DemoTask_0001.fpl.bak", Kind::folder, ""}},
         "DemoTask_0002.fpl.bak", ""},
        {"the plan a link to a file",
         {{"Pilot.fpl", Kind::file, pilots_plan}, {"DemoTask.fpl", Kind::link, "Pilot.fpl"}},
         "DemoTask.fpl.bak", ""},
        {"the plan a link to its backup's name",
         {{"DemoTask.fpl.bak", Kind::file, pilots_plan}, {"DemoTask.fpl", Kind::link, "DemoTask.fpl.bak"}},
         "DemoTask_0001.fpl.bak", ""},
        {"the plan a pipe", {{"DemoTask.fpl", Kind::pipe, ""}}, "", not_regular},
        {"the plan a folder", {{"DemoTask.fpl", Kind::folder, ""}}, "", "*** The path is a folder ***"},
    };
    // A run that waits on a pipe fails here rather than at the default timeout.
    install.timeout = std::chrono::seconds(30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string name : {"DemoTask.fpl", "DemoTask.fpl.bak", "DemoTask_0001.fpl.bak",
                                       "DemoTask_0002.fpl.bak", "Pilot.fpl"}) {
            install.prefix().remove(plans + name);
        }
        std::vector<Entry> laid = c.laid;
        if (std::none_of(laid.begin(), laid.end(), [](const Entry& e) { return e.name == "DemoTask.fpl"; })) {
            laid.push_back({"DemoTask.fpl", Kind::file, pilots_plan});
        }
        for (const Entry& entry : laid) {
            const fs::path path = install.host(plans + entry.name);
            if (entry.kind == Kind::file) {
                install.prefix().add_file(plans + entry.name, entry.held);
            } else if (entry.kind == Kind::folder) {
                install.prefix().add_folder(plans + entry.name);
            } else if (entry.kind == Kind::link) {
                fs::create_symlink(entry.held, path);
            } else {
                ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
            }
        }
        std::vector<std::string> expected = entries();
        const RunOutcome outcome = convert();
        if (!c.refusal.empty()) {
            EXPECT_TRUE(ExitedWith(outcome, exit_code::conversion_failed));
            EXPECT_TRUE(HasLine(outcome.err, c.refusal));
        } else {
            EXPECT_TRUE(ExitedWith(outcome, exit_code::success));
            EXPECT_TRUE(HasLine(TempDir::read(install.host(plan)), "TPName3=Moustiers"));
            EXPECT_TRUE(FileHasBytes(install.host(plans + c.backup), pilots_plan));
            EXPECT_TRUE(HasLine(outcome.out, plans + c.backup));
            expected.push_back(c.backup);
            std::sort(expected.begin(), expected.end());
        }
        // Every entry laid is there as it was: a link still leads where it led.
        EXPECT_EQ(entries(), expected);
    }
}

// A plan larger than the disk takes a file: its backup cannot be written (the
// new plan could), and the plan is not replaced.
TEST_F(PlanKept, APlanWhoseBackupCannotBeWrittenStays) {
    std::string large = pilots_plan + "[Description]\r\n";
    while (large.size() < 64 * 1024) {
        large += "A long description of the pilot's own task, its weather and its glider\r\n";
    }
    install.prefix().add_file(plan, large);
    install.file_size_limit = 16 * 1024;
    const RunOutcome outcome = convert();
    EXPECT_TRUE(ExitedWith(outcome, exit_code::conversion_failed));
    EXPECT_TRUE(FileHasBytes(install.host(plan), large));
    EXPECT_TRUE(HasLine(outcome.out, "*** Backup copy failed:"));
    EXPECT_TRUE(HasLine(outcome.out, plan));
    EXPECT_TRUE(HasNoLineContaining(outcome.out, "kept as"));
    EXPECT_TRUE(backups().empty());
}

}  // namespace
