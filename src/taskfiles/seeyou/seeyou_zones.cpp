#include "taskfiles/seeyou/seeyou_zones.h"

#include "foundation/messages/tell.h"
#include "foundation/numbers/number_text.h"
#include "taskfiles/task/landscape_records.h"
#include "taskfiles/task/task_checks.h"
#include "taskfiles/task/task_zones.h"
#include "taskfiles/task/zone_notices.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// SeeYou's zone styles: where a sector points.
constexpr int kStyleFixed = 0;
constexpr int kStyleToNext = 2;
constexpr int kStyleToPrevious = 3;
constexpr int kStyleToStart = 4;

std::size_t slot(int k) { return static_cast<std::size_t>(std::clamp(k, 0, kCupTaskSlots - 1)); }

// The finish: the last point converted, the landing aside.
int finish_point() { return std::clamp(rd_cup_0.nb_cup, 0, kCupTaskSlots - 1) - 1; }

// The whole angle of a half-angle as written (A1, A2), degrees.
int whole_angle(float half_angle) { return nearest_int(2.0 * double{half_angle}); }

// A half-angle whose double is no whole number of degrees: the zone written
// is of another angle than the file's (A1=22.3 is a 45 degree sector).
bool angle_rounded(float half_angle) { return 2.0 * double{half_angle} != whole_angle(half_angle); }

float outer_radius(std::size_t i) { return rd_cup_1.cupr1given[i] ? rd_cup_1.cuprad[1][i] : kMissingZoneRadius; }

// The outer zone's angle has width: an A1 given whose whole angle is a degree or more.
bool outer_angle_given(std::size_t i) { return rd_cup_1.cupa1given[i] && whole_angle(rd_cup_1.cupang[1][i]) >= 1; }

// Anything the line gives of an inner zone: an R2 or an A2 other than 0.
bool inner_values_given(std::size_t i) { return rd_cup_1.cuprad[2][i] != 0.0f || rd_cup_1.cupang[2][i] != 0.0f; }

// Point k's zone as the warnings name it, in the run's language: a zone of
// kLineAngle is a line at the start and the finish only, as every target
// writes it.
std::string zone_text(const SeeYouZone& zone, int k) {
    return zone_written_text(zone.radius, zone.angle,
                             written_as_line(classic_zone_kind(zone.angle), k, finish_point()));
}

std::string number(float value) { return f2b(value, "(F16.6)"); }

// An angle of the file as the warnings name it: to a thousandth of a degree.
std::string angle_number(float value) { return f2b(value, "(F16.3)"); }

// Point k's zone is a sector in every target (not a cylinder, not a line).
bool written_as_sector(int k) {
    const ZoneKind kind = classic_zone_kind(seeyou_zone(k).angle);
    return kind != ZoneKind::cylinder && !written_as_line(kind, k, finish_point());
}

// Point k's zone style as its line gives it ("Style=2", "Style=0, A12=40").
std::string style_text(int k) {
    const std::size_t i = slot(k);
    const std::string style = "Style=" + i2b(rd_cup_1.cupzonesty[i]);
    return seeyou_sector_aim(k) == SectorAim::fixed ? style + ", A12=" + angle_number(rd_cup_1.cupa12[i]) : style;
}

// What point k's zone line left unsaid or gave that is no zone, or gave
// otherwise than the zone written, each in the run's language; empty when
// the line says its zone whole.
std::vector<std::string> zone_line_gaps(int k) {
    const RdCup1& c = rd_cup_1;
    const std::size_t i = slot(k);
    const bool inner = seeyou_inner_zone(k);
    std::vector<std::string> gaps;
    if (!c.cupr1given[i]) {
        gaps.push_back(in_user_language("without R1", "sans R1"));
    }
    if (!c.cupline[i] && !c.cupa1given[i]) {
        gaps.push_back(in_user_language("without A1", "sans A1"));
    } else if (!c.cupline[i] && !outer_angle_given(i)) {
        gaps.push_back("A1=" + number(c.cupang[1][i]));
    } else if (!c.cupline[i] && !inner && angle_rounded(c.cupang[1][i])) {
        gaps.push_back("A1=" + angle_number(c.cupang[1][i]));
    }
    // A line at a turnpoint is the half disc of its radius in every target.
    if (c.cupline[i] && k != 1 && k != finish_point()) {
        gaps.push_back(in_user_language("Line=1 at a turnpoint", "Line=1 \xE0 un point de virage"));
    }
    if (inner_values_given(i) && !inner) {
        const std::string values = "R2=" + number(c.cuprad[2][i]) + " m, A2=" + number(c.cupang[2][i]);
        gaps.push_back(in_user_language(values + " is no inner zone", values + " n'est pas une zone int\xE9rieure"));
    } else if (inner && angle_rounded(c.cupang[2][i])) {
        gaps.push_back("A2=" + angle_number(c.cupang[2][i]));
    }
    return gaps;
}

