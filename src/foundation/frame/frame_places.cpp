#include "foundation/frame/frame_places.h"

#include "foundation/frame/utm_frame.h"
#include "foundation/messages/tell.h"
#include "foundation/numbers/number_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kMeanEarthRadius = 6371008.8;  // m
// Points along each edge of the landscape's area a far place is measured to.
constexpr int kEdgePoints = 256;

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

bool frame_position_reads_back(float x, float y, double& lat, double& lon) {
    float back_x = 0.0f;
    float back_y = 0.0f;
    return xytolatlon(x, y, lat, lon) == 1 && frame_position_of(lat, lon, back_x, back_y);
}

double place_distance_from_landscape(double lat, double lon) {
    float x = 0.0f;
    float y = 0.0f;
    if (frame_position_of(lat, lon, x, y)) {
        return distance_from_landscape(x, y);
    }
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

bool inside_landscape(double x, double y) { return distance_from_landscape(x, y) == 0.0; }

double distance_from_landscape(double x, double y) {
    const double dx = std::max({0.0, -x, x - utm000.xmax});
    const double dy = std::max({0.0, -y, y - utm000.ymax});
    return std::hypot(dx, dy);
}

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
