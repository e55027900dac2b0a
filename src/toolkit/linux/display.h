#pragma once
// Whether the program can show its windows at all, checked before Qt
// starts: Qt itself aborts with a screenful of plugin messages when it
// finds no display.
#include <string>

namespace toolkit::qt {

// Why the display Qt would use cannot be opened or drawn on, in one line;
// empty when it can.
std::string displayProblem();

} // namespace toolkit::qt
