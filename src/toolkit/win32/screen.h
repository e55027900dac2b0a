#pragma once
// The screen in twips: the virtual screen (every monitor) at the layout
// resolution (dpi.h), 1440 / dpi twips per pixel.
#include "toolkit/basics.h"
#include "toolkit/screen.h"

namespace toolkit::win32 {

double twipsPerPixel();
int toPixels(double twips);
double toTwips(double pixels);

// Read when the program starts and again whenever the display changes.
class Win32Screen final : public Screen {
public:
    Win32Screen();
    double width() const override { return width_; }
    double height() const override { return height_; }
    double left() const override { return left_; }
    double top() const override { return top_; }
    // The display changed: read it again.
    void changed();

private:
    double width_ = 0, height_ = 0, left_ = 0, top_ = 0;
};

} // namespace toolkit::win32
