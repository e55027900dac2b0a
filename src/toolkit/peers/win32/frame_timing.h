#pragma once
// When a frame drawn on a window reaches the screen. With the desktop
// composited, the frame drawn shows from the composition at the next
// refresh; where nothing composes (no desktop window manager, or a system
// that only stands in for one and reports no composition it made), GDI
// draws onto the screen, and the frame is there some time between being
// sent and the screen's answer to a read after it: until then the screen
// may still show the frame before it.
#include <windows.h>

#include <array>
#include <cstddef>
#include <optional>

#include "toolkit/presentation/presentation.h"
#include "toolkit/peers/win32/clock.h"

namespace toolkit::win32 {

// When a frame reached the screen, and by when it surely had; if a
// button message waited in the queue as it was sent on, when that was seen.
struct FrameReach {
    Nanoseconds at = 0;
    Nanoseconds surely = 0;
    std::optional<Nanoseconds> pressWaitedAt;
};

class FrameTiming {
public:
    FrameTiming();
    ~FrameTiming();
    FrameTiming(const FrameTiming&) = delete;
    FrameTiming& operator=(const FrameTiming&) = delete;

    // Asks the system whether the desktop is composited, as the window is
    // shown; returns how late the screen may show a frame after it reached
    // it: a refresh where it is (the composed image may go out one refresh
    // later), where GDI draws onto the screen the longest a recent frame
    // took to be surely there (lag()).
    ScreenLag look();
    // How late the screen may show a frame after it reached it, as look()
    // says, with the frames sent since.
    ScreenLag lag() const;
    // Sends the frame whose drawing just returned on to the screen, and
    // says when it reaches it. Where nothing composes: when it was sent,
    // and surely once the screen answers a read after it, which it waits
    // for; lag() then counts the time between. Every frame is read back,
    // a round trip to the window server each: a frame dated only by how
    // late recent frames were would be dated by a slow one (the first of
    // a lock, a moment of load) for a second after it.
    FrameReach toScreen(const Win32Clock& clock);

private:
    HDC screen_; // the whole screen, to read a pixel back from
    bool composed_ = false;
    Nanoseconds refresh_ = 0; // where composed: the refresh period
    // Where nothing composes: how long each recent frame took from being
    // sent to surely being on the screen, a ring as long as the places
    // the window keeps of its pictures.
    std::array<Nanoseconds, Presentation::kept> sending_{};
    std::size_t next_ = 0;
};

} // namespace toolkit::win32
