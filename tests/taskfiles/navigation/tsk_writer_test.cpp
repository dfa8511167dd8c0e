/*
 * Checks write_tsk, which writes the task held in the rd_fpl_* records as an XML task file. Each
 * test fills the records through the WriterTest helpers, writes a file into the fixture's folder,
 * then either compares the text byte for byte or parses it with parse_xml and inspects the
 * elements by name. write_tsk reports through iost, 0 on success, so every test sets iost to -1
 * first: a call that never sets it fails the check. The tests cover the header attributes, the
 * zone written for each point, the escaping of names, the smallest and largest point counts, and a
 * file that cannot be created.
 */
#include "taskfiles/navigation/tsk_writer.h"

#include "foundation/options/option_records.h"
#include "taskfiles/task/task_model.h"
#include "taskfiles/writer_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tarvex_test::crlf_lines;
using tarvex_test::join_crlf;
using tarvex_test::set_racing_task;
using tarvex_test::elements_named;
using tarvex_test::parse_xml;
using tarvex_test::set_task;
using tarvex_test::TestPoint;
using tarvex_test::WriterTest;
using tarvex_test::XmlElement;

// The racing task of the writer tests, TP2 linked to landscape turnpoint 17
// and the finish to landscape airport 3 (-3): XCSoar's id is the number in
// its own list, 3.
void set_linked_racing_task() {
    // set_racing_task fills every record first; the two tpid values below then overwrite just
    // point 2 and the last point.
    set_racing_task();
    rd_fpl_1.tpid[2] = 17;
    // The finish is at index nb_wp - 1 of the count set_racing_task leaves. A negative tpid marks
    // an airport, and the expected text shows its id written without the sign (-3 gives id="3"); a
    // tpid of 0 gives id="0".
    rd_fpl_1.tpid[static_cast<std::size_t>(rd_fpl_0.nb_wp - 1)] = -3;
}

using TskWriter = WriterTest;

