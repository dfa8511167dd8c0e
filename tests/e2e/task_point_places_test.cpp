// Which place each point of a SeeYou task is, in every target: one name for
// each place, the takeoff's own airport, and a point whose name several
// waypoints read alike refused saying so.

#include "e2e/harness/checks.h"
#include "e2e/harness/conversion_case.h"
#include "e2e/harness/tarvex_install.h"
#include "platform/encoding.h"
#include "support/demo_setup.h"
#include "support/fake_wine_prefix.h"
#include "support/temp_dir.h"
#include "support/terrain_bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace tarvex_test;

namespace {

class TaskPointPlaces : public ConversionCase {
protected:
    // A SeeYou task C:\Tarvex\<base>.cup of these waypoint lines and this
    // task line, each zone a 3000 m cylinder but the start's line.
    std::string seeyou_task(const std::string& base, const std::vector<std::string>& waypoints,
                            const std::string& task) {
        std::string text = "name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc\r\n";
        for (const std::string& line : waypoints) {
            text += line + "\r\n";
        }
        text += "-----Related Tasks-----\r\n" + task + "\r\n" +
                "ObsZone=0,Style=2,R1=2500m,A1=180,Line=1\r\nObsZone=1,Style=1,R1=3000m,A1=180\r\n"
                "ObsZone=2,Style=1,R1=3000m,A1=180\r\nObsZone=3,Style=3,R1=3000m,A1=180\r\n";
        const std::string path = install.demo().program_folder + "\\" + base + ".cup";
        install.prefix().add_file(path, text);
        return path;
    }
    // The landscape's airports with one more, a copy of Saint-Auban's record
    // (its second) named `name` at `lat`, `lon`.
    void add_airport(const std::string& name, float lat, float lon) {
        const std::string file =
            FakeWinePrefix::landscape_dir(3, kDemoLandscape) + "\\" + kDemoLandscape + ".apt";
        std::string bytes = TempDir::read(install.host(file));
        std::string record = bytes.substr(72, 72);
        record[0] = static_cast<char>(name.size());
        record.replace(1, 35, name + std::string(35 - name.size(), '\0'));
        record.replace(36, 8, le_bytes(lat) + le_bytes(lon));
        install.prefix().add_file(file, bytes + record);
    }
};

// A takeoff "???" becomes the landscape's airport nearest to the start, and
// a turnpoint of that airport's name lies 15 km from the airfield on the
// file's waypoint line whose number is the airport's (Sisteron the first
// airport, Saint-Auban the second, Puimoisson the fourth): two places, so
// two names in every target, the Condor plan and the XCSoar task made of it
// included; the JSON export, which names no point, puts the turnpoint at the
// file's place.
TEST_F(TaskPointPlaces, AnAirportAndAWaypointOfOneNumberAreTwoPlaces) {
    struct Row {
        std::string airport;
        int line;                   // the turnpoint's waypoint line, the airport's number
        std::string start;          // the start's waypoint line, near the airport
        std::string turnpoint;      // the turnpoint's latitude and longitude, 15 km from the airfield
        std::string json_latitude;  // the turnpoint's latitude in the JSON export
    };
    const std::vector<Row> rows = {
        {"Sisteron", 1, "\"Laragne\",,FR,4418.966N,00549.464E,565m,1,,,,", "4409.174N,00555.818E", "44.1529"},
        {"Saint-Auban", 2, "\"Les Mees\",,FR,4401.764N,00558.584E,410m,1,,,,", "4411.676N,00559.466E",
         "44.1946"},
        {"Puimoisson", 4, "\"Moustiers\",,FR,4350.682N,00613.302E,631m,1,,,,", "4400.294N,00609.852E",
         "44.0049"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.airport);
        std::vector<std::string> waypoints = {row.start,
                                              "\"Forcalquier\",,FR,4357.582N,00546.818E,550m,1,,,,",
                                              "\"Oraison\",,FR,4355.002N,00555.098E,380m,1,,,,"};
        waypoints.insert(waypoints.begin() + (row.line - 1),
                         "\"" + row.airport + "\",,FR," + row.turnpoint + ",700m,1,,,,");
        const std::string start = row.start.substr(0, row.start.find(','));
        const std::string base = "Twin" + std::to_string(row.line);
        const std::string task = seeyou_task(base, waypoints,
                                             "\"Twin\",\"???\"," + start + ",\"" + row.airport +
                                                 "\",\"Forcalquier\"," + start + ",\"???\"");
        const std::string other = row.airport + "2";
        for (const std::string target : {"-xcs", "-lk8", "-cup", "-json"}) {
            SCOPED_TRACE(target);
            EXPECT_TRUE(ExitedWith(convert_task(target, task), exit_code::success));
        }
        EXPECT_TRUE(holds_lines(condor_plan_of(base), {"TPName0=" + row.airport, "TPName2=" + other}));
        EXPECT_TRUE(holds_lines("C:\\SeeYou\\Tasks\\" + base + ".cup",
                                {"\"Circuit\",\"" + row.airport + "\"," + start + ",\"" + other + "\","}));
        EXPECT_TRUE(
            holds_lines("C:\\LK8000\\_Tasks\\" + base + ".lkt", {"<point idx=\"1\" name=\"" + other + "\""}));
        EXPECT_TRUE(holds_lines("C:\\Tarvex\\" + base + ".json", {row.json_latitude}));
        // The plan converted in turn gives the XCSoar task the plan's names.
        EXPECT_TRUE(ExitedWith(convert({"-xcs"}, condor_plan_of(base)), exit_code::success));
        EXPECT_TRUE(holds_lines(install.demo().xcsoar_tasks + "\\" + base + ".tsk", {"name=\"" + other + "\""}));
    }
    // XCSoar's id of a point is still its number in its landscape list: the
    // demo plan's finish, Sisteron, the first airport, is 1.
    EXPECT_TRUE(ExitedWith(convert({"-xcs", "-chkwp"}, install.demo().condor3_plan), exit_code::success));
    EXPECT_TRUE(holds_lines(install.demo().xcsoar_tasks + "\\DemoRace3.tsk", {"id=\"1\" name=\"Sisteron\""}));
}

// A takeoff the file places within 3 km (its zone) of the airport of its own
// name, in any letter case, is that airport, without a word, however near
// another airport lies (Chateau-Arnoux, 400 m from where the file puts
// Saint-Auban, 800 m from the airfield); placed farther, it becomes the
// airport nearest to it, told, as before.
TEST_F(TaskPointPlaces, TheTakeoffIsTheAirportOfItsOwnName) {
    add_airport("Chateau-Arnoux", 44.0705f, 5.9911f);
    struct Row {
        std::string name;      // the takeoff's name in the file
        std::string latitude;  // where the file places it, at Saint-Auban's longitude
        std::string takeoff;   // the airport it becomes
        std::string told;      // the line told on standard error; empty: nothing
    };
    const std::vector<Row> rows = {
        {"Saint-Auban", "4404.014N", "Saint-Auban", ""},
        {"SAINT-AUBAN", "4404.014N", "Saint-Auban", ""},
        {"saint-auban", "4405.152N", "Saint-Auban", ""},  // 2.9 km from it
        {"Saint-Auban", "4405.472N", "Chateau-Arnoux",
         "Takeoff \"Saint-Auban\" is no airport of the landscape: replaced by the airport nearest to it, "
         "Chateau-Arnoux, 2.3 km away"},
    };
    int number = 0;
    for (const Row& row : rows) {
        const std::string base = "Own" + std::to_string(++number);
        SCOPED_TRACE(base + " " + row.name + " " + row.latitude);
        const std::string task = seeyou_task(
            base,
            {"\"" + row.name + "\",,FR," + row.latitude + ",00559.466E,460m,5,,,,",
             "\"Les Mees\",,FR,4401.764N,00558.584E,410m,1,,,,",
             "\"Forcalquier\",,FR,4357.582N,00546.818E,550m,1,,,,",
             "\"Moustiers\",,FR,4350.682N,00613.302E,631m,1,,,,"},
            "\"Own\",\"" + row.name + "\",\"Les Mees\",\"Forcalquier\",\"Moustiers\",\"Les Mees\",\"???\"");
        for (const std::string target : {"-xcs", "-lk8", "-cup"}) {
            SCOPED_TRACE(target);
            const RunOutcome outcome = convert_task(target, task);
            EXPECT_TRUE(ExitedWith(outcome, exit_code::success));
            if (row.told.empty()) {
                EXPECT_TRUE(HasNoLineContaining(outcome.err, "Takeoff")) << outcome.err;
            } else {
                EXPECT_TRUE(HasLine(outcome.err, row.told)) << outcome.err;
            }
        }
        EXPECT_TRUE(holds_lines(condor_plan_of(base), {"TPName0=" + row.takeoff}));
        EXPECT_TRUE(holds_lines("C:\\SeeYou\\Tasks\\" + base + ".cup", {"\"Circuit\",\"" + row.takeoff + "\","}));
    }
}

// A task point whose name no waypoint bears as written ("Les Mees" and two
// blanks) but two or more waypoints' names read alike ("Les Mees", "Les Mees "
// and " Les Mees") is refused, in every target, naming those waypoints, in
// the run's language, and nothing is written.
TEST_F(TaskPointPlaces, APointThatSeveralWaypointsReadAlikeIsRefusedNamingThem) {
    const std::string second = "\"Les Mees \",,FR,4405.550N,00614.136E,608m,1,,,,\r\n";
    const std::string third = "\" Les Mees\",,FR,4350.232N,00559.016E,570m,1,,,,\r\n";
    struct Row {
        std::string target;
        std::string language;  // "-fr" for French, else empty
        std::string waypoints;  // the waypoint lines put before Moustiers's
        std::string why;        // cp1252
    };
    const std::vector<Row> rows = {
        {"-cup", "", second,
         "the waypoints \"Les Mees\" and \"Les Mees \" of the file read alike, which one it is cannot be told"},
        {"-xcs", "-fr", second,
         "les points \"Les Mees\" et \"Les Mees \" du fichier se lisent de m\xEAme, impossible de dire lequel "
         "il est"},
        {"-lk8", "", second + third,
         "the waypoints \"Les Mees\", \"Les Mees \" and \" Les Mees\" of the file read alike, which one it is "
         "cannot be told"},
        {"-json", "-fr", second + third,
         "les points \"Les Mees\", \"Les Mees \" et \" Les Mees\" du fichier se lisent de m\xEAme, impossible de "
         "dire lequel il est"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.target + " " + row.why);
        const std::string task =
            task_with("Alike.cup", {{"\"Moustiers\",", row.waypoints + "\"Moustiers\","},
                                    {"\"Saint-Auban\",\"Les Mees\",", "\"Saint-Auban\",\"Les Mees  \","}});
        std::vector<std::string> args{"-nogui", "-line", row.target, task};
        if (!row.language.empty()) {
            args.insert(args.begin(), row.language);
        }
        const RunOutcome outcome = install.run(args, "C:\\Condor3\\Landscapes\\DemoProvence\\DemoProvence.trn\n");
        EXPECT_TRUE(ExitedWith(outcome, exit_code::conversion_failed));
        const std::string point = row.language.empty() ? "task point 1 (Les Mees)" : "point du circuit 1 (Les Mees)";
        const std::string line = "*** C:\\Tarvex\\Alike.cup : " + point + " : " + row.why + " ***";
        EXPECT_TRUE(HasLine(outcome.err, cp1252_to_utf8(line))) << outcome.err;
        EXPECT_TRUE(HasLine(install.log(), line));
        EXPECT_TRUE(no_task_output_of("Alike"));
    }
}

}  // namespace
