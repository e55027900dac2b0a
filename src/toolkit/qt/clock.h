#pragma once
// The real clock: one precise Qt timer, set for the next frame of the
// screen at which a tick is due, so the program wakes at most once per
// refresh, and never while nothing is due.
#include <QBasicTimer>
#include <QObject>

#include "toolkit/clock.h"

namespace toolkit::qt {

class QtClock final : public QObject, public Clock {
public:
    QtClock();
    Nanoseconds time() const override;

protected:
    Nanoseconds framePeriod() const override { return period_; }
    void wakeAt(Nanoseconds at) override;
    void timerEvent(QTimerEvent* event) override;

private:
    Nanoseconds period_;
    QBasicTimer timer_;
};

} // namespace toolkit::qt
