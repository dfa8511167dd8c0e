#pragma once

// Orientation of a turnpoint's sector in the task files: the bisector of the
// turn at the point, pointing away from the inside of the turn, or the
// direction a SeeYou task's zone style points it, as a compass bearing in
// degrees: the direction the sector opens round.

// Compass bearing, in [0, 360], of a vector of landscape metres (dx, dy), x
// growing to the west: atan2(dx, dy) in degrees, turned into 360 minus it when
// above 0, else its opposite.
float landscape_bearing(float dx, float dy);

// Bisector of the turn at task point n (1 .. nb_wp - 1) of the task model, in
// [0, 360]: with alm the bearing of the leg into the point and alp that of the
// leg out of it, dal = modang(alm - alp - 180, -180) and the bisector is
// modang(alm - dal / 2, 0). A straight-through point thus faces the right-hand
// side of the course. The last point of the task has no leg out of it: its
// bisector is the bearing of the leg into it, so its sector lies beyond the
// point, symmetrical about that leg. An index outside the task gives 0.
float sector_bisector(int n);

// The bearing (degrees) of the line from task point `from` to point `to`.
using LegBearing = float (*)(int from, int to);

// The bearing of the line from task point `from` to point `to` in the
// landscape frame (landscape_bearing of their positions tpx, tpy).
float landscape_leg_bearing(int from, int to);

// The direction a sector of task point n opens round when its aim (tpaim,
// task_zones.h) is other than the bisector, as SeeYou points a sector by the
// "Style" of its zone line (and XCSoar's reader of SeeYou tasks its area
// sectors), `leg_bearing` giving the bearing from one point to another:
// - fixed ("Style=0"): tpfixdir, the file's "A12", the bearing of the
//   sector's bisector;
// - away_from_next ("Style=2", to the next point): leg_bearing(n + 1, n),
//   the leg out of the point reversed, so that the sector lies on the far
//   side of the point from the next one;
// - away_from_previous ("Style=3", to the previous point): leg_bearing(n - 1,
//   n), the leg into the point carried on past it;
// - away_from_start ("Style=4", to the start): leg_bearing(1, n).
// An aim whose point the task lacks (no next point after the finish, no
// start before the start) gives the leg into the point carried on instead,
// as the bisector aim does here (sector_bisector is that aim's direction).
float aimed_direction(int n, LegBearing leg_bearing);

// The direction a sector of task point n opens round, in [0, 360], in the
// bearings of the landscape frame: sector_bisector for the bisector aim,
// else aimed_direction with landscape_leg_bearing.
float sector_direction(int n);
