/*
 * Checks the first reading of a Condor flight plan and the settings worked out around it. These
 * are the AAT time and start speed taken from the plan or the command line, the faults reported
 * when a plan or SeeYou task cannot be used, the AAT guess from turn-point radii, the display
 * units and the root folders of the task destinations. Each test starts from DriverTest's clean
 * records, so the values set here in tarvex01, rd_fpl_*, rd_cup_* or tarvex_c are the only ones
 * that differ from their start. Plans are written into the test folder as CR LF text and read
 * through their Windows path.
 */
#include "driver/input/fpl_preread.h"

#include "driver/driver_fixture.h"
#include "taskfiles/seeyou/cup_reader.h"
#include "taskfiles/task/landscape_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tarvex_test::crlf;
using tarvex_test::DriverTest;

namespace {

class FplPreread : public DriverTest {
protected:
    // A plan of the given Condor version with an AAT time and a start speed
    // ("" leaves the key out).
    std::string plan(int version, const std::string& aat_time, const std::string& speed) {
        // Count=3 is always written, and the two optional keys follow it in the same [Task]
        // section, so an empty argument gives a plan without that key.
        std::vector<std::string> lines = {"[Version]", "Condor version=" + std::to_string(version), "[Task]",
                                          "Count=3"};
        if (!aat_time.empty()) {
            lines.push_back("AATTime=" + aat_time);
        }
        if (!speed.empty()) {
            lines.push_back("MaxStartGroundSpeed=" + speed);
        }
        return write("plan.fpl", crlf(lines));
    }
    // Every one of the 31 table entries gets sector 0 and radius 500, below the 5000 that
    // DetectAat shows to mark an area, so each check starts from a plan with no AAT point.
    void task_points(int count) {
        rd_fpl_0.nb_wp = count;
        for (int n = 0; n < 31; ++n) {
            rd_fpl_1.tpsec[static_cast<std::size_t>(n)] = 0;
            rd_fpl_1.tprad[static_cast<std::size_t>(n)] = 500;
        }
    }
};

// Version 2200 is read as Condor 2 (nvcnd 2). There the command line's AAT flag, time and start
// speed fill in what the plan leaves at zero or leaves out.
TEST_F(FplPreread, Condor2PlanTakesWhatTheCommandLineAdds) {
    tarvex01.qaat_arg = true;
    tarvex01.t_aat_arg = 120.0f;
    tarvex01.start_max_speed_arg = 150;
    int nl = 0;
    // read_fpl_1 gives zero or less when the plan was read and a positive value when it failed,
    // and nl comes back above zero after a read.
    EXPECT_LE(read_fpl_1(plan(2200, "0", ""), nl), 0);
    EXPECT_GT(nl, 0);
    EXPECT_EQ(rd_fpl_0.nvcnd, 2);
    EXPECT_TRUE(rd_fpl_6.qaat);
    EXPECT_FLOAT_EQ(rd_fpl_6.t_aat, 120.0f);
    EXPECT_EQ(rd_fpl_6.start_max_speed, 150);

    // What the plan gives stays.
    EXPECT_LE(read_fpl_1(plan(2200, "90", "170")), 0);
    EXPECT_FLOAT_EQ(rd_fpl_6.t_aat, 90.0f);
    EXPECT_EQ(rd_fpl_6.start_max_speed, 170);

    // Without command-line values nothing is forced.
    tarvex01.qaat_arg = false;
    tarvex01.t_aat_arg = 0.0f;
    tarvex01.start_max_speed_arg = 0;
    // The task model is cleared so that values from the earlier reads cannot show through.
    reset_task_model();
    read_fpl_1(plan(2200, "", ""));
    EXPECT_FALSE(rd_fpl_6.qaat);
    EXPECT_FLOAT_EQ(rd_fpl_6.t_aat, 0.0f);
    EXPECT_EQ(rd_fpl_6.start_max_speed, 0);
}

TEST_F(FplPreread, Condor3AatTimeInMinutes) {
    tarvex01.t_aat_arg = 30.0f;
    // For Condor 3 the plan's AATTime is taken times 60 and rounded to a whole minute. So 1.5
    // gives 90, 2.0083 gives 120.498 kept as 120, and 0.0083 gives 0.498 kept as 0. The command
    // line's 30 never replaces a value the plan gives.
    read_fpl_1(plan(3000, "1.5", ""));
    EXPECT_FLOAT_EQ(rd_fpl_6.t_aat, 90.0f);
    read_fpl_1(plan(3000, "2.0083", ""));
    EXPECT_FLOAT_EQ(rd_fpl_6.t_aat, 120.0f);
    read_fpl_1(plan(3000, "0.0083", ""));
    EXPECT_FLOAT_EQ(rd_fpl_6.t_aat, 0.0f);
    // A time beyond any task does not overflow.
    read_fpl_1(plan(3000, "3e38", ""));
    EXPECT_GT(rd_fpl_6.t_aat, 1e37f);

    // Condor 1 plans are left as read.
    read_fpl_1(plan(1150, "1.5", ""));
    EXPECT_FLOAT_EQ(rd_fpl_6.t_aat, 1.5f);
}

TEST_F(FplPreread, PlanThatCannotBeOpened) {
    rd_fpl_0.nb_wp = 7;
    // A plan that cannot be opened returns a positive value and leaves the waypoint count as it
    // was. The failure is shown in one box with status 1 and written to the log.
    EXPECT_GT(read_fpl_1(program_folder() + "missing.fpl"), 0);
    EXPECT_EQ(rd_fpl_0.nb_wp, 7);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].status, 1);
    EXPECT_EQ(boxes[0].text, "*** " + program_folder() + "missing.fpl : cannot be opened (File not found) ***");
    EXPECT_TRUE(logged("missing.fpl : cannot be opened (File not found) ***"));

    // With qfr and qline the same failure is logged in French and no box is shown. The trailing
    // spaces of the name are dropped before it is reported.
    cmndta001.qfr = true;
    cmndta001.qline = true;
    boxes.clear();
    EXPECT_GT(read_fpl_1("missing.fpl   "), 0);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(logged("*** missing.fpl : ouverture impossible (Fichier introuvable) ***"));
}

