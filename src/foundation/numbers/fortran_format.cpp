/*
 * Writes values as Fortran formatted output does, from a format text such as "(I3,2X,F6.2)". A
 * Parser turns the format into a tree of Items, parsed once per thread and cached with the place
 * where the format starts over when values remain. A Runner walks the items, takes one value for
 * each data descriptor and sends each field to a RecordWriter, which keeps a position in the
 * current record so that X, T, TL and TR can move it and later text can overwrite earlier text.
 * The field functions (append_i, append_f, fmt_e, fmt_z, fmt_l, fmt_a) do the digit work and are
 * also public for single fields.
 */
#include "foundation/numbers/fortran_format.h"

#include <array>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>

namespace {

// ---------------------------------------------------------------- fields

std::string asterisks(int w) { return std::string(static_cast<std::size_t>(w), '*'); }

// Appends `text` right-adjusted in w characters; asterisks when it does not
// fit; the text itself when w is 0 (the width needed).
void append_right_adjusted(std::string& out, std::string_view text, int w) {
    if (w == 0) {
        out.append(text);
        return;
    }
    const auto width = static_cast<std::size_t>(w);
    // A field too narrow is filled with w asterisks, as Fortran does, never cut.
    if (text.size() > width) {
        out.append(width, '*');
        return;
    }
    out.append(width - text.size(), ' ');
    out.append(text);
}

// Same as append_right_adjusted, into a new string.
std::string right_adjust(std::string_view text, int w) {
    std::string out;
    append_right_adjusted(out, text, w);
    return out;
}

// Like append_right_adjusted, but drops the optional zero of "0.xxx" /
// "-0.xxx" when the field is too narrow for it.
void append_right_adjusted_dropping_zero(std::string& out, std::string_view text, int w, std::string& spare) {
    // Example: "-0.50" in 4 characters becomes "-.50"; "-0.500" in 4 characters is still too long
    // after the drop and becomes "****". `spare` holds the shortened copy, so the caller's text is
    // left as it is.
    if (w != 0 && text.size() > static_cast<std::size_t>(w)) {
        const std::size_t zero = (!text.empty() && text[0] == '-') ? 1 : 0;
        if (text.size() > zero + 1 && text[zero] == '0' && text[zero + 1] == '.') {
            spare.assign(text);
            spare.erase(zero, 1);
            append_right_adjusted(out, spare, w);
            return;
        }
    }
    append_right_adjusted(out, text, w);
}

std::string right_adjust_dropping_zero(const std::string& text, int w) {
    std::string out;
    std::string spare;
    append_right_adjusted_dropping_zero(out, text, w, spare);
    return out;
}

// The first call only measures the text; the second writes it into the string, whose buffer has
// room for the terminating null after size() characters.
std::string printf_text(const char* pattern, int precision, double value) {
    const int n = std::snprintf(nullptr, 0, pattern, precision, value);
    std::string text(static_cast<std::size_t>(n), '\0');
    std::snprintf(text.data(), text.size() + 1, pattern, precision, value);
    return text;
}

// Room for the digits of a double with up to kFixedDigitsDecimals decimals
// (309 before the point at most).
constexpr int kFixedDigitsDecimals = 64;
// 309 digits before the point, the point and 64 decimals fit in 400 characters.
constexpr std::size_t kFixedDigitsRoom = 400;

// 10^d exactly, d = 0..18, and the bits of 5^d (10^d = 5^d x 2^d).
constexpr int kExactPowers = 19;
// 10^18 is the largest power of ten below the 9e18 limit of scaled_whole, whose result must fit an
// unsigned long long.
constexpr std::array<double, kExactPowers> kPowersOfTen = {
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
// The bit width of 5^d: 1 bit for d = 0, 3 for 5, 5 for 25, and so on.
constexpr std::array<int, kExactPowers> kFiveBits = [] {
    std::array<int, kExactPowers> bits{};
    unsigned long long five = 1;
    for (int d = 0; d < kExactPowers; ++d) {
        bits[static_cast<std::size_t>(d)] = static_cast<int>(std::bit_width(five));
        five *= 5;
    }
    return bits;
}();

// The value x 10^d rounded to a whole number as printf rounds (the nearest,
// ties to even), when that can be done exactly in double: a value of few
// significant bits (every float is one) times 10^d is exact when the bits
// of both fit the 53 of a double. False otherwise.
bool scaled_whole(double magnitude, int d, unsigned long long& whole) {
    // The negated comparison also rejects a NaN; d is never negative here, since append_f throws
    // on d < 0 before calling.
    if (d >= kExactPowers || !(magnitude < 9.0e18 / kPowersOfTen[static_cast<std::size_t>(d)])) {
        return false;
    }
    if (magnitude == 0.0) {
        whole = 0;
        return true;
    }
    const auto bits = std::bit_cast<unsigned long long>(magnitude);
    constexpr unsigned long long kFraction = (1ULL << 52) - 1;
    if ((bits >> 52) == 0) {
        return false;  // subnormal
    }
    const unsigned long long mantissa = (bits & kFraction) | (1ULL << 52);
    // The significant bits are those up to the lowest set bit of the 53-bit mantissa: 0.5 has 1,
    // 0.75 has 2, a float at most 24.
    const int significant = 53 - std::countr_zero(mantissa);
    if (significant + kFiveBits[static_cast<std::size_t>(d)] > 53) {
        return false;
    }
    // With both widths within 53 bits, mantissa x 5^d is exact, and the x 2^d part only moves the
    // exponent, so the product is exact and nearbyint rounds it once, to the nearest with ties to
    // even in the default rounding mode. Example: 0.5 with d = 0 gives 0, as "%.0f" writes "0";
    // 2.5 with d = 1 gives 25.
    whole = static_cast<unsigned long long>(std::nearbyint(magnitude * kPowersOfTen[static_cast<std::size_t>(d)]));
    return true;
}

// Appends a non-negative value with d decimals exactly as printf's "%.*f"
// writes it (std::to_chars is specified to give printf's text).
void append_fixed_digits(std::string& out, double magnitude, int d) {
    // The digits of `whole` with the point put d digits from their right. Example: whole 5, d = 3
    // gives "0.005"; whole 12345, d = 2 gives "123.45"; with d = 0 the digits stand alone, since
    // `length` is at least 1.
    if (unsigned long long whole = 0; scaled_whole(magnitude, d, whole)) {
        std::array<char, 24> digits;
        const auto length =
            static_cast<std::size_t>(std::to_chars(digits.data(), digits.data() + digits.size(), whole).ptr -
                                     digits.data());
        const auto decimals = static_cast<std::size_t>(d);
        if (length <= decimals) {
            out += '0';
            if (decimals > 0) {
                out += '.';
            }
            out.append(decimals - length, '0');
            out.append(digits.data(), length);
        } else {
            out.append(digits.data(), length - decimals);
            if (decimals > 0) {
                out += '.';
                out.append(digits.data() + length - decimals, decimals);
            }
        }
        return;
    }
    // Values not exactly scalable: std::to_chars with fixed precision for up to 64 decimals,
    // printf for more or when the buffer is too small.
    if (d <= kFixedDigitsDecimals) {
        std::array<char, kFixedDigitsRoom> buffer;
        const auto [end, error] =
            std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, std::chars_format::fixed, d);
        if (error == std::errc()) {
            out.append(buffer.data(), end);
            return;
        }
    }
    out += printf_text("%.*f", d, magnitude);
}

// Only the digits 1 to 9 count, so "-0.00" and "0.E+00" are zero: the callers use this to drop the
// sign of a result that shows no digit.
bool all_digits_zero(std::string_view text) {
    for (const char c : text) {
        if (c >= '1' && c <= '9') {
            return false;
        }
    }
    return true;
}

// w = 0 gives the unpadded text; a w too small even for "NaN" or "Inf" gives asterisks through
// right_adjust.
std::string nonfinite(double value, int w) {
    if (std::isnan(value)) {
        return right_adjust("NaN", w);
    }
    const bool negative = value < 0;
    const int room = w - (negative ? 1 : 0);
    // Example: minus infinity in 4 characters leaves room 3, so "-Inf"; in 9 characters room 8, so
    // "-Infinity".
    std::string text = (w == 0 || room >= 8) ? "Infinity" : "Inf";
    if (negative) {
        text.insert(0, "-");
    }
    return right_adjust(text, w);
}

// A width of 0 is allowed everywhere and means the width the text needs.
void check_width(int w) {
    if (w < 0) {
        throw FortranFormatError("negative field width");
    }
}

// Appends Iw.m (m < 0: no minimum of digits).
void append_i(std::string& out, long long value, int w, int m) {
    check_width(w);
    // Only a plain I0; I0.m takes the general path below, with the width of the text itself.
    if (w == 0 && m < 0) {
        // I0: the digits and their sign as they are; a single digit at once.
        if (value >= 0 && value <= 9) {
            out.push_back(static_cast<char>('0' + value));
            return;
        }
        std::array<char, 24> text;
        out.append(text.data(), std::to_chars(text.data(), text.data() + text.size(), value).ptr);
        return;
    }
    const bool negative = value < 0;
    // Negating in unsigned arithmetic gives the magnitude of the smallest long long too, which has
    // no positive long long.
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    // A sign, up to 20 digits or m zeros before them.
    constexpr std::size_t kRoom = 24;
    std::array<char, kRoom> digits;
    std::size_t length = 0;
    // Iw.0 writes no digit for zero: w blanks, or nothing for I0.0.
    if (!(m == 0 && value == 0)) {
        length = static_cast<std::size_t>(std::to_chars(digits.data(), digits.data() + kRoom, magnitude).ptr -
                                          digits.data());
    }
    // Example: -42 in I6.3 has 2 digits, 1 zero before them, size 4, 2 blanks: "  -042".
    const std::size_t zeros = m > 0 && static_cast<std::size_t>(m) > length ? static_cast<std::size_t>(m) - length : 0;
    const std::size_t size = (negative ? 1 : 0) + zeros + length;
    // A minimum of digits so large that sign, zeros and digits do not fit the 24 characters of the
    // array.
    if (size + 1 > kRoom) {
        // Many leading zeros: built in a string.
        std::string text = negative ? "-" : "";
        text.append(zeros, '0');
        text.append(digits.data(), length);
        append_right_adjusted(out, text, w);
        return;
    }
    // The field in one piece when it fits the room: its blanks, the sign,
    // the zeros and the digits.
    const std::size_t width = w == 0 ? size : static_cast<std::size_t>(w);
    if (size > width) {
        out.append(width, '*');
        return;
    }
    std::size_t blanks = width - size;
    // Blanks that would overflow the array go straight to `out`, so the array only holds the sign,
    // zeros and digits (at most 23 characters here).
    if (width > kRoom) {
        out.append(blanks, ' ');
        blanks = 0;
    }
    std::array<char, kRoom> text;
    std::size_t at = 0;
    for (; at < blanks; ++at) {
        text[at] = ' ';
    }
    if (negative) {
        text[at++] = '-';
    }
    for (std::size_t i = 0; i < zeros; ++i) {
        text[at++] = '0';
    }
    for (std::size_t i = 0; i < length; ++i) {
        text[at++] = digits[i];
    }
    out.append(text.data(), at);
}

// Appends Fw.d with a kP scale factor; `spare` is working room.
void append_f(std::string& out, double value, int w, int d, int scale, std::string& spare) {
    check_width(w);
    // The width is checked before d, and both before the value, so a bad descriptor throws even
    // for a NaN.
    if (d < 0) {
        throw FortranFormatError("F needs d >= 0");
    }
    if (!std::isfinite(value)) {
        out += nonfinite(value, w);
        return;
    }
    // kP multiplies the value by 10^k before it is written; a product past DBL_MAX gives asterisks
    // (a single "*" for F0.d) instead of an infinity.
    if (scale != 0) {
        const double factor = std::pow(10.0, scale);
        if (std::fabs(value) > DBL_MAX / factor) {
            out += w == 0 ? std::string("*") : asterisks(w);
            return;
        }
        value *= factor;
    }
    if (unsigned long long whole = 0; scaled_whole(std::fabs(value), d, whole)) {
        // The usual case, built right to left in place: the digits of `whole`
        // with the point d digits from their right and at least one digit
        // before it, as printf writes them; the sign when a digit is not zero.
        const bool negative = std::signbit(value) && whole != 0;
        // At most 19 digits (max of the digits of whole and d + 1, with d below 19), a point and a
        // sign: 21 characters in 48.
        std::array<char, 48> field;
        char* const end = field.data() + field.size();
        char* p = end;
        // Fw.0 ends with the point, as in "12.".
        if (d == 0) {
            *--p = '.';
        }
        for (int i = 0; i < d; ++i) {
            *--p = static_cast<char>('0' + whole % 10);
            whole /= 10;
        }
        if (d > 0) {
            *--p = '.';
        }
        do {
            *--p = static_cast<char>('0' + whole % 10);
            whole /= 10;
        } while (whole != 0);
        if (negative) {
            *--p = '-';
        }
        // Example: -0.25 in F4.2 gives "-0.25", one too long, so "-.25"; 2.5 in F5.1 gives "
        // 2.5".
        append_right_adjusted_dropping_zero(out, std::string_view(p, static_cast<std::size_t>(end - p)), w, spare);
        return;
    }
    // The sign, then the digits as printf writes them.
    std::string& text = spare;
    text.assign(1, '-');
    append_fixed_digits(text, std::fabs(value), d);
    if (d == 0) {
        text += '.';
    }
    const bool negative = std::signbit(value) && !all_digits_zero(text);
    const std::string_view shown = negative ? std::string_view(text) : std::string_view(text).substr(1);
    // A local string for the dropping, since `spare` already holds the text that `shown` views.
    std::string dropped;
    append_right_adjusted_dropping_zero(out, shown, w, dropped);
}

// ---------------------------------------------------------------- format items

enum class Kind {
    Group,
    Integer,  // I
    Fixed,    // F
    Exponent, // E
    Text,     // A
    Logical,  // L
    Hex,      // Z
    Literal,  // 'text', "text", nH
    // nX and TRn both only move the position: no blank is written until a later field lands past
    // the record's end.
    Right,    // nX, TRn
    TabTo,    // Tn
    Left,     // TLn
    Slash,    // /
    Colon,    // :
    Scale,    // kP
};

struct Item {
    Kind kind = Kind::Literal;
    // How many times the item runs: a data descriptor's count, a group's count, or the number of
    // slashes.
    int repeat = 1;
    int w = -1;  // width, or the count of a move, or the scale factor
    int d = -1;  // decimals, or the minimum of digits
    std::string literal;
    std::vector<Item> group;
};

// The kinds that each take one value.
bool is_data(Kind kind) {
    return kind == Kind::Integer || kind == Kind::Fixed || kind == Kind::Exponent || kind == Kind::Text ||
           kind == Kind::Logical || kind == Kind::Hex;
}

// Whether any item from `from` on, or inside a group among them, takes a value.
bool has_data(const std::vector<Item>& items, std::size_t from) {
    for (std::size_t i = from; i < items.size(); ++i) {
        if (is_data(items[i].kind) || (items[i].kind == Kind::Group && has_data(items[i].group, 0))) {
            return true;
        }
    }
    return false;
}

// A recursive descent over the format text; `p_` only moves forward, and every error throws
// FortranFormatError naming the whole format.
class Parser {
public:
    explicit Parser(std::string_view format) : f_(format) {}

