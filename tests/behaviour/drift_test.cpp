// The drifting airliner (Img1) and planet (Img2): positions tick by tick,
// sweeps, wraps at the screen's edges, a screen that shrinks, and screens
// too large for 16-bit counters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "support/drift_model.h"
#include "support/harness.h"
#include "toolkit/contract/input.h"
#include "toolkit/testing/test_clock.h"

namespace {

Sample read(Form2& lock, Axis axis) {
    if (axis == Axis::Across) return {lock.Img1.left(), lock.Img2.left(), lock.Img1X, lock.Img2X};
    return {lock.Img1.top(), lock.Img2.top(), lock.Img1Y, lock.Img2Y};
}

// A screen of a test's size whose every read also notes the largest value
// the lock window's counters hold at that moment. An airliner counter peaks
// inside the tick that ends a sweep, after its second step and before the
// wrap sets it to 0: only that read sees it.
class WatchedScreen final : public toolkit::Screen {
public:
    WatchedScreen(double w, double h) : w_(w), h_(h) {}
    double width() const override { return note(w_); }
    double height() const override { return note(h_); }
    double left() const override { return 0; }
    double top() const override { return 0; }
    double dpi() const override { return 96; }
    void resize(double w, double h) { w_ = w, h_ = h; }

    const Mirufea* program = nullptr;
    mutable std::int64_t largest = 0;

private:
    double note(double v) const {
        if (const Form2* lock = program ? program->form2.get() : nullptr)
            largest = std::max({largest, std::int64_t{lock->Img1X}, std::int64_t{lock->Img2X},
                                std::int64_t{lock->Img1Y}, std::int64_t{lock->Img2Y}});
        return v;
    }
    double w_, h_;
};

// A lock window created by an option click (so never shown) on a screen
// of W x H twips, with its drift timers stopped: the test ticks by hand.
struct HandDriven {
    HandDriven(double w, double h) : screen(w, h) {
        screen.program = &program;
        program.start();
        toolkit::Input::click(program.form1.get()->Selcmd1);
        toolkit::Input::click(program.form1.get()->Opt1(1));
        lock().Tim1.setEnabled(false);
        lock().Tim2.setEnabled(false);
    }
    Form2& lock() { return *program.form2.get(); }
    Sample tick(Axis axis) {
        (axis == Axis::Across ? lock().Tim1 : lock().Tim2).onTimer();
        return read(lock(), axis);
    }
    std::vector<Sample> run(Axis axis, int ticks) {
        std::vector<Sample> out;
        for (int i = 0; i < ticks; ++i) out.push_back(tick(axis));
        return out;
    }
    toolkit::TestClock clock;
    WatchedScreen screen;
    Mirufea program{{clock, screen}};
};

std::vector<double> positions(const std::vector<Sample>& samples, int picture) {
    std::vector<double> out;
    for (const Sample& s : samples) out.push_back(picture == 1 ? s.img1 : s.img2);
    return out;
}

// ---- Before the first ticks, and the worked example on the clock -------

TEST(Drift, EachAxisStandsStillUntilItsFirstTick) {
    Harness h;
    h.start();
    toolkit::Input::click(h.setup().Selcmd1);
    toolkit::Input::click(h.setup().Opt1(1));
    Form2& lock = h.lock();
    auto at = [&](double l1, double t1, double l2, double t2) {
        EXPECT_EQ(lock.Img1.left(), l1);
        EXPECT_EQ(lock.Img1.top(), t1);
        EXPECT_EQ(lock.Img2.left(), l2);
        EXPECT_EQ(lock.Img2.top(), t2);
    };
    h.advance(4);
    at(1080, 600, 360, 3720);
    h.advance(1);
    at(100, 600, -150, 3720);
    h.advance(19);
    at(700, 600, 9150, 3720);
    h.advance(1);
    at(900, 1, 9000, -30);
}

struct Row {
    int tick;
    double img1;
    std::int64_t img1After;
    double img2;
    std::int64_t img2After;
};

const std::vector<Row> acrossAt640 = {
    {0, 1080, 0, 360, 0},       {1, 100, 200, -150, 9600},  {2, 300, 400, 9450, 9450},
    {3, 500, 600, 9300, 9300},  {48, 9500, 9600, 2550, 2550}, {49, 9700, 0, 2400, 2400},
    {50, 100, 200, 2250, 2250}, {64, 2900, 3000, 150, 150}, {65, 3100, 3200, 0, 9600},
    {66, 3300, 3400, 9450, 9450},
};
const std::vector<Row> downAt640 = {
    {0, 600, 0, 3720, 0},         {1, 1, 151, -30, -30},       {2, 152, 302, -60, -60},
    {3, 303, 453, -90, -90},      {4, 454, 604, -120, 7200},   {5, 605, 755, 7170, 7170},
    {48, 7098, 7248, 5880, 5880}, {49, 7249, 0, 5850, 5850},   {50, 1, 151, 5820, 5820},
    {244, 7098, 7248, 0, 0},      {245, 7249, 0, -30, -30},    {248, 303, 453, -120, 7200},
};

void expectRow(Form2& lock, Axis axis, const Row& row) {
    const Sample s = read(lock, axis);
    SCOPED_TRACE(testing::Message() << (axis == Axis::Across ? "across" : "down") << " tick " << row.tick);
    EXPECT_EQ(s.img1, row.img1);
    EXPECT_EQ(s.img1Counter, row.img1After);
    EXPECT_EQ(s.img2, row.img2);
    EXPECT_EQ(s.img2Counter, row.img2After);
}

// 640 x 480 pixels, both timers on the clock, in the hidden lock window
// that an option click created: every row of both tables.
TEST(Drift, WorkedExampleRunsInTheHiddenLockWindow) {
    Harness h(9600, 7200);
    h.start();
    toolkit::Input::click(h.setup().Selcmd1);
    toolkit::Input::click(h.setup().Opt1(1));
    std::map<int, Row> across, down;
    for (const Row& r : acrossAt640) across[r.tick] = r;
    for (const Row& r : downAt640) down[r.tick] = r;
    expectRow(h.lock(), Axis::Across, across[0]);
    expectRow(h.lock(), Axis::Down, down[0]);
    for (int ms = 5; ms <= 248 * 25; ms += 5) {
        h.advance(5);
        if (across.contains(ms / 5)) expectRow(h.lock(), Axis::Across, across[ms / 5]);
        if (ms % 25 == 0 && down.contains(ms / 25)) expectRow(h.lock(), Axis::Down, down[ms / 25]);
    }
    EXPECT_FALSE(h.lock().shown());
    EXPECT_TRUE(h.setup().shown());
}

// ---- Sweeps -------------------------------------------------------------

struct Sweep {
    int ticks;
    double last;
    friend bool operator==(const Sweep&, const Sweep&) = default;
};

// The complete sweeps in a run of positions, the first left out (the
// planet's first sweeps are short ones). A sweep ends where the picture
// re-enters: a step against its direction of travel.
std::vector<Sweep> sweeps(const std::vector<double>& pos, bool rising) {
    std::vector<Sweep> out;
    std::size_t start = 0;
    for (std::size_t i = 1; i < pos.size(); ++i) {
        if (rising ? pos[i] >= pos[i - 1] : pos[i] <= pos[i - 1]) continue;
        if (start > 0) out.push_back({static_cast<int>(i - start), pos[i - 1]});
        start = i;
    }
    return out;
}

struct SweepRow {
    double w, h;
    Sweep img1Across, img2Across, img1Down, img2Up;
};

TEST(Drift, SweepsAtThreeScreenSizes) {
    const SweepRow rows[] = {
        {9600, 7200, {49, 9700}, {64, 0}, {49, 7249}, {244, -120}},
        {12000, 9000, {61, 12100}, {80, 0}, {61, 9061}, {304, -120}},
        {15360, 11520, {78, 15500}, {103, -90}, {78, 11628}, {388, -120}},
    };
    for (const SweepRow& row : rows) {
        SCOPED_TRACE(testing::Message() << row.w << " x " << row.h);
        HandDriven d(row.w, row.h);
        const auto across = d.run(Axis::Across, 4 * row.img2Across.ticks);
        const auto down = d.run(Axis::Down, 4 * row.img2Up.ticks);
        const std::pair<std::vector<Sweep>, Sweep> cases[] = {
            {sweeps(positions(across, 1), true), row.img1Across},
            {sweeps(positions(across, 2), false), row.img2Across},
            {sweeps(positions(down, 1), true), row.img1Down},
            {sweeps(positions(down, 2), false), row.img2Up},
        };
        for (const auto& [seen, expected] : cases) {
            ASSERT_GE(seen.size(), 2u);
            for (const Sweep& s : seen) EXPECT_EQ(s, expected) << "ticks " << s.ticks << ", last " << s.last;
        }
    }
}

// ---- Edges --------------------------------------------------------------

struct EdgeCase {
    const char* what;
    double w, h;
    Axis axis;
    int picture;
    std::vector<double> run; // consecutive positions that must occur
};

TEST(Drift, EdgesAndWrapValues) {
    const EdgeCase cases[] = {
        {"left equal to W is beyond it", 9700, 7200, Axis::Across, 1, {9500, 9700, 100}},
        {"planet left of exactly 0 wraps", 9600, 7200, Axis::Across, 2, {150, 0, 9450}},
        {"planet top of exactly -100 wraps", 9600, 7220, Axis::Down, 2, {-70, -100, 7190}},
        {"planet sweep ends below 0", 15360, 11520, Axis::Across, 2, {60, -90, 15210}},
        {"W 9600.5 wraps to 9600", 9600.5, 7200, Axis::Across, 2, {-150, 9450}},
        {"W 9601.5 wraps to 9602", 9601.5, 7200, Axis::Across, 2, {-150, 9452}},
        {"H 7200.5 wraps to 7200", 9600, 7200.5, Axis::Down, 2, {-120, 7170}},
        {"H 7201.5 wraps to 7202", 9600, 7201.5, Axis::Down, 2, {-120, 7172}},
        {"airliner tops", 9600, 7200, Axis::Down, 1, {1, 152, 303, 454}},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.what);
        HandDriven d(c.w, c.h);
        const auto seen = positions(d.run(c.axis, 800), c.picture);
        EXPECT_NE(std::search(seen.begin(), seen.end(), c.run.begin(), c.run.end()), seen.end());
    }
}

