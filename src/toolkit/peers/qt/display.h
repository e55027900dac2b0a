#pragma once
// Whether the program can show its windows at all: Qt itself aborts with
// a screenful of plugin messages when it finds no display.
#include <string>

namespace toolkit::qt {

// Before Qt starts: why the display Qt would use cannot be reached, in one
// line; empty when it can, or when only Qt can tell. An X display is left
// to Qt's own connection: a check of its own would cost a connection, and
// an X server may reset when its last client leaves, failing the next.
std::string displayProblem();

// Once Qt is up: why its X display cannot be drawn on, in one line; empty
// when it can, or on another platform.
std::string drawingProblem();

} // namespace toolkit::qt
