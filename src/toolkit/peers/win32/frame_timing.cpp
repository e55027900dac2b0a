#include "toolkit/peers/win32/frame_timing.h"

#include <dwmapi.h>

#include <algorithm>
#include <optional>

#include "toolkit/presentation/timing.h"

namespace toolkit::win32 {

namespace {
// The compositor's timing, while it composes the desktop. One that stands
// in for it without composing (Wine) counts no frame and no composition.
std::optional<DWM_TIMING_INFO> composition() {
    BOOL on = FALSE;
    if (FAILED(DwmIsCompositionEnabled(&on)) || !on) return std::nullopt;
    DWM_TIMING_INFO info{};
    info.cbSize = sizeof info;
    if (FAILED(DwmGetCompositionTimingInfo(nullptr, &info)) || info.qpcRefreshPeriod == 0 || info.cFrame == 0 ||
        info.qpcCompose == 0)
        return std::nullopt;
    return info;
}
// Looks for messages without waiting (which also takes in what the system
// has received meanwhile) and, if a button message waits in the queue,
// says when it was seen there.
std::optional<Nanoseconds> buttonWaiting(const Win32Clock& clock) {
    if (MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_MOUSEBUTTON, MWMO_INPUTAVAILABLE) != WAIT_OBJECT_0)
        return std::nullopt;
    return clock.time();
}
} // namespace

FrameTiming::FrameTiming() : screen_(CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr)) {}

FrameTiming::~FrameTiming() {
    if (screen_) DeleteDC(screen_);
}

ScreenLag FrameTiming::look() {
    const std::optional<DWM_TIMING_INFO> info = composition();
    composed_ = info.has_value();
    if (info) {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        refresh_ = static_cast<Nanoseconds>(static_cast<double>(info->qpcRefreshPeriod) * 1e9 /
                                            static_cast<double>(frequency.QuadPart));
    }
    return lag();
}

ScreenLag FrameTiming::lag() const {
    if (composed_) return timing::framesStillShown(timing::ScreenPath::Drawn, refresh_);
    return timing::measuredLag(*std::max_element(sending_.begin(), sending_.end()));
}

FrameReach FrameTiming::toScreen(const Win32Clock& clock) {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    const std::optional<DWM_TIMING_INFO> info = composed_ ? composition() : std::nullopt;
    if (!info) {
        const Nanoseconds at = clock.atCount(now.QuadPart);
        // GDI may hold drawing calls back; a system that draws windows into
        // memory of its own (Wine) sends that to the screen when the thread
        // looks for messages: a look that waits for none sends it now, and
        // says whether a button message waits. A pixel read from the screen
        // then comes back once the screen has taken everything sent before it.
        GdiFlush();
        const std::optional<Nanoseconds> waited = buttonWaiting(clock);
        if (screen_) GetPixel(screen_, 0, 0);
        LARGE_INTEGER shown;
        QueryPerformanceCounter(&shown);
        const Nanoseconds surely = clock.atCount(shown.QuadPart);
        sending_[next_] = surely - at;
        next_ = (next_ + 1) % sending_.size();
        return {.at = at, .surely = surely, .pressWaitedAt = waited};
    }
    // The first refresh after now.
    const auto period = static_cast<LONGLONG>(info->qpcRefreshPeriod);
    const auto last = static_cast<LONGLONG>(info->qpcVBlank);
    const LONGLONG since = now.QuadPart - last;
    const LONGLONG next = last + (since >= 0 ? (since / period + 1) * period : 0);
    return {.at = clock.atCount(next), .surely = clock.atCount(next), .pressWaitedAt = buttonWaiting(clock)};
}

} // namespace toolkit::win32
