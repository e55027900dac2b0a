#pragma once
// The few things Qt offers no call for, done on the X server directly.
class QWidget;
using Display = struct _XDisplay;
using xcb_connection_t = struct xcb_connection_t;

namespace toolkit {
struct ScreenLag; // toolkit/presentation/presentation.h
}

namespace toolkit::qt {

// The X server the program runs on; nullptr elsewhere (Wayland).
Display* x11Display();
// Its connection, which Qt and Xlib share.
xcb_connection_t* x11Connection();

// Should the X server go away while the program draws, Xlib notices
// before Qt and its own ending writes a second line after Qt's: the
// program says it in one and ends at once with status 1.
void endAtServerLoss();

// Writes the window's caption as its legacy name (WM_NAME) in UTF-8,
// which pagers and window tools read in every locale; left to the
// program's locale, a C locale writes it garbled.
void nameWindow(QWidget& window);

// Asks the window manager to leave the window off the task bar and pager.
void keepOffTaskbar(QWidget& window);

// A full-screen window spans every monitor, not only the one it is on:
// tells the window manager so, where there is one, and fits the window to
// the desktop's device pixels exactly, which logical pixels cannot always
// express at fractional scales.
void spanAllMonitors(QWidget& window);

// How late the screen may show the window's frames, in nanoseconds of
// the model's clock (timing::framesStillShown). Where the X server does
// not say which frame it had drawn at a press
// (toolkit/peers/qt/x11/server_frames.h), a frame's time is when the
// program sent it, and the server draws it when it gets to it. A
// compositor in between (on Wayland every window goes through one)
// repaints the screen from the window later, whatever the server had
// drawn: an unmanaged window is told of no compositor's repaint.
ScreenLag screenLag();

} // namespace toolkit::qt
