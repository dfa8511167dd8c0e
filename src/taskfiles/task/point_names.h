#pragma once

// The names under which the task points are written. SeeYou, XCSoar and
// LK8000 find a task's points by name among the waypoints of the file, so in
// every file written one name names one place: two points of one name lie at
// one place, and a point used twice at one place keeps one name.

#include <string>
#include <string_view>
#include <vector>

// A name as a pilot reads it in a flight program: without the blanks and
// tabs around it, and a tab (or any other control character) inside it a
// blank, as the XCSoar and LK8000 files show it.
std::string name_as_read(std::string_view name);

// Two names read alike (name_as_read): "Les Mees", "Les Mees " and
// "Les<TAB>Mees" do. The one rule of when two names are one to a pilot.
bool names_read_alike(std::string_view a, std::string_view b);

// Two task points less than this apart in x and in y (m) lie at one place; a
// point this far or farther in either lies elsewhere.
inline constexpr float kSamePlaceDistance = 1.0f;

// Task points i and j (0..30) lie at one place.
bool same_place(int i, int j);

// Whom the names are for.
enum class NamesFor {
    // The matching to the landscape, before the points are tied to it: the
    // places by position alone.
    matching,
    // The SeeYou task: two points tied to one waypoint (tpid) lie at its
    // place too.
    seeyou_task,
};

// The names of task points 0..count-1 (tpnam as read, name_as_read, cut to
// its 32 characters), such that one name names one place, two names that
// read alike being one:
// - a name that names one place stays;
// - a name shared by several places stays at the takeoff's place; every other
//   place of it takes the name followed by its number among them, 1 for the
//   first (2 for the first after the takeoff's). A number that would give a
//   name another point of the task has, or one given before, is passed over
//   for the next; a name that leaves no room for the number is cut before it.
// - a point without a name (blank, or "???", which SeeYou reads as no
//   waypoint), however many the task has, takes the name of a named point at
//   its place, else the name of its place in the task ("Takeoff", "Start",
//   "Finish", "TP1" the first turnpoint), or that followed by the first
//   number from 2 ("TP" by the next number) that gives a name no other point
//   has; unnamed points at one place take one name.
// The points of one name at one place keep one name.
std::vector<std::string> unique_point_names(int count, NamesFor names_for);
