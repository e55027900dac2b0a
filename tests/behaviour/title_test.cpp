// The title animation on the test clock: the title grows a point every
// 50 ms from 8 to 48, blinks red eleven times every 300 ms, and starts
// over; every second growth phase runs with the title hidden.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/harness.h"
#include "toolkit/contract/peer.h"
#include "support/quiet_peer.h"
#include "toolkit/contract/input.h"
#include "toolkit/testing/model_probe.h"

namespace {

using toolkit::ControlProp;
using toolkit::Rgb;

const Rgb red{255, 0, 0};
const Rgb black{0, 0, 0};
constexpr std::int64_t cycleMs = 5350;

// The title, its restart flag, the counters and the timers between ticks.
struct TitleState {
    float size;
    bool visible;
    std::optional<Rgb> color;
    std::string flag;
    int growStep, blinkCount;
    bool tim1, tim2;
    friend bool operator==(const TitleState&, const TitleState&) = default;
};

std::ostream& operator<<(std::ostream& os, const TitleState& s) {
    os << "{" << s.size << "pt " << (s.visible ? "shown" : "hidden") << " colour ";
    if (s.color) os << int(s.color->r) << "," << int(s.color->g) << "," << int(s.color->b);
    else os << "default";
    return os << " flag \"" << s.flag << "\" GrowStep " << s.growStep << " BlinkCount " << s.blinkCount
              << " Tim1 " << s.tim1 << " Tim2 " << s.tim2 << "}";
}

TitleState observe(Form1& f) {
    return {f.Titlbl1.font().size, f.Titlbl1.visible(), f.Titlbl1.foreColor(), f.Timlbl1.caption(),
            f.GrowStep, f.BlinkCount, f.Tim1.enabled(), f.Tim2.enabled()};
}

struct Moment {
    std::int64_t at;
    TitleState state; // from this moment until the next one
};

// The cycle tables written out: 41 growth ticks at 50 ms, then 11 blink
// ticks at 300 ms; odd cycles grow shown and end hidden, even cycles grow
// hidden and end shown; the default colour lasts until the first blink.
std::vector<Moment> expectedTimeline(int cycles) {
    std::vector<Moment> m{{0, {14.25f, true, std::nullopt, "", 0, 0, true, false}}};
    for (int n = 1; n <= cycles; ++n) {
        const std::int64_t start = (n - 1) * cycleMs;
        const bool odd = n % 2 == 1;
        const std::optional<Rgb> growthColor = n == 1 ? std::nullopt : std::optional(black);
        for (int k = 1; k <= 41; ++k)
            m.push_back({start + 50 * k, {7.0f + k, odd, growthColor, "", k, 0, k < 41, k == 41}});
        for (int j = 1; j <= 11; ++j) {
            const bool last = j == 11;
            const bool shown = odd ? j % 2 == 0 : j % 2 == 1;
            m.push_back({start + 2050 + 300 * j,
                         {48.0f, shown, last ? black : red, last ? "0" : "", 41, j % 11, last, !last}});
        }
    }
    return m;
}

// One property change as the screen would see it, with the counters and
// the model's time at that moment: the only view into a tick while it runs.
struct Change {
    std::string control;
    ControlProp prop;
    int growStep, blinkCount;
    toolkit::Nanoseconds at = 0; // the model's time; not compared
    friend bool operator==(const Change& a, const Change& b) {
        return std::tie(a.control, a.prop, a.growStep, a.blinkCount) ==
               std::tie(b.control, b.prop, b.growStep, b.blinkCount);
    }
};

std::ostream& operator<<(std::ostream& os, const Change& c) {
    return os << c.control << " prop " << int(c.prop) << " at GrowStep " << c.growStep << " BlinkCount "
              << c.blinkCount << " at " << c.at << " ns";
}

class ChangeSpy final : public QuietPeer {
public:
    ChangeSpy(const Form1& form, std::vector<Change>& log) : form_(form), log_(log) {}
    toolkit::Lettering* lettering() override { return nullptr; }
    void controlChanged(toolkit::Control& c, ControlProp prop) override {
        log_.push_back({c.name(), prop, form_.GrowStep, form_.BlinkCount, form_.program().clock().eventTime()});
    }

private:
    const Form1& form_;
    std::vector<Change>& log_;
};

// Every change of the set-up window's controls, as its peer hears of it.
struct SpyOnSetup final : toolkit::PeerFactory {
    explicit SpyOnSetup(std::vector<Change>& log) : log(log) {}
    std::unique_ptr<toolkit::WindowPeer> createPeer(toolkit::Window& w) override {
        const auto* form = dynamic_cast<const Form1*>(&w);
        return form ? std::make_unique<ChangeSpy>(*form, log) : nullptr;
    }
    std::vector<Change>& log;
};

// At every screen refresh rate the ticks keep their nominal times, hand-overs
// included: a timer enabled in a tick counts from that tick's own time, not
// from the frame that delivered it. Between frames the screen shows the
// state of the last frame; with no refresh every tick comes at its time.
class TitleAtRefresh : public testing::TestWithParam<double> {};

TEST_P(TitleAtRefresh, FollowsThreeCyclesMillisecondByMillisecond) {
    std::vector<Change> changes;
    SpyOnSetup spy(changes);
    Harness h(9600, 7200, &spy);
    h.clock.setRefresh(GetParam());
    const toolkit::Nanoseconds period = GetParam() > 0 ? std::llround(1e9 / GetParam()) : 1;
    h.start();
    const toolkit::Font windowFont = h.setup().font();
    const std::vector<Moment> timeline = expectedTimeline(3);
    ASSERT_EQ(timeline.back().at, 3 * cycleMs);

    auto next = timeline.begin();
    TitleState expected{};
    for (std::int64_t t = 0; t <= timeline.back().at + 49; ++t) {
        if (t > 0) h.advance(1);
        const toolkit::Nanoseconds lastFrame = t * toolkit::NanosecondsPerMs / period * period;
        while (next != timeline.end() && next->at * toolkit::NanosecondsPerMs <= lastFrame) expected = (next++)->state;
        const TitleState now = observe(h.setup());
        ASSERT_EQ(now, expected) << "at " << t << " ms";
        ASSERT_TRUE(now.tim1 != now.tim2) << "at " << t << " ms";
        ASSERT_TRUE(now.growStep >= 0 && now.growStep <= 41 && now.blinkCount >= 0 && now.blinkCount <= 10);
        toolkit::Font face = h.setup().Titlbl1.font();
        face.size = windowFont.size;
        ASSERT_EQ(face, windowFont) << "only the size changes, at " << t << " ms";
    }
    // 3 x (41 font sizes + 11 flips), plus colours and flags: it did run.
    ASSERT_GT(changes.size(), 3u * 52u);
    for (const Change& c : changes) {
        EXPECT_TRUE(c.control == "Titlbl1" || c.control == "Timlbl1") << c;
        EXPECT_TRUE(c.growStep >= 0 && c.growStep <= 41 && c.blinkCount >= 0 && c.blinkCount <= 11) << c;
        // Every change is made by a tick at its nominal time, to the nanosecond.
        const auto moment = std::find_if(timeline.begin(), timeline.end(), [&](const Moment& m) {
            return m.at * toolkit::NanosecondsPerMs == c.at;
        });
        EXPECT_NE(moment, timeline.end()) << c;
    }
}

INSTANTIATE_TEST_SUITE_P(Refresh, TitleAtRefresh, testing::Values(0.0, 60.0, 144.0),
                         [](const testing::TestParamInfo<double>& i) { return std::to_string(int(i.param)) + "Hz"; });

// Each handler's steps in order, seen through the changes they make and
// the counters at each change.
TEST(TitleAnimation, TicksRunTheirStepsInOrder) {
    struct Case {
        const char* tick;
        std::int64_t at;
        std::vector<Change> changes;
    };
    const std::vector<Case> cases = {
        {"first growth tick: flag empty, size before count", 50, {{"Titlbl1", ControlProp::Font, 0, 0}}},
        {"41st growth tick", 2050, {{"Titlbl1", ControlProp::Font, 40, 0}}},
        {"first blink tick: red, then flip, then count",
         2350,
         {{"Titlbl1", ControlProp::ForeColor, 41, 0}, {"Titlbl1", ControlProp::Visible, 41, 0}}},
        {"second blink tick: already red, flip before count", 2650, {{"Titlbl1", ControlProp::Visible, 41, 1}}},
        {"11th blink tick: flip, reset, black, flag",
         5350,
         {{"Titlbl1", ControlProp::Visible, 41, 10},
          {"Titlbl1", ControlProp::ForeColor, 41, 0},
          {"Timlbl1", ControlProp::Caption, 41, 0}}},
        {"restart tick: reset and empty flag, then 8 points",
         5400,
         {{"Timlbl1", ControlProp::Caption, 0, 0}, {"Titlbl1", ControlProp::Font, 0, 0}}},
    };
    std::vector<Change> changes;
    SpyOnSetup spy(changes);
    Harness h(9600, 7200, &spy);
    h.start();
    for (const Case& c : cases) {
        h.advance(c.at - 1 - h.clock.now());
        changes.clear();
        h.advance(1);
        EXPECT_EQ(changes, c.changes) << c.tick;
    }
}

// "OK" at any point of either phase: the set-up window goes with its
// timers, and the title never changes again. The window object outlives
// the unload until the event that unloaded it is over, so the clock is
// advanced inside that event: the window's own timers and title must stay
// as OK left them.
class TitleOk : public testing::TestWithParam<std::int64_t> {};

TEST_P(TitleOk, EndsTheAnimationAtOnce) {
    Harness h;
    h.start();
    toolkit::Input::click(h.setup().Selcmd1);
    h.advance(GetParam());
    Form1& setup = h.setup();
    toolkit::Input::deliver(h.program, [&] {
        toolkit::Input::click(setup.Okcmd1);
        ASSERT_FALSE(h.program.form1.exists());
        ASSERT_FALSE(setup.loaded());
        const TitleState atOk = observe(setup);
        h.advance(2 * cycleMs);
        EXPECT_FALSE(toolkit::ModelProbe::armed(h.clock, setup.Tim1));
        EXPECT_FALSE(toolkit::ModelProbe::armed(h.clock, setup.Tim2));
        EXPECT_EQ(observe(setup), atOk);
    });
    EXPECT_FALSE(h.program.form1.exists());
    EXPECT_FALSE(h.program.ended());
    EXPECT_EQ(toolkit::ModelProbe::windowCount(h.program), 1u);
}

// Mid-growth, the last moment before the hand-over tick, just after it,
// mid-blink, just after the 11th blink tick with the flag at "0", and in
// the hidden second growth phase.
INSTANTIATE_TEST_SUITE_P(Moments, TitleOk, testing::Values(1000, 2049, 2050, 3000, 5350, 7000));

} // namespace
