#pragma once

// The checks of a task's positions before the writers.

// After step 18: every position of the task (a plan's turnpoints and
// penalty-zone corners through the frame, a SeeYou task's points as read) is
// a real place on the earth. The first that is not ends the run, named, so
// that no writer is given a position that does not exist.
void check_task_positions();

// After step 21, for a SeeYou task: every point the conversion writes has a
// position of its own, a waypoint of the task's file (the takeoff, when it is
// written, that or a landscape airport). A point "???" or not found among the
// file's waypoints ends the run, named, instead of being written at latitude
// 0, longitude 0.
void check_task_points_placed();

// After step 21, once the task is tied to the landscape: a point that a file
// written from the task would put elsewhere (point_not_read_back) ends the
// run, named with its latitude and longitude, before anything is written;
// the points from the start to the finish that lie outside the landscape are
// told in one warning (shown unless silent, on standard error too, logged),
// each with its distance from it. A SeeYou task exported as read has no
// landscape: nothing is looked at.
void check_task_places();

// Once the task file of a SeeYou task is written, every check that can
// refuse the run passed: the zones its lines leave unsaid, each told with the
// zone written (tell_seeyou_zones), so that a task refused, or one whose file
// could not be written, is never first told converted.
void tell_task_zones();
