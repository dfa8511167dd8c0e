/*
 * Tests write_prf and write_prf_lk8000, which rewrite a profile's airspace, polar, map, terrain,
 * waypoint and start-speed keys for the current task and keep every other line. When the profile
 * is missing, they start from a default profile. When the landscape is missing from the map list,
 * a dialog asks for the map, and the answer is recorded through the map list. Each run makes a
 * .bak copy before rewriting; a failure leaves both files intact and reports it in message boxes,
 * the log, unwritten_files and the iosp result. The fixture's run helpers call the writers with
 * fixed arguments, while answer_dialogs and arm_file_fault script dialogs and injected file
 * errors.
 */
#include "taskfiles/navigation/profile_writer.h"

#include "taskfiles/output_fixture.h"

#include <filesystem>
#include <string>

namespace {

using tarvex_test::crlf;

// Sets the landscape, an nvcnd of 2, the glider, a start speed of 150 and the XCSoar root "xcs".
// It also creates the "xcs" and "lk" folders, where default profiles and chosen map files are
// looked for.
class ProfileTest : public tarvex_test::OutputTest {
protected:
    void SetUp() override {
        OutputTest::SetUp();
        rd_fpl_2.landscape = "Alps";
        rd_fpl_0.nvcnd = 2;
        ggg001.glider = "LS8";
        rd_fpl_6.start_max_speed = 150;
        tarvex_c.xcsoar_root = "xcs";
        std::filesystem::create_directory(path("xcs"));
        std::filesystem::create_directory(path("lk"));
    }

    // The XCSoar map list knows the landscape: no dialog.
    void known_xcsoar_map() { write("Tarvex_maps.txt", crlf({"Alps=Alps.xcm"})); }
    // Lets the LK8000 list know the landscape, so no map or terrain dialog opens.
    void known_lk8000_map() { write("Tarvex_LK8000_maps.txt", crlf({"Alps=ALPS.LKM,ALPS.DEM"})); }
    void use_lk8000() {
        tarvex01.qxcs = false;
        tarvex01.qlk8000 = true;
    }

