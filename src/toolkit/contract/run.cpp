#include "toolkit/contract/run.h"
#include "toolkit/contract/input.h"

#include <cstdio>
#include <exception>
#include <string>

namespace toolkit {

namespace {
// One line on stderr; the exit status of a failure.
int failed(const char* programName, const std::string& why) {
    std::fprintf(stderr, "%s: %s\n", programName, why.c_str());
    return 1;
}
} // namespace

int cannotShowWindows(const char* programName, const std::string& problem) { return failed(programName, problem); }

int runProgram(const char* programName, const Starter& start, Platform platform,
               const std::function<void(Program&)>& loop) {
    std::unique_ptr<Program> program;
    try {
        program = start(std::move(platform));
    } catch (const std::exception& e) {
        return failed(programName, e.what());
    } catch (...) {
        return failed(programName, "unknown error");
    }
    if (!program->ended()) Input::shield(*program, [&] { loop(*program); });
    const int status = program->exitStatus();
    if (status != 0) failed(programName, program->failure());
    program.reset();
    return status;
}

} // namespace toolkit
