#pragma once
// The contract between the model and a platform's peer. The model
// (src/toolkit/) owns every rule; a peer (src/toolkit/qt/,
// src/toolkit/win32/) only shows the model's windows with the platform's
// own windows and hands the user's input to the model. It decides nothing
// the model can decide: a third peer implements what this file lists.
//
// 1. What a peer library provides
//   - run() (toolkit/run.h): checks the display (if unusable: one line on
//     stderr, status 1), makes the real Clock, Screen and PeerFactory, and
//     calls runProgram() with its event loop; returns what that returns.
//   - a Clock (toolkit/clock.h): time() on a steady clock, framePeriod()
//     (the screen's refresh), and wakeAt(t), after which the loop calls
//     wake() once t has come. Ticks, frames and "interval 0 never ticks"
//     are the clock's.
//   - a Screen (toolkit/screen.h): the desktop, every monitor, in twips,
//     current at each call.
//   - Platform::onEnd leaves the loop; Platform::onRetire arranges for
//     Program::disposeRetired() to run once the event in hand is over.
//   - a WindowPeer (below) per window, from PeerFactory::createPeer.
//
// 2. What the peer reports to the model
//   - keys: Window::keyPressed(key, shift, place) for every key press on
//     the window or its controls, before any control sees it: the key in
//     the toolkit's codes (toolkit/keys.h; 0 for none), the shift bits,
//     and where the key lies (its PC scan code). No control of the
//     platform answers a key itself: Tab, Space, Enter and the arrows are
//     the model's, and so is a letter key on a non-Latin layout.
//   - the mouse: Window::mousePressed / mouseReleased for presses on the
//     window's surface, in client twips; Control::click for a click on a
//     command or option button; Window::focusTaken when the user clicks a
//     control that takes the focus (never for moves the peer made).
//   - the window: Window::closeRequested, Window::minimized;
//     Window::screenChanged when monitors come, go or change.
//
// 3. What the peer asks the model instead of deciding
//   - lengths: twips, points and pixels through the Resolution it draws
//     at (toolkit/pixels.h): the resolution of the window's monitor;
//   - drawing: the window's look is the model's list of drawing
//     operations (toolkit/drawing.h: Drawing::surface, Drawing::frame for
//     a region), which the peer carries out in order with three
//     primitives: fill a rectangle, draw an image (already scaled) through
//     a clip, draw a line of text in a face (family, pixel size, stretch)
//     through a clip. The background, labels, images, frames and the
//     picture box are all in the list, an image where the last frame
//     presented it. The peer makes platform windows only for what takes
//     input: command and option buttons, with their own BackColor and
//     ForeColor where set, and, for frames and the picture box, windows
//     that hold the buttons or the focus and show the part of the list
//     they cover (Drawing::placeOf). Where a control showed and shows now
//     (Drawing::placeOf) is what a changed label or frame redraws;
//   - text: the peer measures a line in a face (toolkit/lettering.h:
//     TextMeter) and names its installed faces; the model picks the face
//     (toolkit/fonts.h), breaks and narrows lines, places them, sizes
//     auto-sized labels, and says on stderr which faces are missing;
//   - the mouse's picture at the window's resolution and its hot spot
//     (Drawing::cursor).
//
// 4. Threads, lifetime and failures
//   - Every call either way is made on the event loop's thread.
//   - A peer lives as long as its window. A window unloaded by an event
//     goes when the loop calls Program::disposeRetired(), after that
//     event, so no peer code is on the stack when its peer is destroyed.
//     After any call into the model the window may be unloaded or the
//     program ended: the peer then only returns.
//   - Nothing may throw through the platform's code: every callback the
//     platform makes into the peer runs inside Program::shield(), and a
//     throw there ends the program like a failing handler (status 1).
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "toolkit/control.h"
#include "toolkit/drawing.h"
#include "toolkit/lettering.h"
#include "toolkit/pixels.h"
#include "toolkit/window.h"

namespace toolkit {

// What the model tells the peer of a window, and asks of it.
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
    // Once per frame, when pictures on the window's surface moved: carry
    // out the model's drawing of the region (client twips, the pictures'
    // old and new places; Drawing::frame) as the model is now, and show
    // all of it at once.
    virtual void present(std::span<const Area> region) = 0;
    // The resolution the window is drawn at: its monitor's, where the
    // platform gives each monitor its own.
    virtual Resolution resolution() const = 0;
    // The program's lettering, on this platform's text measure. Nothing:
    // the peer draws no text, and an auto-sized label keeps its size.
    virtual Lettering* lettering() = 0;
};

class PeerFactory {
public:
    virtual ~PeerFactory() = default;
    // The peer of a window just created, before its load step runs. May
    // return nullptr: the window then exists only as a model.
    virtual std::unique_ptr<WindowPeer> createPeer(Window& window) = 0;
};

} // namespace toolkit
