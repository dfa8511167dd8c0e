/*
 * Formats and parses "h:mm:ss" times. hms_text builds the text with a Fortran-style format from
 * the truncated parts. to_hms fits that text to a field, and to_hms_c copies it NUL-terminated
 * into a buffer. hms2sec splits at the first two colons and reads each part list-directed.
 * clock_text zero-pads each part by plain concatenation.
 */
#include "foundation/time/time_text.h"

#include "foundation/numbers/fortran_format.h"
#include "foundation/numbers/list_read.h"
#include "foundation/numbers/number_text.h"
#include "foundation/text/fixed_text.h"
#include "platform/console.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr int kUnreadable = -999;

std::string hms_text(float secs, bool hundredths_allowed) {
    const int whole = trunc_to_int(secs);
    const int hours = whole / 3600;
    const int minutes = (whole % 3600) / 60;
    const int seconds = whole % 60;
    // The hundredths are truncated, not rounded: 3725.5 gives 50.
    const int hundredths = trunc_to_int(100.0f * (secs - std::trunc(secs)));
    if (hundredths_allowed && hundredths >= 1) {
        return fortran_write("(I2,':',I2.2,':',I2.2,'.',I2.2)", {hours, minutes, seconds, hundredths});
    }
    return fortran_write("(I2,':',I2.2,':',I2.2)", {hours, minutes, seconds});
}

}  // namespace

void to_hms(float secs, std::string& ccc, std::size_t capacity) {
    // Hundredths are asked for only when the field can hold all 11 characters, so they are never
    // cut in half.
    ccc = fit_field(hms_text(secs, capacity >= kHmsHundredthsWidth), capacity);
}

void to_hms_c(float secs, std::span<char> ccc) {
    console_line("to_hms_c: " + f2b(secs, "(F16.6)") + " s");
    if (ccc.empty()) {
        return;
    }
    const std::string text = hms_text(secs, false);
    // One place is kept for the NUL: a 5-character span gets " 1:0" and the NUL.
    const std::size_t n = std::min(text.size(), ccc.size() - 1);
    std::copy_n(text.begin(), n, ccc.begin());
    ccc[n] = '\0';
}

int hms2sec(std::string_view cc1) {
    const std::string_view text = cc1.substr(0, std::min(cc1.size(), kHmsTextLength));
    const std::size_t first = text.find(':');
    if (first == std::string_view::npos) {
        return kUnreadable;
    }
    const std::size_t second = text.find(':', first + 1);
    if (second == std::string_view::npos) {
        return kUnreadable;
    }
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    if (list_read(text.substr(0, first), hours) != kReadOk ||
        list_read(text.substr(first + 1, second - first - 1), minutes) != kReadOk ||
        list_read(text.substr(second + 1), seconds) != kReadOk) {
        return kUnreadable;
    }
    // The sum is formed in 64 bits, so a huge hour count fails the range check instead of
    // overflowing int.
    const long long total = 3600LL * hours + 60LL * minutes + seconds;
    if (total > INT_MAX || total < INT_MIN) {
        return kUnreadable;
    }
    return static_cast<int>(total);
}

std::string clock_text(int seconds) {
    // A negative count gives "00:00:00". Hours are not wrapped at 24: 360000 gives "100:00:00".
    const int whole = std::max(seconds, 0);
    const auto two_digits = [](int part) { return (part < 10 ? "0" : "") + i2b(part); };
    return two_digits(whole / 3600) + ":" + two_digits((whole % 3600) / 60) + ":" + two_digits(whole % 60);
}
