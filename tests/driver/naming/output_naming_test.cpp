/*
 * Checks how the output file is named. set_outfile builds tarvex_c.outfile from the target, the
 * destination folders or files and the input's name, or checks an output that is already given.
 * add_aat_to_outfile later adds the -AAT mark once the plan is known to be an AAT. The fixture
 * sets destinations for XCSoar, LK8000 and SeeYou, a Condor 3 root and the XCSoar target, and
 * target() keeps ntarg and the four target flags in step. A filled outfile counts as given, so
 * name_again clears it before each rebuild.
 */
#include "driver/naming/output_naming.h"

#include "driver/conversion/conversion.h"
#include "driver/conversion/conversion_result.h"
#include "driver/driver_fixture.h"
#include "driver/naming/input_kind.h"

#include <gtest/gtest.h>

#include <string>

using tarvex_test::DriverTest;
using tarvex_test::RunStopped;

namespace {

class OutputNaming : public DriverTest {
protected:
    OutputNaming() {
        tarvex_c.xcsoar_tasks = "F:\\XCSoarData\\Tasks";
        tarvex_c.lk8000_tasks = "E:\\LK8000\\_Tasks";
        tarvex_c.seeyou_tasks = "G:\\SeeYou";
        tarvex_c.infile = "C:\\Plans\\Race1.fpl";
        inst00.cndrrootpath = "C:\\users\\me\\Documents\\Condor3\\";
        tarvex01.ntarg = kTargetTsk;
    }
    void target(int ntarg) {
        tarvex01.ntarg = ntarg;
        tarvex01.qxcs = ntarg == kTargetTsk;
        tarvex01.qlk8000 = ntarg == kTargetLkt;
        tarvex01.qcup = ntarg == kTargetCup;
        tarvex01.qjson = ntarg == kTargetJson;
    }
    void name_again() {
        tarvex_c.outfile.clear();
        set_outfile();
    }
};

TEST_F(OutputNaming, XCSoarFromTheInputName) {
    set_outfile();
    // tskname keeps the input's name with its extension, while outname and outfile take the
    // target's extension.
    EXPECT_EQ(tarvex_c.tskname, "Race1.fpl");
    EXPECT_EQ(tarvex_c.outname, "Race1.tsk");
    EXPECT_EQ(tarvex_c.outfile, "F:\\XCSoarData\\Tasks\\Race1.tsk");

    // The AAT mark is decided once the plan is read.
    rd_fpl_6.qaat = true;
    EXPECT_EQ(tarvex_c.outfile, "F:\\XCSoarData\\Tasks\\Race1.tsk");
    add_aat_to_outfile();
    // The mark goes before the extension of outfile only, and outname stays plain.
    EXPECT_EQ(tarvex_c.outfile, "F:\\XCSoarData\\Tasks\\Race1-AAT.tsk");
    EXPECT_EQ(tarvex_c.outname, "Race1.tsk");
    // Only once.
    add_aat_to_outfile();
    EXPECT_EQ(tarvex_c.outfile, "F:\\XCSoarData\\Tasks\\Race1-AAT.tsk");

    // A plan that turned out not to be an AAT keeps the plain name.
    name_again();
    rd_fpl_6.qaat = false;
    add_aat_to_outfile();
    EXPECT_EQ(tarvex_c.outfile, "F:\\XCSoarData\\Tasks\\Race1.tsk");

    // An input already marked "-AAT" is not marked twice.
    tarvex_c.infile = "C:\\Plans\\Race1-AAT.fpl";
    name_again();
    rd_fpl_6.qaat = true;
    add_aat_to_outfile();
    EXPECT_EQ(tarvex_c.outfile, "F:\\XCSoarData\\Tasks\\Race1-AAT.tsk");
}

TEST_F(OutputNaming, GivenOutputIsUsedUnchanged) {
    // No file of one format under another's name, nor without an extension:
    // a usage error, before anything is read.
    for (const char* wrong : {"D:\\Out\\x.lkt", "D:\\Out\\x", "D:\\Out\\x.tsk.txt"}) {
        // None of these names has .tsk as its final extension, so set_outfile stops with a usage
        // error that also asks for a .tsk name.
        tarvex_c.outfile = wrong;
        const RunStopped stopped = stop_of([] { set_outfile(); });
        EXPECT_EQ(stopped.exit_code, kExitUsage);
        EXPECT_EQ(stopped.text, "*** " + std::string(wrong) + " : not a .tsk file name ***\nEnter a .tsk file name");
    }
    // An upper-case .TSK is accepted and left as written.
    tarvex_c.outfile = "D:\\Out\\X.TSK";
    set_outfile();
    EXPECT_EQ(tarvex_c.outfile, "D:\\Out\\X.TSK");

    target(kTargetLkt);
    tarvex_c.outfile = "D:\\Out\\x.lkt";
    set_outfile();
    EXPECT_EQ(tarvex_c.outfile, "D:\\Out\\x.lkt");
    EXPECT_EQ(tarvex_c.outname, "x.lkt");
    rd_fpl_6.qaat = true;
    add_aat_to_outfile();
    // A given output never gets the AAT mark.
    EXPECT_EQ(tarvex_c.outfile, "D:\\Out\\x.lkt");
    // No task folder is needed for it.
    tarvex_c.xcsoar_tasks = "XXXXX";
    set_outfile();
    EXPECT_EQ(tarvex_c.outfile, "D:\\Out\\x.lkt");
}

TEST_F(OutputNaming, LK8000) {
    target(kTargetLkt);
    // ndeftsk 1 writes Default.lkt in the LK8000 folder, with no AAT mark.
    tarvex01.ndeftsk = 1;
    rd_fpl_6.qaat = true;
    set_outfile();
    add_aat_to_outfile();
    EXPECT_EQ(tarvex_c.outfile, "E:\\LK8000\\_Tasks\\Default.lkt");

    tarvex01.ndeftsk = 0;
    // With ndeftsk 0, a destination naming a file gives that file, and the AAT mark is added to
    // outfile but not to outname.
    tarvex_c.lk8000_tasks = "E:\\LK\\_Tasks\\Mine.lkt";
    name_again();
    add_aat_to_outfile();
    EXPECT_EQ(tarvex_c.outname, "Mine.lkt");
    EXPECT_EQ(tarvex_c.outfile, "E:\\LK\\_Tasks\\Mine-AAT.lkt");

    // ndeftsk 2 keeps the named file. add_aat_to_outfile is not called here, so there is no mark.
    tarvex01.ndeftsk = 2;
    name_again();
    EXPECT_EQ(tarvex_c.outfile, "E:\\LK\\_Tasks\\Mine.lkt");

    // ndeftsk 2 with a folder destination has no file name to use, so the run ends with a
    // configuration error that is shown and logged.
    tarvex_c.lk8000_tasks = "E:\\LK\\_Tasks";
    const RunStopped stopped = stop_of([&] { name_again(); });
    EXPECT_EQ(stopped.exit_code, kExitConfiguration);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Write Default Files=2 : No file name specified");
    EXPECT_TRUE(logged("Write Default Files=2 : No file name specified"));

    // A given output without the target's extension has no name to use either.
    tarvex_c.outfile = "E:\\LK\\_Tasks\\Mine.txt";
    EXPECT_EQ(stop_of([&] { set_outfile(); }).exit_code, kExitUsage);
    tarvex_c.outfile = "E:\\LK\\_Tasks\\Mine.lkt";
    set_outfile();
    EXPECT_EQ(tarvex_c.outfile, "E:\\LK\\_Tasks\\Mine.lkt");
}

TEST_F(OutputNaming, FoldersAndTargets) {
    // Trailing backslashes of a destination folder are dropped, so the name is joined with a
    // single one.
    tarvex_c.xcsoar_tasks = "F:\\XCSoarData\\Tasks\\\\";
    set_outfile();
    EXPECT_EQ(tarvex_c.outfile, "F:\\XCSoarData\\Tasks\\Race1.tsk");

    target(kTargetCup);
    name_again();
    EXPECT_EQ(tarvex_c.outfile, "G:\\SeeYou\\Race1.cup");

    target(kTargetJson);
    // JSON goes beside the input, and an input without a folder is placed in .\.
    name_again();
    EXPECT_EQ(tarvex_c.outfile, "C:\\Plans\\Race1.json");
    tarvex_c.infile = "Race1.fpl";
    name_again();
    EXPECT_EQ(tarvex_c.outfile, ".\\Race1.json");

    // A Condor flight plan made from a SeeYou task goes to Condor's FlightPlans,
    // whatever target flag the settings left on.
    target(kTargetFpl);
    tarvex01.qxcs = true;
    tarvex01.qcup_in = true;
    tarvex_c.infile = "C:\\Tasks\\task.cup";
    name_again();
    // The Condor root already ends with a backslash. FlightPlans and the input's name with .fpl
    // are added to it.
    EXPECT_EQ(tarvex_c.outfile, "C:\\users\\me\\Documents\\Condor3\\FlightPlans\\task.fpl");
}

TEST_F(OutputNaming, ADestinationNamesAFolderOrATaskFile) {
    // "folder or filename", as the settings file says, for SeeYou too.
    target(kTargetCup);
    tarvex_c.seeyou_tasks = "G:\\SeeYou\\Tasks\\Mine.CUP";
    set_outfile();
    EXPECT_EQ(tarvex_c.outfile, "G:\\SeeYou\\Tasks\\Mine.cup");  // the same file for Windows
    // destination_folder drops a final file name and trailing spaces and keeps a folder as it is.
    // A file at a drive's top gives the drive alone.
    EXPECT_EQ(destination_folder(tarvex_c.seeyou_tasks), "G:\\SeeYou\\Tasks");
    EXPECT_EQ(destination_folder("F:\\XCSoarData\\Tasks\\Mine.tsk  "), "F:\\XCSoarData\\Tasks");
    EXPECT_EQ(destination_folder("F:\\XCSoarData\\Tasks  "), "F:\\XCSoarData\\Tasks");
    EXPECT_EQ(destination_folder("F:\\Mine.tsk"), "F:");

    // The file the destination names is written, and LK8000's default task
    // beside it is its copy.
    target(kTargetLkt);
    tarvex_c.lk8000_tasks = "E:\\LK\\_Tasks\\Mine.lkt";
    tarvex01.ndeftsk = 1;
    name_again();
    EXPECT_EQ(tarvex_c.outfile, "E:\\LK\\_Tasks\\Mine.lkt");
    // With a file destination and ndeftsk 1, the named file is written and Default.lkt beside it
    // is its copy. With ndeftsk 0 there is no copy.
    EXPECT_EQ(default_task_copy(), "E:\\LK\\_Tasks\\Default.lkt");
    // Given a folder, destination_file names Default.lkt while ndeftsk is 1, and the passed
    // default name otherwise.
    const DestinationFile file = destination_file(target_facts(kTargetLkt), "E:\\LK\\_Tasks", "Race1.lkt");
    EXPECT_EQ(file.folder, "E:\\LK\\_Tasks");
    EXPECT_EQ(file.name, "Default.lkt");
    tarvex01.ndeftsk = 0;
    EXPECT_EQ(destination_file(target_facts(kTargetLkt), tarvex_c.lk8000_tasks, "Race1.lkt").name, "Mine.lkt");
    EXPECT_TRUE(default_task_copy().empty());
    const DestinationFile folder = destination_file(target_facts(kTargetTsk), "F:\\Tasks\\\\", "Race1.tsk");
    EXPECT_EQ(folder.folder, "F:\\Tasks");
    EXPECT_EQ(folder.name, "Race1.tsk");

    // Only a configured destination names a file: a JSON export goes beside
    // its input, whatever the input's folder is called.
    target(kTargetJson);
    tarvex_c.infile = "C:\\Old.tsk files\\Race1.fpl";
    name_again();
    EXPECT_EQ(tarvex_c.outfile, "C:\\Old.tsk files\\Race1.json");
}

TEST_F(OutputNaming, ExtensionsInAnyLetterCase) {
    tarvex_c.infile = "C:\\Plans\\RACE1.FPL";
    set_outfile();
    // The input's stem keeps its letter case, while the new extension is written in lower case.
    EXPECT_EQ(tarvex_c.outfile, "F:\\XCSoarData\\Tasks\\RACE1.tsk");

    target(kTargetFpl);
    tarvex01.qcup_in = true;
    tarvex_c.infile = "C:\\Tasks\\Task.Cup";
    name_again();
    EXPECT_EQ(tarvex_c.outfile, "C:\\users\\me\\Documents\\Condor3\\FlightPlans\\Task.fpl");

    // input_kind looks at the file name only. Dots in folder names do not count, .fpl.txt is a
    // flight plan, and a blank name is none.
    EXPECT_EQ(input_kind("C:\\x\\a.FPL"), InputKind::flight_plan);
    EXPECT_EQ(input_kind("a.fpl.txt"), InputKind::flight_plan);
    EXPECT_EQ(input_kind("C:\\my.cup.files\\race.fpl"), InputKind::flight_plan);
    EXPECT_EQ(input_kind("C:\\my.fpl.files\\task.CUP"), InputKind::seeyou_task);
    EXPECT_EQ(input_kind("C:\\my.fpl.files\\notes.txt"), InputKind::unknown);
    EXPECT_EQ(input_kind("   "), InputKind::none);
}

TEST_F(OutputNaming, DefaultNamesNeverGetTheAatMark) {
    // A destination naming Default.tsk, in any letter case, never gets the -AAT mark.
    tarvex_c.xcsoar_tasks = "F:\\XCSoarData\\Tasks\\Default.tsk";
    rd_fpl_6.qaat = true;
    set_outfile();
    add_aat_to_outfile();
    EXPECT_EQ(tarvex_c.outfile, "F:\\XCSoarData\\Tasks\\Default.tsk");
    tarvex_c.xcsoar_tasks = "F:\\XCSoarData\\Tasks\\default.tsk";
    name_again();
    add_aat_to_outfile();
    EXPECT_EQ(tarvex_c.outfile, "F:\\XCSoarData\\Tasks\\default.tsk");
}

TEST_F(OutputNaming, ABlankOrUnsetDestinationEndsTheRun) {
    // An empty destination stops the run with kExitConversionFailed, shown in a box with status 1
    // and logged.
    tarvex_c.xcsoar_tasks = "";
    RunStopped stopped = stop_of([&] { set_outfile(); });
    EXPECT_EQ(stopped.exit_code, kExitConversionFailed);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].status, 1);
    EXPECT_EQ(boxes[0].text, "*** No destination folder for converted XCsoar tasks ***");
    EXPECT_TRUE(logged("*** No destination folder for converted XCsoar tasks ***"));

    target(kTargetCup);
    // XXXXX counts as unset too, and with qfr the message comes in French.
    tarvex_c.seeyou_tasks = "XXXXX";
    cmndta001.qfr = true;
    stopped = stop_of([&] { set_outfile(); });
    EXPECT_EQ(stopped.exit_code, kExitConversionFailed);
    EXPECT_EQ(boxes.back().text, "*** Pas de dossier de destination pour les circuits SeeYou convertis ***");
}

TEST_F(OutputNaming, TargetOutOfRange) {
    // set_outfile knows neither 0 nor 6 as a target, and it stops the run for both.
    tarvex01.ntarg = 0;
    EXPECT_EQ(stop_of([&] { set_outfile(); }).exit_code, kExitConversionFailed);
    tarvex01.ntarg = 6;
    EXPECT_EQ(stop_of([&] { set_outfile(); }).exit_code, kExitConversionFailed);
}

}  // namespace
