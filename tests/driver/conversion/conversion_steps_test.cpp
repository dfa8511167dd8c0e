/*
 * Drives the conversion's steps one at a time against the demo installation: choosing the target,
 * naming the outputs, reading the plan, loading the landscape, checking the finish and AAT areas,
 * and writing the task and its airspace. `prepare` or `prepare_all` reads a plan into shared
 * globals such as `tarvex01`, `rd_fpl_*` and `inst00`. `set_output_names`, `match_landscape` and
 * the writers then read those globals, so each later call in a test sees what earlier calls and
 * assignments left there. A step that ends the run is caught by `stop_of` as a `RunStopped` with
 * its exit code and text, while `boxes` and `log()` hold what the user was told.
 */
#include "airspace/airspace_records.h"
#include "conversion_fixture.h"
#include "driver/conversion/conversion_input.h"
#include "driver/conversion/conversion_landscape.h"
#include "driver/conversion/conversion_names.h"
#include "driver/conversion/conversion_output.h"
#include "foundation/frame/terrain_extents.h"
#include "taskfiles/task/task_model.h"

#include <gtest/gtest.h>

#include <string>

using tarvex_test::ConversionTest;
using tarvex_test::RunStopped;

namespace {

// Gives the tests short access to the two demo flight plans; `demo` and every global come from
// `ConversionTest`.
class ConversionSteps : public ConversionTest {
protected:
    // Path of the demo's Condor 3 plan, whose landscape is DemoProvence with a 115200 m frame.
    std::string plan3() const { return demo.condor3_plan; }
    // Path of the demo's Condor 2 plan; preparing it switches the active installation to Condor 2.
    std::string plan2() const { return demo.condor2_plan; }
};

TEST_F(ConversionSteps, TargetFollowsTheSwitchesAndTheInput) {
    // `choose_target` reads only globals, so the lambda sets the input name and returns the chosen
    // `ntarg`; switches set between calls stay set.
    const auto target = [](const std::string& input) {
        tarvex_c.infile = input;
        choose_target();
        return tarvex01.ntarg;
    };
    // With no switch set, a plan (.fpl) goes to an XCSoar task and a SeeYou task goes back to a
    // plan; the upper-case "CUP" shows the extension is matched regardless of case and marks
    // `qcup_in`.
    EXPECT_EQ(target("Race.fpl"), kTargetTsk);
    EXPECT_EQ(target("Task.CUP"), kTargetFpl);
    EXPECT_TRUE(tarvex01.qcup_in);
    tarvex01.qjson = true;
    EXPECT_EQ(target("Task.cup"), kTargetJson);
    // `qjson` is still true here, so the SeeYou switch wins over JSON; the LK8000 switch then wins
    // over both, and an .fpl input clears `qcup_in`.
    tarvex01.qcup = true;
    EXPECT_EQ(target("Race.fpl"), kTargetCup);
    tarvex01.qlk8000 = true;
    EXPECT_EQ(target("Race.fpl"), kTargetLkt);
    EXPECT_FALSE(tarvex01.qcup_in);
}

TEST_F(ConversionSteps, XcsoarNamesAndTheAirspaceFile) {
    // The Condor 2 plan leads to the XCSoar target with its default root, base name and default
    // airspace and profile names.
    prepare(plan2());
    set_output_names(conversion);
    EXPECT_EQ(conversion.target_root, "C:\\XCSoarData");
    EXPECT_EQ(conversion.base_name, "DemoRace2");
    EXPECT_EQ(conversion.airspace_file, "C:\\XCSoarData\\CondorAirspace.txt");
    EXPECT_EQ(tarvex_c.airnam, "CondorAirspace.txt");
    EXPECT_EQ(conversion.profile_file, "C:\\XCSoarData\\Condor.prf");
    EXPECT_TRUE(tarvex01.qwrprf);
    // An XCSoar target writes no aircraft file.
    EXPECT_TRUE(conversion.aircraft_file.empty());

    // A bare airspace name is joined to the target root, while a name that already holds a drive
    // and folder is kept as given.
    tarvex_c.airnam = "Zones.txt";
    set_output_names(conversion);
    EXPECT_EQ(conversion.airspace_file, "C:\\XCSoarData\\Zones.txt");
    tarvex_c.airnam = "D:\\Air\\Zones.txt";
    set_output_names(conversion);
    EXPECT_EQ(conversion.airspace_file, "D:\\Air\\Zones.txt");

    // A Condor 2 plan without penalty zones has no airspace file.
    rd_fpl_0.nb_pz = 0;
    // With `nb_pz` at 0 on this Condor 2 plan, both the airspace path and `airnam` are cleared;
    // setting `nvcnd` to 3 brings back the default name even though `nb_pz` is still 0.
    set_output_names(conversion);
    EXPECT_TRUE(conversion.airspace_file.empty());
    EXPECT_TRUE(tarvex_c.airnam.empty());
    // A Condor 3 plan always has one.
    rd_fpl_0.nvcnd = 3;
    set_output_names(conversion);
    EXPECT_EQ(conversion.airspace_file, "C:\\XCSoarData\\CondorAirspace.txt");

    // "0" asks for no profile; the glider of a fixed mass is marked.
    tarvex_c.prfnam = "0";
    // A nonzero `fmass` adds a suffix to the glider name.
    gggmas.fmass = 10.0f;
    set_output_names(conversion);
    EXPECT_FALSE(tarvex01.qwrprf);
    // The profile path is left as the bare root with its trailing backslash.
    EXPECT_EQ(conversion.profile_file, "C:\\XCSoarData\\");
    EXPECT_EQ(conversion.glider_name, "Discus-FXB");
}

TEST_F(ConversionSteps, Lk8000TreeAndItsDefaultNames) {
    // The LK8000 switch must be set before `prepare`, which turns on `qarbo` so each output goes
    // to its own subfolder of the LK8000 root.
    tarvex01.qlk8000 = true;
    prepare(plan3());
    EXPECT_TRUE(tarvex01.qarbo);
    set_output_names(conversion);
    EXPECT_EQ(tarvex_c.outfile, "C:\\LK8000\\_Tasks\\DemoRace3.lkt");
    EXPECT_EQ(conversion.airspace_file, "C:\\LK8000\\_Airspaces\\CondorAirspace.txt");
    EXPECT_EQ(conversion.profile_file, "C:\\LK8000\\_Configuration\\Condor.prf");
    // Only the LK8000 target names an aircraft file; it is named after the glider and sits in
    // `_Configuration` next to the profile.
    EXPECT_EQ(conversion.aircraft_file, "C:\\LK8000\\_Configuration\\Discus.acf");
    EXPECT_TRUE(tarvex01.qchkwp);

    // `ndeftsk` 1 gives the fixed DEFAULT_ names and 2 gives names built from the task's base
    // name, for both the profile and the aircraft file.
    tarvex01.ndeftsk = 1;
    set_output_names(conversion);
    EXPECT_EQ(tarvex_c.prfnam, "DEFAULT_PROFILE.prf");
    EXPECT_EQ(conversion.aircraft_file, "C:\\LK8000\\_Configuration\\DEFAULT_AIRCRAFT.acf");
    tarvex01.ndeftsk = 2;
    set_output_names(conversion);
    EXPECT_EQ(conversion.profile_file, "C:\\LK8000\\_Configuration\\DemoRace3.prf");
    EXPECT_EQ(conversion.aircraft_file, "C:\\LK8000\\_Configuration\\DemoRace3.acf");

    // The profile switch off writes none, default files or not.
    tarvex01.qwrprf = false;
    // The switch stays off and the profile name is emptied.
    set_output_names(conversion);
    EXPECT_FALSE(tarvex01.qwrprf);
    EXPECT_TRUE(tarvex_c.prfnam.empty());
    tarvex01.qwrprf = true;

    // Outside an LK8000 tree everything lies in the root.
    tarvex01.qarbo = false;
    // `ndeftsk` and `prfnam` are reset too, so the default Condor.prf name comes back and only the
    // folder layout changes.
    tarvex01.ndeftsk = 0;
    tarvex_c.prfnam.clear();
    set_output_names(conversion);
    EXPECT_EQ(conversion.airspace_file, "C:\\LK8000\\CondorAirspace.txt");
    EXPECT_EQ(conversion.profile_file, "C:\\LK8000\\Condor.prf");
}

TEST_F(ConversionSteps, SeeYouJsonAndSeeYouInputNames) {
    // A SeeYou target writes no profile and resets `ndeftsk` to 0, but keeps the waypoint check
    // on.
    tarvex01.qcup = true;
    prepare(plan3());
    set_output_names(conversion);
    EXPECT_EQ(conversion.target_root, "C:\\SeeYou");
    EXPECT_FALSE(tarvex01.qwrprf);
    EXPECT_TRUE(tarvex_c.prfnam.empty());
    EXPECT_EQ(tarvex01.ndeftsk, 0);
    EXPECT_TRUE(tarvex01.qchkwp);

    tarvex01.qcup = false;
    tarvex01.qjson = true;
    tarvex01.qwrprf = true;
    // `choose_target` must run again after the switches change, because `set_output_names` uses
    // the target already chosen; a JSON target leaves the root empty even with `qwrprf` forced on.
    choose_target();
    set_output_names(conversion);
    EXPECT_TRUE(conversion.target_root.empty());

    // A SeeYou task: no profile and no waypoint check.
    tarvex01.qjson = false;
    tarvex01.qchkwp = true;
    // With no switch set, a SeeYou task input goes to the XCSoar root, and `set_output_names`
    // turns off both the profile and the waypoint check that were set before it.
    tarvex_c.infile = demo.seeyou_task;
    choose_target();
    set_output_names(conversion);
    EXPECT_EQ(conversion.target_root, "C:\\XCSoarData");
    EXPECT_FALSE(tarvex01.qwrprf);
    EXPECT_FALSE(tarvex01.qchkwp);
}

TEST_F(ConversionSteps, PlanOfTheOtherVersionBecomesActive) {
    // The fixture starts on Condor 3; preparing a version 2 plan moves the install path, user root
    // and pilot path over to the Condor 2 values.
    EXPECT_EQ(inst00.condor_version, 3);
    prepare(plan2());
    EXPECT_EQ(inst00.condor_version, 2);
    EXPECT_EQ(inst00.cndrinstpath, "C:\\Condor2");
    EXPECT_EQ(inst00.cndrrootpath, prefix.user_root(2));
    EXPECT_EQ(inst00.pilot_path, inst00.pilpath2);
}

TEST_F(ConversionSteps, PlanVersionNotInstalled) {
    // The plan asks for Condor 2 while no Condor 2 installation is marked, so the run ends with a
    // single box and the same text in the log.
    inst00.qc2 = false;
    const RunStopped stopped = stop_of([&] { prepare(plan2()); });
    EXPECT_EQ(stopped.exit_code, kExitConversionFailed);
    EXPECT_EQ(stopped.text, "*** Flight plan version = 2 - Condor 2 installation not found ***");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(log().find("Condor 2 installation not found"), std::string::npos);
}

TEST_F(ConversionSteps, Condor1PlanIsRefusedWithoutCondor1) {
    const std::string plan = demo.program_folder + "\\Old.fpl";
    // "Condor version=1150" is read as flight plan version 1, the version the message names.
    prefix.add_file(plan, "[Version]\r\nCondor version=1150\r\n[Task]\r\nLandscape=DemoProvence\r\nCount=2\r\n"
                          "TPName0=Takeoff\r\nTPName1=Start\r\n");
    const RunStopped stopped = stop_of([&] { prepare(plan); });
    EXPECT_EQ(stopped.text, "*** Flight plan version = 1 - Condor 1 installation not found ***");
}

TEST_F(ConversionSteps, UnreadableInputs) {
    // A plan that is not there: one message, from the reader.
    RunStopped stopped = stop_of([&] { prepare(demo.program_folder + "\\Missing.fpl"); });
    EXPECT_EQ(stopped.exit_code, kExitConversionFailed);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "*** C:\\Tarvex\\Missing.fpl : cannot be opened (File not found) ***");

