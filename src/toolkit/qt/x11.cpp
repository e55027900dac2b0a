#include "toolkit/qt/x11.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace toolkit::qt {

std::string displayProblem() {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) return "no display: DISPLAY is not set";
    Display* d = XOpenDisplay(name);
    if (!d) return std::string("cannot open display ") + name;
    // The windows are drawn in true colour; on a display of colour maps
    // (8-bit pseudo-colour, say) nothing would show, yet the lock would
    // take every click.
    const int kind = DefaultVisual(d, DefaultScreen(d))->c_class;
    const int depth = DefaultDepth(d, DefaultScreen(d));
    XCloseDisplay(d);
    const bool trueColour = kind == TrueColor || kind == DirectColor;
    if (!trueColour || depth < 15)
        return std::string("cannot draw on display ") + name + ": it shows " + std::to_string(depth) + "-bit " +
               (trueColour ? "true colour" : "colour from a colour map") + "; true colour of 15 bits or more is needed";
    return {};
}

void nameWindow(QWidget& window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->display()) return;
    Display* d = x11->display();
    const QByteArray name = window.windowTitle().toUtf8();
    XChangeProperty(d, static_cast<::Window>(window.winId()), XA_WM_NAME, XInternAtom(d, "UTF8_STRING", False), 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(name.constData()),
                    static_cast<int>(name.size()));
    XFlush(d);
}

void keepOffTaskbar(QWidget& window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->display()) return;
    Display* d = x11->display();
    // Qt keeps the states it finds on the window when it maps it.
    Atom states[] = {XInternAtom(d, "_NET_WM_STATE_SKIP_TASKBAR", False),
                     XInternAtom(d, "_NET_WM_STATE_SKIP_PAGER", False)};
    XChangeProperty(d, static_cast<::Window>(window.winId()), XInternAtom(d, "_NET_WM_STATE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(states), 2);
    XFlush(d);
}

} // namespace toolkit::qt
