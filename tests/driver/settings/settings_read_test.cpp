/*
 * Exercises read_ini on Tarvex.ini files written into the fixture's folder. The tests check which
 * global record or caller switch each key sets, how values are checked and quoted when refused,
 * and how keys, blanks and line ends are handled. They also cover how old layouts are taken and
 * which boxes, log lines and exit codes result. read_file writes the lines with CRLF ends and
 * calls read_ini with the fixture's own switches, which the reader may change. Tests that read
 * twice reset the option records and set the inifile again, so the second read starts from
 * defaults. Refused values end the run, so those calls go through stop_of.
 */
#include "driver/settings/settings_file.h"

#include "driver/driver_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

using tarvex_test::crlf;
using tarvex_test::DriverTest;
using tarvex_test::RunStopped;

namespace {

class SettingsRead : public DriverTest {
protected:
    // With condor_version 3 the active install folder resolves to instpath3, which ThreeLineFile
    // checks through cndrinstpath.
    SettingsRead() {
        tarvex_c.inifile = program_folder() + "Tarvex.ini";
        inst00.instpath2 = "C:\\Condor2";
        inst00.instpath3 = "C:\\Condor3";
        inst00.condor_version = 3;
    }
    // Returns read_ini's result code; cmndta001.qline is passed through as it stands.
    int read_file(const std::vector<std::string>& lines) {
        write("Tarvex.ini", crlf(lines));
        return read_ini(qverb, cmndta001.qline, qaat_0, qwrnc1, nv1);
    }

    // The starting values make untouched switches visible: qwrnc1 starts true and nv1 at -1, so a
    // file that sets neither leaves them so.
    bool qverb = false;
    bool qaat_0 = false;
    bool qwrnc1 = true;
    int nv1 = -1;
};

TEST_F(SettingsRead, ThreeLineFile) {
    // Three keys are enough for a full read: the version, a Condor 2 path of AUTO, which sets
    // qauto_c2_inst, and one destination. The other two destinations stay at XXXXX.
    EXPECT_EQ(read_file({"Tarvex Version=4400", "Condor 2 Path=AUTO", "XCsoar Destination Path=C:\\XCSoarData\\Tasks"}),
              kSettingsRead);
    EXPECT_EQ(nv1, 4400);
    EXPECT_TRUE(tarvex01.qauto_c2_inst);
    EXPECT_EQ(tarvex_c.xcsoar_tasks, "C:\\XCSoarData\\Tasks");
    EXPECT_EQ(tarvex_c.lk8000_tasks, "XXXXX");
    EXPECT_EQ(tarvex_c.seeyou_tasks, "XXXXX");
    // The install folder follows the active Condor.
    EXPECT_EQ(inst00.cndrinstpath, "C:\\Condor3");
    EXPECT_TRUE(boxes.empty());
    // Switches the file does not name are left alone, and settings it does
    // not name keep their defaults.
    EXPECT_FALSE(qverb);
    EXPECT_FALSE(qaat_0);
    EXPECT_TRUE(qwrnc1);
    EXPECT_EQ(tarvex_c.defpath, "AUTO");
    EXPECT_TRUE(tarvex01.qauto_defpath);
    // 37 is the default airspace margin, the same value the written default file carries.
    EXPECT_EQ(tarvex01.maxtaskmargin, 37);
}

TEST_F(SettingsRead, MissingData) {
    // A version alone names no destination, so the result is kSettingsMissingData with one box of
    // status 1, whose text also goes to the log.
    EXPECT_EQ(read_file({"Tarvex Version=4400"}), kSettingsMissingData);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].status, 1);
    EXPECT_EQ(boxes[0].text, "*** File " + tarvex_c.inifile + ": missing data ***");
    EXPECT_TRUE(logged(": missing data ***"));

    // The records are reset so that the next read starts from defaults, and the inifile path is
    // set again after the reset.
    reset_option_records();
    tarvex_c.inifile = program_folder() + "Tarvex.ini";
    boxes.clear();
    // A SeeYou destination is present here, yet with Condor 2 Path given as XXXXX the result is
    // still missing data.
    EXPECT_EQ(read_file({"Tarvex Version=4400", "Condor 2 Path=XXXXX", "SeeYou Destination Path=D:\\SeeYou"}),
              kSettingsMissingData);
    // The version is there, but the caller must renew the file.
    EXPECT_EQ(nv1, 4400);

    // A blank destination is not missing.
    reset_option_records();
    tarvex_c.inifile = program_folder() + "Tarvex.ini";
    EXPECT_EQ(read_file({"Tarvex Version=4400", "XCsoar Destination Path="}), kSettingsRead);
    EXPECT_EQ(tarvex_c.xcsoar_tasks, "");
}

