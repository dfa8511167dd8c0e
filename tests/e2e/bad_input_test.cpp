// Conversions that cannot be done: each ends with its message and its exit
// code, and leaves what was written before it.

#include "e2e/harness/checks.h"
#include "e2e/harness/tarvex_install.h"
#include "platform/encoding.h"
#include "support/temp_dir.h"
#include "support/terrain_bytes.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

using namespace tarvex_test;

namespace {

// `text` (UTF-8) as Windows Notepad saves it as "Unicode" (little-endian) or
// "Unicode big endian": the UTF-16 mark, then each unit in that byte order.
std::string utf16_file_bytes(std::string_view text, bool big_endian) {
    std::string bytes(big_endian ? kUtf16BeBom : kUtf16LeBom);
    for (const char16_t unit : utf8_to_utf16(text).value_or(std::u16string{})) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += big_endian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

// A text of an input replaced by another, converted for a target, and the
// refusal told.
struct ChangeRefused {
    std::string target;
    std::string from;
    std::string to;
    std::string told;
};

class BadInput : public ::testing::Test {
protected:
    // A file `name` of the program folder made from the demo file `source`
    // (of demo/) with texts replaced.
    std::string demo_file_with(const std::string& name, const std::string& source,
                               const std::vector<std::pair<std::string, std::string>>& changes) {
        std::string text = demo_text(demo_source_folder(), source);
        for (const auto& [from, to] : changes) {
            const std::size_t at = text.find(from);
            EXPECT_NE(at, std::string::npos) << from;
            if (at != std::string::npos) {
                text.replace(at, from.size(), to);
            }
        }
        const std::string path = install.demo().program_folder + "\\" + name;
        install.prefix().add_file(path, text);
        return path;
    }
    // A plan made from the Condor 3 demo plan with one text replaced.
    std::string plan_with(const std::string& name, const std::string& from, const std::string& to) {
        return demo_file_with(name, "flightplans/DemoRace3.fpl", {{from, to}});
    }
    RunOutcome convert(const std::vector<std::string>& options, const std::string& plan) {
        std::vector<std::string> args{"-nogui", "-line"};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(plan);
        return install.run(args);
    }
    // The message of a failed run: on the console (error output and standard
    // output) and in the log.
    void expect_told(const RunOutcome& outcome, const std::string& line) {
        EXPECT_TRUE(HasLine(outcome.out, line));
        EXPECT_TRUE(HasLine(outcome.err, line));
        EXPECT_TRUE(HasLine(install.log(), line));
    }
    // Each plan C:\Tarvex\<base>.fpl made from the demo plan with a text
    // replaced is refused for its target, told, and nothing is written.
    void expect_plans_refused(const std::vector<ChangeRefused>& cases, const std::string& base) {
        for (const ChangeRefused& c : cases) {
            SCOPED_TRACE(c.to);
            const RunOutcome outcome = convert({c.target}, plan_with(base + ".fpl", c.from, c.to));
            EXPECT_TRUE(ExitedWith(outcome, exit_code::conversion_failed));
            expect_told(outcome, "*** C:\\Tarvex\\" + base + ".fpl : " + c.told + " ***");
            EXPECT_TRUE(no_output_of(base));
        }
    }
    // No task file of any target for the plan C:\Tarvex\<base>.fpl, and no airspace.
    ::testing::AssertionResult no_output_of(const std::string& base) const {
        for (const std::string& file :
             {"C:\\XCSoarData\\Tasks\\" + base + ".tsk", "C:\\LK8000\\_Tasks\\" + base + ".lkt",
              "C:\\SeeYou\\Tasks\\" + base + ".cup", "C:\\Tarvex\\" + base + ".json",
              std::string("C:\\XCSoarData\\CondorAirspace.txt")}) {
            if (std::filesystem::exists(install.host(file))) {
                return ::testing::AssertionFailure() << file << " written";
            }
        }
        return ::testing::AssertionSuccess();
    }
    // A SeeYou task made from the demo task with texts replaced, and its
    // conversion, the terrain chosen in the dialog.
    std::string task_with(const std::string& name, const std::vector<std::pair<std::string, std::string>>& changes) {
        return demo_file_with(name, "flightplans/DemoTask.cup", changes);
    }
    RunOutcome convert_task(const std::string& target, const std::string& task) {
        return install.run({"-nogui", "-line", target, task},
                           "C:\\Condor3\\Landscapes\\DemoProvence\\DemoProvence.trn\n");
    }
    // The Condor plan a SeeYou task C:\Tarvex\<base>.cup becomes.
    std::string condor_plan_of(const std::string& base) const {
        const std::string plan = install.demo().condor3_plan;
        return plan.substr(0, plan.rfind('\\') + 1) + base + ".fpl";
    }
    // The file `file` of the prefix holds a line holding each of `lines`.
    ::testing::AssertionResult holds_lines(const std::string& file, const std::vector<std::string>& lines) const {
        const std::string written = TempDir::read(install.host(file));
        for (const std::string& line : lines) {
            if (!HasLineContaining(written, line)) {
                return ::testing::AssertionFailure() << file << " lacks " << line << ":\n" << written;
            }
        }
        return ::testing::AssertionSuccess();
    }
    // No output of any target for the SeeYou task C:\Tarvex\<base>.cup, its
    // Condor plan included.
    ::testing::AssertionResult no_task_output_of(const std::string& base) const {
        const std::string condor_plan = condor_plan_of(base);
        if (std::filesystem::exists(install.host(condor_plan))) {
            return ::testing::AssertionFailure() << condor_plan << " written";
        }
        return no_output_of(base);
    }
    bool nothing_written() const {
        return !std::filesystem::exists(install.host(install.demo().xcsoar_tasks + "\\DemoRace3.tsk")) &&
               !std::filesystem::exists(install.host("C:\\XCSoarData\\CondorAirspace.txt"));
    }

    TarvexInstall install;
};

TEST_F(BadInput, MissingPlan) {
    const RunOutcome outcome = convert({}, "C:\\Plans\\Nowhere.fpl");
    EXPECT_TRUE(ExitedWith(outcome, exit_code::conversion_failed));
    expect_told(outcome, "*** C:\\Plans\\Nowhere.fpl : cannot be opened (File not found) ***");
    // Without the console mode the message is a box; the reason still goes to
    // the error output, in the language of the messages.
    const RunOutcome french = install.run({"-nogui", "-fr", "C:\\Plans\\Nowhere.fpl"}, "\n");
    EXPECT_TRUE(ExitedWith(french, exit_code::conversion_failed));
    EXPECT_TRUE(HasLine(french.err, "*** C:\\Plans\\Nowhere.fpl : ouverture impossible (Fichier introuvable) ***"));
    // A SeeYou task given is named with its cause as well.
    const RunOutcome task = convert({"-cup"}, "C:\\Plans\\Nowhere.cup");
    EXPECT_TRUE(ExitedWith(task, exit_code::conversion_failed));
    expect_told(task, "*** C:\\Plans\\Nowhere.cup : File not found ***");
}

TEST_F(BadInput, InputOfAnotherType) {
    install.prefix().add_file("C:\\Tarvex\\notes.txt", "a text\r\n");
    const RunOutcome outcome = convert({}, "C:\\Tarvex\\notes.txt");
    EXPECT_TRUE(ExitedWith(outcome, exit_code::conversion_failed));
    expect_told(outcome, "*** C:\\Tarvex\\notes.txt : not a Condor flight plan (.fpl) or a SeeYou task (.cup) ***");
}

TEST_F(BadInput, TruncatedPlan) {
    const std::string plan = plan_with("Short.fpl", "TPName3=", "");
    // Cut the file after the third turnpoint's name.
    std::string text = TempDir::read(install.host(plan));
    install.prefix().add_file(plan, text.substr(0, text.find("TPPosX3=")));
    const RunOutcome outcome = convert({}, plan);
    EXPECT_TRUE(ExitedWith(outcome, exit_code::conversion_failed));
    expect_told(outcome, "*** C:\\Tarvex\\Short.fpl : unexpected end of file ***");
    EXPECT_TRUE(FileIsMissing(install.host(install.demo().xcsoar_tasks + "\\Short.tsk")));
}

TEST_F(BadInput, EmptyOrBinaryPlan) {
    std::string binary = "\x7F" "ELF\x02\x01\x01";
    binary += std::string(9, '\0');
    for (int b = 0; b < 300; ++b) {
        binary += static_cast<char>(b % 256);
    }
    for (const auto& [name, bytes] : {std::pair<std::string, std::string>{"Empty.fpl", ""}, {"Binary.fpl", binary}}) {
        SCOPED_TRACE(name);
        install.prefix().add_file("C:\\Tarvex\\" + name, bytes);
        const RunOutcome outcome = convert({}, "C:\\Tarvex\\" + name);
        EXPECT_TRUE(ExitedWith(outcome, exit_code::conversion_failed));
        expect_told(outcome, "*** C:\\Tarvex\\" + name + " : flight plan cannot be read, no landscape ***");
        // Not taken for a plan of a landscape without a name.
        EXPECT_TRUE(HasNoLineContaining(outcome.out, ".trn"));
        EXPECT_TRUE(HasNoLineContaining(install.log(), "File not found"));
        EXPECT_TRUE(nothing_written());
    }
}

TEST_F(BadInput, MoreThanThirtyTurnpoints) {
    const RunOutcome outcome = convert({}, plan_with("Long.fpl", "Count=6", "Count=32"));
    EXPECT_TRUE(ExitedWith(outcome, exit_code::conversion_failed));
    EXPECT_TRUE(HasLine(outcome.out, "Count=32 : a task holds at most 30 turnpoints"));
    EXPECT_TRUE(HasLine(install.log(), "Count=32 : a task holds at most 30 turnpoints"));
    EXPECT_TRUE(FileIsMissing(install.host(install.demo().xcsoar_tasks + "\\Long.tsk")));
    // The limit is the same for every target, and named without one.
    const RunOutcome lk8000 = convert({"-lk8"}, plan_with("Long.fpl", "Count=6", "Count=32"));
    EXPECT_TRUE(ExitedWith(lk8000, exit_code::conversion_failed));
    EXPECT_TRUE(HasLine(lk8000.out, "Count=32 : a task holds at most 30 turnpoints"));
    EXPECT_TRUE(HasNoLineContaining(lk8000.out, "XCSoar does not support"));
}

TEST_F(BadInput, PlanWithoutATask) {
    for (const std::string count : {"Count=0", "Count=1"}) {
        SCOPED_TRACE(count);
        const RunOutcome outcome = convert({}, plan_with("NoTask.fpl", "Count=6", count));
        EXPECT_TRUE(ExitedWith(outcome, exit_code::conversion_failed));
        expect_told(outcome, "*** C:\\Tarvex\\NoTask.fpl : no task found ***");
        EXPECT_TRUE(HasNoLineContaining(outcome.out, "Task written to"));
        EXPECT_TRUE(no_output_of("NoTask"));
    }
}

// No arithmetic on a value of the plan can trap (the program runs with the
// floating-point traps on): a penalty-zone height no airspace file can hold is
// refused, named by its key, for every target that writes the zones.
TEST_F(BadInput, PenaltyZoneValuesOutOfRange) {
    const std::vector<ChangeRefused> cases = {
        {"-xcs", "PZTop0=2000", "PZTop0=1.04e38", "PZTop0 out of range (-3000 - 30000 m)"},
        {"-lk8", "PZBase1=1000", "PZBase1=-1.04e38", "PZBase1 out of range (-3000 - 30000 m)"},
        {"-cup", "PZTop1=3000", "PZTop1=30001", "PZTop1 out of range (-3000 - 30000 m)"},
        {"-json", "PZPenaltyTimeFactor1=2", "PZPenaltyTimeFactor1=1e9", "PZPenaltyTimeFactor1 out of range (0 - 9999)"},
    };
    expect_plans_refused(cases, "Zones");
    // The highest top a penalty zone can have converts.
    const RunOutcome outcome = convert({}, plan_with("Zones.fpl", "PZTop0=2000", "PZTop0=30000"));
    EXPECT_TRUE(ExitedWith(outcome, exit_code::success));
    EXPECT_TRUE(HasLine(TempDir::read(install.host("C:\\XCSoarData\\CondorAirspace.txt")), "AH 98425F AMSL"));
}

// A turnpoint value that no task file has room for, or that means nothing,
// refuses the plan, named by its key, before anything is written: each of
// these would have given a field of "*" or an absurd number.
TEST_F(BadInput, TurnpointValuesOutOfRange) {
    // Lure's zone, a classic sector, and the same as a window.
    const std::string lure_zone = "TPSectorType2=0\r\nTPRadius2=3000\r\nTPAngle2=90\r\nTPAltitude2=1500";
    const std::string lure_window = "TPSectorType2=1\r\nTPRadius2=3000\r\nTPAngle2=90\r\nTPAltitude2=";
    const std::vector<ChangeRefused> cases = {
        {"-lk8", "TPRadius2=3000", "TPRadius2=2000000000", "TPRadius2 out of range (0 - 1000000 m)"},
        {"-xcs", "TPWidth2=0", "TPWidth2=1e12", "TPWidth2 out of range (0 - 30000 m)"},
        {"-lk8", "TPHeight2=10000", "TPHeight2=-1e12", "TPHeight2 out of range (0 - 49000 m)"},
        {"-cup", "TPPosZ2=1826", "TPPosZ2=1e9", "TPPosZ2 out of range (-500 - 10000 m)"},
        {"-xcs", lure_zone, lure_window + "1e9", "TPAltitude2 out of range (-500 - 30000 m)"},
        {"-cup", "TPAngle2=90", "TPAngle2=-1", "TPAngle2 out of range (0 - 360 \xB0)"},
    };
    for (const ChangeRefused& c : cases) {
        SCOPED_TRACE(c.to);
        const RunOutcome outcome = convert({c.target}, plan_with("Points.fpl", c.from, c.to));
        EXPECT_TRUE(ExitedWith(outcome, exit_code::conversion_failed));
        // The log keeps cp1252; the console and the error output are UTF-8.
        EXPECT_TRUE(HasLine(install.log(), "*** C:\\Tarvex\\Points.fpl : " + c.told + " ***"));
        const std::string shown = c.told.substr(0, c.told.find('\xB0'));
        EXPECT_TRUE(HasLineContaining(outcome.out, "*** C:\\Tarvex\\Points.fpl : " + shown));
        EXPECT_TRUE(HasLineContaining(outcome.err, "*** C:\\Tarvex\\Points.fpl : " + shown));
        EXPECT_TRUE(no_output_of("Points"));
    }
    // A window at the ends of the ranges converts, and its limits fit the
    // XCSoar name and comment: -500 m -/+ 9000 m.
    const std::string plan = plan_with("Points.fpl", lure_zone + "\r\nTPWidth2=0\r\nTPHeight2=10000",
                                       lure_window + "-500\r\nTPWidth2=30000\r\nTPHeight2=18000");
    RunOutcome outcome = convert({}, plan);
    EXPECT_TRUE(ExitedWith(outcome, exit_code::success));
    EXPECT_TRUE(HasLineContaining(TempDir::read(install.host("C:\\XCSoarData\\Tasks\\Points.tsk")),
                                  "comment=\"Condor window : alt. limits=-9500-8500\" id=\"0\" "
                                  "name=\"Lure [-95-85]\""));
    // What Condor 3 writes in the takeoff's angle is no angle (the takeoff
    // has no zone); an angle past a full turn is read modulo a turn.
    outcome = convert({"-cup"}, demo_file_with("Turns.fpl", "flightplans/DemoRace3.fpl",
                                              {{"TPAngle0=360", "TPAngle0=26972"}, {"TPAngle2=90", "TPAngle2=450"}}));
    EXPECT_TRUE(ExitedWith(outcome, exit_code::success));
    EXPECT_TRUE(HasLineContaining(TempDir::read(install.host("C:\\SeeYou\\Tasks\\Turns.cup")),
                                  "ObsZone=1,Style=1,R1=3000m,A1=45"));
}

// A value a writer takes that the plan gives as no number, and a penalty
// zone the plan counts without giving it, refuse the plan, named by the key.
TEST_F(BadInput, ValuesThatAreNoNumbers) {
    const std::vector<ChangeRefused> cases = {
        {"-xcs", "TPPosX2=55773.15", "TPPosX2=abc", "TPPosX2=abc : not a number"},
        {"-lk8", "TPPosX2=55773.15", "TPPosX2=", "TPPosX2= : not a number"},
        {"-cup", "TPPosZ2=1826", "TPPosZ2=nan", "TPPosZ2=nan : not a number"},
        {"-json", "PZPos0X0=44244.74", "PZPos0X0=inf", "PZPos0X0=inf : not a number"},
        {"-xcs", "PZCount=2", "PZCount=3", "PZPos0X2 missing (PZCount=3)"},
    };
    expect_plans_refused(cases, "Words");
}

// A position with no real latitude and longitude is refused, naming the
// point, before any writer gets it.
TEST_F(BadInput, PositionsOffTheEarth) {
    const std::string plan = demo_text(demo_source_folder(), "flightplans/DemoRace3.fpl");
    struct Case {
        std::string target;
        std::string x_key;
        std::string y_key;
        std::string value;
        std::string point;
    };
    const std::vector<Case> cases = {
        {"-xcs", "TPPosX2=", "TPPosY2=", "1e10", "turnpoint 2 (Lure)"},
        {"-json", "TPPosX2=", "TPPosY2=", "1e10", "turnpoint 2 (Lure)"},
        {"-cup", "TPPosX2=", "TPPosY2=", "3.4e38", "turnpoint 2 (Lure)"},
        {"-lk8", "TPPosX2=", "TPPosY2=", "9.5e6", "turnpoint 2 (Lure)"},
        {"-xcs", "PZPos2X1=", "PZPos2Y1=", "1e10", "penalty zone PZ#01, corner 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target + " " + c.x_key + c.value);
        std::string text = plan;
        for (const std::string& key : {c.x_key, c.y_key}) {
            const std::size_t at = text.find("\n" + key) + 1;
            text.replace(at, text.find('\r', at) - at, key + c.value);
        }
        install.prefix().add_file("C:\\Tarvex\\Far.fpl", text);
        const RunOutcome outcome = convert({c.target}, "C:\\Tarvex\\Far.fpl");
        EXPECT_TRUE(ExitedWith(outcome, exit_code::conversion_failed));
        const std::string told = "*** C:\\Tarvex\\Far.fpl : " + c.point + " : not a position on the earth";
        EXPECT_TRUE(HasLineContaining(outcome.out, told));
        EXPECT_TRUE(HasLineContaining(outcome.err, told));
        EXPECT_TRUE(HasLineContaining(install.log(), told));
        EXPECT_TRUE(HasNoLineContaining(outcome.out, "Task written to"));
        EXPECT_TRUE(no_output_of("Far"));
    }
    // A SeeYou task's point at latitude 99 (9959.000N), its terrain chosen in the dialog.
    std::string task = demo_text(demo_source_folder(), "flightplans/DemoTask.cup");
    const std::size_t at = task.find("4401.764N");
    ASSERT_NE(at, std::string::npos);
    task.replace(at, 9, "9959.000N");
    install.prefix().add_file("C:\\Tarvex\\Far.cup", task);
    const RunOutcome outcome = install.run({"-nogui", "-line", "-lk8", "C:\\Tarvex\\Far.cup"},
                                           "C:\\Condor3\\Landscapes\\DemoProvence\\DemoProvence.trn\n");
    EXPECT_TRUE(ExitedWith(outcome, exit_code::conversion_failed));
    EXPECT_TRUE(HasLineContaining(outcome.err, "*** C:\\Tarvex\\Far.cup : task point 1 (Les Mees) : not a position"));
    EXPECT_TRUE(FileIsMissing(install.host("C:\\LK8000\\_Tasks\\Far.lkt")));
}

// A SeeYou task's zone value or waypoint elevation that no task file has
// room for refuses the task, named by its line, for every target: each of
// these would have given a field of "*", an absurd number or (an angle of
// 3e38 in the JSON export) a floating-point trap.
TEST_F(BadInput, SeeYouTaskValuesOutOfRange) {
    const std::vector<ChangeRefused> cases = {
        {"-lk8", "ObsZone=1,Style=1,R1=3000m", "ObsZone=1,Style=1,R1=1e30m",
         "ObsZone=1 R1 out of range (0 - 1000000 m)"},
        {"-json", "ObsZone=1,Style=1,R1=3000m,A1=180", "ObsZone=1,Style=1,R1=3000m,A1=3e38",
         "ObsZone=1 A1 out of range (0 - 180 "},
        {"-json", "R2=500m", "R2=1e30m", "ObsZone=2 R2 out of range (0 - 1000000 m)"},
        {"-lk8", "R2=500m,A2=180", "R2=500m,A2=1e30", "ObsZone=2 A2 out of range (0 - 180 "},
        {"-xcs", "ObsZone=1,Style=1,R1=3000m,A1=180", "ObsZone=1,Style=1,R1=3000m,A1=180,MaxAlt=1e30m",
         "ObsZone=1 MaxAlt out of range (0 - 49000 m)"},
        {"-cup", "00558.584E,410.0m", "00558.584E,1e30m",
         "task point 1 (Les Mees) elevation out of range (-500 - 10000 m)"},
    };
    for (const ChangeRefused& c : cases) {
        SCOPED_TRACE(c.to);
        const RunOutcome outcome = convert_task(c.target, task_with("Zones.cup", {{c.from, c.to}}));
        EXPECT_TRUE(ExitedWith(outcome, exit_code::conversion_failed));
        const std::string told = "*** C:\\Tarvex\\Zones.cup : " + c.told;
        EXPECT_TRUE(HasLineContaining(outcome.out, told));
        EXPECT_TRUE(HasLineContaining(outcome.err, told));
        EXPECT_TRUE(HasLineContaining(install.log(), told));
        EXPECT_TRUE(no_task_output_of("Zones"));
    }
    // The landing's zone is never converted, so none of its values counts.
    const std::string finish_zone = "ObsZone=3,Style=3,R1=3000m,A1=180";
    const RunOutcome outcome =
        convert_task("-lk8", task_with("Zones.cup", {{finish_zone, finish_zone + "\r\nObsZone=4,R1=1e30m"}}));
    EXPECT_TRUE(ExitedWith(outcome, exit_code::success));
}

// A SeeYou task point's zone value that does not read, or an R1 written as
// 0, refuses the task, named by its line and key, where a zone of radius 0
// was written.
TEST_F(BadInput, SeeYouTaskZonesThatCannotBeConverted) {
    const std::vector<ChangeRefused> cases = {
        {"-cup", "ObsZone=1,Style=1,R1=3000m", "ObsZone=1,Style=1,R1=abc", "ObsZone=1 R1=abc cannot be read"},
        {"-xcs", "ObsZone=2,Style=1,R1=10000m,A1=45", "ObsZone=2,Style=1,R1=0m", "ObsZone=2 R1 : a zone of radius 0"},
        {"-json", "ObsZone=3,Style=3,R1=3000m,A1=180", "ObsZone=3,Style=3,R1=3000m,A1=wide",
         "ObsZone=3 A1=wide cannot be read"},
        {"-lk8", "ObsZone=3,", "ObsZone=three,", "ObsZone=three cannot be read"},
    };
    for (const ChangeRefused& c : cases) {
        SCOPED_TRACE(c.to);
        const RunOutcome outcome = convert_task(c.target, task_with("Zones.cup", {{c.from, c.to}}));
        EXPECT_TRUE(ExitedWith(outcome, exit_code::conversion_failed));
        const std::string told = "*** C:\\Tarvex\\Zones.cup : " + c.told + " ***";
        EXPECT_TRUE(HasLine(outcome.err, told));
        EXPECT_TRUE(HasLine(install.log(), told));
        EXPECT_TRUE(HasNoLineContaining(outcome.err, "converted"));  // a zone refused is not told converted
        EXPECT_TRUE(no_task_output_of("Zones"));
    }
}

// A point without a zone line converts as a 500 m cylinder, with exit code 0
// and one warning naming it on the error output and in the log.
TEST_F(BadInput, SeeYouTaskPointWithoutAZoneLine) {
    const std::string task = task_with("Zones.cup", {{"ObsZone=1,Style=1,R1=3000m,A1=180", ""}});
    const RunOutcome outcome = convert_task("-lk8", task);
    ASSERT_TRUE(ExitedWith(outcome, exit_code::success));
    EXPECT_TRUE(HasLineContaining(TempDir::read(install.host("C:\\LK8000\\_Tasks\\Zones.lkt")),
                                  "<point idx=\"1\" name=\"Forcalquier\" type=\"circle\" radius=\"500.00\""));
    const std::string warned = "task point 2 (Forcalquier) : no ObsZone line, converted as a cylinder of 500 m";
    EXPECT_EQ(outcome.err, "C:\\Tarvex\\Zones.cup\n" + warned + "\n");
    EXPECT_TRUE(HasLine(install.log(), warned));
}

// One zone line means one zone in every target, decided once, told where the
// line leaves it unsaid (the warning names the zone written): an inner zone
// is taken only where it is one (R2 over 1 m below R1, with an A2), else
// the line's own zone stands; an A1 of 0 or none is the cylinder of its
// radius. No target writes a sector of no width, and the JSON export draws
// the zone written, then an inner zone's outer zone. A half-angle is written
// as the others write its whole angle (A1=22.5, not 23; 179.7 rounds to 359,
// told), and a 180 degree zone at a turnpoint (A1=90 with an R2 and no A2,
// or a line) is a half disc everywhere, told so.
TEST_F(BadInput, SeeYouZoneLinesMeanOneZoneInEveryTarget) {
    struct Case {
        std::string zone;  // Moustiers' line after "ObsZone=2,Style=1,"
        std::string cup;   // its SeeYou zone line from "R1="
        std::string lkt;   // its LK8000 point from "type="
        std::string json;  // its markers
        std::string plan;  // its radius and angle in the Condor plan
        std::string told;  // what standard error says of it after "(Moustiers) : "
    };
    const std::string sector = "type=\"sector\" start-radial=\"78.903076\" end-radial=\"168.903076\" radius=";
    const auto sector_of = [](const std::string& start, const std::string& end) {
        return "type=\"sector\" start-radial=\"" + start + "\" end-radial=\"" + end + "\" radius=\"3000.00\"";
    };
    const std::string half_disc = "converted as a 180\xB0 sector of 3000 m";
    const std::string half_disc_radials = sector_of("33.903076", "213.903076");
    for (const Case& c : std::vector<Case>{
             {"R1=20000m,A1=45,R2=5000m,A2=0", "R1=20000m,A1=45", sector + "\"20000.00\"", "Q 20000",
              "20000 90", "ObsZone=2 R2=5000 m, A2=0 is no inner zone, converted as a 90\xB0 sector of 20000 m"},
             {"R1=3000m,A1=45,R2=500m", "R1=3000m,A1=45", sector + "\"3000.00\"", "Q 3000", "3000 90",
              "ObsZone=2 R2=500 m, A2=0 is no inner zone, converted as a 90\xB0 sector of 3000 m"},
             {"R1=3000m,R2=500m", "R1=3000m,A1=180", "type=\"circle\" radius=\"3000.00\"", "C 3000", "3000 360",
              "ObsZone=2 without A1, R2=500 m, A2=0 is no inner zone, converted as a cylinder of 3000 m"},
             {"R1=3000m,A1=0", "R1=3000m,A1=180", "type=\"circle\" radius=\"3000.00\"", "C 3000", "3000 360",
              "ObsZone=2 A1=0, converted as a cylinder of 3000 m"},
             {"R1=3000m,A2=180", "R1=3000m,A1=180", "type=\"circle\" radius=\"3000.00\"", "C 3000", "3000 360",
              "ObsZone=2 without A1, R2=0 m, A2=180 is no inner zone, converted as a cylinder of 3000 m"},
             {"A1=45,R2=500m,A2=180", "R1=500m,A1=45", sector + "\"500.00\"", "Q 500", "500 90",
              "ObsZone=2 without R1, R2=500 m, A2=180 is no inner zone, converted as a 90\xB0 sector of 500 m"},
             {"R1=10000m,A1=45,R2=500m,A2=180", "R1=500m,A1=180", "type=\"circle\" radius=\"500.00\"",
              "C 500|Q 10000", "500 360", ""},
             {"R1=3000m,A1=22.5", "R1=3000m,A1=22.5", sector_of("101.403076", "146.403076"), "Q 3000",
              "3000 45", ""},
             {"R1=3000m,A1=179.7", "R1=3000m,A1=179.5", sector_of("304.403076", "303.403076"), "Q 3000",
              "3000 359", "ObsZone=2 A1=179.7, converted as a 359\xB0 sector of 3000 m"},
             {"R1=3000m,A1=90,R2=500m", "R1=3000m,A1=90", half_disc_radials, "Q 3000", "3000 180",
              "ObsZone=2 R2=500 m, A2=0 is no inner zone, " + half_disc},
             {"R1=3000m,A1=90,Line=1", "R1=3000m,A1=90", half_disc_radials, "Q 3000", "3000 180",
              "ObsZone=2 Line=1 at a turnpoint, " + half_disc}}) {
        SCOPED_TRACE(c.zone);
        const std::string task = task_with("Zone.cup", {{"R1=10000m,A1=45,R2=500m,A2=180", c.zone}});
        for (const std::string target : {"-cup", "-lk8", "-json", "-xcs"}) {
            SCOPED_TRACE(target);
            const RunOutcome outcome = convert_task(target, task);
            ASSERT_TRUE(ExitedWith(outcome, exit_code::success));
            const std::string told = "task point 3 (Moustiers) : " + c.told;
            EXPECT_EQ(outcome.err, c.told.empty() ? "" : "C:\\Tarvex\\Zone.cup\n" + cp1252_to_utf8(told) + "\n");
            EXPECT_EQ(HasLine(install.log(), told), !c.told.empty());
        }
        EXPECT_TRUE(holds_lines("C:\\SeeYou\\Tasks\\Zone.cup", {"ObsZone=2,Style=1," + c.cup}));
        EXPECT_TRUE(holds_lines("C:\\LK8000\\_Tasks\\Zone.lkt", {"<point idx=\"2\" name=\"Moustiers\" " + c.lkt}));
        // The JSON export's marker after Moustiers' place in each drawing ("Q 20000").
        std::string json = TempDir::read(install.host("C:\\Tarvex\\Zone.json"));
        std::erase_if(json, [](char ch) { return ch == ' ' || ch == '\r' || ch == '\n' || ch == '"'; });
        std::string drawn;
        const std::string moustiers = "[43.8447,6.2217],[";
        for (std::size_t at = json.find(moustiers); at != std::string::npos; at = json.find(moustiers, at + 1)) {
            const std::size_t from = at + moustiers.size();
            drawn += (drawn.empty() ? "" : "|") + json.substr(from, json.find(']', from) - from);
        }
        std::replace(drawn.begin(), drawn.end(), ',', ' ');
        EXPECT_EQ(drawn, c.json);
        const std::size_t blank = c.plan.find(' ');
        EXPECT_TRUE(holds_lines(condor_plan_of("Zone"),
                                {"TPRadius3=" + c.plan.substr(0, blank), "TPAngle3=" + c.plan.substr(blank + 1)}));
    }
}

// A sector points where its zone line's style points it (2 away from the
// next point, 3 from the previous one, 4 from the start, 0 at its A12): the
// SeeYou task keeps the style, LK8000 turns its radials, the JSON export its
// line at the point; the Condor plan holds the bisector's alone, and says so.
TEST_F(BadInput, SeeYouSectorsPointedByTheirStyle) {
    const std::string json = "[43.8447,6.2217],[43.84493,6.22238],[43.8447,6.2217],[Q,3000],[43.84519,6.22138]";
    using Case = std::pair<std::string, std::string>;  // Moustiers' zone line, its LK8000 start radial
    for (const auto& [zone, radial] : {Case{"Style=2,R1=3000m,A1=45", "95.072525"},
                                       Case{"Style=3,R1=3000m,A1=45", "62.733612"},
                                       Case{"Style=4,R1=3000m,A1=45", "89.026398"},
                                       Case{"Style=0,R1=3000m,A1=45,A12=200", "155.000000"}}) {
        SCOPED_TRACE(zone);
        const std::string task = task_with("Aim.cup", {{"Style=1,R1=10000m,A1=45,R2=500m,A2=180", zone}});
        for (const std::string target : {"-cup", "-lk8", "-json", "-xcs"}) {
            const RunOutcome outcome = convert_task(target, task);
            ASSERT_TRUE(ExitedWith(outcome, exit_code::success)) << target;
            const std::string told = "task point 3 (Moustiers) : ObsZone=2 " + zone.substr(0, 7) +
                                     (zone.ends_with("A12=200") ? ", A12=200" : "") +
                                     ", converted as a 90\xB0 sector of 3000 m on the bisector of the turn, "
                                     "the only sector a Condor plan holds";
            EXPECT_EQ(outcome.err, target == "-xcs" ? task + "\n" + cp1252_to_utf8(told) + "\n" : "") << target;
        }
        EXPECT_TRUE(holds_lines("C:\\SeeYou\\Tasks\\Aim.cup", {"ObsZone=2," + zone}));
        EXPECT_TRUE(holds_lines("C:\\LK8000\\_Tasks\\Aim.lkt",
                                {"name=\"Moustiers\" type=\"sector\" start-radial=\"" + radial}));
        EXPECT_TRUE(holds_lines(condor_plan_of("Aim"), {"TPAngle3=90"}));
        std::string drawn = TempDir::read(install.host("C:\\Tarvex\\Aim.json"));
        std::erase_if(drawn, [](char ch) { return ch == ' ' || ch == '\r' || ch == '\n' || ch == '"'; });
        EXPECT_EQ(drawn.find(json) != std::string::npos, zone.starts_with("Style=0")) << drawn;
    }
}

// A SeeYou task of 30 points from the start to the finish converts whole; one
// of more is refused before anything is written, as a plan of more is.
TEST_F(BadInput, SeeYouTaskOfMoreThanThirtyTurnpoints) {
    // The points from the start to the finish: Les Mees and Moustiers in
    // turn, then the demo's finish, Saint-Auban.
    const auto long_task = [this](int points) {
        std::string names;
        std::string zones;
        for (int n = 0; n < points; ++n) {
            names += n + 1 == points ? "" : n % 2 == 0 ? ",\"Les Mees\"" : ",\"Moustiers\"";
            zones += "ObsZone=" + std::to_string(n) + ",Style=1,R1=3000m,A1=180\r\n";
        }
        return task_with("Long.cup", {{",\"Les Mees\",\"Forcalquier\",\"Moustiers\"", names},
                                      {"ObsZone=0,Style=2,R1=2500m,A1=180,Line=1", zones}});
    };
    RunOutcome outcome = convert_task("-lk8", long_task(30));
    ASSERT_TRUE(ExitedWith(outcome, exit_code::success));
    EXPECT_TRUE(HasLineContaining(TempDir::read(install.host("C:\\LK8000\\_Tasks\\Long.lkt")),
                                  "<point idx=\"29\" name=\"Saint-Auban\""));  // the finish
    std::filesystem::remove(install.host("C:\\LK8000\\_Tasks\\Long.lkt"));
    outcome = convert_task("-xcs", long_task(31));
    EXPECT_TRUE(ExitedWith(outcome, exit_code::conversion_failed));
    EXPECT_TRUE(HasLine(outcome.err, "31 points from the start to the finish : a task holds at most 30 turnpoints"));
    EXPECT_TRUE(no_task_output_of("Long"));
}

// A SeeYou file saved as UTF-16 (Windows Notepad's "Unicode"), in either
// byte order, is refused saying so, before anything is written: the task
// given, and the landscape's turnpoint file the waypoint check reads.
TEST_F(BadInput, SeeYouFilesSavedAsUtf16) {
    const std::string why = " : file saved as UTF-16 (Unicode) : save it as UTF-8 or ANSI ***";
    const std::string turnpoints = install.prefix().user_root(3) + "Turnpoints\\" + kDemoLandscape + ".cup";
    const std::string turnpoints_text = TempDir::read(install.host(turnpoints));
    for (const bool big_endian : {false, true}) {
        SCOPED_TRACE(big_endian ? "big-endian" : "little-endian");
        const std::string task = install.demo().program_folder + "\\Wide.cup";
        install.prefix().add_file(
            task, utf16_file_bytes(demo_text(demo_source_folder(), "flightplans/DemoTask.cup"), big_endian));
        RunOutcome outcome = convert_task("-xcs", task);
        EXPECT_TRUE(ExitedWith(outcome, exit_code::conversion_failed));
        EXPECT_TRUE(HasLine(outcome.err, "*** C:\\Tarvex\\Wide.cup" + why));
        EXPECT_TRUE(HasLine(install.log(), "*** C:\\Tarvex\\Wide.cup" + why));
        EXPECT_TRUE(no_task_output_of("Wide"));

        install.prefix().add_file(turnpoints, utf16_file_bytes(turnpoints_text, big_endian));
        outcome = convert({"-chkwp"}, install.demo().condor3_plan);
        EXPECT_TRUE(ExitedWith(outcome, exit_code::conversion_failed));
        EXPECT_TRUE(HasLine(outcome.err, "*** " + turnpoints + why));
        EXPECT_TRUE(nothing_written());
        install.prefix().add_file(turnpoints, turnpoints_text);
    }
}

// A file of the landscape the run must read and cannot, its turnpoints (read
// for the waypoint check: with -chkwp, and for every LK8000 or SeeYou task of
// a plan) or its airports, ends the run naming where it was looked for and
// why, in the run's language: on the console, on standard error and in the
// log, and nothing is written. A named pipe in its place is refused at once,
// never waited on.
TEST_F(BadInput, LandscapeFilesThatCannotBeRead) {
    const std::string turnpoints = install.prefix().user_root(3) + "Turnpoints\\" + kDemoLandscape + ".cup";
    const std::string airports = FakeWinePrefix::landscape_dir(3, kDemoLandscape) + "\\" + kDemoLandscape + ".apt";
    // What stands at the file's path instead of it.
    enum class Instead { nothing, folder, failing_file, pipe };
    struct Row {
        std::string file;
        Instead instead;
        std::vector<std::string> options;
        std::string why;
    };
    const std::vector<Row> rows = {
        {turnpoints, Instead::nothing, {"-lk8"}, "File not found"},
        {turnpoints, Instead::nothing, {"-xcs", "-chkwp", "-fr"}, "Fichier introuvable"},
        {turnpoints, Instead::folder, {"-cup"}, "The path is a folder"},
        {turnpoints, Instead::failing_file, {"-cup"}, "Read error at line 1"},
        {airports, Instead::nothing, {"-lk8"}, "File not found"},
        {airports, Instead::failing_file, {"-chkwp"}, "Read error"},
        {turnpoints, Instead::pipe, {"-chkwp"}, "Not a regular file"},
    };
    install.timeout = std::chrono::seconds(10);  // a run waiting on the pipe fails here
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file + " " + row.why);
        const std::string kept = TempDir::read(install.host(row.file));
        const std::filesystem::path host = install.host(row.file);
        install.prefix().remove(row.file);
        switch (row.instead) {
            case Instead::nothing: break;
            case Instead::folder: install.prefix().add_folder(row.file); break;
            // It opens, and its first page, which nothing maps, fails to read.
            case Instead::failing_file: std::filesystem::create_symlink("/proc/self/mem", host); break;
            case Instead::pipe: ASSERT_EQ(mkfifo(host.c_str(), 0644), 0); break;
        }
        const RunOutcome outcome = convert(row.options, install.demo().condor3_plan);
        EXPECT_TRUE(ExitedWith(outcome, exit_code::conversion_failed));
        expect_told(outcome, "*** " + row.file + " : " + row.why + " ***");
        EXPECT_TRUE(no_output_of("DemoRace3"));
        install.prefix().remove(row.file);
        install.prefix().add_file(row.file, kept);
    }
}

// A SeeYou task point the conversion would write without a position ("???",
// or a name not among the file's waypoints) refuses the task, named, where
// it was written at latitude 0, longitude 0 or cut the task short there; a
// name two waypoints read alike ("Les Mees" and two blanks, with "Les Mees"
// and "Les Mees ") is refused naming them. A takeoff "???" takes the
// landscape's airport nearest to the start; without one it is refused too,
// but where no takeoff is written (the JSON export).
TEST_F(BadInput, SeeYouTaskPointsWithoutAPosition) {
    const std::string demo_points = "\"Demo task\",\"Saint-Auban\",\"Les Mees\",\"Forcalquier\"";
    using Case = std::tuple<std::string, std::string, std::string, std::string>;
    const std::string none = "no waypoint of the file gives its position";
    // "(??\?)" is "(???)" written so that it holds no trigraph.
    for (const auto& [target, points, told, why] :
         {Case{"-lk8", "\"Demo task\",\"Saint-Auban\",\"Les Mees\",\"???\"", "task point 2 (??\?)", none},
          Case{"-cup", "\"Demo task\",\"Saint-Auban\",\"Les Mees\",\"Forcalkier\"", "task point 2 (Forcalkier)",
               none},
          Case{"-json", "\"Demo task\",\"Saint-Auban\",\"???\",\"Forcalquier\"", "task point 1 (??\?)", none},
          Case{"-xcs", "\"Demo task\",\"???\",\"???\",\"Forcalquier\"", "task point 1 (??\?)", none},
          Case{"-cup", "\"Demo task\",\"Saint-Auban\",\"Les Mees  \",\"Forcalquier\"", "task point 1 (Les Mees)",
               "the waypoints \"Les Mees\" and \"Les Mees \" of the file read alike, which one it is cannot be "
               "told"}}) {
        SCOPED_TRACE(points);
        const std::string alike = "\"Les Mees \",,FR,4405.550N,00614.136E,608m,1,,,,\r\n\"Moustiers\",";
        const RunOutcome outcome =
            convert_task(target, task_with("Nowhere.cup", {{demo_points, points}, {"\"Moustiers\",", alike}}));
        EXPECT_TRUE(ExitedWith(outcome, exit_code::conversion_failed));
        const std::string line = "*** C:\\Tarvex\\Nowhere.cup : " + told + " : " + why + " ***";
        EXPECT_TRUE(HasLine(outcome.out, line));
        EXPECT_TRUE(HasLine(outcome.err, line));
        EXPECT_TRUE(HasLine(install.log(), line));
        EXPECT_TRUE(HasNoLineContaining(outcome.err, "Takeoff"));  // the refusal alone
        EXPECT_TRUE(no_task_output_of("Nowhere"));
    }
    // A landing not among the waypoints is never converted.
    const std::string last_points = "\"Moustiers\",\"Saint-Auban\",\"Saint-Auban\"";
    const std::string home = task_with("Home.cup", {{last_points, "\"Moustiers\",\"Saint-Auban\",\"Home\""}});
    RunOutcome outcome = convert_task("-cup", home);
    EXPECT_TRUE(ExitedWith(outcome, exit_code::success));
    EXPECT_TRUE(HasLine(TempDir::read(install.host("C:\\SeeYou\\Tasks\\Home.cup")),
                        "\"Circuit\",\"Saint-Auban\",\"Les Mees\",\"Forcalquier\",\"Moustiers\",\"Saint-Auban\","
                        "\"???\""));
    // A takeoff "???" becomes the landscape's airport nearest to the start.
    const std::string takeoff =
        task_with("Takeoff.cup", {{demo_points, "\"Demo task\",\"???\",\"Les Mees\",\"Forcalquier\""}});
    outcome = convert_task("-cup", takeoff);
    EXPECT_TRUE(ExitedWith(outcome, exit_code::success));
    const std::string written = TempDir::read(install.host("C:\\SeeYou\\Tasks\\Takeoff.cup"));
    EXPECT_TRUE(HasNoLineContaining(written, "0000.000N"));
    EXPECT_TRUE(HasNoLineContaining(written, "\"???\",\"Les Mees\""));
    // Without an airport in the landscape it has no position.
    install.prefix().add_file("C:\\Condor3\\Landscapes\\DemoProvence\\DemoProvence.apt", "");
    std::filesystem::remove(install.host("C:\\SeeYou\\Tasks\\Takeoff.cup"));
    outcome = convert_task("-cup", takeoff);
    EXPECT_TRUE(ExitedWith(outcome, exit_code::conversion_failed));
    EXPECT_TRUE(HasLine(outcome.err, "*** C:\\Tarvex\\Takeoff.cup : task point 0 (??\?) : no waypoint of the file "
                                     "gives its position ***"));
    EXPECT_TRUE(no_task_output_of("Takeoff"));
    outcome = convert_task("-json", takeoff);
    EXPECT_TRUE(ExitedWith(outcome, exit_code::success));
    // A task of a takeoff and a landing alone has no point to convert.
    const std::string alone = "\"Demo task\",\"Saint-Auban\",\"Les Mees\"";
    outcome = convert_task("-lk8", task_with("Alone.cup", {{demo_points + "," + last_points, alone}}));
    EXPECT_TRUE(ExitedWith(outcome, exit_code::conversion_failed));
    EXPECT_TRUE(HasLine(outcome.err, "*** C:\\Tarvex\\Alone.cup : no task found ***"));
    EXPECT_TRUE(no_task_output_of("Alone"));
}

// Where a SeeYou task puts its points, for every target: a point the
// landscape's frame cannot place (Forcalquier typed 70 degrees east, where
// the frame would move it by kilometres) is refused with its latitude,
// longitude and distance before anything is written; a point the frame
// places outside the landscape (332 km east at 44.05 N 10.655 E) is
// converted with a warning, and the plan made of it, then the SeeYou task
// made of that plan, convert in turn with the same warning; at the edge of
// what the frame holds (Moustiers at 45 N 16.7 E) that task gives the file's
// place again, and 2.6 m farther east the point is refused at once, told as
// far from the landscape. A takeoff becomes the airport nearest to it, or to
// the start, on the ground, told unless the airport bears its name and it
// lies within 3 km: a takeoff "???" before Digne takes Saint-Auban, 19.9 km
// away, not Puimoisson, nearer by degrees; "Saint-Auban" placed 126 m from
// it, or "SAINT-AUBAN" at its place, is Saint-Auban without a word, but told
// placed 800 km away; placed 800 m from it, with another airport 400 m from
// where the file puts it, it is Saint-Auban without a word too; MyStrip, at
// Sisteron's place, takes Sisteron.
TEST_F(BadInput, SeeYouTaskPointsWhereTheLandscapeHoldsThem) {
    struct Case {
        std::string name;
        std::vector<std::pair<std::string, std::string>> changes;
        bool converted;
        std::string told;     // a line on standard error; empty: no takeoff told
        std::string takeoff;  // the airport the task's takeoff became; empty: as in the file
        std::string kept;     // a place the SeeYou task written from the plan gives as the file does
    };
    const std::string demo_points = "\"Demo task\",\"Saint-Auban\",\"Les Mees\"";
    // An airport 400 m west of where the row Near puts Saint-Auban, farther
    // than Saint-Auban from the other rows' starts: Saint-Auban's record moved.
    const std::string apt = FakeWinePrefix::landscape_dir(3, kDemoLandscape) + "\\" + kDemoLandscape + ".apt";
    const std::string airports = TempDir::read(install.host(apt));
    install.prefix().add_file(apt, airports + std::string("\x0E" "Chateau-Arnoux").append(21, '\0') +
                                       le_bytes(44.0669f) + le_bytes(5.9861f) + airports.substr(116, 28));
    // Moustiers far east, told as far from the landscape converted or refused.
    const std::string far = "803.3 km";
    const auto waypoint_before_forcalquier = [](const std::string& line) {
        return std::pair<std::string, std::string>{"\"Forcalquier\",", line + "\r\n\"Forcalquier\","};
    };
    const std::vector<Case> cases = {
        {"Typo", {{"00546.818E", "07546.818E"}}, false,
         "*** C:\\Tarvex\\Typo.cup : task point 2 (Forcalquier), latitude 43.95970, longitude 75.78030, 5338.5 km "
         "from the landscape DemoProvence : its frame cannot place the point, a file written from it would put it "
         "elsewhere ***", "", ""},
        {"Farther", {{"4350.682N,00613.302E", "4500.000N,01642.121E"}}, false,
         "*** C:\\Tarvex\\Farther.cup : task point 3 (Moustiers), latitude 45.00000, longitude 16.70202, " + far +
             " from the landscape DemoProvence : its frame cannot place the point, a file written from it would put "
             "it elsewhere ***", "", ""},
        {"FarEast", {{"4357.582N,00546.818E", "4403.000N,01039.300E"}}, true,
         "task point 2 (Forcalquier) : 331.6 km from it", "", "4403.000N,01039.300E"},
        {"Far", {{"4350.682N,00613.302E", "4500.000N,01642.119E"}}, true,
         "task point 3 (Moustiers) : " + far + " from it", "", "4500.000N,01642.119E"},
        {"Digne",
         {{demo_points, "\"Demo task\",\"???\",\"Digne\""},
          waypoint_before_forcalquier("\"Digne\",,FR,4405.550N,00614.136E,608m,1,,,,")},
         true,
         "Takeoff \"???\" has no position in the file: replaced by the airport nearest to the start, Saint-Auban, "
         "19.9 km from the start",
         "Saint-Auban", ""},
        {"Moved", {{"4403.582N,00559.466E", "4403.650N,00559.466E"}}, true, "", "Saint-Auban", ""},
        {"Near", {{"4403.582N,00559.466E", "4404.014N,00559.466E"}}, true, "", "Saint-Auban", ""},
        {"Capitals",
         {{demo_points, "\"Demo task\",\"SAINT-AUBAN\",\"Les Mees\""},
          waypoint_before_forcalquier("\"SAINT-AUBAN\",,FR,4403.582N,00559.466E,460m,5,,,,")},
         true, "", "Saint-Auban", ""},
        {"Astray",
         {{demo_points, "\"Demo task\",\"SAINT-AUBAN\",\"Les Mees\""},
          waypoint_before_forcalquier("\"SAINT-AUBAN\",,FR,5000.000N,01200.000E,460m,5,,,,")},
         true,
         "Takeoff \"SAINT-AUBAN\" lies outside the landscape: replaced by the airport nearest to the start, "
         "Saint-Auban, 801.7 km away",
         "Saint-Auban", ""},
        {"MyStrip",
         {{demo_points, "\"Demo task\",\"MyStrip\",\"Les Mees\""},
          waypoint_before_forcalquier("\"MyStrip\",,FR,4417.268N,00555.818E,540m,1,,,,")},
         true,
         "Takeoff \"MyStrip\" is no airport of the landscape: replaced by the airport nearest to it, Sisteron, "
         "less than 1 m away",
         "Sisteron", ""},
    };
    for (const Case& c : cases) {
        for (const std::string target : {"-xcs", "-lk8", "-cup"}) {
            SCOPED_TRACE(c.name + " " + target);
            const RunOutcome outcome = convert_task(target, task_with(c.name + ".cup", c.changes));
            if (c.told.empty()) {
                EXPECT_TRUE(HasNoLineContaining(outcome.err, "Takeoff")) << outcome.err;
            } else {
                EXPECT_TRUE(HasLine(outcome.err, c.told)) << outcome.err;
                EXPECT_TRUE(HasLine(install.log(), c.told));
            }
            if (!c.converted) {
                EXPECT_TRUE(ExitedWith(outcome, exit_code::conversion_failed));
                EXPECT_TRUE(no_task_output_of(c.name));
                continue;
            }
            EXPECT_TRUE(ExitedWith(outcome, exit_code::success));
        }
        if (!c.converted) {
            continue;
        }
        if (!c.takeoff.empty()) {
            EXPECT_TRUE(holds_lines(condor_plan_of(c.name), {"TPName0=" + c.takeoff}));
            EXPECT_TRUE(holds_lines("C:\\SeeYou\\Tasks\\" + c.name + ".cup", {"\"Circuit\",\"" + c.takeoff + "\","}));
        }
        // The plan made from the task reads back by the rule it was written with.
        for (const std::string target : {"-xcs", "-lk8", "-cup", "-json"}) {
            SCOPED_TRACE(c.name + ".fpl " + target);
            EXPECT_TRUE(ExitedWith(convert({target}, condor_plan_of(c.name)), exit_code::success));
        }
        // So does the SeeYou task written from that plan, at the file's place.
        const std::string again = install.demo().program_folder + "\\" + c.name + "Again.cup";
        install.prefix().add_file(again, TempDir::read(install.host("C:\\SeeYou\\Tasks\\" + c.name + ".cup")));
        if (!c.kept.empty()) {
            EXPECT_TRUE(holds_lines(again, {c.kept}));
        }
        for (const std::string target : {"-xcs", "-lk8", "-cup"}) {
            SCOPED_TRACE(c.name + "Again " + target);
            const RunOutcome outcome = convert_task(target, again);
            EXPECT_TRUE(ExitedWith(outcome, exit_code::success));
            EXPECT_TRUE(!c.told.ends_with(" from it") || HasLine(outcome.err, c.told)) << outcome.err;
        }
    }
}

// SeeYou tasks as other tools write them mean one task in every target: a
// zone line without "A1" that is no line is a cylinder of its radius, told;
// units in capitals read ("R1=3KM", "MaxAlt=1.5KM", an elevation "1804.5FT");
// a task point is the waypoint of its name as written, blanks and tabs
// included ("Les Mees", " Les Mees", "Les Mees ", "Les<TAB>Mees" at four
// places), or the one waypoint a stray blank sets it apart from
// ("Forcalquier "); names that read alike at several places become "Les
// Mees1", "Les Mees2", ... in every target, a plan's too, and one place of
// one name is one waypoint (" Saint-Auban" and "Saint-Auban"). Every name
// of a file is read one way, the file's: a
// code page 1252 file whose name's bytes C9 94 would form a UTF-8 letter
// (another accent makes the file no UTF-8) converts; a SeeYou task whose
// code page 1252 bytes would all read as UTF-8 (a plan's "CAFE" and those
// two bytes, or "Ã©cole") is written as UTF-8 with its byte-order mark, and
// reads back with its names. An airport and a waypoint line of one number
// are two places: a takeoff "???" that becomes Puimoisson, the fourth airport,
// and a turnpoint "Puimoisson" 15 km away on the fourth line are two names in
// the Condor plan too. A plan's zone of no width ("TPAngle2=0") is the
// cylinder of its radius in every target, told.
TEST_F(BadInput, SeeYouTasksAsOtherToolsWriteThem) {
    const std::string no_a1 = task_with("NoA1.cup", {{"ObsZone=1,Style=1,R1=3000m,A1=180",
                                                      "ObsZone=1,Style=1,R1=3KM,MaxAlt=1.5KM"},
                                                     {"550.0m", "1804.5FT"}});
    const std::string mees = task_with(
        "Mees.cup",
        {{"\"Moustiers\",",
          "\" Les Mees\",,FR,4355.002N,00555.098E,380m,1,,,,\r\n\"Les Mees \",,FR,4350.232N,00559.016E,570m,1,,,,\r\n"
          "\"Les\tMees\",,FR,4405.550N,00614.136E,608m,1,,,,\r\n\" Saint-Auban\",,FR,4403.582N,00559.466E,460m,5,,,,"
          "\r\n\"Moustiers\","},
         {"\"Saint-Auban\",\"Les Mees\",\"Forcalquier\",\"Moustiers\"",
          "\" Saint-Auban\",\"Les Mees\",\"Forcalquier \",\" Les Mees\",\"Les Mees \",\"Les\tMees\""},
         {"ObsZone=3,", "ObsZone=3,Style=1,R1=3000m,A1=180\r\nObsZone=4,Style=1,R1=3000m,A1=180\r\nObsZone=5,"}});
    const std::string tab_plan =
        demo_file_with("Tab.fpl", "flightplans/DemoRace3.fpl", {{"TPName2=Lure", "TPName2=Les\tMees"},
                                                                 {"TPName3=Digne", "TPName3=Les Mees"}});
    const std::string twin = task_with(
        "Twin.cup", {{"\"Les Mees\",\"LMEES\",FR,4401.764N,00558.584E", "\"Puimoisson\",,FR,4400.294N,00609.852E"},
                     {"\"Saint-Auban\",\"Les Mees\"", "\"???\",\"Moustiers\",\"Puimoisson\""},
                     {"\"Saint-Auban\",\"Saint-Auban\"", "\"???\""}});
    const std::string zero = plan_with("Zero.fpl", "TPAngle2=90", "TPAngle2=0");
    const std::string pre = "Pic \x93PR\xC9\x94";  // Pic "PRE" in code page 1252
    const std::string told = "task point 2 (Forcalquier) : ObsZone=1 without A1, converted as a cylinder of 3000 m";
    const std::string bom_header = "\xEF\xBB\xBFname,code,country";
    struct Case {
        std::string task;
        std::string target;
        std::string file;
        std::vector<std::string> lines;
    };
    // What each input tells on standard error, but no_a1's zone.
    const std::map<std::string, std::string> warned = {
        {twin, "Takeoff \"???\" has no position in the file: replaced by the airport nearest to the start, "
               "Puimoisson, 5.4 km from the start"},
        {zero, "turnpoint 2 (Lure) : TPAngle2=0, converted as a cylinder of 3000 m"}};
    for (const Case& c : std::vector<Case>{
             {no_a1, "-cup", "C:\\SeeYou\\Tasks\\NoA1.cup", {"ObsZone=1,Style=1,R1=3000m,A1=180,MaxAlt=1600"}},
             {twin, "-xcs", condor_plan_of("Twin"), {"TPName0=Puimoisson", "TPName2=Puimoisson2"}},
             {zero, "-lk8", "C:\\LK8000\\_Tasks\\Zero.lkt", {"name=\"Lure\" type=\"circle\" radius=\"3000.00\""}},
             {zero, "-cup", "C:\\SeeYou\\Tasks\\Zero.cup", {"ObsZone=1,Style=1,R1=3000m,A1=180"}},
             {no_a1, "-lk8", "C:\\LK8000\\_Tasks\\NoA1.lkt",
              {"idx=\"1\" name=\"Forcalquier\" type=\"circle\" radius=\"3000.00\"", "altitude=\"550\""}},
             {no_a1, "-json", "C:\\Tarvex\\NoA1.json", {"\"C\","}},
             {no_a1, "-xcs", condor_plan_of("NoA1"), {"TPAngle2=360", "TPHeight2=1500"}},
             {mees, "-lk8", "C:\\LK8000\\_Tasks\\Mees.lkt",
              {"<point idx=\"0\" name=\"Les Mees1\"", "<point idx=\"2\" name=\"Les Mees2\"",
               "<point idx=\"4\" name=\"Les Mees4\"", "<point name=\"Les Mees1\" latitude=\"44.029400\"",
               "<point name=\"Les Mees2\" latitude=\"43.916698\"", "<point name=\"Les Mees3\" latitude=\"43.837200\"",
               "<point name=\"Les Mees4\" latitude=\"44.092499\""}},
             {mees, "-cup", "C:\\SeeYou\\Tasks\\Mees.cup",
              {"\"Circuit\",\"Saint-Auban\",\"Les Mees1\",\"Forcalquier\",\"Les Mees2\",\"Les Mees3\",\"Les Mees4\","
               "\"Saint-Auban\",\"???\""}},
             {mees, "-xcs", condor_plan_of("Mees"),
              {"TPName0=Saint-Auban", "TPName1=Les Mees1", "TPName3=Les Mees2", "TPName4=Les Mees3",
               "TPName5=Les Mees4"}},
             {tab_plan, "-xcs", "C:\\XCSoarData\\Tasks\\Tab.tsk", {"name=\"Les Mees1\"", "name=\"Les Mees2\""}},
             {tab_plan, "-lk8", "C:\\LK8000\\_Tasks\\Tab.lkt",
              {"<point idx=\"1\" name=\"Les Mees1\"", "<point idx=\"2\" name=\"Les Mees2\""}},
             {task_with("Pre.cup", {{"\"Les Mees\",", "\"" + pre + "\","},
                                    {"\"Saint-Auban\",\"Les Mees\"", "\"Saint-Auban\",\"" + pre + "\""},
                                    {"\"Village\"", "\"Villag\xE9\""}}),
              "-cup", "C:\\SeeYou\\Tasks\\Pre.cup", {",\"" + pre + "\","}},
             {plan_with("Cafe.fpl", "TPName3=Digne", "TPName3=CAF\xC9\x94"), "-cup", "C:\\SeeYou\\Tasks\\Cafe.cup",
              {bom_header, ",\"CAF\xC3\x89\xE2\x80\x9D\","}},
             {"C:\\SeeYou\\Tasks\\Cafe.cup", "-lk8", "C:\\LK8000\\_Tasks\\Cafe.lkt", {"name=\"CAF\xC3\x89\xE2\x80\x9D\""}},
             {plan_with("Ecole.fpl", "TPName3=Digne", "TPName3=\xC3\xA9" "cole"), "-cup",
              "C:\\SeeYou\\Tasks\\Ecole.cup", {bom_header, ",\"\xC3\x83\xC2\xA9" "cole\","}},
             {"C:\\SeeYou\\Tasks\\Ecole.cup", "-lk8", "C:\\LK8000\\_Tasks\\Ecole.lkt",
              {"name=\"\xC3\x83\xC2\xA9" "cole\""}}}) {
        SCOPED_TRACE(c.file);
        const RunOutcome outcome = convert_task(c.target, c.task);
        EXPECT_TRUE(ExitedWith(outcome, exit_code::success)) << outcome.err;
        const auto other = warned.find(c.task);
        EXPECT_EQ(outcome.err.empty(), c.task != no_a1 && other == warned.end()) << outcome.err;
        EXPECT_EQ(HasLine(outcome.err, told), c.task == no_a1);
        EXPECT_TRUE(other == warned.end() || HasLine(outcome.err, other->second)) << outcome.err;
        EXPECT_TRUE(holds_lines(c.file, c.lines));
    }
    // The takeoff and the finish at Saint-Auban are one waypoint line.
    const std::string seeyou = TempDir::read(install.host("C:\\SeeYou\\Tasks\\Mees.cup"));
    EXPECT_EQ(seeyou.find("\r\n\"Saint-Auban\","), seeyou.rfind("\r\n\"Saint-Auban\","));
}

// Where a plan's turnpoints lie for the landscape's frame, for every target:
// a turnpoint 5,100 km east in the frame, where the frame cannot place it,
// is refused before anything is written; one 50 km outside the landscape
// converts with a warning; a landscape far from its zone's central meridian at
// high latitude converts (the demo landscape's frame moved to 605-720 km
// east of the meridian at 63-65 degrees north or south, its turnpoints
// 664-699 km east, where the frame moves a place by up to 4 m). At the edge
// of what the frame holds (45 N 16.7 E), a turnpoint the frame alone would
// read back but whose SeeYou task would be refused is refused at once. A
// turnpoint across the 180th meridian (179.75 W beside a landscape at 41 S
// 179 E) converts, told as outside the landscape.
TEST_F(BadInput, PlanTurnpointsWhereTheFrameHoldsThem) {
    struct Case {
        std::string name;
        std::string from;  // a text of the demo plan replaced
        std::string to;
        std::string told;  // a fragment of a line on standard error
        std::optional<TrnHeader> landscape = {};  // the terrain header the landscape moves to
    };
    // The landscape 605-720 km east of its zone's meridian at 63-65 degrees north or south.
    const auto far_east = [](char hemisphere) {
        return TrnHeader{.columns = 1280, .rows = 1280, .easting = 1220000.0f,
                         .northing = hemisphere == 'N' ? 7120000.0f : 2880000.0f, .zone = 31,
                         .hemisphere = hemisphere};
    };
    const std::string cannot_place =
        "its frame cannot place the point, a file written from it would put it elsewhere ***";
    for (const Case& c : std::vector<Case>{
             {"Far", "TPPosX2=55773.15", "TPPosX2=-5088248.5", cannot_place},
             {"Drift", "TPPosX2=55773.15\r\nTPPosY2=59331.35", "TPPosX2=-799846\r\nTPPosY2=245136.188",
              "turnpoint 2 (Lure), latitude 45.00010, longitude 16.70190, 803.3 km from the landscape DemoProvence : " +
                  cannot_place},
             {"Outside", "TPPosY2=59331.35", "TPPosY2=165431", "turnpoint 2 (Lure) : 50.2 km from it"},
             {"North", "", "", "", far_east('N')},
             {"South", "", "", "", far_east('S')},
             {"Dateline", "TPPosX2=55773.15\r\nTPPosY2=59331.35", "TPPosX2=-47550.63\r\nTPPosY2=54454",
              "turnpoint 2 (Lure) : 47.4 km from it",
              TrnHeader{.columns = 1280, .rows = 1280, .easting = 725800.0f, .northing = 5401700.0f, .zone = 60,
                        .hemisphere = 'S'}}}) {
        const std::string plan =
            c.from.empty() ? install.demo().condor3_plan : plan_with(c.name + ".fpl", c.from, c.to);
        if (c.landscape) {
            install.prefix().add_file("C:\\Condor3\\Landscapes\\DemoProvence\\DemoProvence.trn",
                                      trn_bytes(*c.landscape));
        }
        const bool refused = c.told.ends_with(cannot_place);
        for (const std::string target : {"-xcs", "-lk8", "-cup", "-json"}) {
            SCOPED_TRACE(c.name + " " + target);
            const RunOutcome outcome = convert({target}, plan);
            EXPECT_TRUE(ExitedWith(outcome, refused ? exit_code::conversion_failed : exit_code::success));
            EXPECT_TRUE(c.told.empty() ? HasNoLineContaining(outcome.err, "cannot place")
                                       : HasLineContaining(outcome.err, c.told))
                << outcome.err;
            if (refused) {
                EXPECT_TRUE(no_output_of(c.name));
            }
        }
    }
}

TEST_F(BadInput, PlanOfAVersionNotInstalled) {
    FakePrefixOptions only_condor3;
    only_condor3.condor2.reset();
    TarvexInstall condor3(only_condor3);
    const std::string plan = "C:\\Plans\\DemoRace2.fpl";
    condor3.prefix().add_file(plan, demo_text(demo_source_folder(), "flightplans/DemoRace2.fpl"));
    const RunOutcome outcome = condor3.run({"-nogui", "-line", plan});
    EXPECT_TRUE(ExitedWith(outcome, exit_code::conversion_failed));
    const std::string text = "*** Flight plan version = 2 - Condor 2 installation not found ***";
    EXPECT_TRUE(HasLine(outcome.out, text));
    EXPECT_TRUE(HasLine(outcome.err, text));
    EXPECT_TRUE(HasLine(condor3.log(), text));
    // The version comes before the plan's values: a Condor 1 plan whose
    // takeoff holds what Condor 1 writes there.
    const RunOutcome condor1 = convert({}, demo_file_with("Condor1.fpl", "flightplans/DemoRace3.fpl",
                                                         {{"Condor version=3000", "Condor version=1150"},
                                                          {"TPAngle0=360", "TPAngle0=8105"}}));
    EXPECT_TRUE(ExitedWith(condor1, exit_code::conversion_failed));
    expect_told(condor1, "*** Flight plan version = 1 - Condor 1 installation not found ***");
    EXPECT_TRUE(HasNoLineContaining(condor1.err, "TPAngle"));
}

// A terrain header that cannot be read is named, then why: missing, or, the
// one typed for a SeeYou task, a folder or a file whose read fails.
TEST_F(BadInput, MissingTerrainHeader) {
    const std::string terrain = "C:\\Condor3\\Landscapes\\DemoProvence\\DemoProvence.trn";
    install.prefix().remove(terrain);
    const RunOutcome outcome = convert({}, install.demo().condor3_plan);
    EXPECT_TRUE(ExitedWith(outcome, exit_code::conversion_failed));
    EXPECT_TRUE(HasLine(outcome.out, terrain));
    EXPECT_TRUE(HasLine(outcome.out, "*** File not found ***"));
    EXPECT_TRUE(HasLine(install.log(), "*** File not found ***"));
    EXPECT_TRUE(nothing_written());
    const std::string folder = "C:\\Condor3\\Landscapes\\DemoProvence";
    std::filesystem::create_symlink("/proc/self/mem", install.host(folder + "\\Unread.trn"));
    using Case = std::tuple<std::string, std::string, std::string>;  // the language, the file typed, why
    for (const auto& [language, typed, why] : {Case{"-en", terrain, "File not found"},
                                               Case{"-en", folder, "The path is a folder"},
                                               Case{"-fr", folder + "\\Unread.trn", "Erreur de lecture"}}) {
        const RunOutcome task =
            install.run({language, "-nogui", "-line", install.demo().seeyou_task}, typed + "\n");
        EXPECT_TRUE(ExitedWith(task, exit_code::conversion_failed)) << typed;
        EXPECT_TRUE(HasLine(task.err, typed) && HasLine(task.err, "*** " + why + " ***")) << task.err;
    }
}

TEST_F(BadInput, TerrainHeaderGivingNoFrame) {
    const std::string terrain = "C:\\Condor3\\Landscapes\\DemoProvence\\DemoProvence.trn";
    const std::string header = TempDir::read(install.host(terrain));
    // The zone byte, then the hemisphere letter: neither gives a frame; nor a
    // signalling NaN as the column step, which no comparison may touch.
    using namespace std::string_view_literals;
    // An origin outside the UTM ranges (finite but absurd) puts every point
    // off the earth: refused as a bad zone is.
    const std::string far = le_bytes(1.0e38f);
    for (const auto& [offset, value] : {std::pair{28, "\x63"sv}, std::pair{28, "\0"sv}, std::pair{32, "X"sv},
                                        std::pair{12, "\0\0\xa0\x7f"sv}, std::pair{20, std::string_view(far)},
                                        std::pair{24, std::string_view(far)}}) {
        std::string bad = header;
        bad.replace(static_cast<std::size_t>(offset), value.size(), value);
        install.prefix().add_file(terrain, bad);
        const RunOutcome outcome = convert({}, install.demo().condor3_plan);
        EXPECT_TRUE(ExitedWith(outcome, exit_code::conversion_failed));
        expect_told(outcome, terrain);
        expect_told(outcome, "*** Impossible to initialize coordinates conversion ***");
        EXPECT_TRUE(nothing_written());
    }
}

// A SeeYou task's terrain is chosen in a dialog (answered on standard input):
// a grid header whose first value is a signalling NaN gives no frame either.
TEST_F(BadInput, GridHeaderWithASignallingNan) {
    const std::string terrain = "C:\\Condor3\\Landscapes\\DemoProvence\\DemoProvence.dem";
    install.prefix().add_file(terrain, le_bytes(0u) + le_bytes(0x7FF40000u) + dem_bytes(DemHeader{}).substr(8));
    const RunOutcome outcome = install.run({"-nogui", "-line", install.demo().seeyou_task}, terrain + "\n");
    EXPECT_TRUE(ExitedWith(outcome, exit_code::conversion_failed));
    expect_told(outcome, "*** Impossible to initialize coordinates conversion ***");
}

TEST_F(BadInput, WaypointCheckWithoutAirports) {
    const std::string airports = "C:\\Condor3\\Landscapes\\DemoProvence\\DemoProvence.apt";
    install.prefix().remove(airports);
    // Without the check the airports are not needed.
    RunOutcome outcome = convert({}, install.demo().condor3_plan);
    EXPECT_TRUE(ExitedWith(outcome, exit_code::success));
    outcome = convert({"-chkwp"}, install.demo().condor3_plan);
    EXPECT_TRUE(ExitedWith(outcome, exit_code::conversion_failed));
    expect_told(outcome, "*** " + airports + " : File not found ***");
}

TEST_F(BadInput, FinishMinimumBelowTheGround) {
    // The finish, Sisteron, lies at 540 m.
    RunOutcome outcome = convert({"-fma:539"}, install.demo().condor3_plan);
    EXPECT_TRUE(ExitedWith(outcome, exit_code::conversion_failed));
    expect_told(outcome, "Finish Min Altitude (539) below ground elevation (540)");
    EXPECT_TRUE(nothing_written());
    outcome = convert({"-fma:540"}, install.demo().condor3_plan);
    EXPECT_TRUE(ExitedWith(outcome, exit_code::success));
    EXPECT_TRUE(HasLine(outcome.out, "Finish minimum altitude = 540 m"));
    // A SeeYou task refused so tells no zone converted first (Forcalquier's, without its A1).
    const std::string task = task_with("Low.cup", {{"Style=1,R1=3000m,A1=180", "Style=1,R1=3000m"}});
    outcome = install.run({"-nogui", "-line", "-lk8", "-fma:100", task},
                          "C:\\Condor3\\Landscapes\\DemoProvence\\DemoProvence.trn\n");
    EXPECT_TRUE(ExitedWith(outcome, exit_code::conversion_failed));
    EXPECT_TRUE(HasLineContaining(outcome.err, "Finish Min Altitude (100) below ground"));
    EXPECT_TRUE(HasNoLineContaining(outcome.err + install.log(), "converted"));
}

// A run that ends at once with what it just told says it once where a user
// looks: standard error joined to standard output, as in a terminal, gets no
// second copy of the message; standard error alone gets it whole.
TEST_F(BadInput, AnEndToldIsSeenOnce) {
    struct Case {
        std::vector<std::string> args;
        std::string first_line;  // of the stop text
    };
    const std::string plan = install.demo().condor3_plan;
    const std::vector<Case> cases = {
        {{"-fma:539", plan}, "Finish Min Altitude (539) below ground elevation (540)"},
        {{plan, "C:\\No such folder\\Mine.tsk"}, "*** The folder does not exist ***"},
    };
    const auto count = [](const std::string& text, const std::string& line) {
        std::size_t n = 0;
        std::istringstream lines(text);
        for (std::string l; std::getline(lines, l);) {
            n += l == line ? 1 : 0;
        }
        return n;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first_line);
        std::vector<std::string> args{"-nogui", "-line"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        install.errors_into_output = true;
        RunOutcome outcome = install.run(args);
        EXPECT_TRUE(ExitedWith(outcome, exit_code::conversion_failed));
        EXPECT_EQ(count(outcome.out, c.first_line), 1u);
        install.errors_into_output = false;
        outcome = install.run(args);
        EXPECT_EQ(count(outcome.err, c.first_line), 1u);
        EXPECT_TRUE(HasLine(install.log(), c.first_line));
    }
}

TEST_F(BadInput, NegativeAirspaceMargin) {
    install.set_setting("Airspace_margin", "-50");
    const RunOutcome outcome = convert({}, install.demo().condor3_plan);
    EXPECT_TRUE(ExitedWith(outcome, exit_code::configuration));
    expect_told(outcome, "*** File C:\\Tarvex\\Tarvex.ini : Airspace_margin=\"-50\" : the margin cannot be negative ***");
    EXPECT_TRUE(nothing_written());
}

TEST_F(BadInput, PathsLongerThanThePathFields) {
    // A plan whose path is as long as a path field holds, and one a character
    // longer (a Condor 2 plan: a Condor 3 one has its airspace list written
    // beside it, under a longer name).
    const std::string folder = "C:\\Plans\\" + std::string(120, 'a') + "\\";
    const std::string longest = folder + std::string(112, 'b') + "\\DemoRace2.fpl";
    const std::string too_long = folder + std::string(113, 'b') + "\\DemoRace2.fpl";
    ASSERT_EQ(longest.size(), 256u);
    for (const std::string& path : {longest, too_long}) {
        install.prefix().add_file(path, demo_text(demo_source_folder(), "flightplans/DemoRace2.fpl"));
    }
    const std::filesystem::path task = install.host(install.demo().xcsoar_tasks + "\\DemoRace2.tsk");
    const std::string refusal = too_long + " : path too long (at most 256 characters)";
    // On the command line, a usage error; in the settings file, a configuration error.
    RunOutcome outcome = convert({}, too_long);
    EXPECT_TRUE(ExitedWith(outcome, exit_code::usage));
    expect_told(outcome, "*** " + refusal + " ***");
    EXPECT_TRUE(FileIsMissing(task));
    const std::string settings = install.settings();
    install.set_setting("Flightplans path", too_long);
    outcome = convert({}, install.demo().condor3_plan);
    EXPECT_TRUE(ExitedWith(outcome, exit_code::configuration));
    expect_told(outcome, "*** File C:\\Tarvex\\Tarvex.ini : Flightplans path=\"" + too_long +
                             "\" : path too long (at most 256 characters) ***");
    EXPECT_TRUE(nothing_written());
    // The longest path converts.
    install.prefix().add_file(install.demo().settings_file, settings);
    outcome = convert({}, longest);
    EXPECT_TRUE(ExitedWith(outcome, exit_code::success));
    EXPECT_TRUE(std::filesystem::exists(task));
}

TEST_F(BadInput, MissingOutputFolder) {
    install.set_setting("XCsoar Destination Path", "C:\\Nowhere\\Tasks");
    const RunOutcome outcome = convert({}, install.demo().condor3_plan);
    EXPECT_TRUE(ExitedWith(outcome, exit_code::conversion_failed));
    EXPECT_TRUE(HasLine(outcome.out, "Error writing:"));
    EXPECT_TRUE(HasLine(outcome.out, "C:\\Nowhere\\Tasks\\DemoRace3.tsk"));
    EXPECT_TRUE(HasLine(install.log(), "C:\\Nowhere\\Tasks\\DemoRace3.tsk"));
    // Reported before the airspace and the profile are touched.
    EXPECT_TRUE(HasNoLineContaining(outcome.out, "Penalty zones written to"));
    EXPECT_TRUE(FileIsMissing(install.host("C:\\Nowhere")));
    EXPECT_TRUE(FileIsMissing(install.host("C:\\XCSoarData\\Condor.prf")));
}

TEST_F(BadInput, MissingPostRunScript) {
    install.set_setting("Post run script", "C:\\Scripts\\after.sh");
    const RunOutcome outcome = convert({}, install.demo().condor3_plan);
    EXPECT_TRUE(ExitedWith(outcome, exit_code::script_failed));
    expect_told(outcome, "C:\\Scripts\\after.sh");
    expect_told(outcome, "File not found");
    // The converted files stand.
    const std::string task = TempDir::read(install.host(install.demo().xcsoar_tasks + "\\DemoRace3.tsk"));
    EXPECT_TRUE(HasLineContaining(task, "Lure"));
}

TEST_F(BadInput, PostRunScriptThatFails) {
    const std::filesystem::path script = install.prefix().add_file("C:\\Scripts\\after.sh", "#!/bin/sh\nexit 7\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    install.set_setting("Post run script", "C:\\Scripts\\after.sh");
    RunOutcome outcome = convert({}, install.demo().condor3_plan);
    EXPECT_TRUE(ExitedWith(outcome, exit_code::script_failed));
    expect_told(outcome, "Execution error (exit code 7)");
    // A script that ends well leaves the result as it is.
    install.prefix().add_file("C:\\Scripts\\after.sh", "#!/bin/sh\necho script ran > ran.txt\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    outcome = convert({}, install.demo().condor3_plan);
    EXPECT_TRUE(ExitedWith(outcome, exit_code::success));
    EXPECT_TRUE(HasLine(outcome.out, "Task written to :"));
    EXPECT_TRUE(FileHasBytes(install.host("C:\\Tarvex\\ran.txt"), "script ran\n"));
}

TEST_F(BadInput, PostRunScriptThatCannotStart) {
    // A file without the execute permission, and a Windows batch file: each
    // says why it did not run; the converted files stand, exit code 5.
    const std::filesystem::path plain = install.prefix().add_file("C:\\Scripts\\after.sh", "#!/bin/sh\n");
    std::filesystem::permissions(plain, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const std::filesystem::path batch = install.prefix().add_file("C:\\Scripts\\After.Bat", "@echo off\r\n");
    std::filesystem::permissions(batch, std::filesystem::perms::owner_all);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"C:\\Scripts\\after.sh", "Execution error: not executable"},
        {"C:\\Scripts\\After.Bat", "Execution error: a Windows batch file cannot run here"},
    };
    for (const auto& [script, why] : cases) {
        install.set_setting("Post run script", script);
        const RunOutcome outcome = convert({}, install.demo().condor3_plan);
        EXPECT_TRUE(ExitedWith(outcome, exit_code::script_failed)) << script;
        expect_told(outcome, script);
        expect_told(outcome, why);
        EXPECT_TRUE(std::filesystem::exists(install.host(install.demo().xcsoar_tasks + "\\DemoRace3.tsk")));
    }
}

TEST_F(BadInput, TaskRulesBeyondTheirRanges) {
    // A plan's own AAT time (Condor 3: hours) or start speed that no task
    // file has room for refuses the plan, naming its key; nothing is written.
    std::string plan = plan_with("LongAat.fpl", "AATTime=0\r\nAAT=0", "AATTime=100000000\r\nAAT=1");
    RunOutcome outcome = convert({}, plan);
    EXPECT_TRUE(ExitedWith(outcome, exit_code::conversion_failed));
    // Told in the plan's unit: Condor 3 gives hours.
    expect_told(outcome, "*** " + plan + " : AATTime out of range (0 - 24 h) ***");
    plan = plan_with("Fast.fpl", "MaxStartGroundSpeed=170", "MaxStartGroundSpeed=1000000000");
    outcome = convert({"-fr"}, plan);
    EXPECT_TRUE(ExitedWith(outcome, exit_code::conversion_failed));
    expect_told(outcome, "*** " + plan + " : MaxStartGroundSpeed hors limites (0 - 300 km/h) ***");
    EXPECT_TRUE(nothing_written());
    // The settings file's start speed and margin are held to the same ranges.
    using Setting = std::tuple<std::string, std::string, std::string>;
    for (const auto& [key, value, range] :
         {Setting{"Start max speed", "301", "0 - 300 km/h"}, Setting{"Start height margin", "10000000", "0 - 10000 m"}}) {
        TarvexInstall other;
        other.set_setting(key, value);
        outcome = other.run({"-nogui", "-line", other.demo().condor3_plan});
        EXPECT_TRUE(ExitedWith(outcome, exit_code::configuration)) << key;
        const std::string told =
            "*** File C:\\Tarvex\\Tarvex.ini : " + key + "=\"" + value + "\" : out of range (" + range + ") ***";
        EXPECT_TRUE(HasLine(outcome.out, told));
        EXPECT_TRUE(HasLine(outcome.err, told));
    }
}

TEST_F(BadInput, AirspaceListWithoutItsFile) {
    const RunOutcome outcome = convert({"-listAS"}, install.demo().condor3_plan);
    EXPECT_TRUE(ExitedWith(outcome, exit_code::conversion_failed));
    // Looked for before anything is written, and told where.
    EXPECT_TRUE(HasLine(outcome.err, "*** -listAS : CroppedAirspaceSorted.txt not found in C:\\Tarvex ***"));
    EXPECT_TRUE(FileIsMissing(install.host(install.demo().xcsoar_tasks + "\\DemoRace3.tsk")));
}

// An arc whose centre is typed in the wrong hemisphere would be thousands of
// kilometres long: its zone is dropped alone, told with its line, and every
// other zone is converted.
TEST_F(BadInput, AnArcThatCannotBeDrawnLosesOnlyItsZone) {
    std::string air = demo_text(demo_source_folder(), "landscape/DemoProvence.air");
    const std::string centre = "V X=43:50:00 N 006:05:00 E";
    const std::size_t at = air.find(centre);
    ASSERT_NE(at, std::string::npos);
    air.replace(at, centre.size(), "V X=43:50:00 S 006:05:00 E");
    install.prefix().add_file("C:\\Condor3\\Landscapes\\DemoProvence\\DemoProvence.air", air);
    const RunOutcome outcome = convert({}, install.demo().condor3_plan);
    EXPECT_TRUE(ExitedWith(outcome, exit_code::success));
    EXPECT_TRUE(HasLine(outcome.out, "Airspace file: number missing or out of range, line ignored:"));
    EXPECT_TRUE(HasLine(outcome.out, "DB 43:50:00 N 006:15:00 E, 43:50:00 N 005:55:00 E"));
    EXPECT_TRUE(HasNoLineContaining(outcome.out, "airspaces were processed"));
    const std::string written = TempDir::read(install.host("C:\\XCSoarData\\CondorAirspace.txt"));
    for (const char* kept : {"AN DEMO R1 LURE", "AN DEMO CTR SAINT-AUBAN", "AN DEMO P CADARACHE", "AN PZ#00 -    1 pts/min",
                             "AN PZ#01 -    2 pts/min"}) {
        EXPECT_TRUE(HasLine(written, kept));
    }
    EXPECT_TRUE(HasNoLineContaining(written, "TMA PROVENCE"));
    EXPECT_TRUE(HasNoLineContaining(written, "V X=43:50:00 S"));
}

TEST_F(BadInput, Condor3PlanWhoseAirspaceCannotBeRead) {
    // The file of an earlier run holds the landscape's zones and the penalty zones.
    ASSERT_TRUE(ExitedWith(convert({}, install.demo().condor3_plan), exit_code::success));
    const std::string airspace = "C:\\XCSoarData\\CondorAirspace.txt";
    ASSERT_TRUE(HasLine(TempDir::read(install.host(airspace)), "AC C"));
    install.prefix().remove("C:\\Condor3\\Landscapes\\DemoProvence\\DemoProvence.air");
    const RunOutcome outcome = convert({}, install.demo().condor3_plan);
    EXPECT_TRUE(ExitedWith(outcome, exit_code::success));
    EXPECT_TRUE(HasLine(outcome.out, "C:\\Condor3\\Landscapes\\DemoProvence\\DemoProvence.air"));
    EXPECT_TRUE(HasLine(outcome.out, "Airspace file : error opening"));
    // Started anew: the notice header and this plan's penalty zones, each
    // once, no zone of the landscape; told and copied as any airspace output.
    const std::string written = TempDir::read(install.host(airspace));
    EXPECT_TRUE(written.starts_with(std::string(71, '*') + "\r\n"));
    EXPECT_TRUE(HasNoLineContaining(written, "DEMO"));
    EXPECT_EQ(written.find("AN PZ#00"), written.rfind("AN PZ#00"));
    EXPECT_EQ(written.find("AN PZ#01"), written.rfind("AN PZ#01"));
    EXPECT_NE(written.find("AN PZ#01"), std::string::npos);
    EXPECT_TRUE(HasLine(outcome.out, "Penalty zones written to :"));
    EXPECT_TRUE(HasLine(outcome.out, airspace));
    EXPECT_TRUE(FileHasBytes(install.host("C:\\XCSoarData\\Condor-PZ.txt"), written));
    EXPECT_TRUE(HasLine(outcome.out, "C:\\XCSoarData\\Tasks\\DemoRace3.tsk"));
}

}  // namespace
