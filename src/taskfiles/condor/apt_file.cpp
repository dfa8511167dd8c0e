/*
 * Reads and writes Condor's airport file as fixed 72-byte records. decode turns a record's bytes
 * into a StoredRecord at the offsets below. read_apt passes each record through rejected and
 * stores the accepted ones, converted, in the landscape airport tables. read_apt_raw keeps every
 * field as stored in AptRawEntry slots, and write_apt encodes such slots back into records. Both
 * readers fill slots from 1, echo each record on the console, and stop at the end of the file, at
 * a short last record, on a read error, or when the usable capacity is reached.
 */
#include "taskfiles/condor/apt_file.h"

#include "foundation/messages/log.h"
#include "foundation/numbers/float_bits.h"
#include "foundation/numbers/little_endian.h"
#include "foundation/numbers/number_text.h"
#include "foundation/text/fixed_text.h"
#include "platform/console.h"
#include "platform/files.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace {

// Byte offsets of the fields in a record, as laid out in apt_file.h; the name occupies bytes 1 to
// 35.
constexpr int kMaxNameLength = 35;
constexpr std::size_t kNameOffset = 1;
constexpr std::size_t kLatOffset = 36;
constexpr std::size_t kLonOffset = 40;
constexpr std::size_t kElevOffset = 44;
constexpr std::size_t kDirOffset = 48;
constexpr std::size_t kLengthOffset = 52;
constexpr std::size_t kWidthOffset = 56;
constexpr std::size_t kSurfaceOffset = 60;
constexpr std::size_t kFrequencyOffset = 64;
constexpr std::size_t kFlagsOffset = 68;

// A direction of this value or more holds 100000 + 100 x degrees.
constexpr int kEncodedDirectionFrom = 366;
// A stored 104750 decodes as (104750 - 100000) x 0.01 = 47.5 degrees; write_apt always writes this
// encoded form.
constexpr int kDirectionBase = 100000;

// Limits of the coordinate checks in rejected: a hundredth of a degree past the poles and the
// antimeridian.
constexpr float kLatitudeLimit = 90.01f;
constexpr float kLongitudeLimit = 180.01f;
// Lengths to which a log line, and a value shown in it, are fitted.
constexpr std::size_t kLogTextLength = 256;
constexpr std::size_t kCoordinateTextLength = 35;

// One record as the file holds it.
struct StoredRecord {
    // Held as read, so it may be negative or above 35; rejected refuses such a record, and name()
    // clamps it.
    int ln = 0;
    std::string name_field;  // the 35 name bytes
    float lat = 0.0f;
    float lon = 0.0f;
    float elev = 0.0f;
    int dir = 0;
    int length = 0;
    int width = 0;
    int surface = 0;
    float frequency = 0.0f;
    std::int8_t flags[4] = {0, 0, 0, 0};

    // The name's first ln characters (ln held to 0..35).
    std::string name() const { return name_field.substr(0, static_cast<std::size_t>(std::clamp(ln, 0, kMaxNameLength))); }
};


// Precondition: bytes holds a whole record (next_record returns only whole ones), so every offset
// up to 71 lies inside it.
StoredRecord decode(const std::string& bytes) {
    StoredRecord r;
    r.ln = i8_at(bytes, 0);
    r.name_field = bytes.substr(kNameOffset, kMaxNameLength);
    r.lat = f32_at(bytes, kLatOffset);
    r.lon = f32_at(bytes, kLonOffset);
    r.elev = f32_at(bytes, kElevOffset);
    r.dir = i32_at(bytes, kDirOffset);
    r.length = i32_at(bytes, kLengthOffset);
    r.width = i32_at(bytes, kWidthOffset);
    r.surface = i32_at(bytes, kSurfaceOffset);
    r.frequency = f32_at(bytes, kFrequencyOffset);
    for (std::size_t i = 0; i < 4; ++i) {
        r.flags[i] = i8_at(bytes, kFlagsOffset + i);
    }
    return r;
}

// The stored direction in degrees: plain below 366, else decoded.
double direction_degrees(int dir) {
    if (dir < kEncodedDirectionFrom) {
        return dir;
    }
    // Values from 366 up are taken as encoded; for example 100000 + 100 x 12.34 = 101234 gives
    // 12.34.
    return (static_cast<double>(dir) - kDirectionBase) * 0.01;
}

// A text for the console or the log that stops at a NUL byte of the name.
std::string printable_name(const std::string& name) { return name.substr(0, name.find('\0')); }

