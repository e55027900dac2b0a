/*
 * Steps simulated time from alarm to alarm up to the target.
 */
#include "toolkit/testing/test_clock.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

void TestClock::setRefresh(double hz) { period_ = hz > 0 ? static_cast<Nanoseconds>(std::llround(1e9 / hz)) : 0; }

void TestClock::advance(std::int64_t ms) { advanceNs(ms * NanosecondsPerMs); }

void TestClock::advanceNs(Nanoseconds ns) {
    const Nanoseconds until = now_ + ns;
    while (alarm_ <= until) {
        // After a stall the alarm lies in the past; time must not run back.
        now_ = std::max(now_, alarm_);
        wake();
    }
    now_ = until;
}

} // namespace toolkit
