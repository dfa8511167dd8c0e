/*
 * Reads the plan's turnpoint tables (rd_fpl_1, and rd_fpl_4 for the finish minimum) to work out a
 * point's zone kind, a window's altitude band, the start maximum and finish minimum altitudes, and
 * the radials of a window or a sector. Each function that takes a point index checks it against
 * kTurnpointSlots first, and outside the tables it answers with a default kind, 0 or an empty
 * pair. Radials are brought into 0..360 by whole turns, so an azimuth that is thousands of degrees
 * still gives a bearing.
 */
#include "taskfiles/task/task_zones.h"

#include "foundation/frame/geometry.h"
#include "taskfiles/task/sector_bisector.h"
#include "taskfiles/task/task_model.h"

#include <cmath>
#include <cstddef>

namespace {

bool in_tables(int n) { return n >= 0 && n < kTurnpointSlots; }

constexpr double kFullTurn = 360.0;
constexpr double kQuarterTurn = 90.0;

}  // namespace

ZoneKind classic_zone_kind(int angle) {
    switch (angle) {
        case kCylinderAngle: return ZoneKind::cylinder;
        case kLineAngle: return ZoneKind::line;
        default: return ZoneKind::sector;
    }
}

int classic_zone_angle(int angle) { return angle == 0 ? kCylinderAngle : angle; }

bool written_as_line(ZoneKind kind, int n, int last) { return kind == ZoneKind::line && (n == 1 || n == last); }

ZoneKind zone_kind(int n) {
    if (!in_tables(n)) {
        return classic_zone_kind(kDefaultZoneAngle);
    }
    const auto i = static_cast<std::size_t>(n);
    // The sector type decides before the angle: a tpsec of kWindowSectorType is a window whatever
    // tpang holds.
    return rd_fpl_1.tpsec[i] == kWindowSectorType ? ZoneKind::window : classic_zone_kind(rd_fpl_1.tpang[i]);
}

double window_bottom(int n) {
    if (!in_tables(n)) {
        return 0.0;
    }
    const auto i = static_cast<std::size_t>(n);
    // The band is centred on tpalt. For example, tpalt 1500 and tphei 400 give a bottom of 1300
    // and a top of 1700.
    return double{rd_fpl_1.tpalt[i]} - 0.5 * rd_fpl_1.tphei[i];
}

double window_top(int n) {
    if (!in_tables(n)) {
        return 0.0;
    }
    const auto i = static_cast<std::size_t>(n);
    return double{rd_fpl_1.tpalt[i]} + 0.5 * rd_fpl_1.tphei[i];
}

double start_maximum_altitude() {
    constexpr int start = 1;
    // A classic start reads tphei directly as its maximum, while a window start takes its top. For
    // example, a window at 1500 with a height of 400 gives 1700.
    return zone_kind(start) == ZoneKind::window ? window_top(start) : double{rd_fpl_1.tphei[start]};
}

double finish_minimum_altitude(int f) {
    if (!in_tables(f)) {
        return 0.0;
    }
    if (zone_kind(f) == ZoneKind::window) {
        return window_bottom(f);
    }
    const auto i = static_cast<std::size_t>(f);
    const float finishminalt = rd_fpl_4.finishminalt;
    // The plan's minimum replaces the zone's own only when it is positive and tpwid is below
    // kNoFinishMinimum. For example, finishminalt 300 with tpwid 0 gives 300, and with tpwid 250
    // gives 250.
    return finishminalt > 0.0f && rd_fpl_1.tpwid[i] < kNoFinishMinimum ? finishminalt : rd_fpl_1.tpwid[i];
}

float normalised_angle(float degrees) { return modang(degrees, 0.0f); }

int normalised_whole_angle(double degrees) {
    if (!std::isfinite(degrees)) {
        return 0;
    }
    double whole = std::trunc(degrees);
    // Only angles outside [0, 360] go through fmod, so 360 itself stays. For example, -30 gives
    // fmod -30, plus 360 is 330, and 725.7 truncates to 725, whose fmod is 5.
    if (whole < 0.0 || whole > kFullTurn) {
        whole = std::fmod(whole, kFullTurn);
        if (whole < 0.0) {
            whole += kFullTurn;
        }
    }
    return static_cast<int>(whole);
}

ZoneRadials window_radials(int n) {
    if (!in_tables(n)) {
        return {};
    }
    const double azimuth = rd_fpl_1.tpazi[static_cast<std::size_t>(n)];
    // For example, azimuth 10 gives a start of 100 and an end of 280, because 10 - 90 = -80 wraps
    // to 280.
    return {static_cast<float>(normalised_whole_angle(azimuth + kQuarterTurn)),
            static_cast<float>(normalised_whole_angle(azimuth - kQuarterTurn))};
}

ZoneRadials sector_radials(int n) {
    if (!in_tables(n)) {
        return {};
    }
    const float alb = sector_direction(n);
    const float half = 0.5f * static_cast<float>(rd_fpl_1.tpang[static_cast<std::size_t>(n)]);
    // For example, direction 350 and angle 90 give 305 and 395 before normalised_angle.
    return {normalised_angle(alb - half), normalised_angle(alb + half)};
}
