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
//     at (toolkit/pixels.h);
//   - the surface: which controls are drawn on it rather than made
//     platform windows (Control::windowless), their order
//     (Window::surfaceOrder), where each shows (Window::shownArea; an image
//     where the last frame presented it, Window::presentation());
//   - auto-size: the model asks the peer for a text's extent
//     (textExtent) and sets the label's size itself;
//   - pictures: their pixels (toolkit/picture.h: imagesOf, naturalImage,
//     imageNear), which fill an image's pixel rectangle, each pixel
//     repeated as needed; the mouse's picture (Window::cursorPicture) and
//     its hot spot (cursorHotSpot);
//   - fonts: the stand-in for a named face and its narrowing
//     (toolkit/fonts.h); the peer says once when none is installed.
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
//
// 5. Covering the screen (a maximized window)
//   What "maximized" means is the model's: the window's client area
//   (Window::clientArea) is the whole desktop, every monitor (Screen), and
//   it follows the screen (Window::screenChanged). It is not kept above
//   other windows. Minimized, it comes straight back (Window::minimized).
//   The peer shows it exactly there, whatever the platform's own idea of
//   maximized:
//   - on every monitor at once, with nothing of the platform's (frame,
//     panel, task bar, tiling) over it or shrinking it; where the platform
//     lets a window fill only one monitor (Wayland: one output), every
//     other monitor gets a surface of its own showing its part of the
//     window, and each surface is drawn whole after every size or state
//     the platform gives it, from its first frame on;
//   - the keyboard follows the rule of toolkit/cover_focus.h: the covering
//     window is the one the user last chose; when the platform moves the
//     keyboard on its own (a window closed, a workspace came back, "show
//     desktop" ended) the window takes it back and comes back over what
//     came over it; a window the user chose (opened later, picked in the
//     platform's window switcher) may lie over it until it goes, and where
//     nobody moves the keyboard (no window manager) a later window stays
//     above it. A peer whose platform keeps the window in its own focus
//     history (Win32, a Wayland compositor) gets this from the platform;
//     one whose covering window is outside that history (X11: a window no
//     window manager manages) reports what it sees to CoverFocus (the
//     desktop's windows, the keyboard's holder, the window manager's
//     keyboard grabs, workspace changes, windows mapped or moved, presses
//     on the window) and carries out its CoverSteps, nothing more;
//   - a press on a picture counts where the screen showed it when the press
//     was made: the peer stamps the press with the platform's time of it
//     (Window::mousePressed with madeAt, toolkit/frame.h; no later than
//     the first frame the platform says it had not yet drawn then) and
//     says how late its screen shows frames (Window::showsFramesLate).
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "toolkit/control.h"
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