TEST_F(SettingsRead, EveryKey) {
    // The path is "D:\" plus 240 letters, 243 characters in all, and must come back whole.
    const std::string long_path = "D:\\" + std::string(240, 'p');
    // Every key once, after a comment line and a blank line, both of which are skipped.
    const int result = read_file({
        "# comment line",
        "",
        "Tarvex Version=4401",
        "Target=lk8000",
        "Condor 1 Path=C:\\Condor",
        "Condor 2 Path=E:\\Games\\Condor2",
        "Condor root folder=E:\\Docs\\Condor",
        "XCsoar Destination Path=" + long_path,
        "LK8000 Destination Path=F:\\LK8000\\_Tasks",
        "SeeYou Destination Path=G:\\SeeYou\\Tasks",
        "Alt Cup file=H:\\Alt.cup",
        "Flightplans path=AUTO",
        "AutoLoad=1",
        "Language=FR",
        "verbose=1",
        "AAT=1",
        "Arm_start_manually=1",
        "AAT_Arm_start_manually=1",
        "Task warnings=1",
        "Task warnings file=C:\\Summary.txt",
        "Silent=1",
        "Write Default Files=2",
        "Use Polars folder=2",
        "Start height margin=150",
        "Start max speed=170",
        "Profile file=C:\\XCSoarData\\Mine.prf",
        "Airspace file=Zones.txt",
        "Crop_Airspace=0",
        "Airspace_margin=25",
        "Delete_Inactive_AS=0",
        "Units=2",
        "CUP format=0",
        "FAI_Sectors=1",
        "CUP_max_alt=0",
        "LK8000_turnpoint_numbers=1",
        "Ask_for_template=1",
        "Condor 1 warnings=0",
        "Post run script=C:\\Scripts\\after run.bat",
    });
    EXPECT_EQ(result, kSettingsRead);
    EXPECT_EQ(nv1, 4401);
    // Target=lk8000 sets qlk8000 and clears qxcs.
    EXPECT_TRUE(tarvex01.qlk8000);
    EXPECT_FALSE(tarvex01.qxcs);
    EXPECT_EQ(inst00.condor_1_path, "C:\\Condor");
    // Explicit Condor 2 and root folder paths turn the AUTO flags off and land in cndrinstpath and
    // pilot_path.
    EXPECT_FALSE(tarvex01.qauto_c2_inst);
    EXPECT_EQ(inst00.cndrinstpath, "E:\\Games\\Condor2");
    EXPECT_FALSE(tarvex01.qauto_c2_root);
    EXPECT_EQ(inst00.pilot_path, "E:\\Docs\\Condor");
    // Values are read up to a path's full length.
    EXPECT_EQ(tarvex_c.xcsoar_tasks, long_path);
    EXPECT_EQ(tarvex_c.lk8000_tasks, "F:\\LK8000\\_Tasks");
    EXPECT_EQ(tarvex_c.seeyou_tasks, "G:\\SeeYou\\Tasks");
    EXPECT_EQ(tarvex_c.altcupfile, "H:\\Alt.cup");
    EXPECT_TRUE(tarvex01.qaltcup);
    EXPECT_EQ(tarvex_c.defpath, "AUTO");
    EXPECT_TRUE(tarvex01.qauto_defpath);
    // AutoLoad maps to nauto as the value plus one: 1 gives nauto 2 with qauto on and qwait off,
    // while 2 gives nauto 3 with qwait on (see ValueRules).
    EXPECT_TRUE(tarvex01.qauto);
    EXPECT_FALSE(tarvex01.qwait);
    EXPECT_EQ(tarvex01.nauto, 2);
    // Language=FR gives nlang 3 and sets cmndta001.qfr; AUTO gives nlang 1.
    EXPECT_EQ(tarvex01.nlang, 3);
    EXPECT_TRUE(cmndta001.qfr);
    // verbose and AAT go to the caller's switches: AAT=1 turns qaat_0 on and leaves qaat_detect
    // off.
    EXPECT_TRUE(qverb);
    EXPECT_TRUE(qaat_0);
    EXPECT_FALSE(tarvex01.qaat_detect);
    EXPECT_TRUE(tarvex01.qman_arm_start_rt);
    EXPECT_TRUE(tarvex01.qman_arm_start_aat);
    EXPECT_TRUE(tarvex01.qtskwrn);
    EXPECT_EQ(tarvex_c.tskwrnfile, "C:\\Summary.txt");
    EXPECT_TRUE(tarvex01.qsilent);
    // Write Default Files=2 sets ndeftsk to 2 and turns on both qdeftsk and qdeftsklk8000.
    EXPECT_EQ(tarvex01.ndeftsk, 2);
    EXPECT_TRUE(tarvex01.qdeftsk);
    EXPECT_TRUE(tarvex01.qdeftsklk8000);
    // Use Polars folder reads as two bits, 1 for polars and 2 for maps, so 2 leaves qpolfold off
    // and qmapfold on, while 3 turns both on.
    EXPECT_FALSE(tarvex01.qpolfold);
    EXPECT_TRUE(tarvex01.qmapfold);
    EXPECT_EQ(tarvex01.start_margin, 150);
    EXPECT_EQ(rd_fpl_6.start_max_speed, 170);
    // The profile is a name; its folder is not kept.
    EXPECT_EQ(tarvex_c.prfnam, "Mine.prf");
    EXPECT_EQ(tarvex_c.airnam, "Zones.txt");
    EXPECT_FALSE(as0003.qcropas);
    // Airspace_margin is stored in maxtaskmargin.
    EXPECT_EQ(tarvex01.maxtaskmargin, 25);
    EXPECT_FALSE(as0003.qdeldup);
    // Units, like AutoLoad, is stored one above the written value: 2 gives nunit 3.
    EXPECT_EQ(tarvex01.nunit, 3);
    EXPECT_EQ(tarvex01.nform_cup, 0);
    EXPECT_TRUE(tarvex01.qfaisector);
    EXPECT_FALSE(tarvex01.qmaxalt_cup);
    EXPECT_TRUE(tarvex01.qlk_tp_num);
    EXPECT_TRUE(tarvex01.qtemplate);
    // Condor 1 warnings=0 clears qwrnc1, which the fixture starts true.
    EXPECT_FALSE(qwrnc1);
    EXPECT_EQ(tarvex_c1.scrnam, "C:\\Scripts\\after run.bat");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SettingsRead, ValueRules) {
    // Target=seeyou sets qcup, Language=auto gives nlang 1, and AAT=2 turns on qaat_detect while
    // leaving qaat_0 off.
    read_file({"Tarvex Version=4400", "XCsoar Destination Path=C:\\T", "Target=seeyou", "Language=auto",
               "AutoLoad=2", "Use Polars folder=3", "AAT=2"});
    EXPECT_TRUE(tarvex01.qcup);
    EXPECT_FALSE(tarvex01.qxcs);
    EXPECT_EQ(tarvex01.nlang, 1);
    EXPECT_TRUE(tarvex01.qwait);
    EXPECT_EQ(tarvex01.nauto, 3);
    EXPECT_TRUE(tarvex01.qpolfold);
    EXPECT_TRUE(tarvex01.qmapfold);
    EXPECT_TRUE(tarvex01.qaat_detect);
    EXPECT_FALSE(qaat_0);

    // nlang is set to 3 first, so that the empty Language putting it back to 1 shows.
    tarvex01.nlang = 3;
    // The records are not reset, so an empty Target leaves qcup on from the read before. The other
    // blank values give nlang 1, margin 37, speed 0 and nunit 1, and both folder flags stay on.
    read_file({"Tarvex Version=4400", "XCsoar Destination Path=C:\\T", "Target=", "Language=", "AutoLoad=0",
               "Use Polars folder=", "Airspace_margin=", "Start max speed=", "Write Default.tsk=", "Units=",
               "Profile file=0"});
    EXPECT_TRUE(tarvex01.qcup);
    // "0" is the profile switch off, never a profile's name.
    EXPECT_FALSE(tarvex01.qwrprf);
    EXPECT_EQ(tarvex_c.prfnam, "");
    EXPECT_EQ(tarvex01.nlang, 1);
    // AutoLoad=0 leaves qauto and qwait as they were.
    EXPECT_TRUE(tarvex01.qwait);
    EXPECT_EQ(tarvex01.nauto, 1);
    EXPECT_TRUE(tarvex01.qpolfold);
    EXPECT_TRUE(tarvex01.qmapfold);
    EXPECT_EQ(tarvex01.maxtaskmargin, 37);
    EXPECT_EQ(rd_fpl_6.start_max_speed, 0);
    EXPECT_EQ(tarvex01.ndeftsk, 0);
    EXPECT_FALSE(tarvex01.qdeftsk);
    EXPECT_EQ(tarvex01.nunit, 1);
}

