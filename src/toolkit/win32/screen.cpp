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

double Win32Screen::width() const { return toTwips(GetSystemMetrics(SM_CXVIRTUALSCREEN)); }
double Win32Screen::height() const { return toTwips(GetSystemMetrics(SM_CYVIRTUALSCREEN)); }
double Win32Screen::left() const { return toTwips(GetSystemMetrics(SM_XVIRTUALSCREEN)); }
double Win32Screen::top() const { return toTwips(GetSystemMetrics(SM_YVIRTUALSCREEN)); }

} // namespace toolkit::win32