    // iosp starts at -1, so a writer that leaves it unset shows in the result; the file name of
    // the airspace argument is what ends up in a non-empty AirspaceFile value.
    int run_xcsoar(std::string& selpol) {
        int iosp = -1;
        write_prf("Condor.prf", "C:\\XCSoarData\\CondorAirspace.txt", selpol, iosp);
        return iosp;
    }
    // "unchanged" lets a test see that selpol was not touched.
    int run_xcsoar() {
        std::string selpol = "unchanged";
        return run_xcsoar(selpol);
    }
    int run_lk8000() {
        int iosp = -1;
        // Both folder arguments are "lk", so LK8000 default profiles and chosen map and terrain
        // files are looked for there.
        write_prf_lk8000("LK.prf", "lk", "C:\\LK8000\\_Airspaces\\CondorAirspace.txt", "lk", iosp);
        return iosp;
    }
};

TEST_F(ProfileTest, XcsoarKeysAreReplacedAndEverythingElseKeptWhole) {
    known_xcsoar_map();
    const std::string long_line = "LongKey=\"" + std::string(200, 'v') + "\"";
    const std::string before = crlf({
        "AirspaceFile=\"old.txt\"",
        "  PlanePath=\"old.xcp\"",
        "MapFile=\"old.xcm\"",
        "WPFile=\"old.cup\"",
        "StartMaxSpeed=\"40\"",
        "OtherKey=\"kept\"   ",
        long_line,
        "no key on this line",
        "",
        "MapFileX=\"not the map\"",
    });
    write("Condor.prf", before);
    // With a mass set, the expected polar name gains "-FXB" after the glider name.
    gggmas.fmass = 10.0f;
    std::string selpol = "unchanged";
    EXPECT_EQ(run_xcsoar(selpol), 0);
    // Replaced keys lose leading spaces, kept lines lose trailing spaces, and "MapFileX" is kept
    // because a key must match whole. AirspaceFile is emptied because nvcnd 2 without penalty
    // zones names none; StartMaxSpeed is 150 / 3.6 = 41.667 to three decimals.
    EXPECT_EQ(read("Condor.prf"), crlf({
                                      "AirspaceFile=\"\"",
                                      "PlanePath=\"%LOCAL_PATH%\\Polars\\LS8-FXB.xcp\"",
                                      "MapFile=\"%LOCAL_PATH%\\Alps.xcm\"",
                                      "WPFile=\"%LOCAL_PATH%\\Alps.cup\"",
                                      "StartMaxSpeed=\"41.667\"",
                                      "OtherKey=\"kept\"",
                                      long_line,
                                      "no key on this line",
                                      "",
                                      "MapFileX=\"not the map\"",
                                  }));
    EXPECT_EQ(read("Condor.prf.bak"), before);
    // selpol receives the polar path without the %LOCAL_PATH% prefix.
    EXPECT_EQ(selpol, "Polars\\LS8-FXB.xcp");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ProfileTest, XcsoarValuesFollowTheOptionsAndTheTask) {
    known_xcsoar_map();
    const std::string before = crlf({"AirspaceFile=\"\"", "PlanePath=\"\"", "MapFile=\"\"", "StartMaxSpeed=\"\""});

    // A penalty zone gives an airspace file; polars and maps in the data folder.
    write("Condor.prf", before);
    rd_fpl_0.nb_pz = 1;
    // Clearing qpolfold puts the polar at the root, and setting qmapfold puts the map under Maps.
    tarvex01.qpolfold = false;
    tarvex01.qmapfold = true;
    // A zero start speed is written as "0".
    rd_fpl_6.start_max_speed = 0;
    std::string selpol;
    EXPECT_EQ(run_xcsoar(selpol), 0);
    EXPECT_EQ(read("Condor.prf"), crlf({
                                      "AirspaceFile=\"%LOCAL_PATH%\\CondorAirspace.txt\"",
                                      "PlanePath=\"%LOCAL_PATH%\\LS8.xcp\"",
                                      "MapFile=\"%LOCAL_PATH%\\Maps\\Alps.xcm\"",
                                      "StartMaxSpeed=\"0\"",
                                  }));
    EXPECT_EQ(selpol, "LS8.xcp");

    // A Condor 3 plan always has one (the landscape's airspace).
    write("Condor.prf", before);
    rd_fpl_0.nb_pz = 0;
    rd_fpl_0.nvcnd = 3;
    EXPECT_EQ(run_xcsoar(), 0);
    // The first 50 bytes are the 46-character AirspaceFile line, its CRLF and "Pl", enough to show
    // the file is named with no penalty zone.
    EXPECT_EQ(read("Condor.prf").substr(0, 50), "AirspaceFile=\"%LOCAL_PATH%\\CondorAirspace.txt\"\r\nPl");
}

TEST_F(ProfileTest, AProfileWithoutTheKeysGetsNoneAdded) {
    known_xcsoar_map();
    write("Condor.prf", crlf({"A=\"1\"", "B=\"2\""}));
    std::string selpol = "unchanged";
    // selpol is set only when a PlanePath line is rewritten.
    EXPECT_EQ(run_xcsoar(selpol), 0);
    EXPECT_EQ(read("Condor.prf"), crlf({"A=\"1\"", "B=\"2\""}));
    EXPECT_EQ(selpol, "unchanged");
}

TEST_F(ProfileTest, AMissingProfileStartsFromTheDefaultProfile) {
    known_xcsoar_map();
    // The default is read from the XCSoar root when there is no profiles folder.
    write("xcs/default.prf", "WPFile=\"x\"\nPilot=\"me\"\n");
    EXPECT_EQ(run_xcsoar(), 0);
    // The copy gets CRLF line ends and a new WPFile value, while the default itself keeps its
    // bytes.
    EXPECT_EQ(read("Condor.prf"), crlf({"WPFile=\"%LOCAL_PATH%\\Alps.cup\"", "Pilot=\"me\""}));
    // No backup is made when there was no profile to back up.
    EXPECT_FALSE(exists("Condor.prf.bak"));
    EXPECT_EQ(read("xcs/default.prf"), "WPFile=\"x\"\nPilot=\"me\"\n");
}

TEST_F(ProfileTest, NoProfileAndNoDefaultProfileIsReported) {
    known_xcsoar_map();
    // kProfileNotRead is returned and no profile is created.
    EXPECT_EQ(run_xcsoar(), kProfileNotRead);
    EXPECT_FALSE(exists("Condor.prf"));
    ASSERT_EQ(boxes.size(), 2u);
    // The box lists both places a default profile is looked for, the profiles folder first.
    EXPECT_EQ(boxes[0], "Tarvex|*** File not found\n xcs\\profiles\\default.prf\n xcs\\default.prf");
    EXPECT_EQ(boxes[1], "Tarvex|Error writing: \n Condor.prf");
    const std::string log = log_text();
    EXPECT_NE(log.find("*** File not found"), std::string::npos);
    EXPECT_NE(log.find("Error writing:"), std::string::npos);

    boxes.clear();
    // With cmndta001.qfr set, both boxes use the French texts.
    cmndta001.qfr = true;
    EXPECT_EQ(run_xcsoar(), kProfileNotRead);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "Tarvex|*** Fichier non trouv\xE9 : \n xcs\\profiles\\default.prf\n xcs\\default.prf");
    EXPECT_EQ(boxes[1], "Tarvex|*** Erreur d'\xE9" "criture : \n Condor.prf");
}

