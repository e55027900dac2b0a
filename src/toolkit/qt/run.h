#pragma once
// Starts the program on Qt: checks for a display, sets up fonts, the
// real clock and screen, and runs the event loop until the program ends.
#include <functional>
#include <memory>

#include "toolkit/program.h"

namespace toolkit::qt {

using Starter = std::function<std::unique_ptr<Program>(Platform)>;

int run(const char* programName, int argc, char** argv, const Starter& start);

// The look and fonts every window of the program is drawn with; call once
// the application object exists.
void setUpApplication();

} // namespace toolkit::qt