TEST_F(SettingsRead, AValueItsCommentDoesNotDocumentIsRefused) {
    // The line, and how the message quotes it: the value between double
    // quotes, so that where it begins and ends shows.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"Start height margin=abc", "Start height margin=\"abc\" : not a whole number (0 - 10000 m)"},
        {"Start height margin=50.7", "Start height margin=\"50.7\" : not a whole number (0 - 10000 m)"},
        {"Start height margin=12abc", "Start height margin=\"12abc\" : not a whole number (0 - 10000 m)"},
        {"Start max speed=abc", "Start max speed=\"abc\" : not a whole number (0 - 300 km/h)"},
        {"Airspace_margin=abc", "Airspace_margin=\"abc\" : not a whole number (km)"},
        {"Airspace_margin=3\t7", "Airspace_margin=\"3\t7\" : not a whole number (km)"},
        {"Airspace_margin=3 7 ", "Airspace_margin=\"3 7\" : not a whole number (km)"},
        {"Write Default Files=7", "Write Default Files=\"7\" : out of range (0 - 2)"},
        {"AutoLoad=3", "AutoLoad=\"3\" : out of range (0 - 2)"},
        {"Units=2147483647", "Units=\"2147483647\" : out of range (0 - 2)"},
        {"Tarvex Version=4.4", "Tarvex Version=\"4.4\" : not a whole number (0 - 9999)"},
        {"Crop_Airspace=true", "Crop_Airspace=\"true\" : neither 0 nor 1"},
        {"Silent=01", "Silent=\"01\" : neither 0 nor 1"},
        {"Target=Condor", "Target=\"Condor\" : not XCSoar, LK8000, SeeYou or JSON"},
        {"Language=de", "Language=\"de\" : not AUTO, EN or FR"},
        {"Airspace file=" + std::string(257, 'a'),
         "Airspace file=\"" + std::string(257, 'a') + "\" : path too long (at most 256 characters)"},
    };
    for (const auto& [line, told] : refused) {
        write("Tarvex.ini", crlf({"Tarvex Version=4400", "XCsoar Destination Path=C:\\T", line}));
        boxes.clear();
        // A refused value stops the run, and stop_of catches the stop so its exit code can be
        // checked.
        const RunStopped stopped = stop_of([&] { read_ini(qverb, false, qaat_0, qwrnc1, nv1); });
        EXPECT_EQ(stopped.exit_code, kExitConfiguration) << line;
        ASSERT_EQ(boxes.size(), 1u) << line;
        // Here the inifile is followed by " : " with a space on each side, unlike the ": " of the
        // missing-data message.
        EXPECT_EQ(boxes[0].text, "*** File " + tarvex_c.inifile + " : " + told + " ***");
    }
    // What the comments document is taken, signs and letter case as written.
    EXPECT_EQ(read_file({"Tarvex Version=4400", "XCsoar Destination Path=C:\\T", "Start height margin=+150",
                         "Write Default Files=2", "Target=json", "Language=fr", "Crop_Airspace=1", "Units=0"}),
              kSettingsRead);
    EXPECT_EQ(tarvex01.start_margin, 150);
    EXPECT_TRUE(tarvex01.qdeftsklk8000);
    EXPECT_TRUE(tarvex01.qjson);
    EXPECT_EQ(tarvex01.nlang, 3);
}

