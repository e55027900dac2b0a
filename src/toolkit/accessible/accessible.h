#pragma once
// What a screen reader is told of a window: its caption, and for each
// frame, button, option, label and named picture its role, name, state
// and place. Peers translate this description into their platform's
// accessibility interfaces; the labels and pictures, drawn on the
// window's surface, exist for a screen reader only through it.
#include <string>
#include <vector>

#include "toolkit/model/pixels.h"

namespace toolkit {

class Control;
class Window;

// A picture that answers clicks is a push button, its press the click.
enum class AccessibleRole { Grouping, PushButton, RadioButton, Label, Graphic };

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
    std::string name; // the caption; without one, the name for screen readers
    AccessibleState state;
    PixelRect place; // in the window's client area; a picture where the screen shows it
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

// The window as a screen reader sees it, placed at the window's own
// resolution, the one it is drawn at.
AccessibleWindow describe(const Window& window);

// Whether a screen reader can press the node (its default action): buttons,
// options and the pictures that are buttons.
bool pressable(const AccessibleNode& node);
// A screen reader's press is the peer's to report: Input::accessiblePress
// (toolkit/contract/input.h).

} // namespace toolkit
