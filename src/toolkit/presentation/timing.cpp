#include "toolkit/presentation/timing.h"

#include <algorithm>
#include <cmath>

#include "toolkit/presentation/presentation.h"

namespace toolkit::timing {

Nanoseconds refreshPeriod(double reportedHz) {
    const double hz = reportedHz > 1 ? reportedHz : FallbackRefreshHz;
    return static_cast<Nanoseconds>(std::llround(1e9 / hz));
}

ScreenLag framesStillShown(ScreenPath path, Nanoseconds period) {
    if (path == ScreenPath::RepaintedLater)
        return {.lag = FramesLateRepainted * period, .composited = FramesLateRepainted * period};
    return {.lag = FramesLateDrawn * period, .composited = 0};
}

ScreenLag measuredLag(Nanoseconds longest) { return {.lag = std::max<Nanoseconds>(longest, 0)}; }

bool compositorWaitOver(Nanoseconds sent, Nanoseconds now) { return now - sent > LongestCompositorWait; }

void KeeperLooks::keyboardMoved(Nanoseconds now) { atLatest(now + KeyboardSettles); }

void KeeperLooks::windowShown(Nanoseconds now) { atLatest(now); }

void KeeperLooks::looked(Nanoseconds now, bool settled) {
    // A look asked for while this one ran (its own steps moved things) stays.
    const Nanoseconds pending = next_ > now ? next_ : Never;
    next_ = settled ? pending : std::min(pending, now + KeeperRecheck);
}

void RedrawsAfterConfigure::configured(Nanoseconds now) {
    if (next() == Never) next_ = now + ConfigureRedrawEvery;
    until_ = now + ConfigureRedrawsFor;
}

bool RedrawsAfterConfigure::redrawNow(Nanoseconds now) {
    if (next() == Never || now < next_) return false;
    // The next on the same beat; beats missed meanwhile are not made up.
    next_ += ((now - next_) / ConfigureRedrawEvery + 1) * ConfigureRedrawEvery;
    return true;
}

} // namespace toolkit::timing
