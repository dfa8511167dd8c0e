#include "taskfiles/seeyou/seeyou_zones.h"

#include "foundation/messages/tell.h"
#include "foundation/numbers/number_text.h"
#include "foundation/options/option_records.h"
#include "taskfiles/task/landscape_records.h"
#include "taskfiles/task/task_checks.h"
#include "taskfiles/task/task_zones.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::size_t slot(int k) { return static_cast<std::size_t>(std::clamp(k, 0, kCupTaskSlots - 1)); }

// The whole angle of a half-angle as written (A1, A2), degrees.
int whole_angle(float half_angle) { return nearest_int(2.0 * double{half_angle}); }

float outer_radius(std::size_t i) { return rd_cup_1.cupr1given[i] ? rd_cup_1.cuprad[1][i] : kMissingZoneRadius; }

// The outer zone's angle has width: an A1 given whose whole angle is a degree or more.
bool outer_angle_given(std::size_t i) { return rd_cup_1.cupa1given[i] && whole_angle(rd_cup_1.cupang[1][i]) >= 1; }

// Anything the line gives of an inner zone: an R2 or an A2 other than 0.
bool inner_values_given(std::size_t i) { return rd_cup_1.cuprad[2][i] != 0.0f || rd_cup_1.cupang[2][i] != 0.0f; }

// A zone as the warnings name it, in the run's language.
std::string zone_text(const SeeYouZone& zone) {
    const std::string metres = i2b(zone.radius) + " m";
    switch (classic_zone_kind(zone.angle)) {
        case ZoneKind::cylinder: return in_user_language("a cylinder of " + metres, "cylindre de " + metres);
        case ZoneKind::line: return in_user_language("a line of " + metres, "ligne de " + metres);
        default: {
            const std::string degrees = i2b(zone.angle) + "\xB0";
            return in_user_language("a " + degrees + " sector of " + metres,
                                    "secteur de " + degrees + " de " + metres);
        }
    }
}

std::string number(float value) { return f2b(value, "(F16.6)"); }

// What point k's zone line left unsaid or gave that is no zone, each in the
// run's language; empty when the line says its zone whole.
std::vector<std::string> zone_line_gaps(int k) {
    const RdCup1& c = rd_cup_1;
    const std::size_t i = slot(k);
    std::vector<std::string> gaps;
    if (!c.cupr1given[i]) {
        gaps.push_back(in_user_language("without R1", "sans R1"));
    }
    if (!c.cupline[i] && !c.cupa1given[i]) {
        gaps.push_back(in_user_language("without A1", "sans A1"));
    } else if (!c.cupline[i] && !outer_angle_given(i)) {
        gaps.push_back("A1=" + number(c.cupang[1][i]));
    }
    if (inner_values_given(i) && !seeyou_inner_zone(k)) {
        const std::string inner = "R2=" + number(c.cuprad[2][i]) + " m, A2=" + number(c.cupang[2][i]);
        gaps.push_back(in_user_language(inner + " is no inner zone", inner + " n'est pas une zone int\xE9rieure"));
    }
    return gaps;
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

void tell_seeyou_zones(std::string_view infile) {
    const int last = std::clamp(rd_cup_0.nb_cup, 0, kCupTaskSlots - 1);
    for (int k = 1; k < last; ++k) {
        std::string told;
        const std::string converted = zone_text(seeyou_zone(k));
        if (!rd_cup_1.cupzoned[slot(k)]) {
            told = in_user_language("no ObsZone line, converted as " + converted,
                                    "aucune ligne ObsZone, converti en " + converted);
        } else if (const std::vector<std::string> gaps = zone_line_gaps(k); !gaps.empty()) {
            told = "ObsZone=" + i2b(k - 1);
            for (std::size_t g = 0; g < gaps.size(); ++g) {
                told += (g == 0 ? " " : ", ") + gaps[g];
            }
            told += in_user_language(", converted as " + converted, ", converti en " + converted);
        }
        if (!told.empty()) {
            tell_and_log(kWarning, slashes_kept(infile) + "\n" + slashes_kept(seeyou_point(k)) + " : " + told,
                         {.shown = !tarvex01.qsilent, .on_stderr = true});
        }
    }
}
