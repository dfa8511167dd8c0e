#pragma once

// Name lookups in the waypoint and airport lists of a landscape. The lists
// are numbered from 1 (element 0 unused); results are those numbers. Names
// are compared as blank-padded fields: trailing blanks ignored, case kept.
// A count beyond the arrays given is held to their size.

#include "foundation/text/short_text_table.h"

#include <span>
#include <string_view>

// The entry 1..count named `name`: 0 when none; its number when one; among
// several, the one whose elevation equals `altitude` when exactly one does,
// otherwise minus the number of the last of them with that elevation (0 when
// none has it).
int rech(std::string_view name, int altitude, int count, const ShortTextTable& names, std::span<const int> elev);

// The entry 1..count named `name` within 0.001 degree in latitude and in
// longitude and, when altitude >= -500, less than 10 m away in elevation:
// 0 when none, its number when one, minus the number of the last one when
// several. The entries' names are compared as a field of `compared`
// characters holds them: a name that a field of that size cut (a flight
// plan's turnpoint name, an airport's) is found under the same cut.
// The positions of the lists are 32-bit (airports) or double (waypoints).
template <class Real>
int rech_2(std::string_view name, float latitude, float longitude, int altitude, int count,
           const ShortTextTable& nam, std::span<const Real> lat, std::span<const Real> lon,
           std::span<const int> elev, std::size_t compared = std::string_view::npos);
template <class Table>
int rech_2(std::string_view name, float latitude, float longitude, int altitude, int count,
           const ShortTextTable& nam, const Table& lat, const Table& lon, std::span<const int> elev,
           std::size_t compared = std::string_view::npos) {
    using Real = typename Table::value_type;
    return rech_2<Real>(name, latitude, longitude, altitude, count, nam, std::span<const Real>(lat),
                        std::span<const Real>(lon), elev, compared);
}
