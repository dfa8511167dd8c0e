// A task point's observation zone is one zone in every target, and every
// zone the targets write otherwise than the input gives it is told as
// written: its angle, where its sector points, a half disc at a turnpoint,
// a sector of no width.

#include "e2e/harness/checks.h"
#include "e2e/harness/conversion_case.h"
#include "platform/encoding.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace tarvex_test;

namespace {

// What one target wrote: a line of the SeeYou task or the Condor plan (the
// whole line), a fragment of a line of the LK8000 task, or a fragment of the
// XCSoar task or the JSON export with their lines trimmed and joined.
struct Written {
    std::string target;
    std::string text;
};

// A demo input (DemoTask.cup or DemoRace3.fpl) with a text replaced,
// converted for each target in the run's language; what each wrote, and
// what standard error and the log tell of it after the input's path (none
// when empty), by every target or by the Condor plan's (-xcs) alone.
struct Row {
    std::string source;
    std::string from;
    std::string to;
    std::vector<Written> written;
    std::string told;
    bool told_by_plan_only = false;
    std::string language = "-en";
};

class ZonesAsWritten : public ConversionCase {
protected:
    void expect_rows(const std::vector<Row>& rows) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.to);
            const bool plan = row.source.ends_with(".fpl");
            const std::string name = plan ? "Zone.fpl" : "Zone.cup";
            const std::string input = demo_file_with(name, row.source, {{row.from, row.to}});
            for (const std::string target : {"-xcs", "-lk8", "-cup", "-json"}) {
                SCOPED_TRACE(target);
                const RunOutcome outcome =
                    install.run({"-nogui", "-line", row.language, target, input},
                                "C:\\Condor3\\Landscapes\\DemoProvence\\DemoProvence.trn\n");
                ASSERT_TRUE(ExitedWith(outcome, exit_code::success));
                const bool told = !row.told.empty() && (!row.told_by_plan_only || target == std::string("-xcs"));
                EXPECT_EQ(outcome.err, told ? input + "\n" + cp1252_to_utf8(row.told) + "\n" : "");
                EXPECT_EQ(!row.told.empty() && HasLine(install.log(), row.told), told);
            }
            for (const Written& written : row.written) {
                SCOPED_TRACE(written.target);
                const std::string file = output(written.target, plan);
                const std::string text = TempDir::read(install.host(file));
                if (written.target == "-cup" || (written.target == "-xcs" && !plan)) {
                    EXPECT_TRUE(HasLine(text, written.text)) << text;
                } else if (written.target == "-lk8") {
                    EXPECT_TRUE(HasLineContaining(text, written.text)) << text;
                } else {
                    EXPECT_TRUE(HasLineContaining(joined(text), written.text)) << joined(text);
                }
            }
        }
    }

    // The task file `target` writes for the input Zone.cup or Zone.fpl.
    std::string output(const std::string& target, bool plan) const {
        if (target == "-xcs") {
            return plan ? install.demo().xcsoar_tasks + "\\Zone.tsk" : condor_plan_of("Zone");
        }
        if (target == "-lk8") {
            return "C:\\LK8000\\_Tasks\\Zone.lkt";
        }
        return target == "-cup" ? "C:\\SeeYou\\Tasks\\Zone.cup" : "C:\\Tarvex\\Zone.json";
    }

    // The lines of `text`, each without the blanks at its ends, joined.
    static std::string joined(const std::string& text) {
        std::string line;
        for (const std::string& each : text_lines(text)) {
            const std::size_t first = each.find_first_not_of(' ');
            line += first == std::string::npos ? "" : each.substr(first, each.find_last_not_of(' ') + 1 - first);
        }
        return line;
    }
};

// Moustiers' zone line in the demo SeeYou task, and Lure's angle in the demo plan.
const std::string kMoustiers = "R1=10000m,A1=45,R2=500m,A2=180";
const std::string kCup = "flightplans/DemoTask.cup";
const std::string kPlan = "flightplans/DemoRace3.fpl";
// Moustiers' sector from "type=" in the LK8000 task, its place in the JSON export.
const std::string kSector = "name=\"Moustiers\" type=\"sector\" ";
const std::string kMoustiersPlace = "[43.8447,6.2217]";
// Lure in the XCSoar task, up to its zone.
const std::string kLure =
    "name=\"Lure\"><Location latitude=\"44.12280\" longitude=\"5.80250\"/></Waypoint>";

