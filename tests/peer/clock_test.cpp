// The real Qt clock against wall time: the drift's 5 ms and 25 ms timers
// tick 200 and 40 times a second, each tick on its lattice point and within
// a frame and the clock's margin of it, while the clock wakes at most once
// per frame of the screen. A tick comes late, once for all the ticks its
// timer missed, only after a stall of the program's thread that the thread
// itself shows: the half second the test stops it for, or time it spent
// running or waiting for a processor, never time the clock slept through.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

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

// Where the screen says nothing, as off screen, the clock paces 60 Hz.
const Nanoseconds Frame = static_cast<Nanoseconds>(std::llround(1e9 / 60));

// The calling thread's time on a processor and waiting for one, so far.
struct ThreadTime {
    Nanoseconds running = 0, waiting = 0;
    static ThreadTime now() {
        ThreadTime t;
        std::ifstream("/proc/thread-self/schedstat") >> t.running >> t.waiting;
        return t;
    }
};

// A stretch of wall time in which the test stopped the thread.
struct Stretch {
    Nanoseconds from = 0, to = 0;
    Nanoseconds overlap(Nanoseconds a, Nanoseconds b) const { return std::max<Nanoseconds>(0, std::min(b, to) - std::max(a, from)); }
};

// The end of the clock's last wake-up (its frame), and the thread's times then.
struct LastWake {
    Nanoseconds at = 0;
    ThreadTime thread;
};

// One timer's ticks as the clock delivered them.
struct Ticks {
    Nanoseconds interval;
    Nanoseconds start = 0, next = 0; // the lattice, and the point the next tick on time has
    long onTime = 0, late = 0, merged = 0; // merged: the lattice points the late ticks stood for
    long dropped = 0, offLattice = 0, tooLate = 0, unshownStalls = 0;
    Nanoseconds latest = 0;         // the largest delay of a tick on time
    Nanoseconds stalled = 0;        // wall time of the stalls before late ticks
    Nanoseconds unplanned = 0;      // of those, the stalls the test did not make
    bool lateAtResume = false;      // the first tick after the test's stall was late

    long points(Nanoseconds by) const { return (by - start) / interval; }

    void tick(const Clock& clock, const LastWake& wake, const Stretch& stall) {
        const Nanoseconds at = clock.eventTime(), delay = clock.time() - at;
        if ((at - start) % interval == 0 && at >= next) { // on its own lattice point
            dropped += points(at) - points(next);
            ++onTime;
            if (delay > Frame + Clock::LateMargin) ++tooLate;
            latest = std::max(latest, delay);
        } else if (at > next + Frame + Clock::LateMargin) {
            ++late;
            merged += points(at) - points(next) + 1;
            // The stall: from the end of the last wake-up to this one. The
            // clock had asked to wake within a frame; the rest must be time
            // the thread ran, waited for a processor, or was stopped, but
            // for the clock's margin and as much again for the latency of a
            // wake-up that the thread's accounts do not show (the machine's
            // interrupts, a virtual processor held off).
            const ThreadTime thread = ThreadTime::now();
            const Nanoseconds planted = stall.overlap(wake.at, at);
            const Nanoseconds asleep = (at - wake.at) - planted - (thread.running - wake.thread.running) -
                                       (thread.waiting - wake.thread.waiting);
            if (asleep > Frame + 2 * Clock::LateMargin) {
                ++unshownStalls;
                std::printf("%lld ms timer: late at %.3f s after a stall the thread does not show (%.1f ms asleep)\n",
                            static_cast<long long>(interval / NanosecondsPerMs), double(at - start) / 1e9,
                            double(asleep) / 1e6);
            }
            stalled += at - wake.at;
            if (planted == 0) unplanned += at - wake.at;
            if (at >= stall.to && next <= stall.to) lateAtResume = true;
        } else {
            ++offLattice;
        }
        next = start + (points(at) + 1) * interval;
    }
};

struct ClockRun {
    Ticks fast{5 * NanosecondsPerMs}, slow{25 * NanosecondsPerMs};
    Nanoseconds end = 0;
    double seconds = 0;
    std::uint64_t frames = 0;
    Stretch stall;
};

