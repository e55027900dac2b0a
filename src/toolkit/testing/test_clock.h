#pragma once
// The hand-driven clock of the tests. Without a refresh it wakes at every
// tick's exact time; with one it behaves like the screen's clock, waking
// once per frame.
#include <cstdint>

#include "toolkit/model/clock.h"

namespace toolkit {

class TestClock final : public Clock {
public:
    // Moves time on by `ms`, waking wherever the clock asked to.
    void advance(std::int64_t ms);
    void advanceNs(Nanoseconds ns);
    // Moves time on by `ms` without waking, as when the machine stops the
    // program; it wakes at the next advance (advance(0): at once).
    void stall(std::int64_t ms) { now_ += ms * NanosecondsPerMs; }
    // Milliseconds since the start, rounded down.
    std::int64_t now() const { return now_ / NanosecondsPerMs; }
    Nanoseconds time() const override { return now_; }
    // A simulated screen refresh, in frames per second; 0: none.
    void setRefresh(double hz);

protected:
    Nanoseconds framePeriod() const override { return period_; }
    void wakeAt(Nanoseconds at) override { alarm_ = at; }

private:
    Nanoseconds now_ = 0;
    Nanoseconds period_ = 0;
    Nanoseconds alarm_ = NoWake;
};

} // namespace toolkit
