#include "toolkit/presentation/presentation.h"

#include <algorithm>

#include "toolkit/model/control.h"
#include "toolkit/model/window.h"

namespace toolkit {

namespace {
bool onSurface(const Control& c) { return c.kind() == ControlKind::Image && !c.container(); }

Area placeOf(const Control& image) {
    if (!image.showing() || !image.picture()) return {};
    return image.area();
}

bool empty(const Area& a) { return a.width <= 0 || a.height <= 0; }
} // namespace

Nanoseconds madeAt(std::uint32_t stampMs, Nanoseconds now) {
    const auto nowMs = static_cast<std::uint32_t>(static_cast<std::uint64_t>(now / NanosecondsPerMs));
    const std::uint32_t ago = nowMs - stampMs; // modulo 2^32
    constexpr std::uint32_t minute = 60'000;
    if (ago > minute) return now;
    return (now / NanosecondsPerMs - ago) * NanosecondsPerMs;
}

std::span<const Area> Presentation::collect(const Window& window, Nanoseconds at) {
    region_.clear();
    presented_ = true;
    collected_ = at;
    ++frame_;
    if (shown_.empty())
        for (auto& c : window.controls())
            if (onSurface(*c))
                shown_.push_back({.image = c.get(), .area = {}, .from = at, .frame = frame_, .picture = nullptr});
    for (Shown& s : shown_) {
        const Area now = placeOf(*s.image);
        if (now == s.area && s.image->picture() == s.picture) continue;
        if (!empty(s.area)) region_.push_back(s.area);
        if (!empty(now)) region_.push_back(now);
        s.before[s.next] = {s.area, s.from, at, s.frame, frame_};
        s.next = (s.next + 1) % kept;
        s.area = now;
        s.from = at;
        s.frame = frame_;
        s.picture = s.image->picture();
    }
    return region_;
}

void Presentation::reached(Nanoseconds at, std::optional<Nanoseconds> surely) {
    if (!presented_ || at < collected_) return;
    for (Shown& s : shown_) {
        if (s.from != collected_) continue;
        s.from = at;
        Place& replaced = s.before[(s.next + kept - 1) % kept];
        replaced.until = at;
        if (surely) replaced.gone = std::max(*surely, at);
    }
    collected_ = at;
}

FrameId Presentation::awaited(SurfaceId surface, Nanoseconds sent) {
    told_.awaited(surface, frame_, sent);
    return frame_;
}

bool Presentation::settled(const PressTime& press, Nanoseconds heard, Nanoseconds now) const {
    return !press.surface || told_.settled(*press.surface, press.made + press.within, heard, now);
}

std::optional<Area> Presentation::shown(const Control& image) const {
    for (const Shown& s : shown_)
        if (s.image == &image) return empty(s.area) ? std::nullopt : std::optional(s.area);
    return std::nullopt;
}

std::optional<Area> Presentation::placeAt(const Shown& s, Nanoseconds at) const {
    if (at >= s.from) return s.area;
    for (const Place& p : s.before)
        if (p.from <= at && at < p.until) return p.area;
    return std::nullopt;
}

std::optional<Area> Presentation::placeIn(const Shown& s, FrameId frame) const {
    if (frame >= s.frame) return s.area;
    for (const Place& p : s.before)
        if (p.frame <= frame && frame < p.next) return p.area;
    return std::nullopt;
}

template <class PlaceOf>
std::ptrdiff_t Presentation::topmost(std::span<Control* const> run, float x, float y, PlaceOf place) const {
    for (auto i = static_cast<std::ptrdiff_t>(run.size()) - 1; i >= 0; --i)
        for (const Shown& s : shown_) {
            if (s.image != run[static_cast<std::size_t>(i)]) continue;
            const std::optional<Area> at = place(s);
            if (at && !empty(*at) && at->contains(x, y)) return i;
        }
    return -1;
}

// The earliest moment whose frame may still have been on the screen at
// `made`: up to the screen's lag before it, but where the screen said by
// when a frame had surely replaced the one before, until then and no later.
Nanoseconds Presentation::stillShown(Nanoseconds made, ScreenLag screen) const {
    Nanoseconds earliest = made;
    for (const Shown& s : shown_)
        for (const Place& p : s.before) {
            if (p.until == 0 || p.until > made) continue;
            if (p.gone.value_or(p.until + screen.lag) > made) earliest = std::min(earliest, p.until - 1);
        }
    return earliest;
}

template <class Judge>
void Presentation::framesAt(const PressTime& press, ScreenLag screen, Judge judge) const {
    // Where the screen tells when each frame was presented: the frame the
    // surface showed at the start of the stamp's millisecond, and those it
    // presented within it.
    if (press.surface) {
        const std::vector<FrameId>& frames =
            told_.shownBetween(*press.surface, press.made, press.made + press.within);
        if (!frames.empty()) {
            for (FrameId f : frames) judge([this, f](const Shown& s) { return placeIn(s, f); });
            return;
        }
    }
    // Otherwise the frame on the way at `earliest`, and every one presented
    // after it and before `latest`: where the screen said, the frame it had
    // drawn and those a compositor may still have shown instead; else, as
    // the press was made somewhere in the time its stamp leaves open, the
    // frames presented up to its end and the one up to `lag` before its
    // start.
    const Nanoseconds latest = press.frameDrawn ? *press.frameDrawn + 1 : press.made + press.within;
    const Nanoseconds earliest = press.frameDrawn ? *press.frameDrawn - screen.composited : stillShown(press.made, screen);
    const auto at = [this](Nanoseconds t) { return [this, t](const Shown& s) { return placeAt(s, t); }; };
    judge(at(earliest));
    for (const Shown& s : shown_) {
        if (s.from > earliest && s.from < latest) judge(at(s.from));
        for (const Place& p : s.before)
            if (p.from > earliest && p.from < latest) judge(at(p.from));
    }
}

Control* Presentation::imageAt(std::span<Control* const> run, float x, float y, PressTime press,
                               ScreenLag screen) const {
    std::ptrdiff_t topmostSeen = -1, answering = -1;
    framesAt(press, screen, [&](auto place) {
        const std::ptrdiff_t i = topmost(run, x, y, place);
        if (i < 0) return;
        topmostSeen = std::max(topmostSeen, i);
        if (run[static_cast<std::size_t>(i)]->onClick) answering = std::max(answering, i);
    });
    const std::ptrdiff_t chosen = answering >= 0 ? answering : topmostSeen;
    return chosen >= 0 ? run[static_cast<std::size_t>(chosen)] : nullptr;
}

} // namespace toolkit
