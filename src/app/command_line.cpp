#include "app/command_line.h"

namespace app {

namespace {
std::string helpText(std::string_view name) {
    std::string n(name);
    return "Usage: " + n + "\n"
           "A screen lock. A set-up window picks how it is released; the lock then\n"
           "covers the screen until the drifting planet is clicked or, if chosen,\n"
           "the Q key is pressed.\n"
           "\n"
           "  --help     show this text and exit\n"
           "  --version  show the version and exit\n";
}

std::string versionText(std::string_view name) { return std::string(name) + " " MIRUFEA_VERSION "\n"; }
} // namespace

CommandLineAnswer readCommandLine(std::string_view programName, const std::vector<std::string_view>& args) {
    using Action = CommandLineAnswer::Action;
    for (std::string_view arg : args) {
        if (arg != "--help" && arg != "--version")
            return {Action::Refuse,
                    std::string(programName) + ": unknown argument '" + std::string(arg) + "' (try --help)\n", 2};
    }
    if (args.empty()) return {};
    if (args.front() == "--help") return {Action::Print, helpText(programName), 0};
    return {Action::Print, versionText(programName), 0};
}

} // namespace app
