#include "toolkit/qt/clock.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimerEvent>
#include <chrono>
#include <cmath>

namespace toolkit::qt {

namespace {
// The primary screen's refresh period; 60 Hz where it is not known.
Nanoseconds refreshPeriod() {
    const QScreen* s = QGuiApplication::primaryScreen();
    const double hz = s && s->refreshRate() > 1 ? s->refreshRate() : 60.0;
    return static_cast<Nanoseconds>(std::llround(1e9 / hz));
}
} // namespace

QtClock::QtClock() : period_(refreshPeriod()) {}

Nanoseconds QtClock::time() const {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void QtClock::wakeAt(Nanoseconds at) {
    if (at == NoWake) {
        timer_.stop();
        return;
    }
    // Qt's timers count whole milliseconds: round up, never wake early.
    const Nanoseconds wait = std::max<Nanoseconds>(0, at - time());
    timer_.start(static_cast<int>((wait + NanosecondsPerMs - 1) / NanosecondsPerMs), Qt::PreciseTimer, this);
}

void QtClock::timerEvent(QTimerEvent* event) {
    if (event->timerId() != timer_.timerId()) return QObject::timerEvent(event);
    timer_.stop();
    wake();
}

} // namespace toolkit::qt