    // A plan that ends before its announced turnpoints.
    boxes.clear();
    // The plan is cut just before "TPName3=", so the file ends before the turnpoints its Count
    // announces.
    std::string text = file(plan3());
    text = text.substr(0, text.find("TPName3="));
    prefix.add_file(demo.program_folder + "\\Short.fpl", text);
    stopped = stop_of([&] { prepare(demo.program_folder + "\\Short.fpl"); });
    EXPECT_EQ(stopped.text, "*** C:\\Tarvex\\Short.fpl : unexpected end of file ***");
    EXPECT_NE(log().find("unexpected end of file"), std::string::npos);

    // An empty or a binary plan names no landscape: it cannot be read, and no
    // landscape file is looked for.
    std::string binary("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
    for (int b = 0; b < 512; ++b) {
        binary += static_cast<char>((b * 37 + 11) % 256);
    }
    for (const auto& [name, bytes] : {std::pair<std::string, std::string>{"Empty.fpl", ""}, {"Binary.fpl", binary}}) {
        SCOPED_TRACE(name);
        boxes.clear();
        // The task model is reset on each pass so that nothing from the previous plan carries into
        // the next one.
        reset_task_model();
        const std::string plan = demo.program_folder + "\\" + name;
        prefix.add_file(plan, bytes);
        stopped = stop_of([&] { prepare_all(plan); });
        EXPECT_EQ(stopped.exit_code, kExitConversionFailed);
        const std::string text = "*** C:\\Tarvex\\" + name + " : flight plan cannot be read, no landscape ***";
        EXPECT_EQ(stopped.text, text);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, text);
        EXPECT_NE(log().find(text), std::string::npos);
        // Since no landscape is named, nothing with a .trn extension appears in the log.
        EXPECT_EQ(log().find(".trn"), std::string::npos);
    }
    // The French switch `qfr` changes only the wording of the same stop; it is switched back so
    // the later checks read the English text.
    cmndta001.qfr = true;
    stopped = stop_of([&] { prepare_all(demo.program_folder + "\\Empty.fpl"); });
    EXPECT_EQ(stopped.text, "*** C:\\Tarvex\\Empty.fpl : plan de vol illisible, aucun paysage ***");
    cmndta001.qfr = false;

