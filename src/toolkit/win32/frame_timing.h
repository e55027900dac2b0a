#pragma once
// When a frame drawn on a window reaches the screen. With the desktop
// composited, the frame drawn shows from the composition at the next
// refresh; where nothing composes (no desktop window manager, or a system
// that only stands in for one and reports no composition it made), GDI
// draws straight onto the screen: the frame is there once drawing it
// returned.
#include "toolkit/frame.h"
#include "toolkit/win32/clock.h"

namespace toolkit::win32 {

// Sends the frame whose drawing just returned on to the screen, and says
// when it reaches it. Where nothing composes, it returns once the screen
// shows the frame: whatever input the system has not yet handed to the
// program then was made after the frame was sent.
Nanoseconds frameToScreen(const Win32Clock& clock);
// How late the screen may show a frame after that: a refresh where the
// desktop is composited (the composed image may go out one refresh
// later), none where GDI draws onto the screen.
ScreenLag compositionLag();

} // namespace toolkit::win32
