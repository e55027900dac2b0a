#pragma once
// On X11 a window that no window manager manages must look after itself:
// nobody gives it the keyboard focus or raises it, and window managers
// leave it out of their focus history. This keeps a covering window whole
// and focused by the rule of toolkit/presentation/cover_focus.h.
class QWidget;

namespace toolkit {
class Program;
}

namespace toolkit::qt {

// From now until the window goes: whenever the window manager moves the
// keyboard on its own (a later window went, a workspace came back, "show
// desktop" ended), the window takes the keyboard and comes back above what
// came over it; a window the user chose (opened later, or picked in the
// window manager's switcher) may lie over it until it goes. It looks at
// the desktop when timing::KeeperLooks says, woken by the program's clock.
void keepFocusAndCover(QWidget& window, Program& program);

} // namespace toolkit::qt
