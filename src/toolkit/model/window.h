#pragma once
// A top-level window's model: its properties, its controls and timers
// (created from a layout table, in table order), and the rules by which
// the screen's input (toolkit/contract/input.h) reaches them.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/model/pixels.h"
#include "toolkit/model/control.h"
#include "toolkit/presentation/presentation.h"
#include "toolkit/model/timer.h"

namespace toolkit {

class Program;
class WindowPeer;
class ModelProbe;

enum class BorderStyle { None, Sizable };
enum class WindowState { Normal, Maximized };
enum class MousePointer { Default = 0, Custom = 99 };
// A window's caption, colours, border and state are set once, at creation;
// what changes later is the mouse's picture and, for a maximized window,
// its place (WindowPeer::cursorChanged, placementChanged); showing and
// hiding are calls of their own.

struct WindowSettings {
    std::string caption;
    float left = 0, top = 0, width = 0, height = 0; // client area, twips
    Rgb backColor{240, 240, 240};
    Rgb foreColor{0, 0, 0};
    const Picture* icon = nullptr;
    Font font{.name = "ＭＳ Ｐゴシック", .size = 9};
    BorderStyle border = BorderStyle::Sizable;
    WindowState state = WindowState::Normal;
    bool showInTaskbar = true;
    bool keyPreview = false;
    MousePointer mousePointer = MousePointer::Default;
    const Picture* mouseIcon = nullptr;
};

class Window {
public:
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Program& program() const { return program_; }
    const WindowSettings& settings() const { return settings_; }
    const Font& font() const { return settings_.font; }
    bool maximized() const { return settings_.state == WindowState::Maximized; }
    // Where the client area lies on the screen, in twips: the stored place,
    // or the whole screen for a maximized window.
    Area clientArea() const;
    // The resolution the window is laid out and drawn at: that of the
    // monitor it is on, as its peer reported it. Every length on its
    // screen, every font's pixel size, its icon and cursor and what screen
    // readers are told of it are converted at this one resolution.
    const Resolution& resolution() const { return resolution_; }
    // The whole screen in twips at the window's resolution: the same
    // pixels as the screen measures at the system's.
    Area screenArea() const;

    MousePointer mousePointer() const { return settings_.mousePointer; }
    const Picture* mouseIcon() const { return settings_.mouseIcon; }
    void setMousePointer(MousePointer p);
    void setMouseIcon(const Picture* icon);

    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }

    // Show modeless; unload. A handler that unloads its own window runs
    // on to its end: the object itself goes once the event is over.
    void show();
    void unload();
    bool loaded() const { return loaded_; }
    bool shown() const { return shown_; }
    Control* focus() const { return focus_; }
    // The controls that can take the focus now, in tab order.
    std::vector<Control*> tabOrder() const;

    // The labels and images on the window's surface in the order they are
    // drawn: the images in creation order, then the labels in creation
    // order above them. A later one lies over an earlier one.
    const std::vector<Control*>& surfaceOrder() const { return surface_; }
    // Where the surface shows a label or image now, in client twips: a
    // label at its place while it shows; an image where the last frame
    // presented it, or, before the window's first frame, at its place.
    // Nothing: it is not shown.
    std::optional<Area> shownArea(const Control& c) const;
    // The picture the mouse shows over the window's surface: the mouse icon
    // when the pointer is custom. Nothing: the system's arrow.
    const Picture* cursorPicture() const {
        return settings_.mousePointer == MousePointer::Custom ? settings_.mouseIcon : nullptr;
    }

protected:
    // A window whose controls are its members, each made from its layout
    // row by add() in the order the members are declared: a misspelt
    // control or container does not compile.
    Window(Program& program, const WindowSettings& settings);
    Control& add(const ControlRow& row, Control* container = nullptr);
    Timer& addTimer(const ControlRow& row);

    // Event procedures a window may define.
    virtual void Load() {}
    virtual void KeyDown(std::int16_t /*keyCode*/, std::int16_t /*shift*/) {}
    virtual void MouseDown(std::int16_t /*button*/, std::int16_t /*shift*/, float /*x*/, float /*y*/) {}

private:
    friend class Program;
    friend class Control;
    friend class Input;
    friend class ModelProbe;
    template <class W>
    friend class FormRef;

    // The topmost label or image on the window's surface at the point, as
    // the user sees it at `seenAt` (the model's time if not given) or when
    // the press was made; nullptr if there is none. An image counts where
    // any frame that may have been on the screen at that time showed it.
    Control* controlAt(float x, float y) const;
    Control* controlAt(float x, float y, Nanoseconds seenAt) const;
    Control* controlAt(float x, float y, PressTime press) const;
    // How late the screen shows the window's frames (the X server or a
    // compositor in between); none at first.
    void showsFramesLate(ScreenLag screen) { screen_ = screen; }
    // A frame of the screen: the peer redraws what moved since the last.
    void present();

    // The screen's input, routed by the toolkit's rules (toolkit/contract/input.h
    // says what each one means).
    void keyPressed(std::int16_t key, std::int16_t shift, KeyPlace place);
    void focusTaken(Control& control);
    void mousePressed(std::int16_t button, std::int16_t shift, float x, float y);
    void mousePressed(std::int16_t button, std::int16_t shift, float x, float y, PressTime made);
    void mouseReleased(std::int16_t button, float x, float y);
    void frameReached(Nanoseconds at, std::optional<Nanoseconds> surely) { presentation_.reached(at, surely); }
    FrameId frameAwaited(SurfaceId surface);
    void framePresented(SurfaceId surface, FrameId frame, Nanoseconds at);
    void frameDiscarded(SurfaceId surface, FrameId frame);
    // Presses the screen has yet to tell the frames of, and what came after
    // them, in order: each press is judged once they are told.
    void judgeHeld();
    void closeRequested();
    void minimized();
    void screenChanged();
    void resolutionChanged(const Resolution& now);

    void attach(std::unique_ptr<WindowPeer> peer);
    void startTimers();
    void runLoad() { Load(); }
    void controlChanged(Control& control, ControlProp prop);
    void cursorChanged();
    // An option button was chosen: the others of its container are not.
    void select(Control& option);
    // The focus, on the screen too.
    void moveFocus(Control* to);
    // After a control went out of sight or was disabled: the focus moves
    // on in tab order if it can no longer stay where it is.
    void keepFocusReachable();
    void tab(bool backward);
    bool answerKey(Control& focus, std::int16_t code);
    void arrow(Control& option, bool backward);
    // An auto-sized label takes the size of its caption on one line, as
    // the peer measures it in the control's font.
    void fitCaption(Control& label);
    // Every auto-sized label measured again and the window shown again at
    // the resolution it now has.
    void layOutAgain();

    Program& program_;
    WindowSettings settings_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<std::unique_ptr<Timer>> timers_;
    Presentation presentation_;
    ScreenLag screen_;
    Resolution resolution_{Resolution::standardDpi};
    std::unique_ptr<WindowPeer> peer_; // declared last: goes first
    bool loaded_ = true;
    bool shown_ = false;
    Control* focus_ = nullptr;
    Control* pressedImage_ = nullptr;
    std::vector<Control*> surface_;
    // A press that reached the program at `heard`, judged or held.
    void mousePressed(std::int16_t button, std::int16_t shift, float x, float y, PressTime made, Nanoseconds heard);
    struct HeldInput {
        bool press;
        std::int16_t button, shift;
        float x, y;
        PressTime made;
        Nanoseconds heard = 0; // when it reached the program
    };
    std::vector<HeldInput> held_;
};

} // namespace toolkit
