#pragma once
// What a screen reader is told of a window: its caption, and for each
// frame, button, option and label its role, name, state and place. Peers
// translate this description into their platform's accessibility
// interfaces; the labels, drawn on the window's surface, exist for a
// screen reader only through it.
#include <string>
#include <vector>

#include "toolkit/drawing/pixels.h"

namespace toolkit {

class Control;
class Window;

enum class AccessibleRole { Grouping, PushButton, RadioButton, Label };

struct AccessibleState {
    bool showing = false;   // visible, inside visible containers
    bool enabled = true;
    bool focusable = false; // takes the keyboard focus
    bool focused = false;   // has the window's focus
    bool checkable = false; // an option button
    bool checked = false;   // the chosen option of its container
    friend bool operator==(const AccessibleState&, const AccessibleState&) = default;
};

struct AccessibleNode {
    const Control* control;
    AccessibleRole role;
    std::string name;
    AccessibleState state;
    PixelRect place; // in the window's client area
    int parent;      // the container's node; -1: the window itself
};

struct AccessibleWindow {
    std::string name;
    // In the window's reading order: tab order, in creation order where
    // controls share an index.
    std::vector<AccessibleNode> nodes;

    // The nodes directly inside `parent` (-1: the window), in reading order.
    std::vector<int> childrenOf(int parent) const;
    // The node of the control; -1 if it has none.
    int nodeOf(const Control& control) const;
};

// The window as a screen reader sees it, placed at `resolution`.
AccessibleWindow describe(const Window& window, const Resolution& resolution);

} // namespace toolkit
