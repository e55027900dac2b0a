#pragma once
// What shows a window on screen. The model tells its peer about every
// change; the peer reports the user's input back through the model's
// event entry points.
#include <memory>

#include "toolkit/control.h"
#include "toolkit/window.h"

namespace toolkit {

class WindowPeer {
public:
    virtual ~WindowPeer() = default;
    virtual void windowChanged(WindowProp prop) = 0;
    virtual void controlChanged(Control& control, ControlProp prop) = 0;
    virtual void show(Control* focus) = 0;
};

class PeerFactory {
public:
    virtual ~PeerFactory() = default;
    virtual std::unique_ptr<WindowPeer> createPeer(Window& window) = 0;
};

} // namespace toolkit
