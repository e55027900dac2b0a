#pragma once
// Timers run on a clock. The clock keeps every timer's ticks at their exact
// times (the moment it was armed plus whole intervals) and delivers them in
// time order, never before they are due; none is lost or merged, however
// late. The platform supplies only the time, a wake-up at a time the clock
// asks for, and the screen's refresh period. With a refresh the clock wakes
// once per frame of the screen: it delivers every tick due by then, and the
// program presents what moved, once. Before an input event reaches the
// model, the ticks due before it are delivered first.
#include <cstdint>
#include <functional>
#include <vector>

namespace toolkit {

class Timer;

// Nanoseconds on the platform's steady clock.
using Nanoseconds = std::int64_t;
inline constexpr Nanoseconds NanosecondsPerMs = 1'000'000;

class Clock {
public:
    virtual ~Clock() = default;

    // Starts the timer's full interval from now; it then ticks every
    // interval. A timer with an interval of 0 (or less) never ticks.
    void arm(Timer& timer);
    void disarm(Timer& timer);
    bool armed(const Timer& timer) const;

    // Delivers every tick due by now. The program calls it before it lets an
    // input event reach the model; a frame follows, at the next refresh.
    void catchUp();

    // Runs once per frame, after the frame's ticks: the program presents.
    std::function<void()> onFrame;
    std::uint64_t frames() const { return frames_; }

    // The platform's time.
    virtual Nanoseconds time() const = 0;

protected:
    // The screen's refresh period; 0 where there is no screen: the clock
    // then wakes at each tick's own time.
    virtual Nanoseconds framePeriod() const = 0;
    // Asks the platform to call wake() at `at` (in the past: at once), or,
    // with NoWake, never. Asked only when the time changes.
    static constexpr Nanoseconds NoWake = INT64_MAX;
    virtual void wakeAt(Nanoseconds at) = 0;
    // The platform's wake-up: the frame's ticks, then the frame.
    void wake();

private:
    struct Entry {
        Timer* timer;
        Nanoseconds due;
        Nanoseconds interval;
        std::uint64_t order; // ticks due together come in arming order
    };
    void deliverDue(Nanoseconds until);
    void schedule();

    std::vector<Entry> entries_;
    std::uint64_t nextOrder_ = 0;
    std::uint64_t frames_ = 0;
    Nanoseconds lastFrame_ = -1;
    Nanoseconds wake_ = NoWake;
    bool frameWanted_ = false;
    bool delivering_ = false;
};

// The hand-driven clock of the tests. Without a refresh it wakes at every
// tick's exact time; with one it behaves like the screen's clock, waking
// once per frame.
class TestClock final : public Clock {
public:
    // Moves time on by `ms`, waking wherever the clock asked to.
    void advance(std::int64_t ms);
    void advanceNs(Nanoseconds ns);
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
