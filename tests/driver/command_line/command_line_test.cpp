/*
 * Tests how get_arguments turns the command line into option records. read puts the program name
 * before the options and parses them. stop_reading captures the console output and how the run
 * ended, for parses that stop it: help, an unknown option, too many file names or too long a path.
 * Cases cover prefix matching, the later of two targets winning, values with units and ranges,
 * warnings deferred to warn_ignored_values, resolving input names against the flight-plans folder,
 * and reading the same line twice.
 */
#include "driver/command_line/command_line.h"

#include "driver/driver_fixture.h"
#include "support/std_streams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tarvex_test::CapturedStdout;
using tarvex_test::DriverTest;
using tarvex_test::RunStopped;

namespace {

class CommandLine : public DriverTest {
protected:
    void read(const std::vector<std::string>& options) {
        // The first argument is the program name, so options begin at the second.
        std::vector<std::string> args{"tarvex"};
        args.insert(args.end(), options.begin(), options.end());
        set_command_line(args);
        get_arguments();
    }
    RunStopped stop_reading(const std::vector<std::string>& options, std::string& console) {
        CapturedStdout out;
        // The capture is finished only after the parse, so console holds everything printed, usage
        // included.
        const RunStopped stopped = stop_of([&] { read(options); });
        console = out.finish();
        return stopped;
    }
};

TEST_F(CommandLine, EachSwitchSetsItsMember) {
    // Set beforehand so that -nosc and -nomxalt show they clear these, and -cropAS shows it sets
    // its flag.
    tarvex01.qscr = true;
    tarvex01.qmaxalt_cup = true;
    as0003.qcropas = false;
    read({"-v", "-keep", "-nosc", "-line", "-auto", "-wait", "-silent", "-FAI", "-nomxalt", "-chkwp", "-manst",
          "-AATmanst", "-cropAS", "-listAS", "-nogui"});
    EXPECT_TRUE(tarvex01.qverb_0);
    EXPECT_TRUE(tarvex01.qkeepwnd);
    EXPECT_FALSE(tarvex01.qscr);
    EXPECT_TRUE(cmndta001.qline);
    EXPECT_TRUE(tarvex01.qauto);
    EXPECT_TRUE(tarvex01.qwait);
    EXPECT_TRUE(tarvex01.qsilent);
    EXPECT_TRUE(tarvex01.qfaisector);
    EXPECT_FALSE(tarvex01.qmaxalt_cup);
    EXPECT_TRUE(tarvex01.qchkwp);
    EXPECT_TRUE(tarvex01.qman_arm_start_rt);
    EXPECT_TRUE(tarvex01.qman_arm_start_aat);
    EXPECT_TRUE(as0003.qcropas);
    EXPECT_TRUE(as0003.qlistas);
    EXPECT_FALSE(tarvex01.qgui);
    // "-AATmanst" is matched before "-aat": the AAT itself stays off.
    EXPECT_FALSE(tarvex01.qaat_arg);
    EXPECT_FALSE(rd_fpl_6.qaat);
}

TEST_F(CommandLine, OptionsMatchByTheirLeadingCharacters) {
    // Each option matches by its start: "-verbose" acts as -v, "-FAIx" as -FAI and "-json1" as
    // -json, and -json leaves qxcs off.
    read({"-verbose", "-FAIx", "-json1"});
    EXPECT_TRUE(tarvex01.qverb_0);
    EXPECT_TRUE(tarvex01.qfaisector);
    EXPECT_TRUE(tarvex01.qjson);
    EXPECT_FALSE(tarvex01.qxcs);

    // "-english" sets nlang to 2 and clears qfr; "-FR" sets 3.
    read({"-english"});
    EXPECT_FALSE(cmndta001.qfr);
    EXPECT_EQ(tarvex01.nlang, 2);
    read({"-FR"});
    EXPECT_TRUE(cmndta001.qfr);
    EXPECT_EQ(tarvex01.nlang, 3);
    read({"-EN"});
    EXPECT_FALSE(cmndta001.qfr);

    // "-aatmanst" is the AAT option with no time.
    read({"-aatmanst"});
    EXPECT_TRUE(tarvex01.qaat_arg);
    EXPECT_TRUE(rd_fpl_6.qaat);
    EXPECT_FALSE(tarvex01.qman_arm_start_aat);
    EXPECT_FLOAT_EQ(tarvex01.t_aat_arg, 0.0f);

    std::string console;
    // This mixed-case spelling matches no option and ends the run with the usage code.
    const RunStopped stopped = stop_reading({"-English"}, console);
    EXPECT_EQ(stopped.exit_code, kExitUsage);
    EXPECT_NE(console.find("-English : Unrecognized option\n"), std::string::npos);
}

TEST_F(CommandLine, TargetsLaterOneWins) {
    // Each target clears the others, so only the last one on the line stays set.
    read({"-cup", "-xcs"});
    EXPECT_TRUE(tarvex01.qxcs);
    EXPECT_FALSE(tarvex01.qcup);
    read({"-xcs", "-lk8"});
    EXPECT_TRUE(tarvex01.qlk8000);
    EXPECT_FALSE(tarvex01.qxcs);
    EXPECT_FALSE(tarvex01.qcup);
    EXPECT_FALSE(tarvex01.qjson);
    read({"-lk8", "-cup"});
    EXPECT_TRUE(tarvex01.qcup);
    EXPECT_FALSE(tarvex01.qlk8000);
    read({"-cup", "-json"});
    EXPECT_TRUE(tarvex01.qjson);
    EXPECT_FALSE(tarvex01.qcup);
}

TEST_F(CommandLine, AatTime) {
    read({"-aat:120"});
    EXPECT_TRUE(tarvex01.qaat_arg);
    EXPECT_TRUE(rd_fpl_6.qaat);
    // The time after the colon goes to both records.
    EXPECT_FLOAT_EQ(tarvex01.t_aat_arg, 120.0f);
    EXPECT_FLOAT_EQ(rd_fpl_6.t_aat, 120.0f);

    // Resetting first shows that an unreadable time leaves 0, not the earlier 120.
    reset_option_records();
    reset_task_model();
    read({"-aat:abc"});
    EXPECT_TRUE(tarvex01.qaat_arg);
    EXPECT_FLOAT_EQ(tarvex01.t_aat_arg, 0.0f);

    // Without the colon, the prefix still turns the AAT on but takes no time.
    read({"-aat120"});
    EXPECT_TRUE(rd_fpl_6.qaat);
    EXPECT_FLOAT_EQ(tarvex01.t_aat_arg, 0.0f);

    read({"-aat:"});
    EXPECT_FLOAT_EQ(tarvex01.t_aat_arg, 0.0f);
}

TEST_F(CommandLine, FinishMinimumAltitude) {
    // 1500 ft × 0.3048 = 457.2 m.
    read({"-fma:1500ft"});
    EXPECT_NEAR(rd_fpl_4.finishminalt, 457.2f, 0.01f);
    // 20000 is above the 0 to 10000 m range, so the earlier value stays; -5 and abc are refused
    // the same way.
    read({"-fma:20000"});
    EXPECT_NEAR(rd_fpl_4.finishminalt, 457.2f, 0.01f);
    read({"-fma:10000"});
    EXPECT_FLOAT_EQ(rd_fpl_4.finishminalt, 10000.0f);
    read({"-fma:-5"});
    EXPECT_FLOAT_EQ(rd_fpl_4.finishminalt, 10000.0f);
    read({"-fma:abc"});
    EXPECT_FLOAT_EQ(rd_fpl_4.finishminalt, 10000.0f);
    read({"-fma:0"});
    EXPECT_FLOAT_EQ(rd_fpl_4.finishminalt, 0.0f);
    // 1e39 is beyond float range and is refused, so the 0 stays.
    read({"-fma:1e39"});
    EXPECT_FLOAT_EQ(rd_fpl_4.finishminalt, 0.0f);
    // With imperial display units a bare number is in feet.
    tarvex01.nunitalt = 1;
    read({"-fma:1000"});
    // 1000 ft × 0.3048 = 304.8 m.
    EXPECT_NEAR(rd_fpl_4.finishminalt, 304.8f, 0.01f);
}

TEST_F(CommandLine, MaximumStartSpeed) {
    read({"-mxspd:150.9"});
    // The fraction is dropped: 150.9 gives 150.
    EXPECT_EQ(tarvex01.start_max_speed_arg, 150);
    EXPECT_EQ(rd_fpl_6.start_max_speed, 150);
    // 301 is above the 300 ceiling, so 150 stays; 300 itself is accepted.
    read({"-mxspd:301"});
    EXPECT_EQ(tarvex01.start_max_speed_arg, 150);
    read({"-mxspd:300"});
    EXPECT_EQ(rd_fpl_6.start_max_speed, 300);
    read({"-mxspd:100kt"});
    // 100 kt × 1.852 = 185.2 km/h, stored as 185.
    EXPECT_EQ(rd_fpl_6.start_max_speed, 185);
    read({"-mxspd:x"});
    EXPECT_EQ(rd_fpl_6.start_max_speed, 185);
    tarvex01.nunitalt = 1;
    read({"-mxspd:50"});
    // A bare number is taken in knots here: 50 × 1.852 = 92.6, stored as 92.
    EXPECT_EQ(rd_fpl_6.start_max_speed, 92);
}

TEST_F(CommandLine, UnitsInAnyCaseAndTheValuesIgnoredAreWarnedOnce) {
    read({"-fma:1500FT", "-mxspd:80KT"});
    EXPECT_NEAR(rd_fpl_4.finishminalt, 457.2f, 0.01f);
    // Units match in any case: 80 kt is 148.2 km/h, stored as 148.
    EXPECT_EQ(rd_fpl_6.start_max_speed, 148);
    warn_ignored_values();
    // No value was refused, so no box is shown.
    EXPECT_TRUE(boxes.empty());

    // Read twice, as the start-up does: each value is told once, in the
    // language the whole line asks for.
    read({"-fma:20000", "-mxspd:abc", "-aat:2000", "-fr"});
    read({"-fma:20000", "-mxspd:abc", "-aat:2000", "-fr"});
    warn_ignored_values();
    // One box for each refused value, in the order the options appear, even though the line was
    // read twice.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].status, 2);  // a warning
    EXPECT_EQ(boxes[0].text, "*** -fma:20000 : valeur ignor\xE9" "e (un nombre de 0 \xE0 10000 m) ***");
    EXPECT_EQ(boxes[1].text, "*** -mxspd:abc : valeur ignor\xE9" "e (un nombre de 0 \xE0 300 km/h) ***");
    EXPECT_EQ(boxes[2].text, "*** -aat:2000 : valeur ignor\xE9" "e (un nombre de 0 \xE0 1440 min) ***");
    EXPECT_TRUE(logged("-fma:20000 : valeur ignor"));
    // The refused 20000 leaves the 457.2 m from the first read.
    EXPECT_NEAR(rd_fpl_4.finishminalt, 457.2f, 0.01f);
}

TEST_F(CommandLine, HelpAndErrorsEndTheRun) {
    std::string console;
    // "-hx" counts as help by prefix, and an option before it does not stop the help.
    for (const char* help : {"-help", "-h", "-hx"}) {
        const RunStopped stopped = stop_reading({"-v", help}, console);
        EXPECT_EQ(stopped.exit_code, kExitSuccess) << help;
        EXPECT_NE(console.find("Usage :\ntarvex [-help] [-v] [-line]"), std::string::npos) << console;
    }

    RunStopped stopped = stop_reading({"-xcs", "-zz"}, console);
    EXPECT_EQ(stopped.exit_code, kExitUsage);
    // The unknown option is named, then the full usage text follows.
    EXPECT_NE(console.find("-zz : Unrecognized option\nUsage :\ntarvex " + std::string(kUsageText) + "\n"),
              std::string::npos)
        << console;

    // A lone "-" is refused.
    stopped = stop_reading({"-", "a.fpl"}, console);
    EXPECT_EQ(stopped.exit_code, kExitUsage);

    stopped = stop_reading({"a.fpl", "-xcs", "b.tsk", "-v", "c.tsk"}, console);
    EXPECT_EQ(stopped.exit_code, kExitUsage);
    // Three names among the options are too many; this is told only on the console, with no box
    // and no log line.
    EXPECT_NE(console.find("*** More than 2 filenames ***\n"), std::string::npos);
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(logged("More than 2"));
}

TEST_F(CommandLine, FileNames) {
    // The file exists in the current folder, so its bare name stays as typed.
    write("Race1.fpl", "");
    read({"Race1.fpl", "C:\\Out\\x.tsk"});
    EXPECT_EQ(tarvex_c.infile, "Race1.fpl");
    EXPECT_EQ(tarvex_c.outfile, "C:\\Out\\x.tsk");

    // A host path takes the Windows form.
    read({dir_.path().string() + "/Race1.fpl"});
    EXPECT_EQ(tarvex_c.infile, program_folder() + "Race1.fpl");

    // A name whose Windows form is a character too long for a path field
    // (here by the drive a host path takes) ends the run, told in the
    // language of the options that follow it.
    const std::string name(kPathLength + 1 - program_folder().size(), 'b');
    std::string console;
    const RunStopped stopped = stop_reading({"Race1.fpl", dir_.path().string() + "/" + name, "-fr"}, console);
    EXPECT_EQ(stopped.exit_code, kExitUsage);
    ASSERT_EQ(boxes.size(), 1u);
    // The path shown whole.
    EXPECT_EQ(boxes[0].text,
              "*** " + program_folder() + name + " : chemin trop long (256 caract\xE8res au plus) ***");
}

TEST_F(CommandLine, BareInputNamesAreLookedForInTheFlightPlansFolder) {
    inst00.cndrrootpath = "C:\\users\\me\\Documents\\Condor3\\";

    // A folder without a trailing backslash gets one, and one that has it is not doubled.
    tarvex_c.defpath = "D:\\Plans";
    read({"Race1.fpl"});
    EXPECT_EQ(tarvex_c.infile, "D:\\Plans\\Race1.fpl");

    tarvex_c.defpath = "D:\\Plans\\";
    read({"Race1.fpl"});
    EXPECT_EQ(tarvex_c.infile, "D:\\Plans\\Race1.fpl");

    // The flight-plans path names one plan: its folder.
    tarvex_c.defpath = "D:\\Plans\\Usual.FPL";
    read({"Race1.fpl"});
    EXPECT_EQ(tarvex_c.infile, "D:\\Plans\\Race1.fpl");

    // "AUTO" is the FlightPlans folder of the Condor user root, without a doubled "\".
    tarvex_c.defpath = "AUTO";
    tarvex01.qauto_defpath = true;
    read({"Race1.fpl"});
    EXPECT_EQ(tarvex_c.infile, "C:\\users\\me\\Documents\\Condor3\\FlightPlans\\Race1.fpl");

    // A bare folder name lies in FlightPlans when the Condor folders are automatic.
    tarvex_c.defpath = "Club";
    tarvex01.qauto_defpath = false;
    read({"Race1.fpl"});
    EXPECT_EQ(tarvex_c.infile, "C:\\users\\me\\Documents\\Condor3\\FlightPlans\\Club\\Race1.fpl");

    // A name with a folder, or a file that exists here, stays as typed.
    read({"Other\\Race1.fpl"});
    EXPECT_EQ(tarvex_c.infile, "Other\\Race1.fpl");
    // A drive prefix counts as a folder, so the name is kept.
    read({"C:Race1.fpl"});
    EXPECT_EQ(tarvex_c.infile, "C:Race1.fpl");
    write("Here.fpl", "");
    read({"Here.fpl"});
    EXPECT_EQ(tarvex_c.infile, "Here.fpl");
}

TEST_F(CommandLine, EveryReadAppliesEveryOptionAgain) {
    read({"-lk8", "Race1.fpl"});
    // The settings file switches the target back; the second reading wins again.
    tarvex01.qlk8000 = false;
    tarvex01.qxcs = true;
    // Cleared so that the second read must set the input name again.
    tarvex_c.infile.clear();
    read({"-lk8", "Race1.fpl"});
    EXPECT_TRUE(tarvex01.qlk8000);
    EXPECT_FALSE(tarvex01.qxcs);
    EXPECT_FALSE(tarvex_c.infile.empty());

    // Members no option touches keep their values.
    tarvex01.qsilent = true;
    // An empty line applies no option, so the value set beforehand survives.
    read({});
    EXPECT_TRUE(tarvex01.qsilent);
}

}  // namespace
