// The real Qt clock against wall time: the drift's 5 ms and 25 ms timers
// tick on their lattices (200 and 40 points a second), each tick delivered
// within a frame and the clock's margin of its time or dropped, never made
// up later, while the clock wakes at most once per frame of the screen. A
// stall of the program's thread costs ticks, not a burst of them.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "support/table_window.h"
#include "toolkit/model/program.h"
#include "toolkit/peers/qt/clock.h"
#include "toolkit/contract/input.h"
#include "toolkit/testing/test_screen.h"
#include "toolkit/testing/model_probe.h"

using namespace toolkit;

namespace {

const ControlRow driftTimers[] = {
    {.name = "Tim1", .kind = ControlKind::Timer, .interval = 5, .enabled = true},
    {.name = "Tim2", .kind = ControlKind::Timer, .interval = 25, .enabled = true},
};

// One timer's ticks as the clock delivered them.
struct Ticks {
    Nanoseconds interval;
    Nanoseconds start = 0, last = 0;
    long delivered = 0, dropped = 0, offLattice = 0, tooLate = 0;
    Nanoseconds latest = 0; // the largest delay of a delivered tick

    void tick(const Clock& clock, Nanoseconds frame) {
        const Nanoseconds at = clock.eventTime(), delay = clock.time() - at;
        ++delivered;
        if ((at - start) % interval != 0 || at <= last) ++offLattice;
        else dropped += (at - std::max(last, start)) / interval - 1;
        if (delay > frame + Clock::LateMargin) ++tooLate;
        latest = std::max(latest, delay);
        last = at;
    }
};

TEST(RealClock, TheDriftTicksOnItsLatticeOncePerFrameAtMost) {
    qt::QtClock clock;
    TestScreen screen{9600, 7200};
    Program program({clock, screen});
    Ticks fast{5 * NanosecondsPerMs}, slow{25 * NanosecondsPerMs};
    const Nanoseconds frame = static_cast<Nanoseconds>(std::llround(1e9 / 60)); // where the screen says nothing
    bool stalled = false;
    std::uint64_t stallEnd = 0;
    long afterStall = 0; // the 5 ms ticks of the first frame after the stall
    FormRef<TableWindow> drift(program, [&] {
        auto made = std::make_unique<TableWindow>(program, WindowSettings{}, driftTimers);
        made->timer("Tim1").onTimer = [&] {
            fast.tick(clock, frame);
            if (stalled && ModelProbe::frames(clock) == stallEnd) ++afterStall;
        };
        made->timer("Tim2").onTimer = [&] { slow.tick(clock, frame); };
        return made;
    });
    const std::uint64_t frames = ModelProbe::frames(clock);
    QElapsedTimer wall;
    wall.start();
    Input::deliver(program, [&] {
        drift(); // created: its timers start at this event's time
        fast.start = slow.start = clock.eventTime();
    });

    QEventLoop loop;
    QTimer::singleShot(1500, &loop, [&] {
        // The thread stops for half a second, as a stopped process does.
        QThread::msleep(500);
        stalled = true;
        stallEnd = ModelProbe::frames(clock);
    });
    QTimer::singleShot(3000, &loop, &QEventLoop::quit);
    loop.exec();
    Input::deliver(program, [] {}); // an event: the ticks due before it come first
    const Nanoseconds end = clock.time();
    const double seconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;

    for (const Ticks* t : {&fast, &slow}) {
        SCOPED_TRACE(testing::Message() << t->interval / NanosecondsPerMs << " ms timer: " << t->delivered
                                        << " ticks, " << t->dropped << " dropped in " << seconds << " s, latest "
                                        << t->latest / 1000 << " us late");
        EXPECT_EQ(t->offLattice, 0);
        EXPECT_EQ(t->tooLate, 0);
        // The clock keeps up: the last event found the latest ticks delivered.
        EXPECT_LE(end - t->last, frame + Clock::LateMargin + t->interval);
        EXPECT_GE(t->delivered, t->interval == fast.interval ? 100 : 20) << "the clock barely ticks";
    }
    // The stall's 100 ticks of 5 ms were not made up: the frame after it
    // brought a frame's worth at most.
    EXPECT_TRUE(stalled);
    EXPECT_LE(afterStall, (frame + Clock::LateMargin) / fast.interval + 1);
    EXPECT_LE(static_cast<double>(ModelProbe::frames(clock) - frames), seconds * 60.0 * 1.01 + 2);
}

} // namespace
