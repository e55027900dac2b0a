#pragma once
// Lengths on a screen of a given resolution. Windows are laid out in twips
// (1440 to the inch) and fonts sized in points (72 to the inch); a screen
// of `dpi` dots per inch shows 1440 / dpi twips in a pixel, 15 at 96 dpi.
// Every peer converts through this one set of rules, at the resolution it
// draws at.
#include "toolkit/model/basics.h"

namespace toolkit {

// A rectangle in whole pixels.
struct PixelRect {
    int left = 0, top = 0, width = 0, height = 0;
    int right() const { return left + width; }
    int bottom() const { return top + height; }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// A text's extent on one line, in pixels.
struct PixelSize {
    int width = 0, height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

class Resolution {
public:
    static constexpr double standardDpi = 96;

    // A screen of `dpi` dots per inch, above 0, whose platform draws
    // `deviceRatio` device pixels to each of its pixels (a scaled screen:
    // 2 at 200 %; 1 where every pixel is a device pixel).
    explicit Resolution(double dpi, double deviceRatio = 1);
    double dpi() const { return dpi_; }
    double deviceRatio() const { return deviceRatio_; }
    double twipsPerPixel() const { return 1440.0 / dpi_; }
    // The dots per inch of the device pixels: what a picture the platform
    // shows in device pixels (the mouse's) is sized at.
    double deviceDpi() const { return dpi_ * deviceRatio_; }
    friend bool operator==(const Resolution&, const Resolution&) = default;

    // Twips to the nearest pixel, and pixels to twips.
    int toPixels(double twips) const;
    double toTwips(double pixels) const;
    // The corner and the size each to the nearest pixel: a control keeps
    // its size in pixels wherever it moves.
    PixelRect toPixels(const Area& a) const;
    // The height of a font's characters, in pixels: at least one.
    int fontHeight(double points) const;

private:
    double dpi_;
    double deviceRatio_;
};

} // namespace toolkit
