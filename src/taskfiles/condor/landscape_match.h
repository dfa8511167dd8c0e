#pragma once

// Tying the task to the landscape, one routine per road of a conversion.
//
// - get_wp_data (a Condor flight plan): gives every turnpoint its latitude and
//   longitude from its landscape position, renames the points, takeoff
//   included, that share a name but not a place (x or y 1 m or more apart),
//   so that one name names one place in every file written: "Name1",
//   "Name2", ... (unique_point_names, point_names.h), and with the waypoint
//   check (tarvex01.qchkwp) identifies each
//   among the landscape's airports (by name and position within 0.001 degree)
//   and then its turnpoints (the same, and elevation within 10 m of the
//   point's altitude): tpid -n / +n for airport / turnpoint n, whatever the
//   target, 0 none. Several matches warn and take the
//   last; with qverb_0 the turnpoints found nowhere are listed in a warning.
// - set_wp_data (a SeeYou task written for LK8000, SeeYou or as a Condor
//   plan): the SeeYou task points 0..nb_cup-1 (all but the landing) become
//   the task's turnpoints at the SeeYou task's latitudes and longitudes
//   (the zones of seeyou_zones.h, window centre 1500 m, upper limit MaxAlt
//   or 10000 m, a sector pointed where its zone's style points it,
//   seeyou_sector_aim, "Style=0" at its direction "A12"), each tied to
//   its waypoint of the SeeYou file (tpid) and named as a pilot reads it
//   (name_as_read: without blanks or tabs around it); a takeoff that is no
//   airport (by name and position) takes the airport of its own name as a
//   pilot reads it, in any letter case, within the takeoff's 3 km zone of
//   where the file places it, whatever airport lies nearer, without a word;
//   else the airport nearest to where the file places it inside the
//   landscape, however far, and a takeoff "???", one the file does not
//   place or places outside the landscape the airport nearest to the start
//   (nearest on the ground; tpid as get_wp_data gives an airport; none when
//   the start has no position, the task then refused for the start), with a
//   warning naming the file's takeoff, the airport and how far apart they
//   lie (on standard error too), unless the file does not place the
//   takeoff and the airport bears its name. nb_wp = nb_cup, the number of
//   points converted. The rules of the task's "Options" line go to the task
//   options (nostart, tasktime, wpdis).
// - copy_wp_data (a SeeYou task exported as JSON): copies the positions and
//   zones (where their sectors point too) of points 1..nb_cup-1, and the
//   takeoff's position, from which the start's sector may point (a takeoff
//   the file does not place leaves it on the bisector); nb_wp = nb_cup.
//
// Warnings are shown (severity 2, French with cmndta001.qfr, on the console
// with cmndta001.qline) and logged; the run goes on.

// idt is not used.
void get_wp_data(bool qverb, int idt);

void set_wp_data(bool qverb);

void copy_wp_data();
