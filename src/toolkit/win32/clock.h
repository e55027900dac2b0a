#pragma once
// The real clock: one waitable timer, set for the earliest due tick, whose
// expiry the message loop waits on, so that every tick runs on the window
// thread, one at a time. A tick that comes late is not caught up: the
// timer's next tick is one interval after the late one.
#include <cstdint>
#include <map>

#include "toolkit/clock.h"

using HANDLE = void*;

namespace toolkit::win32 {

class Win32Clock final : public Clock {
public:
    Win32Clock();
    ~Win32Clock() override;
    Win32Clock(const Win32Clock&) = delete;
    Win32Clock& operator=(const Win32Clock&) = delete;

    void arm(Timer& timer) override;
    void disarm(Timer& timer) override;

    // Signalled when a tick may be due; the loop then calls fire().
    HANDLE handle() const { return handle_; }
    void fire();
    bool highResolution() const { return highResolution_; }

private:
    struct Entry {
        std::uint64_t serial;
        double due; // ms on the performance counter
    };
    double now() const;
    void schedule();

    HANDLE handle_ = nullptr;
    bool highResolution_ = false;
    bool periodRaised_ = false;
    double countsPerMs_ = 1;
    std::uint64_t nextSerial_ = 0;
    std::map<Timer*, Entry> entries_;
};

} // namespace toolkit::win32
