#pragma once

// A Condor plan converted to a SeeYou task and that task converted back to a
// Condor plan: what must come back of the task.

#include <map>
#include <string>

namespace tarvex_test {

// Expects the plan `back` (its "Key=Value" lines, ini_values) to hold the
// task of `before`: as many points, each within 1 m of its place in x and
// in y, in the same order, each after the takeoff with the same kind of
// zone (a cylinder, a sector or a line; a window is a line, as SeeYou
// writes it) and the same radius (a window's half width).
void expect_same_task(const std::map<std::string, std::string>& before,
                      const std::map<std::string, std::string>& back);

}  // namespace tarvex_test
