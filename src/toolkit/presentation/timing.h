#pragma once
// Every length of time the toolkit waits, allows or repeats by, with the
// rule that uses it, on the model's clock. A peer reads what its platform
// reports (a refresh rate, whether a compositor draws the screen, when it
// sent a frame) and asks these rules; where a rule wants a wake-up (the
// focus keeper's next look, the redraws after a configure), the rule says
// when and the peer only sets a platform timer for that moment.
#include <cstdint>

#include "toolkit/model/clock.h"

namespace toolkit {
struct ScreenLag; // toolkit/presentation/presentation.h
}

namespace toolkit::timing {

inline constexpr Nanoseconds Ms = NanosecondsPerMs;

// --- The screen's refresh ---

// What a screen that does not report its refresh (a virtual one, or a
// driver that says 0 or 1) is taken to run at: nearly every screen does.
inline constexpr double FallbackRefreshHz = 60;
// The refresh period for the rate the platform reports; the fallback's
// where the rate is not a rate (1 Hz or less).
Nanoseconds refreshPeriod(double reportedHz);

// --- Frames that may still be shown behind the last one drawn ---

// How the window's frames reach the screen.
enum class ScreenPath {
    // Drawn onto the screen as sent: by the display server when it gets
    // to the request (on a loaded machine a frame later, measured:
    // docs/window-managers.md), or by a compositor that says when it
    // composes, whose image may go out one refresh later.
    Drawn,
    // Repainted onto the screen from the window later by a compositor that
    // tells the window nothing of it: up to four frames later (measured:
    // marco 2-4).
    RepaintedLater,
};
inline constexpr int FramesLateDrawn = 1;
inline constexpr int FramesLateRepainted = 4;
// How late the screen shows the window's frames, at the given refresh.
ScreenLag framesStillShown(ScreenPath path, Nanoseconds period);
// Where the platform measures how long each frame took to be surely on
// the screen: the longest of those.
ScreenLag measuredLag(Nanoseconds longest);

// --- How long to wait for a compositor ---

// A compositor that paces the window calls for each next frame; one that
// has not called this long after the last frame went out takes the
// window for hidden (its surface gone or not shown), and the frame is
// sent anyway: as long as Qt itself waits before it stops waiting.
inline constexpr Nanoseconds LongestCompositorWait = 100 * Ms;
// Whether a frame held for the compositor's call goes out now, the last
// one having gone out at `sent`.
bool compositorWaitOver(Nanoseconds sent, Nanoseconds now);

// --- When the focus keeper looks at the desktop ---

// How long after the keyboard moved the window manager may still be moving
// it on (a window closed, and it gives another the keyboard in steps).
inline constexpr Nanoseconds KeyboardSettles = 30 * Ms;
// How often the keeper looks while it does not hold the keyboard with
// nothing over it: not every window manager says when it moves the focus
// between its own windows.
inline constexpr Nanoseconds KeeperRecheck = 500 * Ms;
// How long after the window manager let the keyboard go a move of the
// keyboard still counts as the user's pick in its switcher: the window
// manager may hand the keyboard on a moment after its keys let go.
inline constexpr Nanoseconds SwitcherGrace = 500 * Ms;

// When the keeper looks next. The peer tells it what happened, asks
// next() and wakes it then with one platform timer; at the wake-up, due()
// says whether to look.
class KeeperLooks {
public:
    static constexpr Nanoseconds Never = INT64_MAX;
    // The keyboard moved, or something that may move it next changed:
    // look once it has settled (a look already due sooner stays).
    void keyboardMoved(Nanoseconds now);
    // A window was mapped or restacked: it shows at once, so look as soon
    // as the events that came with it are handled.
    void windowShown(Nanoseconds now);
    // The keeper looked; `settled`: it holds the keyboard with nothing
    // over it (CoverFocus::settled), and every change that matters comes
    // as an event. Otherwise it looks again a recheck later.
    void looked(Nanoseconds now, bool settled);
    // When the next look is due; Never for none.
    Nanoseconds next() const { return next_; }
    bool due(Nanoseconds now) const { return next_ != Never && now >= next_; }

private:
    void atLatest(Nanoseconds at) { next_ = at < next_ ? at : next_; }
    Nanoseconds next_ = Never;
};

// --- Redraws after a configure ---

// A compositor applies a configure only with a buffer committed after it,
// and afterwards shows only the damaged parts of later frames; it tells
// of no configure that leaves the size and state as they were. So a
// covering surface is drawn whole every 16 ms (a frame at the usual 60 Hz;
// at most once a frame, as the clock wakes) for sixty of those after it
// is shown and after each expose or change of state or screen, by which
// time the compositor's configures have come and gone.
inline constexpr Nanoseconds ConfigureRedrawEvery = 16 * Ms;
inline constexpr Nanoseconds ConfigureRedrawsFor = 60 * ConfigureRedrawEvery;

class RedrawsAfterConfigure {
public:
    static constexpr Nanoseconds Never = INT64_MAX;
    // Shown, exposed, or its state or screen changed: the run lasts until
    // ConfigureRedrawsFor after now, on the same beat if one is under way.
    void configured(Nanoseconds now);
    // When the next whole redraw is due; Never for none.
    Nanoseconds next() const { return next_ <= until_ ? next_ : Never; }
    // At a wake-up: whether to draw whole now.
    bool redrawNow(Nanoseconds now);

private:
    Nanoseconds until_ = -1;
    Nanoseconds next_ = Never;
};

} // namespace toolkit::timing
