#pragma once
// The screen in twips: the virtual screen (every monitor) at the layout
// resolution (dpi.h), 1440 / dpi twips per pixel.
#include "toolkit/basics.h"
#include "toolkit/screen.h"

namespace toolkit::win32 {

double twipsPerPixel();
int toPixels(double twips);
double toTwips(double pixels);

class Win32Screen final : public Screen {
public:
    double width() const override;
    double height() const override;
    double left() const override;
    double top() const override;
};

} // namespace toolkit::win32