TEST_F(TskWriter, RacingTaskWithEveryZoneType) {
    set_linked_racing_task();
    int iost = -1;
    write_tsk("race.tsk", iost);
    EXPECT_EQ(iost, 0);
    // Point 0 of the task, the takeoff, is not written, so six Point elements follow the header.
    // Only TP2 (17) and the finish (3) carry a landscape id. Names come out entity-escaped, and
    // the UTF-8 bytes of "Crête" pass through unchanged.
    const std::string expected = join_crlf({
        "<Task fai_finish=\"0\" finish_min_height_ref=\"MSL\" finish_min_height=\"300\" start_max_height_ref=\"MSL\" "
        "start_max_height=\"2100\"  start_max_speed=\"41.667\" start_requires_arm=\"0\" aat_min_time=\"0\" "
        "type=\"RT\">",
        "       <Point type=\"Start\">",
        "               <Waypoint altitude=\"500\" comment=\"Alt. limits=0-2000\" id=\"0\" name=\"Start [0-20]\">",
        "                       <Location latitude=\"45.00000\" longitude=\"6.00000\"/>",
        "               </Waypoint>",
        "               <ObservationZone length=\"2000\" type=\"Line\"/>",
        "       </Point>",
        "       <Point type=\"Turn\">",
        "               <Waypoint altitude=\"613\" comment=\"Alt. limits=0-2460\" id=\"17\" name=\"TP2 [0-25]\">",
        "                       <Location latitude=\"45.25000\" longitude=\"6.00000\"/>",
        "               </Waypoint>",
        "               <ObservationZone radius=\"500\" type=\"Cylinder\"/>",
        "       </Point>",
        "       <Point type=\"Turn\">",
        "               <Waypoint altitude=\"700\" comment=\"\" id=\"0\" name=\"B&amp;B &quot;Q&quot; &lt;x&gt;\">",
        "                       <Location latitude=\"45.25000\" longitude=\"6.50000\"/>",
        "               </Waypoint>",
        "               <ObservationZone angle=\"90\" radius=\"3000\" type=\"SymmetricQuadrant\"/>",
        "       </Point>",
        "       <Point type=\"Turn\">",
        "               <Waypoint altitude=\"800\" comment=\"\" id=\"0\" name=\"Cr\xC3\xAAte\">",
        "                       <Location latitude=\"45.00000\" longitude=\"6.50000\"/>",
        "               </Waypoint>",
        "               <ObservationZone start_radial=\"135\" end_radial=\"315\" radius=\"3000\" type=\"Sector\"/>",
        "       </Point>",
        "       <Point type=\"Turn\">",
        "               <Waypoint altitude=\"900\" comment=\"Condor window : alt. limits=1000-2000\" id=\"0\" "
        "name=\"TP5 [10-20]\">",
        "                       <Location latitude=\"45.00000\" longitude=\"7.00000\"/>",
        "               </Waypoint>",
        "               <ObservationZone start_radial=\"30\" end_radial=\"210\" radius=\"1000\" type=\"Sector\"/>",
        "       </Point>",
        "       <Point type=\"Finish\">",
        "               <Waypoint altitude=\"250\" comment=\"\" id=\"3\" name=\"Finish\">",
        "                       <Location latitude=\"45.25000\" longitude=\"-7.12500\"/>",
        "               </Waypoint>",
        "               <ObservationZone start_radial=\"338\" end_radial=\"23\" radius=\"3000\" type=\"Sector\"/>",
        "       </Point>",
        "</Task>",
        "",
        "<!-- created by Tarvex V4.4.0.0 -->",
        "",
    });
    const std::string written = read_file("race.tsk");
    // A whole-file comparison, so any change to spacing, attribute order, number format or line
    // ends fails here.
    EXPECT_EQ(written, expected);

    std::vector<XmlElement> elements;
    std::string error;
    // Parsing the text back checks that the escaped name decodes to its raw characters, and that
    // the UTF-8 name survives as the same bytes.
    ASSERT_TRUE(parse_xml(written, elements, error)) << error;
    const std::vector<XmlElement> waypoints = elements_named(elements, "Waypoint");
    ASSERT_EQ(waypoints.size(), 6u);
    EXPECT_EQ(waypoints[2].attribute("name"), "B&B \"Q\" <x>");
    EXPECT_EQ(waypoints[3].attribute("name"), "Cr\xC3\xAAte");
}

TEST_F(TskWriter, AatHeaderAndAreas) {
    // The first entry is the takeoff, which is not written, so five entries give four Point
    // elements.
    set_task({{"T", 0, -1000}, {"S", 0, 0, 0, 3000, 360}, {"A1", 0, 30000, 0, 20000, 360},
              {"A2", -30000, 30000, 0, 20000, 360}, {"F", -30000, 0, 0, 1000, 360}});
    rd_fpl_6.qaat = true;
    // t_aat is in minutes here: 180 becomes aat_min_time="10800", 180 × 60 seconds.
    rd_fpl_6.t_aat = 180.0f;
    // The manual arm gives start_requires_arm="1". With no window at the start and no limits set,
    // both heights in the header are 0.
    tarvex01.qman_arm_start_aat = true;
    tarvex01.start_margin = 0;
    int iost = -1;
    write_tsk("aat.tsk", iost);
    ASSERT_EQ(iost, 0);
    const std::vector<std::string> lines = crlf_lines(read_file("aat.tsk"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0],
              "<Task fai_finish=\"0\" finish_min_height_ref=\"MSL\" finish_min_height=\"0\" "
              "start_max_height_ref=\"MSL\" start_max_height=\"0\"  start_max_speed=\"0\" start_requires_arm=\"1\" "
              "aat_min_time=\"10800\" type=\"AAT\">");
    std::vector<XmlElement> elements;
    std::string error;
    ASSERT_TRUE(parse_xml(read_file("aat.tsk"), elements, error)) << error;
    const std::vector<XmlElement> points = elements_named(elements, "Point");
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[0].attribute("type"), "Start");
    // With qaat set, every point between the start and the finish is written as an Area, not a
    // Turn.
    EXPECT_EQ(points[1].attribute("type"), "Area");
    EXPECT_EQ(points[2].attribute("type"), "Area");
    EXPECT_EQ(points[3].attribute("type"), "Finish");
}

