/*
 * Keeps the installed clock in one file-local function object; while it is empty, reach_clock_now
 * falls back to elapsed_time.
 */
#include "terrain/reach_clock.h"

#include <utility>

#include "foundation/time/stopwatch.h"

namespace {

ReachClock reach_clock;

}  // namespace

void set_reach_clock(ReachClock clock) { reach_clock = std::move(clock); }

float reach_clock_now() { return reach_clock ? reach_clock() : elapsed_time(); }

// Marks 2.5 then 2.0 give 0, not -0.5.
float reach_seconds(float from, float to) { return to > from ? to - from : 0.0f; }
