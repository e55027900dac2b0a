#pragma once
#include <QFont>

#include "toolkit/basics.h"

namespace toolkit::qt {

// Maps the Japanese font names the windows ask for to installed faces
// with the same metrics. Call once the application object exists.
void installFontSubstitutes();

// The font at a whole number of pixels, as the screen can draw it.
QFont toQFont(const Font& font);

} // namespace toolkit::qt
