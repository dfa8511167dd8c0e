/*
 * Computes a task's geometry in the terrain frame: the box its turnpoint zones cover, held inside
 * the frame; whether a position lies in a start or finish zone, a turnpoint's sector or a window;
 * and the offset from a cylinder's centre toward its optimal point. Every function takes the point
 * values as parallel spans indexed by point number and bounds each index by the shortest span, so
 * a short array gives false, 0 or a zero offset rather than a read past its end. Directions are
 * degrees from the x axis, as atan2 gives them.
 */
#include "taskfiles/task/task_geometry.h"

#include "foundation/frame/geometry.h"
#include "foundation/frame/terrain_extents.h"
#include "foundation/messages/tell.h"
#include "foundation/numbers/number_text.h"
#include "platform/console.h"
#include "taskfiles/task/task_zones.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

namespace {

// The float nearest pi, widened, so kDegreesPerRadian is taken from the 32-bit value, not from the
// double pi.
constexpr double kPi = 3.1415927f;  // pi as a 32-bit real
constexpr double kDegreesPerRadian = 180.0 / kPi;

double direction(double dx, double dy) { return std::atan2(dy, dx) * kDegreesPerRadian; }

double length(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

// A double beyond float range becomes plus or minus the float maximum instead of an out-of-range
// conversion.
float to_float(double value) {
    constexpr double kMax = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(value, -kMax, kMax));
}

// The number of elements every one of the arrays has.
template <class... Spans>
int common_size(const Spans&... arrays) {
    // Spans of 10, 12 and 8 elements give 8; the result is capped at the int maximum.
    const std::size_t smallest = std::min({arrays.size()...});
    return static_cast<int>(std::min<std::size_t>(smallest, std::numeric_limits<int>::max()));
}

std::string number(double value) { return f2b(to_float(value), "(F16.6)"); }

}  // namespace

// The box is grown, not reset: xmi..yma must already hold a starting box. A point at x 5000 with
// radius 1000 widens x to at least 4000..6000.
void task_minmax(int nb_wp, std::span<const float> tpx, std::span<const float> tpy, std::span<const int> tprad,
                 float& xmi, float& xma, float& ymi, float& yma) {
    const int count = std::clamp(nb_wp, 0, common_size(tpx, tpy, tprad));
    for (int n = 0; n < count; ++n) {
        const auto k = static_cast<std::size_t>(n);
        const double radius = tprad[k];
        xmi = std::min(xmi, to_float(tpx[k] - radius));
        ymi = std::min(ymi, to_float(tpy[k] - radius));
        xma = std::max(xma, to_float(tpx[k] + radius));
        yma = std::max(yma, to_float(tpy[k] + radius));
    }
    const auto box = [&] { return number(xmi) + " " + number(xma) + " " + number(ymi) + " " + number(yma); };
    console_line("xmi, xma, ymi, yma - before " + box());
    // The box stays within the terrain frame less a margin.
    constexpr float kMargin = 2880.0f;
    // With x_scn_mx 100000, xmi 1000 becomes 2880 and xma 99000 becomes 97120; in a frame narrower
    // than twice the margin every value becomes kMargin.
    const auto hold = [kMargin](float& value, float size) {
        value = std::max(kMargin, std::min(value, to_float(double{size} - kMargin)));
    };
    hold(xmi, trn001.x_scn_mx);
    hold(xma, trn001.x_scn_mx);
    hold(ymi, trn001.y_scn_mx);
    hold(yma, trn001.y_scn_mx);
    console_line("xmi, xma, ymi, yma - after   " + box());
}

// Inside means within tprad of point 1 and between tpwid and tphei in altitude; a line keeps the
// half-plane behind point 1, where the dot product with the leg toward point 2 is not positive.
// Any other angle ends the run.
bool in_sta_fin(float xx, float yy, float zz, float tpx1, float tpy1, float tpx2, float tpy2, int tprad, int tpang,
                float tpwid, float tphei) {
    const double dx = double{xx} - tpx1;
    const double dy = double{yy} - tpy1;
    if (length(dx, dy) > tprad || zz < tpwid || zz > tphei) {
        return false;
    }
    if (tpang == kCylinderAngle) {
        return true;
    }
    if (tpang == kLineAngle) {
        return dx * (double{tpx2} - tpx1) + dy * (double{tpy2} - tpy1) <= 0.0;
    }
    console_line("in_sta_fin : TPANG " + i2b(tpang));
    end_run("TPANG", kExitConversionFailed);
}