// The screen shrinks between two ticks to at most the position the next
// tick sets: that tick ends the sweep.
struct ShrinkCase {
    Axis axis;
    int picture;
    int ticksBefore;
    double newSize;
    double next, afterNext;   // the picture's positions on the two ticks after
    std::int64_t counterNext; // its counter after the first of them
};

TEST(Drift, AShrinkingScreenEndsTheSweepAtTheNewEdge) {
    const ShrinkCase cases[] = {
        {Axis::Across, 1, 2, 500, 500, 100, 0},
        {Axis::Across, 2, 2, 9250.5, 9300, 8950, 9100}, // W - 150 = 9100.5, rounds to even
        {Axis::Down, 1, 2, 303, 303, 1, 0},
        {Axis::Down, 2, 5, 7100.5, 7140, 7040, 7070}, // H - 30 = 7070.5
    };
    for (const ShrinkCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.axis == Axis::Across ? "across, Img" : "down, Img") << c.picture);
        HandDriven d(9600, 7200);
        d.run(c.axis, c.ticksBefore);
        if (c.axis == Axis::Across) d.screen.resize(c.newSize, 7200);
        else d.screen.resize(9600, c.newSize);
        const Sample next = d.tick(c.axis), afterNext = d.tick(c.axis);
        EXPECT_EQ(c.picture == 1 ? next.img1 : next.img2, c.next);
        EXPECT_EQ(c.picture == 1 ? next.img1Counter : next.img2Counter, c.counterNext);
        EXPECT_EQ(c.picture == 1 ? afterNext.img1 : afterNext.img2, c.afterNext);
    }
}

