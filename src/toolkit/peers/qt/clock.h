#pragma once
// The real clock: one timer of the kernel's (a timerfd), set for the next
// frame of the screen at which a tick is due, to the nanosecond, and
// watched by Qt's event loop; so the program wakes at most once per
// refresh, never while nothing is due, and makes nothing at a wake-up.
#include <QSocketNotifier>

#include "toolkit/model/clock.h"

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

protected:
    Nanoseconds framePeriod() const override { return period_; }
    void wakeAt(Nanoseconds at) override;

private:
    void expired();

    Nanoseconds period_;
    int timer_;
    QSocketNotifier notifier_;
};

} // namespace toolkit::qt
