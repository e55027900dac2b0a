#pragma once
// The few things Qt offers no call for, done on the X server directly.
class QWidget;

namespace toolkit::qt {

// Whether the X display named by DISPLAY can be opened; when not, why.
bool displayReachable(const char** why);

// Asks the window manager to leave the window off the task bar and pager.
void keepOffTaskbar(QWidget& window);

} // namespace toolkit::qt
