#pragma once
// What shows a window on screen. The model tells its peer about every
// change; the peer reports the user's input through the window's input
// entry points (Window::keyPressed, mousePressed, ...), which apply the
// toolkit's rules. A peer lives exactly as long as its window object.
#include <memory>
#include <optional>
#include <span>

#include "toolkit/control.h"
#include "toolkit/window.h"

namespace toolkit {

class WindowPeer {
public:
    virtual ~WindowPeer() = default;
    virtual void windowChanged(WindowProp prop) = 0;
    virtual void controlChanged(Control& control, ControlProp prop) = 0;
    // Shows the window (again, if it was minimized) at Window::clientArea,
    // with the keyboard focus on `focus`.
    virtual void show(Control* focus) = 0;
    virtual void hide() = 0;
    virtual void focusChanged(Control* focus) = 0;
    // Once per frame, when pictures on the window's surface moved: redraw
    // the region (client twips, the pictures' old and new places) from the
    // model as it is now, all of it at once.
    virtual void present(std::span<const Area> /*region*/) {}
    // Where the screen shows a label or image right now, in client twips:
    // drawing may trail the control's place by a screen refresh, and a
    // press counts where the user saw the control. Nothing: at its place.
    virtual std::optional<Area> shownArea(const Control& /*control*/) const { return std::nullopt; }
};

class PeerFactory {
public:
    virtual ~PeerFactory() = default;
    virtual std::unique_ptr<WindowPeer> createPeer(Window& window) = 0;
};

} // namespace toolkit
