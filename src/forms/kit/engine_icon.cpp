/*
 * Builds the program's window icon from a character picture and sets it on a form window.
 * program_icon turns each character of the 32-row table into an ARGB pixel. It then adds a
 * half-size copy made by alpha-weighted averaging, giving two images with the full size first.
 * frm_load_icon passes them to the host for the window found by id, or for no window when there is
 * none, and logs a nonzero error.
 */
#include "forms/kit/engine_icon.h"

#include "cpw/internal.h"
#include "foundation/messages/log.h"

#include <array>
#include <string>
#include <string_view>

namespace {

// The 32 x 32 icon, a character a pixel: ' ' clear, 'd' the deep blue of
// the frame, 'b' the sky, 'l' the light sky low down, 'w' the glider's
// white.
constexpr int kIconSize = 32;
// Each row must hold exactly kIconSize characters: program_icon pushes one pixel per character,
// and halved indexes rows by size.
constexpr std::array<std::string_view, kIconSize> kIconRows = {
    "    dddddddddddddddddddddddd    ",
    "  ddbbbbbbbbbbbbbbbbbbbbbbbbdd  ",
    " dbbbbbbbbbbbbbbbbbbbbbbbbbbbbd ",
    " dbbbbbbbbbbbbbbbbbbbbbbbbbbbbd ",
    "dbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbd",
    "dbbbbbbbbbbbbbbwwbbbbbbbbbbbbbbd",
    "dbbbbbbbbbbbbbbwwbbbbbbbbbbbbbbd",
    "dbbbbbbbbbbbbbwwwwbbbbbbbbbbbbbd",
    "dbbbbbbbbbbbbbwddwbbbbbbbbbbbbbd",
    "dbbbbbbbbbbbbbwddwbbbbbbbbbbbbbd",
    "dbbbbbbbbbbbbbwwwwbbbbbbbbbbbbbd",
    "dbwwwwwwwwwwwwwwwwwwwwwwwwwwwwbd",
    "dbbbbwwwwwwwwwwwwwwwwwwwwwwbbbbd",
    "dbbbbbbbbbbbbbwwwwbbbbbbbbbbbbbd",
    "dbbbbbbbbbbbbbwwwwbbbbbbbbbbbbbd",
    "dbbbbbbbbbbbbbbwwbbbbbbbbbbbbbbd",
    "dbbbbbbbbbbbbbbwwbbbbbbbbbbbbbbd",
    "dbbbbbbbbbbbbbbwwbbbbbbbbbbbbbbd",
    "dbbbbbbbbbbbbbbwwbbbbbbbbbbbbbbd",
    "dbbbbbbbbbbbbbbwwbbbbbbbbbbbbbbd",
    "dbbbbbbbbbbbbbbwwbbbbbbbbbbbbbbd",
    "dllllllllllllllwwlllllllllllllld",
    "dllllllllllllllwwlllllllllllllld",
    "dllllllllllllllwwlllllllllllllld",
    "dllllllllllwwwwwwwwwwlllllllllld",
    "dlllllllllllwwwwwwwwllllllllllld",
    "dllllllllllllllwwlllllllllllllld",
    "dlllllllllllllllllllllllllllllld",
    " dlllllllllllllllllllllllllllld ",
    " dlllllllllllllllllllllllllllld ",
    "  ddlllllllllllllllllllllllldd  ",
    "    dddddddddddddddddddddddd    ",
};

// The top byte is the alpha that halved reads (p >> 24): every letter is opaque, and any other
// character gives 0, fully clear.
std::uint32_t colour_of(char c) {
    switch (c) {
        case 'd':
            return 0xFF1B4F8A;
        case 'b':
            return 0xFF3A86D6;
        case 'l':
            return 0xFF7DB6E8;
        case 'w':
            return 0xFFFFFFFF;
        default:
            return 0x00000000;
    }
}

// An image of half the side: each pixel the average of a square of four,
// its colours weighted by their alpha, so that the clear corners do not
// darken the frame.
CpwIconImage halved(const CpwIconImage& image) {
    CpwIconImage half;
    // An odd size drops the last row and column; 32 gives 16.
    half.size = image.size / 2;
    half.argb.reserve(static_cast<std::size_t>(half.size) * static_cast<std::size_t>(half.size));
    const auto at = [&image](int x, int y) {
        return image.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.size) +
                          static_cast<std::size_t>(x)];
    };
    for (int y = 0; y < half.size; ++y) {
        for (int x = 0; x < half.size; ++x) {
            std::uint32_t alpha = 0;
            std::array<std::uint32_t, 3> weighted{};
            // The four source pixels: (2x, 2y) and its right, lower and diagonal neighbours.
            for (const std::uint32_t p : {at(2 * x, 2 * y), at(2 * x + 1, 2 * y), at(2 * x, 2 * y + 1),
                                          at(2 * x + 1, 2 * y + 1)}) {
                const std::uint32_t a = p >> 24;
                alpha += a;
                for (int k = 0; k < 3; ++k) {
                    // Channel k sits at shift 16, 8 or 0 and is scaled by its own pixel's alpha.
                    weighted[static_cast<std::size_t>(k)] += a * ((p >> (16 - 8 * k)) & 0xFF);
                }
            }
            // Alpha is the plain mean. For example, two opaque and two clear pixels give 510 / 4 =
            // 127.
            std::uint32_t pixel = (alpha / 4) << 24;
            // Colour is divided by the total alpha, so clear pixels add nothing. An opaque 'd'
            // beside three clear corners keeps its exact colour at alpha 63. An all-clear square
            // stays 0.
            if (alpha > 0) {
                for (int k = 0; k < 3; ++k) {
                    pixel |= (weighted[static_cast<std::size_t>(k)] / alpha) << (16 - 8 * k);
                }
            }
            half.argb.push_back(pixel);
        }
    }
    return half;
}

}  // namespace

std::vector<CpwIconImage> program_icon() {
    CpwIconImage full;
    full.size = kIconSize;
    full.argb.reserve(static_cast<std::size_t>(kIconSize) * kIconSize);
    for (const std::string_view row : kIconRows) {
        for (const char c : row) {
            full.argb.push_back(colour_of(c));
        }
    }
    CpwIconImage small = halved(full);
    return {std::move(full), std::move(small)};
}

void frm_load_icon(CpwContext* ctx, std::uint32_t id) {
    // A null context or id 0 skips the lookup, and the icon is set with a null window.
    const CpwWindowStruct* w = ctx == nullptr || id == 0 ? nullptr : cpw_windowlist_lookup(ctx, id);
    const std::vector<CpwIconImage> icon = program_icon();
    const int error = cpw_localhost_seticon(w == nullptr ? nullptr : w->plhwc, icon);
    if (error != 0) {
        log_message_f("LoadIcon Error: " + std::to_string(error));
    }
}
