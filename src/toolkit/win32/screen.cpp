#include "toolkit/win32/screen.h"

#include <windows.h>

#include <cmath>

namespace toolkit::win32 {

// A program that declares itself DPI aware sees one logical resolution
// for its whole run.
double twipsPerPixel() {
    static const double twips = [] {
        HDC screen = GetDC(nullptr);
        const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
        ReleaseDC(nullptr, screen);
        return 1440.0 / (dpi > 0 ? dpi : 96);
    }();
    return twips;
}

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
