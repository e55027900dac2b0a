/*
 * Keeps a ring of the frames sent to the surfaces and works out from it which ones a surface may
 * have shown in a span of time. A frame enters as Awaited, and the screen's later word turns it
 * into Presented, Carried or Never; word of a frame no longer awaited or already overwritten
 * changes nothing. The questions read the same ring, and a surface with no Presented frame left in
 * it gets no answer from its Carried ones.
 */
#include "toolkit/presentation/told_frames.h"

#include <algorithm>

namespace toolkit {

void ToldFrames::awaited(SurfaceId surface, FrameId frame, Nanoseconds sent) {
    // Overwrites the oldest entry once the ring is full, even one still awaited.
    told_[next_] = {.surface = surface, .frame = frame, .sent = sent, .at = 0, .state = State::Awaited};
    next_ = (next_ + 1) % kept;
}

ToldFrames::Told* ToldFrames::find(SurfaceId surface, FrameId frame) {
    for (Told& t : told_)
        if (t.state == State::Awaited && t.surface == surface && t.frame == frame) return &t;
    return nullptr;
}

void ToldFrames::presented(SurfaceId surface, FrameId frame, Nanoseconds at) {
    if (Told* t = find(surface, frame)) {
        t->state = State::Presented;
        t->at = at;
    }
}

void ToldFrames::discarded(SurfaceId surface, FrameId frame, Nanoseconds at) {
    Told* t = find(surface, frame);
    if (!t) return;
    // A later frame counts as the replacement even while it is only Awaited: with 8 sent, a
    // discard of 7 makes 7 Never.
    const bool replaced = std::any_of(told_.begin(), told_.end(), [&](const Told& later) {
        return later.state != State::Never && later.surface == surface && later.frame > frame;
    });
    if (replaced) {
        t->state = State::Never;
        return;
    }
    t->state = State::Carried;
    t->at = at;
}

bool ToldFrames::presents(SurfaceId surface) const {
    return std::any_of(told_.begin(), told_.end(),
                       [&](const Told& t) { return t.state == State::Presented && t.surface == surface; });
}

bool ToldFrames::settled(SurfaceId surface, Nanoseconds by, Nanoseconds heard, Nanoseconds now) const {
    if (!presents(surface)) return true;
    return std::none_of(told_.begin(), told_.end(), [&](const Told& t) {
        // Sent at 100 ms and heard at 300, a frame holds the press up to and including 550 ms.
        return t.state == State::Awaited && t.surface == surface && t.sent < by && now - std::max(t.sent, heard) <= patience;
    });
}

const std::vector<FrameId>& ToldFrames::shownBetween(SurfaceId surface, Nanoseconds from, Nanoseconds until) const {
    shown_.clear();
    if (!presents(surface)) return shown_;
    const auto shown = [surface](const Told& t) {
        return (t.state == State::Presented || t.state == State::Carried) && t.surface == surface;
    };
    const Told* first = nullptr;
    for (const Told& t : told_)
        if (shown(t) && t.at <= from && (!first || t.frame > first->frame)) first = &t;
    if (!first) return shown_;
    shown_.push_back(first->frame);
    for (const Told& t : told_)
        if (shown(t) && t.frame > first->frame && t.at < until)
            shown_.push_back(t.frame);
    // The ring may hold frames out of order; the first is already the lowest.
    std::sort(shown_.begin() + 1, shown_.end());
    return shown_;
}

} // namespace toolkit
