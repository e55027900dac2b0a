#pragma once
// The contract between the model and a platform's peer. The model
// (src/toolkit/) owns every rule; a peer (src/toolkit/peers/qt/,
// src/toolkit/peers/win32/) only shows the model's windows with the platform's
// own windows and hands the user's input to the model. It decides nothing
// the model can decide: a third peer implements what this file lists.
//
// 1. What a peer library provides
//   - run() (toolkit/contract/run.h): checks the display first: where no window
//     can be shown, cannotShowWindows() says why in one line and run()
//     returns its status 1, before anything else. Then makes the real Clock, Screen and PeerFactory, and calls
//     runProgram() with its event loop; returns what that returns.
//   - a Clock (toolkit/model/clock.h): time() on a steady clock, framePeriod()
//     (the screen's refresh, or the pace a compositor shows the frames at
//     where that is slower: toolkit/model/frame_pace.h), and wakeAt(t), after which the loop calls
//     wake() once t has come. Ticks, frames and "interval 0 never ticks"
//     are the clock's.
//   - a Screen (toolkit/model/screen.h): the desktop, every monitor, in twips
//     at the system's resolution (Screen::dpi), current at each call.
//   - Platform::onEnd leaves the event loop (the program has ended: no
//     event of any kind may reach the model again); Platform::onRetire
//     arranges for Input::disposeRetired() to run once the event in
//     hand is over.
//   - a WindowPeer (below) per window, from PeerFactory::createPeer.
//
// 2. What the peer reports to the model: toolkit/contract/input.h, and nothing else
//   - keys: Input::keyPressed(window, key, shift, place) for every key
//     press on the window or its controls, before any control sees it:
//     the key in the toolkit's codes (toolkit/model/keys.h; 0 for none), the
//     shift bits, and where the key lies (its PC scan code). No control
//     of the platform answers a key itself: Tab, Space, Enter and the
//     arrows are the model's, and so is a letter key on a non-Latin
//     layout.
//   - the mouse: Input::mousePressed / mouseReleased for presses on the
//     window's surface, in client twips; Input::click for a click on a
//     command or option button; Input::focusTaken when a mouse press on a
//     control that takes the focus moved the focus to it (the user's
//     click), and for no other move: not one the peer made itself (show,
//     focusChanged, giving the focus back when the window is activated),
//     nor one the platform or another program made.
//   - the window: Input::closeRequested, Input::minimized;
//     Input::screenChanged when monitors come, go or change;
//     Input::resolutionChanged when the window's resolution changed (it
//     moved to a monitor of another resolution or scale, or its monitor's
//     changed), with the monitor's resolution as the platform gives it.
//   - Input::shield around every callback the platform makes into the
//     peer (section 4).
//
// 3. What the peer asks the model instead of deciding
//   - time: every length of time it waits, allows or repeats by (the
//     refresh where none is reported, how late its screen shows frames,
//     how long it waits for a compositor, when it looks or redraws again:
//     toolkit/presentation/timing.h), on the model's clock, and a wake-up
//     at the moment a rule names from the program's clock
//     (toolkit/model/alarm.h), never a timer of the platform's own;
//   - lengths: twips, points and pixels through the window's own
//     Resolution (Window::resolution, toolkit/model/pixels.h), the one
//     the model lays it out at; a peer keeps no resolution of its own;
//   - drawing: the window's look is the model's list of drawing
//     operations (toolkit/drawing/drawing.h: Drawing::surface, Drawing::surfaceIn for
//     a region), which the peer carries out in order with three
//     primitives: fill a rectangle, draw an image (already scaled) through
//     a clip, draw a line of text in a face (family, pixel size, stretch)
//     through a clip. The background, labels, images, frame controls and
//     the picture box are all in the list, an image where the last frame
//     presented it. The peer makes platform windows only for what takes
//     input: command and option buttons, with their own BackColor and
//     ForeColor where set, and, for frame controls and the picture box, windows
//     that hold the buttons or the focus and show the part of the list
//     they cover (Drawing::placeOf). Where a control showed and shows now
//     (Drawing::placeOf) is what a changed label or frame control redraws;
//   - text: the peer measures a line in a face (toolkit/drawing/lettering.h:
//     TextMeter) and names its installed faces; the model picks the face
//     (toolkit/drawing/fonts.h), breaks and narrows lines, places them, sizes
//     auto-sized labels, and says on stderr which faces are missing;
//   - the mouse's picture at the window's resolution and its hot spot
//     (Drawing::cursor), and the window's icons, the images the model
//     picks for the sizes the platform shows at that resolution
//     (Drawing::icon);
//   - screen readers: what they are told of the window, its controls
//     and labels (toolkit/accessible/accessible.h: describe), which the peer hands
//     on through the platform's accessibility interfaces.
//
// 4. Threads, lifetime and failures
//   - Every call either way is made on the event loop's thread.
//   - A peer lives as long as its window. A window unloaded by an event
//     goes when the loop calls Input::disposeRetired(), after that
//     event, so no peer code is on the stack when its peer is destroyed.
//     After any call into the model the window may be unloaded or the
//     program ended: the peer then only returns.
//   - Nothing may throw through the platform's code: every callback the
//     platform makes into the peer runs inside Input::shield(), and a
//     throw there ends the program like a failing handler (status 1).
//
// 5. What the properties mean on screen
//   The window (WindowSettings, set once when the window is made; what
//   changes later comes through cursorChanged and placementChanged):
//   - caption: the title the window manager and task bar show.
//   - left, top, width, height: the client area in twips from the
//     primary monitor's top-left corner; the peer puts the client area
//     at Window::clientArea, any window border outside it.
//   - backColor: the window's surface, under every label and image.
//     foreColor: no control draws in it (a control without a colour of
//     its own takes the platform's standard colour for its kind).
//   - icon: the window's icon in its title bar and task-bar button, the
//     picture's image nearest the size the platform shows.
//   - font: what a control without a font of its own draws in
//     (Control::font resolves it).
//   - border: Sizable is the platform's standard window border with a caption
//     bar, control menu and the minimize, maximize and close buttons;
//     None is no border and no caption bar at all (and the window cannot
//     be closed by the user: the model ignores closeRequested).
//   - state Maximized (Window::maximized): the client area is the whole
//     desktop, every monitor (Window::clientArea), for as long as the
//     window is shown; minimized, it comes straight back.
//   - showInTaskbar false: the window has no task-bar button.
//   - keyPreview, and every tab index: the model's alone; a peer never
//     reads them.
//   - mousePointer, mouseIcon: over the window's surface the mouse shows
//     Window::cursorPicture() (the system's arrow when there is none).
//   A control (Control; positions and sizes in twips from its container's
//   client area, the window's or a frame control's):
//   - kind: a command button and option button are each a window of the
//     platform's, inside its container; a frame control and picture box are
//     windows that hold their buttons or the focus and show the part of
//     the model's drawing they cover; a label or image is drawn on the
//     window's surface (Control::windowless); a timer shows nothing.
//   - left, top, width, height: the box at Resolution::toPixels(area())
//     inside the container.
//   - visible: it shows while Control::showing() (its containers too).
//   - enabled: a disabled button looks disabled; the model takes no click
//     of it either way.
//   - caption: the text of a button, option or label; a frame control's, on its
//     top border.
//   - backColor: the box's fill; foreColor: the caption's colour. Labels,
//     frame controls and the picture box are the model's drawing, which fills
//     unset colours with its own standard ones (toolkit/drawing/drawing.h).
//     An option button paints its own where set, the platform's standard
//     background and text colour where not. A command button has neither:
//     it keeps the platform's face and text (the model refuses them).
//   - font: the caption's face and size, resolved through toolkit/drawing/fonts.h.
//   - transparent (labels): the box is not filled: what lies under it
//     (the surface, images) shows through; the caption is drawn over it.
//   - singleBorder (labels): a sunken line one pixel wide just inside the
//     box (the box keeps its size; an auto-sized label is two pixels
//     wider and higher than its caption for it).
//   - alignment (labels): where the caption's line lies across the box:
//     left, centred or right; it starts at the box's top.
//   - autoSize (labels): the model keeps the box the size of the caption
//     on one line (measured through lettering()); the caption is never
//     wrapped.
//   - picture (images): the picture's image fills the box, each pixel
//     repeated as needed; where the image is drawn is
//     Window::shownArea, not its place.
//   - value (option buttons): the option shows chosen exactly when it is
//     true; a click on the platform's button does not choose it by
//     itself (the model does, through Input::click).
//
// 6. Covering the screen (a maximized window)
//   What "maximized" means is the model's: the window's client area
//   (Window::clientArea) is the whole desktop, every monitor (Screen), and
//   it follows the screen (Input::screenChanged). It is not kept above
//   other windows. Minimized, it comes straight back (Input::minimized).
//   The peer shows it exactly there, whatever the platform's own idea of
//   maximized:
//   - on every monitor at once, with nothing of the platform's (border,
//     panel, task bar, tiling) over it or shrinking it; where the platform
//     lets a window fill only one monitor (Wayland: one output), every
//     other monitor gets a surface of its own showing its part of the
//     window, and each surface is drawn whole after every size or state
//     the platform gives it, from its first frame on;
//   - the keyboard follows the rule of toolkit/presentation/cover_focus.h: the covering
//     window is the one the user last chose; when the platform moves the
//     keyboard on its own (a window closed, a workspace came back, "show
//     desktop" ended) the window takes it back and comes back over what
//     came over it; a window the user chose (opened later, picked in the
//     platform's window switcher) may lie over it until it goes, and where
//     nobody moves the keyboard (no window manager) a later window stays
//     above it; panels, docks, notifications and the like are nobody's
//     choice, and the window comes back over them whenever they come up. A peer whose platform keeps the window in its own focus
//     history (Win32, a Wayland compositor) gets this from the platform;
//     one whose covering window is outside that history (X11: a window no
//     window manager manages) reports what it sees to CoverFocus (the
//     desktop's windows, what the keyboard's holder and each window above
//     say of themselves (WindowFacts), the window manager's keyboard grabs,
//     workspace changes, windows mapped or moved, presses on the window)
//     and carries out its CoverSteps, nothing more;
//   - a press on a picture counts where the screen showed it when the press
//     was made: the peer stamps the press with the platform's time of it
//     (Input::mousePressed with madeAt, toolkit/presentation/presentation.h; no later than
//     the first frame the platform says it had not yet drawn then), says
//     when each frame reached the screen where the platform tells
//     (Input::frameShown), and how late its screen shows frames after
//     that (Input::showsFramesLate).
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "toolkit/model/control.h"
#include "toolkit/drawing/drawing.h"
#include "toolkit/drawing/lettering.h"
#include "toolkit/model/pixels.h"
#include "toolkit/model/window.h"

