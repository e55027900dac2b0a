#include "toolkit/clock.h"

#include <algorithm>

#include "toolkit/timer.h"

namespace toolkit {

void TestClock::arm(Timer& timer) {
    disarm(timer);
    if (timer.interval() > 0)
        entries_.push_back({&timer, now_ + timer.interval(), nextOrder_++});
}

void TestClock::disarm(Timer& timer) {
    std::erase_if(entries_, [&](const Entry& e) { return e.timer == &timer; });
}

bool TestClock::armed(const Timer& timer) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.timer == &timer; });
}

void TestClock::advance(std::int64_t ms) {
    const std::int64_t until = now_ + ms;
    for (;;) {
        auto next = std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (next == entries_.end() || next->due > until) break;
        now_ = next->due;
        next->due += next->timer->interval();
        // The tick may disarm or re-arm timers (this one included).
        next->timer->tick();
    }
    now_ = until;
}

} // namespace toolkit
