// What a screen reader is told of the windows (toolkit/accessible/accessible.h): the
// window's caption, each frame, button, option and label with its role,
// name, state and place, as the user changes them.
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
    const AccessibleWindow described = describe(w, Resolution(96));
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
         "  grouping ''\n"
         "    radio '[ Q] キーで解除' focusable unchecked\n"
         "    radio 'クリックのみ' focusable unchecked\n"
         "  label 'Programing' showing\n"
         "  label 'By' showing\n"
         "  label 'Vek...' showing\n"
         "  label ''\n"
         "  label 'ミルフェアドーガン' showing\n"
         "  grouping '' showing\n"
         "    button 'Select' showing focusable focused\n"
         "    button 'OK' focusable\n"},
        {"Select", [](Form1& f) { Input::click(f.Selcmd1); },
         "window 'ミルフェアドーガン'\n"
         "  grouping '' showing\n"
         "    radio '[ Q] キーで解除' showing focusable focused unchecked\n"
         "    radio 'クリックのみ' showing focusable unchecked\n"
         "  label 'Programing' showing\n"
         "  label 'By' showing\n"
         "  label 'Vek...' showing\n"
         "  label ''\n"
         "  label 'ミルフェアドーガン' showing\n"
         "  grouping '' showing\n"
         "    button 'Select' focusable\n"
         "    button 'OK' showing focusable\n"},
        {"click only", [](Form1& f) {
             Input::focusTaken(f.Opt1(1));
             Input::click(f.Opt1(1));
         },
         "window 'ミルフェアドーガン'\n"
         "  grouping '' showing\n"
         "    radio '[ Q] キーで解除' showing focusable unchecked\n"
         "    radio 'クリックのみ' showing focusable focused checked\n"
         "  label 'Programing' showing\n"
         "  label 'By' showing\n"
         "  label 'Vek...' showing\n"
         "  label ''\n"
         "  label 'ミルフェアドーガン' showing\n"
         "  grouping '' showing\n"
         "    button 'Select' focusable\n"
         "    button 'OK' showing focusable\n"},
        {"Up: key mode", [](Form1& f) { Input::keyPressed(f, Key::Up, 0); },
         "window 'ミルフェアドーガン'\n"
         "  grouping '' showing\n"
         "    radio '[ Q] キーで解除' showing focusable focused checked\n"
         "    radio 'クリックのみ' showing focusable unchecked\n"
         "  label 'Programing' showing\n"
         "  label 'By' showing\n"
         "  label 'Vek...' showing\n"
         "  label ''\n"
         "  label 'ミルフェアドーガン' showing\n"
         "  grouping '' showing\n"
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
        const AccessibleWindow w = describe(f, Resolution(96));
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
        const AccessibleWindow w = describe(h.setup(), Resolution(c.dpi));
        ASSERT_GE(w.nodeOf(control), 0);
        EXPECT_EQ(w.nodes[static_cast<std::size_t>(w.nodeOf(control))].place, c.place);
    }
}

// The lock window: its caption and its one label, the hidden release-mode
// flag; its pictures and picture box say nothing.
TEST(Accessible, LockWindow) {
    Harness h;
    h.start();
    Input::click(h.setup().Selcmd1);
    Input::click(h.setup().Okcmd1);
    EXPECT_EQ(tree(h.lock()), "window 'ミルフェアドーガン'\n  label ''\n");
}

} // namespace
