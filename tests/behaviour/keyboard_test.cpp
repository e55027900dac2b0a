// The keyboard, as the model decides it for every platform: where the
// focus goes when its control leaves, what Tab, Space, Enter and the arrow
// keys do on the set-up window, and which key counts as which letter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/harness.h"
#include "support/table_window.h"
#include "toolkit/contract/input.h"
#include "toolkit/testing/test_clock.h"
#include "toolkit/testing/test_screen.h"

using namespace toolkit;

namespace {

// Turns a focus pointer into the text that the expected columns hold. Null becomes "-", and a
// control with an index of 0 or more gets it in brackets, so the second option button reads
// "Opt1(1)", while a control with a negative index reads as its bare name.
std::string nameOf(const Control* c) {
    if (!c) return "-";
    return c->index() >= 0 ? c->name() + "(" + std::to_string(c->index()) + ")" : c->name();
}

// Four buttons, the last in a frame; tab order A, B, C, D.
const ControlRow focusLayout[] = {
    {.name = "A", .kind = ControlKind::CommandButton, .tabIndex = 0},
    {.name = "C", .kind = ControlKind::CommandButton, .tabIndex = 2},
    {.name = "B", .kind = ControlKind::CommandButton, .tabIndex = 1},
    {.name = "Box", .kind = ControlKind::Frame, .tabIndex = 3},
    {.name = "D", .kind = ControlKind::CommandButton, .container = "Box", .tabIndex = 4},
};

// The layout lists C before B although B has the lower tab index, so a focus that moved by
// creation order would go from B to D and fail the cases that expect C.
struct Buttons : TableWindow {
    explicit Buttons(Program& p) : TableWindow(p, {}, focusLayout) {}
};

// Each case puts the focus on one control, applies its changes in turn and compares where the
// focus ends. Hiding and disabling must count alike, and a control inside a hidden frame must
// count as hidden, though its own visible flag is never touched.
TEST(Focus, MovesOnInTabOrderWhenItsControlIsHiddenOrDisabled) {
    struct Change {
        const char* control;
        bool hide; // else disable
    };
    struct Case {
        const char* name;
        const char* focus;            // where the focus is first
        std::vector<Change> changes;  // in this order
        const char* expected;         // where it is then; "-": the window keeps it
    };
    // The order of changes matters. With C hidden first, hiding B must skip C and reach D, as the
    // frame Box between them takes no focus. In the last case Box takes D with it, so once C goes
    // too no control is left and the focus is null.
    const Case cases[] = {
        {"hidden: the next one", "B", {{"B", true}}, "C"},
        {"disabled: the next one", "B", {{"B", false}}, "C"},
        {"the next one is hidden too: the one after", "B", {{"C", true}, {"B", true}}, "D"},
        {"the last one: round to the first", "D", {{"D", true}}, "A"},
        {"its frame hidden", "D", {{"Box", true}}, "A"},
        {"another control hidden: it stays", "B", {{"A", true}, {"D", false}}, "B"},
        {"nothing left", "C", {{"A", true}, {"B", false}, {"Box", true}, {"C", true}}, "-"},
    };
    // Clock, screen, program and window are made anew for each case, so no hidden or disabled
    // control carries over into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestClock clock;
        TestScreen screen{9600, 7200};
        Program program{{clock, screen}};
        FormRef<Buttons> ref(program, [&] { return std::make_unique<Buttons>(program); });
        Buttons& w = ref();
        w.show();
        // Showing the window gives it a focus of its own, so the case's starting control has to
        // take it afterwards and before the first change.
        Input::focusTaken(w.control(c.focus));
        for (const Change& change : c.changes) {
            if (change.hide) w.control(change.control).setVisible(false);
            else w.control(change.control).setEnabled(false);
        }
        EXPECT_EQ(nameOf(w.focus()), c.expected);
    }
}

