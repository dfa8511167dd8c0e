/*
 * Converts text between the program's cp1252, UTF-8 and UTF-16. A cp1252 byte is its own code
 * point except 0x80..0x9F, which map through kHigh in both directions. decode reads one strict
 * UTF-8 sequence, rejecting overlong forms, surrogates and values past U+10FFFF, and every UTF-8
 * reader here builds on it. ascii_run_end lets the conversions and Utf8Scan pass over ASCII a word
 * at a time. Utf8Scan checks UTF-8 that arrives in blocks: it holds a sequence split between
 * blocks in cut_ and ignores all further input once malformed_ is set.
 */
#include "platform/encoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace {

// Unicode code points of the cp1252 bytes 0x80..0x9F.
constexpr std::array<std::uint16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Only 0x80..0x9F go through kHigh; every other byte, 0xA0..0xFF included, is its own code point.
std::uint32_t code_point(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) {
        return kHigh[byte - 0x80];
    }
    return byte;
}

// Bytes of the UTF-8 form of a code point of the Basic Multilingual Plane.
std::size_t utf8_length(std::uint32_t cp) { return cp < 0x80 ? 1 : cp < 0x800 ? 2 : 3; }

// Handles code points below 0x10000 only; utf16_to_utf8 writes four-byte forms itself. Example:
// 0xE9 gives 0xC0|0x03 = 0xC3, then 0x80|0x29 = 0xA9.
void append_utf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Searches kHigh linearly for the reverse mapping; any code point without a byte becomes '?'.
char to_cp1252(std::uint32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        return static_cast<char>(cp);
    }
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == cp) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

// The end of the run of ASCII bytes that starts at `pos`, looked at 256
// bytes at a time (a long file is mostly ASCII), then eight (a line).
std::size_t ascii_run_end(std::string_view text, std::size_t pos) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    constexpr std::size_t kChunk = 256;
    const auto word_at = [&text](std::size_t at) {
        std::uint64_t word = 0;
        // memcpy reads an unaligned word. Byte order does not matter because only the high bits
        // are tested.
        std::memcpy(&word, text.data() + at, sizeof word);
        return word;
    };
    while (pos + kChunk <= text.size()) {
        std::uint64_t any = 0;
        for (std::size_t i = 0; i < kChunk; i += sizeof any) {
            any |= word_at(pos + i);
        }
        // Leaves pos at the start of the chunk, so the eight-byte and byte loops find the exact
        // position. A 300-byte ASCII text goes 0→256 by chunks, 256→296 by words, then 296→300 by
        // bytes.
        if ((any & kHighBits) != 0) {
            break;
        }
        pos += kChunk;
    }
    while (pos + sizeof(std::uint64_t) <= text.size() && (word_at(pos) & kHighBits) == 0) {
        pos += sizeof(std::uint64_t);
    }
    while (pos < text.size() && static_cast<unsigned char>(text[pos]) < 0x80) {
        ++pos;
    }
    return pos;
}

// The length of the UTF-8 sequence a byte beyond ASCII begins; 0 for a byte
// that begins none.
std::size_t sequence_length(unsigned char lead) {
    // 0xC0, 0xC1 and 0xF5..0xFF are excluded since they begin only overlong or out-of-range forms;
    // continuation bytes 0x80..0xBF get 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    return lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
}

// Length of the well-formed UTF-8 sequence at `pos` and its code point; 0 when malformed.
std::size_t decode(std::string_view text, std::size_t pos, std::uint32_t& cp) {
    const auto b0 = static_cast<unsigned char>(text[pos]);
    const std::size_t n = sequence_length(b0);
    if (n == 0) {
        return 0;
    }
    // Keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    cp = b0 & (0x7F >> n);
    if (pos + n > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < n; ++i) {
        const auto b = static_cast<unsigned char>(text[pos + i]);
        if ((b & 0xC0) != 0x80) {
            return 0;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    const std::uint32_t min = n == 2 ? 0x80 : n == 3 ? 0x800 : 0x10000;
    // Rejects overlong forms: E0 80 80 decodes to 0, which is below the three-byte minimum 0x800.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0;
    }
    return n;
}

}  // namespace

bool is_ascii(std::string_view text) { return ascii_run_end(text, 0) == text.size(); }

std::string cp1252_to_utf8(std::string_view text) {
    std::string out;
    // Reserves one eighth extra for multi-byte characters; the string grows past that when needed.
    out.reserve(text.size() + text.size() / 8);
    std::size_t pos = 0;
    while (pos < text.size()) {
        // A run of ASCII goes over as it is.
        std::size_t end = ascii_run_end(text, pos);
        out.append(text, pos, end - pos);
        if (end < text.size()) {
            append_utf8(out, code_point(static_cast<unsigned char>(text[end])));
            ++end;
        }
        pos = end;
    }
    return out;
}

// Returns the longest prefix whose UTF-8 form fits in utf8_bytes. For "a\xE9" with 2 bytes, 'a'
// uses 1 and 0xE9 needs 2 more (3 > 2), so the result is "a".
std::string_view cp1252_fitting_utf8(std::string_view text, std::size_t utf8_bytes) {
    std::size_t used = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        used += utf8_length(code_point(static_cast<unsigned char>(text[i])));
        if (used > utf8_bytes) {
            return text.substr(0, i);
        }
    }
    return text;
}

