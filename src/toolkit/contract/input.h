#pragma once
// What the screen reports to the model: the user's keys, presses and
// clicks, the window manager's requests and the monitors' changes, each
// delivered as one event. The peers call these (and tests, standing in for
// the screen); the classes the program's windows derive from have no such
// members, so a window's own code cannot pose as the user. The rules of
// where each event goes stay in the model (Window, Control, Program).
#include <cstdint>
#include <optional>
#include <utility>

#include "toolkit/accessible/accessible.h"
#include "toolkit/model/control.h"
#include "toolkit/model/keys.h"
#include "toolkit/model/program.h"
#include "toolkit/model/window.h"

namespace toolkit {

class Input {
public:
    // A key press on the window or one of its controls, before any control
    // sees it: the key in the toolkit's codes (keys.h; 0 for none), the
    // shift bits, and where the key lies. With key preview the window's
    // KeyDown sees it before the focused control; without, only when no
    // control has the focus. Then the focused control answers it: Space
    // clicks a command or option button, Enter a command button, and the
    // arrow keys move to the previous or next option button of the same
    // container and choose it. Tab and Shift+Tab, without Ctrl or Alt,
    // move the focus on in tab order instead, when some control can take
    // it.
    static void keyPressed(Window& w, std::int16_t key, std::int16_t shift, KeyPlace place = 0) {
        w.keyPressed(key, shift, place);
    }
    // A press on the window's surface, in twips from the client area's
    // top-left corner, not on a control that is a window of its own
    // (buttons, frames, picture boxes). On a label or an image it is that
    // control's, never the window's MouseDown; a left press on an image
    // followed by the left release is a click on it, wherever the image
    // has moved to by then. `madeAt`: when the user pressed (madeAt() in
    // toolkit/presentation/presentation.h), and, where the screen says, which frame it had
    // drawn then (PressTime): that decides the frames that count; without
    // it the press counts as made when it reaches the model.
    static void mousePressed(Window& w, std::int16_t button, std::int16_t shift, float x, float y) {
        w.mousePressed(button, shift, x, y);
    }
    static void mousePressed(Window& w, std::int16_t button, std::int16_t shift, float x, float y, Nanoseconds madeAt) {
        w.mousePressed(button, shift, x, y, PressTime{.made = madeAt});
    }
    static void mousePressed(Window& w, std::int16_t button, std::int16_t shift, float x, float y, PressTime made) {
        w.mousePressed(button, shift, x, y, made);
    }
    static void mouseReleased(Window& w, std::int16_t button, float x, float y) {
        w.mouseReleased(button, x, y);
    }
    // A click on a command or option button: an option button is chosen
    // first, then the handler runs. Hidden and disabled controls take none.
    static void click(Control& c) { c.click(); }
    // A screen reader's press on the node (its default action): the click
    // the mouse makes, through the same event, so that the control's Click
    // handler runs. False if the node has no press (pressable()).
    static bool accessiblePress(const AccessibleNode& node) {
        if (!pressable(node)) return false;
        const_cast<Control&>(*node.control).click();
        return true;
    }
    // The user put the focus on a control by a mouse press on it, and no
    // other move (toolkit/contract/peer.h, section 2).
    static void focusTaken(Control& c) { c.window().focusTaken(c); }
    // The user asked to close the window through its frame or the window
    // manager. A window without a border has no control menu: it stays.
    static void closeRequested(Window& w) { w.closeRequested(); }
    // The window manager minimized the window. A maximized window covers
    // the screen for as long as it is shown: it comes straight back.
    static void minimized(Window& w) { w.minimized(); }
    // The screen's size, resolution or monitors changed, as the window
    // sees it.
    static void screenChanged(Window& w) { w.screenChanged(); }
    // The window's resolution is now `now`: it moved to a monitor of
    // another resolution or scale, or its monitor's changed. The model
    // lays the window out again at it (places in pixels, fonts, auto-sized
    // labels, icon, cursor, what screen readers are told) and has it drawn
    // whole; the same resolution again changes nothing.
    static void resolutionChanged(Window& w, const Resolution& now) { w.resolutionChanged(now); }
    // The screen asks for the frame it did not take (WindowPeer::takesFrame):
    // the window presents what moved, as it is now.
    static void frameCalled(Window& w) { w.present(); }
    // The frame the window just presented reached the screen at `at` (on
    // the model's clock), no earlier, where the screen can tell: a press
    // made before then saw the frame before it. With `surely`: by then it
    // had reached it, and the frame before no longer showed (else that may
    // have shown up to the screen's lag longer).
    static void frameShown(Window& w, Nanoseconds at, std::optional<Nanoseconds> surely = std::nullopt) {
        w.frameReached(at, surely);
    }
    // Where the screen tells of each frame on each surface that shows the
    // window (toolkit/presentation/told_frames.h): the frame the window
    // just presented went to `surface` now, and the screen will tell of
    // it; its number.
    static FrameId frameAwaited(Window& w, SurfaceId surface) { return w.frameAwaited(surface); }
    // The surface showed the frame from `at` (the model's clock) on.
    static void framePresented(Window& w, SurfaceId surface, FrameId frame, Nanoseconds at) {
        w.framePresented(surface, frame, at);
    }
    // The surface did not show the frame as such (ToldFrames::discarded).
    static void frameDiscarded(Window& w, SurfaceId surface, FrameId frame) { w.frameDiscarded(surface, frame); }

    // The screen shows the window's frames up to `lag` after the next one
    // replaced them (a compositor in between); until told, at once.
    static void showsFramesLate(Window& w, ScreenLag lag) { w.showsFramesLate(lag); }
    // The event in hand is over: the windows unloaded during it go now,
    // with their peers (Platform::onRetire asked for this call).
    static void disposeRetired(Program& p) { p.disposeRetired(); }
    // Any other event: runs `handler` as one event of the program (the
    // ticks due before it first), unless the program has ended. A handler
    // that throws ends the program: Program::failure() says why.
    template <class F>
    static void deliver(Program& p, F&& handler) {
        p.deliver(std::forward<F>(handler));
    }
    // Runs platform code that must not throw past its caller (a window
    // procedure, an event filter, the event loop): a throw ends the
    // program like a failing handler. False if it threw.
    template <class F>
    static bool shield(Program& p, F&& code) noexcept {
        return p.shield(std::forward<F>(code));
    }
};

} // namespace toolkit
