#include "toolkit/win32/dpi.h"

#include <windows.h>

#include "toolkit/win32/window.h"

namespace toolkit::win32 {

namespace {

int systemDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

int& current() {
    static int dpi = systemDpi();
    return dpi;
}

} // namespace

int layoutDpi() { return current(); }

void setLayoutDpi(int dpi) {
    if (dpi > 0) current() = dpi;
}

int scaled(int pixels) { return MulDiv(pixels, layoutDpi(), USER_DEFAULT_SCREEN_DPI); }

// The window now shows on a monitor at `dpi`: every control takes its
// place and font at the new resolution. A framed window takes the place
// Windows suggests (it keeps the window under the mouse), or, without one,
// its own place; a window without a frame covers the screen again.
void Win32WindowPeer::rescale(int dpi, const RECT* suggested) {
    setLayoutDpi(dpi);
    for (auto& c : window_.controls()) {
        apply(*c, ControlProp::Font);
        apply(*c, ControlProp::Left);
    }
    if (window_.settings().border == BorderStyle::None) {
        window_.screenChanged();
    } else if (suggested) {
        SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        place();
    }
    InvalidateRect(hwnd_, nullptr, FALSE);
}

} // namespace toolkit::win32
