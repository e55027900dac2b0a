#include "toolkit/win32/clock.h"

#include <windows.h>

#include <algorithm>

namespace toolkit::win32 {

namespace {
// The display's refresh period; 60 Hz where it is not known.
Nanoseconds refreshPeriod() {
    HDC screen = GetDC(nullptr);
    const int hz = screen ? GetDeviceCaps(screen, VREFRESH) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return 1'000'000'000 / (hz > 1 ? hz : 60);
}
} // namespace

Win32Clock::Win32Clock() : period_(refreshPeriod()) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    countsPerNs_ = static_cast<double>(frequency.QuadPart) / 1e9;
    handle_ = CreateWaitableTimerW(nullptr, FALSE, nullptr);
    DWORD adjustment = 0, increment = 0; // in 100 ns
    BOOL disabled = TRUE;
    if (GetSystemTimeAdjustment(&adjustment, &increment, &disabled)) margin_ += Nanoseconds{increment} * 100;
}

Win32Clock::~Win32Clock() {
    if (handle_) CloseHandle(handle_);
}

Nanoseconds Win32Clock::time() const {
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return static_cast<Nanoseconds>(static_cast<double>(counter.QuadPart) / countsPerNs_);
}

void Win32Clock::wakeAt(Nanoseconds at) {
    if (at == NoWake) {
        CancelWaitableTimer(handle_);
        return;
    }
    // Relative time in 100 ns units (negative means relative), rounded up:
    // never early. Zero or less: signal at once.
    const Nanoseconds wait = std::max<Nanoseconds>(at - time(), 0);
    LARGE_INTEGER dueTime;
    dueTime.QuadPart = -std::max<LONGLONG>(1, (wait + 99) / 100);
    SetWaitableTimer(handle_, &dueTime, 0, nullptr, nullptr, FALSE);
}

} // namespace toolkit::win32
