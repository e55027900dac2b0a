#pragma once
// How often a compositor shows a window's frames, learnt from the times it
// says it showed them (frame callbacks' milliseconds; every callback of
// one shown frame carries that frame's time). A compositor may show
// frames slower than the screen refreshes (weston's headless output: one
// every 25 to 26 ms against a 60 Hz mode): a frame drawn between two of
// its frames is replaced unseen, and costs a wake-up and a commit for
// nothing. The clock then wakes at the compositor's pace instead; the
// timers keep their own times.
#include <cstdint>
#include <vector>

#include "toolkit/model/clock.h"

namespace toolkit {

class FramePace {
public:
    // Gaps between shown frames measured before the pace counts as known.
    static constexpr std::size_t Gaps = 15;
    // Frames that may wait for their time at once: a surface the
    // compositor does not show answers none.
    static constexpr std::size_t MostAsked = 8;
    // How much slower than the refresh the compositor must show frames
    // for the clock to follow it: a frame of jitter either way at 60 Hz
    // is not a pace.
    static constexpr double SlowerBy = 1.125;

    // A frame callback's time; one already seen is the same frame.
    void shown(std::uint32_t ms);
    bool known() const { return gaps_.size() >= Gaps; }
    // Starts learning again (a new surface, a new output).
    void restart() { *this = {}; }
    // The period the clock wakes at: the compositor's (the middle of the
    // gaps measured), where it is known and slower than the refresh by
    // SlowerBy, else the refresh.
    Nanoseconds period(Nanoseconds refresh) const;

private:
    std::vector<std::uint32_t> gaps_; // ms
    std::uint32_t last_ = 0;
    bool seen_ = false;
};

} // namespace toolkit
