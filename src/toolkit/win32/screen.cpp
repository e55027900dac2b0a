#include "toolkit/win32/screen.h"

#include "toolkit/win32/dpi.h"

#include <windows.h>

#include <cmath>

namespace toolkit::win32 {

double twipsPerPixel() { return 1440.0 / layoutDpi(); }

int toPixels(double twips) { return static_cast<int>(std::lround(twips / twipsPerPixel())); }
double toTwips(double pixels) { return pixels * twipsPerPixel(); }

double Win32Screen::width() const { return toTwips(GetSystemMetrics(SM_CXVIRTUALSCREEN)); }
double Win32Screen::height() const { return toTwips(GetSystemMetrics(SM_CYVIRTUALSCREEN)); }
double Win32Screen::left() const { return toTwips(GetSystemMetrics(SM_XVIRTUALSCREEN)); }
double Win32Screen::top() const { return toTwips(GetSystemMetrics(SM_YVIRTUALSCREEN)); }

} // namespace toolkit::win32
