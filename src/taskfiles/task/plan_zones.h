#pragma once

// The observation zones of a Condor plan's turnpoints that no target writes
// as the plan gives them, decided once as the plan is read, so that every
// target writes one zone, and told once the task passed every check, as a
// SeeYou task's are (seeyou_zones.h): a classic zone of no width
// ("TPAngle2=0") is the cylinder of its radius, as a SeeYou zone of "A1=0" is.

#include <string_view>

// Gives each point from the start to the finish (1..nb_wp-1) whose classic
// zone the plan gives an angle of no width the cylinder of its radius
// (classic_zone_angle, task_zones.h), noting the point in
// rd_fpl_keys.zones_without_width. The reader of a plan calls it once the
// plan is read whole.
void widen_zones_without_width();

// Tells each point noted, named with its key and the zone written
// ("turnpoint 2 (Lure) : TPAngle2=0, converted as a cylinder of 3000 m"):
// shown unless qsilent, on standard error and in the log, after the input's
// path (`infile`).
void tell_plan_zones(std::string_view infile);
