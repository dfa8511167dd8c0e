// A landscape beside the 180th meridian: points across it are converted, warned as lying outside the
// landscape, and written with a longitude within +-180, from a Condor plan and from a SeeYou task.

#include "e2e/harness/conversion_case.h"
#include "support/terrain_bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tarvex_test;

namespace {

class Meridian180 : public ConversionCase {};

TEST_F(Meridian180, PointsAcrossItAreConvertedForEveryTarget) {
    // The landscape moved to 41 S 179 E (zone 60 S, 178.3 to 179.7 E), its one airport Sisteron with it.
    const std::string apt = std::string("\x08Sisteron") + std::string(27, '\0') + le_bytes(-40.8139371f) +
                            le_bytes(179.1294439f) + le_bytes(540.0f) + std::string(24, '\0');
    install.prefix().add_landscape(3, kDemoLandscape, {{".apt", apt}, {".trn", trn_bytes({.columns = 1280,
        .rows = 1280, .easting = 725800.0f, .northing = 5401700.0f, .zone = 60, .hemisphere = 'S'})}});
    const std::string plan = demo_file_with("Meridian.fpl", "flightplans/DemoRace3.fpl",  // Lure at 179.75 W
                                            {{"X2=55773.15", "X2=-47550.63"}, {"Y2=59331.35", "Y2=54454"}});
    const std::string task = "C:\\Tarvex\\Dateline.cup";  // from Sisteron, a point at 41 S 179.5 W
    install.prefix().add_file(task, "name,code,country,lat,lon,elev,style\r\nSisteron,SIST,NZ,4048.836S,"
        "17907.767E,540m,5\r\nDateline,DATE,NZ,4100.000S,17930.000W,10m,1\r\n-----Related Tasks-----\r\n"
        "Meridian,Sisteron,Sisteron,Dateline,Sisteron,Sisteron\r\n");
    struct Case { std::string from, target, file, written; };
    for (const Case& c : std::vector<Case>{
             {plan, "-xcs", "C:\\XCSoarData\\Tasks\\Meridian.tsk", "longitude=\"-179.75000\""},
             {plan, "-cup", "C:\\SeeYou\\Tasks\\Meridian.cup", "\"Lure\",,,4100.000S,17945.000W,"},
             {plan, "-json", "C:\\Tarvex\\Meridian.json", "-179.75"},
             {task, "-lk8", "C:\\LK8000\\_Tasks\\Dateline.lkt", "longitude=\"-179.500000\""},
         }) {
        SCOPED_TRACE(c.target);
        const RunOutcome run = convert_task(c.target, c.from);  // the terrain dialog answered for the task
        EXPECT_TRUE(ExitedWith(run, exit_code::success));
        EXPECT_TRUE(HasLineContaining(run.err, c.from == plan ? "(Lure) : 47.4 km" : "(Dateline) : 68.4 km"));
        EXPECT_TRUE(holds_lines(c.file, {c.written}));
    }
}

}  // namespace
