#pragma once

#include <string>

// Where places lie in the landscape's frame (utm_frame.h, once set): inside
// the landscape's area or how far from it, and whether the frame holds a
// place at all. The frame's series lead back to the place they were given
// only near the frame's UTM zone: a position typed with a wrong digit (70
// degrees east of its landscape) gets a frame position that leads elsewhere,
// and a file written from it would name another place.

// The most a place may move when the frame takes it to its frame position
// and back, m: a file written from a frame position that moves its place
// more would put it where a pilot notices. The frame's series drift with
// the distance from the zone's central meridian and with the latitude: under
// 1 m in every landscape's own area (the far corners of the widest, AA3, 900
// km wide, its east edge 550 km from its zone's central meridian, move by
// 0.82 m), under 5 m up to 700 km each side of the central meridian below
// 65 degrees north or south. A longitude typed tens of degrees off moves by
// kilometres.
inline constexpr double kFrameRoundTrip = 10.0;

// True when the frame takes the frame position (x, y) to within
// kFrameRoundTrip of the place at latitude `lat` and longitude `lon`
// (degrees).
bool frame_leads_to(float x, float y, double lat, double lon);

// The frame position (x, y) of the place at latitude `lat` and longitude
// `lon` (degrees) when it leads back to the place (frame_leads_to); false
// when the frame gives none that does (or is not set).
bool frame_position_of(double lat, double lon, float& x, float& y);

// The place a SeeYou task written with the place at `lat`, `lon` (degrees)
// gives: each rounded to a thousandth of a minute as the SeeYou writer
// writes it (lat_cu, lon_cu) and read back as the SeeYou reader reads it
// (decode_lat_cu, decode_lon_cu).
void seeyou_place_written(double lat, double lon, double& written_lat, double& written_lon);

// The frame position (x, y) a Condor plan written from a SeeYou task gets for
// the place at `lat`, `lon` (degrees): latlontoxy's when the plan, written
// and read back, leads within 0.1 m of the place, to a place a SeeYou task
// writes as it writes the file's (seeyou_place_written); else, where the
// frame holds the place (frame_position_of), moved step by step by the gap
// between the place's frame position and that of the place it leads to,
// until it does.
// Far from the zone's central meridian the frame's series are no exact
// inverse pair: latlontoxy's position there leads metres away, and each
// round of SeeYou task and plan would move the point again. False, (x, y)
// unchanged, when latlontoxy gives none.
bool seeyou_place_frame_position(double lat, double lon, float& x, float& y);

// The one rule by which a SeeYou task's place holds: followed from file to
// file as the conversions write them (a Condor plan at
// seeyou_place_frame_position, as the plan's text holds it; the SeeYou task
// written from that plan, seeyou_place_written), it reaches within a few
// rounds a place that gives itself back, and in every round the plan leads to
// the place (frame_leads_to) and the frame takes the place the plan leads to
// back to it (its own frame position leads back to it, frame_position_of).
// So the place of every file written from it holds too, and every later
// conversion converts it: the rule decides at the first conversion what a
// later one would refuse.
bool seeyou_place_holds(double lat, double lon);

// The one rule by which a frame position reads back: the frame takes (x, y)
// to the place (`lat`, `lon`, degrees) a file written from it gives, that
// place's own frame position leads back to it (frame_position_of), and the
// place of the SeeYou task written from it holds (seeyou_place_holds). False
// when it does not. A Condor plan's turnpoint is read by it.
bool frame_position_reads_back(float x, float y, double& lat, double& lon);

// Metres along the earth's surface from the place at `lat`, `lon` (degrees)
// to the landscape's area, 0 inside it: to the place of the area's edge
// nearest to its frame position where the frame places it
// (frame_position_of), else to the nearest of points along the area's edges,
// which the frame holds. Every message tells a place's distance by it.
double place_distance_from_landscape(double lat, double lon);

// A distance as a pilot reads it: whole metres below a kilometre ("350 m"),
// else kilometres to a tenth ("2.1 km"); under a metre "less than 1 m" (in
// the run's language), never "0 m".
std::string distance_text(double metres);

// True for a frame position inside the landscape's area, its edges included:
// x from 0 (the east edge) to the frame's width, y from 0 (the south edge)
// to its height (utm000.xmax, utm000.ymax).
bool inside_landscape(double x, double y);

// The earth's mean radius, m: the sphere places are measured on.
inline constexpr double kMeanEarthRadius = 6371008.8;

// Metres between two places (degrees) along the earth's surface, on a sphere
// of the earth's mean radius: enough to tell a pilot how far apart they lie.
double surface_distance(double lat1, double lon1, double lat2, double lon2);
