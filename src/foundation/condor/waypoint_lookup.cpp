/*
 * Finds a name in parallel 1-based tables of names, elevations and positions. rech first narrows
 * by name and then by exact elevation. rech_2 needs the name to match and the position and
 * elevation to be close. Both cap the entry count at the smallest table given, through last_entry.
 * Both return the entry number when exactly one entry matches, and a negative number when several
 * do.
 */
#include "foundation/condor/waypoint_lookup.h"

#include "foundation/text/fixed_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// The last entry number usable with arrays of these sizes (element 0 unused).
int last_entry(int count, std::size_t smallest_size) {
    // A count of 0 or less, or a table holding only element 0, leaves no entries to search.
    if (count <= 0 || smallest_size < 2) {
        return 0;
    }
    return static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(count), smallest_size - 1));
}

}  // namespace

int rech(std::string_view name, int altitude, int count, const ShortTextTable& names, std::span<const int> elev) {
    // Example: count 50 with tables of 31 elements searches entries 1..30.
    const int last = last_entry(count, std::min(names.size(), elev.size()));
    std::vector<int> matches;
    for (int k = 1; k <= last; ++k) {
        if (blank_equal(names[static_cast<std::size_t>(k)], name)) {
            matches.push_back(k);
        }
    }
    if (matches.empty()) {
        return 0;
    }
    if (matches.size() == 1) {
        return matches.front();
    }
    // Example: matches 3, 7 and 9, with 7 and 9 at the altitude, gives same_altitude 2 and the
    // result -9. If none is at the altitude, the result is -0, which is 0.
    int same_altitude = 0;
    int last_same = 0;
    for (const int k : matches) {
        if (elev[static_cast<std::size_t>(k)] == altitude) {
            ++same_altitude;
            last_same = k;
        }
    }
    return same_altitude == 1 ? last_same : -last_same;
}

template <class Real>
int rech_2(std::string_view name, float latitude, float longitude, int altitude, int count,
           const ShortTextTable& nam, std::span<const Real> lat, std::span<const Real> lon,
           std::span<const int> elev, std::size_t compared) {
    const int last = last_entry(count, std::min({nam.size(), lat.size(), lon.size(), elev.size()}));
    // An altitude below -500 turns the elevation test off, so only name and position decide.
    const bool check_altitude = altitude >= -500;
    int found = 0;
    int last_match = 0;
    // The table's names hold no trailing blanks: one blank-equal to the name
    // sought is that name without its trailing blanks, of its length and with
    // its last character, where most names are told apart without comparing.
    const std::string_view sought = name.substr(0, trimmed_length(name));
    for (int j = 1; j <= last; ++j) {
        const auto k = static_cast<std::size_t>(j);
        std::string_view candidate = nam[k];
        // Only a longer table name is cut to the compared width. A shorter one is compared as it
        // is.
        if (candidate.size() > compared) {
            candidate = fitted_view(candidate, compared);
        }
        if (candidate.size() != sought.size() || (!sought.empty() && candidate.back() != sought.back()) ||
            candidate != sought) {
            continue;
        }
        // The difference is taken in long long so that two extreme ints cannot overflow. Example:
        // altitude 300 accepts elevation 309 but not 310.
        if (check_altitude && std::llabs(static_cast<long long>(altitude) - elev[k]) >= 10) {
            continue;
        }
        // Both differences must be strictly below 0.001 degree, in the table's own precision.
        if (std::fabs(latitude - lat[k]) < Real{0.001f} && std::fabs(longitude - lon[k]) < Real{0.001f}) {
            ++found;
            last_match = j;
        }
    }
    if (found == 0) {
        return 0;
    }
    return found == 1 ? last_match : -last_match;
}

// The template body lives only in this file, so these two instantiations are what the header's
// callers link to.
template int rech_2<float>(std::string_view, float, float, int, int, const ShortTextTable&, std::span<const float>,
                           std::span<const float>, std::span<const int>, std::size_t);
template int rech_2<double>(std::string_view, float, float, int, int, const ShortTextTable&, std::span<const double>,
                            std::span<const double>, std::span<const int>, std::size_t);
