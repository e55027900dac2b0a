// The lock window's cursor on the test clock: the shuttle after creation
// and after each press on the window, the black square ten seconds after
// the load step or the last press. Times are ms after the load step.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "support/harness.h"
#include "toolkit/contract/input.h"

using toolkit::MousePointer;

namespace {

enum class Do {
    ExpectShuttle,
    ExpectBlack,
    PressLeft,
    PressRight,
    PressMiddle,
    PressShifted, // left button with Shift and Ctrl, at the window's corner
    ClickImg1,
    Keys,           // letters, Enter, Shift; never the release letter in key mode
    PressSetup,     // a press on the set-up window's own surface
    Ok,             // "OK" on the set-up window: shows the lock window
    PointerDefault, // someone else's pointer; each handler must set custom again
    Stall4s,        // the machine stops the program for 4 s; the next step comes after it
};

struct Step {
    std::int64_t at;
    Do what;
};

struct Scenario {
    const char* name;
    bool optionClickFirst; // the lock window is created by an option click, "OK" comes later
    std::vector<Step> steps;
};

void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

class CursorTimeline : public ::testing::TestWithParam<Scenario> {
protected:
    // Reveals the options and creates the lock window at time 0, by an
    // option click (click-only mode) or by "OK".
    void startAtLoadStep(bool optionClickFirst) {
        h.start();
        toolkit::Input::click(h.setup().Selcmd1);
        if (optionClickFirst)
            toolkit::Input::click(h.setup().Opt1(1));
        else
            toolkit::Input::click(h.setup().Okcmd1);
        ASSERT_TRUE(h.program.form2.exists());
        t0 = h.clock.now();
    }

    void expectIcon(const toolkit::Control& holder) {
        Form2& w = h.lock();
        ASSERT_NE(holder.picture(), nullptr);
        EXPECT_EQ(w.mouseIcon(), holder.picture()) << "the icon is not " << holder.name() << "'s picture";
        EXPECT_EQ(w.mousePointer(), MousePointer::Custom);
    }

    void run(const Step& s) {
        SCOPED_TRACE(::testing::Message() << "at " << s.at << " ms");
        h.advance(t0 + s.at - h.clock.now());
        Form2& w = h.lock();
        switch (s.what) {
        case Do::ExpectShuttle: expectIcon(w.Moimg2); break;
        case Do::ExpectBlack: expectIcon(w.Moimg1); break;
        case Do::PressLeft: Harness::pressSurface(w, toolkit::LeftButton); break;
        case Do::PressRight: Harness::pressSurface(w, toolkit::RightButton); break;
        case Do::PressMiddle: Harness::pressSurface(w, toolkit::MiddleButton); break;
        case Do::PressShifted: Harness::pressSurface(w, toolkit::LeftButton, toolkit::ShiftKey | toolkit::CtrlKey); break;
        case Do::ClickImg1: Harness::clickAt(w.Img1); break;
        case Do::Keys:
            for (int key : {int{'A'}, int{'Z'}, 13, 16, 32}) toolkit::Input::keyPressed(w, static_cast<std::int16_t>(key), 0);
            toolkit::Input::keyPressed(w, Form2::ReleaseLetter, toolkit::ShiftKey); // click-only mode: no release
            break;
        case Do::PressSetup: Harness::pressSurface(h.setup(), toolkit::LeftButton); break;
        case Do::Ok: toolkit::Input::click(h.setup().Okcmd1); break;
        case Do::PointerDefault: w.setMousePointer(MousePointer::Default); break;
        case Do::Stall4s: h.clock.stall(4000); break;
        }
        ASSERT_FALSE(h.program.ended());
    }

