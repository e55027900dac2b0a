// mirufea: a screen lock. The set-up window picks how the lock is
// released; the lock window then covers the screen until it is.
#include <cstdio>

#include "app/command_line.h"
#include "app/mirufea.h"
#include "toolkit/run.h"

namespace {
constexpr const char* programName = "mirufea";

// Answers --help, --version and anything unknown without opening a window.
int answer(const app::CommandLineAnswer& a) {
    std::fputs(a.text.c_str(), a.action == app::CommandLineAnswer::Action::Print ? stdout : stderr);
    return a.status;
}
} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const app::CommandLineAnswer commandLine = app::readCommandLine(programName, args);
    if (commandLine.action != app::CommandLineAnswer::Action::Run) return answer(commandLine);
    return toolkit::run(programName, [](toolkit::Platform platform) {
        auto program = std::make_unique<Mirufea>(std::move(platform));
        program->start();
        return program;
    });
}
