#pragma once
// The real clock: one timer of the kernel's (a timerfd), set for the next
// frame of the screen at which a tick is due, to the nanosecond, and
// watched by Qt's event loop; so the program wakes at most once per
// refresh, never while nothing is due, and makes nothing at a wake-up.
// Where the compositor shows frames slower than that, once per frame it
// shows (toolkit/model/frame_pace.h).
#include <QSocketNotifier>

#include "toolkit/model/clock.h"
#include "toolkit/model/frame_pace.h"

namespace toolkit::qt {

// The kernel's monotonic clock, which the X server's event stamps count
// on too: the one time of the Qt peer.
Nanoseconds steadyTime();

class QtClock final : public Clock {
public:
    QtClock();
    ~QtClock() override;
    QtClock(const QtClock&) = delete;
    QtClock& operator=(const QtClock&) = delete;
    Nanoseconds time() const override;
    // Wakes at the pace the compositor shows frames at, as far as known.
    void follow(const FramePace& pace) { period_ = pace.period(refresh_); }

protected:
    Nanoseconds framePeriod() const override { return period_; }
    void wakeAt(Nanoseconds at) override;

private:
    void expired();

    Nanoseconds refresh_;
    Nanoseconds period_;
    int timer_;
    QSocketNotifier notifier_;
};

} // namespace toolkit::qt
