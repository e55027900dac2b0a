#pragma once
// A top-level window's model: its properties, its controls and timers
// (created from a layout table, in table order), and the events the
// screen delivers to it.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/control.h"
#include "toolkit/timer.h"

namespace toolkit {

class Program;
class WindowPeer;

enum class BorderStyle { None, Sizable };
enum class WindowState { Normal, Maximized };
enum class MousePointer { Default = 0, Custom = 99 };
enum class WindowProp { Caption, BackColor, MousePointer, MouseIcon, Visible };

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
    bool autoRedraw = false;
};

class Window {
public:
    Window(Program& program, const WindowSettings& settings, std::span<const ControlRow> layout);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Program& program() const { return program_; }
    const WindowSettings& settings() const { return settings_; }
    const Font& font() const { return settings_.font; }

    MousePointer mousePointer() const { return settings_.mousePointer; }
    const Picture* mouseIcon() const { return settings_.mouseIcon; }
    void setMousePointer(MousePointer p);
    void setMouseIcon(const Picture* icon);

    Control& control(std::string_view name, int index = -1) const;
    Timer& timer(std::string_view name) const;
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }

    // Show modeless; unload. A handler that unloads its own window runs
    // on to its end: the object itself goes once the event is over.
    void show();
    void unload();
    bool loaded() const { return loaded_; }
    bool shown() const { return shown_; }
    Control* focus() const { return focus_; }

    // Events, delivered by the screen (or a test).
    void keyDown(std::int16_t keyCode, std::int16_t shift);
    void mouseDown(std::int16_t button, std::int16_t shift, float x, float y);
    // The user closed the window through its frame.
    void closedByUser();

    // The load step, run once by FormRef when the window is created.
    void runLoad() { Load(); }

    // Peer plumbing.
    void attach(std::unique_ptr<WindowPeer> peer);
    void controlChanged(Control& control, ControlProp prop);
    void select(Control& option);
    void startTimers();

protected:
    // Event procedures a window may define.
    virtual void Load() {}
    virtual void KeyDown(std::int16_t /*keyCode*/, std::int16_t /*shift*/) {}
    virtual void MouseDown(std::int16_t /*button*/, std::int16_t /*shift*/, float /*x*/, float /*y*/) {}

private:
    friend class Program;
    void windowChanged(WindowProp prop);

    Program& program_;
    WindowSettings settings_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::unique_ptr<WindowPeer> peer_;
    bool loaded_ = true;
    bool shown_ = false;
    Control* focus_ = nullptr;
};

} // namespace toolkit