    // A SeeYou file without a task.
    prefix.add_file(demo.program_folder + "\\Points.cup",
                    "name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc\r\n"
                    "\"A\",\"A\",FR,4403.582N,00559.466E,460.0m,1,,,,\r\n");
    tarvex_c.outfile.clear();
    stopped = stop_of([&] { prepare(demo.program_folder + "\\Points.cup"); });
    EXPECT_EQ(stopped.text, "*** C:\\Tarvex\\Points.cup : no task found ***");
}

TEST_F(ConversionSteps, ATaskOfMorePointsThanATaskHoldsIsRefused) {
    // Count 32: one message, from the conversion, naming no target.
    std::string text = file(plan3());
    // The old count line is replaced from "Count=" up to its carriage return, e.g. "Count=5"
    // becomes "Count=32", which is two over the 30-turnpoint limit.
    const std::size_t count = text.find("Count=");
    text.replace(count, text.find('\r', count) - count, "Count=32");
    prefix.add_file(demo.program_folder + "\\Long.fpl", text);
    RunStopped stopped = stop_of([&] { prepare(demo.program_folder + "\\Long.fpl"); });
    EXPECT_EQ(stopped.exit_code, kExitConversionFailed);
    EXPECT_EQ(stopped.text, "Count=32 : a task holds at most 30 turnpoints");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Count=32 : a task holds at most 30 turnpoints");
    // The stop goes out once, as a box titled "Tarvex" with status 1, and is logged as a full CRLF
    // line.
    EXPECT_EQ(boxes[0].title, "Tarvex");
    EXPECT_EQ(boxes[0].status, 1);
    EXPECT_NE(log().find("Count=32 : a task holds at most 30 turnpoints\r\n"), std::string::npos);

    cmndta001.qfr = true;
    // The task model and the output name are reset before the same file is read again, this time
    // with French text.
    reset_task_model();
    tarvex_c.outfile.clear();
    stopped = stop_of([&] { prepare(demo.program_folder + "\\Long.fpl"); });
    EXPECT_EQ(stopped.text, "Count=32 : un circuit compte au plus 30 points de virage");
}

