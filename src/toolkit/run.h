#pragma once
// Program start, the same for every platform: each peer library
// implements run(), which opens the display, makes the real clock,
// screen and peers, lets `start` build the program, and runs the event
// loop until the program ends. It returns the process's exit status.
#include <functional>
#include <memory>

#include "toolkit/program.h"

namespace toolkit {

using Starter = std::function<std::unique_ptr<Program>(Platform)>;

int run(const char* programName, const Starter& start);

} // namespace toolkit
