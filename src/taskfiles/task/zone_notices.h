#pragma once

// The notices of a zone written otherwise than its input gives it, told alike
// for a Condor plan and a SeeYou task once the task file is written: the
// words of the zone written, and the warning that names the point, what its
// input said and the zone written. A Condor plan's classic zone of no width
// ("TPAngle2=0") is decided here as it is read: the cylinder of its radius,
// as a SeeYou zone of "A1=0" is (seeyou_zones.h), so that every target
// writes one zone.

#include <string>
#include <string_view>

// A zone as the notices name it, in the run's language: "a cylinder of 3000
// m", "a line of 2500 m", "a 90° sector of 3000 m".
std::string zone_written_text(int radius, int angle, bool line);

// Tells that `point` (named as the messages name it) is converted as
// `written` (zone_written_text) for what its input says (`said`): "turnpoint
// 2 (Lure) : TPAngle2=0, converted as a cylinder of 3000 m"; shown unless
// qsilent, on standard error and in the log, after the input's path
// (`infile`).
void tell_zone_converted(std::string_view infile, const std::string& point, const std::string& said,
                         const std::string& written);

// Gives each point from the start to the finish (1..nb_wp-1) whose classic
// zone the plan gives an angle of no width the cylinder of its radius
// (classic_zone_angle, task_zones.h), noting the point in
// rd_fpl_keys.zones_without_width. The reader of a plan calls it once the
// plan is read whole.
void widen_zones_without_width();

// Tells each point noted, named with its key and the zone written.
void tell_plan_zones(std::string_view infile);