std::string utf8_to_cp1252(std::string_view text) {
    char32_t lost = 0;
    return utf8_to_cp1252(text, lost);
}

// `lost` receives the first code point replaced by '?', or 0 for none.
std::string utf8_to_cp1252(std::string_view text, char32_t& lost) {
    lost = 0;
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto b = static_cast<unsigned char>(text[pos]);
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++pos;
            continue;
        }
        std::uint32_t cp = 0;
        const std::size_t n = decode(text, pos, cp);
        // A byte that does not start a valid sequence is copied as is. Text already in cp1252,
        // such as a lone 0xE9 before ASCII, therefore passes through unchanged.
        if (n == 0) {
            out += static_cast<char>(b);
            ++pos;
        } else {
            const char byte = to_cp1252(cp);
            if (byte == '?' && lost == 0) {
                lost = cp;
            }
            out += byte;
            pos += n;
        }
    }
    return out;
}

bool is_utf8_beyond_ascii(std::string_view bytes) {
    Utf8Scan scan;
    scan.add(bytes);
    return scan.is_utf8_beyond_ascii();
}

// Gives up at once after malformed input: the verdict is final.
void Utf8Scan::add(std::string_view bytes) {
    if (malformed_) {
        return;
    }
    std::size_t pos = 0;
    std::uint32_t cp = 0;
    if (!cut_.empty()) {
        // The end of the character cut at the end of the last block.
        const std::size_t length = sequence_length(static_cast<unsigned char>(cut_[0]));
        // Takes just the bytes the split sequence still needs. For example, a three-byte lead held
        // in cut_ takes at most two bytes from this block.
        pos = std::min(length - cut_.size(), bytes.size());
        cut_.append(bytes.substr(0, pos));
        // Still short: waits for the next block.
        if (cut_.size() < length) {
            return;
        }
        if (decode(cut_, 0, cp) == 0) {
            malformed_ = true;
            return;
        }
        beyond_ = true;
        cut_.clear();
    }
    while (pos < bytes.size()) {
        pos = ascii_run_end(bytes, pos);
        if (pos == bytes.size()) {
            break;
        }
        const std::size_t length = sequence_length(static_cast<unsigned char>(bytes[pos]));
        // A sequence running past the block's end is held in cut_. A byte that starts no sequence
        // (length 0) falls to decode, which marks the input malformed.
        if (length != 0 && pos + length > bytes.size()) {
            cut_ = bytes.substr(pos);
            return;
        }
        const std::size_t n = decode(bytes, pos, cp);
        if (n == 0) {
            malformed_ = true;
            return;
        }
        beyond_ = true;
        pos += n;
    }
}

char32_t first_lacking_cp1252(std::string_view utf8) {
    char32_t lost = 0;
    utf8_to_cp1252(utf8, lost);
    return lost;
}

std::string code_point_text(char32_t code_point) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string digits;
    // Pads to at least four hex digits: 0xE9 gives "U+00E9", 0 gives "U+0000", 0x1F600 gives
    // "U+1F600".
    for (auto value = static_cast<std::uint32_t>(code_point); value != 0 || digits.size() < 4; value >>= 4) {
        digits.insert(digits.begin(), kDigits[value & 0xF]);
    }
    return "U+" + digits;
}

char32_t cp1252_code_point(unsigned char byte) { return code_point(byte); }

char cp1252_from_code_point(char32_t code_point) { return to_cp1252(code_point); }

// A byte that does not decode fails the whole text rather than being copied.
std::optional<std::u16string> utf8_to_utf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto b = static_cast<unsigned char>(text[pos]);
        std::uint32_t cp = b;
        std::size_t n = 1;
        if (b >= 0x80) {
            n = decode(text, pos, cp);
            if (n == 0) {
                return std::nullopt;
            }
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            // Surrogate pair example: 0x1F600 − 0x10000 = 0xF600; 0xF600 >> 10 = 0x3D gives
            // 0xD83D, and 0xF600 & 0x3FF = 0x200 gives 0xDE00.
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
        pos += n;
    }
    return out;
}

std::optional<std::string> utf16_to_utf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t cp = text[i];
        // A high surrogate needs a low one next; a lone surrogate of either kind fails the whole
        // text.
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) {
                return std::nullopt;
            }
            // Reverses the pair: (0xD83D − 0xD800) << 10 = 0xF400, plus (0xDE00 − 0xDC00) = 0x200
            // and 0x10000, gives 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            return std::nullopt;
        }
        if (cp < 0x10000) {
            append_utf8(out, cp);
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

// Drops the UTF-8 byte order mark in place, only at the start. True when one was removed, so the
// caller knows the text came in as UTF-8.
bool drop_utf8_bom(std::string_view& first_line) {
    if (!first_line.starts_with(kUtf8Bom)) {
        return false;
    }
    first_line.remove_prefix(kUtf8Bom.size());
    return true;
}

bool drop_utf8_bom(std::string& first_line) {
    if (!first_line.starts_with(kUtf8Bom)) {
        return false;
    }
    first_line.erase(0, kUtf8Bom.size());
    return true;
}

// Either byte order counts.
bool starts_with_utf16_bom(std::string_view bytes) {
    return bytes.starts_with(kUtf16LeBom) || bytes.starts_with(kUtf16BeBom);
}
