#include "toolkit/peers/win32/clock.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <optional>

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
    measureStampStep();
}

namespace {
DWORD msOf(Nanoseconds t) { return static_cast<DWORD>(static_cast<std::uint64_t>(t / NanosecondsPerMs)); }
// Whether the milliseconds `ms` lie from `from` to `to`, all wrapping at 32 bits.
bool between(DWORD ms, DWORD from, DWORD to) { return ms - from <= to - from; }
} // namespace

// The clock that stamps messages: three steps of the time of a message
// posted to this thread, again and again. Each step happened between the
// last reading before it and the first after: where the system stamps in
// 15.6 ms (Windows' own tick) this takes up to 47 ms, once. The tick
// count the program reads itself may step otherwise (under Wine it is
// brought up to date only as the program asks the system something), so
// it is the stamps that are watched. A clock that does not step three
// times in 200 ms is taken to step that far apart. Where every stamp and
// the tick count read after it were the performance counter's own
// milliseconds, stepping by one (Wine), a stamp is that millisecond of
// this clock.
void Win32Clock::measureStampStep() {
    constexpr UINT probe = WM_APP + 0x3FF;
    constexpr Nanoseconds longest = 200 * NanosecondsPerMs;
    const DWORD thread = GetCurrentThreadId();
    MSG m;
    PeekMessageW(&m, nullptr, WM_USER, WM_USER, PM_NOREMOVE); // the thread's queue, made now if it has none
    const Nanoseconds start = time();
    std::optional<DWORD> last;
    Nanoseconds before = start, turned = start; // the reading before the last step, and the step
    bool onCounter = true;
    for (int steps = 0; steps < 3;) {
        const Nanoseconds posted = time();
        if (!PostThreadMessageW(thread, probe, 0, 0) || !PeekMessageW(&m, nullptr, probe, probe, PM_REMOVE)) return;
        const DWORD tick = GetTickCount();
        const Nanoseconds now = time();
        if (now - start > longest) {
            stampStep_ = std::max(stampStep_, now - turned);
            return;
        }
        onCounter = onCounter && between(m.time, msOf(posted), msOf(now)) && between(tick, msOf(posted), msOf(now));
        if (last && m.time != *last) {
            onCounter = onCounter && m.time - *last == 1;
            if (steps++ > 0) stampStep_ = std::max(stampStep_, now - turned);
            turned = before;
        }
        last = m.time;
        before = now;
    }
    stampsCounter_ = onCounter;
}

PressTime Win32Clock::stamped(unsigned long stamp) const {
    const Nanoseconds now = time();
    if (stampsCounter_) return {.made = madeAt(static_cast<std::uint32_t>(stamp), now)};
    const DWORD age = GetTickCount() - static_cast<DWORD>(stamp); // both wrap at 32 bits
    // A stamp over a minute old, or from the future (an age that wrapped),
    // is of another clock.
    if (age > 60'000) return {.made = now};
    return {.made = now - Nanoseconds{age} * NanosecondsPerMs - stampStep_, .within = 2 * stampStep_};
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
