#pragma once

// The one rule by which a longitude past the 180th meridian names its place:
// a frame position east of 180 degrees east, a longitude difference across
// the meridian, or a longitude text written past 180 (18030.000E) is the place
// at the longitude within +-180 that whole turns of the earth bring it to.

// A finite longitude (or a difference of longitudes), degrees, brought by whole
// turns within (-180, 180]: 180.25 is -179.75, -180 is 180; one already within
// is kept as it is. A NaN or an infinity, given only where the floating-point
// traps are held, gives a NaN.
double wrapped_longitude(double lon);
