#pragma once
// Timers run on a clock. The clock keeps every timer's ticks on its lattice
// (the moment it was armed plus whole intervals) and delivers them in time
// order, never before they are due. The platform supplies only the time, a
// wake-up at a time the clock asks for, and the screen's refresh period.
// With a refresh the clock wakes once per frame of the screen: it delivers
// every tick due since the last frame, and the program presents what moved,
// once. Nothing makes up for ticks that come late: a tick later than a frame
// (and a margin for the platform's jitter) comes once, as soon as the clock
// wakes, in place of all of its timer's ticks due by then, and the timer goes
// on at its next lattice point. So after a stall each timer ticks once at the
// resume. Before an input event reaches the model, the ticks due before it
// are delivered first.
//
// While a handler runs, the model's time is its event's time: a tick's own
// due time (a late tick's: the moment it came), or the moment an input event
// reached the model. A timer armed there counts its interval from that time,
// however late the handler ran.
#include <cstdint>
#include <functional>
#include <vector>

namespace toolkit {

class Timer;
class Program;
class ModelProbe;
class Alarm;

// Nanoseconds on the platform's steady clock.
using Nanoseconds = std::int64_t;
inline constexpr Nanoseconds NanosecondsPerMs = 1'000'000;

class Clock {
public:
    virtual ~Clock();

    // The model's time: the time of the event being handled, else time().
    Nanoseconds eventTime() const { return eventTime_ != NoEvent ? eventTime_ : time(); }

    // How much later than one frame period a tick may come and still keep
    // its own time, before it counts as late: the platform's wake-ups are
    // not exact. LateMargin unless the platform's timers are coarser.
    static constexpr Nanoseconds LateMargin = 4 * NanosecondsPerMs;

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
    virtual Nanoseconds lateMargin() const { return LateMargin; }

private:
    friend class Program;
    friend class Timer;
    friend class ModelProbe;
    friend class Alarm;

    // The peers' wake-ups (alarm.h).
    void add(Alarm& alarm);
    void remove(Alarm& alarm);
    void alarmSet() { schedule(); }
    void ringDue(Nanoseconds now);

    // Starts the timer's full interval from the model's time (eventTime());
    // it then ticks every interval. A timer with an interval of 0 (or less) never ticks.
    void arm(Timer& timer);
    void disarm(Timer& timer);
    bool armed(const Timer& timer) const;

    // An event reaches the model (Program::deliver): every tick due by now
    // is delivered first, and the event's time is now. A frame follows, at
    // the next refresh. Inside a tick's handler the tick is the event.
    void beginEvent();
    // The event's handler is over: the model's time is the platform's again.
    void endEvent();

    // Runs once per frame, after the frame's ticks: the program presents.
    std::function<void()> onFrame;

    struct Entry {
        Timer* timer;
        Nanoseconds due;
        Nanoseconds interval;
        std::uint64_t order; // ticks due together come in arming order
    };
    void deliverDue(Nanoseconds until);
    void schedule();
    static constexpr Nanoseconds NoEvent = INT64_MIN;

    std::vector<Entry> entries_;
    std::vector<Alarm*> alarms_;
    std::uint64_t nextOrder_ = 0;
    std::uint64_t frames_ = 0;
    Nanoseconds lastFrame_ = -1;
    Nanoseconds wake_ = NoWake;
    bool frameWanted_ = false;
    bool delivering_ = false;
    Nanoseconds eventTime_ = NoEvent;
};

} // namespace toolkit