// Reals come from the file as bit patterns, signalling NaNs included: they
// are told apart by their bits (finite_bits), so that no arithmetic ever
// touches a value that is not a finite number.
std::string number(float value) {
    // Finite values are formatted as F16.6. Any other value is named from its bits: with a
    // fraction bit set it is NaN, with none an infinity signed by the top bit.
    if (finite_bits(value)) {
        return f2b(value, "(F16.6)");
    }
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    if ((bits & 0x007FFFFFu) != 0) {
        return "NaN";
    }
    return (bits & 0x80000000u) != 0 ? "-Infinity" : "Infinity";
}

void echo(const StoredRecord& r) {
    // Every record read is echoed, including one that rejected then skips.
    console_line(printable_name(r.name()) + " " + number(r.lat) + " " + number(r.lon) + " " + number(r.elev));
}

void log_skipped(const StoredRecord& r, std::string_view what, std::string_view value) {
    const std::string text = printable_name(r.name()) + ": invalid " + std::string(what) + ": " +
                             fit_field(value, kCoordinateTextLength) + " - SKIPPED";
    log_message_text(fit_field(text, kLogTextLength));
}

// Why read_apt does not store a record, logged; false when it may be stored.
bool rejected(const StoredRecord& r) {
    // A value that is not a number fails its test as a value out of range does.
    if (!finite_bits(r.lat) || std::fabs(r.lat) > kLatitudeLimit) {
        // The checks run in a fixed order (latitude, longitude, name length, elevation,
        // frequency), and only the first one that fails is logged.
        log_skipped(r, "latitude", number(r.lat));
        return true;
    }
    if (!finite_bits(r.lon) || std::fabs(r.lon) > kLongitudeLimit) {
        log_skipped(r, "longitude", number(r.lon));
        return true;
    }
    if (r.ln < 0 || r.ln > kMaxNameLength) {
        log_skipped(r, "name length", i2b(r.ln));
        return true;
    }
    if (!finite_bits(r.elev)) {
        log_skipped(r, "elevation", number(r.elev));
        return true;
    }
    if (!finite_bits(r.frequency)) {
        log_skipped(r, "frequency", number(r.frequency));
        return true;
    }
    return false;
}

// The number of entries 1.. that a table of `size` elements and the caller's
// capacity both allow.
int usable_capacity(int maxapt, std::size_t size) {
    // Slot 0 of each table is not used. A table of 101 elements with maxapt 500 gives 100; a
    // negative maxapt or an empty table gives 0.
    const std::size_t slots = size > 0 ? size - 1 : 0;
    return static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(std::max(maxapt, 0)), slots));
}

// Reads the next whole record into `bytes`. False at the end of the file, at a
// short last record (both with ios unchanged) or on a read error (ios set).
bool next_record(ByteFileReader& file, std::string& bytes, int& ios) {
    if (file.read(bytes, kAptRecordLength)) {
        return true;
    }
    // At the end of the file or at a short record, failed() is false and ios keeps the 0 that both
    // readers set.
    if (file.failed()) {
        ios = file.read_status();
    }
    return false;
}

}  // namespace

void read_apt(std::string_view fnam, int maxapt, Tarveap2& airports, Tarveap3& names, int& nb_apt, int& ios) {
    nb_apt = 0;
    ios = 0;
    ByteFileReader file(fnam);
    if (!file.is_open()) {
        log_message_text(trim_right(fnam) + " cannot be opened");
        ios = file.open_status();
        return;
    }
    // The tables are sized first, because the capacity is the smallest of their sizes.
    size_airport_tables(airports, names);
    const int capacity = usable_capacity(
        maxapt, std::min({airports.apt_lat.size(), airports.apt_lon.size(), airports.apt_elev.size(),
                          airports.apt_rwd.size(), airports.apt_rwl.size(), airports.apt_frq.size(),
                          airports.apt_sty.size(), names.apt_nam.size()}));
    std::string bytes;
    while (next_record(file, bytes, ios)) {
        const StoredRecord r = decode(bytes);
        echo(r);
        if (rejected(r)) {
            continue;
        }
        // Only a record that passes the checks reaches this test. The record that finds the tables
        // full is dropped, and reading stops with ios still 0.
        if (nb_apt >= capacity) {
            log_message_text("Max number of waypoints reached " + i2b(capacity));
            break;
        }
        // Pre-increment, so the first airport stored goes to slot 1.
        const auto k = static_cast<std::size_t>(++nb_apt);
        airports.apt_lat[k] = r.lat;
        airports.apt_lon[k] = r.lon;
        airports.apt_elev[k] = nearest_int(r.elev);
        names.apt_nam.set(k, r.name());
        airports.apt_sty[k] = r.surface == 1 ? kStyleSolidAirfield : kStyleGrassAirfield;
        // The direction is decoded and then rounded: a stored 104750 gives 47.5, which nearest_int
        // turns into a whole number of degrees.
        airports.apt_rwd[k] = static_cast<float>(nearest_int(direction_degrees(r.dir)));
        airports.apt_rwl[k] = static_cast<float>(r.length);
        airports.apt_frq[k] = r.frequency;
    }
}

