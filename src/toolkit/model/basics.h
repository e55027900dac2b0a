#pragma once
// Small value types shared by windows and controls: colours, fonts,
// and the number conversions the windows rely on.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "toolkit/model/keys.h"

namespace toolkit {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A font as the windows name it (what each field means on screen:
// toolkit/drawing/fonts.h).
struct Font {
    std::string name;
    float size = 0;       // points
    int weight = 400;     // 1 to 1000: 400 normal, 700 bold
    int charset = 128;    // the character set of its text: 128 Japanese (Shift-JIS)
    bool italic = false, underline = false, strikeout = false;
    friend bool operator==(const Font&, const Font&) = default;
};

// A rectangle in twips.
struct Area {
    double left = 0, top = 0, width = 0, height = 0;
    bool contains(double x, double y) const { return x >= left && y >= top && x < left + width && y < top + height; }
    friend bool operator==(const Area&, const Area&) = default;
};

// The mouse buttons; the shift state bits are in toolkit/model/keys.h.
enum MouseButton : std::int16_t { LeftButton = 1, RightButton = 2, MiddleButton = 4 };

// Floating point to integer: nearest, an exact half to the even neighbour.
inline std::int64_t roundHalfEven(double v) { return static_cast<std::int64_t>(std::nearbyint(v)); }

} // namespace toolkit
