/*
 * Tests the penalty-zone writer against the task model. set_zone fills one zone's floor, ceiling,
 * penalty and four corners. Each test then writes the zones, either as a whole file with write_pz
 * or after other text in an open FileWriter with write_pz_zones, and reads the lines back. Lines
 * are found by offsets built from the header, banner and per-zone line counts. Other cases cover
 * rounding and overflow of printed numbers, replacing an earlier file, failures reported through
 * status and unwritten_files, and a zone count held to the table size.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "airspace/penalty_zones.h"
#include "airspace_fixture.h"
#include "foundation/files/unwritten_files.h"
#include "platform/file_faults.h"
#include "platform/files.h"
#include "taskfiles/task/task_model.h"

namespace {

using airspace_test::AirspaceTest;
using Lines = std::vector<std::string>;

// Lines that write_pz puts before the banner; write_after_copy writes no header, so its banner
// starts after one line.
constexpr std::size_t kHeaderLines = 13;
constexpr std::size_t kBannerLines = 5;
// One zone block is a blank line, the title, a blank line, then AC, AN, AL, AH and four DP
// corners.
constexpr std::size_t kZoneLines = 11;

class PenaltyZonesTest : public AirspaceTest {
protected:
    // Zone i: floor, ceiling (m), penalty; corners at 45:3i:00 N .. + 1 minute, 6:00 .. 6:01 E.
    void set_zone(int i, float floor, float ceiling, float penalty) {
        // Row 1 of pza holds the floor, row 2 the ceiling and row 3 the penalty, each in column i.
        rd_fpl_1.pza[1][i] = floor;
        rd_fpl_1.pza[2][i] = ceiling;
        rd_fpl_1.pza[3][i] = penalty;
        // Each zone lies one minute of latitude further north: i = 10 gives 45 + 10/60 degrees,
        // printed as 45:10:00 N.
        const float lat = 45.0f + static_cast<float>(i) / 60.0f;
        const PlanePoint corners[4] = {frame_point(lat, 6.0f), frame_point(lat + 1.0f / 60.0f, 6.0f),
                                       frame_point(lat + 1.0f / 60.0f, 6.0f + 1.0f / 60.0f),
                                       frame_point(lat, 6.0f + 1.0f / 60.0f)};
        for (int k = 0; k < 4; ++k) {
            // Row 1 of pzp takes the plane x of corner k and row 2 its y; the corner order is the
            // order of the DP lines.
            rd_fpl_1.pzp[1][k][i] = corners[k].x;
            rd_fpl_1.pzp[2][k][i] = corners[k].y;
        }
    }
    // Pads to two digits, as in "PZ#03" and "45:03:00".
    static std::string two(int i) { return (i < 10 ? "0" : "") + std::to_string(i); }
};

TEST_F(PenaltyZonesTest, OneZoneAsWritten) {
    rd_fpl_0.nvcnd = 2;
    rd_fpl_0.nb_pz = 1;
    rd_fpl_2.fpl_000 = "Task.fpl";
    set_zone(0, 500.0f, 1000.0f, 10.0f);
    int status = -1;
    write_pz("pz.txt", status);
    EXPECT_EQ(status, 0);
    const Lines lines = read_lines("pz.txt");
    ASSERT_EQ(lines.size(), kHeaderLines + kBannerLines + kZoneLines);
    EXPECT_EQ(lines[0], std::string(71, '*'));
    // The title sits two lines into the banner.
    EXPECT_EQ(lines[kHeaderLines + 2], "*** CONDOR PENALTY ZONES" + std::string(44, ' ') + "***");
    const Lines zone(lines.begin() + kHeaderLines + kBannerLines, lines.end());
    // Heights are printed in feet: 500 m / 0.3048 = 1640.4, giving 1640, and 1000 m gives 3280.8,
    // rounded to 3281.
    EXPECT_EQ(zone, (Lines{"", "*** Penalty Zone #00 - Penalty =  10 pts/min", "", "AC P", "AN PZ#00 -   10 pts/min",
                           "AL  1640F AMSL", "AH  3281F AMSL", "DP 45:00:00 N 006:00:00 E", "DP 45:01:00 N 006:00:00 E",
                           "DP 45:01:00 N 006:01:00 E", "DP 45:00:00 N 006:01:00 E"}));
}

// The zones after the filtered copy, in the same whole write.
void write_after_copy(const std::string& name) {
    FileWriter out(name);
    out.write_line("FILTERED COPY");
    // Appends the banner and zones to the open writer, so they follow the copy in one file.
    write_pz_zones(out);
    EXPECT_EQ(out.close(), 0);
}

TEST_F(PenaltyZonesTest, TwoAndElevenZonesAfterTheCopy) {
    rd_fpl_0.nvcnd = 3;
    rd_fpl_0.nb_pz = 2;
    // A ceiling too large for the AH field, which then prints as five stars.
    set_zone(0, 0.0f, 30480.5f, 2.5f);
    set_zone(1, 100.0f, 200.0f, 0.0f);
    write_after_copy("pz.txt");
    Lines lines = read_lines("pz.txt");
    ASSERT_EQ(lines.size(), 1 + kBannerLines + 2 * kZoneLines);
    EXPECT_EQ(lines[0], "FILTERED COPY");
    EXPECT_EQ(lines[1], std::string(71, '*'));
    EXPECT_EQ(lines[7], "*** Penalty Zone #00 - Penalty =   3 pts/min");  // 2.5 rounded
    EXPECT_EQ(lines[11], "AL     0F AMSL");
    EXPECT_EQ(lines[12], "AH *****F AMSL");  // 100,001 ft does not fit
    // The second block starts at 1 + 5 + 11 = 17, and its AN line is 4 lines in, at 21.
    EXPECT_EQ(lines[6 + kZoneLines + 4], "AN PZ#01 -    0 pts/min");

    rd_fpl_0.nb_pz = 11;
    for (int i = 0; i < 11; ++i) {
        set_zone(i, 300.0f, 1500.0f, 20.0f);
    }
    write_after_copy("pz.txt");
    lines = read_lines("pz.txt");
    ASSERT_EQ(lines.size(), 1 + kBannerLines + 11 * kZoneLines);
    for (int i = 0; i < 11; ++i) {
        // at is the blank line that opens zone i: +1 is the title, +4 AN, +5 AL, +6 AH, +7 the
        // first corner.
        const std::size_t at = 1 + kBannerLines + i * kZoneLines;
        EXPECT_EQ(lines[at + 1], "*** Penalty Zone #" + two(i) + " - Penalty =  20 pts/min");
        EXPECT_EQ(lines[at + 4], "AN PZ#" + two(i) + " -   20 pts/min");
        // 300 m is 984.3 ft and 1500 m is 4921.3 ft.
        EXPECT_EQ(lines[at + 5], "AL   984F AMSL");
        EXPECT_EQ(lines[at + 6], "AH  4921F AMSL");
        EXPECT_EQ(lines[at + 7], "DP 45:" + two(i) + ":00 N 006:00:00 E");
    }
    // The last line is the fourth corner, south-east, of zone 10.
    EXPECT_EQ(lines.back(), "DP 45:10:00 N 006:01:00 E");
}

TEST_F(PenaltyZonesTest, AFileOfAnEarlierRunIsReplacedWhole) {
    rd_fpl_0.nvcnd = 3;
    rd_fpl_0.nb_pz = 1;
    set_zone(0, 500.0f, 1000.0f, 10.0f);
    write_file("pz.txt", "STALE ZONES OF AN EARLIER RUN\r\n");
    int status = -1;
    write_pz("pz.txt", status);
    EXPECT_EQ(status, 0);
    const Lines lines = read_lines("pz.txt");
    // A fresh line count shows that nothing of the stale text is left.
    EXPECT_EQ(lines.size(), kHeaderLines + kBannerLines + kZoneLines);
    EXPECT_EQ(lines[0], std::string(71, '*'));
}

TEST_F(PenaltyZonesTest, WriteFailureIsReported) {
    rd_fpl_0.nvcnd = 2;
    rd_fpl_0.nb_pz = 1;
    set_zone(0, 500.0f, 1000.0f, 10.0f);
    int status = 0;
    // The folder does not exist, so the write fails and its name is recorded in unwritten_files.
    write_pz("no such folder\\pz.txt", status);
    EXPECT_NE(status, 0);
    EXPECT_EQ(unwritten_files.names, Lines{"no such folder\\pz.txt"});
    // A failing flush keeps the file of the last run.
    write_file("pz.txt", "LAST RUN\r\n");
    arm_file_fault({FileStep::flush, 1, "pz.txt", EIO});
    write_pz("pz.txt", status);
    // status carries the error number of the failed step itself.
    EXPECT_EQ(status, EIO);
    EXPECT_EQ(read_file("pz.txt"), "LAST RUN\r\n");
    // Counts beyond the table are held to it.
    rd_fpl_0.nb_pz = 40;
    write_pz("pz.txt", status);
    EXPECT_EQ(status, 0);
    // Asking for 40 zones still yields 11 blocks.
    EXPECT_EQ(read_lines("pz.txt").size(), kHeaderLines + kBannerLines + 11 * kZoneLines);
}

}  // namespace
