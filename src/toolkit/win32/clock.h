#pragma once
// The real clock: one waitable timer, set for the next frame of the screen
// at which a tick is due, whose expiry the message loop waits on, so that
// every tick runs on the window thread, one at a time, and the program
// wakes at most once per refresh. The system's timer resolution is left
// alone: a tick late by less than a frame does not show.
#include "toolkit/clock.h"

using HANDLE = void*;

namespace toolkit::win32 {

class Win32Clock final : public Clock {
public:
    Win32Clock();
    ~Win32Clock() override;
    Win32Clock(const Win32Clock&) = delete;
    Win32Clock& operator=(const Win32Clock&) = delete;

    // Signalled when a frame is due; the loop then calls fire().
    HANDLE handle() const { return handle_; }
    void fire() { wake(); }
    Nanoseconds time() const override;
    // The system's timer tick on top of the usual margin: a wake-up may
    // come that much late (15.6 ms where no program asked for finer).
    Nanoseconds lateMargin() const override { return margin_; }

protected:
    Nanoseconds framePeriod() const override { return period_; }
    void wakeAt(Nanoseconds at) override;

private:
    HANDLE handle_ = nullptr;
    double countsPerNs_ = 1;
    Nanoseconds period_;
    Nanoseconds margin_ = LateMargin;
};

} // namespace toolkit::win32