TEST_F(TskWriter, StartAndFinishHeights) {
    // Each call rewrites the file from the records as they stand and returns its first line, the
    // Task element. Records changed earlier in the test carry over, so the order of the steps
    // below matters.
    const auto header = [this]() {
        int iost = -1;
        write_tsk("h.tsk", iost);
        EXPECT_EQ(iost, 0);
        return crlf_lines(read_file("h.tsk")).at(0);
    };
    const auto has = [](const std::string& line, const std::string& part) {
        return line.find(part) != std::string::npos;
    };
    set_task({{"T", 0, 0}, {"S", 0, 0, 0, 1000, 180}, {"F", 0, 10000, 200.0f, 1000, 180}});
    RdFpl1& t = rd_fpl_1;
    // Window start: centre + half height + margin.
    t.tpsec[1] = 1;
    t.tphei[1] = 1000.0f;
    t.tpalt[1] = 1500.0f;
    // tpsec 1 marks a window: 1500 + 1000 / 2 = 2000, plus the start margin the fixture leaves
    // (100 here), gives 2100.
    EXPECT_TRUE(has(header(), "start_max_height=\"2100\""));
    // Classic start: 9999 is no limit; 9998 counts.
    t.tpsec[1] = 0;
    t.tphei[1] = 9999.0f;
    EXPECT_TRUE(has(header(), "start_max_height=\"0\""));
    t.tphei[1] = 9998.0f;
    // 9998 + 100 margin = 10098. Only 9999 exactly is taken as "no limit".
    EXPECT_TRUE(has(header(), "start_max_height=\"10098\""));
    // Finish: the plan's minimum altitude when the sector has none of its own.
    rd_fpl_4.finishminalt = 300.0f;
    // On a finish point, tpwid holds the sector's own minimum height. At 0 the header falls back
    // to finishminalt.
    t.tpwid[2] = 0.0f;
    EXPECT_TRUE(has(header(), "finish_min_height=\"300\""));
    t.tpwid[2] = 250.0f;
    EXPECT_TRUE(has(header(), "finish_min_height=\"250\""));
    // Window finish: centre less half height.
    t.tpsec[2] = 1;
    t.tpalt[2] = 1000.0f;
    t.tphei[2] = 500.0f;
    // 1000 − 500 / 2 = 750. No margin is added at the finish.
    EXPECT_TRUE(has(header(), "finish_min_height=\"750\""));
}

