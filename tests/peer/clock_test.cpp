// The real Qt clock against wall time: the drift's 5 ms and 25 ms timers
// get every tick (200 and 40 a second, to 0.5 %) while the clock wakes at
// most once per frame of the screen.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cmath>

#include "toolkit/program.h"
#include "toolkit/qt/clock.h"

using namespace toolkit;

namespace {

const ControlRow driftTimers[] = {
    {.name = "Tim1", .kind = ControlKind::Timer, .interval = 5, .enabled = true},
    {.name = "Tim2", .kind = ControlKind::Timer, .interval = 25, .enabled = true},
};

TEST(RealClock, EveryTickOfTheDriftOncePerFrameAtMost) {
    qt::QtClock clock;
    TestScreen screen{9600, 7200};
    Program program({clock, screen});
    long fast = 0, slow = 0;
    FormRef<Window> drift(program, [&] {
        auto made = std::make_unique<Window>(program, WindowSettings{}, driftTimers);
        made->timer("Tim1").onTimer = [&] { ++fast; };
        made->timer("Tim2").onTimer = [&] { ++slow; };
        return made;
    });
    const std::uint64_t frames = clock.frames();
    QElapsedTimer wall;
    wall.start();
    drift(); // created: its timers start now

    QEventLoop loop;
    QTimer::singleShot(3000, &loop, &QEventLoop::quit);
    loop.exec();
    program.deliver([] {}); // an event: the ticks due before it come first
    const double seconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;

    // 0.5 %, and the one tick whose interval was still running at the end.
    const auto near = [&](long ticks, double perSecond) {
        return std::abs(static_cast<double>(ticks) - seconds * perSecond) <= 1 + 0.005 * seconds * perSecond;
    };
    EXPECT_TRUE(near(fast, 200)) << fast << " ticks of 5 ms in " << seconds << " s";
    EXPECT_TRUE(near(slow, 40)) << slow << " ticks of 25 ms in " << seconds << " s";
    EXPECT_LE(static_cast<double>(clock.frames() - frames), seconds * 60.0 * 1.01 + 2);
}

} // namespace
