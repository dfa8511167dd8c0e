/*
 * Tests write_map_list, which records the current landscape's map (and, for the LK8000 target, its
 * terrain) in a text list. It also tests find_xcsoar_map and find_lk8000_map, which read that list
 * back into tarvex_c. Each test runs in the OutputTest fixture: it sets the landscape and target
 * flags in globals, writes seed files and calls the function. It then compares file bytes, the
 * .bak copy, the message boxes and the log. Lists are written with CRLF line ends, so expected
 * text goes through crlf, and the last test reads back what was written.
 */
#include "taskfiles/navigation/map_lists.h"

#include "taskfiles/output_fixture.h"

#include <filesystem>
#include <string>

namespace {

using tarvex_test::crlf;

// The header a new XCSoar list starts with; its last, empty line puts a blank line before the
// first entry.
const std::vector<std::string> kXcsoarHeader = {
    "# Tarvex_maps.txt : XCSoar maps for Condor lanscapes",
    "# On each line :",
    "# Landscape_name=XCSoar_map",
    "",
};
// Same layout for the LK8000 list, whose entries hold the map and the terrain separated by a
// comma.
const std::vector<std::string> kLk8000Header = {
    "# Tarvex_LK8000_maps.txt : LK8000 maps for Condor lanscapes",
    "# On each line :",
    "# Landscape_name=MAP.LKM,TERRAIN.DEM",
    "",
};

// Takes the first vector by value, so the shared header constants stay untouched;
// with(kXcsoarHeader, {"Alps=Alps.xcm"}) yields five lines.
std::vector<std::string> with(std::vector<std::string> lines, const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

class MapListTest : public tarvex_test::OutputTest {
protected:
    // Every entry the tests write or look up is keyed by this landscape unless a test changes it.
    void SetUp() override {
        OutputTest::SetUp();
        rd_fpl_2.landscape = "Alps";
    }
    // Switches the target from the XCSoar list to the LK8000 list; write_map_list writes only the
    // list of the selected target.
    void use_lk8000() {
        tarvex01.qxcs = false;
        tarvex01.qlk8000 = true;
    }
};

TEST_F(MapListTest, FirstUseCreatesTheListWithItsHeaderAndNoBackup) {
    // The second argument is the terrain; in the XCSoar list only the map name appears in the
    // entry.
    write_map_list("Alps.xcm", " ");
    EXPECT_EQ(read("Tarvex_maps.txt"), crlf(with(kXcsoarHeader, {"Alps=Alps.xcm"})));
    EXPECT_FALSE(exists("Tarvex_maps.txt.bak"));
    // Creating the list raises no message box.
    EXPECT_TRUE(boxes.empty());

    use_lk8000();
    // Trailing spaces are trimmed from both names, so "ALPS.LKM  " and "ALPS.DEM  " become
    // "ALPS.LKM,ALPS.DEM".
    write_map_list("ALPS.LKM  ", "ALPS.DEM  ");
    EXPECT_EQ(read("Tarvex_LK8000_maps.txt"), crlf(with(kLk8000Header, {"Alps=ALPS.LKM,ALPS.DEM"})));
    EXPECT_FALSE(exists("Tarvex_LK8000_maps.txt.bak"));
}

// Matching is on the name before "=", with spaces trimmed and case kept: "Alps=old.xcm" and "
// Alps  =spaced.xcm" are dropped, while "alps=lower.xcm" and the commented line stay.
TEST_F(MapListTest, AnEntryWrittenAgainIsReplacedAndMovedToTheEnd) {
    const std::string before = crlf({
        "# my own header",
        "Alps=old.xcm",
        "# Alps=commented.xcm",
        "",
        "alps=lower.xcm",
        "Dolomiti=dolo.xcm   ",
        "  Alps  =spaced.xcm",
    });
    write("Tarvex_maps.txt", before);
    // An existing file gets no header, other lines lose their trailing spaces, and the new entry
    // is appended last.
    write_map_list("new.xcm", " ");
    EXPECT_EQ(read("Tarvex_maps.txt"), crlf({
                                           "# my own header",
                                           "# Alps=commented.xcm",
                                           "",
                                           "alps=lower.xcm",
                                           "Dolomiti=dolo.xcm",
                                           "Alps=new.xcm",
                                       }));
    // The backup holds the file byte for byte as it was before the rewrite.
    EXPECT_EQ(read("Tarvex_maps.txt.bak"), before);

    // The list keeps one entry per landscape however often it is written.
    write_map_list("newer.xcm", " ");
    EXPECT_EQ(read("Tarvex_maps.txt"), crlf({
                                           "# my own header",
                                           "# Alps=commented.xcm",
                                           "",
                                           "alps=lower.xcm",
                                           "Dolomiti=dolo.xcm",
                                           "Alps=newer.xcm",
                                       }));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MapListTest, LinesOfOtherLandscapesAreKeptWholeHoweverLong) {
    // A 308-character line (4 + 300 + 4) checks that lines are not cut at a fixed length.
    const std::string long_line = "Far=" + std::string(300, 'm') + ".xcm";
    write("Tarvex_maps.txt", long_line + "\nAlps=a.xcm\n");
    write_map_list("b.xcm", " ");
    // LF input comes back with CRLF line ends, while the backup still holds the LF bytes.
    EXPECT_EQ(read("Tarvex_maps.txt"), crlf({long_line, "Alps=b.xcm"}));
    EXPECT_EQ(read("Tarvex_maps.txt.bak"), long_line + "\nAlps=a.xcm\n");
}

TEST_F(MapListTest, TheTargetChoosesTheList) {
    write_map_list("x.xcm", " ");
    EXPECT_TRUE(exists("Tarvex_maps.txt"));
    EXPECT_FALSE(exists("Tarvex_LK8000_maps.txt"));

    std::filesystem::remove(path("Tarvex_maps.txt"));
    tarvex01.qxcs = false;
    // With qxcs cleared and qlk8000 not set here, neither list is written.
    write_map_list("x.xcm", " ");
    EXPECT_FALSE(exists("Tarvex_maps.txt"));
    EXPECT_FALSE(exists("Tarvex_LK8000_maps.txt"));
}

TEST_F(MapListTest, AListThatCannotBeOpenedIsReported) {
    // A folder at the list's path makes opening it fail.
    std::filesystem::create_directory(path("Tarvex_maps.txt"));
    write_map_list("x.xcm", " ");
    ASSERT_EQ(boxes.size(), 1u);
    // The box text is the title, a bar, the system's message, then the file message on a second
    // line.
    EXPECT_EQ(boxes[0], "Tarvex|*** The path is a folder ***\n*** Tarvex_maps.txt: Error opening ***");
    EXPECT_NE(log_text().find("*** Tarvex_maps.txt: Error opening ***"), std::string::npos);

    boxes.clear();
    // With cmndta001.qfr set, the same failure is reported in the French texts.
    cmndta001.qfr = true;
    write_map_list("x.xcm", " ");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Tarvex|*** Le chemin est un dossier ***\n*** Tarvex_maps.txt : Ouverture impossible ***");
}

TEST_F(MapListTest, AListThatCannotBeBackedUpIsNotRewritten) {
    const std::string before = crlf({"Alps=old.xcm", "Dolomiti=dolo.xcm"});
    write("Tarvex_maps.txt", before);
    // A folder at the backup path makes the copy fail.
    std::filesystem::create_directory(path("Tarvex_maps.txt.bak"));
    write_map_list("new.xcm", " ");
    // A list whose backup cannot be made keeps its old content, and the backup's name goes on
    // unwritten_files.
    EXPECT_EQ(read("Tarvex_maps.txt"), before);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Tarvex|*** The path is a folder ***\n*** Backup copy failed: \n Tarvex_maps.txt.bak");
    EXPECT_EQ(unwritten_files.names, std::vector<std::string>{"Tarvex_maps.txt.bak"});
}

TEST_F(MapListTest, AFailedRewriteKeepsTheListAndItsBackupHoldsTheBytesRead) {
    // LF line ends and no final line end: the backup holds them as they were.
    const std::string before = "# mine\nAlps=old.xcm\nDolomiti=dolo.xcm";
    write("Tarvex_maps.txt", before);
    // Fails the flush of the rewritten list with EIO.
    arm_file_fault({FileStep::flush, 1, "Tarvex_maps.txt", EIO});
    write_map_list("new.xcm", " ");
    EXPECT_EQ(read("Tarvex_maps.txt"), before);
    EXPECT_EQ(read("Tarvex_maps.txt.bak"), before);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Tarvex|*** Input/output error ***\n*** Tarvex_maps.txt: Error writing ***");
    EXPECT_EQ(unwritten_files.names, std::vector<std::string>{"Tarvex_maps.txt"});
    // A failed rewrite leaves no temporary file behind.
    EXPECT_TRUE(temporary_files().empty());
}

TEST_F(MapListTest, TheXcsoarLookupTakesTheFirstEntryOfTheLandscape) {
    // A stale name shows that a failed lookup blanks mapname.
    tarvex_c.mapname = "stale.xcm";
    EXPECT_FALSE(find_xcsoar_map());  // no list
    EXPECT_EQ(tarvex_c.mapname, "");

    const std::string long_map = std::string(120, 'L') + ".xcm";
    write("Tarvex_maps.txt", crlf({
                                 "# Alps=comment.xcm",
                                 "alps=lower.xcm",
                                 "Alps = first.xcm ",
                                 "Alps=second.xcm",
                                 "Long=" + long_map,
                             }));
    // Key and value are trimmed, "alps" does not match "Alps", and the first of the two Alps
    // entries wins.
    EXPECT_TRUE(find_xcsoar_map());
    EXPECT_EQ(tarvex_c.mapname, "first.xcm");

    rd_fpl_2.landscape = "Long";
    EXPECT_TRUE(find_xcsoar_map());
    // The 124-character map name comes back whole.
    EXPECT_EQ(tarvex_c.mapname, long_map);

    rd_fpl_2.landscape = "ALPS";
    tarvex_c.mapname = "stale.xcm";
    // Lookup is case-sensitive, so "ALPS" finds nothing and mapname is blanked again.
    EXPECT_FALSE(find_xcsoar_map());
    EXPECT_EQ(tarvex_c.mapname, "");

    // An empty line is no entry, even of a landscape without a name.
    rd_fpl_2.landscape = "";
    write("Tarvex_maps.txt", crlf({"", "Alps=a.xcm"}));
    EXPECT_FALSE(find_xcsoar_map());
}

TEST_F(MapListTest, TheLk8000LookupSplitsMapAndTerrain) {
    write("Tarvex_LK8000_maps.txt", crlf({
                                        "# Alps=C.LKM,C.DEM",
                                        "Alps=ALPS.LKM,ALPS.DEM",
                                        "Bare=BARE.LKM",
                                    }));
    // The value is split at the comma into map and terrain; the commented line is skipped.
    EXPECT_TRUE(find_lk8000_map());
    EXPECT_EQ(tarvex_c.mapname, "ALPS.LKM");
    EXPECT_EQ(tarvex_c.terrainname, "ALPS.DEM");

    rd_fpl_2.landscape = "Bare";
    EXPECT_TRUE(find_lk8000_map());
    EXPECT_EQ(tarvex_c.mapname, "BARE.LKM");
    // An entry without a comma gives an empty terrain.
    EXPECT_EQ(tarvex_c.terrainname, "");

    // Without a match the map is blanked and the terrain keeps its value.
    rd_fpl_2.landscape = "Nowhere";
    tarvex_c.terrainname = "KEPT.DEM";
    EXPECT_FALSE(find_lk8000_map());
    EXPECT_EQ(tarvex_c.mapname, "");
    EXPECT_EQ(tarvex_c.terrainname, "KEPT.DEM");
}

TEST_F(MapListTest, AWrittenEntryIsFoundAgain) {
    // Spaces and an ampersand in the map name survive the round trip.
    write_map_list("Alps & Co.xcm", " ");
    EXPECT_TRUE(find_xcsoar_map());
    EXPECT_EQ(tarvex_c.mapname, "Alps & Co.xcm");

    use_lk8000();
    rd_fpl_2.landscape = "\xC9" "crins";  // cp1252 name
    write_map_list("ECRINS.LKM", "ECRINS.DEM");
    EXPECT_TRUE(find_lk8000_map());
    EXPECT_EQ(tarvex_c.mapname, "ECRINS.LKM");
    EXPECT_EQ(tarvex_c.terrainname, "ECRINS.DEM");
    // The landscape name's bytes are written to the list unchanged, followed by CRLF.
    EXPECT_NE(read("Tarvex_LK8000_maps.txt").find("\xC9" "crins=ECRINS.LKM,ECRINS.DEM\r\n"), std::string::npos);
}

}  // namespace
