#include "toolkit/model/clock.h"

#include <algorithm>

#include "toolkit/model/alarm.h"
#include "toolkit/model/timer.h"

namespace toolkit {

Clock::~Clock() {
    for (Alarm* a : alarms_) a->clock_ = nullptr;
}

void Clock::add(Alarm& alarm) { alarms_.push_back(&alarm); }

void Clock::remove(Alarm& alarm) {
    std::erase(alarms_, &alarm);
    schedule();
}

void Clock::ringDue(Nanoseconds now) {
    // A ring may set, add or remove alarms (its own too): each is looked up afresh.
    const std::vector<Alarm*> due = [&] {
        std::vector<Alarm*> list;
        for (Alarm* a : alarms_)
            if (a->at_ <= now) list.push_back(a);
        return list;
    }();
    for (Alarm* a : due) {
        if (std::find(alarms_.begin(), alarms_.end(), a) == alarms_.end() || a->at_ > now) continue;
        a->at_ = Alarm::Never;
        if (a->ring_) a->ring_();
    }
}

void Clock::arm(Timer& timer) {
    std::erase_if(entries_, [&](const Entry& e) { return e.timer == &timer; });
    if (timer.interval() > 0) {
        const Nanoseconds interval = timer.interval() * NanosecondsPerMs;
        entries_.push_back({&timer, eventTime() + interval, interval, nextOrder_++});
    }
    schedule();
}

void Clock::disarm(Timer& timer) {
    std::erase_if(entries_, [&](const Entry& e) { return e.timer == &timer; });
    schedule();
}

bool Clock::armed(const Timer& timer) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.timer == &timer; });
}

void Clock::beginEvent() {
    if (delivering_) return; // a tick: its time is the event's
    const Nanoseconds now = time();
    deliverDue(now);
    eventTime_ = now;
    frameWanted_ = true; // the event may move a picture
    schedule();
}

void Clock::endEvent() {
    if (!delivering_) eventTime_ = NoEvent;
}

void Clock::wake() {
    wake_ = -1; // the platform's wake-up is spent: ask again below
    if (delivering_) return; // the delivery under way asks once it is over
    const Nanoseconds now = time();
    deliverDue(now);
    delivering_ = true; // a ring's new moments are asked for below, once
    ringDue(now);
    delivering_ = false;
    ++frames_;
    lastFrame_ = now;
    frameWanted_ = false;
    if (onFrame) onFrame();
    schedule();
}

void Clock::deliverDue(Nanoseconds until) {
    delivering_ = true;
    const Nanoseconds outer = eventTime_; // an event under way, if the platform woke inside it
    const Nanoseconds onTime = until - framePeriod() - lateMargin(); // due before it: the tick is late
    // A late tick comes now, after the ticks still on time.
    auto comes = [&](const Entry& e) { return e.due < onTime ? until : e.due; };
    for (;;) {
        auto next = std::min_element(entries_.begin(), entries_.end(), [&](const Entry& a, const Entry& b) {
            if (comes(a) != comes(b)) return comes(a) < comes(b);
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (next == entries_.end() || next->due > until) break;
        if (next->due < onTime) {
            // Late: one tick now for all those it missed, and the timer goes
            // on at its first lattice point after now.
            eventTime_ = until;
            next->due += ((until - next->due) / next->interval + 1) * next->interval;
        } else {
            eventTime_ = next->due;
            next->due += next->interval;
        }
        // The tick may disarm or re-arm timers, this one included.
        next->timer->tick();
    }
    eventTime_ = outer;
    delivering_ = false;
}

void Clock::schedule() {
    if (delivering_) return; // the delivery schedules once it is over
    Nanoseconds next = frameWanted_ ? time() : NoWake;
    for (const Entry& e : entries_) next = std::min(next, e.due);
    for (const Alarm* a : alarms_) next = std::min(next, a->at_);
    if (next != NoWake) {
        if (const Nanoseconds period = framePeriod(); period > 0) {
            // The first refresh at or after it, one frame at most per refresh.
            next = (next + period - 1) / period * period;
            if (lastFrame_ >= 0) next = std::max(next, (lastFrame_ / period + 1) * period);
        }
    }
    if (next == wake_) return;
    wake_ = next;
    wakeAt(next);
}

} // namespace toolkit
