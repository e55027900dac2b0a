#pragma once
#include "toolkit/screen.h"

namespace toolkit::qt {

// The whole desktop (every monitor), converted at the primary monitor's
// logical resolution.
class QtScreen final : public Screen {
public:
    double width() const override;
    double height() const override;
    double left() const override;
    double top() const override;
};

// Twips per pixel on the primary screen (15 at 96 dots per inch).
double twipsPerPixel();
int toPixels(double twips);
double toTwips(double pixels);

} // namespace toolkit::qt
