/*
 * Tests for write_json, which writes a task as a "tasks" array; each entry has a name, a colour
 * and "legs", where a leg is either a position [lat, lon] or a marker [kind, radius]. The fixture
 * sets one UTM frame so that test points given in metres and the expected positions both convert
 * through xytolatlon and latlontoxy. Some tests compare the output byte for byte, CRLF line
 * endings included. Others parse it with nlohmann::json and compare the legs through signature().
 */
#include "taskfiles/navigation/json_writer.h"

#include "foundation/frame/utm_frame.h"
#include "foundation/numbers/number_text.h"
#include "foundation/options/option_records.h"
#include "taskfiles/task/landscape_records.h"
#include "taskfiles/task/task_model.h"
#include "taskfiles/writer_support.h"
#include "taskfiles/zone32_frame.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using tarvex_test::set_task;
using tarvex_test::TestPoint;
using tarvex_test::WriterTest;

// In the frame of set_zone32_frame.
class JsonWriter : public WriterTest {
protected:
    // The frame is set after the base SetUp, so position_lines and the latlontoxy round trip below
    // use the same frame as the writer.
    void SetUp() override {
        WriterTest::SetUp();
        tarvex_test::set_zone32_frame();
    }

    // On a parse error this records a failure with the raw bytes and returns a null document, so a
    // test can still check is_null instead of stopping.
    json parsed(const std::string& name) const {
        const std::string bytes = read_file(name);
        json document;
        try {
            document = json::parse(bytes);
        } catch (const json::parse_error& error) {
            ADD_FAILURE() << error.what() << "\n" << bytes;
        }
        return document;
    }
};

// The two lines of a point element's values, as written.
std::vector<std::string> position_lines(float x, float y) {
    // The conversion must report 1; the latitude line ends with the comma that separates it from
    // the longitude, both indented 15 spaces and formatted with the writer's own F12.5 number
    // format.
    float lat = 0.0f;
    float lon = 0.0f;
    EXPECT_EQ(xytolatlon(x, y, lat, lon), 1);
    return {"               " + f2b(lat, "(F12.5)") + ",", "               " + f2b(lon, "(F12.5)")};
}

// A leg element in short: "P" for a position, else the marker and its radius.
std::vector<std::string> signature(const json& legs) {
    // For example ["L", 1000] gives "L1000" and a [lat, lon] pair gives "P", so a whole leg list
    // can be compared as one vector.
    std::vector<std::string> kinds;
    for (const json& leg : legs) {
        if (leg.at(0).is_string()) {
            kinds.push_back(leg.at(0).get<std::string>() + std::to_string(leg.at(1).get<int>()));
        } else {
            kinds.push_back("P");
        }
    }
    return kinds;
}

TEST_F(JsonWriter, FlightPlanWithAPenaltyZoneLineByLine) {
    // The first entry, T, gives no leg: the legs begin at S, whose angle of 180 is written as an L
    // marker, and the 360 of F as a C marker.
    set_task({{"T", 0, -5000}, {"S", 1000, 2000, 0, 1000, 180}, {"F", 3000, 4000, 0, 500, 360}});
    // One penalty zone, index 0 of pzp, is stored as x in row 1 and y in row 2; it is written as
    // its own task "Zone#0" in red.
    rd_fpl_0.nb_pz = 1;
    const float corners[4][2] = {{100, 100}, {200, 100}, {200, 300}, {100, 300}};
    for (int c = 0; c < 4; ++c) {
        rd_fpl_1.pzp[1][c][0] = corners[c][0];
        rd_fpl_1.pzp[2][c][0] = corners[c][1];
    }
    int iost = -1;
    write_json("My task.json", iost);
    ASSERT_EQ(iost, 0);

    std::vector<std::string> expected = {"{", "   \"tasks\":[", "      {", "         \"name\":\"My task\",",
                                         "         \"color\":\"0000FF\",", "         \"legs\":["};
    // The closing bracket is passed in because points inside a zone carry their comma on "],"
    // while task points are followed by a separate "," line before their marker.
    const auto point = [&expected](float x, float y, const std::string& closing) {
        expected.push_back("            [");
        for (const std::string& line : position_lines(x, y)) {
            expected.push_back(line);
        }
        expected.push_back("            " + closing);
    };
    const auto marker = [&expected](const std::string& kind, const std::string& radius, const std::string& closing) {
        for (const std::string& line : {std::string("            ,"), std::string("            ["),
                                        "               \"" + kind + "\",", "               " + radius,
                                        "            " + closing}) {
            expected.push_back(line);
        }
    };
    point(1000, 2000, "]");
    marker("L", "1000", "],");
    point(3000, 4000, "]");
    marker("C", "500", "]");
    // The flight plan object and the zone object are separated by a line holding only a comma.
    for (const char* line : {"         ]", "      }", "      ,", "      {", "         \"name\":\"Zone#0\",",
                             "         \"color\":\"FF0000\",", "         \"legs\":["}) {
        expected.push_back(line);
    }
    for (int c = 0; c < 4; ++c) {
        point(corners[c][0], corners[c][1], "],");
    }
    // The zone ring is closed by writing its first corner again, giving five points for four
    // corners.
    point(corners[0][0], corners[0][1], "]");
    for (const char* line : {"         ]", "      }", "   ]", "}"}) {
        expected.push_back(line);
    }
    std::string text;
    for (const std::string& line : expected) {
        // Every line, the last included, ends in CRLF.
        text += line + "\r\n";
    }
    EXPECT_EQ(read_file("My task.json"), text);
    EXPECT_FALSE(parsed("My task.json").is_null());
}

