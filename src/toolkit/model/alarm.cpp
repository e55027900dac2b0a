/*
 * Keeps an alarm registered with the program's clock while it lives, and reschedules the clock
 * when its moment changes.
 */
#include "toolkit/model/alarm.h"

#include "toolkit/model/program.h"

namespace toolkit {

Alarm::Alarm(Program& program, std::function<void()> ring) : clock_(&program.runningClock()), ring_(std::move(ring)) {
    clock_->add(*this);
}

Alarm::~Alarm() {
    if (clock_) clock_->remove(*this);
}

void Alarm::setAt(Nanoseconds at) {
    at_ = at;
    if (clock_) clock_->alarmSet();
}

} // namespace toolkit