TEST_F(ProfileTest, AProfileThatCannotBeWrittenIsReportedAndItsContentKept) {
    known_xcsoar_map();
    // The profile is a folder's name: it cannot be read as a profile, and the
    // default profile cannot be written over it either.
    std::filesystem::create_directory(path("Condor.prf"));
    write("xcs/default.prf", "A=\"1\"\n");
    EXPECT_NE(run_xcsoar(), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Tarvex|*** The path is a folder ***\nError writing: \n Condor.prf");
    // The folder at the profile's path is left in place.
    EXPECT_TRUE(std::filesystem::is_directory(path("Condor.prf")));
}

TEST_F(ProfileTest, AFailedBackupNeverLosesTheProfile) {
    known_xcsoar_map();
    const std::string before = crlf({"WPFile=\"old.cup\"", "Pilot=\"me\""});
    write("Condor.prf", before);
    std::filesystem::create_directory(path("Condor.prf.bak"));  // the copy cannot be made
    // The errno of the failed copy comes back through iosp.
    EXPECT_EQ(run_xcsoar(), EISDIR);
    // Not rewritten without its backup.
    EXPECT_EQ(read("Condor.prf"), before);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "Tarvex|*** The path is a folder ***\n*** Backup copy failed: \n Condor.prf.bak");
    EXPECT_EQ(boxes[1], "Tarvex|Error writing: \n Condor.prf");
    EXPECT_NE(log_text().find("Backup copy failed"), std::string::npos);
    // The backup and then the profile are listed as unwritten.
    EXPECT_EQ(unwritten_files.names, (std::vector<std::string>{"Condor.prf.bak", "Condor.prf"}));

    // A stale backup is never read back: the profile's own content is.
    std::filesystem::remove(path("Condor.prf.bak"));
    write("Condor.prf.bak", crlf({"Stale=\"1\""}));
    write("Condor.prf", crlf({"Fresh=\"2\""}));
    // The backup is refreshed from the current profile, so the stale content is gone.
    EXPECT_EQ(run_xcsoar(), 0);
    EXPECT_EQ(read("Condor.prf"), crlf({"Fresh=\"2\""}));
    EXPECT_EQ(read("Condor.prf.bak"), crlf({"Fresh=\"2\""}));
}

