#include "toolkit/peers/win32/screen.h"

#include <windows.h>

namespace toolkit::win32 {

namespace {

int systemDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

// GetDpiForWindow is there from Windows 10 (1607); before, every window
// is at the system's resolution.
using DpiForWindow = UINT(WINAPI*)(HWND);

} // namespace

int dpiOf(HWND window) {
    const FARPROC found = GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow");
    const auto dpiForWindow = reinterpret_cast<DpiForWindow>(reinterpret_cast<void (*)()>(found));
    const int dpi = dpiForWindow ? static_cast<int>(dpiForWindow(window)) : 0;
    return dpi > 0 ? dpi : systemDpi();
}


Win32Screen::Win32Screen() { changed(); }

// Asking the system costs a round trip to the window server under Wine, and
// the drift asks at every tick: the screen is read when it changes instead.
void Win32Screen::changed() {
    dpi_ = systemDpi();
    const Resolution at(dpi_);
    left_ = at.toTwips(GetSystemMetrics(SM_XVIRTUALSCREEN));
    top_ = at.toTwips(GetSystemMetrics(SM_YVIRTUALSCREEN));
    width_ = at.toTwips(GetSystemMetrics(SM_CXVIRTUALSCREEN));
    height_ = at.toTwips(GetSystemMetrics(SM_CYVIRTUALSCREEN));
}

} // namespace toolkit::win32
