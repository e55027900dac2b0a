#include "toolkit/presentation/cover_focus.h"

#include <algorithm>

namespace toolkit {

void CoverFocus::keyboardGrabbed(std::int64_t now) {
    grabbedAt_ = now;
    rearrangedSinceGrab_.clear();
    releasedAt_ = never;
}

void CoverFocus::keyboardReleased(std::int64_t now) {
    if (grabbedAt_ != never) releasedAt_ = now;
}

void CoverFocus::rearranged(DesktopWindow w) {
    if (grabbedAt_ != never) rearrangedSinceGrab_.push_back(w);
}

namespace {

// Panels, docks, the desktop, notifications, tooltips and splash screens,
// the window manager's own bars and on-screen displays, and whatever other
// programs place themselves (menus, notifications): none of them is a
// window the user chose to see over the cover. A window manager may place
// its frames itself too (icewm): what it frames is an application's.
constexpr std::uint16_t nobodysChoice = DockWindow | DesktopBackground | NotificationWindow | TooltipWindow | SplashWindow;

bool desktopFurniture(const WindowFacts& w) {
    return (w.types & nobodysChoice) || w.reservesEdge || (w.placesItself && !w.managed);
}

} // namespace

bool CoverFocus::earlier(DesktopWindow w) const { return std::find(earlier_.begin(), earlier_.end(), w) != earlier_.end(); }

// Whether the cover comes back over a window above it while it holds the
// keyboard: what a window manager brought back, and the desktop's
// furniture, but for what the window manager shows while its own keys hold
// the keyboard (its switcher, with which the user picks a window).
bool CoverFocus::covered(const WindowFacts& w) const {
    const bool windowManagersKeys = grabbedAt_ != never && releasedAt_ == never;
    return earlier(w.id) || (desktopFurniture(w) && !windowManagersKeys);
}

// The cover, an application's window on screen, or 0: nobody, or a window
// one cannot type into (the desktop's furniture, the window manager's own,
// or one it parks the keyboard on: unmanaged, input-only, off screen, a
// pixel in size).
DesktopWindow CoverFocus::holderOf(const WindowFacts& holder) const {
    if (holder.id == cover_) return cover_;
    const bool application = holder.managed && holder.width > 1 && holder.height > 1 && !desktopFurniture(holder);
    return application ? holder.id : 0;
}

bool CoverFocus::pickedInSwitcher(DesktopWindow w, std::int64_t now) const {
    if (grabbedAt_ == never || std::find(rearrangedSinceGrab_.begin(), rearrangedSinceGrab_.end(), w) != rearrangedSinceGrab_.end())
        return false;
    return releasedAt_ == never || now - releasedAt_ <= switcherGrace;
}

CoverSteps CoverFocus::look(const DesktopView& view) {
    const CoverSteps steps = decide(view);
    settled_ = holding_ && view.holder.id == cover_ && view.above.empty();
    return steps;
}

CoverSteps CoverFocus::decide(const DesktopView& view) {
    if (!started_) {
        // The user chose the cover by showing it: whatever is on the
        // desktop now came before.
        started_ = true;
        earlier_.assign(view.desktop.begin(), view.desktop.end());
    }
    if (pressed_) {
        pressed_ = false;
        return take(view);
    }
    const DesktopWindow h = holderOf(view.holder);
    if (h == cover_) {
        if (!holding_) return take(view);
        CoverSteps steps;
        steps.raise = std::any_of(view.above.begin(), view.above.end(), [this](const WindowFacts& w) { return covered(w); });
        return steps;
    }
    if (h != 0 && (h == chosen_ || !earlier(h) || pickedInSwitcher(h, view.now))) {
        holding_ = false;
        if (h != chosen_) openOver_ = 0;
        chosen_ = h;
        grabbedAt_ = releasedAt_ = never;
        CoverSteps steps;
        // Some window managers keep their windows under one they do not
        // manage: step under the chosen window once. Some put the cover
        // back over it at once, as often as it steps under (mutter,
        // metacity): do not fight them, leave the window's place open.
        const bool overCover =
            std::any_of(view.above.begin(), view.above.end(), [h](const WindowFacts& w) { return w.id == h; });
        if (!overCover && steppedUnder_ != h) {
            steppedUnder_ = h;
            steps.stepUnder = h;
        } else if (!overCover) {
            openOver_ = h;
        }
        steps.openOver = openOver_;
        return steps;
    }
    // Nobody, the window manager's own window, or an earlier window the
    // window manager fell back to.
    return take(view);
}

CoverSteps CoverFocus::take(const DesktopView& view) {
    holding_ = true;
    chosen_ = steppedUnder_ = openOver_ = 0;
    grabbedAt_ = releasedAt_ = never;
    earlier_.assign(view.desktop.begin(), view.desktop.end());
    return {.takeKeyboard = view.holder.id != cover_, .raise = !view.above.empty(), .stepUnder = 0};
}

} // namespace toolkit