// The set-up window driven by the keyboard alone, from its start.
TEST(SetupKeyboard, KeysFromTheStart) {
    // The flags are given short names to keep the key lists below readable; a press without one
    // has a shift state of 0.
    constexpr std::int16_t Shift = ShiftKey, Ctrl = CtrlKey, Alt = AltKey;
    struct Press {
        std::int16_t key, shift = 0;
    };
    const Press space{Key::Space}, enter{Key::Enter}, tab{Key::Tab}, backTab{Key::Tab, Shift}, up{Key::Up},
        down{Key::Down}, left{Key::Left}, right{Key::Right};
    struct Case {
        const char* name;
        std::vector<Press> keys;
        const char* expected; // the focus, the release-mode flag, the lock shown
    };
    // The first Space presses Selcmd1, which moves the focus to Opt1(0) without choosing it: no
    // lock window exists yet and the flag reads "-". A second Space chooses the option, and the
    // flag becomes 0. Where OK is pressed with no option chosen, the caption is empty, hence the
    // two spaces in "- flag  lock".
    const Case cases[] = {
        {"Space on Select: the focus goes to the first option", {space}, "Opt1(0) flag - setup"},
        {"Enter on Select", {enter}, "Opt1(0) flag - setup"},
        {"Space twice: key mode", {space, space}, "Opt1(0) flag 0 setup"},
        {"Tab, Space: click only", {space, tab, space}, "Opt1(1) flag 1 setup"},
        {"two Tabs, Space: OK", {space, tab, tab, space}, "- flag  lock"},
        {"two Tabs, Enter: OK", {enter, tab, tab, enter}, "- flag  lock"},
        {"three Tabs: round to the first option", {space, tab, tab, tab, space}, "Opt1(0) flag 0 setup"},
        {"Shift+Tab from the first option: OK", {space, backTab, enter}, "- flag  lock"},
        {"Ctrl+Tab and Alt+Tab move nothing", {space, {Key::Tab, Ctrl}, {Key::Tab, Alt}, space},
         "Opt1(0) flag 0 setup"},
        {"Enter on an option chooses nothing", {space, enter}, "Opt1(0) flag - setup"},
        {"Down chooses the next option", {space, down}, "Opt1(1) flag 1 setup"},
        {"Right, too", {space, right}, "Opt1(1) flag 1 setup"},
        {"Down past the last: round to the first", {space, down, down}, "Opt1(0) flag 0 setup"},
        {"Up from the first: round to the last", {space, up}, "Opt1(1) flag 1 setup"},
        {"Left back", {space, right, left}, "Opt1(0) flag 0 setup"},
        {"arrows on a command button do nothing", {down, right}, "Selcmd1 flag - setup"},
        {"Space on OK after an arrow", {space, down, tab, space}, "- flag 1 lock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        h.start();
        for (const Press& p : c.keys) {
            // The set-up window is looked up again before each press, because an earlier key may
            // have closed it; a press with no window left is skipped.
            if (Window* w = h.program.form1.get()) Input::keyPressed(*w, p.key, p.shift);
        }
        const Form1* setup = h.program.form1.get();
        const Form2* lock = h.program.form2.get();
        // A flag of "-" means that no lock window exists, which differs from an existing one with
        // an empty caption. The last word needs the lock to be shown, not just created: after an
        // option is chosen it exists, yet the text still ends in "setup".
        const std::string seen = nameOf(setup ? setup->focus() : nullptr) + " flag " +
                                 (lock ? lock->Optlbl1.caption() : "-") + " " +
                                 (lock && lock->shown() ? "lock" : setup ? "setup" : "none");
        EXPECT_EQ(seen, c.expected);
    }
}

// Down has to do more than move the focus: it must turn the option on and run its click handler,
// seen here by the lock window that the handler creates but does not show.
TEST(SetupKeyboard, AnArrowRunsTheOptionsClickAsAMouseClickWould) {
    Harness h;
    h.start();
    Form1& f = h.setup();
    // Space on Selcmd1 brings the focus to Opt1(0) with nothing chosen, so the Down that follows
    // makes the first choice, and makes it on Opt1(1).
    Input::keyPressed(f, Key::Space, 0);
    Input::keyPressed(f, Key::Down, 0);
    EXPECT_TRUE(f.Opt1(1).value());
    EXPECT_FALSE(f.Opt1(0).value());
    ASSERT_TRUE(h.program.form2.exists()); // the first choice created the lock window
    EXPECT_FALSE(h.lock().shown());
}

// Which key code a key gives, from what the platform calls it and where it
// lies (PC scan codes: 0x10 is the US Q place, 0x1E the A place, 0x02 the
// 1 key, 0x1C Enter).
TEST(KeyCodes, LetterKeysCountByTheirUsPlaceWhenTheyAreNoLatinLetter) {
    // Neither code is a letter, so the place decides if it is a letter's place: 229 at 0x10 gives
    // Q, but at 0x02, the 1 key, it stays 229.
    constexpr std::int16_t processKey = 229, oemSemicolon = 186;
    struct Case {
        const char* name;
        std::int16_t key;
        KeyPlace place;
        std::int16_t code;
    };
    // A Latin letter from the platform wins over the place, so 'A' at 0x10 stays 'A'. With no key
    // code and no known place the result is 0.
    const Case cases[] = {
        {"US Q", 'Q', 0x10, 'Q'},
        {"AZERTY: A at the US Q place stays A", 'A', 0x10, 'A'},
        {"AZERTY: Q at the US A place stays Q", 'Q', 0x1E, 'Q'},
        {"Russian й at the Q place (no key code)", 0, 0x10, 'Q'},
        {"Russian ф at the A place", 0, 0x1E, 'A'},
        {"Greek ; at the Q place (Windows names it)", oemSemicolon, 0x10, 'Q'},
        {"an input method holds the key at the Q place", processKey, 0x10, 'Q'},
        {"an input method holds the 1 key", processKey, 0x02, processKey},
        {"the 1 key", '1', 0x02, '1'},
        {"Enter", Key::Enter, 0x1C, Key::Enter},
        {"place unknown", 0, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(keyCodeOf(c.key, c.place), c.code) << c.name;
}

// The same rule followed through the whole program: the key and its place go to the lock window,
// and the end of the program shows that it released.
TEST(KeyCodes, TheLockReleasesOnTheKeyAtTheQPlaceUnderEveryLayout) {
    struct Case {
        const char* name;
        std::int16_t key;
        KeyPlace place;
        bool releases;
    };
    const Case cases[] = {
        {"Cyrillic, or Greek on Linux: no key code", 0, 0x10, true},
        {"Greek, on Windows", 186, 0x10, true},
        {"AZERTY's Q, at the US A place", 'Q', 0x1E, true},
        {"input method on", 229, 0x10, true},
        {"AZERTY's A at the Q place", 'A', 0x10, false},
        {"Cyrillic at the W place", 0, 0x11, false},
    };
    for (const Case& c : cases) {
        // A releasing key ends the program, so each case starts a new one.
        Harness h;
        h.start();
        // The lock is reached in key mode by this order of clicks: select, the first option, then
        // OK.
        Input::click(h.setup().Selcmd1);
        Input::click(h.setup().Opt1(0));
        Input::click(h.setup().Okcmd1);
        // The place is passed along with the key, since a key code of 0 alone could not tell the Q
        // place, which releases, from the W place, which does not.
        Input::keyPressed(h.lock(), c.key, 0, c.place);
        EXPECT_EQ(h.program.ended(), c.releases) << c.name;
    }
}

} // namespace
