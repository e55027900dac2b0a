#include "toolkit/peers/qt/display.h"

#include <cstdlib>
#include <string_view>

#include <X11/Xlib.h>
#include <wayland-client.h>

#include "toolkit/peers/qt/x11/server.h"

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

} // namespace

// Unless told otherwise, Qt runs on a Wayland display where there is one,
// else on X.
std::string displayProblem() {
    const std::string_view platform = env("QT_QPA_PLATFORM");
    if (platform.find(';') != std::string_view::npos) return {}; // Qt tries the list itself
    if (platform.starts_with("wayland")) return waylandProblem();
    if (platform.starts_with("xcb")) return env("DISPLAY").empty() ? "no display: DISPLAY is not set" : "";
    if (!platform.empty()) return {}; // offscreen, vnc, ...: no display to check
    const bool wayland = !env("WAYLAND_DISPLAY").empty();
    const bool x11 = !env("DISPLAY").empty();
    if (!wayland && !x11) return "no display: neither WAYLAND_DISPLAY nor DISPLAY is set";
    if (wayland) {
        std::string problem = waylandProblem();
        if (problem.empty() || !x11) return problem;
    }
    return {};
}

std::string drawingProblem() {
    Display* d = x11Display();
    if (!d) return {};
    // The windows are drawn in true colour; on a display of colour maps
    // (8-bit pseudo-colour, say) nothing would show, yet the lock would
    // take every click.
    const int kind = DefaultVisual(d, DefaultScreen(d))->c_class;
    const int depth = DefaultDepth(d, DefaultScreen(d));
    const bool trueColour = kind == TrueColor || kind == DirectColor;
    if (trueColour && depth >= 15) return {};
    return std::string("cannot draw on display ") + DisplayString(d) + ": it shows " + std::to_string(depth) + "-bit " +
           (trueColour ? "true colour" : "colour from a colour map") + "; true colour of 15 bits or more is needed";
}

} // namespace toolkit::qt
