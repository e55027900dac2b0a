#pragma once
// The resolution of a window's monitor (96 is 100 %), and the screen in
// twips at the system's. The program is aware of each monitor's scale:
// each window is laid out at the resolution of its own monitor, by the
// model (Window::resolution).
#include <windows.h>

#include "toolkit/model/pixels.h"
#include "toolkit/model/screen.h"

namespace toolkit::win32 {

// The resolution of the monitor `window` shows on.
int dpiOf(HWND window);

// The virtual screen (every monitor), read when the program starts and
// again whenever the display changes.
class Win32Screen final : public Screen {
public:
    Win32Screen();
    double width() const override { return width_; }
    double height() const override { return height_; }
    double left() const override { return left_; }
    double top() const override { return top_; }
    double dpi() const override { return dpi_; }
    // The display changed: read it again.
    void changed();

private:
    double width_ = 0, height_ = 0, left_ = 0, top_ = 0, dpi_ = USER_DEFAULT_SCREEN_DPI;
};

} // namespace toolkit::win32