TEST_F(ProfileTest, AFailedRewriteKeepsTheOldProfile) {
    known_xcsoar_map();
    // LF line ends, no final line end: the backup holds the bytes as read.
    const std::string before = "WPFile=\"old.cup\"\nPilot=\"me\"";
    // Each step of the rewrite is failed in turn with ENOSPC on the profile.
    for (const FileStep step : {FileStep::create, FileStep::write, FileStep::flush, FileStep::rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        write("Condor.prf", before);
        boxes.clear();
        arm_file_fault({step, 1, "Condor.prf", ENOSPC});
        // The error comes back through iosp, while the profile and its backup still hold the
        // original bytes.
        EXPECT_EQ(run_xcsoar(), ENOSPC);
        EXPECT_EQ(read("Condor.prf"), before);
        EXPECT_EQ(read("Condor.prf.bak"), before);
        EXPECT_TRUE(temporary_files().empty());
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], "Tarvex|*** The disk is full ***\nError writing: \n Condor.prf");
    }
    // Read-only: refused, and the file stays as it is.
    std::filesystem::permissions(path("Condor.prf"), std::filesystem::perms::owner_read);
    EXPECT_EQ(run_xcsoar(), EACCES);
    EXPECT_EQ(read("Condor.prf"), before);
    // Gives the owner all permissions back after the check.
    std::filesystem::permissions(path("Condor.prf"), std::filesystem::perms::owner_all);
}

TEST_F(ProfileTest, AnEmptyProfileNeverReplacesAGoodBackup) {
    known_xcsoar_map();
    const std::string good = crlf({"WPFile=\"old.cup\"", "Pilot=\"me\""});
    write("Condor.prf.bak", good);
    write("Condor.prf", "");  // left so by a rewrite killed half way
    // The empty profile is not copied over the backup, and the run still returns 0.
    EXPECT_EQ(run_xcsoar(), 0);
    EXPECT_EQ(read("Condor.prf.bak"), good);
    EXPECT_EQ(read("Condor.prf"), "");
}

TEST_F(ProfileTest, AnUnknownLandscapeAsksForTheMapAndRecordsIt) {
    write("Condor.prf", crlf({"MapFile=\"\""}));
    write("xcs/Alps-1.xcm", "map");
    // The dialog is answered with a map file present in the XCSoar root.
    answer_dialogs({"Alps-1.xcm"});
    EXPECT_EQ(run_xcsoar(), 0);
    EXPECT_EQ(read("Condor.prf"), crlf({"MapFile=\"%LOCAL_PATH%\\Alps-1.xcm\""}));
    EXPECT_EQ(tarvex_c.mapname, "Alps-1.xcm");
    // The CRLF before the entry shows the list was created with its header.
    EXPECT_NE(read("Tarvex_maps.txt").find("\r\nAlps=Alps-1.xcm\r\n"), std::string::npos);
}

TEST_F(ProfileTest, ACancelledMapDialogRecordsNothing) {
    write("Condor.prf", crlf({"MapFile=\"\""}));
    EXPECT_EQ(run_xcsoar(), 0);  // no answer: the dialog is cancelled
    // A cancelled dialog leaves the map name empty after the folder prefix, and no list is
    // created.
    EXPECT_EQ(read("Condor.prf"), crlf({"MapFile=\"%LOCAL_PATH%\\\""}));
    EXPECT_FALSE(exists("Tarvex_maps.txt"));

    tarvex01.qmapfold = true;
    EXPECT_EQ(run_xcsoar(), 0);
    // With qmapfold set, the empty name follows the Maps folder instead.
    EXPECT_EQ(read("Condor.prf"), crlf({"MapFile=\"%LOCAL_PATH%\\Maps\\\""}));
}

TEST_F(ProfileTest, AskingAlwaysKeepsTheKnownMapWhenCancelled) {
    known_xcsoar_map();
    tarvex01.qmapalways = true;
    write("Condor.prf", crlf({"MapFile=\"\""}));
    // With qmapalways set, the dialog is shown even for a known landscape; cancelling it keeps the
    // listed map.
    EXPECT_EQ(run_xcsoar(), 0);
    EXPECT_EQ(read("Condor.prf"), crlf({"MapFile=\"%LOCAL_PATH%\\Alps.xcm\""}));

    write("xcs/Other.xcm", "map");
    answer_dialogs({"Other.xcm"});
    EXPECT_EQ(run_xcsoar(), 0);
    EXPECT_EQ(read("Condor.prf"), crlf({"MapFile=\"%LOCAL_PATH%\\Other.xcm\""}));
    // The chosen map replaces the existing entry, and the existing list gets no header.
    EXPECT_EQ(read("Tarvex_maps.txt"), crlf({"Alps=Other.xcm"}));
}