// -cup writes half the whole angle every other target writes, a half
// degree included, so that the zone read back is the same; an angle the
// file gives finer than that is told with the angle written.
TEST_F(ZonesAsWritten, AnglesAsEveryTargetWritesThem) {
    expect_rows({
        {kCup, kMoustiers, "R1=3000m,A1=22.5",
         {{"-cup", "ObsZone=2,Style=1,R1=3000m,A1=22.5"},
          {"-lk8", kSector + "start-radial=\"101.403076\" end-radial=\"146.403076\""},
          {"-xcs", "TPAngle3=45"}},
         ""},
        {kCup, kMoustiers, "R1=3000m,A1=45.5",
         {{"-cup", "ObsZone=2,Style=1,R1=3000m,A1=45.5"},
          {"-lk8", kSector + "start-radial=\"78.403076\" end-radial=\"169.403076\""},
          {"-xcs", "TPAngle3=91"}},
         ""},
        {kCup, kMoustiers, "R1=3000m,A1=179.7",
         {{"-cup", "ObsZone=2,Style=1,R1=3000m,A1=179.5"},
          {"-lk8", kSector + "start-radial=\"304.403076\" end-radial=\"303.403076\""},
          {"-xcs", "TPAngle3=359"}},
         "task point 3 (Moustiers) : ObsZone=2 A1=179.7, converted as a 359\xB0 sector of 3000 m"},
        {kCup, kMoustiers, "R1=10000m,A1=45,R2=500m,A2=22.3",
         {{"-cup", "ObsZone=2,Style=1,R1=500m,A1=22.5"}, {"-xcs", "TPAngle3=45"}},
         "task point 3 (Moustiers) : ObsZone=2 A2=22.3, converted as a 45\xB0 sector of 500 m"},
        {kPlan, "TPAngle2=90", "TPAngle2=45",
         {{"-cup", "ObsZone=1,Style=1,R1=3000m,A1=22.5"},
          {"-lk8", "name=\"Lure\" type=\"sector\" start-radial=\"205.569290\" end-radial=\"250.569290\""},
          {"-xcs", kLure + "<ObservationZone start_radial=\"206\" end_radial=\"251\" radius=\"3000\" "
                           "type=\"Sector\"/>"}},
         ""},
    });
}

// A sector points where its zone line's style points it, in SeeYou's
// conventions: Style=2 away from the next point, 3 away from the previous
// one (the takeoff, for the start), 4 away from the start, 0 at its "A12";
// -cup keeps the style, LK8000 gets the radials in the bearings of its
// other sectors, the JSON export turns its line at the point so that the
// sector drawn there opens that way; the Condor plan holds none but the
// sector on the bisector of the turn, and says so. (Moustiers' 90 degree
// sector on the bisector, Style=1, lies from 78.9 to 168.9 in LK8000.)
TEST_F(ZonesAsWritten, SectorsPointedAsTheFilePointsThem) {
    const std::string moustiers = "ObsZone=2,Style=1," + kMoustiers;
    const auto plan_told = [](const std::string& style) {
        return "task point 3 (Moustiers) : ObsZone=2 " + style +
               ", converted as a 90\xB0 sector of 3000 m on the bisector of the turn, the only sector a Condor plan "
               "holds";
    };
    expect_rows({
        {kCup, moustiers, "ObsZone=2,Style=2,R1=3000m,A1=45",
         {{"-cup", "ObsZone=2,Style=2,R1=3000m,A1=45"},
          {"-lk8", kSector + "start-radial=\"95.072525\" end-radial=\"185.072525\""},
          {"-json", kMoustiersPlace + ",[43.84523,6.2218],[43.8447,6.2217],[\"Q\",3000],[43.84477,6.22096]," +
                        kMoustiersPlace}},
         plan_told("Style=2"), true},
        {kCup, moustiers, "ObsZone=2,Style=3,R1=3000m,A1=45",
         {{"-cup", "ObsZone=2,Style=3,R1=3000m,A1=45"},
          {"-lk8", kSector + "start-radial=\"62.733612\" end-radial=\"152.733612\""},
          {"-json", kMoustiersPlace + ",[43.84519,6.22138],[43.8447,6.2217],[\"Q\",3000],[43.84447,6.22102]," +
                        kMoustiersPlace}},
         plan_told("Style=3"), true},
        {kCup, moustiers, "ObsZone=2,Style=4,R1=3000m,A1=45",
         {{"-cup", "ObsZone=2,Style=4,R1=3000m,A1=45"},
          {"-lk8", kSector + "start-radial=\"89.026398\" end-radial=\"179.026398\""}},
         plan_told("Style=4"), true},
        {kCup, moustiers, "ObsZone=2,Style=0,R1=3000m,A1=90,A12=200",
         {{"-cup", "ObsZone=2,Style=0,R1=3000m,A1=90,A12=200"},
          {"-lk8", kSector + "start-radial=\"110.000000\" end-radial=\"290.000000\""}},
         "point du circuit 3 (Moustiers) : ObsZone=2 Style=0, A12=200, converti en secteur de 180\xB0 de 3000 m sur "
         "la bissectrice du virage, seul secteur que tienne un plan de vol Condor",
         true, "-fr"},
        {kCup, "ObsZone=0,Style=2,R1=2500m,A1=180,Line=1", "ObsZone=0,Style=3,R1=2500m,A1=45",
         {{"-cup", "ObsZone=0,Style=3,R1=2500m,A1=45"},
          {"-lk8", "name=\"Les Mees\" type=\"sector\" start-radial=\"152.211578\" end-radial=\"242.211578\""}},
         "task point 1 (Les Mees) : ObsZone=0 Style=3, converted as a 90\xB0 sector of 2500 m on the bisector of the "
         "turn, the only sector a Condor plan holds",
         true},
    });
}

