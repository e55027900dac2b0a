// The set-up window: its layout, "Select", the options and "OK".
#include <gtest/gtest.h>

#include "support/harness.h"
#include "toolkit/input.h"

using namespace toolkit;

namespace {

TEST(SetupWindow, OpensAsLaidOut) {
    Harness h;
    h.start();
    Form1& f = h.setup();
    const WindowSettings& s = f.settings();
    EXPECT_EQ(s.caption, "ミルフェアドーガン");
    EXPECT_EQ((std::array{s.left, s.top, s.width, s.height}), (std::array{1125.f, 2070.f, 7020.f, 3285.f}));
    EXPECT_EQ(s.backColor, (Rgb{192, 255, 192}));
    EXPECT_EQ(s.font, (Font{.name = "ＭＳ Ｐゴシック", .size = 14.25f}));
    EXPECT_EQ(s.border, BorderStyle::Sizable);
    EXPECT_TRUE(f.shown());
    EXPECT_EQ(f.focus(), &f.Selcmd1);

    struct Row {
        Control* control;
        const char* container;
        float left, top, width, height;
        bool visible;
        int tab;
        const char* caption;
    };
    const Row rows[] = {
        {&f.Frame2, nullptr, 120, 1800, 1215, 1215, true, 8, ""},
        {&f.Okcmd1, "Frame2", 120, 720, 975, 375, false, 10, "OK"},
        {&f.Selcmd1, "Frame2", 120, 240, 975, 375, true, 9, "Select"},
        {&f.Frame1, nullptr, 1440, 1800, 1935, 1455, false, 0, ""},
        {&f.Opt1(1), "Frame1", 120, 840, 1695, 375, true, 2, "クリックのみ"},
        {&f.Opt1(0), "Frame1", 120, 360, 1695, 375, true, 1, "[ Q] キーで解除"},
        {&f.Titlbl1, nullptr, 120, 240, 2025, 285, true, 7, "ミルフェアドーガン"},
        {&f.Timlbl1, nullptr, 6600, 120, 375, 375, false, 6, ""},
        {&f.Label3, nullptr, 5880, 3000, 495, 255, true, 5, "Vek..."},
        {&f.Label2, nullptr, 5400, 2640, 375, 255, true, 4, "By"},
        {&f.Label1, nullptr, 4080, 2160, 1335, 375, true, 3, "Programing"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.control->name());
        EXPECT_EQ(r.control->container() ? r.control->container()->name() : "", r.container ? r.container : "");
        EXPECT_EQ((std::array{r.control->left(), r.control->top(), r.control->width(), r.control->height()}),
                  (std::array{r.left, r.top, r.width, r.height}));
        EXPECT_EQ(r.control->visible(), r.visible);
        EXPECT_EQ(r.control->tabIndex(), r.tab);
        EXPECT_EQ(r.control->caption(), r.caption);
    }
    // The credits and options draw in their own fonts; the rest in the window's.
    EXPECT_EQ(f.Label1.font().name, "ＭＳ 明朝");
    EXPECT_EQ(f.Label2.font().name, "@ＭＳ Ｐゴシック");
    EXPECT_EQ(f.Opt1(0).font().size, 9.75f);
    EXPECT_EQ(f.Frame1.font().name, "System");
    EXPECT_EQ(f.Selcmd1.font(), s.font);
    EXPECT_FALSE(f.Titlbl1.ownFont());
    // Every control fits in the client area.
    for (auto& c : f.controls()) {
        const float left = c->left() + (c->container() ? c->container()->left() : 0);
        const float top = c->top() + (c->container() ? c->container()->top() : 0);
        EXPECT_LE(left + c->width(), s.width) << c->name();
        EXPECT_LE(top + c->height(), s.height) << c->name();
    }
}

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
    EXPECT_EQ(h.program.windowCount(), 1u);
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
        EXPECT_EQ(h.program.windowCount(), 0u);
    }
}

} // namespace
