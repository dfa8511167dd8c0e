// A landscape beside the 180th meridian: points across it are converted,
// warned as lying outside the landscape, and written with a longitude within
// +-180 by every target, from a Condor plan and from a SeeYou task.

#include "e2e/harness/checks.h"
#include "e2e/harness/conversion_case.h"
#include "support/temp_dir.h"
#include "support/terrain_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace tarvex_test;

namespace {

class Meridian180 : public ConversionCase {
protected:
    // The demo landscape moved to New Zealand's east coast, 41 S 179 E (zone
    // 60 south, 178.3 to 179.7 E): the demo plan's turnpoints fall inside it,
    // its takeoff Sisteron at 40.81394 S 179.12944 E, the one airport.
    void SetUp() override {
        TrnHeader header;
        header.columns = 1280;
        header.rows = 1280;
        header.zone = 60;
        header.hemisphere = 'S';
        header.easting = 725800.0f;
        header.northing = 5401700.0f;
        const std::string folder = "C:\\Condor3\\Landscapes\\DemoProvence\\DemoProvence";
        install.prefix().add_file(folder + ".trn", trn_bytes(header));
        const std::string name = "Sisteron";
        std::string airport = static_cast<char>(name.size()) + name + std::string(35 - name.size(), '\0');
        airport += le_bytes(-40.8139371f) + le_bytes(179.1294439f) + le_bytes(540.0f);
        // Runway 170 degrees, 1000 m by 30 m, paved; 122.5 MHz; no flags.
        airport += le_bytes(170u) + le_bytes(1000u) + le_bytes(30u) + le_bytes(1u);
        airport += le_bytes(122.5f) + le_bytes(0u);
        install.prefix().add_file(folder + ".apt", airport);
    }

    // The demo plan with Lure at 41 S 179.75 W, 47.4 km east of the landscape.
    std::string plan() {
        return demo_file_with(
            "Meridian.fpl", "flightplans/DemoRace3.fpl",
            {{"TPPosX2=55773.15", "TPPosX2=-47550.63"}, {"TPPosY2=59331.35", "TPPosY2=54454"}});
    }

    // A SeeYou task over the landscape whose second turnpoint lies at 41 S
    // and the longitude `dateline` (179.5 W).
    std::string task(const std::string& dateline) {
        const std::string text =
            "name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc\r\n"
            "\"Sisteron\",\"SIST\",NZ,4048.836S,17907.767E,540.0m,5,170,1000.0m,122.500,\"Airfield\"\r\n"
            "\"Laragne\",\"LARA\",NZ,4047.408S,17901.635E,565.0m,1,,,,\r\n"
            "\"Dateline\",\"DATE\",NZ,4100.000S," + dateline + ",10.0m,1,,,,\r\n"
            "\"Digne\",\"DIGNE\",NZ,4059.702S,17926.101E,608.0m,1,,,,\r\n"
            "-----Related Tasks-----\r\n"
            "\"Meridian\",\"Sisteron\",\"Laragne\",\"Dateline\",\"Digne\",\"Sisteron\",\"Sisteron\"\r\n"
            "ObsZone=0,Style=2,R1=2500m,A1=180,Line=1\r\n"
            "ObsZone=1,Style=1,R1=3000m,A1=45\r\n"
            "ObsZone=2,Style=1,R1=3000m,A1=180\r\n"
            "ObsZone=3,Style=3,R1=3000m,A1=180\r\n";
        const std::string path = "C:\\Tarvex\\Dateline.cup";
        install.prefix().add_file(path, text);
        return path;
    }
};

TEST_F(Meridian180, PointsAcrossItAreConvertedForEveryTarget) {
    struct Case {
        std::string input;     // "plan", or the longitude of the SeeYou task's point across the meridian
        std::string target;
        std::string file;      // written
        std::string written;   // a fragment of a line of it
    };
    const std::vector<Case> cases = {
        {"plan", "-xcs", "C:\\XCSoarData\\Tasks\\Meridian.tsk", "longitude=\"-179.75000\""},
        {"plan", "-lk8", "C:\\LK8000\\_Tasks\\Meridian.lkt", "longitude=\"-179.750000\""},
        {"plan", "-cup", "C:\\SeeYou\\Tasks\\Meridian.cup", "\"Lure\",,,4100.000S,17945.000W,"},
        {"plan", "-json", "C:\\Tarvex\\Meridian.json", "-179.75"},
        // The plan holds the point's frame position, east of the landscape's
        // east edge (x = 0).
        {"17930.000W", "-xcs", condor_plan_of("Dateline"), "TPPosX2=-68581."},
        {"17930.000W", "-lk8", "C:\\LK8000\\_Tasks\\Dateline.lkt", "longitude=\"-179.500000\""},
        {"17930.000W", "-cup", "C:\\SeeYou\\Tasks\\Dateline.cup", "\"Dateline\",DATE,NZ,4100.000S,17930.000W,"},
        {"17930.000W", "-json", "C:\\Tarvex\\Dateline.json", "-179.5"},
        // A longitude written past 180 east is the same place.
        {"18030.000E", "-cup", "C:\\SeeYou\\Tasks\\Dateline.cup", "\"Dateline\",DATE,NZ,4100.000S,17930.000W,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input + " " + c.target);
        const bool from_plan = c.input == "plan";
        const RunOutcome outcome =
            from_plan ? convert({c.target}, plan()) : convert_task(c.target, task(c.input));
        EXPECT_TRUE(ExitedWith(outcome, exit_code::success)) << outcome.err;
        // Told outside the landscape, as any point that lies there (but in
        // the JSON export of a SeeYou task, which has no landscape).
        const std::string outside = from_plan ? "turnpoint 2 (Lure) : 47.4 km from it"
                                              : "task point 2 (Dateline) : 68.4 km from it";
        EXPECT_EQ(HasLineContaining(outcome.err, outside), from_plan || c.target != "-json")
            << outcome.err;
        EXPECT_TRUE(std::filesystem::exists(install.host(c.file)) && holds_lines(c.file, {c.written}))
            << c.file;
    }
    // The plan made of the SeeYou task gives the point's place again.
    const RunOutcome back = convert({"-cup"}, condor_plan_of("Dateline"));
    ASSERT_TRUE(ExitedWith(back, exit_code::success)) << back.err;
    EXPECT_TRUE(holds_lines("C:\\SeeYou\\Tasks\\Dateline.cup", {"\"Dateline\",,,4100.000S,17930.000W,"}));
}

}  // namespace
