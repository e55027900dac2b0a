#include "toolkit/peers/qt/x11/server.h"

#include "toolkit/presentation/presentation.h"
#include "toolkit/presentation/timing.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xinerama.h>

namespace toolkit::qt {

Display* x11Display() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

xcb_connection_t* x11Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

namespace {
// In Qt's words, had Qt noticed first.
[[noreturn]] int serverGone(Display*) {
    std::fputs("The X11 connection broke (error 1). Did the X11 server die?\n", stderr);
    std::_Exit(1);
}
} // namespace

void endAtServerLoss() {
    if (x11Display()) XSetIOErrorHandler(serverGone);
}

ScreenLag screenLag() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const Nanoseconds period = timing::refreshPeriod(screen ? screen->refreshRate() : 0);
    Display* d = x11Display();
    if (!d) return timing::framesStillShown(timing::ScreenPath::RepaintedLater, period);
    // A compositing manager owns this selection for the screen it draws.
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(d));
    const bool composited = XGetSelectionOwner(d, XInternAtom(d, name.constData(), False)) != None;
    return timing::framesStillShown(composited ? timing::ScreenPath::RepaintedLater : timing::ScreenPath::Drawn, period);
}

void nameWindow(QWidget& window) {
    Display* d = x11Display();
    if (!d) return;
    const QByteArray name = window.windowTitle().toUtf8();
    XChangeProperty(d, static_cast<::Window>(window.winId()), XA_WM_NAME, XInternAtom(d, "UTF8_STRING", False), 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(name.constData()),
                    static_cast<int>(name.size()));
    XFlush(d);
}

void keepOffTaskbar(QWidget& window) {
    Display* d = x11Display();
    if (!d) return;
    // Qt keeps the states it finds on the window when it maps it.
    Atom states[] = {XInternAtom(d, "_NET_WM_STATE_SKIP_TASKBAR", False),
                     XInternAtom(d, "_NET_WM_STATE_SKIP_PAGER", False)};
    XChangeProperty(d, static_cast<::Window>(window.winId()), XInternAtom(d, "_NET_WM_STATE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(states), 2);
    XFlush(d);
}

namespace {

struct Monitors {
    long top = 0, bottom = 0, left = 0, right = 0; // Xinerama indices of the outermost ones
    int count = 0;
    QRect native;                                   // device pixels around them all
};

Monitors monitorsOf(Display* d) {
    Monitors m;
    int n = 0;
    XineramaScreenInfo* info = XineramaIsActive(d) ? XineramaQueryScreens(d, &n) : nullptr;
    auto rect = [info](long i) { return QRect(info[i].x_org, info[i].y_org, info[i].width, info[i].height); };
    for (int i = 0; i < n; ++i) {
        if (rect(i).top() < rect(m.top).top()) m.top = i;
        if (rect(i).bottom() > rect(m.bottom).bottom()) m.bottom = i;
        if (rect(i).left() < rect(m.left).left()) m.left = i;
        if (rect(i).right() > rect(m.right).right()) m.right = i;
        m.native |= rect(i);
    }
    m.count = n;
    if (info) XFree(info);
    if (n == 0) {
        const int s = DefaultScreen(d);
        m.native = QRect(0, 0, DisplayWidth(d, s), DisplayHeight(d, s));
    }
    return m;
}

} // namespace

void spanAllMonitors(QWidget& window) {
    Display* d = x11Display();
    if (!d || !window.isVisible()) return;
    const auto id = static_cast<::Window>(window.winId());
    const Monitors m = monitorsOf(d);
    // A window no window manager manages places itself.
    if (m.count > 1 && !(window.windowFlags() & Qt::X11BypassWindowManagerHint)) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = id;
        e.xclient.message_type = XInternAtom(d, "_NET_WM_FULLSCREEN_MONITORS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = m.top;
        e.xclient.data.l[1] = m.bottom;
        e.xclient.data.l[2] = m.left;
        e.xclient.data.l[3] = m.right;
        e.xclient.data.l[4] = 1; // a normal application
        XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    }
    XMoveResizeWindow(d, id, m.native.x(), m.native.y(), static_cast<unsigned>(m.native.width()),
                      static_cast<unsigned>(m.native.height()));
    XFlush(d);
}

} // namespace toolkit::qt