// The conversion form takes a SeeYou task as the command line does.
TEST_F(FplPreread, SeeYouTaskThatCannotBeConverted) {
    // Two counted points and a radius of 500 on point 1 make a task that converts. Each later step
    // changes one value to reach one fault.
    rd_cup_0.nb_cup = 2;
    rd_cup_0.nb_cup_listed = 3;
    rd_cup_1.cuprad[1][1] = 500.0f;
    EXPECT_EQ(input_fault(true, 0), InputFault::none);
    // The takeoff and the landing alone.
    rd_cup_0.nb_cup = 1;
    EXPECT_EQ(input_fault(true, 0), InputFault::no_task);
    rd_cup_0.nb_cup = 2;
    rd_cup_1.cuprad[1][1] = 1.0e30f;
    EXPECT_EQ(input_fault(true, 0), InputFault::value_out_of_range);
    // The second argument is the reader's status: 1 is reported as a read error and
    // kCupUtf16Status as a UTF-16 file, even while the radius is still out of range.
    EXPECT_EQ(input_fault(true, 1), InputFault::read_error);
    EXPECT_EQ(input_fault(true, kCupUtf16Status), InputFault::utf16_file);
}

TEST_F(FplPreread, DetectAat) {
    task_points(5);
    EXPECT_FALSE(detect_aat());
    // The finish counts; the start does not.
    rd_fpl_1.tprad[4] = 5000;
    // With five points the finish is index 4: a radius of 5000 there marks an AAT, and 4999 does
    // not.
    EXPECT_TRUE(detect_aat());
    rd_fpl_1.tprad[4] = 4999;
    EXPECT_FALSE(detect_aat());
    // Even 20000 on index 1 leaves the plan without an AAT, while 5000 on turn point 2 makes it
    // one.
    rd_fpl_1.tprad[1] = 20000;
    EXPECT_FALSE(detect_aat());
    rd_fpl_1.tprad[2] = 5000;
    EXPECT_TRUE(detect_aat());
    // A window of that size is no area.
    rd_fpl_1.tpsec[2] = 1;
    EXPECT_FALSE(detect_aat());
    // Counts beyond the table stay inside it.
    task_points(200);
    // A count of 200 is held to the table's 31 entries, so index 30 is still checked. A negative
    // count checks no entry.
    rd_fpl_1.tprad[30] = 6000;
    EXPECT_TRUE(detect_aat());
    task_points(-3);
    EXPECT_FALSE(detect_aat());
}

