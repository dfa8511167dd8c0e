#include "foundation/frame/frame_places.h"

#include "foundation/coordinates/seeyou_coordinates.h"
#include "foundation/frame/utm_frame.h"
#include "foundation/messages/tell.h"
#include "foundation/numbers/number_text.h"
#include "foundation/numbers/read_one_number.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Points along each edge of the landscape's area a far place is measured to.
constexpr int kEdgePoints = 256;
// Steps of a SeeYou place's frame position towards the place: each leaves
// under a ten-thousandth of the gap where the frame holds the place, so the
// first brings the plan within kPlanPlaceGap of it (so measured at latitudes
// up to 84 degrees, up to 700 km from the zone's meridian and at the edge of
// what the frame holds, the frame position within 2^20 m of the frame's
// origin: farther, a 32-bit frame position steps by 12.5 cm to 2 m, and the
// last step is kept); the others are a margin.
constexpr int kFramePositionSteps = 3;
// The farthest a Condor plan written from a SeeYou task may lead from the
// file's place, m: below half the thousandth of a minute a SeeYou file
// gives (1.85 m of latitude, 0.19 m of longitude at 84 degrees), and above
// the frame's drift near the meridian, where the plan keeps latlontoxy's
// frame position (3 cm over the demo landscape, 240 to 280 km east of its
// zone's meridian at 44 N).
constexpr double kPlanPlaceGap = 0.1;
// The SeeYou places followed from file to file before their round trip must
// have given a place back: a file's place of five decimals of a minute is
// rounded in the first, and the frame position leads to the place it was
// made for, so the second gives itself back.
constexpr int kSeeYouRounds = 3;

// The frame position (x, y) as a Condor plan written with it holds it:
// written as the plan writer writes it and read back as the plan reader
// reads it; false when its text does not read back.
bool held_by_plan(float& x, float& y) {
    return read_one_real(fpl_real_text(x), x) && read_one_real(fpl_real_text(y), y);
}

// The frame takes (x, y) to the place (`lat`, `lon`) whose own frame
// position leads back to it.
bool frame_round_trip_holds(float x, float y, double& lat, double& lon) {
    float back_x = 0.0f;
    float back_y = 0.0f;
    return xytolatlon(x, y, lat, lon) == 1 && frame_position_of(lat, lon, back_x, back_y);
}

// The SeeYou place (`lat`, `lon`) a SeeYou task written from a plan holding
// the frame position (x, y) gives: the writer takes the place the frame
// position leads to, in double.
bool seeyou_place_from_plan(float x, float y, double& lat, double& lon) {
    double place_lat = 0.0;
    double place_lon = 0.0;
    if (xytolatlon(x, y, place_lat, place_lon) != 1) {
        return false;
    }
    seeyou_place_written(place_lat, place_lon, lat, lon);
    return true;
}

// The places at `lat1`, `lon1` and at `lat2`, `lon2` are written alike in a
// SeeYou task.
bool same_seeyou_place(double lat1, double lon1, double lat2, double lon2) {
    double written_lat1 = 0.0;
    double written_lon1 = 0.0;
    double written_lat2 = 0.0;
    double written_lon2 = 0.0;
    seeyou_place_written(lat1, lon1, written_lat1, written_lon1);
    seeyou_place_written(lat2, lon2, written_lat2, written_lon2);
    return written_lat1 == written_lat2 && written_lon1 == written_lon2;
}

// A plan written with the frame position (x, y) leads to the place at
// `lat`, `lon`: within kPlanPlaceGap of it, and to a place a SeeYou task
// writes as it writes that one.
bool plan_leads_to(float x, float y, double lat, double lon) {
    double place_lat = 0.0;
    double place_lon = 0.0;
    return held_by_plan(x, y) && xytolatlon(x, y, place_lat, place_lon) == 1 &&
           surface_distance(lat, lon, place_lat, place_lon) <= kPlanPlaceGap &&
           same_seeyou_place(lat, lon, place_lat, place_lon);
}

// One step of the frame position (x, y) towards the place whose frame
// position is (to_x, to_y): moved by the gap between that frame position and
// the one of the place (x, y) leads to. False, (x, y) unchanged, when the
// frame gives none.
bool step_towards(float& x, float& y, float to_x, float to_y) {
    double lat = 0.0;
    double lon = 0.0;
    float back_x = 0.0f;
    float back_y = 0.0f;
    if (xytolatlon(x, y, lat, lon) != 1 || latlontoxy(lat, lon, back_x, back_y) != 1) {
        return false;
    }
    const double next_x = static_cast<double>(x) + (static_cast<double>(to_x) - back_x);
    const double next_y = static_cast<double>(y) + (static_cast<double>(to_y) - back_y);
    constexpr double kLargestFloat = std::numeric_limits<float>::max();
    if (std::fabs(next_x) > kLargestFloat || std::fabs(next_y) > kLargestFloat) {
        return false;
    }
    x = static_cast<float>(next_x);
    y = static_cast<float>(next_y);
    return true;
}

// The place of the area's edge nearest to the frame position (x, y), outside the area.
bool nearest_edge_place(float x, float y, double& lat, double& lon) {
    const auto edge_x = static_cast<float>(std::clamp(static_cast<double>(x), 0.0, utm000.xmax));
    const auto edge_y = static_cast<float>(std::clamp(static_cast<double>(y), 0.0, utm000.ymax));
    return xytolatlon(edge_x, edge_y, lat, lon) == 1;
}