bool in_sector(float xx, float yy, float zz, int ns1, int nwp, std::span<const float> tpx,
               std::span<const float> tpy, std::span<const int> tprad, std::span<const int> tpang,
               std::span<const float> tpwid, std::span<const float> tphei, float fimialt) {
    const int size = common_size(tpx, tpy, tprad, tpang, tpwid, tphei);
    const int n = ns1;
    if (n < 1 || n >= size) {
        return false;
    }
    const auto at = [](auto array, int i) { return array[static_cast<std::size_t>(i)]; };
    // Only the finish, point nwp-1, has its floor raised to fimialt.
    const bool finish = n == nwp - 1;
    const float lower = finish ? std::max(at(tpwid, n), fimialt) : at(tpwid, n);
    const double dx = double{xx} - at(tpx, n);
    const double dy = double{yy} - at(tpy, n);
    if (length(dx, dy) > at(tprad, n) || zz < lower || zz > at(tphei, n)) {
        return false;
    }
    if (at(tpang, n) == kCylinderAngle) {
        return true;
    }
    // The direction from point i to point j.
    const auto leg = [&](int i, int j) {
        return direction(double{at(tpx, j)} - at(tpx, i), double{at(tpy, j)} - at(tpy, i));
    };
    // a0 is the direction the sector's bisector points.
    double a0 = 0.0;
    if (n == 1) {
        if (size < 3) {
            return false;
        }
        a0 = leg(2, 1);  // the start sector opens away from the first leg
    } else if (finish) {
        a0 = leg(n - 1, n);  // the finish sector opens beyond the last leg
    } else {
        if (n + 1 >= size) {
            return false;
        }
        const double ain = leg(n - 1, n);
        const double aout = leg(n, n + 1);
        const double d = aout - ain;
        // With ain 0 and aout 90 (a left turn), d is 90 and a0 is -45, opposite the turn's inner
        // bisector at 135.
        a0 = d > 0.0 ? ain - (180.0 - d) / 2.0 : ain + (180.0 + d) / 2.0;  // outside of the turn
    }
    double a1 = a0 - at(tpang, n) / 2.0;
    double a2 = a0 + at(tpang, n) / 2.0;
    // Both ends move up together so their span is kept; the second test, with b plus 360, catches
    // a sector reaching past 360. With a0 -45 and tpang 90 the sector runs from 270 to 360, and a
    // bearing of 300 lies in it.
    if (a1 < 0.0 || a2 < 0.0) {
        a1 += 360.0;
        a2 += 360.0;
    }
    const double b = modang(to_float(direction(dx, dy)), 0.0f);
    const double lo = std::min(a1, a2);
    const double hi = std::max(a1, a2);
    return (lo <= b && b <= hi) || (lo <= b + 360.0 && b + 360.0 <= hi);
}

// Returns 0 outside; inside, 1 when the vector from the position to the point has a positive dot
// product with (tp_dx, tp_dy), else 2. Inside means strictly closer than half tpwid and within
// tpalt plus or minus half tphei: tpalt 1000 and tphei 400 give 800 to 1200 m.
int in_window(float xx, float yy, float zz, int ns1, int /*nwp*/, std::span<const float> tpx,
              std::span<const float> tpy, std::span<const float> tpalt, std::span<const float> tpwid,
              std::span<const float> tphei, std::span<const float> tp_dx, std::span<const float> tp_dy) {
    const int n = ns1;
    if (n < 0 || n >= common_size(tpx, tpy, tpalt, tpwid, tphei, tp_dx, tp_dy)) {
        return 0;
    }
    const auto k = static_cast<std::size_t>(n);
    const double dx = double{tpx[k]} - xx;
    const double dy = double{tpy[k]} - yy;
    const double h = length(dx, dy);
    const double half_width = tpwid[k] / 2.0;
    const double z1 = double{tpalt[k]} - tphei[k] / 2.0;
    const double z2 = double{tpalt[k]} + tphei[k] / 2.0;
    console_line("in_window " + i2b(n) + " " + number(h) + " " + number(half_width) + " " + number(z1) + " " +
                 number(zz) + " " + number(z2));
    if (!(half_width > h && z1 <= zz && zz <= z2)) {
        return 0;
    }
    const double ps = dx * tp_dx[k] + dy * tp_dy[k];
    const int side = ps > 0.0 ? 1 : 2;
    console_line("in_window " + i2b(n) + " " + number(h) + " " + number(ps) + " " + i2b(side));
    return side;
}

// The offset is zero unless np is a cylinder within the spans and no further than nb_wp-1. At the
// start it points along the first leg, at the finish back toward the previous point, elsewhere
// along the outgoing unit vector less the incoming one, toward the inside of the turn; it is then
// scaled to the radius.
void opt_branch(int np, int nb_wp, std::span<const float> tpx, std::span<const float> tpy,
                std::span<const int> tpang, std::span<const int> tprad, float& dxtgt, float& dytgt) {
    dxtgt = 0.0f;
    dytgt = 0.0f;
    const int size = common_size(tpx, tpy, tpang, tprad);
    if (np < 1 || np >= size || tpang[static_cast<std::size_t>(np)] != kCylinderAngle) {
        return;
    }
    const auto vector = [&](int i, int j, double& vx, double& vy) {
        vx = double{tpx[static_cast<std::size_t>(j)]} - tpx[static_cast<std::size_t>(i)];
        vy = double{tpy[static_cast<std::size_t>(j)]} - tpy[static_cast<std::size_t>(i)];
    };
    double dx = 0.0;
    double dy = 0.0;
    if (np == 1) {
        if (size < 3) {
            return;
        }
        vector(1, 2, dx, dy);
    } else if (np < nb_wp - 1) {
        if (np + 1 >= size) {
            return;
        }
        double ux = 0.0;
        double uy = 0.0;
        vector(np, np + 1, ux, uy);
        const double lu = length(ux, uy);
        if (lu > 0.0) {
            ux /= lu;
            uy /= lu;
        }
        double vx = 0.0;
        double vy = 0.0;
        vector(np - 1, np, vx, vy);
        const double lv = length(vx, vy);
        // Incoming (1,0) and outgoing (0,1) give (-1,1), which radius 1000 scales to about
        // (-707,707).
        dx = lv > 0.0 ? ux - vx / lv : ux;
        dy = lv > 0.0 ? uy - vy / lv : uy;
    } else if (np == nb_wp - 1) {
        vector(np, np - 1, dx, dy);
    } else {
        return;  // beyond the finish
    }
    const double l = length(dx, dy);
    if (l > 0.0) {
        const double radius = tprad[static_cast<std::size_t>(np)];
        dxtgt = to_float(dx / l * radius);
        dytgt = to_float(dy / l * radius);
    }
}
