// A whole day of lock on the test clock: every tick of the three lock
// timers for 24 hours, each drift position checked against the drift
// recomputed on its own, and the cursor's countdown still on time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "pictures/pictures.h"
#include "support/drift_model.h"
#include "support/harness.h"
#include "toolkit/contract/input.h"
#include "toolkit/testing/model_probe.h"

namespace {

// Checks each tick of one axis against the model; keeps the first difference.
struct AxisWatch {
    AxisWatch(Axis axis, double size) : axis(axis), model(axis, size) {}

    void check(const Form2& lock) {
        const Sample expected = model.next();
        const Sample seen = axis == Axis::Across
                                ? Sample{lock.Img1.left(), lock.Img2.left(), lock.Img1X, lock.Img2X}
                                : Sample{lock.Img1.top(), lock.Img2.top(), lock.Img1Y, lock.Img2Y};
        ++ticks;
        if (seen == expected || !firstDifference.empty()) return;
        std::ostringstream s;
        s << "tick " << ticks << ": seen " << seen.img1 << "/" << seen.img1Counter << ", " << seen.img2 << "/"
          << seen.img2Counter << "; expected " << expected.img1 << "/" << expected.img1Counter << ", "
          << expected.img2 << "/" << expected.img2Counter;
        firstDifference = s.str();
    }

    Axis axis;
    DriftModel model;
    std::int64_t ticks = 0;
    std::string firstDifference;
};

// 24 hours unless MIRUFEA_LOCK_HOURS says otherwise.
TEST(DayOfLock, EveryTickOfTwentyFourHoursIsWhereTheDriftPutsIt) {
    const char* hours = std::getenv("MIRUFEA_LOCK_HOURS");
    const std::int64_t length = hours ? std::max<std::int64_t>(1, std::atoll(hours)) : 24;
    const std::int64_t day = length * 60 * 60 * 1000;
    std::printf("%lld hours of lock\n", static_cast<long long>(length));
    constexpr double width = 1920 * 15, height = 1080 * 15;
    Harness h(width, height);
    h.start();
    toolkit::Input::click(h.setup().Selcmd1);
    toolkit::Input::click(h.setup().Opt1(1));
    toolkit::Input::click(h.setup().Okcmd1);
    Form2& lock = h.lock();
    AxisWatch across(Axis::Across, width), down(Axis::Down, height);
    std::int64_t cursorTicks = 0;
    lock.Tim1.onTimer = [&, tick = lock.Tim1.onTimer] { tick(), across.check(lock); };
    lock.Tim2.onTimer = [&, tick = lock.Tim2.onTimer] { tick(), down.check(lock); };
    lock.Tim3.onTimer = [&, tick = lock.Tim3.onTimer] { tick(), ++cursorTicks; };

    for (std::int64_t hour = 0; hour < length; ++hour) h.advance(day / length);

    EXPECT_EQ(across.firstDifference, "");
    EXPECT_EQ(down.firstDifference, "");
    EXPECT_EQ(across.ticks, day / 5);
    EXPECT_EQ(down.ticks, day / 25);
    EXPECT_EQ(cursorTicks, day / 10000);
    EXPECT_EQ(lock.mouseIcon(), &pictures::blackSquareIcon());
    EXPECT_FALSE(h.program.ended());
    EXPECT_EQ(toolkit::ModelProbe::windowCount(h.program), 1u);
}

} // namespace
