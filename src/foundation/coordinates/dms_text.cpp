/*
 * Converts 32-bit degrees to degree-minute-second text and back. The writers split the magnitude
 * into whole degrees, minutes and seconds, carry any 60 upward, and hand the parts to
 * fortran_write with a two-digit degree field for latitudes and three digits otherwise. The
 * hemisphere letter comes from the sign of the value. decode_lat_lon goes the other way: it blanks
 * the hemisphere letters, finds the degree, minute and second marks, and sums the parts.
 */
#include "foundation/coordinates/dms_text.h"

#include "foundation/numbers/fortran_format.h"
#include "foundation/numbers/number_text.h"
#include "foundation/numbers/read_one_number.h"
#include "foundation/text/fixed_text.h"
#include "platform/console.h"

#include <cmath>

namespace {

constexpr char kDegreeSign = '\xB0';
constexpr std::size_t kDegreeTextLength = 20;

// A value far beyond any coordinate that still shows as asterisks in the
// degree field: larger ones are held at it so that no product overflows.
constexpr float kLargestDegrees = 1.0e6f;


float magnitude(float value) {
    const float v = std::fabs(value);
    // NaN and anything beyond 1e6 are written as 1e6, so the integer conversions below stay in
    // range.
    return std::isnan(v) || v > kLargestDegrees ? kLargestDegrees : v;
}

// Only nlon 1 means a latitude. Every other value writes a longitude.
bool is_latitude(int nlon) { return nlon == 1; }

// "N"/"S" for a latitude, "E"/"W" for a longitude: the first of the pair
// above zero.
char letter(float value, int nlon) {
    // Zero and NaN are not above zero, so they get "S" or "W".
    const bool above = !std::isnan(value) && value > 0.0f;
    const std::size_t pair = is_latitude(nlon) ? 0 : 2;
    // Example: a longitude of -5 takes index 2 + 1, which is 'W'.
    return kHemisphereLetters[pair + (above ? 0 : 1)];
}

struct Dms {
    int degrees = 0;
    int minutes = 0;
    int seconds = 0;
    int hundredths = 0;
};

// Carries 100 hundredths into the seconds, 60 seconds into the minutes and
// 60 minutes into the degrees.
void carry(Dms& d) {
    // The loops let a carry pass through all parts, for example 59'60" becoming one degree with
    // 00'00".
    while (d.hundredths >= 100) {
        d.hundredths -= 100;
        ++d.seconds;
    }
    while (d.seconds >= 60) {
        d.seconds -= 60;
        ++d.minutes;
    }
    while (d.minutes >= 60) {
        d.minutes -= 60;
        ++d.degrees;
    }
}

// Whole degrees and minutes and rounded seconds.
Dms split_rounded_seconds(float value) {
    const float v = magnitude(value);
    Dms d;
    d.degrees = trunc_to_int(v);
    const float minutes = (v - static_cast<float>(d.degrees)) * 60.0f;
    d.minutes = trunc_to_int(minutes);
    // Example: 10.99999 gives 10 degrees, about 59.9994 minutes (so 59), and seconds rounding to
    // 60. The carry then makes 11°00'00".
    d.seconds = nearest_int((minutes - static_cast<float>(d.minutes)) * 60.0f);
    carry(d);
    return d;
}

void write_dms(float value, int nlon, std::string_view latitude_format, std::string_view longitude_format,
               std::string& clon) {
    const Dms d = split_rounded_seconds(value);
    const std::string_view format = is_latitude(nlon) ? latitude_format : longitude_format;
    clon = fortran_write(format, {d.degrees, d.minutes, d.seconds, std::string(1, letter(value, nlon))});
}

// The text between two 0-based positions (end excluded), empty when reversed.
std::string_view between(std::string_view text, std::size_t begin, std::size_t end) {
    // A begin at npos or past the text gives empty. An end past the text is held to its length.
    if (begin >= text.size() || end <= begin) {
        return {};
    }
    return text.substr(begin, std::min(end, text.size()) - begin);
}

}  // namespace

void dms_oa(float lon, int nlon, std::string& clon) {
    write_dms(lon, nlon, "(I2.2,':',I2.2,':',I2.2,' ',A)", "(I3.3,':',I2.2,':',I2.2,' ',A)", clon);
}