    Harness h;
    std::int64_t t0 = 0;
};

TEST_P(CursorTimeline, FollowsLoadStepAndPresses) {
    const Scenario& s = GetParam();
    startAtLoadStep(s.optionClickFirst);
    ASSERT_NE(h.lock().Moimg1.picture(), h.lock().Moimg2.picture());
    for (const Step& step : s.steps) {
        run(step);
        if (HasFatalFailure()) return;
    }
}

using enum Do;

const Scenario scenarios[] = {
    {"BlackSquareTenSecondsAfterLoadStep", false,
     {{0, ExpectShuttle}, {9999, ExpectShuttle}, {10000, ExpectBlack}}},
    {"RepeatedTicksKeepBlackSquare", false,
     {{10000, ExpectBlack}, {19999, ExpectBlack}, {20000, ExpectBlack}, {45000, ExpectBlack}}},
    {"EachHandlerSetsPointerCustom", false,
     {{9999, PointerDefault}, {10000, ExpectBlack}, {12000, PointerDefault}, {12000, PressLeft},
      {12000, ExpectShuttle}, {21999, PointerDefault}, {22000, ExpectBlack}}},
    {"PressBringsShuttleForTenSeconds", false,
     {{12000, ExpectBlack}, {12000, PressLeft}, {12000, ExpectShuttle}, {21999, ExpectShuttle},
      {22000, ExpectBlack}}},
    {"PressesEveryFourSecondsKeepShuttle", false,
     {{4000, PressLeft}, {8000, PressLeft}, {12000, PressLeft}, {16000, PressLeft}, {25999, ExpectShuttle},
      {26000, ExpectBlack}}},
    {"RightButtonCounts", false,
     {{5000, PressRight}, {14999, ExpectShuttle}, {15000, ExpectBlack}, {17000, PressRight},
      {17000, ExpectShuttle}, {27000, ExpectBlack}}},
    {"MiddleButtonCounts", false,
     {{5000, PressMiddle}, {14999, ExpectShuttle}, {15000, ExpectBlack}, {17000, PressMiddle},
      {17000, ExpectShuttle}, {27000, ExpectBlack}}},
    {"ShiftStateAndPositionDoNotMatter", false,
     {{12000, PressShifted}, {21999, ExpectShuttle}, {22000, ExpectBlack}}},
    {"Img1ClickChangesNothing", false,
     {{5000, ClickImg1}, {9999, ExpectShuttle}, {10000, ExpectBlack}, {12000, ClickImg1}, {12000, ExpectBlack}}},
    {"KeysChangeNothing", false,
     {{5000, Keys}, {9999, ExpectShuttle}, {10000, ExpectBlack}, {12000, Keys}, {12000, ExpectBlack}}},
    {"ShownWithinTenSecondsCountsFromLoadStep", true,
     {{3000, Ok}, {3000, ExpectShuttle}, {9999, ExpectShuttle}, {10000, ExpectBlack}}},
    {"ShownLateIsBlackUntilFirstPress", true,
     {{5000, PressSetup}, {9999, PressSetup}, {10000, ExpectBlack}, {11500, PressSetup}, {12000, Ok},
      {12000, ExpectBlack}, {12500, PressLeft}, {12500, ExpectShuttle}, {22499, ExpectShuttle},
      {22500, ExpectBlack}}},
    // The tick due during a stall comes late, once, as the program resumes;
    // the timer stays on its 10 s marks, and a press still restarts it.
    {"StallAcrossTheTickBringsBlackSquareAtResume", false,
     {{2000, PressLeft}, {10100, ExpectShuttle}, {10100, Stall4s}, {14100, ExpectBlack}, {15000, PressLeft}, {15000, ExpectShuttle},
      {24999, ExpectShuttle}, {25000, ExpectBlack}}},
    {"StallBeforeTheTickLeavesItOnTime", false,
     {{2000, PressLeft}, {5000, Stall4s}, {9000, ExpectShuttle}, {11999, ExpectShuttle}, {12000, ExpectBlack}}},
};

INSTANTIATE_TEST_SUITE_P(Cursor, CursorTimeline, ::testing::ValuesIn(scenarios),
                         [](const auto& info) { return info.param.name; });

} // namespace
