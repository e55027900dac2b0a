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
    // A picture without a name only holds what another takes (a cursor's).
    case ControlKind::Image:
        if (c.readerName().empty()) return std::nullopt;
        return c.onClick ? AccessibleRole::PushButton : AccessibleRole::Graphic;
    default: return std::nullopt; // picture boxes and timers say nothing
    }
}

const std::string& nameOf(const Control& c) { return c.caption().empty() ? c.readerName() : c.caption(); }

// The control's area in the window's client area: its containers' corners added.
Area inClientArea(const Control& c) {
    Area a = c.area();
    for (const Control* in = c.container(); in; in = in->container()) {
        a.left += in->left();
        a.top += in->top();
    }
    return a;
}

// Where the screen shows the control: a picture where the last frame
// showed it (it drifts), anything else at its place while it shows.
std::optional<Area> seenArea(const Control& c) {
    if (c.kind() == ControlKind::Image) return c.window().shownArea(c);
    if (!c.showing()) return std::nullopt;
    return inClientArea(c);
}

AccessibleState stateOf(const Control& c, bool seen) {
    const bool option = c.kind() == ControlKind::OptionButton;
    return {.showing = seen,
            .enabled = c.enabled(),
            .focusable = c.canTakeFocus(),
            .focused = c.window().focus() == &c,
            .checkable = option,
            .checked = option && c.value()};
}

} // namespace

AccessibleWindow describe(const Window& window) {
    const Resolution& resolution = window.resolution();
    std::vector<const Control*> order;
    for (auto& c : window.controls())
        if (roleOf(*c)) order.push_back(c.get());
    // Controls without a tab index read last.
    std::stable_sort(order.begin(), order.end(), [](const Control* a, const Control* b) {
        return static_cast<unsigned>(a->tabIndex()) < static_cast<unsigned>(b->tabIndex());
    });

    AccessibleWindow described{.name = window.settings().caption, .nodes = {}};
    for (const Control* c : order) {
        const std::optional<Area> seen = seenArea(*c);
        described.nodes.push_back({.control = c, .role = *roleOf(*c), .name = nameOf(*c),
                                   .state = stateOf(*c, seen.has_value()),
                                   .place = resolution.toPixels(seen.value_or(inClientArea(*c))), .parent = -1});
    }
    for (AccessibleNode& n : described.nodes)
        if (n.control->container()) n.parent = described.nodeOf(*n.control->container());
    return described;
}

bool pressable(const AccessibleNode& node) {
    return node.role == AccessibleRole::PushButton || node.role == AccessibleRole::RadioButton;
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
