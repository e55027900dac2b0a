#pragma once
// The few things Qt offers no call for, done on the X server directly.
#include <string>

class QWidget;

namespace toolkit::qt {

// Why the X display named by DISPLAY cannot be opened or drawn on; empty
// when it can.
std::string displayProblem();

// Writes the window's caption as its legacy name (WM_NAME) in UTF-8,
// which pagers and window tools read in every locale; left to the
// program's locale, a C locale writes it garbled.
void nameWindow(QWidget& window);

// Asks the window manager to leave the window off the task bar and pager.
void keepOffTaskbar(QWidget& window);

} // namespace toolkit::qt