    // Blanks may stand before the '(' and after the matching ')', nothing else.
    std::vector<Item> parse() {
        skip_blanks();
        if (at_end() || f_[p_] != '(') {
            fail("a format begins with '('");
        }
        ++p_;
        std::vector<Item> items = parse_list();
        skip_blanks();
        if (!at_end()) {
            fail("text after the closing ')'");
        }
        return items;
    }

private:
    // Keeps counts, widths and decimals far inside int, so later arithmetic on them cannot
    // overflow.
    static constexpr int kMaxNumber = 1000000;

    [[noreturn]] void fail(const std::string& why) const {
        throw FortranFormatError("format \"" + std::string(f_) + "\": " + why);
    }

    bool at_end() const { return p_ >= f_.size(); }

    void skip_blanks() {
        while (!at_end() && (f_[p_] == ' ' || f_[p_] == '\t')) {
            ++p_;
        }
    }

    // Skips blanks and upper-cases a letter so descriptors may be written in either case; reaching
    // the end here can only mean a list never closed.
    char upper_here() {
        skip_blanks();
        if (at_end()) {
            fail("missing ')'");
        }
        const char c = f_[p_];
        return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }

    // Blanks are skipped first, so "1 0X" reads as 10X.
    bool digit_here() {
        skip_blanks();
        return !at_end() && f_[p_] >= '0' && f_[p_] <= '9';
    }

