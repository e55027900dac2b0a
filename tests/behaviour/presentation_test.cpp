// What the lock window asks its screen to draw, frame by frame, on the test
// clock with a 60 Hz refresh: at most one presentation per frame, none when
// nothing moved, and each one exactly the moved pictures' old and new
// places, so that every frame shows each picture whole at its place. A
// screen that waits for its compositor's call gets the frame at the call.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "app/mirufea.h"
#include "support/harness.h"
#include "support/quiet_peer.h"
#include "toolkit/contract/input.h"
#include "toolkit/testing/test_clock.h"
#include "toolkit/testing/test_screen.h"
#include "toolkit/testing/model_probe.h"

using namespace toolkit;

namespace {

// A screen that remembers where it drew each picture and checks every
// region it is handed against the model at that moment.
struct ScreenPeer final : QuietPeer {
    ScreenPeer(Window& w, std::vector<std::string>& faults, long& presents, const bool& holding)
        : window(w), faults(faults), presents(presents), holding(holding) {}

    bool takesFrame() override { return !holding; }

    void present(std::span<const Area> region) override {
        ++presents;
        std::vector<Area> expected;
        for (auto& c : window.controls()) {
            if (c->kind() != ControlKind::Image) continue;
            const Area now = c->showing() ? Area{c->left(), c->top(), c->width(), c->height()} : Area{};
            const Area before = drawn[c.get()];
            if (now == before) continue;
            if (before.width > 0) expected.push_back(before);
            if (now.width > 0) expected.push_back(now);
            drawn[c.get()] = now;
        }
        std::vector<Area> got(region.begin(), region.end());
        const auto order = [](const Area& a, const Area& b) {
            return std::tie(a.left, a.top, a.width, a.height) < std::tie(b.left, b.top, b.width, b.height);
        };
        std::sort(got.begin(), got.end(), order);
        std::sort(expected.begin(), expected.end(), order);
        if (got != expected) faults.push_back("region of " + std::to_string(got.size()) + " places, moved pictures " +
                                              std::to_string(expected.size()));
        if (got.empty()) faults.push_back("presented nothing");
    }

    // The first frame of a shown window: every picture where it is now.
    void show(Control*) override {
        for (auto& c : window.controls())
            if (c->kind() == ControlKind::Image && c->showing() && drawn[c.get()] != c->area())
                faults.push_back("shown without " + c->name() + " at its place");
    }

    Window& window;
    std::vector<std::string>& faults;
    long& presents;
    const bool& holding;
    std::map<const Control*, Area> drawn;
};

struct Screens final : PeerFactory {
    std::unique_ptr<WindowPeer> createPeer(Window& w) override {
        return std::make_unique<ScreenPeer>(w, faults, presents, holding);
    }
    std::vector<std::string> faults;
    long presents = 0;
    bool holding = false; // the screens wait for their compositor's call
};

// The program on a 60 Hz screen, "Select" clicked.
struct SelectedAt60Hz {
    SelectedAt60Hz() {
        clock.setRefresh(60);
        program.start();
        Input::click(program.form1().Selcmd1);
    }
    TestClock clock;
    TestScreen screen{9600, 7200};
    Screens screens;
    Mirufea program{{clock, screen, &screens}};
};

struct Presenting : ::testing::Test, SelectedAt60Hz {
    Presenting() { Input::click(program.form1().Okcmd1); }
    Form2& lock() { return *program.form2.get(); }
};

TEST_F(Presenting, OncePerFrameExactlyWhereThePicturesMoved) {
    clock.advance(0); // the frame of "OK": showing the window presented it already
    const std::uint64_t frames = ModelProbe::frames(clock);
    const long presents = screens.presents;
    for (int i = 0; i < 2000; ++i) { // 14 s, the set-up window's frames among them
        clock.advance(7);
        if (i % 50 == 0) Harness::pressSurface(lock(), RightButton);
    }
    EXPECT_EQ(screens.faults, std::vector<std::string>{});
    // The airliner moves at every frame: every frame presents, once.
    EXPECT_EQ(screens.presents - presents, static_cast<long>(ModelProbe::frames(clock) - frames));
    EXPECT_GE(ModelProbe::frames(clock) - frames, 839u);
}

// The lock window made by an option click drifts hidden; "OK" shows it
// between two frames, at any moment, and its first frame has both pictures
// at their current places.
TEST(PresentingAtShow, TheFirstFrameHasThePicturesWhereTheyAre) {
    for (const std::int64_t beforeOk : {3, 16, 21, 1000}) {
        SelectedAt60Hz at;
        Input::click(at.program.form1().Opt1(1));
        at.clock.advance(beforeOk);
        at.clock.advanceNs(5'000'000); // between frames: the drift moved since the last one
        Input::click(at.program.form1().Okcmd1);
        EXPECT_EQ(at.screens.faults, std::vector<std::string>{}) << beforeOk << " ms after the option";
    }
}

TEST_F(Presenting, NothingWhenNothingMoved) {
    clock.advance(100);
    lock().Tim1.setEnabled(false);
    lock().Tim2.setEnabled(false);
    clock.advance(100);
    const long presents = screens.presents;
    const std::uint64_t frames = ModelProbe::frames(clock);
    clock.advance(20000); // the cursor timer still ticks, twice
    Input::keyPressed(lock(), 'A', 0);
    clock.advance(100);
    EXPECT_EQ(screens.presents, presents);
    EXPECT_LE(ModelProbe::frames(clock) - frames, 3u); // and the program sleeps in between
    EXPECT_EQ(screens.faults, std::vector<std::string>{});
}

// Until the screen calls, the airliner is where the last frame showed it,
// and a press on its place in the model misses; the call presents it there.
TEST_F(Presenting, AFrameTheScreenHoldsComesOutAtItsCall) {
    clock.advance(100);
    Control& airliner = lock().Img1;
    const Area shown = ModelProbe::presentation(lock()).shown(airliner).value();
    const long presents = screens.presents;
    screens.holding = true;
    clock.advance(500);
    const float x = airliner.left() + airliner.width() / 2, y = airliner.top() + airliner.height() / 2;
    ASSERT_FALSE(shown.contains(x, y)) << "the airliner did not move off its place";
    EXPECT_EQ(screens.presents, presents);
    EXPECT_EQ(ModelProbe::presentation(lock()).shown(airliner), shown);
    EXPECT_EQ(ModelProbe::controlAt(lock(), x, y), nullptr);
    EXPECT_EQ(ModelProbe::controlAt(lock(), shown.left + 1, shown.top + 1), &airliner);

    screens.holding = false;
    const Nanoseconds call = clock.time();
    Input::frameCalled(lock());
    EXPECT_EQ(screens.presents, presents + 1);
    EXPECT_EQ(screens.faults, std::vector<std::string>{}); // the region: the place shown and the new one
    EXPECT_EQ(ModelProbe::controlAt(lock(), x, y, call), &airliner);
    EXPECT_EQ(ModelProbe::controlAt(lock(), x, y, call - 2 * NanosecondsPerMs), nullptr);
}

} // namespace
