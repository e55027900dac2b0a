#pragma once
// The contract between the model and a platform's peers. A peer library
// (src/toolkit/qt/, src/toolkit/win32/) shows the model's windows and
// hands the user's input to the model; it decides nothing. A new peer
// implements what this file lists.
//
// What a peer library provides:
//   - run() (toolkit/run.h): opens the display (on failure: one line on
//     stderr, status 1), makes a Clock (toolkit/clock.h: arm/disarm, ticks
//     delivered through Timer::tick), a Screen (toolkit/screen.h: the
//     desktop in twips, read afresh) and a PeerFactory, and calls
//     runProgram() with its event loop. Platform::onEnd leaves the loop;
//     Platform::onRetire arranges for Program::disposeRetired() to run once
//     the event in hand is over. run() returns what runProgram() returns.
//   - a WindowPeer per window (below), made by PeerFactory::createPeer when
//     the window is created.
//
// What the peer tells the model, always from the event loop's thread:
//   - keys: Window::keyPressed(key, shift, place) for every key press on the
//     window or its controls, before any control sees it; the key in the
//     toolkit's codes (toolkit/keys.h: letters and digits as characters,
//     the named keys, 0 for a key without a code), the shift bits, and
//     where the key lies (PC scan code). The peer lets no control answer a
//     key itself: Tab, Space, Enter and the arrows are the model's.
//   - the mouse: Window::mousePressed / mouseReleased for presses on the
//     window's own surface (labels and images are drawn on it, not made
//     controls of the platform); Control::click for a mouse click on a
//     command or option button; Window::focusTaken when the user clicks a
//     control that takes the focus (never for focus moves the peer made).
//   - the window: Window::closeRequested (close button, window manager),
//     Window::minimized, Program::screenChanged (monitors came, went or
//     changed).
//
// What the model asks of the peer: an auto-sized label's size comes from
// the extent of its caption (WindowPeer::textExtent) at the peer's
// resolution; the model sets it like any other property.
//
// Twips, points and pixels: toolkit/pixels.h, at the resolution the peer
// draws at (WindowPeer::resolution). Labels and images lie on the window's
// surface (Control::windowless), drawn in Window::surfaceOrder.
//
// Pictures (toolkit/picture.h): window icons, mouse icons and images are
// made from the pixels imagesOf() reads, once per picture; an image fills
// its control; a cursor points at cursorHotSpot() of the side it is drawn.
//
// Lifetime: a peer lives as long as its window object. A window unloaded
// by an event goes when the loop calls Program::disposeRetired(), after
// that event, so the peer's own code is never on the stack when it is
// destroyed. After any call into the model the window may have been
// unloaded or the program ended: the peer then only returns.
//
// Failures: nothing may throw through the platform's code. Every callback
// the platform makes into the peer runs inside Program::shield(); a throw
// there ends the program like a failing handler (status 1).
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "toolkit/control.h"
#include "toolkit/pixels.h"
#include "toolkit/window.h"

namespace toolkit {

// What the model tells the peer of a window.
class WindowPeer {
public:
    virtual ~WindowPeer() = default;
    // A property of the window changed (its placement: Window::clientArea).
    virtual void windowChanged(WindowProp prop) = 0;
    // A property of a control changed; the peer shows the new value.
    virtual void controlChanged(Control& control, ControlProp prop) = 0;
    // Shows the window (again, if it was minimized) at Window::clientArea,
    // with the keyboard focus on `focus`.
    virtual void show(Control* focus) = 0;
    virtual void hide() = 0;
    // The model moved the keyboard focus: to the control, or, with none,
    // to the window itself, which then still receives the keys.
    virtual void focusChanged(Control* focus) = 0;
    // Once per frame, when pictures on the window's surface moved: redraw
    // the region (client twips, the pictures' old and new places) from the
    // model as it is now, all of it at once.
    virtual void present(std::span<const Area> /*region*/) {}
    // The resolution the window is drawn at.
    virtual Resolution resolution() const { return Resolution(); }
    // The extent of `text` on one line in `font`, in pixels: its width and
    // the font's line height (empty text: width 0). Nothing: the peer
    // cannot measure, and an auto-sized label keeps its size.
    virtual std::optional<PixelSize> textExtent(const Font& /*font*/, const std::string& /*text*/) {
        return std::nullopt;
    }
};

class PeerFactory {
public:
    virtual ~PeerFactory() = default;
    // The peer of a window just created, before its load step runs. May
    // return nullptr: the window then exists only as a model.
    virtual std::unique_ptr<WindowPeer> createPeer(Window& window) = 0;
};

} // namespace toolkit