// As Windows reads its INI files: a key in any letter case, spaces and tabs
// around a key or a value not counted.
TEST_F(SettingsRead, KeysInAnyCaseAndSpacesAndTabsAroundThemAndTheirValues) {
    // A trailing tab is cut from a value, spaces and tabs around a key and its '=' are ignored,
    // and a flag key with no '=' at all, such as "\tVerbose " or "aat\t", turns its switch on.
    EXPECT_EQ(read_file({"Tarvex Version=4400", "xcsoar destination path=C:\\XCSoarData\\Tasks\t",
                         "Airspace_margin=25\t", "Crop_Airspace\t=0", "\tDELETE_INACTIVE_AS = \t0\t ",
                         "TARGET=lk8000", "\tVerbose ", "aat\t"}),
              kSettingsRead);
    EXPECT_EQ(tarvex_c.xcsoar_tasks, "C:\\XCSoarData\\Tasks");
    EXPECT_EQ(tarvex01.maxtaskmargin, 25);
    EXPECT_FALSE(as0003.qcropas);
    EXPECT_FALSE(as0003.qdeldup);
    EXPECT_TRUE(tarvex01.qlk8000);
    EXPECT_TRUE(qverb);
    EXPECT_TRUE(qaat_0);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SettingsRead, PathsInTheFormsTheCommandLineTakes) {
    // here is the fixture folder with a trailing separator in native form. Paths inside it come
    // back as program_folder() plus the rest with backslashes, and forward slashes in drive paths
    // become backslashes. A bare profile name is kept as written.
    const std::string here = (dir_.path() / "").string();
    read_file({"Tarvex Version=4400", "XCsoar Destination Path=" + here + "XCSoarData/Tasks",
               "LK8000 Destination Path=C:/LK8000/_Tasks", "Flightplans path=" + here + "plans",
               "Airspace file=D:/Air/Zones.txt", "Post run script=" + here + "after.sh", "Profile file=Condor.prf",
               "Condor 2 Path=AUTO"});
    EXPECT_EQ(tarvex_c.xcsoar_tasks, program_folder() + "XCSoarData\\Tasks");
    EXPECT_EQ(tarvex_c.lk8000_tasks, "C:\\LK8000\\_Tasks");
    EXPECT_EQ(tarvex_c.defpath, program_folder() + "plans");
    EXPECT_EQ(tarvex_c.airnam, "D:\\Air\\Zones.txt");
    EXPECT_EQ(tarvex_c1.scrnam, program_folder() + "after.sh");
    EXPECT_EQ(tarvex_c.prfnam, "Condor.prf");
    EXPECT_TRUE(tarvex01.qauto_c2_inst);
}