// Metres from the place at `lat`, `lon` to the nearest of points along the
// area's edges.
double distance_to_edge_points(double lat, double lon) {
    double nearest = std::numeric_limits<double>::infinity();
    const auto measure = [&](double edge_x, double edge_y) {
        double edge_lat = 0.0;
        double edge_lon = 0.0;
        if (xytolatlon(static_cast<float>(edge_x), static_cast<float>(edge_y), edge_lat, edge_lon) == 1) {
            nearest = std::min(nearest, surface_distance(lat, lon, edge_lat, edge_lon));
        }
    };
    for (int i = 0; i <= kEdgePoints; ++i) {
        const double along = static_cast<double>(i) / kEdgePoints;
        measure(along * utm000.xmax, 0.0);
        measure(along * utm000.xmax, utm000.ymax);
        measure(0.0, along * utm000.ymax);
        measure(utm000.xmax, along * utm000.ymax);
    }
    return nearest;
}

}  // namespace

bool frame_leads_to(float x, float y, double lat, double lon) {
    double place_lat = 0.0;
    double place_lon = 0.0;
    return xytolatlon(x, y, place_lat, place_lon) == 1 &&
           surface_distance(lat, lon, place_lat, place_lon) <= kFrameRoundTrip;
}

bool frame_position_of(double lat, double lon, float& x, float& y) {
    float fx = 0.0f;
    float fy = 0.0f;
    if (latlontoxy(lat, lon, fx, fy) != 1 || !frame_leads_to(fx, fy, lat, lon)) {
        return false;
    }
    x = fx;
    y = fy;
    return true;
}

void seeyou_place_written(double lat, double lon, double& written_lat, double& written_lon) {
    std::string text;
    lat_cu(lat, text);
    written_lat = decode_lat_cu(text);
    lon_cu(lon, text);
    written_lon = decode_lon_cu(text);
}

bool seeyou_place_frame_position(double lat, double lon, float& x, float& y) {
    float start_x = 0.0f;
    float start_y = 0.0f;
    if (latlontoxy(lat, lon, start_x, start_y) != 1) {
        return false;
    }
    float at_x = start_x;
    float at_y = start_y;
    if (frame_leads_to(start_x, start_y, lat, lon)) {
        for (int step = 0; step < kFramePositionSteps && !plan_leads_to(at_x, at_y, lat, lon); ++step) {
            if (!step_towards(at_x, at_y, start_x, start_y)) {
                break;
            }
        }
    }
    x = at_x;
    y = at_y;
    return true;
}

bool seeyou_place_holds(double lat, double lon) {
    for (int round = 0; round < kSeeYouRounds; ++round) {
        float x = 0.0f;
        float y = 0.0f;
        double place_lat = 0.0;
        double place_lon = 0.0;
        double next_lat = 0.0;
        double next_lon = 0.0;
        if (!seeyou_place_frame_position(lat, lon, x, y) || !held_by_plan(x, y) || !frame_leads_to(x, y, lat, lon) ||
            !frame_round_trip_holds(x, y, place_lat, place_lon)) {
            return false;
        }
        seeyou_place_written(place_lat, place_lon, next_lat, next_lon);
        if (next_lat == lat && next_lon == lon) {
            return true;
        }
        lat = next_lat;
        lon = next_lon;
    }
    return false;
}

bool frame_position_reads_back(float x, float y, double& lat, double& lon) {
    double seeyou_lat = 0.0;
    double seeyou_lon = 0.0;
    return frame_round_trip_holds(x, y, lat, lon) && seeyou_place_from_plan(x, y, seeyou_lat, seeyou_lon) &&
           seeyou_place_holds(seeyou_lat, seeyou_lon);
}

double place_distance_from_landscape(double lat, double lon) {
    float x = 0.0f;
    float y = 0.0f;
    double edge_lat = 0.0;
    double edge_lon = 0.0;
    if (!frame_position_of(lat, lon, x, y)) {
        return distance_to_edge_points(lat, lon);
    }
    if (inside_landscape(x, y)) {
        return 0.0;
    }
    return nearest_edge_place(x, y, edge_lat, edge_lon) ? surface_distance(lat, lon, edge_lat, edge_lon)
                                                        : distance_to_edge_points(lat, lon);
}

bool inside_landscape(double x, double y) { return x >= 0.0 && x <= utm000.xmax && y >= 0.0 && y <= utm000.ymax; }

double surface_distance(double lat1, double lon1, double lat2, double lon2) {
    // The haversine form, exact for short distances as for long ones.
    const double s_lat = std::sin((lat2 - lat1) * kRadiansPerDegree / 2.0);
    const double s_lon = std::sin((lon2 - lon1) * kRadiansPerDegree / 2.0);
    const double h =
        s_lat * s_lat + std::cos(lat1 * kRadiansPerDegree) * std::cos(lat2 * kRadiansPerDegree) * s_lon * s_lon;
    return 2.0 * kMeanEarthRadius * std::asin(std::sqrt(std::clamp(h, 0.0, 1.0)));
}

std::string distance_text(double metres) {
    if (metres < 1.0) {
        return in_user_language("less than 1 m", "moins de 1 m");
    }
    if (metres < 1000.0) {
        return i2b(nearest_int(metres)) + " m";
    }
    return f2b(static_cast<float>(metres / 1000.0), "(F16.1)") + " km";
}