TEST_F(ConversionSteps, AatMarkDetectionAndTime) {
    // The mark in the input's name forces the AAT of a Condor 2 plan; it stays
    // only with an AAT time.
    prefix.add_file(demo.program_folder + "\\Race-AAT.fpl", file(plan2()));
    prepare(demo.program_folder + "\\Race-AAT.fpl");
    EXPECT_FALSE(rd_fpl_6.qaat);

    reset_task_model();
    tarvex_c.outfile.clear();
    // An AAT time alone does not set AAT either; only with `qaat_arg` set as well does the task
    // become AAT, and its output name then gets the "-AAT" suffix.
    tarvex01.t_aat_arg = 120.0f;
    prepare(plan2());
    EXPECT_FALSE(rd_fpl_6.qaat);
    tarvex01.qaat_arg = true;
    // `outfile` is cleared before each `prepare`, so each run here starts without an output name
    // from the run before.
    tarvex_c.outfile.clear();
    prepare(plan2());
    EXPECT_TRUE(rd_fpl_6.qaat);
    EXPECT_EQ(tarvex_c.outfile, "C:\\XCSoarData\\Tasks\\DemoRace2-AAT.tsk");
}

TEST_F(ConversionSteps, LandscapeFrameAndItsFiles) {
    prepare_all(plan3());
    EXPECT_EQ(trn00c.trnfile, "C:\\Condor3\\Landscapes\\DemoProvence\\DemoProvence.trn");
    // The landscape's frame is square, 115200 m on each side, and this bound is what the airspace
    // window is clamped to.
    EXPECT_FLOAT_EQ(trn001.x_scn_mx, 115200.0f);
    EXPECT_FLOAT_EQ(trn001.y_scn_mx, 115200.0f);
    EXPECT_GT(rd_fpl_1.tplat[1], 44.0f);

    // The waypoint check reads the landscape's airports and turnpoints.
    tarvex01.qchkwp = true;
    match_landscape(conversion, run);
    EXPECT_EQ(conversion.airport_file, "C:\\Condor3\\Landscapes\\DemoProvence\\DemoProvence.apt");
    EXPECT_EQ(conversion.turnpoint_file, prefix.user_root(3) + "Turnpoints\\DemoProvence.cup");
    EXPECT_EQ(tarvex01.nb_apt, 6);
    // The turnpoint file holds more points than the landscape has airports (6).
    EXPECT_GT(tarvex01.nb_wp_file, 6);

    // Missing airports end the run.
    prefix.remove("C:\\Condor3\\Landscapes\\DemoProvence\\DemoProvence.apt");
    // Without the airport file the waypoint check cannot run, so the whole run stops.
    const RunStopped stopped = stop_of([&] { match_landscape(conversion, run); });
    EXPECT_EQ(stopped.text, "*** C:\\Condor3\\Landscapes\\DemoProvence\\DemoProvence.apt : File not found ***");
}