// A sector the file points elsewhere than on the bisector of the turn, in a
// target that holds no other (the Condor plan, and XCSoar's task made from it).
bool pointing_lost(int k, bool symmetrical_sectors_only) {
    return symmetrical_sectors_only && seeyou_sector_aim(k) != SectorAim::bisector && written_as_sector(k);
}

}  // namespace

bool seeyou_inner_zone(int k) {
    const RdCup1& c = rd_cup_1;
    const std::size_t i = slot(k);
    const float r2 = c.cuprad[2][i];
    return !c.cupline[i] && r2 > 1.0f && r2 < outer_radius(i) && whole_angle(c.cupang[2][i]) >= 1;
}

SeeYouZone seeyou_outer_zone(int k) {
    const RdCup1& c = rd_cup_1;
    const std::size_t i = slot(k);
    const int radius = nearest_int(outer_radius(i));
    if (c.cupline[i]) {
        return {radius, kLineAngle};
    }
    return {radius, outer_angle_given(i) ? whole_angle(c.cupang[1][i]) : kCylinderAngle};
}

SeeYouZone seeyou_zone(int k) {
    if (seeyou_inner_zone(k)) {
        const std::size_t i = slot(k);
        return {nearest_int(rd_cup_1.cuprad[2][i]), whole_angle(rd_cup_1.cupang[2][i])};
    }
    return seeyou_outer_zone(k);
}

SectorAim seeyou_sector_aim(int k) {
    const RdCup1& c = rd_cup_1;
    const std::size_t i = slot(k);
    const bool start = k == 1;
    const bool finish = k == finish_point();
    if (k < 1 || k > finish_point()) {
        return SectorAim::bisector;
    }
    switch (c.cupzonesty[i]) {
        case kStyleFixed: return c.cupa12[i] != kNoFixedDirection ? SectorAim::fixed : SectorAim::bisector;
        case kStyleToNext: return start || finish ? SectorAim::bisector : SectorAim::away_from_next;
        case kStyleToPrevious: return finish ? SectorAim::bisector : SectorAim::away_from_previous;
        case kStyleToStart: return start ? SectorAim::bisector : SectorAim::away_from_start;
        default: return SectorAim::bisector;
    }
}

void tell_seeyou_zones(std::string_view infile, bool symmetrical_sectors_only) {
    const int last = std::clamp(rd_cup_0.nb_cup, 0, kCupTaskSlots - 1);
    for (int k = 1; k < last; ++k) {
        std::string said;
        std::string converted = zone_text(seeyou_zone(k), k);
        std::vector<std::string> gaps = rd_cup_1.cupzoned[slot(k)] ? zone_line_gaps(k) : std::vector<std::string>{};
        if (pointing_lost(k, symmetrical_sectors_only)) {
            gaps.push_back(style_text(k));
            converted += in_user_language(" on the bisector of the turn, the only sector a Condor plan holds",
                                          " sur la bissectrice du virage, seul secteur que tienne un plan de vol "
                                          "Condor");
        }
        if (!rd_cup_1.cupzoned[slot(k)]) {
            said = in_user_language("no ObsZone line", "aucune ligne ObsZone");
        } else if (!gaps.empty()) {
            said = "ObsZone=" + i2b(k - 1);
            for (std::size_t g = 0; g < gaps.size(); ++g) {
                said += (g == 0 ? " " : ", ") + gaps[g];
            }
        }
        if (!said.empty()) {
            tell_zone_converted(infile, seeyou_point(k), said, converted);
        }
    }
}