TEST_F(ProfileTest, Lk8000KeysAreReplaced) {
    use_lk8000();
    known_lk8000_map();
    const std::string before = crlf({
        "AirspaceFile=\"old.txt\"",
        "MapFile=\"old.LKM\"",
        "TerrainFile=\"old.DEM\"",
        "WPFile=\"old.cup\"",
        "PlanePath=\"kept.xcp\"",
        "StartMaxSpeed=\"kept\"",
    });
    write("LK.prf", before);
    rd_fpl_0.nb_pz = 2;
    EXPECT_EQ(run_lk8000(), 0);
    // LK8000 values are bare file names without a folder prefix; PlanePath and StartMaxSpeed are
    // left as they were.
    EXPECT_EQ(read("LK.prf"), crlf({
                                  "AirspaceFile=\"CondorAirspace.txt\"",
                                  "MapFile=\"ALPS.LKM\"",
                                  "TerrainFile=\"ALPS.DEM\"",
                                  "WPFile=\"Alps.cup\"",
                                  "PlanePath=\"kept.xcp\"",
                                  "StartMaxSpeed=\"kept\"",
                              }));
    EXPECT_EQ(read("LK.prf.bak"), before);

    // Without penalty zones a Condor 2 plan has no airspace file; the default
    // profile comes from the destination folder.
    std::filesystem::remove(path("LK.prf"));
    write("lk/DEFAULT_PROFILE.prf", crlf({"AirspaceFile=\"x\""}));
    rd_fpl_0.nb_pz = 0;
    EXPECT_EQ(run_lk8000(), 0);
    // The default profile's airspace value is replaced by an empty one.
    EXPECT_EQ(read("LK.prf"), crlf({"AirspaceFile=\"\""}));
}

// Both programs read their profiles as UTF-8: the values set are written so
// (the program's own texts are cp1252), the lines not set keep their bytes.
TEST_F(ProfileTest, ValuesSetAreUtf8AndOtherLinesKeepTheirBytes) {
    // One penalty zone makes the airspace file name appear in the profile.
    rd_fpl_0.nb_pz = 1;
    rd_fpl_2.landscape = "Pr\xE9" "alpes";
    ggg001.glider = "Ka\xEF";
    write("Tarvex_maps.txt", crlf({"Pr\xE9" "alpes=Pr\xE9" "alpes.xcm"}));
    const std::string pilot = "PilotName=\"J\xC3\xA9r\xC3\xB4me\"";  // UTF-8 already
    write("Condor.prf", crlf({"AirspaceFile=\"\"", "PlanePath=\"\"", "MapFile=\"\"", "WPFile=\"\"", pilot}));
    int iosp = -1;
    std::string selpol;
    write_prf("Condor.prf", "C:\\XCSoarData\\A\xE9rien.txt", selpol, iosp);
    EXPECT_EQ(iosp, 0);
    // Each cp1252 byte of a set value becomes its two-byte UTF-8 form, and the pilot line is
    // copied byte for byte.
    EXPECT_EQ(read("Condor.prf"), crlf({"AirspaceFile=\"%LOCAL_PATH%\\A\xC3\xA9rien.txt\"",
                                        "PlanePath=\"%LOCAL_PATH%\\Polars\\Ka\xC3\xAF.xcp\"",
                                        "MapFile=\"%LOCAL_PATH%\\Pr\xC3\xA9" "alpes.xcm\"",
                                        "WPFile=\"%LOCAL_PATH%\\Pr\xC3\xA9" "alpes.cup\"", pilot}));

    use_lk8000();
    write("Tarvex_LK8000_maps.txt", crlf({"Pr\xE9" "alpes=PR\xC9.LKM,PR\xC9.DEM"}));
    write("LK.prf", crlf({"AirspaceFile=\"\"", "MapFile=\"\"", "TerrainFile=\"\"", "WPFile=\"\"", pilot}));
    write_prf_lk8000("LK.prf", "lk", "C:\\LK8000\\_Airspaces\\A\xE9rien.txt", "lk", iosp);
    EXPECT_EQ(iosp, 0);
    EXPECT_EQ(read("LK.prf"), crlf({"AirspaceFile=\"A\xC3\xA9rien.txt\"", "MapFile=\"PR\xC3\x89.LKM\"",
                                    "TerrainFile=\"PR\xC3\x89.DEM\"", "WPFile=\"Pr\xC3\xA9" "alpes.cup\"", pilot}));
}