    // Reads an unsigned number (blanks inside are ignored, as Fortran does).
    int number() {
        // The limit is checked after each digit, so the long long never grows past 10 x 1000000 +
        // 9.
        if (!digit_here()) {
            fail("number expected");
        }
        long long n = 0;
        while (digit_here()) {
            n = n * 10 + (f_[p_] - '0');
            if (n > kMaxNumber) {
                fail("number too large");
            }
            ++p_;
        }
        return static_cast<int>(n);
    }

    int optional_number(int absent) { return digit_here() ? number() : absent; }

    // Entered on the opening quote; a doubled quote inside stands for one quote, as in 'it''s'.
    std::string quoted() {
        const char quote = f_[p_++];
        std::string text;
        while (true) {
            if (at_end()) {
                fail("unclosed quoted text");
            }
            const char c = f_[p_++];
            if (c == quote) {
                if (!at_end() && f_[p_] == quote) {
                    text += quote;
                    ++p_;
                    continue;
                }
                return text;
            }
            text += c;
        }
    }

    // Reads items up to and including the ')' that closes the list; a nested '(' recurses, so
    // groups nest to any depth.
    std::vector<Item> parse_list() {
        std::vector<Item> items;
        while (true) {
            const char first = upper_here();
            if (first == ')') {
                ++p_;
                return items;
            }
            // Commas are skipped, so they are optional between items: "(I3I4)" parses as
            // "(I3,I4)".
            if (first == ',') {
                ++p_;
                continue;
            }
            // A sign is only accepted before P, for a negative scale factor such as -2P.
            int sign = 1;
            bool signed_number = false;
            if (first == '-' || first == '+') {
                sign = first == '-' ? -1 : 1;
                signed_number = true;
                ++p_;
            }
            const bool counted = digit_here();
            if (signed_number && !counted) {
                fail("number expected after a sign");
            }
            const int count = counted ? number() : 1;
            const char c = upper_here();
            Item item;
            if (signed_number && c != 'P') {
                fail("a sign stands only before P");
            }
            // A count of 0 is allowed only for 0P; 0X, 0I3 and 0( are errors.
            if (counted && count == 0 && c != 'P') {
                fail("a count of 0");
            }
            switch (c) {
            case '(':
                ++p_;
                item.kind = Kind::Group;
                item.repeat = count;
                item.group = parse_list();
                break;
            case 'P':
                ++p_;
                if (!counted) {
                    fail("P needs a scale factor");
                }
                // The scale factor stays within -99..99.
                if (count > 99) {
                    fail("scale factor out of range");
                }
                item.kind = Kind::Scale;
                item.w = sign * count;
                break;
            // X without a count moves one position.
            case 'X':
                ++p_;
                item.kind = Kind::Right;
                item.w = count;
                break;
            // The n characters after H are taken as they stand, blanks, quotes and parentheses
            // included.
            case 'H': {
                ++p_;
                if (!counted) {
                    fail("H needs a count");
                }
                if (f_.size() - p_ < static_cast<std::size_t>(count)) {
                    fail("H text runs past the end");
                }
                item.kind = Kind::Literal;
                item.literal = std::string(f_.substr(p_, static_cast<std::size_t>(count)));
                p_ += static_cast<std::size_t>(count);
                break;
            }
            // n/ ends n records.
            case '/':
                ++p_;
                item.kind = Kind::Slash;
                item.repeat = count;
                break;
            case ':':
                ++p_;
                if (counted) {
                    fail("a count before ':'");
                }
                item.kind = Kind::Colon;
                break;
            case '\'':
            case '"':
                if (counted) {
                    fail("a count before a quoted text");
                }
                item.kind = Kind::Literal;
                item.literal = quoted();
                break;
            // T, TL and TR take no count before them; their number follows the letter. T0 is
            // rejected because columns start at 1, while TL0 and TR0 are allowed.
            case 'T': {
                ++p_;
                if (counted) {
                    fail("a count before T");
                }
                const char next = upper_here();
                if (next == 'L' || next == 'R') {
                    ++p_;
                    item.kind = next == 'L' ? Kind::Left : Kind::Right;
                } else {
                    item.kind = Kind::TabTo;
                }
                item.w = number();
                if (item.kind == Kind::TabTo && item.w == 0) {
                    fail("T0");
                }
                break;
            }
            case 'I':
            case 'F':
            case 'E':
            case 'A':
            case 'L':
            case 'Z':
                ++p_;
                item = data_descriptor(c);
                item.repeat = count;
                break;
            // The character is shown as written, not upper-cased.
            default:
                fail(std::string("unknown edit descriptor '") + f_[p_] + "'");
            }
            items.push_back(std::move(item));
        }
    }

