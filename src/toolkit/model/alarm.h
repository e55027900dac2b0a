#pragma once
// A wake-up on the program's clock for a peer, at a moment a rule of the
// model names (toolkit/presentation/timing.h): the clock rings it at its
// first wake-up at or after that moment, after the ticks due by then and
// before the frame. So the hand-driven clock of the tests drives it as it
// drives the timers, and the program still wakes at most once per refresh.
#include <functional>

#include "toolkit/model/clock.h"

namespace toolkit {

class Program;

class Alarm {
public:
    static constexpr Nanoseconds Never = INT64_MAX;

    Alarm(Program& program, std::function<void()> ring);
    ~Alarm();
    Alarm(const Alarm&) = delete;
    Alarm& operator=(const Alarm&) = delete;

    // Rings once `at` has come (a moment past: at the next wake-up);
    // Never: not at all. Replaces the moment set before.
    void setAt(Nanoseconds at);
    Nanoseconds at() const { return at_; }

private:
    friend class Clock;
    Clock* clock_; // cleared if the clock goes first
    std::function<void()> ring_;
    Nanoseconds at_ = Never;
};

} // namespace toolkit
