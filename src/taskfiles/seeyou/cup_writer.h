#pragma once

#include <string_view>

// The SeeYou task writer: one .cup file holding a waypoint line for each task
// point (takeoff, start, turnpoints, finish; a point listed twice under the
// same name and landscape link is written once), then the related-task section
// with the task line, the options line (the rules a SeeYou task gave,
// "NoStart", "TaskTime", "WpDis", then "NearAlt=100m") and one
// observation-zone line per point from the start to the finish.
//
// SeeYou finds a task's points by name: each point is written under a name
// that names its place alone (unique_point_names, point_names.h), a point
// without a name (blank, or "???", which SeeYou reads as no waypoint) under
// one given to it. A zone radius below 1 m is written as 1 m, the smallest
// that a SeeYou reader takes.
//
// Positions, altitudes and zones come from the task model, each zone's
// half-angle half its whole angle ("A1=22.5" for 45 degrees), its style where
// its sector points (tpaim: 0 a sector of fixed direction, tpfixdir, with
// its "A12"; 2, 3 and 4 pointed away from the next point, the previous one
// and the start; else 1, the start 2, the finish 3); code, country, style,
// runway, frequency and description from the waypoint (tpid > 0: a landscape
// turnpoint, or the waypoint of a SeeYou task's own file) or airport
// (tpid < 0) the point was matched to. tarvex01.nform_cup chooses the
// layout: 0 without, anything else with the "rwwidth" column. Text is cp1252
// (but a file whose cp1252 bytes would read as UTF-8: UTF-8 with its
// byte-order mark), lines end with CR LF.

// Writes the task to `outfi_0`, creating or replacing it. iost: 0 written,
// else the status of the failed open (nothing written) or of a failed write.
void write_cup(std::string_view outfi_0, int& iost);
