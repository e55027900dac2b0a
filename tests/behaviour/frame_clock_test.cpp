// The clock as the screen paces it: the test clock wakes once per 60 Hz
// frame, as the real clocks do. Every tick keeps its exact time, comes in
// time order, never before it is due and at the latest at the next frame,
// and before any input event every tick due before it has come. After a
// stall each timer ticks once, late, for all the ticks it missed.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "support/table_window.h"
#include "toolkit/model/program.h"
#include "toolkit/contract/input.h"
#include "toolkit/testing/test_clock.h"
#include "toolkit/testing/test_screen.h"
#include "toolkit/testing/model_probe.h"

using namespace toolkit;

namespace {

constexpr Nanoseconds FramePeriod = 16'666'667; // 60 Hz, as the clock rounds it

const ControlRow timerLayout[] = {
    {.name = "T5", .kind = ControlKind::Timer, .interval = 5, .enabled = true},
    {.name = "T25", .kind = ControlKind::Timer, .interval = 25, .enabled = true},
    {.name = "T7", .kind = ControlKind::Timer, .interval = 7, .enabled = true},
    {.name = "T50", .kind = ControlKind::Timer, .interval = 50, .enabled = true},
    {.name = "T10000", .kind = ControlKind::Timer, .interval = 10000, .enabled = true},
    {.name = "T0", .kind = ControlKind::Timer, .interval = 0, .enabled = true},
};

// A window whose timers check, at each tick and each key press, that the
// clock has delivered exactly the ticks due by then.
struct Timed : TableWindow {
    struct Count {
        Timer* timer;
        Nanoseconds interval;
        long ticks = 0;
        long late = 0;   // ticks that came late, each for all those it missed
        long merged = 0; // lattice points those late ticks stood for
        Nanoseconds next = 0; // the lattice point the next tick on time has
    };

    explicit Timed(Program& p) : TableWindow(p, {}, timerLayout), clock(static_cast<const TestClock&>(p.clock())) {
        for (auto& t : ModelProbe::timers(*this)) counts.push_back({t.get(), Nanoseconds{t->interval()} * NanosecondsPerMs});
        for (Count& c : counts) {
            c.next = created + c.interval;
            c.timer->onTimer = [this, &c] { tick(c); };
        }
    }

    // Lattice points of the timer since the window's creation, by `at`.
    long due(const Count& c, Nanoseconds at) const { return c.interval > 0 ? (at - created) / c.interval : 0; }

    void tick(Count& c) {
        ++c.ticks;
        const Nanoseconds at = clock.eventTime(), now = clock.time();
        if (at > now) early.push_back(c.timer->name());
        if (at < lastAt) outOfOrder.push_back(c.timer->name());
        lastAt = at;
        if (at == c.next) { // on time: its own lattice point, at the latest a frame and the margin later
            if (now - at > FramePeriod + Clock::LateMargin) late.push_back(c.timer->name());
        } else if (at == now && c.next < at - FramePeriod - Clock::LateMargin) { // late: now
            ++c.late;
            c.merged += due(c, at) - due(c, c.next - c.interval);
        } else {
            offLattice.push_back(c.timer->name());
        }
        c.next = created + (due(c, at) + 1) * c.interval;
    }

    void KeyDown(std::int16_t, std::int16_t) override {
        ++keys;
        for (const Count& c : counts)
            if (c.ticks != due(c, clock.time())) missedBeforeInput.push_back(c.timer->name());
    }

