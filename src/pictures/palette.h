#pragma once
// The colours the pictures are drawn in, and the characters that stand for
// them in the drawings.
//
// Every icon image carries the standard 16-colour palette of 4-bit Windows
// bitmaps, in its standard order; the bitmap takes its colours from the same
// table. In a drawing each pixel is one character:
//
//   .  transparent (icons only)      =  grey          (128, 128, 128)
//   :  black        (0, 0, 0)        +  light grey    (192, 192, 192)
//   r  dark red     (128, 0, 0)      R  red           (255, 0, 0)
//   g  dark green   (0, 128, 0)      G  green         (0, 255, 0)
//   y  dark yellow  (128, 128, 0)    Y  yellow        (255, 255, 0)
//   b  dark blue    (0, 0, 128)      B  blue          (0, 0, 255)
//   m  dark magenta (128, 0, 128)    M  magenta       (255, 0, 255)
//   c  dark cyan    (0, 128, 128)    C  cyan          (0, 255, 255)
//                                    W  white         (255, 255, 255)
#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace pictures {

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

// Palette index → colour.
inline constexpr std::array<Rgb, 16> palette{{
    {0, 0, 0},       // 0 black
    {128, 0, 0},     // 1 dark red
    {0, 128, 0},     // 2 dark green
    {128, 128, 0},   // 3 dark yellow
    {0, 0, 128},     // 4 dark blue
    {128, 0, 128},   // 5 dark magenta
    {0, 128, 128},   // 6 dark cyan
    {128, 128, 128}, // 7 grey
    {192, 192, 192}, // 8 light grey
    {255, 0, 0},     // 9 red
    {0, 255, 0},     // 10 green
    {255, 255, 0},   // 11 yellow
    {0, 0, 255},     // 12 blue
    {255, 0, 255},   // 13 magenta
    {0, 255, 255},   // 14 cyan
    {255, 255, 255}, // 15 white
}};

// What a drawing character stands for: a palette index, or transparent.
inline constexpr int transparent = -1;

// Palette index of a drawing character, or `transparent` for '.'.
// Throws std::invalid_argument for a character that stands for nothing
// (in a constant expression this stops the build).
constexpr int paletteIndexOf(char symbol) {
    constexpr std::array<char, 16> symbols{
        ':', 'r', 'g', 'y', 'b', 'm', 'c', '=', '+', 'R', 'G', 'Y', 'B', 'M', 'C', 'W'};
    if (symbol == '.') {
        return transparent;
    }
    for (int index = 0; index < 16; ++index) {
        if (symbols[static_cast<std::size_t>(index)] == symbol) {
            return index;
        }
    }
    throw std::invalid_argument("drawing uses a character that stands for no colour");
}

} // namespace pictures
