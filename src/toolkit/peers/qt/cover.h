#pragma once
// How the lock window covers the desktop. On X11 it is a window that no
// window manager manages (override-redirect): panels, tiling, "show
// desktop" and workspaces cannot move, hide or shrink it. It spans every
// monitor and takes the keyboard focus back whenever no other window holds
// it. Elsewhere (Wayland) it is full screen on one output, and each other
// output gets a surface of its own that shows its part of the window.
#include <QWidget>

namespace toolkit {
class Program;
}

namespace toolkit::qt {

// The window flags a covering window needs before it is first shown.
Qt::WindowFlags coverFlags();

// Shows the window over the whole desktop and keeps it there until the
// window goes, waking where it waits on the program's clock.
void coverDesktop(QWidget& window, Program& program);

} // namespace toolkit::qt
