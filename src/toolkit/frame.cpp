#include "toolkit/frame.h"

#include <algorithm>

#include "toolkit/control.h"
#include "toolkit/peer.h"
#include "toolkit/program.h"
#include "toolkit/window.h"

namespace toolkit {

namespace {
// An image inside a frame has a container and is left out.
bool onSurface(const Control& c) { return c.kind() == ControlKind::Image && !c.container(); }

Area placeOf(const Control& image) {
    if (!image.showing() || !image.picture()) return {};
    return image.area();
}

bool empty(const Area& a) { return a.width <= 0 || a.height <= 0; }
} // namespace

// Unsigned subtraction survives the wrap: stamp 4294967290 against a low word of 5 gives 11 ms
// ago. A stamp 1 ms ahead gives 4294967295, over the minute, so the result is `now`.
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
    if (shown_.empty())
        for (auto& c : window.controls())
            if (onSurface(*c)) shown_.push_back({.image = c.get(), .area = {}, .from = at, .picture = nullptr});
    for (Shown& s : shown_) {
        const Area now = placeOf(*s.image);
        if (now == s.area && s.image->picture() == s.picture) continue;
        if (!empty(s.area)) region_.push_back(s.area);
        if (!empty(now)) region_.push_back(now);
        // Stored before area and from are overwritten. The old interval ends exactly where the new
        // one begins, and a full ring loses its oldest place.
        s.before[s.next] = {s.area, s.from, at};
        s.next = (s.next + 1) % kept;
        s.area = now;
        s.from = at;
        s.picture = s.image->picture();
    }
    return region_;
}

std::optional<Area> Presentation::shown(const Control& image) const {
    for (const Shown& s : shown_)
        if (s.image == &image) return empty(s.area) ? std::nullopt : std::optional(s.area);
    return std::nullopt;
}

bool Presentation::showedAt(const Control& image, float x, float y, Nanoseconds pressedAt, ScreenLag screen) const {
    // The press was made somewhere in its stamp's resolution after
    // `pressedAt`; a place was on the screen from its frame until the
    // screen caught up with the next one.
    const Nanoseconds latest = pressedAt + ScreenLag::stampResolution;
    auto seen = [&](const Area& area, Nanoseconds from, Nanoseconds until) {
        return !empty(area) && area.contains(x, y) && from < latest && until + screen.lag > pressedAt;
    };
    for (const Shown& s : shown_) {
        if (s.image != &image) continue;
        if (seen(s.area, s.from, INT64_MAX / 2)) return true;
        for (const Place& p : s.before)
            if (seen(p.area, p.from, p.until)) return true;
    }
    return false;
}

void Window::present() {
    // A frame the peer refuses must not reach collect, which would record it as shown and lose its
    // areas.
    if (!loaded_ || (peer_ && !peer_->takesFrame())) return;
    const std::span<const Area> region = presentation_.collect(*this, program_.clock().time());
    if (peer_ && !region.empty()) peer_->present(region);
}

} // namespace toolkit