    // Reads the w, and the ".d" or ".m", that follow the letter.
    Item data_descriptor(char letter) {
        Item item;
        switch (letter) {
        case 'I': item.kind = Kind::Integer; break;
        case 'F': item.kind = Kind::Fixed; break;
        case 'E': item.kind = Kind::Exponent; break;
        case 'A': item.kind = Kind::Text; break;
        case 'L': item.kind = Kind::Logical; break;
        default: item.kind = Kind::Hex; break;
        }
        // Only A may go without a width; a width of 0 (I0, F0.d, L0) is accepted.
        item.w = optional_number(-1);
        if (item.w < 0 && letter != 'A') {
            fail(std::string(1, letter) + " needs a width");
        }
        skip_blanks();
        const bool dotted = !at_end() && f_[p_] == '.';
        if (dotted) {
            if (letter == 'A' || letter == 'L') {
                fail(std::string(1, letter) + " takes no '.'");
            }
            ++p_;
            item.d = number();
        } else if (letter == 'F' || letter == 'E') {
            fail(std::string(1, letter) + " needs '.d'");
        }
        return item;
    }

    std::string_view f_;
    std::size_t p_ = 0;
};

// ---------------------------------------------------------------- records

// The records of a write: collected one by one (fortran_records), or joined
// by '\n' into one text as they are written (fortran_write).
class RecordWriter {
public:
    explicit RecordWriter(bool joined) : joined_(joined) {}

