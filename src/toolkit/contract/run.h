#pragma once
// Program start, the same for every platform: each peer library
// implements run(), which opens the display, makes the real clock, screen
// and peers, and hands them to runProgram() with its event loop.
#include <functional>
#include <memory>
#include <string>

#include "toolkit/model/program.h"

namespace toolkit {

// Builds the program and starts it (Program start runs inside deliver()).
using Starter = std::function<std::unique_ptr<Program>(Platform)>;

// Implemented by each peer library: runs the program to its end and
// returns the process's exit status.
int run(const char* programName, const Starter& start);

// Where the display cannot show a window (`problem`, one line): says so on
// stderr, before anything else, and returns the exit status 1. Every
// run() checks the display first and starts nothing when it fails.
int cannotShowWindows(const char* programName, const std::string& problem);

// The part of run() every peer shares: builds the program with `start`,
// runs `loop` (the platform's event loop, until Platform::onEnd leaves it)
// unless the program ended already, and returns Program::exitStatus().
// A failure, at start or in a handler, is told in one line on stderr.
int runProgram(const char* programName, const Starter& start, Platform platform,
               const std::function<void(Program&)>& loop);

} // namespace toolkit
