#include "toolkit/peers/qt/clock.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cstdint>
#include <ctime>
#include <stdexcept>

#include <sys/timerfd.h>
#include <unistd.h>

#include "toolkit/presentation/timing.h"

namespace toolkit::qt {

namespace {
// The primary screen's refresh period (timing::refreshPeriod where it is not known).
Nanoseconds refreshPeriod() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return timing::refreshPeriod(s ? s->refreshRate() : 0);
}

int makeTimer() {
    const int fd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot make a timer");
    return fd;
}

timespec toTimespec(Nanoseconds ns) { return {static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)}; }
} // namespace

QtClock::QtClock() : refresh_(refreshPeriod()), period_(refresh_), timer_(makeTimer()), notifier_(timer_, QSocketNotifier::Read) {
    QObject::connect(&notifier_, &QSocketNotifier::activated, [this] { expired(); });
}

QtClock::~QtClock() {
    notifier_.setEnabled(false);
    close(timer_);
}

Nanoseconds steadyTime() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return Nanoseconds{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
}

Nanoseconds QtClock::time() const { return steadyTime(); }

void QtClock::wakeAt(Nanoseconds at) {
    // At an absolute time on the same clock; zero disarms, so a time already
    // past is asked for as the earliest there is.
    itimerspec when{};
    if (at != NoWake) when.it_value = toTimespec(std::max<Nanoseconds>(at, 1));
    timerfd_settime(timer_, TFD_TIMER_ABSTIME, &when, nullptr);
}

void QtClock::expired() {
    std::uint64_t expirations;
    if (read(timer_, &expirations, sizeof expirations) != sizeof expirations) return; // not yet, or disarmed
    wake();
}

} // namespace toolkit::qt
