// A task point's observation zone is one zone in every target, and a zone written otherwise than the
// input gives it is told as written: its angle, where its sector points, a half disc at a turnpoint.

#include "e2e/harness/conversion_case.h"

#include <regex>

using namespace tarvex_test;

namespace {

// The demo task (the demo plan for a TPAngle) with `from` made `to`, run for each target with a fragment
// of its lines joined (a whole line of a SeeYou task); each tells `told` on stderr and in the log, or
// `teller`'s alone.
struct Row {
    std::string from, to;
    std::vector<std::pair<std::string, std::string>> written;
    std::string told{}, teller{}, language = "-en";
};

class ZonesAsWritten : public ConversionCase {
protected:
    void expect_rows(const std::vector<Row>& rows) {
        for (const Row& row : rows) {
            const bool plan = row.from.starts_with("TPAngle");
            const std::string input =
                plan ? plan_with("Zone.fpl", row.from, row.to) : task_with("Zone.cup", {{row.from, row.to}});
            for (const auto& [target, fragment] : row.written) {
                SCOPED_TRACE(row.to + " " + target);
                const auto outcome = install.run({"-nogui", "-line", row.language, target, input},
                                                 "C:\\Condor3\\Landscapes\\DemoProvence\\DemoProvence.trn\n");
                ASSERT_TRUE(ExitedWith(outcome, exit_code::success));
                const bool told = !row.told.empty() && (row.teller.empty() || row.teller == target);
                EXPECT_EQ(outcome.err, told ? input + "\n" + cp1252_to_utf8(row.told) + "\n" : "");
                EXPECT_EQ(!row.told.empty() && HasLine(install.log(), row.told), told);
                const auto text = TempDir::read(install.host(target == "-cup" ? "C:\\SeeYou\\Tasks\\Zone.cup"
                    : target == "-lk8" ? "C:\\LK8000\\_Tasks\\Zone.lkt"
                    : target == "-json" ? "C:\\Tarvex\\Zone.json" : plan ? "C:\\XCSoarData\\Tasks\\Zone.tsk"
                    : condor_plan_of("Zone")));
                const std::string joined = std::regex_replace(text, std::regex("\\s*\n\\s*"), "");
                EXPECT_TRUE(target == "-cup" ? HasLine(text, fragment) : HasLineContaining(joined, fragment));
            }
        }
    }
};

// Moustiers' zone line in the demo task, its notices, its sector in LK8000 and its place in JSON.
const std::string kZone = "R1=10000m,A1=45,R2=500m,A2=180", kTold = "task point 3 (Moustiers) : ObsZone=2 ";
const std::string kSector = "name=\"Moustiers\" type=\"sector\" start-radial=\"", kPlace = "[43.8447,6.2217]";

// -cup writes half the others' whole angle (22.5, not 23); a half-angle the zone rounds is told as written.
TEST_F(ZonesAsWritten, AnglesAsEveryTargetWritesThem) {
    expect_rows({
        {kZone, "R1=3000m,A1=22.5", {{"-cup", "ObsZone=2,Style=1,R1=3000m,A1=22.5"}, {"-xcs", "TPAngle3=45"}}},
        {kZone, "R1=3000m,A1=179.7", {{"-cup", "ObsZone=2,Style=1,R1=3000m,A1=179.5"}},
         kTold + "A1=179.7, converted as a 359\xB0 sector of 3000 m"}});
}

// A sector points as its style says (2 away from the next point, 3 the previous, 4 the start, 0 to
// A12): kept by -cup, turned by LK8000 and JSON; the Condor plan holds only the bisector's, and says so.
TEST_F(ZonesAsWritten, SectorsPointedAsTheFilePointsThem) {
    const auto pointed = [](const std::string& style, const std::string& start) {
        const std::string zone = style + ",R1=3000m,A1=45";
        return Row{"Style=1," + kZone, zone, {{"-cup", "ObsZone=2," + zone}, {"-lk8", kSector + start},
                   {"-xcs", "TPAngle3=90"}}, kTold + style + ", converted as a 90\xB0 sector of 3000 m "
                   "on the bisector of the turn, the only sector a Condor plan holds", "-xcs"};
    };
    expect_rows({
        pointed("Style=2", "95.072525"), pointed("Style=3", "62.733612"), pointed("Style=4", "89.026398"),
        {"Style=1," + kZone, "Style=0,R1=3000m,A1=90,A12=200", {{"-xcs", "TPAngle3=180"},
         {"-cup", "ObsZone=2,Style=0,R1=3000m,A1=90,A12=200"}, {"-lk8", kSector + "110.000000"},
         {"-json", kPlace + ",[43.84493,6.22238]," + kPlace + ",[\"Q\",3000],[43.84519,6.22138]"}},
         "point du circuit 3 (Moustiers) : ObsZone=2 Style=0, A12=200, converti en secteur de 180\xB0 de 3000 "
         "m sur la bissectrice du virage, seul secteur que tienne un plan de vol Condor", "-xcs", "-fr"}});
}

// A 180 degree zone at a turnpoint is a half disc in every target and in what is told, drawn so in JSON.
TEST_F(ZonesAsWritten, EveryZoneToldAsWritten) {
    expect_rows({{kZone, "R1=3000m,A1=90,R2=500m", {{"-json", kPlace + ",[\"Q\",3000]"},
                   {"-lk8", kSector + "33.903076\" end-radial=\"213.903076\""}},
                  kTold + "R2=500 m, A2=0 is no inner zone, converted as a 180\xB0 sector of 3000 m"},
                 {kZone, "R1=3000m,A1=90,Line=1", {{"-json", kPlace + ",[\"Q\",3000]"}},
                  kTold + "Line=1 at a turnpoint, converted as a 180\xB0 sector of 3000 m"}});
}

// A plan's zone of no width (TPAngle 0) is the cylinder of its radius in every target, told naming the
// point.
TEST_F(ZonesAsWritten, NoSectorOfNoWidthFromAPlan) {
    expect_rows({{"TPAngle2=90", "TPAngle2=0", {{"-lk8", "Lure\" type=\"circle\" radius=\"3000.00\""},
                  {"-cup", "ObsZone=1,Style=1,R1=3000m,A1=180"}, {"-json", "[44.1228,5.8025],[\"C\",3000]"},
                  {"-xcs", "5.80250\"/></Waypoint><ObservationZone radius=\"3000\" type=\"Cylinder\"/>"}},
                  "turnpoint 2 (Lure) : TPAngle2=0, converted as a cylinder of 3000 m"},
                 {"TPAngle4=90", "TPAngle4=0", {{"-cup", "ObsZone=3,Style=1,R1=3000m,A1=180"}},
                  "point de virage 4 (Valensole) : TPAngle4=0, converti en cylindre de 3000 m", "", "-fr"}});
}

}  // namespace
