// Which place each point of a SeeYou task is, in every target.

#include "e2e/harness/conversion_case.h"
#include "support/fake_wine_prefix.h"
#include "support/terrain_bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tarvex_test;

namespace {

using TaskPointPlaces = ConversionCase;
using Rows = std::vector<std::vector<std::string>>;

// The takeoff "???" becomes the airport nearest to the start, Puimoisson, the fourth; a turnpoint of its name
// 15 km away is the fourth waypoint line: two places, two names in every target, the Condor plan and the
// XCSoar task made of it included; the JSON export, naming no point, puts it at the file's place.
TEST_F(TaskPointPlaces, AnAirportAndAWaypointOfOneNumberAreTwoPlaces) {
    const std::string task = task_with("Twin.cup", {
        {R"("Les Mees","LMEES",FR,4401.764N,00558.584E)", R"("Puimoisson",,FR,4400.294N,00609.852E)"},
        {R"("Saint-Auban","Les Mees")", R"("???","Moustiers","Puimoisson")"},
        {R"("Saint-Auban","Saint-Auban")", R"("???")"}});
    for (const auto& row : Rows{  // target, input, a file it writes, lines it holds
             {"-cup", task, "C:\\SeeYou\\Tasks\\Twin.cup", R"("Puimoisson","Moustiers","Puimoisson2",)"},
             {"-lk8", task, "C:\\LK8000\\_Tasks\\Twin.lkt", R"(<point idx="1" name="Puimoisson2")"},
             {"-json", task, "C:\\Tarvex\\Twin.json", "44.0049"},
             {"-xcs", task, condor_plan_of("Twin"), "TPName0=Puimoisson", "TPName2=Puimoisson2"},
             {"-xcs", condor_plan_of("Twin"), "C:\\XCSoarData\\Tasks\\Twin.tsk", R"(name="Puimoisson2")"}}) {
        EXPECT_TRUE(ExitedWith(convert_task(row[0], row[1]), exit_code::success)) << row[0];
        EXPECT_TRUE(holds_lines(row[2], std::vector<std::string>(row.begin() + 3, row.end())));
    }
}

// A takeoff placed within 3 km (its zone) of the airport of its own name is that airport, silently, even with
// another nearer (Chateau-Arnoux 400 m, the airfield 800 m off); farther, it is the nearest airport, told.
TEST_F(TaskPointPlaces, TheTakeoffIsTheAirportOfItsOwnName) {
    const std::string apt = FakeWinePrefix::landscape_dir(3, kDemoLandscape) + "\\" + kDemoLandscape + ".apt";
    const std::string airports = TempDir::read(install.host(apt));  // + Chateau-Arnoux, Saint-Auban's record
    install.prefix().add_file(apt, airports + std::string("\x0E" "Chateau-Arnoux").append(21, '\0') +
                                       le_bytes(44.0705f) + le_bytes(5.9911f) + airports.substr(116, 28));
    for (const auto& row : Rows{  // the takeoff's latitude, the airport it is, what is told
             {"4404.014N", "Saint-Auban", ""},
             {"4405.472N", "Chateau-Arnoux",
              R"(Takeoff "Saint-Auban" is no airport of the landscape: replaced by the airport nearest )"
              "to it, Chateau-Arnoux, 2.3 km away"}}) {
        const RunOutcome run = convert_task(
            "-xcs", task_with("Own.cup", {{"4403.582N", row[0]},
                                          {R"("Saint-Auban","Saint-Auban")", R"("Les Mees","???")"}}));
        EXPECT_TRUE(ExitedWith(run, exit_code::success)) << row[0];
        EXPECT_TRUE(row[2].empty() ? HasNoLineContaining(run.err, "Takeoff") : HasLine(run.err, row[2]));
        EXPECT_TRUE(holds_lines(condor_plan_of("Own"), {"TPName0=" + row[1]}));
    }
}

// A task point whose name no waypoint bears as written ("Les Mees" and two blanks) but several waypoints'
// names read alike is refused, in every target, naming them in the run's language, and nothing is written.
TEST_F(TaskPointPlaces, APointThatSeveralWaypointsReadAlikeIsRefusedNamingThem) {
    const std::string second = "\"Les Mees \",,FR,4405.550N,00614.136E,608m,1,,,,\n";
    for (const auto& row : Rows{  // language, target, waypoints put first, the refusal (cp1252)
             {"-en", "-cup", second, R"(task point 1 (Les Mees) : the waypoints "Les Mees" and "Les Mees " )"
                                     "of the file read alike, which one it is cannot be told"},
             {"-fr", "-json", second + "\" Les Mees\",,FR,4350.232N,00559.016E,570m,1,,,,\n",
              R"(point du circuit 1 (Les Mees) : les points "Les Mees", "Les Mees " et " Les Mees" )"
              "du fichier se lisent de m\xEAme, impossible de dire lequel il est"}}) {
        const std::string task = task_with("Alike.cup", {{R"("Moustiers",)", row[2] + R"("Moustiers",)"},
                                                         {R"("Les Mees","For)", R"("Les Mees  ","For)"}});
        const RunOutcome outcome = install.run({row[0], "-nogui", "-line", row[1], task},
                                               "C:\\Condor3\\Landscapes\\DemoProvence\\DemoProvence.trn\n");
        EXPECT_TRUE(ExitedWith(outcome, exit_code::conversion_failed)) << row[0];
        EXPECT_TRUE(HasLine(outcome.err, cp1252_to_utf8("*** C:\\Tarvex\\Alike.cup : " + row[3] + " ***")));
        EXPECT_TRUE(HasLine(install.log(), "*** C:\\Tarvex\\Alike.cup : " + row[3] + " ***"));
        EXPECT_TRUE(no_task_output_of("Alike"));
    }
}

}  // namespace