namespace toolkit {

// What the model tells the peer of a window, and asks of it.
class WindowPeer {
public:
    virtual ~WindowPeer() = default;
    // The mouse's picture over the window changed (Window::cursorPicture).
    virtual void cursorChanged() = 0;
    // The window's place changed: the peer puts it at Window::clientArea.
    virtual void placementChanged() = 0;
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
    // old and new places; Drawing::surfaceIn) as the model is now, and show
    // all of it at once.
    virtual void present(std::span<const Area> region) = 0;
    // Whether the screen takes a frame now. One that waits for its
    // compositor to ask for the next frame says no meanwhile, and reports
    // the call with Input::frameCalled: the window presents then, so that
    // each frame is stamped when it came out.
    virtual bool takesFrame() = 0;
    // The resolution of the monitor the window is on, as the platform
    // gives it (dots per inch of its pixels, and device pixels to a pixel
    // on a scaled screen). The model asks once, when the window is made;
    // later changes come as Input::resolutionChanged.
    virtual Resolution monitorResolution() const = 0;
    // The window's resolution changed (Window::resolution): put every
    // control at its place in pixels at it, with its font, the window's
    // icon and cursor at it, and draw the window whole. The window goes to
    // Window::clientArea at it; one shown and not maximized (the user or
    // the system may have moved it to this monitor) takes its new size
    // but keeps its corner where the platform has it, or takes the place
    // the platform suggests for it.
    virtual void resolutionChanged() = 0;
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