    // At or past the end, the record is padded with blanks up to the position; inside it, the text
    // overwrites from the position and extends the record when it runs past its end. Example:
    // record "ABCDE" at position 1, put "xy": "AxyDE".
    void put(std::string_view text) {
        const std::size_t size = text_.size() - start_;
        if (pos_ >= size) {
            text_.append(pos_ - size, ' ');
            text_.append(text);
        } else {
            const std::size_t overlap = std::min(text.size(), size - pos_);
            text_.replace(start_ + pos_, overlap, text);
        }
        pos_ += text.size();
    }
    void move_right(int n) { pos_ += static_cast<std::size_t>(n); }
    // Moving left stops at the first column.
    void move_left(int n) { pos_ = pos_ > static_cast<std::size_t>(n) ? pos_ - static_cast<std::size_t>(n) : 0; }
    // Columns count from 1; the parser has already rejected T0.
    void move_to(int column) { pos_ = static_cast<std::size_t>(column - 1); }
    // Joined records share `text_`, so only `start_` marks the new record; otherwise the finished
    // record is moved out and `text_` starts empty.
    void end_record() {
        if (joined_) {
            text_ += '\n';
            start_ = text_.size();
        } else {
            records_.push_back(std::move(text_));
            text_.clear();
        }
        pos_ = 0;
    }
    // The record being built is always ended and kept, even when empty.
    std::vector<std::string> finish_records() {
        end_record();
        return std::move(records_);
    }
    // The last record is not followed by '\n'.
    std::string finish_text() { return std::move(text_); }

private:
    bool joined_;
    std::vector<std::string> records_;
    std::string text_;       // the records so far (joined) or the current one
    std::size_t start_ = 0;  // where the current record begins in text_
    std::size_t pos_ = 0;    // position in the current record
};

// Runs parsed items over the values in order; `next_` and `scale_` carry over from one record and
// group to the next for the whole write.
class Runner {
public:
    Runner(std::span<const FortranValue> values, RecordWriter& out) : values_(values), out_(out) {}

