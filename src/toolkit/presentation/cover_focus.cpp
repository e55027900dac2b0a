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

bool CoverFocus::earlier(DesktopWindow w) const { return std::find(earlier_.begin(), earlier_.end(), w) != earlier_.end(); }

bool CoverFocus::pickedInSwitcher(DesktopWindow w, std::int64_t now) const {
    if (grabbedAt_ == never || std::find(rearrangedSinceGrab_.begin(), rearrangedSinceGrab_.end(), w) != rearrangedSinceGrab_.end())
        return false;
    return releasedAt_ == never || now - releasedAt_ <= switcherGrace;
}

CoverSteps CoverFocus::look(const DesktopView& view) {
    const CoverSteps steps = decide(view);
    settled_ = holding_ && view.holder == cover_ && view.above.empty();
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
    const DesktopWindow h = view.holder;
    if (h == cover_) {
        if (!holding_) return take(view);
        // Only what a window manager brought back comes over the cover.
        CoverSteps steps;
        steps.raise = std::any_of(view.above.begin(), view.above.end(), [this](DesktopWindow w) { return earlier(w); });
        return steps;
    }
    if (h != 0 && (h == chosen_ || !earlier(h) || pickedInSwitcher(h, view.now))) {
        holding_ = false;
        chosen_ = h;
        grabbedAt_ = releasedAt_ = never;
        CoverSteps steps;
        // Some window managers keep their windows under one they do not
        // manage: step under the chosen window once, and do not fight them.
        const bool overCover = std::find(view.above.begin(), view.above.end(), h) != view.above.end();
        if (!overCover && steppedUnder_ != h) {
            steppedUnder_ = h;
            steps.stepUnder = h;
        }
        return steps;
    }
    // Nobody, the window manager's own window, or an earlier window the
    // window manager fell back to.
    return take(view);
}

CoverSteps CoverFocus::take(const DesktopView& view) {
    holding_ = true;
    chosen_ = steppedUnder_ = 0;
    grabbedAt_ = releasedAt_ = never;
    earlier_.assign(view.desktop.begin(), view.desktop.end());
    return {.takeKeyboard = view.holder != cover_, .raise = !view.above.empty(), .stepUnder = 0};
}

} // namespace toolkit
