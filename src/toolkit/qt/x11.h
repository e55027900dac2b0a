#pragma once
// The few things Qt offers no call for, done on the X server directly.
#include <string>

class QWidget;

namespace toolkit::qt {

// Why the X display named by DISPLAY cannot be opened or drawn on; empty
// when it can.
std::string displayProblem();

// Asks the window manager to leave the window off the task bar and pager.
void keepOffTaskbar(QWidget& window);

} // namespace toolkit::qt
