/*
 * Decodes coordinate text whose form is not known by trying the degree-sign decoder, then the
 * SeeYou decoders, then a plain number, and range-checks the result. cnv_coord gives latitude and
 * longitude to points that have only frame x and y. It scales from point 0 and the known point
 * farthest from it. The tables are read at index 0 as the reference, and all of them are capped at
 * the shortest.
 */
#include "foundation/coordinates/coordinate_forms.h"

#include "foundation/coordinates/dms_text.h"
#include "foundation/coordinates/seeyou_coordinates.h"
#include "foundation/messages/tell.h"
#include "foundation/numbers/read_one_number.h"
#include "platform/console.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr float kLatitudeLimit = 90.0f;
constexpr float kLongitudeLimit = 360.0f;

// A double held within the range of float, so that storing it cannot overflow.
float held_float(double value) {
    // Clamping before the narrowing cast keeps a huge interpolated value from turning into an
    // infinity.
    const double largest = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(value, -largest, largest));
}

}  // namespace

int what_format(std::string_view lat, float& xlat, std::string_view c_ori) {
    // Only exactly "NS" means a latitude. Any other c_ori is checked against the 360-degree
    // longitude limit.
    const bool latitude = c_ori == "NS";
    const bool has_letter = !c_ori.empty() && lat.find_first_of(c_ori) != std::string_view::npos;
    // The degree sign is tested first, so a text holding both a degree sign and a letter goes to
    // the degree-sign decoder.
    if (lat.find('\xB0') != std::string_view::npos) {
        xlat = decode_lat_lon(lat);
    } else if (has_letter) {
        xlat = latitude ? decode_lat_cu(lat) : decode_lon_cu(lat);
    } else if (!read_one_real(lat, xlat)) {
        xlat = kNotACoordinate;
        return 0;
    }
    const float limit = latitude ? kLatitudeLimit : kLongitudeLimit;
    // The decoders' failure values are meant to fail this check. For example, kNoDegrees (-999)
    // exceeds both 90 and 360.
    return std::fabs(xlat) > limit ? 0 : 1;
}

void decode_coord(std::string_view lat, std::string_view lon, float& xlat, float& xlon, int& type) {
    const int lat_ok = what_format(lat, xlat, "NS");
    const int lon_ok = what_format(lon, xlon, "WE");
    type = lat_ok == 1 && lon_ok == 1 ? 1 : 0;
}

void cnv_coord(int nb_wp, std::span<const int> wpnum, std::span<const float> tpx, std::span<const float> tpy,
               std::span<float> tplat, std::span<float> tplon) {
    console_line(" CNV_COORD");
    const std::size_t table = std::min({wpnum.size(), tpx.size(), tpy.size(), tplat.size(), tplon.size()});
    // Example: nb_wp 25 with tables of 21 elements uses points 0..20.
    const std::size_t count = nb_wp <= 0 ? 0 : std::min(static_cast<std::size_t>(nb_wp), table);
    if (count == 0) {
        end_run("Conversion impossible", kExitConversionFailed);
    }
    std::size_t farthest = 0;
    double best = -1.0;
    // Only points with wpnum of 1 or more have real coordinates and can set the scale. The strict
    // > keeps the first of several equally far points.
    for (std::size_t i = 1; i < count; ++i) {
        if (wpnum[i] < 1) {
            continue;
        }
        const double dx = static_cast<double>(tpx[i]) - tpx[0];
        const double dy = static_cast<double>(tpy[i]) - tpy[0];
        const double d = dx * dx + dy * dy;
        if (d > best) {
            best = d;
            farthest = i;
        }
    }
    // An equal x or y would make one of the divisors below zero.
    if (farthest == 0 || tpx[farthest] == tpx[0] || tpy[farthest] == tpy[0]) {
        end_run("Conversion impossible", kExitConversionFailed);
    }
    // Example: point 0 at x 0 and longitude 6.0, with the farthest point at x 1000 and longitude
    // 7.0, gives 0.001 degree per unit. A point at x 500 then gets 6.5.
    const double lon_per_x =
        (static_cast<double>(tplon[farthest]) - tplon[0]) / (static_cast<double>(tpx[farthest]) - tpx[0]);
    const double lat_per_y =
        (static_cast<double>(tplat[farthest]) - tplat[0]) / (static_cast<double>(tpy[farthest]) - tpy[0]);
    for (std::size_t i = 1; i < count; ++i) {
        if (wpnum[i] >= 1) {
            continue;
        }
        // Only points without coordinates are written; known points keep theirs.
        tplon[i] = held_float(tplon[0] + (static_cast<double>(tpx[i]) - tpx[0]) * lon_per_x);
        tplat[i] = held_float(tplat[0] + (static_cast<double>(tpy[i]) - tpy[0]) * lat_per_y);
    }
}
