#pragma once
// The resolution the windows are laid out at (96 is 100 %), and the screen
// in twips at it. The program is aware of each monitor's scale: it starts
// at the system's resolution, and a window that Windows moves to a monitor
// of another scale is laid out again, fonts and pictures included, at that
// monitor's resolution.
#include "toolkit/pixels.h"
#include "toolkit/screen.h"

namespace toolkit::win32 {

int layoutDpi();
void setLayoutDpi(int dpi);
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