void dms(float lon, int nlon, std::string& clon) {
    write_dms(lon, nlon, "(I2.2,'\xB0',I2.2,'''',I2.2,'\"',A)", "(I3.3,'\xB0',I2.2,'''',I2.2,'\"',A)", clon);
}

void dms_d(float lon, int nlon, std::string& clon) {
    const float v = magnitude(lon);
    Dms d;
    d.degrees = trunc_to_int(v);
    const float minutes = (v - static_cast<float>(d.degrees)) * 60.0f;
    d.minutes = trunc_to_int(minutes);
    const float seconds = (minutes - static_cast<float>(d.minutes)) * 60.0f;
    d.seconds = trunc_to_int(seconds);
    const float fraction = seconds - static_cast<float>(d.seconds);
    // Example: a fraction of 0.4567 gives 46 hundredths. A fraction of 0.9946 gives 100 rather
    // than 99, which the carry turns into one more second.
    d.hundredths = fraction > 0.994f ? 100 : nearest_int(fraction * 100.0f);
    // The parts are logged before the carry, so the line may show 100 hundredths or 60 seconds.
    console_line(" dms_d " + std::to_string(d.degrees) + " " + std::to_string(d.minutes) + " " +
                 std::to_string(d.seconds) + " " + std::to_string(d.hundredths));
    carry(d);
    const std::string_view format = is_latitude(nlon) ? "(I2.2,'\xB0',I2.2,'''',I2.2,'.',I2.2,'\"',A)"
                                                      : "(I3.3,'\xB0',I2.2,'''',I2.2,'.',I2.2,'\"',A)";
    clon = fortran_write(format, {d.degrees, d.minutes, d.seconds, d.hundredths, std::string(1, letter(lon, nlon))});
}

float decode_lat_lon(std::string_view in_str) {
    // Only the first 20 characters are read, so a longer text loses its tail.
    std::string text = fit_field(in_str, kDegreeTextLength);
    float sign = 1.0f;
    // In the order N, S, E, W, the first of each letter is blanked. Example: "45°30'15"S" ends
    // with sign -1.
    for (const char hemisphere : kHemisphereLetters) {
        const std::size_t at = text.find(hemisphere);
        if (at != std::string::npos) {
            text[at] = ' ';
            sign = hemisphere == 'N' || hemisphere == 'E' ? 1.0f : -1.0f;
        }
    }
    const std::size_t degree_at = text.find(kDegreeSign);
    // The apostrophe is searched only after the degree sign, and the seconds exist only when the
    // apostrophe was found. Without the marks, minutes and seconds stay 0.
    const std::size_t minute_at = degree_at == std::string::npos ? std::string::npos : text.find('\'', degree_at);
    const std::size_t second_from = minute_at != std::string::npos ? minute_at + 1 : std::string::npos;
    const std::size_t second_to = second_from == std::string::npos ? std::string::npos : text.find('"', second_from);

    float degrees = 0.0f;
    float minutes = 0.0f;
    float seconds = 0.0f;
    if (!read_one_real(between(text, 0, degree_at == std::string::npos ? text.size() : degree_at), degrees)) {
        console_line(" decode_lat_lon " + text + " : no degrees");
        return kNoDegrees;
    }
    if (degree_at != std::string::npos) {
        read_one_real(between(text, degree_at + 1, minute_at == std::string::npos ? text.size() : minute_at), minutes);
    }
    if (second_from != std::string::npos) {
        read_one_real(between(text, second_from, second_to == std::string::npos ? text.size() : second_to), seconds);
    }
    console_line(" decode_lat_lon " + text + " : " + fortran_write("(3F12.4)", {degrees, minutes, seconds}));
    if (std::fabs(degrees) > kLargestDegrees || std::fabs(minutes) > kLargestDegrees ||
        std::fabs(seconds) > kLargestDegrees) {
        return kNoDegrees;  // no coordinate, and a sum that could overflow
    }
    // Example: 45°30'15"N gives 45 + 30/60 + 15/3600, about 45.504167.
    return sign * (degrees + minutes / 60.0f + seconds / 3600.0f);
}
