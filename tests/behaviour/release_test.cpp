// The lock window: its layout, its load step and the two ways out.
#include <gtest/gtest.h>

#include "pictures/pictures.h"
#include "support/harness.h"
#include "toolkit/contract/input.h"
#include "toolkit/testing/model_probe.h"

using namespace toolkit;

namespace {

// Starts the program and picks a mode: -1 none, 0 key, 1 click only.
Harness& lockWith(Harness& h, int option) {
    h.start();
    Input::click(h.setup().Selcmd1);
    if (option >= 0) Input::click(h.setup().Opt1(option));
    Input::click(h.setup().Okcmd1);
    return h;
}

// The window's icon is the set-up window's own picture, and the mouse
// icon the one Moimg2 holds: one picture each, not copies.
TEST(LockWindow, SharesItsPictures) {
    Harness h;
    h.start();
    const Picture* setupIcon = h.setup().settings().icon;
    Input::click(h.setup().Selcmd1);
    Input::click(h.setup().Okcmd1);
    Form2& f = h.lock();
    EXPECT_EQ(f.settings().icon, setupIcon);
    EXPECT_EQ(f.mouseIcon(), f.Moimg2.picture());
    EXPECT_EQ(f.Moimg1.picture(), &pictures::blackSquareIcon());
}

TEST(LockWindow, LoadStepPutsPic1BeyondTheScreenAndStartsTheTimers) {
    Harness h(12000, 9000); // 800 x 600 pixels
    h.start();
    Input::click(h.setup().Selcmd1);
    Input::click(h.setup().Opt1(1));
    Form2& f = h.lock();
    EXPECT_FALSE(f.shown());
    EXPECT_EQ(f.Pic1.left(), 13000.f);
    EXPECT_EQ(f.Pic1.top(), 10000.f);
    EXPECT_TRUE(f.Pic1.visible());
    EXPECT_TRUE(f.Tim1.enabled() && f.Tim2.enabled() && f.Tim3.enabled());
    // Before their first ticks the pictures stand where they were created.
    EXPECT_EQ((std::array{f.Img1.left(), f.Img1.top(), f.Img2.left(), f.Img2.top()}),
              (std::array{1080.f, 600.f, 360.f, 3720.f}));
}

TEST(LockWindow, OkShowsTheWindowAnOptionCreatedWithoutLoadingItAgain) {
    Harness h(12000, 9000);
    h.start();
    Input::click(h.setup().Selcmd1);
    Input::click(h.setup().Opt1(0));
    Form2* created = h.program.form2.get();
    h.screen.resize(15360, 11520); // a second load step would move Pic1 again
    h.advance(7);
    Input::click(h.setup().Okcmd1);
    EXPECT_EQ(h.program.form2.get(), created);
    EXPECT_EQ(created->Pic1.left(), 13000.f);
    EXPECT_TRUE(created->shown());
    EXPECT_EQ(created->Img1.left(), 100.f); // one horizontal tick so far, not restarted
}

// Key codes are those of the upper-case letter whatever Shift or Caps Lock
// say; the shift state is never consulted.
TEST(LockWindow, ReleaseLetterEndsTheProgramOnlyInKeyMode) {
    struct Case {
        int option;
        std::int16_t key, shift;
        bool ends;
    };
    const std::int16_t Q = 'Q';
    const Case cases[] = {
        {0, Q, 0, true},
        {0, Q, ShiftKey, true},
        {0, Q, CtrlKey | AltKey, true},
        {0, Q, ShiftKey | CtrlKey | AltKey, true},
        {0, 'q', 0, false}, // not a key code: letter keys report upper case
        {0, 'A', 0, false},
        {0, 27, 0, false},
        {0, 13, 0, false},
        {1, Q, 0, false},
        {-1, Q, 0, false},
    };
    for (const Case& c : cases) {
        Harness h;
        Input::keyPressed(lockWith(h, c.option).lock(), c.key, c.shift);
        EXPECT_EQ(h.program.ended(), c.ends) << "option " << c.option << " key " << c.key << " shift " << c.shift;
    }
}

TEST(LockWindow, PlanetClickEndsTheProgramInEveryMode) {
    for (int option : {-1, 0, 1}) {
        Harness h;
        Form2& f = lockWith(h, option).lock();
        Harness::clickAt(f.Img1); // the airliner does nothing
        EXPECT_FALSE(h.program.ended());
        ASSERT_EQ(ModelProbe::controlAt(f, f.Img2.left() + 240, f.Img2.top() + 240), &f.Img2);
        Harness::clickAt(f.Img2);
        EXPECT_TRUE(h.program.ended()) << option;
        EXPECT_EQ(ModelProbe::windowCount(h.program), 0u);
    }
}

TEST(LockWindow, NothingRunsAfterTheEnd) {
    Harness h;
    Form2& f = lockWith(h, 0).lock();
    int ticks = 0;
    for (Timer* t : {&f.Tim1, &f.Tim2, &f.Tim3}) t->onTimer = [&ticks] { ++ticks; };
    h.advance(50);
    const int before = ticks;
    Input::keyPressed(f, 'Q', 0); // the window goes with the program
    ASSERT_TRUE(h.program.ended());
    h.advance(20000);
    EXPECT_EQ(ticks, before);
    EXPECT_GT(before, 0);
}

} // namespace