TEST_F(ConversionSteps, MissingTerrainHeader) {
    // With the terrain header gone, `prepare_all` stops; the message puts the path on its own line
    // above the reason.
    prefix.remove("C:\\Condor3\\Landscapes\\DemoProvence\\DemoProvence.trn");
    const RunStopped stopped = stop_of([&] { prepare_all(plan3()); });
    EXPECT_EQ(stopped.exit_code, kExitConversionFailed);
    EXPECT_EQ(stopped.text, "C:\\Condor3\\Landscapes\\DemoProvence\\DemoProvence.trn\n*** File not found ***");
}

TEST_F(ConversionSteps, FinishMinimumAgainstTheGround) {
    prepare_all(plan3());
    // The ground elevation of point 5 is used as the boundary, e.g. 540 m: a minimum equal to it
    // passes, while 539.9 stops the run.
    const float ground = rd_fpl_1.tpz[5];
    rd_fpl_4.finishminalt = ground;
    check_finish_altitude();
    rd_fpl_4.finishminalt = ground - 0.1f;
    const RunStopped stopped = stop_of([] { check_finish_altitude(); });
    EXPECT_EQ(stopped.exit_code, kExitConversionFailed);
    // The minimum is shown with one decimal and the ground as a whole number.
    EXPECT_EQ(stopped.text, "Finish Min Altitude (539.9) below ground elevation (540)");
    cmndta001.qfr = true;
    EXPECT_EQ(stop_of([] { check_finish_altitude(); }).text,
              "Altitude min. d'arriv\xE9" "e (539.9) sous l'altitude du sol (540)");
    cmndta001.qfr = false;
    // Only XCSoar and LK8000 know a finish minimum.
    tarvex01.ntarg = kTargetCup;
    check_finish_altitude();
    // A task without points has nothing to check.
    tarvex01.ntarg = kTargetTsk;
    // With `nb_wp` at 0 the check returns with nothing to compare, even on the XCSoar target.
    rd_fpl_0.nb_wp = 0;
    check_finish_altitude();
}

