#include "toolkit/peers/qt/cover.h"

#include <QGuiApplication>

#include "toolkit/peers/qt/x11/focus_keeper.h"
#include "toolkit/peers/qt/wayland/output_surfaces.h"
#include "toolkit/peers/qt/x11/server.h"
#include "toolkit/peers/qt/screen.h"

namespace toolkit::qt {

namespace {
bool onX11() { return QGuiApplication::platformName() == QStringLiteral("xcb"); }
} // namespace

Qt::WindowFlags coverFlags() { return onX11() ? Qt::X11BypassWindowManagerHint : Qt::WindowFlags(); }

void coverDesktop(QWidget& window, Program& program) {
    if (onX11()) {
        window.setGeometry(desktopRect());
        window.show();
        spanAllMonitors(window);
        keepFocusAndCover(window, program);
        return;
    }
    // The other outputs' surfaces first, so that no output shows the
    // desktop while the window's own output already shows the lock.
    window.winId();
    coverOtherOutputs(window, program);
    window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowFullScreen);
    window.show();
    drawAfterEachConfigure(window, program);
}

} // namespace toolkit::qt
