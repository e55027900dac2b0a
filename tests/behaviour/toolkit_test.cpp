// The window-and-control layer on its own: timers on the test clock,
// creation on first reference, unloading and the program's end.
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/table_window.h"
#include "toolkit/model/program.h"
#include "toolkit/contract/input.h"
#include "toolkit/testing/test_clock.h"
#include "toolkit/testing/test_screen.h"
#include "toolkit/testing/model_probe.h"

using namespace toolkit;

namespace {

// The two "Pick" rows share a name and are told apart by index. "Fast" runs from the moment the
// window is created, while "Slow" stays off until a test enables it, so each test chooses its own
// starting point for the 25 ms ticks.
const ControlRow testLayout[] = {
    {.name = "Fast", .kind = ControlKind::Timer, .interval = 5, .enabled = true},
    {.name = "Slow", .kind = ControlKind::Timer, .interval = 25, .enabled = false},
    {.name = "Box", .kind = ControlKind::Frame, .visible = false},
    {.name = "Pick", .kind = ControlKind::OptionButton, .index = 0, .container = "Box", .tabIndex = 2},
    {.name = "Pick", .kind = ControlKind::OptionButton, .index = 1, .container = "Box", .tabIndex = 1},
    {.name = "Go", .kind = ControlKind::CommandButton, .tabIndex = 3},
    {.name = "Hidden", .kind = ControlKind::CommandButton, .visible = false, .tabIndex = 0},
};

// A window that records its events as text.
struct Probe : TableWindow {
    // The base class builds the controls from the table first, so the lookups by name here find
    // them. The handlers capture this, and log is a reference, so the vector has to outlive the
    // window.
    Probe(Program& p, std::vector<std::string>& log) : TableWindow(p, {}, testLayout), log(log) {
        timer("Fast").onTimer = [this] { record("fast"); };
        timer("Slow").onTimer = [this] { record("slow"); };
        // The handler still uses the window's program and log after unload(), so the window object
        // has to last until the handler returns.
        control("Go").onClick = [this] {
            unload();
            record("after unload"); // still runs: the handler goes on to its end
        };
    }
    void Load() override { record("load"); }
    void KeyDown(std::int16_t key, std::int16_t) override { record("key " + std::to_string(key)); }
    // Entries read "25 slow": the test clock's time in milliseconds, then the event. The cast is
    // unchecked, so a Probe may only belong to a program that runs on a TestClock.
    void record(std::string s) { log.push_back(std::to_string(static_cast<const TestClock&>(program().clock()).now()) + " " + s); }
    std::vector<std::string>& log;
};

// Member order matters: program and probe use the clock, screen and log declared above them, and
// destruction in reverse order takes the window and the program down first.
struct ToolkitTest : ::testing::Test {
    TestClock clock;
    TestScreen screen{12000, 9000};
    std::vector<std::string> log;
    bool endHookCalled = false;
    // The null third member means no peer factory, so these tests run on the model without native
    // windows.
    Program program{{clock, screen, nullptr, [this] { endHookCalled = true; }}};
    FormRef<Probe> probe{program, [this] { return std::make_unique<Probe>(program, log); }};
};

TEST_F(ToolkitTest, FirstReferenceCreatesAndLoadsOnce) {
    EXPECT_FALSE(probe.exists());
    Probe& first = probe();
    Probe& again = probe();
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(log, std::vector<std::string>{"0 load"});
}

TEST_F(ToolkitTest, TimersTickOneIntervalAfterEnablingAndRestartWhenReEnabled) {
    probe();
    Timer& slow = probe().timer("Slow");
    clock.advance(3);
    slow.setEnabled(true); // at 3: ticks at 28, 53, ...
    clock.advance(30);     // to 33
    slow.setEnabled(false);
    slow.setEnabled(true); // restarted at 33: next at 58, not 53
    // Stops one millisecond short of 58. Had the first lattice (28, 53) survived the restart, a
    // "53 slow" entry would be in the log by now.
    clock.advance(24);     // to 57
    std::vector<std::string> slowTicks;
    // "Fast" writes to the same log every 5 ms, so its entries are filtered out.
    for (auto& e : log)
        if (e.ends_with("slow")) slowTicks.push_back(e);
    EXPECT_EQ(slowTicks, (std::vector<std::string>{"28 slow"}));
    clock.advance(1);
    // 58 is no multiple of 5, so "Fast" last ticked at 55 and the newest entry can only be the
    // slow one.
    EXPECT_EQ(log.back(), "58 slow");
    // Enabling an enabled timer restarts nothing.
    slow.setEnabled(true);
    clock.advance(25);
    EXPECT_EQ(log.back(), "83 slow");
}

TEST_F(ToolkitTest, TimersTickInTimeOrderWhileHidden) {
    probe();
    probe().timer("Slow").setEnabled(true);
    clock.advance(25);
    EXPECT_FALSE(probe().shown());
    // Both timers are due at 25, and the fast tick is expected first.
    EXPECT_EQ(log, (std::vector<std::string>{"0 load", "5 fast", "10 fast", "15 fast", "20 fast", "25 fast", "25 slow"}));
}

TEST_F(ToolkitTest, UnloadInOwnHandlerRunsToItsEndThenStopsEverything) {
    Probe& p = probe();
    // The click runs the handler before it returns. From here on the test asks through probe, not
    // p, because the window is unloaded.
    Input::click(p.control("Go"));
    EXPECT_FALSE(probe.exists());
    EXPECT_EQ(log.back(), "0 after unload");
    const auto before = log.size();
    // Long enough for 200 ticks of "Fast", had its timer survived the unloading.
    clock.advance(1000);
    EXPECT_EQ(log.size(), before);
    EXPECT_FALSE(program.ended()); // unloading is not the end
}

TEST_F(ToolkitTest, EndIsImmediateAndFinal) {
    // With "Slow" enabled too, both timers are running when the program ends.
    probe().timer("Slow").setEnabled(true);
    program.end();
    EXPECT_TRUE(program.ended());
    EXPECT_TRUE(endHookCalled);
    EXPECT_EQ(ModelProbe::windowCount(program), 0u);
    clock.advance(1000); // no timer ticks
    bool delivered = false;
    Input::deliver(program, [&] { delivered = true; }); // nor does any other event
    EXPECT_FALSE(delivered);
    EXPECT_EQ(log, std::vector<std::string>{"0 load"});
}

TEST_F(ToolkitTest, OptionButtonsAreOneChoicePerContainer) {
    Probe& p = probe();
    Input::click(p.control("Pick", 0)); // in a hidden frame: not on screen, no choice
    EXPECT_FALSE(p.control("Pick", 0).value());
    // Showing the frame is enough to make the buttons inside it clickable.
    p.control("Box").setVisible(true);
    Input::click(p.control("Pick", 0));
    Input::click(p.control("Pick", 1));
    EXPECT_FALSE(p.control("Pick", 0).value());
    EXPECT_TRUE(p.control("Pick", 1).value());
}

TEST_F(ToolkitTest, ShowFocusesFirstVisibleControlThatTakesFocus) {
    Probe& p = probe();
    // In tab order come "Hidden" (0), Pick(1), Pick(0) and then "Go" (3), so the first three must
    // be passed over.
    p.show();
    // The options sit in a hidden frame, and "Hidden" is hidden.
    EXPECT_EQ(p.focus(), &p.control("Go"));
}

TEST_F(ToolkitTest, ClosingTheLastShownWindowEndsTheProgram) {
    Probe& p = probe();
    p.show();
    // This window was shown; the unloading test never shows its window, and there the program goes
    // on.
    Input::closeRequested(p);
    EXPECT_TRUE(program.ended());
}

// A command button keeps the platform's face on every platform: a row or a
// change that colours one is refused at once, naming the button; an option
// button takes its own colours.
TEST_F(ToolkitTest, ACommandButtonHasNoColoursOfItsOwn) {
    const struct {
        ControlRow row;
        bool refused;
    } cases[] = {
        {{.name = "Back", .kind = ControlKind::CommandButton, .backColor = Rgb{255, 0, 0}}, true},
        {{.name = "Fore", .kind = ControlKind::CommandButton, .foreColor = Rgb{255, 0, 0}}, true},
        {{.name = "Plain", .kind = ControlKind::CommandButton}, false},
        {{.name = "Option", .kind = ControlKind::OptionButton, .backColor = Rgb{255, 0, 0}, .foreColor = Rgb{0, 0, 255}},
         false},
    };
    for (const auto& c : cases) {
        // Each case gets a window of one row, so an exception can only come from that row.
        const ControlRow rows[] = {c.row};
        try {
            TableWindow w(program, {}, rows);
            // Reached only when the constructor did not throw, so a row that should be refused
            // fails here.
            EXPECT_FALSE(c.refused) << c.row.name << " was made";
        } catch (const std::invalid_argument& e) {
            EXPECT_TRUE(c.refused) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.row.name), std::string::npos) << e.what();
        }
    }
    Probe& p = probe();
    EXPECT_THROW(p.control("Go").setForeColor({255, 0, 0}), std::invalid_argument);
    // The refused change must leave the button without a colour, not half applied.
    EXPECT_EQ(p.control("Go").foreColor(), std::nullopt);
    p.control("Pick", 0).setForeColor({255, 0, 0});
    EXPECT_EQ(p.control("Pick", 0).foreColor(), (Rgb{255, 0, 0}));
}

// 9450.5 goes down to 9450 but 9451.5 goes up to 9452. Rounding halves up would give 9451 for the
// first, and rounding them away from zero would turn -0.5 into -1.
TEST(RoundHalfEven, ExactHalvesGoToTheEvenNeighbour) {
    const std::array<std::pair<double, std::int64_t>, 6> cases{
        {{9450.5, 9450}, {9451.5, 9452}, {9600.5, 9600}, {9601.5, 9602}, {-0.5, 0}, {-1.5, -2}}};
    for (auto [in, out] : cases) EXPECT_EQ(roundHalfEven(in), out) << in;
}

} // namespace
