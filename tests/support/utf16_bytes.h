#pragma once

#include "platform/encoding.h"

#include <string>
#include <string_view>

namespace tarvex_test {

// The bytes of a file holding `text` (UTF-8) as Windows Notepad saves it as
// "Unicode" (little-endian) or "Unicode big endian": the UTF-16 byte-order
// mark, then each UTF-16 unit in that byte order. Empty for malformed UTF-8.
inline std::string utf16_file_bytes(std::string_view text, bool big_endian) {
    std::string bytes(big_endian ? kUtf16BeBom : kUtf16LeBom);
    for (const char16_t unit : utf8_to_utf16(text).value_or(std::u16string{})) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += big_endian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

}  // namespace tarvex_test