    bool values_left() const { return next_ < values_.size(); }

    // Runs the items from `from`; false when the write stopped because a data
    // descriptor or a ':' found no value left.
    bool run(const std::vector<Item>& items, std::size_t from) {
        for (std::size_t i = from; i < items.size(); ++i) {
            const Item& item = items[i];
            // Each repetition of a group runs its whole list, so 2(I2,1X) takes two values.
            for (int r = 0; r < item.repeat; ++r) {
                if (!run_one(item)) {
                    return false;
                }
            }
        }
        return true;
    }

private:
    [[noreturn]] static void wrong_kind(char letter) {
        throw FortranFormatError(std::string("value of the wrong kind for ") + letter);
    }

    bool run_one(const Item& item) {
        switch (item.kind) {
        case Kind::Group: return run(item.group, 0);
        case Kind::Literal: out_.put(item.literal); return true;
        case Kind::Right: out_.move_right(item.w); return true;
        case Kind::Left: out_.move_left(item.w); return true;
        case Kind::TabTo: out_.move_to(item.w); return true;
        case Kind::Slash: out_.end_record(); return true;
        // A ':' ends the write as soon as no value is left, so the text items after it are not
        // written.
        case Kind::Colon: return values_left();
        // The scale factor holds for every later F and E of the write, until another P.
        case Kind::Scale: scale_ = item.w; return true;
        default: break;
        }
        // A data descriptor with no value left ends the write; the false return goes up through
        // every enclosing run.
        if (!values_left()) {
            return false;
        }
        // Each value is taken once, in order, whether or not its kind then fits.
        const auto& value = values_[next_++].value();
        switch (item.kind) {
        case Kind::Integer:
            if (!std::holds_alternative<long long>(value)) {
                wrong_kind('I');
            }
            field_.clear();
            append_i(field_, std::get<long long>(value), item.w, item.d);
            out_.put(field_);
            break;
        case Kind::Hex:
            if (!std::holds_alternative<long long>(value)) {
                wrong_kind('Z');
            }
            out_.put(fmt_z(std::get<long long>(value), item.w, item.d));
            break;
        case Kind::Fixed:
            field_.clear();
            append_f(field_, real_of(value, 'F'), item.w, item.d, scale_, spare_);
            out_.put(field_);
            break;
        case Kind::Exponent: out_.put(fmt_e(real_of(value, 'E'), item.w, item.d, scale_)); break;
        case Kind::Text:
            if (!std::holds_alternative<std::string>(value)) {
                wrong_kind('A');
            }
            put_text(std::get<std::string>(value), item.w);
            break;
        case Kind::Logical:
            if (!std::holds_alternative<bool>(value)) {
                wrong_kind('L');
            }
            out_.put(fmt_l(std::get<bool>(value), item.w));
            break;
        default: break;
        }
        return true;
    }

    // Aw: the first w characters, or the text right-adjusted in w characters.
    void put_text(std::string_view text, int w) {
        // Same rule as fmt_a: text longer than w is cut to its first w characters, shorter text is
        // right-adjusted.
        if (w < 0 || text.size() >= static_cast<std::size_t>(w)) {
            out_.put(w < 0 ? text : text.substr(0, static_cast<std::size_t>(w)));
            return;
        }
        field_.assign(static_cast<std::size_t>(w) - text.size(), ' ');
        field_.append(text);
        out_.put(field_);
    }

