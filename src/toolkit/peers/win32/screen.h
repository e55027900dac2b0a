#pragma once
// The resolution the windows are laid out at (96 is 100 %), and the screen
// in twips at it. The program is aware of each monitor's scale: a window
// is laid out at the resolution of the monitor it opens on, and a window
// that Windows moves to a monitor of another scale is laid out again,
// fonts, pictures and cursor included, at that monitor's resolution.
#include <windows.h>

#include "toolkit/drawing/pixels.h"
#include "toolkit/model/screen.h"

namespace toolkit::win32 {

int layoutDpi();
void setLayoutDpi(int dpi);
// The resolution of the monitor `window` shows on.
int dpiOf(HWND window);
// Every length on screen is converted at this resolution.
Resolution resolution();

// The virtual screen (every monitor), read when the program starts and
// again whenever the display changes.
class Win32Screen final : public Screen {
public:
    Win32Screen();
    double width() const override { return width_; }
    double height() const override { return height_; }
    double left() const override { return left_; }
    double top() const override { return top_; }
    // The display changed: read it again.
    void changed();

private:
    double width_ = 0, height_ = 0, left_ = 0, top_ = 0;
};

} // namespace toolkit::win32
