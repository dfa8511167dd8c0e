// A Condor plan converted to a SeeYou task by the real program, and that
// task converted back to a Condor plan: the task comes back whole, however
// long its names and its task line, whatever heights its windows reach.

#include "e2e/harness/checks.h"
#include "e2e/harness/tarvex_install.h"
#include "e2e/plan_round_trip.h"
#include "e2e/real_files.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

using namespace tarvex_test;

namespace {

// One turnpoint of a plan's [Task] section.
std::string turnpoint(int k, const std::string& name, double x, double y, int sector_type, int radius, int angle) {
    const std::string n = std::to_string(k);
    const bool window = sector_type == 1;
    return "TPName" + n + "=" + name + "\r\nTPPosX" + n + "=" + std::to_string(x) + "\r\nTPPosY" + n + "=" +
           std::to_string(y) + "\r\nTPPosZ" + n + "=500\r\nTPAirport" + n + "=" + (k == 0 ? "1" : "0") +
           "\r\nTPSectorType" + n + "=" + std::to_string(sector_type) + "\r\nTPRadius" + n + "=" +
           std::to_string(radius) + "\r\nTPAngle" + n + "=" + std::to_string(angle) + "\r\nTPAltitude" + n + "=" +
           (window ? "20000" : "1500") + "\r\nTPWidth" + n + "=" + (window ? "1000" : "0") + "\r\nTPHeight" + n +
           "=" + (window ? "2000" : "10000") + "\r\nTPAzimuth" + n + "=0\r\n";
}

}  // namespace

// A plan of 30 turnpoints (start to finish) whose 32-character names differ
// only past their 24th character, so that the task line runs past 1,024
// characters; a start cylinder of 8,047 m; a window at 20,000 m; sectors,
// gates and a finish line. The SeeYou task keeps the start a cylinder and
// the window's top, and the plan made from it holds every point at its
// place, with its zone, in its order.
TEST(SeeYouRoundTrip, APlanComesBackFromItsSeeYouTask) {
    TarvexInstall install;
    const DemoSetup& demo = install.demo();
    std::string task = "[Task]\r\nLandscape=DemoProvence\r\nCount=31\r\n";
    // The takeoff is the demo landscape's Sisteron, where it lies.
    task += turnpoint(0, "Sisteron", 46201.73, 78015.44, 0, 3000, 360);
    task += turnpoint(1, "A turnpoint with a long name #01", 30000.0, 40000.0, 0, 8047, 360);
    for (int k = 2; k < 30; ++k) {
        const std::string number = (k < 10 ? "0" : "") + std::to_string(k);
        const int angles[] = {360, 90, 180};
        task += turnpoint(k, "A turnpoint with a long name #" + number, 20000.0 + 2000.0 * k,
                          30000.0 + 7000.0 * (k % 5), k == 5 ? 1 : 0, 500 + 100 * k, angles[k % 3]);
    }
    task += turnpoint(30, "A turnpoint with a long name #30", 90000.0, 60000.0, 0, 1000, 180);
    task += "PZCount=0\r\nDisabledAirspaces=\r\n\r\n";
    const std::string demo_plan = demo_text(demo_source_folder(), "flightplans/DemoRace3.fpl");
    const std::string plan =
        "[Version]\r\nCondor version=3000\r\n\r\n" + task + demo_plan.substr(demo_plan.find("[Weather]"));
    const std::string plan_path = demo.program_folder + "\\LongNames.fpl";
    install.prefix().add_file(plan_path, plan);

    RunOutcome outcome = install.run({"-nogui", "-line", "-cup", plan_path});
    ASSERT_TRUE(ExitedWith(outcome, exit_code::success)) << outcome.out;
    const std::string cup = TempDir::read(install.host(demo.seeyou_tasks + "\\LongNames.cup"));
    EXPECT_TRUE(HasLine(cup, "ObsZone=0,Style=2,R1=8047m,A1=180"));
    EXPECT_TRUE(HasLine(cup, "ObsZone=4,Style=1,R1=500m,A1=90,MaxAlt=21100,MinAlt=19000,Line=1"));

    outcome = install.run({"-nogui", "-line", demo.seeyou_tasks + "\\LongNames.cup"},
                          "C:\\Condor3\\Landscapes\\DemoProvence\\DemoProvence.trn\n");
    ASSERT_TRUE(ExitedWith(outcome, exit_code::success)) << outcome.out;
    std::string error;
    const auto before = ini_values(plan, error);
    const auto back =
        ini_values(TempDir::read(install.host(install.prefix().user_root(3) + "FlightPlans\\LongNames.fpl")), error);
    ASSERT_TRUE(error.empty()) << error;
    expect_same_task(before, back);
}