// Three seconds of the two timers, the thread stopped for half a second
// at 1.5 s.
ClockRun measure() {
    ClockRun run;
    qt::QtClock clock;
    TestScreen screen{9600, 7200};
    Program program({clock, screen});
    LastWake wake;
    ModelProbe::afterEachFrame(clock, [&] { wake = {clock.time(), ThreadTime::now()}; });
    FormRef<TableWindow> drift(program, [&] {
        auto made = std::make_unique<TableWindow>(program, WindowSettings{}, driftTimers);
        made->timer("Tim1").onTimer = [&] { run.fast.tick(clock, wake, run.stall); };
        made->timer("Tim2").onTimer = [&] { run.slow.tick(clock, wake, run.stall); };
        return made;
    });
    const std::uint64_t frames = ModelProbe::frames(clock);
    QElapsedTimer wall;
    wall.start();
    Input::deliver(program, [&] {
        drift(); // created: its timers start at this event's time
        for (Ticks* t : {&run.fast, &run.slow}) {
            t->start = clock.eventTime();
            t->next = t->start + t->interval;
        }
        wake = {clock.eventTime(), ThreadTime::now()};
    });

    QEventLoop loop;
    QTimer::singleShot(1500, &loop, [&] {
        // The thread stops for half a second, as a stopped process does.
        run.stall.from = clock.time();
        QThread::msleep(500);
        run.stall.to = clock.time();
    });
    QTimer::singleShot(3000, &loop, &QEventLoop::quit);
    loop.exec();
    Input::deliver(program, [] {}); // an event: the ticks due before it come first
    run.end = clock.time();
    run.seconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;
    run.frames = ModelProbe::frames(clock) - frames;
    return run;
}

// Whether the machine held the thread off for so long that the run says
// little of the rates; why, if so.
bool tooDisturbed(const ClockRun& run, std::string& why) {
    const Nanoseconds unplanned = std::max(run.fast.unplanned, run.slow.unplanned);
    if (unplanned * 10 <= run.end - run.fast.start) return false;
    why = "the machine held the thread off for " + std::to_string(unplanned / NanosecondsPerMs) + " ms of the run";
    return true;
}

TEST(RealClock, TheDriftTicksAtItsRatesOnItsLatticeAndLateOnlyAfterAStall) {
    ClockRun run = measure();
    for (int again = 1; again < 3; ++again) {
        std::string why;
        if (!tooDisturbed(run, why)) break;
        std::printf("measuring again: %s\n", why.c_str());
        run = measure();
    }
    ASSERT_GT(run.stall.to, run.stall.from) << "the thread was never stopped";
    for (const Ticks* t : {&run.fast, &run.slow}) {
        const double nominal = 1e9 / static_cast<double>(t->interval);
        // The rate outside the stalls: the ticks on time over the time the
        // thread ran freely. Each late tick's stall stands for a whole
        // number of lattice points, give or take a frame and the margin.
        const double free = static_cast<double>(run.end - t->start - t->stalled) / 1e9;
        const double rate = static_cast<double>(t->onTime) / free;
        const double margin = static_cast<double>(t->late) * double((Frame + Clock::LateMargin) / t->interval + 1) + 1;
        SCOPED_TRACE(testing::Message() << t->interval / NanosecondsPerMs << " ms timer: " << t->onTime
                                        << " ticks on time, " << t->late << " late for " << t->merged << " points in "
                                        << run.seconds << " s: " << rate << " a second outside the stalls; latest "
                                        << t->latest / 1000 << " us after its time");
        std::printf("%lld ms timer: %ld ticks on time, %ld late for %ld lattice points, %.2f a second outside "
                    "%.0f ms of stalls; the latest %lld us after its time\n",
                    static_cast<long long>(t->interval / NanosecondsPerMs), t->onTime, t->late, t->merged, rate,
                    double(t->stalled) / 1e6, static_cast<long long>(t->latest / 1000));
        EXPECT_EQ(t->dropped, 0);
        EXPECT_EQ(t->offLattice, 0);
        EXPECT_EQ(t->tooLate, 0);
        EXPECT_EQ(t->unshownStalls, 0);
        // Every lattice point by the end came, on time or within a late tick.
        EXPECT_EQ(t->onTime + t->merged, t->points(run.end));
        EXPECT_NEAR(static_cast<double>(t->onTime), nominal * free, margin);
        // The test's stall: one late tick at the resume.
        EXPECT_TRUE(t->lateAtResume);
        EXPECT_GE(t->late, 1);
    }
    EXPECT_LE(static_cast<double>(run.frames), run.seconds * 60.0 * 1.01 + 2);
}

} // namespace