// ---- 16-bit limits and larger screens ----------------------------------

struct LimitCase {
    double w, h;
    Axis axis;
    std::vector<double> wrap; // the airliner's positions around its wrap
    std::int64_t largest;     // the largest counter value
};

// At the largest screen the 16-bit counters allow, the counters reach
// 32600 and 32767; one twip more would need 32800 and 32768.
TEST(Drift, SixteenBitLimitsAreReachedAndPassedUnchanged) {
    const LimitCase cases[] = {
        {32500, 7200, Axis::Across, {32300, 32500, 100, 300}, 32600},
        {32501, 7200, Axis::Across, {32500, 32700, 100, 300}, 32800},
        {9600, 32617, Axis::Down, {32466, 32617, 1, 152}, 32767},
        {9600, 32618, Axis::Down, {32617, 32768, 1, 152}, 32918},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        HandDriven d(c.w, c.h);
        const auto seen = positions(d.run(c.axis, 700), 1);
        EXPECT_NE(std::search(seen.begin(), seen.end(), c.wrap.begin(), c.wrap.end()), seen.end());
        EXPECT_EQ(d.screen.largest, c.largest);
    }
}

std::vector<Sample> byTheSweeps(Axis axis, double size, int ticks) {
    DriftModel model(axis, size);
    std::vector<Sample> out;
    for (int i = 0; i < ticks; ++i) out.push_back(model.next());
    return out;
}