TEST_F(SettingsRead, LinesAndComments) {
    qwrnc1 = false;
    // A path as long as a path field holds is a path like any other.
    const std::string longest(kPathLength, 'v');
    // A '#' after leading spaces still marks a comment, so neither commented Target is read and
    // "Target = SeeYou" wins. "Task warnings file:" uses ':' as its separator and is read. An
    // unknown key, a line with no separator and the copied list of folder values are passed over.
    read_file({"Tarvex Version=4400", "XCsoar Destination Path=C:\\T", "verbose", "AAT",
               "  # Target=LK8000", "#Target=LK8000", "Target = SeeYou", "Post run script=" + longest,
               "Task warnings file:C:\\Sum.txt", "Unknown key=1", "no separator at all",
               "0=none, 1=Polars, 2=Maps, 3=Polars and maps"});
    EXPECT_TRUE(qverb);
    EXPECT_TRUE(qaat_0);
    EXPECT_TRUE(tarvex01.qcup);
    EXPECT_FALSE(tarvex01.qlk8000);
    EXPECT_EQ(tarvex_c1.scrnam, longest);
    EXPECT_EQ(tarvex_c.tskwrnfile, "C:\\Sum.txt");
    // No Condor 1 warnings key is present, so qwrnc1 stays false.
    EXPECT_FALSE(qwrnc1);
    // A "Use Polars folder" key absent: the polar folder option is on.
    EXPECT_TRUE(tarvex01.qpolfold);

    // LF line ends read as well.
    write("Tarvex.ini", "Tarvex Version=4400\nXCsoar Destination Path=C:\\X\nSilent=1\n");
    // The file has LF line ends only, written without crlf.
    EXPECT_EQ(read_ini(qverb, false, qaat_0, qwrnc1, nv1), kSettingsRead);
    EXPECT_EQ(tarvex_c.xcsoar_tasks, "C:\\X");
    EXPECT_TRUE(tarvex01.qsilent);

    // A line holds 1024 characters: the value "1" is the last one kept, or lost.
    tarvex01.qsilent = false;
    // "Silent", 1016 spaces and "=1" make 1024 characters, so the '1' is the last one kept. With
    // 1017 spaces the line is 1025 long, the '1' is cut off and the flag stays off.
    write("Tarvex.ini", "Tarvex Version=4400\nXCsoar Destination Path=C:\\T\nSilent" + std::string(1016, ' ') + "=1\n");
    read_ini(qverb, false, qaat_0, qwrnc1, nv1);
    EXPECT_TRUE(tarvex01.qsilent);
    tarvex01.qsilent = false;
    write("Tarvex.ini", "Tarvex Version=4400\nXCsoar Destination Path=C:\\T\nSilent" + std::string(1017, ' ') + "=1\n");
    read_ini(qverb, false, qaat_0, qwrnc1, nv1);
    EXPECT_FALSE(tarvex01.qsilent);
}

