#include "toolkit/accessible/accessible.h"

#include <algorithm>
#include <optional>

#include "toolkit/model/window.h"

namespace toolkit {

namespace {

std::optional<AccessibleRole> roleOf(const Control& c) {
    switch (c.kind()) {
    case ControlKind::Frame: return AccessibleRole::Grouping;
    case ControlKind::CommandButton: return AccessibleRole::PushButton;
    case ControlKind::OptionButton: return AccessibleRole::RadioButton;
    case ControlKind::Label: return AccessibleRole::Label;
    default: return std::nullopt; // pictures and timers say nothing
    }
}

// The control's area in the window's client area: its containers' corners added.
Area inClientArea(const Control& c) {
    Area a = c.area();
    for (const Control* in = c.container(); in; in = in->container()) {
        a.left += in->left();
        a.top += in->top();
    }
    return a;
}

AccessibleState stateOf(const Control& c) {
    const bool option = c.kind() == ControlKind::OptionButton;
    return {.showing = c.showing(),
            .enabled = c.enabled(),
            .focusable = c.canTakeFocus(),
            .focused = c.window().focus() == &c,
            .checkable = option,
            .checked = option && c.value()};
}

} // namespace

AccessibleWindow describe(const Window& window, const Resolution& resolution) {
    std::vector<const Control*> order;
    for (auto& c : window.controls())
        if (roleOf(*c)) order.push_back(c.get());
    // Controls without a tab index read last.
    std::stable_sort(order.begin(), order.end(), [](const Control* a, const Control* b) {
        return static_cast<unsigned>(a->tabIndex()) < static_cast<unsigned>(b->tabIndex());
    });

    AccessibleWindow described{.name = window.settings().caption, .nodes = {}};
    for (const Control* c : order)
        described.nodes.push_back({.control = c, .role = *roleOf(*c), .name = c->caption(), .state = stateOf(*c),
                                   .place = resolution.toPixels(inClientArea(*c)), .parent = -1});
    for (AccessibleNode& n : described.nodes)
        if (n.control->container()) n.parent = described.nodeOf(*n.control->container());
    return described;
}

std::vector<int> AccessibleWindow::childrenOf(int parent) const {
    std::vector<int> children;
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i)
        if (nodes[static_cast<std::size_t>(i)].parent == parent) children.push_back(i);
    return children;
}

int AccessibleWindow::nodeOf(const Control& control) const {
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i)
        if (nodes[static_cast<std::size_t>(i)].control == &control) return i;
    return -1;
}

} // namespace toolkit