TEST_F(TskWriter, WindowRadialsAndLines) {
    set_task({{"T", 0, 0}, {"S", 0, 0, 0, 1000, 180}, {"W", 0, 10000, 0, 1000, 180}, {"F", 0, 20000, 0, 1000, 180}});
    RdFpl1& t = rd_fpl_1;
    t.tpsec[2] = 1;
    // The window's radius is half its width, rounded: 3001 / 2 = 1500.5 is written as "1501".
    t.tpwid[2] = 3001.0f;
    // The zone of the given written point, counted from 1: point 1 is the start, because the
    // takeoff is not written.
    const auto zone = [this](int point) {
        int iost = -1;
        write_tsk("w.tsk", iost);
        std::vector<XmlElement> elements;
        std::string error;
        EXPECT_TRUE(parse_xml(read_file("w.tsk"), elements, error)) << error;
        return elements_named(elements, "ObservationZone").at(static_cast<std::size_t>(point - 1));
    };
    t.tpazi[2] = 10.0f;
    XmlElement oz = zone(2);
    // The radials are the azimuth + 90 and + 270: 10 gives 100 and 280.
    EXPECT_EQ(oz.attribute("start_radial"), "100");
    EXPECT_EQ(oz.attribute("end_radial"), "280");
    EXPECT_EQ(oz.attribute("radius"), "1501");
    EXPECT_EQ(oz.attribute("type"), "Sector");
    t.tpazi[2] = 270.0f;  // exactly 360 stays 360
    oz = zone(2);
    // 270 + 90 = 360 is written as "360", not folded to 0, while 270 + 270 = 540 folds to 180.
    EXPECT_EQ(oz.attribute("start_radial"), "360");
    EXPECT_EQ(oz.attribute("end_radial"), "180");
    // "TPAzimuth=45" of a plan holding degrees where Condor writes radians
    // reads as 2578 degrees: the radials are brought into 0..360.
    t.tpazi[2] = 2578.0f;
    oz = zone(2);
    // 2578 + 90 = 2668, less 7 × 360 = 148; 2578 + 270 = 2848 gives 328.
    EXPECT_EQ(oz.attribute("start_radial"), "148");
    EXPECT_EQ(oz.attribute("end_radial"), "328");
    t.tpazi[2] = -2578.0f;
    oz = zone(2);
    // -2578 + 90 = -2488, plus 7 × 360 = 32; -2578 + 270 gives 212.
    EXPECT_EQ(oz.attribute("start_radial"), "32");
    EXPECT_EQ(oz.attribute("end_radial"), "212");
    // Only the start and the finish become lines.
    EXPECT_EQ(zone(1).attribute("type"), "Line");
    EXPECT_EQ(zone(1).attribute("length"), "2000");
    EXPECT_EQ(zone(3).attribute("type"), "Line");
    // A straight-through 180° turnpoint faces the right-hand side.
    t.tpsec[2] = 0;
    oz = zone(2);
    EXPECT_EQ(oz.attribute("type"), "Sector");
    EXPECT_EQ(oz.attribute("start_radial"), "0");
    EXPECT_EQ(oz.attribute("end_radial"), "180");
}

TEST_F(TskWriter, TwoAndThirtyOneTurnpoints) {
    // A takeoff and a start only: the single Point written stays a Start and does not become a
    // Finish.
    set_task({{"T", 0, 0}, {"S", 0, 0, 0, 1000, 180}});
    int iost = -1;
    write_tsk("one.tsk", iost);
    ASSERT_EQ(iost, 0);
    std::vector<XmlElement> elements;
    std::string error;
    ASSERT_TRUE(parse_xml(read_file("one.tsk"), elements, error)) << error;
    std::vector<XmlElement> points = elements_named(elements, "Point");
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].attribute("type"), "Start");

    std::vector<TestPoint> many;
    // Points alternate from one side to the other with a growing step, and every third point has a
    // 45 angle instead of 360, so both zone kinds appear.
    for (int n = 0; n < kTurnpointSlots; ++n) {
        const float step = static_cast<float>(n);
        many.push_back({"P" + std::to_string(n), 5000.0f * step * (n % 2 == 0 ? 1.0f : -1.0f), 4000.0f * step, 0,
                        500, n % 3 == 0 ? 45 : 360});
    }
    set_task(many);
    write_tsk("many.tsk", iost);
    ASSERT_EQ(iost, 0);
    ASSERT_TRUE(parse_xml(read_file("many.tsk"), elements, error)) << error;
    points = elements_named(elements, "Point");
    // kTurnpointSlots entries less the unwritten takeoff. The last name, P30, shows the loop ran
    // to n = 30, so all 31 slots were filled.
    ASSERT_EQ(points.size(), 30u);
    EXPECT_EQ(points.back().attribute("type"), "Finish");
    EXPECT_EQ(elements_named(elements, "Waypoint").back().attribute("name"), "P30");
}

TEST_F(TskWriter, EmptyTaskAndUnwritableFile) {
    int iost = -1;
    // The fixture leaves the records at their start values, so this is a task with no points. The
    // file must still be written and parse as XML.
    write_tsk("empty.tsk", iost);
    EXPECT_EQ(iost, 0);
    std::vector<XmlElement> elements;
    std::string error;
    EXPECT_TRUE(parse_xml(read_file("empty.tsk"), elements, error)) << error;
    EXPECT_TRUE(elements_named(elements, "Point").empty());

    // The folder does not exist, so the file cannot be created and iost must come back nonzero.
    write_tsk("no such folder\\x.tsk", iost);
    EXPECT_NE(iost, 0);
}

}  // namespace
