/*
 * Learns the typical gap between distinct frame times and offers it as the clock's period.
 */
#include "toolkit/model/frame_pace.h"

#include <algorithm>

namespace toolkit {

void FramePace::shown(std::uint32_t ms) {
    if (seen_ && ms == last_) return;
    // Times come in order, and wrap around after 49 days.
    if (seen_ && !known()) gaps_.push_back(ms - last_);
    last_ = ms;
    seen_ = true;
}

Nanoseconds FramePace::period(Nanoseconds refresh) const {
    if (!known()) return refresh;
    std::vector<std::uint32_t> sorted = gaps_;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const Nanoseconds shown = Nanoseconds{sorted[sorted.size() / 2]} * NanosecondsPerMs;
    // At 60 Hz the threshold is 18.75 ms: a 17 ms median keeps the refresh, a 25 ms one replaces
    // it.
    return static_cast<double>(shown) > static_cast<double>(refresh) * SlowerBy ? shown : refresh;
}

} // namespace toolkit
