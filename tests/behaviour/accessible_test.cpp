// What a screen reader is told of the windows (toolkit/accessible/accessible.h): the
// window's caption, each frame, button, option, label and named picture
// with its role, name, state and place, as the user changes them, and
// what a screen reader's press does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/harness.h"
#include "toolkit/accessible/accessible.h"
#include "toolkit/contract/input.h"

using namespace toolkit;

namespace {

const char* roleName(AccessibleRole r) {
    switch (r) {
    case AccessibleRole::Grouping: return "grouping";
    case AccessibleRole::PushButton: return "button";
    case AccessibleRole::RadioButton: return "radio";
    case AccessibleRole::Label: return "label";
    case AccessibleRole::Graphic: return "graphic";
    }
    return "?";
}

// One line per node, its children indented under it: role, name, then
// the state's flags that are set.
void write(const AccessibleWindow& w, int parent, const std::string& indent, std::string& out) {
    for (int i : w.childrenOf(parent)) {
        const AccessibleNode& n = w.nodes[static_cast<std::size_t>(i)];
        out += indent + roleName(n.role) + " '" + n.name + "'";
        if (n.state.showing) out += " showing";
        if (!n.state.enabled) out += " disabled";
        if (n.state.focusable) out += " focusable";
        if (n.state.focused) out += " focused";
        if (n.state.checkable) out += n.state.checked ? " checked" : " unchecked";
        out += "\n";
        write(w, i, indent + "  ", out);
    }
}

std::string tree(const Window& w) {
    const AccessibleWindow described = describe(w);
    std::string out = "window '" + described.name + "'\n";
    write(described, -1, "  ", out);
    return out;
}

// The set-up window's tree as the user goes through it; in tab order,
// the option buttons inside their frame, the buttons inside theirs.
TEST(Accessible, SetupWindowAsTheUserGoesThroughIt) {
    struct Step {
        const char* what;
        void (*act)(Form1&);
        const char* tree;
    };
    const Step steps[] = {
        {"opened", [](Form1&) {},
         "window 'ミルフェアドーガン'\n"
         "  grouping '解除'\n"
         "    radio '[ Q] キーで解除' focusable unchecked\n"
         "    radio 'クリックのみ' focusable unchecked\n"
         "  label 'Programing' showing\n"
         "  label 'By' showing\n"
         "  label 'Vek...' showing\n"
         "  label ''\n"
         "  label 'ミルフェアドーガン' showing\n"
         "  grouping 'Select' showing\n"
         "    button 'Select' showing focusable focused\n"
         "    button 'OK' focusable\n"},
        {"Select", [](Form1& f) { Input::click(f.Selcmd1); },
         "window 'ミルフェアドーガン'\n"
         "  grouping '解除' showing\n"
         "    radio '[ Q] キーで解除' showing focusable focused unchecked\n"
         "    radio 'クリックのみ' showing focusable unchecked\n"
         "  label 'Programing' showing\n"
         "  label 'By' showing\n"
         "  label 'Vek...' showing\n"
         "  label ''\n"
         "  label 'ミルフェアドーガン' showing\n"
         "  grouping 'Select' showing\n"
         "    button 'Select' focusable\n"
         "    button 'OK' showing focusable\n"},
        {"click only", [](Form1& f) {
             Input::focusTaken(f.Opt1(1));
             Input::click(f.Opt1(1));
         },
         "window 'ミルフェアドーガン'\n"
         "  grouping '解除' showing\n"
         "    radio '[ Q] キーで解除' showing focusable unchecked\n"
         "    radio 'クリックのみ' showing focusable focused checked\n"
         "  label 'Programing' showing\n"
         "  label 'By' showing\n"
         "  label 'Vek...' showing\n"
         "  label ''\n"
         "  label 'ミルフェアドーガン' showing\n"
         "  grouping 'Select' showing\n"
         "    button 'Select' focusable\n"
         "    button 'OK' showing focusable\n"},
        {"Up: key mode", [](Form1& f) { Input::keyPressed(f, Key::Up, 0); },
         "window 'ミルフェアドーガン'\n"
         "  grouping '解除' showing\n"
         "    radio '[ Q] キーで解除' showing focusable focused checked\n"
         "    radio 'クリックのみ' showing focusable unchecked\n"
         "  label 'Programing' showing\n"
         "  label 'By' showing\n"
         "  label 'Vek...' showing\n"
         "  label ''\n"
         "  label 'ミルフェアドーガン' showing\n"
         "  grouping 'Select' showing\n"
         "    button 'Select' focusable\n"
         "    button 'OK' showing focusable\n"},
    };
    Harness h;
    h.start();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act(h.setup());
        EXPECT_EQ(tree(h.setup()), s.tree);
    }
}

// The title hides itself every second growth, and its node says so.
TEST(Accessible, HiddenLabelIsNotShowing) {
    Harness h;
    h.start();
    Form1& f = h.setup();
    for (bool visible : {false, true}) {
        f.Titlbl1.setVisible(visible);
        const AccessibleWindow w = describe(f);
        EXPECT_EQ(w.nodes[static_cast<std::size_t>(w.nodeOf(f.Titlbl1))].state.showing, visible);
    }
}

