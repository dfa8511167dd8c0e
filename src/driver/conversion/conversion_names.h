#pragma once

#include "driver/conversion/conversion.h"

#include <cstddef>

// The names a conversion writes to besides its task file.

// Capacity of the glider name the LK8000 files are named after.
inline constexpr std::size_t kGliderNameLength = 24;

// Steps 11-17: the target root, the airspace output file, the profile (an
// XCSoar profile where XCSoar keeps it) and its default profile, the glider
// name and the LK8000 aircraft file; the waypoint check for LK8000 and
// SeeYou; no profile and no waypoint check for a SeeYou task input.
void set_output_names(Conversion& conversion);