TEST_F(ConversionSteps, FailedWriterEndsTheRunBeforeAnythingElse) {
    prepare_all(plan3());
    // The task is pointed into a folder that does not exist, so the task writer fails first.
    tarvex_c.outfile = "C:\\No such folder\\DemoRace3.tsk";
    const RunStopped stopped = stop_of([&] { write_target_task(conversion); });
    EXPECT_EQ(stopped.exit_code, kExitConversionFailed);
    EXPECT_EQ(stopped.text, "*** The folder does not exist ***\nError writing: \n C:\\No such folder\\DemoRace3.tsk");
    // No airspace file and no profile are created after the task write fails.
    EXPECT_FALSE(has("C:\\XCSoarData\\CondorAirspace.txt"));
    EXPECT_FALSE(has("C:\\XCSoarData\\Condor.prf"));
}

TEST_F(ConversionSteps, AirspaceStatusOfACondor3Plan) {
    prepare_all(plan3());
    // The task must be written before the airspace; status 0 means the airspace was written, here
    // from the landscape's .air file, with the zone list saved next to the plan.
    ASSERT_TRUE(write_target_task(conversion));
    write_task_airspace(conversion);
    EXPECT_EQ(conversion.airspace_status, 0);
    EXPECT_TRUE(as0003.qwriteas);
    EXPECT_EQ(as000c.aspfile, "C:\\Condor3\\Landscapes\\DemoProvence\\DemoProvence.air");
    EXPECT_EQ(as000c.asp_d_file, prefix.user_root(3) + "FlightPlans\\DemoRace3-AS_LIST.txt");
    const std::string airspace = file("C:\\XCSoarData\\CondorAirspace.txt");
    EXPECT_NE(airspace.find("AN DEMO TMA PROVENCE"), std::string::npos);
    EXPECT_NE(airspace.find("AC P"), std::string::npos);

    // The landscape's airspace cannot be read: the output starts anew with the
    // notice header and holds this plan's penalty zones, none of the last run.
    prefix.remove("C:\\Condor3\\Landscapes\\DemoProvence\\DemoProvence.air");
    // Without the landscape's .air file the output is rebuilt from scratch: a line of 71 asterisks
    // opens the notice, and the plan's penalty zones follow only once, with nothing from the
    // previous content.
    write_task_airspace(conversion);
    EXPECT_EQ(conversion.airspace_status, 0);
    std::string alone = file("C:\\XCSoarData\\CondorAirspace.txt");
    EXPECT_TRUE(alone.starts_with(std::string(71, '*') + "\r\n"));
    EXPECT_NE(alone.find("AN PZ#00"), std::string::npos);
    EXPECT_EQ(alone.find("AN DEMO TMA PROVENCE"), std::string::npos);
    EXPECT_EQ(alone.find("AN PZ#00"), alone.rfind("AN PZ#00"));
    // And without penalty zones, the header alone.
    rd_fpl_0.nb_pz = 0;
    // With no penalty zones, no "AC " record is written and the file holds only the notice.
    write_task_airspace(conversion);
    EXPECT_EQ(conversion.airspace_status, 0);
    alone = file("C:\\XCSoarData\\CondorAirspace.txt");
    EXPECT_EQ(alone.find("AC "), std::string::npos);
    EXPECT_NE(alone.find("PLEASE DO NOT REMOVE THIS NOTICE"), std::string::npos);
    // Both writes succeeded, so no file is left on the unwritten list.
    EXPECT_FALSE(any_file_unwritten());
}

