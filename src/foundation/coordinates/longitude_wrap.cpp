#include "foundation/coordinates/longitude_wrap.h"

#include <cmath>

namespace {

constexpr double kHalfTurn = 180.0;
constexpr double kTurn = 360.0;

}  // namespace

double wrapped_longitude(double lon) {
    if (lon > -kHalfTurn && lon <= kHalfTurn) {
        return lon;
    }
    // The remainder is exact: within [-180, 180], a whole number of turns away.
    const double wrapped = std::remainder(lon, kTurn);
    return wrapped == -kHalfTurn ? kHalfTurn : wrapped;
}