TEST_F(SettingsRead, AValueTheProgramCannotUseIsToldInTheLanguageOfTheFile) {
    // -50 is a whole number but negative, and gets its own message. Language=FR follows the bad
    // line, yet the message is French, so the file's language is settled before the refused value
    // is reported.
    write("Tarvex.ini", crlf({"Tarvex Version=4400", "Airspace_margin=-50", "Language=FR"}));
    const RunStopped stopped = stop_of([&] { read_ini(qverb, false, qaat_0, qwrnc1, nv1); });
    EXPECT_EQ(stopped.exit_code, kExitConfiguration);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "*** Fichier " + tarvex_c.inifile +
                                 " : Airspace_margin=\"-50\" : la marge ne peut pas \xEAtre n\xE9gative ***");
}

TEST_F(SettingsRead, OldSingleDestinationLayout) {
    tarvex01.qlk8000 = true;
    tarvex01.qxcs = false;
    // A version below 4000 is the old layout. Its single "Destination Path" goes to the active
    // target's folder, LK8000 here, while XCSoar keeps XXXXX, and a status-0 box says the file
    // will be converted.
    EXPECT_EQ(read_file({"Tarvex Version=3800", "Destination Path=E:\\LK\\_Tasks"}), kSettingsRead);
    EXPECT_EQ(tarvex_c.lk8000_tasks, "E:\\LK\\_Tasks");
    EXPECT_EQ(tarvex_c.xcsoar_tasks, "XXXXX");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].status, 0);
    EXPECT_EQ(boxes[0].text, tarvex_c.inifile + ": version < V4.0\nFile will be converted");
    EXPECT_TRUE(logged("version < V4.0"));

    reset_option_records();
    tarvex_c.inifile = program_folder() + "Tarvex.ini";
    tarvex01.qcup = true;
    // With qcup set, "XCSoar Path" in an old-layout file goes to seeyou_tasks, so the old key
    // follows the target and not its own name.
    read_file({"Tarvex Version=3899", "XCSoar Path=E:\\SY"});
    EXPECT_EQ(tarvex_c.seeyou_tasks, "E:\\SY");
}