TEST_F(FplPreread, DisplayUnits) {
    // Setting 3 gives feet and knots, with 3.28084 feet per metre and 0.5399568 knots per km/h.
    // Setting 2 gives metres and km/h with factors of 1.
    tarvex01.nunit = 3;
    define_units();
    EXPECT_EQ(tarvex01.nunitalt, 1);
    EXPECT_FLOAT_EQ(tarvex01.fmulalt, 3.28084f);
    EXPECT_FLOAT_EQ(tarvex01.fmulspd, 0.5399568f);
    EXPECT_EQ(tarvex_c.cunitalt, "ft");
    EXPECT_EQ(tarvex_c.cunitspd, "kt");

    tarvex01.nunit = 2;
    define_units();
    EXPECT_EQ(tarvex01.nunitalt, 0);
    EXPECT_FLOAT_EQ(tarvex01.fmulalt, 1.0f);
    EXPECT_FLOAT_EQ(tarvex01.fmulspd, 1.0f);
    EXPECT_EQ(tarvex_c.cunitalt, "m");
    // The speed unit is stored with its slash escaped, as km\/h.
    EXPECT_EQ(tarvex_c.cunitspd, "km\\/h");

    // As Condor is set: the pilot's Setup.ini.
    tarvex01.nunit = 1;
    inst00.pilot_path = program_folder() + "Pilot";
    write("Pilot/Setup.ini", crlf({"[Options]", "Units=1"}));
    // Setting 1 follows Units in the [Options] section of Setup.ini under inst00.pilot_path: 1
    // gives feet and knots, 0 gives metres.
    define_units();
    EXPECT_EQ(tarvex_c.cunitalt, "ft");
    EXPECT_EQ(tarvex_c.cunitspd, "kt");
    write("Pilot/Setup.ini", crlf({"[Options]", "Units=0"}));
    define_units();
    EXPECT_EQ(tarvex_c.cunitalt, "m");

    // A missing file, or one without "Units", after an imperial setting: metric.
    write("Pilot/Setup.ini", crlf({"[Options]", "Units=1"}));
    define_units();
    write("Pilot/Setup.ini", crlf({"[Options]", "AltimeterSetting=1"}));
    define_units();
    EXPECT_EQ(tarvex_c.cunitalt, "m");
    define_units();
    inst00.pilot_path = program_folder() + "Nobody";
    define_units();
    EXPECT_EQ(tarvex01.nunitalt, 0);
    EXPECT_EQ(tarvex_c.cunitspd, "km\\/h");
}

TEST_F(FplPreread, RootNames) {
    tarvex_c.xcsoar_tasks = "C:\\XCSoarData\\Tasks";
    tarvex_c.lk8000_tasks = "D:\\LK8000\\_Tasks\\Race";
    tarvex_c.seeyou_tasks = "E:\\SeeYou";
    get_root_names();
    EXPECT_EQ(tarvex_c.xcsoar_root, "C:\\XCSoarData");
    EXPECT_EQ(tarvex_c.lk8000_root, "D:\\LK8000");
    EXPECT_EQ(tarvex_c.seeyou_root, "E:\\SeeYou");

    // XCSoar's root ends at XCSoarData even when the folder after it is not Tasks. A destination
    // with nothing before \_Tasks gives no LK8000 root.
    tarvex_c.xcsoar_tasks = "C:\\XCSoarData\\TaskFolder\\x";
    tarvex_c.lk8000_tasks = "\\_Tasks";
    tarvex_c.seeyou_tasks = "E:\\seeyou\\tasks";
    get_root_names();
    EXPECT_EQ(tarvex_c.xcsoar_root, "C:\\XCSoarData");
    EXPECT_EQ(tarvex_c.lk8000_root, "");
    // The markers are found in any letter case, as Windows names folders.
    EXPECT_EQ(tarvex_c.seeyou_root, "E:\\seeyou");

    // A destination naming a task file: the root of the file's folder.
    tarvex_c.xcsoar_tasks = "c:\\xcsoardata\\tasks\\Mine.tsk";
    tarvex_c.lk8000_tasks = "D:\\LK8000\\_TASKS\\Mine.lkt";
    tarvex_c.seeyou_tasks = "E:\\SeeYou\\Mine.cup";
    get_root_names();
    EXPECT_EQ(tarvex_c.xcsoar_root, "c:\\xcsoardata");
    EXPECT_EQ(tarvex_c.lk8000_root, "D:\\LK8000");
    EXPECT_EQ(tarvex_c.seeyou_root, "E:\\SeeYou");
}

}  // namespace
