#pragma once
// When a frame drawn on a window reaches the screen. With the desktop
// composited, the frame drawn shows from the composition at the next
// refresh; where nothing composes (no desktop window manager, or a system
// that only stands in for one and reports no composition it made), GDI
// draws straight onto the screen: the frame is there once it was sent.
#include <windows.h>

#include "toolkit/presentation/presentation.h"
#include "toolkit/peers/win32/clock.h"

namespace toolkit::win32 {

class FrameTiming {
public:
    FrameTiming();
    ~FrameTiming();
    FrameTiming(const FrameTiming&) = delete;
    FrameTiming& operator=(const FrameTiming&) = delete;

    // Asks the system whether the desktop is composited, as the window is
    // shown; returns how late the screen may show a frame after it reached
    // it: a refresh where it is (the composed image may go out one refresh
    // later), none where GDI draws onto the screen.
    ScreenLag look();
    // Sends the frame whose drawing just returned on to the screen, and
    // says when it reaches it. Where nothing composes, it returns once the
    // screen shows the frame: whatever input the system has not yet handed
    // to the program then was made after the frame was sent.
    Nanoseconds toScreen(const Win32Clock& clock) const;

private:
    HDC screen_; // the whole screen, to read a pixel back from
    bool composed_ = false;
};

} // namespace toolkit::win32