// Windows Notepad begins a file it saves as UTF-8 with a byte-order mark, and
// neither XCSoar nor LK8000 reads a key behind it. The mark is no part of the
// first key of a profile, a default profile or a map list; the profile is
// written without it, its backup keeps it.
TEST_F(ProfileTest, AByteOrderMarkIsNoPartOfTheFirstKey) {
    const std::string mark = "\xEF\xBB\xBF";
    const std::vector<std::string> plain = {"AirspaceFile=\"old.txt\"", "MapFile=\"\""};
    const std::vector<std::string> xcsoar = {"AirspaceFile=\"%LOCAL_PATH%\\CondorAirspace.txt\"",
                                             "MapFile=\"%LOCAL_PATH%\\Alps.xcm\""};
    const std::vector<std::string> lk8000 = {"AirspaceFile=\"CondorAirspace.txt\"", "MapFile=\"ALPS.LKM\""};
    // One case per file that can carry the mark: target, marked file, its lines and the profile
    // expected.
    struct Case {
        bool lk8000;
        std::string marked;                // the file that begins with the mark
        std::vector<std::string> lines;    // its lines
        std::vector<std::string> written;  // the profile written
    };
    const std::vector<Case> cases = {
        // XCSoar 7.44 and later list the airspace files in the first key.
        {false, "Condor.prf", {"AirspaceFileList=\"old.txt|mine.txt\"", "MapFile=\"\""},
         {"AirspaceFileList=\"%LOCAL_PATH%\\CondorAirspace.txt|mine.txt\"", xcsoar[1]}},
        {false, "xcs/default.prf", plain, xcsoar},
        {true, "lk/DEFAULT_PROFILE.prf", plain, lk8000},
        // A first line that is not set is written as read, without the mark.
        {false, "Condor.prf", {"Pilot=\"me\"", "MapFile=\"\""}, {"Pilot=\"me\"", xcsoar[1]}},
        // The map lists: the landscape of the first line is found (no dialog).
        {false, "Tarvex_maps.txt", {"Alps=Alps.xcm"}, xcsoar},
        {true, "Tarvex_LK8000_maps.txt", {"Alps=ALPS.LKM,ALPS.DEM"}, lk8000},
    };
    rd_fpl_0.nb_pz = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marked + " " + c.lines.front());
        // All files are removed, so each case starts with only the ones it writes.
        for (const char* name : {"Condor.prf", "Condor.prf.bak", "xcs/default.prf", "LK.prf", "lk/DEFAULT_PROFILE.prf",
                                 "Tarvex_maps.txt", "Tarvex_LK8000_maps.txt"}) {
            std::filesystem::remove(path(name));
        }
        tarvex01.qxcs = !c.lk8000;
        tarvex01.qlk8000 = c.lk8000;
        const std::string profile = c.lk8000 ? "LK.prf" : "Condor.prf";
        // When the marked file is a map list, the profile is written plain; otherwise the plain
        // known map list is written.
        if (c.marked.ends_with(".txt")) {
            write(profile, crlf(plain));
        } else {
            c.lk8000 ? known_lk8000_map() : known_xcsoar_map();
        }
        write(c.marked, mark + crlf(c.lines));
        EXPECT_EQ(c.lk8000 ? run_lk8000() : run_xcsoar(), 0);
        EXPECT_EQ(read(profile), crlf(c.written));
        // Only when the marked file is the profile itself is there a backup, and it keeps the
        // mark.
        if (c.marked == profile) {
            EXPECT_EQ(read(profile + ".bak"), mark + crlf(c.lines));
        }
    }
}