// A zone of 180 degrees is a line at the start and the finish and a half
// disc at a turnpoint, in every target and in what is told: the JSON export
// draws the zone the others write.
TEST_F(ZonesAsWritten, EveryZoneToldAsWritten) {
    const std::string half_disc = kSector + "start-radial=\"33.903076\" end-radial=\"213.903076\"";
    expect_rows({
        {kCup, kMoustiers, "R1=3000m,A1=90,R2=500m",
         {{"-cup", "ObsZone=2,Style=1,R1=3000m,A1=90"}, {"-lk8", half_disc},
          {"-json", kMoustiersPlace + ",[\"Q\",3000]"}, {"-xcs", "TPAngle3=180"}},
         "task point 3 (Moustiers) : ObsZone=2 R2=500 m, A2=0 is no inner zone, converted as a 180\xB0 sector of "
         "3000 m"},
        {kCup, kMoustiers, "R1=3000m,A1=90,Line=1",
         {{"-cup", "ObsZone=2,Style=1,R1=3000m,A1=90"}, {"-lk8", half_disc},
          {"-json", kMoustiersPlace + ",[\"Q\",3000]"}},
         "task point 3 (Moustiers) : ObsZone=2 Line=1 at a turnpoint, converted as a 180\xB0 sector of 3000 m"},
        {kCup, "ObsZone=3,Style=3,R1=3000m,A1=180", "ObsZone=3,Style=3,R1=3000m,A1=90,R2=500m",
         {{"-cup", "ObsZone=3,Style=3,R1=3000m,A1=90,Line=1"},
          {"-lk8", "name=\"Saint-Auban\" type=\"line\" radius=\"3000.00\""},
          {"-json", "[44.0597,5.9911],[\"L\",3000]"}},
         "task point 4 (Saint-Auban) : ObsZone=3 R2=500 m, A2=0 is no inner zone, converted as a line of 3000 m"},
    });
}

// A plan's classic zone of no width is the cylinder of its radius in every
// target, as a SeeYou zone of "A1=0" is, told with the point's name.
TEST_F(ZonesAsWritten, NoSectorOfNoWidthFromAPlan) {
    expect_rows({
        {kPlan, "TPAngle2=90", "TPAngle2=0",
         {{"-cup", "ObsZone=1,Style=1,R1=3000m,A1=180"},
          {"-lk8", "name=\"Lure\" type=\"circle\" radius=\"3000.00\""},
          {"-xcs", kLure + "<ObservationZone radius=\"3000\" type=\"Cylinder\"/>"},
          {"-json", "[44.1228,5.8025],[\"C\",3000]"}},
         "turnpoint 2 (Lure) : TPAngle2=0, converted as a cylinder of 3000 m"},
        {kPlan, "TPAngle4=90", "TPAngle4=0",
         {{"-cup", "ObsZone=3,Style=1,R1=3000m,A1=180"}},
         "point de virage 4 (Valensole) : TPAngle4=0, converti en cylindre de 3000 m", false, "-fr"},
    });
}

}  // namespace