TEST_F(SettingsRead, FileFlags) {
    // A Flightplans path ending in a file name sets qdeffplfil and clears qauto_defpath; a folder
    // leaves qdeffplfil off.
    read_file({"Tarvex Version=4400", "XCsoar Destination Path=C:\\T", "Flightplans path=D:\\Plans\\Race.Fpl"});
    EXPECT_TRUE(tarvex01.qdeffplfil);
    EXPECT_FALSE(tarvex01.qauto_defpath);
    read_file({"Tarvex Version=4400", "XCsoar Destination Path=C:\\T", "Flightplans path=D:\\Plans"});
    EXPECT_FALSE(tarvex01.qdeffplfil);

    inst00.condor_version = 2;
    // An empty Condor 2 Path falls back to the install path of the active version, instpath2 once
    // condor_version is 2.
    read_file({"Tarvex Version=4400", "XCsoar Destination Path=C:\\T", "Condor 2 Path="});
    EXPECT_EQ(inst00.cndrinstpath, "C:\\Condor2");
}

TEST_F(SettingsRead, LanguageOfTheMessages) {
    // No destination is given, so the missing-data message comes out in the language the file
    // names.
    read_file({"Tarvex Version=4400", "Language=FR"});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "*** Fichier " + tarvex_c.inifile + " : donn\xE9" "es manquantes ***");
    tarvex01.nlang = 1;
    {
        // With nlang back at 1 (AUTO), a LANGUAGE variable of fr_FR, set only for this block, is
        // enough to set qfr.
        tarvex_test::ScopedEnv french("LANGUAGE", "fr_FR");
        read_file({"Tarvex Version=4400", "XCsoar Destination Path=C:\\T"});
        EXPECT_TRUE(cmndta001.qfr);
    }
}

TEST_F(SettingsRead, UnreadableFileEndsTheRun) {
    // No file has been written, so opening fails, the run stops with kExitConfiguration and the
    // box quotes the system's reason.
    const RunStopped stopped = stop_of([&] { read_ini(qverb, false, qaat_0, qwrnc1, nv1); });
    EXPECT_EQ(stopped.exit_code, kExitConfiguration);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "*** File " + tarvex_c.inifile + " : cannot be opened (File not found) ***");
    EXPECT_TRUE(logged("cannot be opened"));
}

}  // namespace

namespace {

TEST_F(SettingsRead, AnEmptyOrUnreadableFileTellsWhereTheLastSettingsAre) {
    // Backups: an older one, the newest, and an empty one that holds nothing.
    write("Tarvex_0000.ini", "Tarvex Version=4400\r\n");
    write("Tarvex_0001.ini", "Tarvex Version=4400\r\nTarget=LK8000\r\n");
    write("Tarvex_0002.ini", "");
    std::filesystem::last_write_time(dir_.path() / "Tarvex_0000.ini",
                                     std::filesystem::last_write_time(dir_.path() / "Tarvex_0001.ini") -
                                         std::chrono::hours(1));
    const std::string newest = program_folder() + "Tarvex_0001.ini";

    nv1 = 4400;  // no note on the old layout
    // An empty file gives missing data, and the message adds the newest non-empty backup by
    // modification time, 0001.
    EXPECT_EQ(read_file({}), kSettingsMissingData);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              "*** File " + tarvex_c.inifile + ": missing data ***\nThe last settings are in " + newest);
    EXPECT_TRUE(logged("The last settings are in " + newest));

    // A file with settings of its own that lacks data is not pointed away.
    boxes.clear();
    reset_option_records();
    tarvex_c.inifile = program_folder() + "Tarvex.ini";
    // This file has a setting of its own, the version, so no backup is pointed to.
    read_file({"Tarvex Version=4400"});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.find("last settings"), std::string::npos);

    // Unreadable, in French.
    boxes.clear();
    cmndta001.qfr = true;
    tarvex01.nlang = 3;
    std::filesystem::remove(dir_.path() / "Tarvex.ini");
    // A folder in the file's place makes opening fail. With qfr and nlang 3 set, the message and
    // the backup note both come out in French.
    std::filesystem::create_directory(dir_.path() / "Tarvex.ini");
    const RunStopped stopped = stop_of([&] { read_ini(qverb, false, qaat_0, qwrnc1, nv1); });
    EXPECT_EQ(stopped.exit_code, kExitConfiguration);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "*** Fichier " + tarvex_c.inifile +
                                 " : ouverture impossible (Le chemin est un dossier) ***\nLes derniers param\xE8tres sont dans " + newest);
}

}  // namespace
