#pragma once
// The real clock: the time of the next frame of the screen at which a tick
// is due, which the message loop waits for as the timeout of its wait for
// messages, so that every tick runs on the window thread, one at a time,
// and the program wakes at most once per refresh. No timer object is set
// at each frame: under Wine that would be one more round trip to the
// window server per frame. The system's timer resolution is left alone:
// a tick late by less than a frame does not show.
#include "toolkit/model/clock.h"
#include "toolkit/presentation/presentation.h"

namespace toolkit::win32 {

class Win32Clock final : public Clock {
public:
    Win32Clock();

    // Milliseconds until the frame is due, rounded up, for the loop's
    // wait; `forever` when no frame is asked for.
    static constexpr unsigned long forever = 0xFFFFFFFF;
    unsigned long wait() const;
    // Runs the frame if it is due.
    void fireIfDue() {
        if (due_ != NoWake && time() >= due_) wake();
    }
    Nanoseconds time() const override;
    // The time of a reading of the performance counter.
    Nanoseconds atCount(long long count) const { return static_cast<Nanoseconds>(static_cast<double>(count) / countsPerNs_); }
    // The system's timer tick on top of the usual margin: a wake-up may
    // come that much late (15.6 ms where no program asked for finer).
    Nanoseconds lateMargin() const override { return margin_; }
    // When an event the system stamped with its tick count (GetMessageTime)
    // was made, on this clock: the stamp's age on the tick count now dates
    // it back from now, each of the two readings of a count that steps
    // every stampStep() or less; where stamps are this clock's own
    // milliseconds, that millisecond.
    PressTime stamped(unsigned long stamp) const;
    Nanoseconds stampStep() const { return stampStep_; }

protected:
    Nanoseconds framePeriod() const override { return period_; }
    void wakeAt(Nanoseconds at) override { due_ = at; }

private:
    double countsPerNs_ = 1;
    Nanoseconds period_;
    Nanoseconds margin_ = LateMargin;
    Nanoseconds due_ = NoWake;
    Nanoseconds stampStep_ = NanosecondsPerMs;
    bool stampsCounter_ = false; // stamps are the performance counter's milliseconds
    void measureStampStep();
};

} // namespace toolkit::win32