    const TestClock& clock;
    Nanoseconds created = clock.time();
    std::vector<Count> counts;
    Nanoseconds lastAt = 0;
    long keys = 0;
    std::vector<std::string> early, late, outOfOrder, missedBeforeInput, offLattice;
};

struct FrameClock : ::testing::Test {
    FrameClock() { clock.setRefresh(60); }
    TestClock clock;
    TestScreen screen{9600, 7200};
    Program program{{clock, screen}};
    FormRef<Timed> timed{program, [this] { return std::make_unique<Timed>(program); }};
};

TEST_F(FrameClock, EveryTickComesAtItsFrameInOrderAndBeforeLaterInput) {
    clock.advanceNs(3'141'593); // the window is made between frames
    Timed& w = timed();
    std::mt19937 random(17);
    std::uniform_int_distribution<Nanoseconds> gap(0, 40'000'000);
    const Nanoseconds end = w.created + 20'000 * NanosecondsPerMs;
    while (clock.time() < end) {
        clock.advanceNs(gap(random));
        Input::keyPressed(w, 'A', 0); // input between frames, at any moment
    }
    EXPECT_GT(w.keys, 800);
    EXPECT_EQ(w.early, std::vector<std::string>{});
    EXPECT_EQ(w.late, std::vector<std::string>{});
    EXPECT_EQ(w.outOfOrder, std::vector<std::string>{});
    EXPECT_EQ(w.missedBeforeInput, std::vector<std::string>{});
    EXPECT_EQ(w.offLattice, std::vector<std::string>{});
    // None lost, none merged: 20 s of each, to the tick.
    for (const Timed::Count& c : w.counts) {
        EXPECT_EQ(c.ticks, w.due(c, clock.time())) << c.timer->name();
        EXPECT_EQ(c.late, 0) << c.timer->name();
    }
    EXPECT_GE(w.counts[0].ticks, 4000);
    EXPECT_EQ(w.counts[4].ticks, 2);
}

// A stall (the machine stops the program for 3 s): as it resumes, each
// timer whose ticks the stall covered ticks once, then, in place of all of
// them, and goes on on its own lattice. The 10 s timer's tick comes at the
// resume, and its next at 20 s.
TEST_F(FrameClock, AStallBringsOneLateTickPerTimer) {
    Timed& w = timed();
    clock.advance(8000);
    std::vector<long> before;
    for (const Timed::Count& c : w.counts) before.push_back(c.ticks);
    clock.stall(3000);
    clock.advance(0);
    const Nanoseconds resumed = clock.time();
    for (std::size_t i = 0; i < w.counts.size(); ++i) {
        const Timed::Count& c = w.counts[i];
        SCOPED_TRACE(c.timer->name());
        const long covered = w.due(c, resumed) - before[i]; // the lattice points not yet delivered
        EXPECT_EQ(c.ticks - before[i], covered > 0 ? 1 : 0);
        EXPECT_EQ(c.late, covered > 0 ? 1 : 0);
        EXPECT_EQ(c.merged, covered);
    }
    for (Timed::Count& c : w.counts) before[&c - w.counts.data()] = c.ticks;
    clock.advance(21000 - clock.now());
    Input::keyPressed(w, 'A', 0); // an input event: every tick due by now comes first
    for (std::size_t i = 0; i < 4; ++i) { // 5, 25, 7 and 50 ms: exactly their lattice points since
        const Timed::Count& c = w.counts[i];
        EXPECT_EQ(c.ticks - before[i], w.due(c, clock.time()) - w.due(c, resumed)) << c.timer->name();
    }
    EXPECT_EQ(w.counts[4].ticks, 2) << "the 10 s timer: its 10 s tick at the resume, its 20 s tick on time";
    EXPECT_EQ(w.offLattice, std::vector<std::string>{});
    EXPECT_EQ(w.late, std::vector<std::string>{});
    EXPECT_EQ(w.outOfOrder, std::vector<std::string>{});
}

TEST_F(FrameClock, IntervalZeroNeverTicksAndIsNotArmed) {
    Timed& w = timed();
    Timer& zero = w.timer("T0");
    EXPECT_FALSE(ModelProbe::armed(clock, zero));
    zero.setEnabled(false);
    zero.setEnabled(true);
    clock.advance(1000);
    EXPECT_EQ(w.counts[5].ticks, 0);
    zero.setInterval(5); // a real interval starts it from now
    clock.advance(1000);
    Input::keyPressed(w, 'A', 0); // which first brings every due tick
    EXPECT_EQ(w.counts[5].ticks, 200);
    zero.setInterval(0);
    clock.advance(1000);
    Input::keyPressed(w, 'A', 0);
    EXPECT_EQ(w.counts[5].ticks, 200);
}

TEST_F(FrameClock, WakesOncePerFrameWhileTicksAreDueAndNotOtherwise) {
    Timed& w = timed();
    const std::uint64_t before = ModelProbe::frames(clock);
    clock.advance(1000);
    // 5 ms ticks: a tick is due in every frame, of which a second has 60
    // (the 60th just after the second, on the rounded period).
    EXPECT_EQ(ModelProbe::frames(clock) - before, 59u);
    for (auto& t : ModelProbe::timers(w))
        if (t->name() != "T10000") t->setEnabled(false);
    const std::uint64_t quiet = ModelProbe::frames(clock);
    clock.advance(10000 - 1000 - 1); // to just before the 10 s tick
    EXPECT_LE(ModelProbe::frames(clock) - quiet, 1u); // at most the frame after the change
    clock.advance(2);
    EXPECT_EQ(w.counts[4].ticks, 1);
}

} // namespace
