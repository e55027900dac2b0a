#include "toolkit/peers/qt/display.h"

#include <cstdlib>
#include <string_view>

#include <X11/Xlib.h>
#include <wayland-client.h>

namespace toolkit::qt {

namespace {
std::string_view env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Whether the Wayland display (WAYLAND_DISPLAY, by default "wayland-0",
// in XDG_RUNTIME_DIR unless it is a path) takes a client. A socket handed
// down in WAYLAND_SOCKET is Qt's to take: it can be connected only once.
std::string waylandProblem() {
    if (!env("WAYLAND_SOCKET").empty()) return {};
    const std::string name = env("WAYLAND_DISPLAY").empty() ? "wayland-0" : std::string(env("WAYLAND_DISPLAY"));
    if (name.front() != '/' && env("XDG_RUNTIME_DIR").empty())
        return "cannot open Wayland display " + name + ": XDG_RUNTIME_DIR is not set";
    wl_display* display = wl_display_connect(name.c_str());
    if (!display) return "cannot open Wayland display " + name;
    wl_display_disconnect(display);
    return {};
}

// Why the X display named by DISPLAY cannot be opened or drawn on; the
// connection stays open when it can.
DisplayCheck x11Check() {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) return {"no display: DISPLAY is not set", nullptr};
    std::shared_ptr<Display> d(XOpenDisplay(name), [](Display* open) {
        if (open) XCloseDisplay(open);
    });
    if (!d) return {std::string("cannot open display ") + name, nullptr};
    // The windows are drawn in true colour; on a display of colour maps
    // (8-bit pseudo-colour, say) nothing would show, yet the lock would
    // take every click.
    const int kind = DefaultVisual(d.get(), DefaultScreen(d.get()))->c_class;
    const int depth = DefaultDepth(d.get(), DefaultScreen(d.get()));
    const bool trueColour = kind == TrueColor || kind == DirectColor;
    if (!trueColour || depth < 15)
        return {std::string("cannot draw on display ") + name + ": it shows " + std::to_string(depth) + "-bit " +
                    (trueColour ? "true colour" : "colour from a colour map") +
                    "; true colour of 15 bits or more is needed",
                nullptr};
    return {{}, d};
}

} // namespace

// Unless told otherwise, Qt runs on a Wayland display where there is one,
// else on X.
DisplayCheck checkDisplay() {
    const std::string_view platform = env("QT_QPA_PLATFORM");
    if (platform.find(';') != std::string_view::npos) return {}; // Qt tries the list itself
    if (platform.starts_with("wayland")) return {waylandProblem(), nullptr};
    if (platform.starts_with("xcb")) return x11Check();
    if (!platform.empty()) return {}; // offscreen, vnc, ...: no display to check
    const bool wayland = !env("WAYLAND_DISPLAY").empty();
    const bool x11 = !env("DISPLAY").empty();
    if (!wayland && !x11) return {"no display: neither WAYLAND_DISPLAY nor DISPLAY is set", nullptr};
    if (wayland) {
        std::string problem = waylandProblem();
        if (problem.empty() || !x11) return {problem, nullptr};
    }
    return x11Check();
}

} // namespace toolkit::qt
