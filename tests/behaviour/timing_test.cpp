// The toolkit's timing rules, on the hand-driven clock: the refresh taken
// where the platform reports none, how many frames may still be on the
// screen behind the last one drawn, how long a frame waits for its
// compositor, when the focus keeper looks at the desktop again, and the
// whole redraws after a configure.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "toolkit/model/alarm.h"
#include "toolkit/model/program.h"
#include "toolkit/presentation/presentation.h"
#include "toolkit/presentation/timing.h"
#include "toolkit/testing/test_clock.h"
#include "toolkit/testing/test_screen.h"

using namespace toolkit;
using timing::Ms;

namespace {

TEST(Timing, RefreshPeriodFallsBackWhereThePlatformReportsNoRate) {
    struct Case {
        double reported;
        Nanoseconds period;
    };
    const Case cases[] = {
        {0, 16'666'667},   // no screen, or a driver that says nothing
        {1, 16'666'667},   // not a rate
        {-5, 16'666'667},
        {60, 16'666'667},
        {75, 13'333'333},
        {144, 6'944'444},
        {59.94, 16'683'350},
    };
    for (const Case& c : cases) EXPECT_EQ(timing::refreshPeriod(c.reported), c.period) << c.reported << " Hz";
}

TEST(Timing, FramesStillShownBehindTheLastDrawn) {
    const Nanoseconds frame = timing::refreshPeriod(60);
    const ScreenLag drawn = timing::framesStillShown(timing::ScreenPath::Drawn, frame);
    EXPECT_EQ(drawn.lag, frame);
    EXPECT_EQ(drawn.composited, 0);
    const ScreenLag repainted = timing::framesStillShown(timing::ScreenPath::RepaintedLater, frame);
    EXPECT_EQ(repainted.lag, 4 * frame);
    EXPECT_EQ(repainted.composited, 4 * frame);
    EXPECT_EQ(timing::measuredLag(7 * Ms).lag, 7 * Ms);
    EXPECT_EQ(timing::measuredLag(7 * Ms).composited, 0);
}

TEST(Timing, AFrameWaitsForItsCompositorAtMostALongestWait) {
    TestClock clock;
    clock.advance(1000);
    const Nanoseconds sent = clock.time();
    clock.advance(100);
    EXPECT_FALSE(timing::compositorWaitOver(sent, clock.time())) << "100 ms after the frame went out";
    clock.advanceNs(1);
    EXPECT_TRUE(timing::compositorWaitOver(sent, clock.time())) << "just over 100 ms after";
}

TEST(Timing, KeeperLooksAgainOnceTheKeyboardSettled) {
    TestClock clock;
    timing::KeeperLooks looks;
    EXPECT_EQ(looks.next(), timing::KeeperLooks::Never);
    clock.advance(200);
    looks.keyboardMoved(clock.time());
    clock.advance(10);
    looks.keyboardMoved(clock.time()); // moved on in steps: the first look stays
    clock.advance(19);
    EXPECT_FALSE(looks.due(clock.time())) << "29 ms after the keyboard moved";
    clock.advance(1);
    EXPECT_TRUE(looks.due(clock.time())) << "30 ms after";
    EXPECT_EQ(looks.next(), 230 * Ms);
}

TEST(Timing, KeeperLooksAtOnceAtAWindowShown) {
    TestClock clock;
    timing::KeeperLooks looks;
    clock.advance(50);
    looks.keyboardMoved(clock.time());
    looks.windowShown(clock.time());
    EXPECT_TRUE(looks.due(clock.time()));
    looks.looked(clock.time(), true);
    EXPECT_EQ(looks.next(), timing::KeeperLooks::Never) << "settled: every change comes as an event";
}

TEST(Timing, KeeperRechecksWhileNotSettled) {
    TestClock clock;
    timing::KeeperLooks looks;
    clock.advance(100);
    looks.looked(clock.time(), false);
    clock.advance(499);
    EXPECT_FALSE(looks.due(clock.time()));
    clock.advance(1);
    EXPECT_TRUE(looks.due(clock.time()));
    // A keyboard move meanwhile brings the look forward, never back.
    looks.looked(clock.time(), false);
    clock.advance(100);
    looks.keyboardMoved(clock.time());
    EXPECT_EQ(looks.next(), clock.time() + 30 * Ms);
    // One asked for while a look ran stays after it.
    looks.looked(clock.time(), true);
    EXPECT_EQ(looks.next(), clock.time() + 30 * Ms);
}

// The redraws of a run, from its configure: each 16 ms, sixty of them.
std::vector<std::int64_t> redrawTimes(timing::RedrawsAfterConfigure& redraws, TestClock& clock, std::int64_t forMs) {
    std::vector<std::int64_t> at;
    for (std::int64_t i = 0; i < forMs; ++i) {
        clock.advance(1);
        if (redraws.redrawNow(clock.time())) at.push_back(clock.now());
    }
    return at;
}

TEST(Timing, SixtyWholeRedrawsAFrameApartAfterAConfigure) {
    TestClock clock;
    timing::RedrawsAfterConfigure redraws;
    EXPECT_EQ(redraws.next(), timing::RedrawsAfterConfigure::Never);
    clock.advance(1000);
    redraws.configured(clock.time());
    const std::vector<std::int64_t> at = redrawTimes(redraws, clock, 2000);
    ASSERT_EQ(at.size(), 60u);
    for (std::size_t i = 0; i < at.size(); ++i) EXPECT_EQ(at[i], 1000 + 16 * static_cast<std::int64_t>(i + 1)) << i;
    EXPECT_EQ(redraws.next(), timing::RedrawsAfterConfigure::Never);
}

TEST(Timing, AConfigureDuringTheRunStartsItsCountAgainOnTheSameBeat) {
    TestClock clock;
    timing::RedrawsAfterConfigure redraws;
    redraws.configured(clock.time());
    std::vector<std::int64_t> at = redrawTimes(redraws, clock, 100); // 6 redraws, at 16 .. 96
    ASSERT_EQ(at.size(), 6u);
    redraws.configured(clock.time());
    EXPECT_EQ(redraws.next(), 112 * Ms);
    at = redrawTimes(redraws, clock, 2000);
    ASSERT_EQ(at.size(), 60u);
    EXPECT_EQ(at.front(), 112);
    EXPECT_EQ(at.back(), 112 + 59 * 16);
}

TEST(Timing, RedrawsMissedInAStallAreNotMadeUp) {
    TestClock clock;
    timing::RedrawsAfterConfigure redraws;
    redraws.configured(clock.time());
    clock.stall(100);
    EXPECT_TRUE(redraws.redrawNow(clock.time()));
    EXPECT_FALSE(redraws.redrawNow(clock.time())) << "one redraw for the beats missed";
    EXPECT_EQ(redraws.next(), 112 * Ms);
}

// A program on the test clock with a 60 Hz refresh, and an alarm that
// notes when it rang.
struct Woken {
    Woken() { clock.setRefresh(60); }
    TestClock clock;
    TestScreen screen{12000, 9000};
    Program program{{clock, screen}};
    std::vector<Nanoseconds> rang;
    Alarm alarm{program, [this] { rang.push_back(clock.time()); }};
};

TEST(Alarm, RingsOnceAtTheFirstFrameAtOrAfterItsMoment) {
    Woken w;
    const Nanoseconds frame = timing::refreshPeriod(60);
    w.alarm.setAt(20 * Ms);
    w.clock.advance(19);
    EXPECT_TRUE(w.rang.empty()) << "19 ms";
    w.clock.advance(100);
    ASSERT_EQ(w.rang.size(), 1u);
    EXPECT_EQ(w.rang[0], 2 * frame) << "the frame at 33.3 ms, the first after 20 ms";
    EXPECT_EQ(w.alarm.at(), Alarm::Never);
}

TEST(Alarm, ANewMomentReplacesTheOldAndNeverRingsNot) {
    Woken w;
    w.alarm.setAt(500 * Ms);
    w.alarm.setAt(40 * Ms);
    w.clock.advance(100);
    ASSERT_EQ(w.rang.size(), 1u);
    w.alarm.setAt(300 * Ms);
    w.alarm.setAt(Alarm::Never);
    w.clock.advance(1000);
    EXPECT_EQ(w.rang.size(), 1u);
}

TEST(Alarm, OneGoneRingsNoMore) {
    TestClock clock;
    TestScreen screen{12000, 9000};
    Program program{{clock, screen}};
    int rang = 0;
    {
        Alarm alarm{program, [&] { ++rang; }};
        alarm.setAt(10 * Ms);
    }
    Alarm kept{program, [&] { rang += 10; }};
    kept.setAt(20 * Ms);
    clock.advance(50);
    EXPECT_EQ(rang, 10);
}

// A ring that ends another alarm due at the same wake-up (its peer went
// with a window): that one does not ring.
TEST(Alarm, OneEndedByAnotherRingAtTheSameWakeUpDoesNotRing) {
    TestClock clock;
    TestScreen screen{12000, 9000};
    Program program{{clock, screen}};
    int secondRang = 0;
    std::unique_ptr<Alarm> second;
    Alarm first{program, [&] { second.reset(); }}; // rings first: it was made first
    second = std::make_unique<Alarm>(program, [&] { ++secondRang; });
    first.setAt(10 * Ms);
    second->setAt(10 * Ms);
    clock.advance(50);
    EXPECT_FALSE(second);
    EXPECT_EQ(secondRang, 0);
}

// The focus keeper's looks as the program's clock wakes them: what a
// peer does with KeeperLooks and an Alarm.
TEST(Alarm, TheKeeperLooks30MsAfterAKeyboardMoveAndRechecksEvery500) {
    TestClock clock;
    TestScreen screen{12000, 9000};
    Program program{{clock, screen}};
    timing::KeeperLooks looks;
    std::vector<std::int64_t> lookedAt;
    Alarm wake{program, [&] {
        if (looks.due(clock.time())) {
            lookedAt.push_back(clock.now());
            looks.looked(clock.time(), false);
        }
        wake.setAt(looks.next());
    }};
    clock.advance(100);
    looks.keyboardMoved(clock.time());
    wake.setAt(looks.next());
    clock.advance(29);
    EXPECT_TRUE(lookedAt.empty()) << "29 ms after the keyboard moved";
    clock.advance(1);
    clock.advance(1000);
    EXPECT_EQ(lookedAt, (std::vector<std::int64_t>{130, 630, 1130}));
}

// The whole redraws after a configure as the program's clock wakes them,
// once a frame at 60 Hz: one at every frame from the first beat on, for
// as long as the run lasts, and none after it.
TEST(Alarm, RedrawsAfterAConfigureComeEachFrameForTheRunAndStop) {
    Woken w;
    const Nanoseconds frame = timing::refreshPeriod(60);
    timing::RedrawsAfterConfigure redraws;
    std::vector<Nanoseconds> drawn;
    Alarm wake{w.program, [&] {
        if (redraws.redrawNow(w.clock.time())) drawn.push_back(w.clock.time());
        wake.setAt(redraws.next());
    }};
    redraws.configured(w.clock.time());
    wake.setAt(redraws.next());
    w.clock.advance(3000);
    std::vector<Nanoseconds> frames; // for each beat of the run, the first frame at or after it
    for (Nanoseconds beat = timing::ConfigureRedrawEvery; beat <= timing::ConfigureRedrawsFor;
         beat += timing::ConfigureRedrawEvery) {
        const Nanoseconds f = (beat + frame - 1) / frame * frame;
        if (frames.empty() || frames.back() != f) frames.push_back(f);
    }
    EXPECT_EQ(drawn, frames);
    EXPECT_EQ(redraws.next(), timing::RedrawsAfterConfigure::Never);
}

} // namespace
