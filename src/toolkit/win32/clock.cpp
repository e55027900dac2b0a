#include "toolkit/win32/clock.h"

#include <windows.h>
#include <timeapi.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "toolkit/timer.h"

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace toolkit::win32 {

Win32Clock::Win32Clock() {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    countsPerMs_ = static_cast<double>(frequency.QuadPart) / 1000.0;
    // Without a high-resolution timer the system's tick (about 15.6 ms)
    // would round up every 5 ms interval; raise it to 1 ms instead.
    handle_ = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
    highResolution_ = handle_ != nullptr;
    if (!handle_) {
        handle_ = CreateWaitableTimerW(nullptr, FALSE, nullptr);
        periodRaised_ = timeBeginPeriod(1) == TIMERR_NOERROR;
    }
}

Win32Clock::~Win32Clock() {
    if (handle_) CloseHandle(handle_);
    if (periodRaised_) timeEndPeriod(1);
}

double Win32Clock::now() const {
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) / countsPerMs_;
}

void Win32Clock::arm(Timer& timer) {
    if (timer.interval() <= 0) {
        disarm(timer);
        return;
    }
    entries_[&timer] = {nextSerial_++, now() + timer.interval()};
    schedule();
}

void Win32Clock::disarm(Timer& timer) {
    if (entries_.erase(&timer)) schedule();
}

void Win32Clock::fire() {
    const double at = now();
    std::vector<std::pair<Timer*, Entry>> due;
    for (auto& [timer, entry] : entries_)
        if (entry.due <= at) due.emplace_back(timer, entry);
    std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
        return a.second.due != b.second.due ? a.second.due < b.second.due : a.second.serial < b.second.serial;
    });
    for (auto& [timer, entry] : due) {
        // An earlier tick may have stopped, restarted or destroyed it.
        auto it = entries_.find(timer);
        if (it == entries_.end() || it->second.serial != entry.serial) continue;
        const double interval = timer->interval();
        double next = entry.due + interval;
        if (next <= at) next = at + interval; // late: drop the missed ticks
        it->second.due = next;
        timer->tick();
    }
    schedule();
}

void Win32Clock::schedule() {
    if (entries_.empty()) {
        CancelWaitableTimer(handle_);
        return;
    }
    double earliest = entries_.begin()->second.due;
    for (auto& [timer, entry] : entries_) earliest = std::min(earliest, entry.due);
    // Relative time in 100 ns units; negative means relative. Zero or
    // less: signal at once.
    const double wait = std::max(earliest - now(), 0.0);
    LARGE_INTEGER dueTime;
    dueTime.QuadPart = -std::max<LONGLONG>(1, static_cast<LONGLONG>(std::llround(wait * 10000.0)));
    SetWaitableTimer(handle_, &dueTime, 0, nullptr, nullptr, FALSE);
}

} // namespace toolkit::win32