void read_apt_raw(std::string_view fnam, int maxapt, std::span<AptRawEntry> entries, int& nb_apt, int& ios) {
    nb_apt = 0;
    ios = 0;
    ByteFileReader file(fnam);
    if (!file.is_open()) {
        console_line(trim_right(fnam) + " cannot be opened");
        ios = file.open_status();
        return;
    }
    const int capacity = usable_capacity(maxapt, entries.size());
    std::string bytes;
    while (next_record(file, bytes, ios)) {
        const StoredRecord r = decode(bytes);
        echo(r);
        // This reader has no checks: every whole record is stored until the capacity is reached.
        if (nb_apt >= capacity) {
            console_line("Max number of waypoints reached " + i2b(capacity));
            break;
        }
        AptRawEntry& e = entries[static_cast<std::size_t>(++nb_apt)];
        // name() has already clamped ln to 0..35, so an out-of-range length is held rather than
        // refused; trailing blanks are trimmed.
        e.name = trim_right(r.name());
        e.lat = r.lat;
        e.lon = r.lon;
        e.elev = r.elev;
        e.sty = r.surface;
        // Kept unrounded, so 104750 gives 47.5.
        e.rwd = static_cast<float>(direction_degrees(r.dir));
        e.rwl = r.length;
        e.rww = r.width;
        e.frq = r.frequency;
        e.fl1 = r.flags[0];
        e.fl2 = r.flags[1];
        e.fl3 = r.flags[2];
    }
}

// ios is set only by a failed open or by the status of close.
void write_apt(std::string_view fnam, std::span<const AptRawEntry> entries, int nb_apt, int& ios) {
    FileWriter file(fnam);
    if (!file.is_open()) {
        console_line(trim_right(fnam) + " cannot be opened");
        ios = file.open_status();
        return;
    }
    // Writes slots 1..min(nb_apt, size - 1); nothing is written when nb_apt is 0 or less.
    const int count = usable_capacity(nb_apt, entries.size());
    for (int n = 1; n <= count; ++n) {
        const AptRawEntry& e = entries[static_cast<std::size_t>(n)];
        const std::string name = fit_field(e.name, kMaxNameLength);
        // The record starts zero-filled, so unused name bytes and the fourth flag byte stay 0.
        std::string bytes(kAptRecordLength, '\0');
        // The length byte is the size of the name after fit_field.
        bytes[0] = static_cast<char>(name.size());
        bytes.replace(kNameOffset, name.size(), name);
        put_f32(bytes, kLatOffset, e.lat);
        put_f32(bytes, kLonOffset, e.lon);
        put_f32(bytes, kElevOffset, e.elev);
        // rwd 47.5 gives 4750 and then 104750. The sum is formed in long long and clamped to the
        // int32 range, so an extreme rwd cannot overflow the field.
        const long long dir = kDirectionBase + static_cast<long long>(nearest_int(static_cast<double>(e.rwd) * 100.0));
        put_i32(bytes, kDirOffset,
                static_cast<std::int32_t>(std::clamp<long long>(dir, std::numeric_limits<std::int32_t>::min(),
                                                                 std::numeric_limits<std::int32_t>::max())));
        put_i32(bytes, kLengthOffset, e.rwl);
        put_i32(bytes, kWidthOffset, e.rww);
        put_i32(bytes, kSurfaceOffset, e.sty);
        put_f32(bytes, kFrequencyOffset, e.frq);
        bytes[kFlagsOffset] = static_cast<char>(e.fl1);
        bytes[kFlagsOffset + 1] = static_cast<char>(e.fl2);
        bytes[kFlagsOffset + 2] = static_cast<char>(e.fl3);
        file.write(bytes);
        console_line(i2b(static_cast<int>(name.size())) + " " + name);
    }
    // The close status becomes ios, so a failed write shows up there.
    ios = file.close();
}
