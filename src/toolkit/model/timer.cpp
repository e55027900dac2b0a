#include "toolkit/model/timer.h"

#include "toolkit/model/program.h"
#include "toolkit/model/window.h"

namespace toolkit {

Timer::Timer(Window& window, std::string name, int intervalMs, bool enabled)
    : window_(window), name_(std::move(name)), interval_(intervalMs), enabled_(enabled) {}

Timer::~Timer() { stop(); }

void Timer::start() {
    running_ = true;
    if (enabled_) window_.program().runningClock().arm(*this);
}

void Timer::stop() {
    if (running_) window_.program().runningClock().disarm(*this);
    running_ = false;
}

void Timer::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!running_) return;
    if (enabled_)
        window_.program().runningClock().arm(*this);
    else
        window_.program().runningClock().disarm(*this);
}

void Timer::setInterval(int ms) {
    interval_ = ms;
    if (running_ && enabled_) window_.program().runningClock().arm(*this);
}

void Timer::tick() {
    window_.program().deliver([this] {
        if (running_ && enabled_ && onTimer) onTimer();
    });
}

} // namespace toolkit