TEST_F(JsonWriter, FlightPlanDrawingsGateAndZones) {
    set_task({{"T", 0, -5000},
              {"S", 0, 0, 0, 1000, 180},
              {"TP2", 0, 20000, 0, 3000, 360},
              {"TP3", -20000, 20000, 0, 1000, 180},
              {"TP4", -20000, 0, 0, 500, 90},
              {"F", -40000, 0, 0, 500, 360}});
    // With qfaisector set the flight plan is written twice: once with drawn zones and a gate, and
    // once with only the points and Q markers, as tasks[0] and tasks[1].
    tarvex01.qfaisector = true;
    rd_fpl_0.nb_pz = 2;
    int iost = -1;
    write_json("C:\\Tasks\\Race.JSON", iost);  // missing drive: the open fails
    EXPECT_NE(iost, 0);
    write_json("Race.JSON", iost);
    ASSERT_EQ(iost, 0);
    const json document = parsed("Race.JSON");
    const json& tasks = document.at("tasks");
    // Two flight plans plus two zones; the name is the file name without its ".JSON" extension.
    ASSERT_EQ(tasks.size(), 4u);
    EXPECT_EQ(tasks[0].at("name"), "Race");
    EXPECT_EQ(tasks[1].at("name"), "Race");
    EXPECT_EQ(tasks[1].at("color"), "0000FF");
    EXPECT_EQ(tasks[2].at("name"), "Zone#0");
    EXPECT_EQ(tasks[3].at("name"), "Zone#1");
    EXPECT_EQ(tasks[3].at("color"), "FF0000");
    EXPECT_EQ(tasks[3].at("legs").size(), 5u);
    EXPECT_EQ(tasks[3].at("legs")[0], tasks[3].at("legs")[4]);

    // Traced: S, L1000, TP2, C3000, then TP3 at index 4, the gate points at 5 to 10, TP3 again at
    // 11, TP4, Q500, F, C500.
    EXPECT_EQ(signature(tasks[0].at("legs")),
              (std::vector<std::string>{"P", "L1000", "P", "C3000", "P", "P", "P", "Q1000", "P", "Q1000", "P", "P",
                                        "P", "Q500", "P", "C500"}));
    EXPECT_EQ(signature(tasks[1].at("legs")),
              (std::vector<std::string>{"P", "P", "P", "P", "Q2000", "P", "Q2000"}));

    // The gate: 60 m either side of the turnpoint, its middle set back 60 m.
    const json& legs = tasks[0].at("legs");
    // Turns a written leg back into frame metres; the 2 m tolerance below covers the rounding of
    // the written degrees.
    const auto frame = [&legs](int i) {
        float x = 0.0f;
        float y = 0.0f;
        latlontoxy(legs[static_cast<std::size_t>(i)][0].get<float>(), legs[static_cast<std::size_t>(i)][1].get<float>(),
                   x, y);
        return std::make_pair(x, y);
    };
    const auto distance = [&frame](int i, int j) {
        const auto [xi, yi] = frame(i);
        const auto [xj, yj] = frame(j);
        return std::hypot(xi - xj, yi - yj);
    };
    EXPECT_NEAR(distance(4, 11), 0.0, 2.0);  // the turnpoint is written again after the gate
    EXPECT_NEAR(distance(5, 4), 60.0, 2.0);
    // 84.85 is 60 times the square root of 2: the corners lie 60 m to the side and 60 m back from
    // the turnpoint.
    EXPECT_NEAR(distance(6, 4), 84.85, 2.0);
    EXPECT_NEAR(distance(8, 4), 84.85, 2.0);
    EXPECT_NEAR(distance(10, 4), 60.0, 2.0);
    EXPECT_NEAR(distance(5, 10), 120.0, 2.0);
}

TEST_F(JsonWriter, StraightThroughLineTurnpointGetsASectorMarker) {
    // TP lies on the straight line from S to F; without qfaisector only one flight plan is
    // written, and its angle of 180 still gives a Q marker.
    set_task({{"T", 0, -5000}, {"S", 0, 0, 0, 1000, 180}, {"TP", 0, 10000, 0, 800, 180}, {"F", 0, 20000, 0, 500, 360}});
    int iost = -1;
    write_json("s.json", iost);
    ASSERT_EQ(iost, 0);
    const json document = parsed("s.json");
    ASSERT_EQ(document.at("tasks").size(), 1u);
    EXPECT_EQ(signature(document.at("tasks")[0].at("legs")),
              (std::vector<std::string>{"P", "L1000", "P", "Q800", "P", "C500"}));
}

