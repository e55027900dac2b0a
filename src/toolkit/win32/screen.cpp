#include "toolkit/win32/screen.h"

#include "toolkit/win32/dpi.h"

#include <windows.h>

#include <cmath>

namespace toolkit::win32 {

double twipsPerPixel() { return 1440.0 / layoutDpi(); }

int toPixels(double twips) { return static_cast<int>(std::lround(twips / twipsPerPixel())); }
double toTwips(double pixels) { return pixels * twipsPerPixel(); }

Win32Screen::Win32Screen() { changed(); }

// Asking the system costs a round trip to the window server under Wine, and
// the drift asks at every tick: the screen is read when it changes instead.
void Win32Screen::changed() {
    left_ = toTwips(GetSystemMetrics(SM_XVIRTUALSCREEN));
    top_ = toTwips(GetSystemMetrics(SM_YVIRTUALSCREEN));
    width_ = toTwips(GetSystemMetrics(SM_CXVIRTUALSCREEN));
    height_ = toTwips(GetSystemMetrics(SM_CYVIRTUALSCREEN));
}

} // namespace toolkit::win32
