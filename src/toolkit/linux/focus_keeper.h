#pragma once
// On X11 a window that no window manager manages must look after itself:
// nobody gives it the keyboard focus or raises it. This keeps a covering
// window whole and focused whenever the desktop has nothing else in front.
class QWidget;

namespace toolkit::qt {

// From now until the window goes: whenever no other window holds the
// keyboard focus (a later window went, a workspace switch, "show
// desktop"), the window takes the focus and comes back above anything
// that has come over it. It never takes the focus from a window that has
// it.
void keepFocusAndCover(QWidget& window);

} // namespace toolkit::qt
