#pragma once

#include <string>

// Where places lie in the landscape's frame (utm_frame.h, once set): inside
// the landscape's area or how far from it, and whether the frame holds a
// place at all. The frame's series lead back to the place they were given
// only near the frame's UTM zone: a position typed with a wrong digit (70
// degrees east of its landscape) gets a frame position that leads elsewhere,
// and a file written from it would name another place.

// The most a place may move when the frame takes it to its frame position
// and back, m. No place of a landscape's own area moves by as much: the
// far corners of the widest, AA3 (900 km, its east edge 550 km from its
// zone's central meridian), move by 0.82 m.
inline constexpr double kFrameRoundTrip = 1.0;

// True when the frame takes the frame position (x, y) to within
// kFrameRoundTrip of the place at latitude `lat` and longitude `lon`
// (degrees).
bool frame_leads_to(float x, float y, double lat, double lon);

// The frame position (x, y) of the place at latitude `lat` and longitude
// `lon` (degrees) when it leads back to the place (frame_leads_to); false
// when the frame gives none that does (or is not set).
bool frame_position_of(double lat, double lon, float& x, float& y);

// A distance as a pilot reads it: whole metres below a kilometre ("350 m"),
// else kilometres to a tenth ("2.1 km").
std::string distance_text(double metres);

// True for a frame position inside the landscape's area, its edges included:
// x from 0 (the east edge) to the frame's width, y from 0 (the south edge)
// to its height (utm000.xmax, utm000.ymax).
bool inside_landscape(double x, double y);

// Metres from a frame position to the landscape's area: 0 inside it.
double distance_from_landscape(double x, double y);

// Metres between two places (degrees) along the earth's surface, on a sphere
// of the earth's mean radius: enough to tell a pilot how far apart they lie.
double surface_distance(double lat1, double lon1, double lat2, double lon2);
