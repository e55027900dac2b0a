// The pace a compositor shows the lock's frames at, from its frame
// callbacks' times: the clock follows it only where the compositor shows
// frames slower than the screen refreshes.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "toolkit/model/frame_pace.h"

using namespace toolkit;

namespace {

constexpr Nanoseconds Refresh60 = 16'666'667;

struct PaceCase {
    const char* name;
    std::vector<std::uint32_t> gaps; // ms between the frames shown, repeated in turn
    int callbacksPerFrame;            // frames drawn by the program that one shown frame answers
    std::uint32_t firstMs;
    Nanoseconds expected;
};

// The frames' times: `frames` of them, each as often as the frame
// answered callbacks.
std::vector<std::uint32_t> times(const PaceCase& c, std::size_t frames) {
    std::vector<std::uint32_t> out;
    std::uint32_t at = c.firstMs;
    for (std::size_t i = 0; i < frames; ++i) {
        for (int k = 0; k < c.callbacksPerFrame; ++k) out.push_back(at);
        at += c.gaps[i % c.gaps.size()];
    }
    return out;
}

const PaceCase cases[] = {
    // weston's headless output: a frame every 25.7 ms, for one or two of the program's 60 Hz frames
    {"weston", {26, 25, 26}, 2, 1000, 26 * NanosecondsPerMs},
    // a 60 Hz compositor that now and then shows no frame of the program's in a refresh
    {"sixty", {17, 16, 17, 33, 17, 16}, 1, 1000, Refresh60},
    // frames faster than the refresh (kwin, when little changes)
    {"faster", {9, 12, 8, 11}, 1, 1000, Refresh60},
    // a little slower than the refresh, within a frame's jitter
    {"jitter", {18}, 1, 1000, Refresh60},
    // the milliseconds wrap around in the middle
    {"wrapping", {25}, 1, 0xFFFFFF00u, 25 * NanosecondsPerMs},
};

TEST(FramePace, FollowsOnlyACompositorSlowerThanTheRefresh) {
    for (const PaceCase& c : cases) {
        FramePace pace;
        for (std::uint32_t ms : times(c, FramePace::Gaps + 1)) pace.shown(ms);
        EXPECT_TRUE(pace.known()) << c.name;
        EXPECT_EQ(pace.period(Refresh60), c.expected) << c.name;
    }
}

TEST(FramePace, TheRefreshUntilEnoughFramesWereShown) {
    FramePace pace;
    for (std::uint32_t ms : times(cases[0], FramePace::Gaps)) pace.shown(ms);
    EXPECT_FALSE(pace.known());
    EXPECT_EQ(pace.period(Refresh60), Refresh60);
    pace.shown(5000);
    ASSERT_TRUE(pace.known());
    EXPECT_NE(pace.period(Refresh60), Refresh60);
    // A new surface: learnt again from its own frames.
    pace.restart();
    EXPECT_FALSE(pace.known());
    EXPECT_EQ(pace.period(Refresh60), Refresh60);
}

} // namespace
