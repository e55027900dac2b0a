#pragma once
// What the tests read of the model that the program's windows have no
// call for: where a press would land, what the last frames showed, the
// timers and windows that exist, and how many frames the clock has made.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "toolkit/model/clock.h"
#include "toolkit/model/program.h"
#include "toolkit/model/timer.h"
#include "toolkit/model/window.h"

namespace toolkit {

class ModelProbe {
public:
    // Window::controlAt: the label or image a press at the point would be
    // on, as the user sees the window at `seenAt` (the model's time if not
    // given).
    static Control* controlAt(const Window& w, float x, float y) { return w.controlAt(x, y); }
    static Control* controlAt(const Window& w, float x, float y, Nanoseconds seenAt) {
        return w.controlAt(x, y, seenAt);
    }
    static const Presentation& presentation(const Window& w) { return w.presentation_; }
    static const std::vector<std::unique_ptr<Timer>>& timers(const Window& w) { return w.timers_; }
    static std::size_t windowCount(const Program& p) { return p.windows_.size(); }
    // The frames the clock has made since it began.
    static std::uint64_t frames(const Clock& c) { return c.frames_; }
    // Whether the timer ticks on the clock now.
    static bool armed(const Clock& c, const Timer& t) { return c.armed(t); }
};

} // namespace toolkit
