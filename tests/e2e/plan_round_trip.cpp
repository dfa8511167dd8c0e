/*
 * Checks that a Condor plan read back from its SeeYou task keeps the original's task: the same
 * point count, each point's x and y within 1 m, and past the takeoff each zone's kind and radius.
 * The zone helper reduces TPSectorType, TPAngle, TPRadius and TPWidth to what SeeYou can carry.
 */
#include "e2e/plan_round_trip.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvex_test {

namespace {

struct Zone {
    std::string kind;
    long radius = 0;
};

// A missing key gives NaN, which equals nothing, so EXPECT_NEAR on it fails and a missing sector
// type is never taken as type 1.
double number(const std::map<std::string, std::string>& plan, const std::string& key) {
    const auto at = plan.find(key);
    return at == plan.end() ? NAN : std::stod(at->second);
}

Zone zone(const std::map<std::string, std::string>& plan, int k) {
    const std::string n = std::to_string(k);
    // Type 1 is a window, reduced to a line whose radius is half its width: a width of 3000 gives
    // radius 1500.
    if (number(plan, "TPSectorType" + n) == 1.0) {
        return {"line", std::lround(number(plan, "TPWidth" + n) / 2.0)};
    }
    const double angle = number(plan, "TPAngle" + n);
    const long radius = std::lround(number(plan, "TPRadius" + n));
    return {angle == 360.0 ? "cylinder" : angle == 180.0 ? "line" : "sector", radius};
}

}  // namespace

void expect_same_task(const std::map<std::string, std::string>& before,
                      const std::map<std::string, std::string>& back) {
    // Stops here on a count mismatch, before the loop compares points that one plan lacks.
    ASSERT_EQ(back.at("Count"), before.at("Count"));
    const int count = std::stoi(before.at("Count"));
    for (int k = 0; k < count; ++k) {
        const std::string n = std::to_string(k);
        SCOPED_TRACE("point " + n + " " + before.at("TPName" + n));
        EXPECT_NEAR(number(back, "TPPosX" + n), number(before, "TPPosX" + n), 1.0);
        EXPECT_NEAR(number(back, "TPPosY" + n), number(before, "TPPosY" + n), 1.0);
        if (k > 0) {  // the takeoff has no zone
            EXPECT_EQ(zone(back, k).kind, zone(before, k).kind);
            EXPECT_EQ(zone(back, k).radius, zone(before, k).radius);
        }
    }
}

}  // namespace tarvex_test