TEST_F(JsonWriter, SeeYouTaskLineByLine) {
    // With qcup_in the positions come from tplat and tplon in degrees rather than from the frame,
    // and each is written in its shortest form, such as "46" rather than "46.00000".
    tarvex01.qcup_in = true;
    tarvex01.qfaisector = true;
    rd_fpl_0.nb_wp = 4;
    const float lat[] = {0.0f, 45.5f, 45.75f, 46.0f};
    const float lon[] = {0.0f, 6.25f, 6.5f, -6.125f};
    for (int n = 1; n < 4; ++n) {
        rd_fpl_1.tplat[n] = lat[n];
        rd_fpl_1.tplon[n] = lon[n];
    }
    RdCup1& cup = rd_cup_1;
    // The radius is rounded when written: 1000.4 gives 1000 and 2999.5 below gives 3000.
    cup.cuprad[1][1] = 1000.4f;  // a line as SeeYou writes one ("A1=180,Line=1"); no second zone
    cup.cupang[1][1] = 180.0f;
    cup.cupline[1] = true;
    // With qfaisector set, the second flight plan writes this point as Q10000, while the first
    // keeps the inner cylinder as C500.
    cup.cuprad[1][2] = 10000.0f;  // FAI sector with a cylinder inside
    cup.cupang[1][2] = 45.0f;
    cup.cuprad[2][2] = 500.0f;
    cup.cupang[2][2] = 180.0f;
    cup.cuprad[1][3] = 2999.5f;  // cylinder
    cup.cupang[1][3] = 180.0f;
    cup.cupzoned.fill(true);  // every zone line gives R1 and A1
    cup.cupr1given.fill(true);
    cup.cupa1given.fill(true);
    int iost = -1;
    // The single non-ASCII byte in the file name becomes two UTF-8 bytes in "name", and its quotes
    // are escaped with backslashes.
    write_json("Cr\xEAte & \"co\".json", iost);
    ASSERT_EQ(iost, 0);
    const std::vector<std::string> head = {"      {", "         \"name\":\"Cr\xC3\xAAte & \\\"co\\\"\",",
                                           "         \"color\":\"0000FF\",", "         \"legs\":["};
    std::vector<std::string> lines = {"{", "   \"tasks\":["};
    const auto point = [&lines](const std::string& la, const std::string& lo) {
        for (const std::string& line : {std::string("            ["), "               " + la + ",",
                                        "               " + lo, std::string("            ]")}) {
            lines.push_back(line);
        }
    };
    const auto marker = [&lines](const std::string& kind, const std::string& radius, const std::string& closing) {
        for (const std::string& line : {std::string("            ,"), std::string("            ["),
                                        "               \"" + kind + "\",", "               " + radius,
                                        "            " + closing}) {
            lines.push_back(line);
        }
    };
    lines.insert(lines.end(), head.begin(), head.end());
    point("45.5", "6.25");
    marker("L", "1000", "],");
    point("45.75", "6.5");
    marker("C", "500", "],");
    point("46", "-6.125");
    marker("C", "3000", "]");
    lines.push_back("         ]");
    // Here the two flight plans are separated by "}," on one line, unlike the separate "," line
    // used before a zone.
    lines.push_back("      },");
    lines.insert(lines.end(), head.begin(), head.end());
    point("45.5", "6.25");
    marker("L", "1000", "],");
    point("45.75", "6.5");
    marker("Q", "10000", "],");
    point("46", "-6.125");
    marker("C", "3000", "]");
    for (const char* line : {"         ]", "      }", "   ]", "}"}) {
        lines.push_back(line);
    }
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    const std::string written = read_file("Cr\xC3\xAAte & \"co\".json");
    EXPECT_EQ(written, text);
    const json document = json::parse(written);
    EXPECT_EQ(document.at("tasks")[0].at("name"), "Cr\xC3\xAAte & \"co\"");
}

TEST_F(JsonWriter, EscapesStringsAndDrawsThirtyOnePoints) {
    EXPECT_EQ(json_string_text("a\"b\\c\x01"), "a\\\"b\\\\c\\u0001");
    std::vector<TestPoint> many;
    for (int n = 0; n < kTurnpointSlots; ++n) {
        const float step = static_cast<float>(n);
        // Points alternate sides of the y axis, and their radii and angles vary, so that every
        // slot holds a distinct zone.
        many.push_back({"P", 3000.0f * step * (n % 2 == 0 ? 1.0f : -1.0f), 4000.0f * step, 0,
                        n % 2 == 0 ? 500 : 1000, n % 3 == 0 ? 180 : 360});
    }
    set_task(many);
    tarvex01.qfaisector = true;
    int iost = -1;
    write_json("many.json", iost);
    ASSERT_EQ(iost, 0);
    const json document = parsed("many.json");
    ASSERT_EQ(document.at("tasks").size(), 2u);
    const std::vector<std::string> second = signature(document.at("tasks")[1].at("legs"));
    EXPECT_EQ(second.back(), "Q2000");  // the finish has radius 500
    // Every slot but the first, which gives no leg just like T, is written as a position.
    EXPECT_EQ(std::count(second.begin(), second.end(), "P"), 30);
}

}  // namespace
