/*
 * Keeps airspace names in a vector indexed by zone number, which add_as_name grows on demand and
 * reset_as_nam empties.
 */
#include "foundation/reach/airspace_names.h"

#include "foundation/numbers/number_text.h"
#include "platform/console.h"

#include <vector>

namespace {

std::vector<std::string> as_nam;

}  // namespace

void add_as_name(int nn, std::string_view nam) {
    if (nn < 0 || nn >= kAirspaceNameSlots) {
        console_line(" add_as_name: zone number out of range " + i2b(nn));
        return;
    }
    const auto slot = static_cast<std::size_t>(nn);
    // Storing zone 5 into an empty table makes six slots; slots 0 to 4 stay empty and read back
    // with length 0.
    if (slot >= as_nam.size()) {
        as_nam.resize(slot + 1);
    }
    as_nam[slot] = std::string(nam.substr(0, nam.find('\0')));
}

void get_as_name(int nn, std::string& nam, int& ll) {
    const bool stored = nn >= 0 && static_cast<std::size_t>(nn) < as_nam.size();
    nam = stored ? as_nam[static_cast<std::size_t>(nn)] : std::string{};
    ll = static_cast<int>(nam.size());
}

void reset_as_nam() { as_nam.clear(); }
