// The set-up window: its layout, "Select", the options and "OK".
#include <gtest/gtest.h>

#include "support/harness.h"
#include "toolkit/contract/input.h"
#include "toolkit/testing/model_probe.h"

using namespace toolkit;

namespace {

TEST(SetupWindow, SelectRevealsTheChoiceAndOk) {
    Harness h;
    h.start();
    Form1& f = h.setup();
    Input::click(f.Selcmd1);
    EXPECT_TRUE(f.Frame1.visible());
    EXPECT_TRUE(f.Opt1(0).showing());
    EXPECT_TRUE(f.Opt1(1).showing());
    EXPECT_FALSE(f.Selcmd1.visible());
    EXPECT_TRUE(f.Okcmd1.visible());
    EXPECT_FALSE(h.program.form2.exists()); // the lock window is not referred to yet
}

// The flag holds the last choice; the first choice creates the lock window.
TEST(SetupWindow, OptionsWriteTheReleaseModeFlag) {
    struct Case {
        std::vector<int> clicks;
        const char* flag;
    };
    const Case cases[] = {{{}, ""}, {{0}, "0"}, {{1}, "1"}, {{0, 1}, "1"}, {{1, 0}, "0"}, {{0, 0, 1, 1, 0}, "0"}};
    for (const Case& c : cases) {
        Harness h;
        h.start();
        Input::click(h.setup().Selcmd1);
        for (int i : c.clicks) Input::click(h.setup().Opt1(i));
        EXPECT_EQ(h.program.form2.exists(), !c.clicks.empty());
        Input::click(h.setup().Okcmd1);
        ASSERT_TRUE(h.program.form2.exists());
        EXPECT_EQ(h.lock().Optlbl1.caption(), c.flag) << c.clicks.size() << " clicks";
        EXPECT_TRUE(h.lock().shown());
        EXPECT_FALSE(h.program.form1.exists());
        EXPECT_FALSE(h.program.ended());
    }
}

TEST(SetupWindow, OkLeavesNoTickOfTheSetupWindow) {
    Harness h;
    h.start();
    h.advance(120); // mid-growth
    Input::click(h.setup().Selcmd1);
    // Counted here, not in the window that goes.
    int titleTicks = 0;
    for (Timer* t : {&h.setup().Tim1, &h.setup().Tim2})
        t->onTimer = [&titleTicks, tick = t->onTimer] { ++titleTicks, tick(); };
    h.advance(50);
    ASSERT_EQ(titleTicks, 1);
    Input::click(h.setup().Okcmd1);
    EXPECT_EQ(ModelProbe::windowCount(h.program), 1u);
    EXPECT_FALSE(h.program.form1.exists());
    h.advance(20000); // the lock window's own timers run on
    EXPECT_EQ(titleTicks, 1);
    EXPECT_FALSE(h.program.ended());
}

// Closing the set-up window through its frame ends the program, even when
// an option has created the (never shown) lock window.
TEST(SetupWindow, ClosingItBeforeOkEndsTheProgram) {
    for (bool chose : {false, true}) {
        Harness h;
        h.start();
        Input::click(h.setup().Selcmd1);
        if (chose) Input::click(h.setup().Opt1(0));
        Input::closeRequested(h.setup());
        EXPECT_TRUE(h.program.ended()) << chose;
        EXPECT_EQ(ModelProbe::windowCount(h.program), 0u);
    }
}

} // namespace