std::string firstDifference(const std::vector<Sample>& seen, const std::vector<Sample>& expected) {
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Sample& a = seen[i];
        const Sample& b = expected[i];
        if (a != b) {
            std::ostringstream s;
            s << "tick " << i + 1 << ": seen " << a.img1 << "/" << a.img1Counter << ", " << a.img2 << "/"
              << a.img2Counter << "; expected " << b.img1 << "/" << b.img1Counter << ", " << b.img2 << "/"
              << b.img2Counter;
            return s.str();
        }
    }
    return "";
}

// Several sweeps of every picture on every axis, tick by tick. Within the
// 16-bit limits no counter leaves the 16-bit range, so these are the values
// 16-bit counters give; beyond them the wider counters carry on.
TEST(Drift, WholeScreenDriftFollowsTheSweepsAtEverySize) {
    const std::pair<double, double> screens[] = {
        {640 * 15, 480 * 15},   {1024 * 15, 768 * 15},  {2166 * 15, 2174 * 15}, {32500, 32617},
        {3840 * 15, 2160 * 15}, {3840 * 15, 2400 * 15}, {2560 * 15, 2880 * 15},
    };
    for (const auto& [w, h] : screens) {
        for (const auto& [axis, size, limit] : {std::tuple{Axis::Across, w, 32500.0}, std::tuple{Axis::Down, h, 32617.0}}) {
            SCOPED_TRACE(testing::Message() << w << " x " << h << (axis == Axis::Across ? " across" : " down"));
            const int ticks = 3 * static_cast<int>(size / (axis == Axis::Across ? 150 : 30)) + 10;
            HandDriven d(w, h);
            const auto seen = d.run(axis, ticks);
            EXPECT_EQ(firstDifference(seen, byTheSweeps(axis, size, ticks)), "");
            EXPECT_EQ(d.screen.largest <= 32767, size <= limit) << "largest counter " << d.screen.largest;
        }
    }
}

} // namespace

// ---- A stalled program ---------------------------------------------------

// The machine stops the program for 3 s under a running lock: as it
// resumes, each axis moves by one tick, not by the 600 and 120 ticks the
// stall covered; then the drift goes on at its own rate.
TEST(Drift, AStallBringsOneTickPerAxis) {
    Harness h;
    h.clock.setRefresh(60);
    h.start();
    toolkit::Input::click(h.setup().Selcmd1);
    toolkit::Input::click(h.setup().Opt1(1));
    toolkit::Input::click(h.setup().Okcmd1);
    Form2& lock = h.lock();
    long across = 0, down = 0;
    for (auto [timer, count] : {std::pair{&lock.Tim1, &across}, std::pair{&lock.Tim2, &down}})
        timer->onTimer = [count, move = timer->onTimer] {
            ++*count;
            move();
        };
    h.advance(1100); // the airliner mid-sweep on both axes
    const Sample acrossBefore = read(lock, Axis::Across), downBefore = read(lock, Axis::Down);
    const long acrossTicks = across, downTicks = down;
    h.clock.stall(3000);
    h.advance(0);
    EXPECT_EQ(across - acrossTicks, 1);
    EXPECT_EQ(down - downTicks, 1);
    // The positions agree: the airliner moved one step of 200 twips across
    // and one of 151 down.
    EXPECT_EQ(read(lock, Axis::Across).img1 - acrossBefore.img1, 200.0);
    EXPECT_EQ(read(lock, Axis::Down).img1 - downBefore.img1, 151.0);
    const long acrossAfter = across, downAfter = down;
    h.advance(1000);
    EXPECT_NEAR(across - acrossAfter, 200, 4);
    EXPECT_NEAR(down - downAfter, 40, 1);
}
