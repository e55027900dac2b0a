#include "toolkit/qt/clock.h"

#include <QTimer>

#include "toolkit/timer.h"

namespace toolkit::qt {

QtClock::~QtClock() {
    for (auto& [t, q] : timers_) delete q;
}

void QtClock::arm(Timer& timer) {
    QTimer*& q = timers_[&timer];
    if (!q) {
        q = new QTimer;
        q->setTimerType(Qt::PreciseTimer);
        QObject::connect(q, &QTimer::timeout, [&timer] { timer.tick(); });
    }
    if (timer.interval() > 0) q->start(timer.interval());
    else q->stop();
}

void QtClock::disarm(Timer& timer) {
    auto it = timers_.find(&timer);
    if (it == timers_.end()) return;
    // The tick being delivered may be this timer's own: let Qt delete it.
    it->second->stop();
    it->second->deleteLater();
    timers_.erase(it);
}

} // namespace toolkit::qt
