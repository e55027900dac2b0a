#include "toolkit/frame.h"

#include <algorithm>

#include "toolkit/control.h"
#include "toolkit/peer.h"
#include "toolkit/window.h"

namespace toolkit {

namespace {
bool onSurface(const Control& c) { return c.kind() == ControlKind::Image && !c.container(); }

Area placeOf(const Control& image) {
    if (!image.showing() || !image.picture()) return {};
    return image.area();
}

bool empty(const Area& a) { return a.width <= 0 || a.height <= 0; }
} // namespace

std::span<const Area> Presentation::collect(const Window& window) {
    region_.clear();
    presented_ = true;
    if (shown_.empty())
        for (auto& c : window.controls())
            if (onSurface(*c)) shown_.push_back({c.get(), {}, nullptr});
    for (Shown& s : shown_) {
        std::copy_backward(s.before.begin(), s.before.end() - 1, s.before.end());
        s.before.front() = s.area;
        const Area now = placeOf(*s.image);
        if (now == s.area && s.image->picture() == s.picture) continue;
        if (!empty(s.area)) region_.push_back(s.area);
        if (!empty(now)) region_.push_back(now);
        s.area = now;
        s.picture = s.image->picture();
    }
    return region_;
}

std::optional<Area> Presentation::shown(const Control& image) const {
    for (const Shown& s : shown_)
        if (s.image == &image) return empty(s.area) ? std::nullopt : std::optional(s.area);
    return std::nullopt;
}

bool Presentation::showedAt(const Control& image, float x, float y, int late) const {
    for (const Shown& s : shown_) {
        if (s.image != &image) continue;
        if (!empty(s.area) && s.area.contains(x, y)) return true;
        for (int i = 0; i < late && i < mostLate; ++i)
            if (!empty(s.before[static_cast<std::size_t>(i)]) && s.before[static_cast<std::size_t>(i)].contains(x, y)) return true;
    }
    return false;
}

void Window::present() {
    if (!loaded_) return;
    const std::span<const Area> region = presentation_.collect(*this);
    if (peer_ && !region.empty()) peer_->present(region);
}

} // namespace toolkit