    // F and E accept an integer value too, converted to double; wrong_kind throws, so no return is
    // needed after it.
    static double real_of(const std::variant<long long, double, bool, std::string>& value, char letter) {
        if (const auto* real = std::get_if<double>(&value)) {
            return *real;
        }
        if (const auto* integer = std::get_if<long long>(&value)) {
            return static_cast<double>(*integer);
        }
        wrong_kind(letter);
    }

    std::span<const FortranValue> values_;
    RecordWriter& out_;
    std::size_t next_ = 0;
    // Set by kP items; starts at 0 for each write.
    int scale_ = 0;
    std::string field_;  // the field being written
    std::string spare_;  // working room of the field functions
};

// A parsed format and where it resumes when values remain at its end: its
// last top-level group, or its beginning.
struct ParsedFormat {
    std::vector<Item> items;
    // The index of the last top-level group, or 0 when there is none. Example: in "('x',2(I2))" it
    // is 1, the group.
    std::size_t resume = 0;
};

// Formats are parsed once per thread: the program writes the same few dozen
// formats over and over. A cache that grows past this many formats (texts
// made at run time) starts afresh.
constexpr std::size_t kMaxCachedFormats = 512;

// Transparent, with std::equal_to<>, so the cache can be searched with a string_view without
// building a string.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// A reference returned stays valid until this thread's cache is cleared when full; the nodes of an
// unordered_map do not move when it rehashes. A format that fails to parse throws before it is
// stored, so it fails again on each use.
const ParsedFormat& parsed_format(std::string_view format) {
    thread_local std::unordered_map<std::string, ParsedFormat, TextHash, std::equal_to<>> cache;
    if (const auto found = cache.find(format); found != cache.end()) {
        return found->second;
    }
    ParsedFormat parsed;
    parsed.items = Parser(format).parse();
    for (std::size_t i = 0; i < parsed.items.size(); ++i) {
        if (parsed.items[i].kind == Kind::Group) {
            parsed.resume = i;
        }
    }
    // Cleared before the new format is stored, so the new entry survives and is the one returned.
    if (cache.size() >= kMaxCachedFormats) {
        cache.clear();
    }
    return cache.emplace(std::string(format), std::move(parsed)).first->second;
}

// Example: "('x',2(I2))" with values 1, 2, 3 writes "x 1 2", then a new record from the group: "
// 3", and the group's second repetition finds no value and ends the write. A format with no data
// descriptors and no values is run once, for its texts.
void write_records(std::string_view format, std::span<const FortranValue> values, RecordWriter& out) {
    const ParsedFormat& parsed = parsed_format(format);
    Runner runner(values, out);
    bool going = runner.run(parsed.items, 0);
    while (going && runner.values_left()) {
        // Without a data descriptor from the resume point on, no value would ever be taken and the
        // loop would never end.
        if (!has_data(parsed.items, parsed.resume)) {
            throw FortranFormatError("format \"" + std::string(format) + "\": values left but no data descriptor");
        }
        out.end_record();
        going = runner.run(parsed.items, parsed.resume);
    }
}

}  // namespace

// ---------------------------------------------------------------- public

std::vector<std::string> fortran_records(std::string_view format, std::span<const FortranValue> values) {
    // One string per record, the last one included.
    RecordWriter out(false);
    write_records(format, values, out);
    return out.finish_records();
}

// The list's values live until the call returns, so the span over them stays valid for the whole
// write.
std::vector<std::string> fortran_records(std::string_view format, std::initializer_list<FortranValue> values) {
    return fortran_records(format, std::span<const FortranValue>(values.begin(), values.size()));
}

std::string fortran_write(std::string_view format, std::span<const FortranValue> values) {
    // All records in one text, separated by '\n'.
    RecordWriter out(true);
    write_records(format, values, out);
    return out.finish_text();
}

std::string fortran_write(std::string_view format, std::initializer_list<FortranValue> values) {
    return fortran_write(format, std::span<const FortranValue>(values.begin(), values.size()));
}

std::string fmt_i(long long value, int w, int m) {
    std::string out;
    append_i(out, value, w, m);
    return out;
}

void append_fmt_i(std::string& out, long long value, int w, int m) { append_i(out, value, w, m); }

void append_fmt_f(std::string& out, double value, int w, int d) {
    // One working string per thread, reused from call to call.
    thread_local std::string spare;
    append_f(out, value, w, d, 0, spare);
}

