#include "toolkit/peers/win32/clock.h"

#include <windows.h>

#include <algorithm>

#include "toolkit/presentation/timing.h"

namespace toolkit::win32 {

namespace {
// The display's refresh period (timing::refreshPeriod where it is not known).
Nanoseconds refreshPeriod() {
    HDC screen = GetDC(nullptr);
    const int hz = screen ? GetDeviceCaps(screen, VREFRESH) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return timing::refreshPeriod(hz);
}
} // namespace

Win32Clock::Win32Clock() : period_(refreshPeriod()) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    countsPerNs_ = static_cast<double>(frequency.QuadPart) / 1e9;
    DWORD adjustment = 0, increment = 0; // in 100 ns
    BOOL disabled = TRUE;
    if (GetSystemTimeAdjustment(&adjustment, &increment, &disabled)) margin_ += Nanoseconds{increment} * 100;
}

Nanoseconds Win32Clock::time() const {
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return atCount(counter.QuadPart);
}

unsigned long Win32Clock::wait() const {
    if (due_ == NoWake) return forever;
    // Rounded up: never early. A time already past: at once.
    const Nanoseconds left = std::max<Nanoseconds>(due_ - time(), 0);
    return static_cast<unsigned long>(std::min<Nanoseconds>((left + NanosecondsPerMs - 1) / NanosecondsPerMs, forever - 1));
}

} // namespace toolkit::win32