// XCSoar 7.45 keeps its profiles in "profiles": looked for there first, a
// new profile made beside the default profile.
TEST_F(ProfileTest, XcsoarProfilesAreLookedForInTheProfilesFolderFirst) {
    write("xcs/default.prf", "A=\"1\"\n");
    // Only the root default exists, so a new profile goes beside it.
    EXPECT_EQ(xcsoar_profile_file("xcs", "Condor.prf"), "xcs\\Condor.prf");
    std::filesystem::create_directory(path("xcs/Profiles"));
    write("xcs/Profiles/DEFAULT.prf", "B=\"2\"\n");
    // The result is spelled "profiles\\default.prf" although the folder and file were created as
    // "Profiles/DEFAULT.prf".
    EXPECT_EQ(xcsoar_default_profile("xcs"), "xcs\\profiles\\default.prf");
    // Once the profiles folder holds the default, a new profile is placed there.
    EXPECT_EQ(xcsoar_profile_file("xcs", "Condor.prf"), "xcs\\profiles\\Condor.prf");
    write("xcs/Condor.prf", "C=\"3\"\n");
    // A profile already in the root is taken from the root.
    EXPECT_EQ(xcsoar_profile_file("xcs", "Condor.prf"), "xcs\\Condor.prf");
}

TEST_F(ProfileTest, Lk8000AsksForMapAndTerrainAndRecordsTheChosenPair) {
    use_lk8000();
    write("LK.prf", crlf({"MapFile=\"\"", "TerrainFile=\"\""}));
    write("lk/ALPS.LKM", "map");
    write("lk/ALPS.DEM", "dem");
    // The two answers go to the map dialog and then to the terrain dialog.
    answer_dialogs({"ALPS.LKM", "ALPS.DEM"});
    EXPECT_EQ(run_lk8000(), 0);
    EXPECT_EQ(read("LK.prf"), crlf({"MapFile=\"ALPS.LKM\"", "TerrainFile=\"ALPS.DEM\""}));
    // The CRLF before the entry shows a new list with its header, holding the chosen pair.
    EXPECT_NE(read("Tarvex_LK8000_maps.txt").find("\r\nAlps=ALPS.LKM,ALPS.DEM\r\n"), std::string::npos);
}

TEST_F(ProfileTest, Lk8000RecordsNothingWithoutBothFiles) {
    use_lk8000();
    write("LK.prf", crlf({"MapFile=\"\"", "TerrainFile=\"\""}));
    write("lk/ALPS.LKM", "map");
    // A terrain left over from an earlier lookup must not be written or recorded.
    tarvex_c.terrainname = "FROM_AN_EARLIER_LOOKUP.DEM";
    // The map is chosen; the terrain dialog is cancelled (Escape, then the
    // key that closes the error box).
    answer_dialogs({"ALPS.LKM", "\x1b", ""});
    EXPECT_EQ(run_lk8000(), 0);
    // The chosen map is written, the terrain stays empty, and no pair is recorded.
    EXPECT_EQ(read("LK.prf"), crlf({"MapFile=\"ALPS.LKM\"", "TerrainFile=\"\""}));
    EXPECT_FALSE(exists("Tarvex_LK8000_maps.txt"));
}

TEST_F(ProfileTest, Lk8000AskingAlwaysDoesNotRecordAKnownLandscape) {
    use_lk8000();
    known_lk8000_map();
    tarvex01.qmapalways = true;
    write("LK.prf", crlf({"MapFile=\"\"", "TerrainFile=\"\""}));
    write("lk/NEW.LKM", "map");
    write("lk/NEW.DEM", "dem");
    answer_dialogs({"NEW.LKM", "NEW.DEM"});
    EXPECT_EQ(run_lk8000(), 0);
    EXPECT_EQ(read("LK.prf"), crlf({"MapFile=\"NEW.LKM\"", "TerrainFile=\"NEW.DEM\""}));
    // Unlike the XCSoar list, the LK8000 list keeps the known landscape's pair even when a new one
    // is chosen.
    EXPECT_EQ(read("Tarvex_LK8000_maps.txt"), crlf({"Alps=ALPS.LKM,ALPS.DEM"}));
}

}  // namespace
