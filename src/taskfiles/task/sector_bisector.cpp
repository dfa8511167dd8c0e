/*
 * Computes sector directions from the task model's positions tpx and tpy. landscape_leg_bearing
 * turns two points into a compass bearing. sector_bisector bisects the turn, and aimed_direction
 * follows the point's tpaim through a bearing function the caller passes. sector_direction chooses
 * between them.
 */
#include "taskfiles/task/sector_bisector.h"

#include "foundation/frame/geometry.h"
#include "taskfiles/task/task_model.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr float kPi = 3.1415927f;

// The difference b - a, held within the range of float so that no position
// read from a file can overflow it.
float difference(float b, float a) {
    // Subtracting in double and clamping turns 3e38 - (-3e38) into the largest float instead of
    // infinity.
    const double largest = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(double{b} - double{a}, -largest, largest));
}

int last_point() { return std::min(rd_fpl_0.nb_wp, kTurnpointSlots) - 1; }

}  // namespace

float landscape_leg_bearing(int from, int to) {
    const RdFpl1& t = rd_fpl_1;
    return landscape_bearing(difference(t.tpx[to], t.tpx[from]), difference(t.tpy[to], t.tpy[from]));
}

float landscape_bearing(float dx, float dy) {
    // With dx 0 and dy 1, theta is 0 and the bearing 0 (north). With dx 1 (west), theta is 90 and
    // the bearing 270. With dx -1, the bearing is 90 (east).
    const float theta = std::atan2(dx, dy) * 180.0f / kPi;
    return theta > 0.0f ? 360.0f - theta : -theta;
}

float sector_bisector(int n) {
    const int last = last_point();
    if (n < 1 || n > last) {
        return 0.0f;
    }
    const float alm = landscape_leg_bearing(n - 1, n);
    // The finish has no leg out, so its bisector is the incoming leg's bearing.
    if (n == last) {
        return modang(alm, 0.0f);
    }
    const float alp = landscape_leg_bearing(n, n + 1);
    // Into the point heading north (alm 0), out heading east (alp 90): -270 wraps to dal 90, and
    // the bisector is 315. That is northwest, outside the right turn.
    const float dal = modang(alm - alp - 180.0f, -180.0f);
    return modang(alm - 0.5f * dal, 0.0f);
}

float aimed_direction(int n, LegBearing leg_bearing) {
    const int last = last_point();
    if (n < 1 || n > last) {
        return 0.0f;
    }
    const auto i = static_cast<std::size_t>(n);
    // A style whose other point the task lacks falls out of the switch to the leg into the point
    // carried on.
    switch (rd_fpl_1.tpaim[i]) {
        case SectorAim::fixed: return rd_fpl_1.tpfixdir[i];
        case SectorAim::away_from_next:
            if (n < last) {
                return modang(leg_bearing(n + 1, n), 0.0f);
            }
            break;
        case SectorAim::away_from_start:
            if (n > 1) {
                return modang(leg_bearing(1, n), 0.0f);
            }
            break;
        case SectorAim::away_from_previous:
        case SectorAim::bisector: break;
    }
    return modang(leg_bearing(n - 1, n), 0.0f);
}

float sector_direction(int n) {
    // An index past the slots goes to sector_bisector, which returns 0, so tpaim is never read out
    // of range.
    if (n < 1 || n >= kTurnpointSlots || rd_fpl_1.tpaim[static_cast<std::size_t>(n)] == SectorAim::bisector) {
        return sector_bisector(n);
    }
    return aimed_direction(n, landscape_leg_bearing);
}