// Places in pixels of the client area, a container's corner added, at the
// resolution asked for.
TEST(Accessible, PlacesInTheClientArea) {
    struct Case {
        double dpi;
        const char* control;
        Control& (*of)(Form1&);
        PixelRect place;
    };
    const Case cases[] = {
        {96, "Opt1(0)", [](Form1& f) -> Control& { return f.Opt1(0); }, {104, 144, 113, 25}},
        {96, "Selcmd1", [](Form1& f) -> Control& { return f.Selcmd1; }, {16, 136, 65, 25}},
        {96, "Label1", [](Form1& f) -> Control& { return f.Label1; }, {272, 144, 89, 25}},
        {144, "Opt1(0)", [](Form1& f) -> Control& { return f.Opt1(0); }, {156, 216, 170, 38}},
    };
    Harness h;
    h.start();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " at " + std::to_string(c.dpi));
        const Control& control = c.of(h.setup());
        Input::resolutionChanged(h.setup(), Resolution(c.dpi));
        const AccessibleWindow w = describe(h.setup());
        ASSERT_GE(w.nodeOf(control), 0);
        EXPECT_EQ(w.nodes[static_cast<std::size_t>(w.nodeOf(control))].place, c.place);
    }
}

// The lock window: its caption, the hidden release-mode flag, and the two
// drifting pictures, the planet a button; the picture box and the
// cursor's pictures say nothing.
TEST(Accessible, LockWindow) {
    Harness h;
    h.start();
    Input::click(h.setup().Selcmd1);
    Input::click(h.setup().Okcmd1);
    EXPECT_EQ(tree(h.lock()),
              "window 'ミルフェアドーガン'\n  label ''\n  button '惑星' showing\n  graphic '旅客機' showing\n");
}

// The pictures are placed where the screen shows them as they drift: at
// the last frame presented, not where the ticks since have moved them (an
// event between two frames of a 60 Hz screen sees both).
TEST(Accessible, PicturesWhereTheScreenShowsThem) {
    Harness h;
    h.clock.setRefresh(60);
    h.start();
    Input::click(h.setup().Selcmd1);
    Input::click(h.setup().Okcmd1);
    Form2& lock = h.lock();
    Input::resolutionChanged(lock, Resolution(144));
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        h.advance(100);
        h.clock.stall(10);
        Input::deliver(h.program, [&] {
            ASSERT_NE(lock.Img2.area(), *lock.shownArea(lock.Img2)); // the ticks due moved it
            const AccessibleWindow w = describe(lock);
            for (const Control* c : {&lock.Img2, &lock.Img1}) {
                const AccessibleNode& n = w.nodes[static_cast<std::size_t>(w.nodeOf(*c))];
                EXPECT_EQ(n.place, Resolution(144).toPixels(*lock.shownArea(*c))) << c->name();
            }
        });
    }
}

// A screen reader's press is the mouse's click: on the planet it ends the
// program (Img2 Click), in click-only mode as in key mode; the airliner,
// the labels and the frames have no press.
TEST(Accessible, PressIsTheClick) {
    for (int option : {0, 1}) {
        SCOPED_TRACE("option " + std::to_string(option));
        Harness h;
        h.start();
        Input::click(h.setup().Selcmd1);
        Input::click(h.setup().Opt1(option));
        Input::click(h.setup().Okcmd1);
        const AccessibleWindow w = describe(h.lock());
        for (const Control* c : {&h.lock().Img1, &h.lock().Optlbl1}) {
            EXPECT_FALSE(pressable(w.nodes[static_cast<std::size_t>(w.nodeOf(*c))]));
            EXPECT_FALSE(Input::accessiblePress(w.nodes[static_cast<std::size_t>(w.nodeOf(*c))]));
        }
        EXPECT_FALSE(h.program.ended());
        const AccessibleNode& planet = w.nodes[static_cast<std::size_t>(w.nodeOf(h.lock().Img2))];
        EXPECT_TRUE(pressable(planet));
        EXPECT_TRUE(Input::accessiblePress(planet));
        EXPECT_TRUE(h.program.ended());
    }
}

// In the set-up window a press chooses an option and clicks a button as
// the mouse does; a frame has none.
TEST(Accessible, PressInTheSetupWindow) {
    Harness h;
    h.start();
    Form1& f = h.setup();
    auto node = [&f](const Control& c) {
        const AccessibleWindow w = describe(f);
        return w.nodes[static_cast<std::size_t>(w.nodeOf(c))];
    };
    EXPECT_FALSE(Input::accessiblePress(node(f.Frame2)));
    EXPECT_TRUE(Input::accessiblePress(node(f.Selcmd1)));
    EXPECT_TRUE(f.Frame1.visible());
    EXPECT_TRUE(Input::accessiblePress(node(f.Opt1(1))));
    EXPECT_TRUE(f.Opt1(1).value());
    EXPECT_EQ(h.lock().Optlbl1.caption(), "1");
}

} // namespace
