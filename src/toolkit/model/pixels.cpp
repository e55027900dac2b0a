/*
 * Converts between twips, points and whole pixels at one checked screen resolution.
 */
#include "toolkit/model/pixels.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace toolkit {

Resolution::Resolution(double dpi, double deviceRatio) : dpi_(dpi), deviceRatio_(deviceRatio) {
    // Negated so that NaN, which fails every comparison, is refused like zero and negatives.
    if (!(dpi > 0)) throw std::invalid_argument("a screen of " + std::to_string(dpi) + " dots per inch");
    if (!(deviceRatio > 0))
        throw std::invalid_argument("a screen of " + std::to_string(deviceRatio) + " device pixels to a pixel");
}

// Halves round away from zero: at 96 dpi, 22.5 twips give 2 pixels.
int Resolution::toPixels(double twips) const { return static_cast<int>(std::lround(twips / twipsPerPixel())); }

double Resolution::toTwips(double pixels) const { return pixels * twipsPerPixel(); }

PixelRect Resolution::toPixels(const Area& a) const {
    return {toPixels(a.left), toPixels(a.top), toPixels(a.width), toPixels(a.height)};
}

// At 96 dpi, 9 points are 180 twips, so 12 pixels.
int Resolution::fontHeight(double points) const { return std::max(1, toPixels(points * 1440.0 / 72.0)); }

} // namespace toolkit