std::string fmt_z(long long value, int w, int m) {
    check_width(w);
    unsigned long long bits = static_cast<unsigned long long>(value);
    // A negative value within 32 bits shows as its 32-bit two's complement, any other as its 64
    // bits: -1 gives "FFFFFFFF"; no sign is ever written.
    if (value < 0 && value >= INT32_MIN) {
        bits = static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string digits;
    do {
        digits.insert(digits.begin(), kHex[bits % 16]);
        bits /= 16;
    } while (bits != 0);
    // Zw.0 writes no digit for zero, as Iw.0 does.
    if (m == 0 && value == 0) {
        digits.clear();
    }
    if (m > 0 && digits.size() < static_cast<std::size_t>(m)) {
        digits.insert(0, static_cast<std::size_t>(m) - digits.size(), '0');
    }
    return right_adjust(digits, w);
}

std::string fmt_f(double value, int w, int d, int scale) {
    std::string out;
    std::string spare;
    append_f(out, value, w, d, scale, spare);
    return out;
}

std::string fmt_e(double value, int w, int d, int scale) {
    check_width(w);
    // The scale factor range makes the significant digit count at least 1. Example: d = 3 allows k
    // from -2 to 4.
    if (d < 0 || !(-d < scale && scale < d + 2)) {
        throw FortranFormatError("E needs d >= 0 and a scale factor k with -d < k < d+2");
    }
    if (!std::isfinite(value)) {
        return nonfinite(value, w);
    }
    // Significant digits shown: d + 1 with a positive scale factor, d + k otherwise.
    const int significant = scale > 0 ? d + 1 : d + scale;
    // Example: E10.3 with k = 0 shows 3 significant digits; fmt_1pe with d = 3 shows 4.
    std::string digits;
    int exponent = 0;
    if (value == 0.0) {
        digits.assign(static_cast<std::size_t>(significant), '0');
    } else {
        // "D.DDDE+xx" (or "DE+xx" for one digit): value = D.DDD * 10**x.
        const std::string text = printf_text("%.*E", significant - 1, std::fabs(value));
        // The digits of the printf mantissa are kept without the point; std::stoi reads the
        // exponent with its sign, as in "+03".
        const std::size_t e = text.find('E');
        for (std::size_t i = 0; i < e; ++i) {
            if (text[i] != '.') {
                digits += text[i];
            }
        }
        const int x = std::stoi(text.substr(e + 1));
        // As 0.DDDD * 10**(x+1), shown with k digits moved before the point.
        exponent = x + 1 - scale;
    }
    // Example: 1234.6 in E10.3 with k = 0 gives "%.2E" = "1.23E+03", digits "123", exponent 4,
    // mantissa "0.123", so " 0.123E+04"; with k = 1 and d = 3 it gives "1.235E+03". Zero gives
    // "0.000E+00".
    std::string mantissa;
    if (scale > 0) {
        const auto before = static_cast<std::size_t>(scale);
        mantissa = digits.substr(0, before) + "." + digits.substr(before);
    } else {
        mantissa = "0." + std::string(static_cast<std::size_t>(-scale), '0') + digits;
    }
    const int magnitude = exponent < 0 ? -exponent : exponent;
    // Exponents past 999 do not fit the field's form and give asterisks.
    if (magnitude > 999) {
        return w == 0 ? std::string("*") : asterisks(w);
    }
    std::string exponent_text = exponent < 0 ? "-" : "+";
    // Up to 99 the exponent is "E" with a sign and two digits; from 100 to 999 the "E" is dropped
    // to make room, as in "0.123+100".
    if (magnitude <= 99) {
        exponent_text = "E" + exponent_text + (magnitude < 10 ? "0" : "") + std::to_string(magnitude);
    } else {
        exponent_text += std::to_string(magnitude);
    }
    // No sign for a value whose shown digits are all zero; a k <= 0 mantissa starts "0.", so its
    // zero is dropped when the field is narrow.
    const bool negative = std::signbit(value) && !all_digits_zero(digits);
    return right_adjust_dropping_zero((negative ? "-" : "") + mantissa + exponent_text, w);
}

// E with a 1P scale factor: one digit before the point.
std::string fmt_1pe(double value, int w, int d) { return fmt_e(value, w, d, 1); }

// With no width (w < 0) the text is returned whole.
std::string fmt_a(std::string_view text, int w) {
    if (w < 0) {
        return std::string(text);
    }
    const auto width = static_cast<std::size_t>(w);
    if (text.size() >= width) {
        return std::string(text.substr(0, width));
    }
    return std::string(width - text.size(), ' ') + std::string(text);
}

// L0 is written as L1: "T" or "F" alone.
std::string fmt_l(bool value, int w) {
    check_width(w);
    return right_adjust(value ? "T" : "F", w == 0 ? 1 : w);
}