TEST_F(ConversionSteps, AirspaceOutputThatCannotBeWrittenKeepsItsBytes) {
    prepare_all(plan3());
    ASSERT_TRUE(write_target_task(conversion));
    // Both outputs already hold old content, so the test can check it survives each failure.
    prefix.add_file("C:\\XCSoarData\\CondorAirspace.txt", "LAST RUN\r\n");
    prefix.add_file(prefix.user_root(3) + "FlightPlans\\DemoRace3-AS_LIST.txt", "     1 LAST RUN\r\n");
    // The loop fails each file step in turn with ENOSPC; the write fault is armed with a count of
    // 40 where the other steps use 1. Every time the old bytes stay, the file is listed as
    // unwritten and no temporary file is left behind.
    for (const FileStep step : {FileStep::create, FileStep::write, FileStep::flush, FileStep::rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        reset_unwritten_files();
        arm_file_fault({step, step == FileStep::write ? 40 : 1, "CondorAirspace.txt", ENOSPC});
        write_task_airspace(conversion);
        EXPECT_EQ(conversion.airspace_status, ENOSPC);
        EXPECT_EQ(file("C:\\XCSoarData\\CondorAirspace.txt"), "LAST RUN\r\n");
        EXPECT_EQ(unwritten_files.names, std::vector<std::string>{"C:\\XCSoarData\\CondorAirspace.txt"});
        EXPECT_TRUE(temporary_files("C:\\XCSoarData").empty());
    }
    // A read-only output is not touched, nor is the zone list.
    prefix.add_file(prefix.user_root(3) + "FlightPlans\\DemoRace3-AS_LIST.txt", "     1 LAST RUN\r\n");
    std::filesystem::permissions(prefix.host("C:\\XCSoarData\\CondorAirspace.txt"), std::filesystem::perms::owner_read);
    // The status is EACCES, the zone list still holds its old line and the failure is logged, so
    // the list is written only when the airspace output can be.
    write_task_airspace(conversion);
    EXPECT_EQ(conversion.airspace_status, EACCES);
    EXPECT_EQ(file(prefix.user_root(3) + "FlightPlans\\DemoRace3-AS_LIST.txt"), "     1 LAST RUN\r\n");
    EXPECT_NE(log().find("Error writing:"), std::string::npos);
}

TEST_F(ConversionSteps, AirspaceWindowAroundTheTask) {
    // `maxtaskmargin` is in kilometres; with 10 the window grows 10000 m on each side.
    tarvex01.maxtaskmargin = 10;
    prepare_all(plan3());
    write_target_task(conversion);
    write_task_airspace(conversion);
    // The task spans x 20987..55773, y 28118..80862 with 3 to 5 km radii,
    // held 2880 m inside the frame, then 10 km more on each side.
    EXPECT_NEAR(as0002.as_xmin, 20987.47f - 3000.0f - 10000.0f, 1.0f);
    EXPECT_NEAR(as0002.as_xmax, 54759.64f + 5000.0f + 10000.0f, 1.0f);
    EXPECT_NEAR(as0002.as_ymin, 28118.87f - 3000.0f - 10000.0f, 1.0f);
    EXPECT_NEAR(as0002.as_ymax, 80862.52f + 5000.0f + 10000.0f, 1.0f);
    // A margin beyond the frame is held to it.
    tarvex01.maxtaskmargin = 500;
    write_task_airspace(conversion);
    EXPECT_FLOAT_EQ(as0002.as_xmin, 0.0f);
    EXPECT_FLOAT_EQ(as0002.as_ymin, 0.0f);
    EXPECT_FLOAT_EQ(as0002.as_xmax, 115200.0f);
    EXPECT_FLOAT_EQ(as0002.as_ymax, 115200.0f);
}

TEST_F(ConversionSteps, AirspaceListKeepsOnlyTheListedZones) {
    // The list switch is set before `prepare_all`; `find_airspace_list` looks for the list in the
    // program folder, and the airspace writer stops with the same message if the list is missing.
    as0003.qlistas = true;
    prepare_all(plan3());
    // Without its list the run ends before anything is written, saying where
    // the list was looked for.
    const std::string missing = "*** -listAS : CroppedAirspaceSorted.txt not found in C:\\Tarvex ***";
    RunStopped stopped = stop_of([] { find_airspace_list(); });
    EXPECT_EQ(stopped.exit_code, kExitConversionFailed);
    EXPECT_EQ(stopped.text, missing);
    EXPECT_NE(log().find(missing), std::string::npos);
    write_target_task(conversion);
    EXPECT_EQ(stop_of([&] { write_task_airspace(conversion); }).text, missing);

    // Zone 3 and 0 listed, a number out of range ignored, the list ends at
    // the first line without a number.
    prefix.add_file(demo.program_folder + "\\CroppedAirspaceSorted.txt", "3\r\n\r\n99999\r\n-4\r\n0\r\nend\r\n1\r\n");
    find_airspace_list();
    write_task_airspace(conversion);
    EXPECT_EQ(conversion.airspace_status, 0);
    // Zones 0 and 3 stay enabled, while zone 1 and zone 8192 are disabled; the saved list is then
    // named AS_DISABLED instead of AS_LIST.
    EXPECT_FALSE(rd_fpl_5.qas_disa[0]);
    EXPECT_TRUE(rd_fpl_5.qas_disa[1]);
    EXPECT_FALSE(rd_fpl_5.qas_disa[3]);
    EXPECT_TRUE(rd_fpl_5.qas_disa[8192]);
    EXPECT_EQ(as000c.asp_d_file, prefix.user_root(3) + "FlightPlans\\DemoRace3-AS_DISABLED.txt");
    const std::string airspace = file("C:\\XCSoarData\\CondorAirspace.txt");
    EXPECT_NE(airspace.find("AN DEMO TMA PROVENCE"), std::string::npos);
    // One zone from the landscape is kept in the output, while another that is not on the list is
    // left out.
    EXPECT_EQ(airspace.find("SAINT-AUBAN"), std::string::npos);
}

TEST_F(ConversionSteps, AatAreasThatAreNotCylinders) {
    prepare_all(plan3());
    // The check stays silent until the task is marked AAT.
    check_aat_areas();
    EXPECT_TRUE(boxes.empty());
    rd_fpl_6.qaat = true;
    check_aat_areas();
    // Lure and Valensole are sectors, Digne a cylinder.
    EXPECT_EQ(tarvex01.nb_cyl, 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "AAT defined, some areas are not circular");
    EXPECT_EQ(boxes[0].status, 2);
    boxes.clear();
    // Setting the two sector angles to 360 turns those areas into cylinders, so the warning goes
    // away.
    rd_fpl_1.tpang[2] = 360;
    rd_fpl_1.tpang[4] = 360;
    check_aat_areas();
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
