#pragma once
// Whose the keyboard is while a window covers a desktop that has other
// windows on it, where the covering window is one the window manager does
// not manage (so it is in none of the window manager's own lists).
//
// The cover is the window the user last chose. A window manager moves the
// keyboard on its own when a window closes, a workspace comes back or
// "show desktop" ends: to the last window of its own history, one that was
// on the desktop when the cover last took the keyboard. The cover then
// takes the keyboard back and comes back over what it covered. The user
// chooses another window by opening it after that moment, or through the
// window manager's own keys (its window switcher holds the keyboard while
// the user picks one of the windows on screen): that window may lie over
// the cover until it goes; where the window manager keeps the cover over
// it, the cover leaves its place open. The same keys may switch
// workspaces instead, and then the window manager maps, moves or resizes
// the windows it gives the keyboard to, where a switcher only raises one.
// Where nobody moves the keyboard (no window manager), a window opened
// later is left above the cover.
// Panels, docks, the desktop, notifications and the window manager's own
// bars are nobody's choice, whenever they appear: the cover comes back
// over them. What a window is, the cover learns from what it says of
// itself (WindowFacts).
#include <cstdint>
#include <span>
#include <vector>

#include "toolkit/presentation/timing.h"

namespace toolkit {

using DesktopWindow = std::uint64_t; // a top-level window's id; 0: none

// The kinds a window may say it is (X11: _NET_WM_WINDOW_TYPE), one bit each.
enum WindowType : std::uint16_t {
    NormalWindow = 1 << 0,
    DialogWindow = 1 << 1,
    UtilityWindow = 1 << 2,
    ToolbarWindow = 1 << 3,
    MenuWindow = 1 << 4, // a menu of its own, dropped down or popped up
    SplashWindow = 1 << 5,
    DockWindow = 1 << 6,
    DesktopBackground = 1 << 7,
    NotificationWindow = 1 << 8,
    TooltipWindow = 1 << 9,
};

// What a top-level window says of itself.
struct WindowFacts {
    DesktopWindow id = 0;
    std::uint16_t types = 0;   // the WindowType bits it names
    bool reservesEdge = false; // keeps a strip along a screen edge for itself (a panel's strut)
    bool placesItself = false; // placed by its own program, not by a window manager (X11: override-redirect)
    bool managed = false;      // a window manager manages it as a client (X11: WM_STATE)
    int width = 0;             // its part of the screen, in pixels
    int height = 0;
};

struct DesktopView {
    WindowFacts holder;                     // the top-level window with the keyboard (id 0: nobody)
    std::span<const DesktopWindow> desktop; // every top-level window, shown or not
    std::span<const WindowFacts> above;     // those shown above the cover, bottom to top
    std::int64_t now = 0;                   // milliseconds, any steady origin
};

struct CoverSteps {
    bool takeKeyboard = false;
    bool raise = false;             // come over every window above
    DesktopWindow stepUnder = 0;    // go just under this window
    DesktopWindow openOver = 0;     // from now on leave this window's place open (0: cover it all)
};

class CoverFocus {
public:
    explicit CoverFocus(DesktopWindow cover) : cover_(cover) {}

    // The window manager holds the keyboard for its own keys (a switcher
    // is up), and let it go again.
    void keyboardGrabbed(std::int64_t now);
    void keyboardReleased(std::int64_t now);
    // A top-level window was mapped, moved or resized.
    void rearranged(DesktopWindow w);
    // The workspace or "show desktop" changed: what the window manager does
    // with the keyboard next is its own doing, whatever keys led to it.
    void desktopMoved() { grabbedAt_ = releasedAt_ = never; }
    // The user pressed on the cover: it takes the keyboard.
    void pressed() { pressed_ = true; }

    // What the cover does about the desktop as it stands.
    CoverSteps look(const DesktopView& view);

    // Whether the last look found the cover holding the keyboard with
    // nothing over it. Then every change that matters reaches the cover
    // as an event (the keyboard leaving it, a window mapped, moved or
    // raised); otherwise the window manager may move the keyboard between
    // its own windows unannounced, and the desktop wants a look now and then.
    bool settled() const { return settled_; }

    // How long after the window manager let the keyboard go a move of the
    // keyboard still counts as the user's pick in its switcher, in
    // milliseconds (timing::SwitcherGrace).
    static constexpr std::int64_t switcherGrace = timing::SwitcherGrace / timing::Ms;

private:
    static constexpr std::int64_t never = INT64_MIN / 2;
    bool earlier(DesktopWindow w) const;
    bool covered(const WindowFacts& w) const;
    DesktopWindow holderOf(const WindowFacts& holder) const;
    bool pickedInSwitcher(DesktopWindow w, std::int64_t now) const;
    CoverSteps decide(const DesktopView& view);
    CoverSteps take(const DesktopView& view);

    DesktopWindow cover_;
    std::vector<DesktopWindow> earlier_; // on the desktop when the cover last took the keyboard
    bool started_ = false;
    bool holding_ = false;
    bool pressed_ = false;
    bool settled_ = false;
    DesktopWindow chosen_ = 0;           // the window the user chose over the cover
    DesktopWindow steppedUnder_ = 0;
    DesktopWindow openOver_ = 0;         // the chosen window the window manager keeps under the cover
    std::vector<DesktopWindow> rearrangedSinceGrab_;
    std::int64_t grabbedAt_ = never;
    std::int64_t releasedAt_ = never;
};

} // namespace toolkit
