#pragma once

// The observation zone each point of a SeeYou task means, decided here once
// for every target: the Condor plan (and XCSoar through it), LK8000, SeeYou
// and the JSON export all write the zone seeyou_zone gives, so that one zone
// line never means one zone in one flight program and another in the next.
//
// A point's "ObsZone" line gives its zone (R1, A1, a line with "Line=1") and
// may give an inner zone within it (R2, A2: the 500 m cylinder of an FAI
// sector, a sector with a barrel). The rules:
// - a point no zone line gives an "R1" takes a radius of kMissingZoneRadius,
//   as XCSoar's own reader of SeeYou files does;
// - a line ("Line=1") is a line of its R1, whatever its angles;
// - the inner zone is the zone written where it is one: R2 over 1 m and
//   below R1, with an A2 whose whole angle is a degree or more; any other R2
//   or A2 (an area sector's inner radius with A2 0, an R2 without A2) leaves
//   the line's own zone;
// - the line's own zone is a sector of twice A1, or, without an A1 or with
//   one of no width (A1 0), the cylinder of its radius: no target writes a
//   sector of no width;
// - a zone's whole angle is twice its half-angle to the nearest degree
//   (A1=22.5 a 45 degree sector, A1=22.3 one of 45 too);
// - a zone of 180 degrees (a line, or A1=90) is a line at the start and the
//   finish, a sector of 180 degrees (a half disc) at a turnpoint;
// - a sector points where the line's "Style" points it (seeyou_sector_aim).

#include "taskfiles/task/task_zones.h"

#include <string_view>

// The radius of a zone the file gives none ("R1"), m.
inline constexpr float kMissingZoneRadius = 500.0f;

// A zone as the targets write it: its radius (m) and its whole angle
// (degrees: kCylinderAngle a cylinder, kLineAngle a line, else a sector).
struct SeeYouZone {
    int radius = 0;
    int angle = 0;
};

// The zone task point k (1..nb_cup-1; the takeoff's set by the matching)
// means by the rules above.
SeeYouZone seeyou_zone(int k);

// The zone of point k's line without its inner zone (R1, A1): the outer zone
// of a line that gives both, the zone itself otherwise.
SeeYouZone seeyou_outer_zone(int k);

// Point k's line gives an inner zone that is the zone written.
bool seeyou_inner_zone(int k);

// Where point k's sector points, by its line's "Style" (sector_bisector.h
// says where each opens): 0 with its "A12" fixed at that direction; 2 away
// from the next point at a turnpoint; 3 away from the previous point (the
// takeoff, for the start) at the start and the turnpoints; 4 away from the
// start after the start; 1, any other style and none on the bisector of the
// turn. A start's 2 and a finish's 3, SeeYou's own styles for them, stay on
// the bisector as every target put them before (the finish's is its last
// leg carried on, which is where 3 points it); a start's 4 and a finish's 2
// name no other point of the task (the landing is not converted) and lie
// there too.
SectorAim seeyou_sector_aim(int k);

// Tells, for each point from the start to the finish whose line did not say
// its zone whole (no line, no R1, no A1 or one of no width, an angle the
// zone written rounds to whole degrees, a line at a turnpoint, an R2 or A2
// that is no inner zone), the zone written, naming the point and its line;
// with `symmetrical_sectors_only` (a target whose sectors all lie on the
// bisector of the turn: the Condor plan) also each sector its style points
// elsewhere, naming its style. The conversion tells them once the task
// passed every check, so that a task refused is never told converted first.
// The warning is shown unless qsilent, goes to standard error and the log,
// after the input's path (`infile`).
void tell_seeyou_zones(std::string_view infile, bool symmetrical_sectors_only);
