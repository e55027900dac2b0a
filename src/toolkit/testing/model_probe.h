#pragma once
// What the tests read of the model that the program's windows have no
// call for: where a press would land, what the last frames showed, the
// timers and windows that exist, and how many frames the clock has made;
// and a test's own step after each frame.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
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
    // given) or when the press was made.
    static Control* controlAt(const Window& w, float x, float y) { return w.controlAt(x, y); }
    static Control* controlAt(const Window& w, float x, float y, Nanoseconds seenAt) {
        return w.controlAt(x, y, seenAt);
    }
    static Control* controlAt(const Window& w, float x, float y, PressTime press) { return w.controlAt(x, y, press); }
    static const Presentation& presentation(const Window& w) { return w.presentation_; }
    static const std::vector<std::unique_ptr<Timer>>& timers(const Window& w) { return w.timers_; }
    static std::size_t windowCount(const Program& p) { return p.windows_.size(); }
    // The frames the clock has made since it began.
    static std::uint64_t frames(const Clock& c) { return c.frames_; }
    // Runs `after` at each of the clock's frames, once the program has
    // presented.
    static void afterEachFrame(Clock& c, std::function<void()> after) {
        c.onFrame = [present = std::move(c.onFrame), after = std::move(after)] {
            if (present) present();
            after();
        };
    }
    // Whether the timer ticks on the clock now.
    static bool armed(const Clock& c, const Timer& t) { return c.armed(t); }
};

} // namespace toolkit
