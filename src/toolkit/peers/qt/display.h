#pragma once
// Whether the program can show its windows at all, checked before Qt
// starts: Qt itself aborts with a screenful of plugin messages when it
// finds no display.
#include <memory>
#include <string>

namespace toolkit::qt {

struct DisplayCheck {
    // Why the display Qt would use cannot be opened or drawn on, in one
    // line; empty when it can.
    std::string problem;
    // The check's own connection to an X display, kept until Qt's is up:
    // an X server may reset when its last client leaves, and a connection
    // made during the reset fails.
    std::shared_ptr<void> connection;
};

DisplayCheck checkDisplay();

} // namespace toolkit::qt
