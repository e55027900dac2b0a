// mirufea: a screen lock. The set-up window picks how the lock is
// released; the lock window then covers the screen until it is.
#include "app/answer.h"
#include "app/command_line.h"
#include "app/mirufea.h"
#include "toolkit/contract/run.h"

namespace {
constexpr const char* programName = "mirufea";

#ifdef _WIN32
constexpr app::System thisSystem = app::System::Windows;
#else
constexpr app::System thisSystem = app::System::Linux;
#endif
} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const app::CommandLineAnswer commandLine = app::readCommandLine(programName, args, thisSystem);
    if (commandLine.action != app::CommandLineAnswer::Action::Run) return app::showAnswer(commandLine);
    return toolkit::run(programName, [](toolkit::Platform platform) {
        auto program = std::make_unique<Mirufea>(std::move(platform));
        program->start();
        return program;
    });
}
