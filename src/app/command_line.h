#pragma once
// What the command line asks for. The program itself takes no arguments;
// it only answers the two every Linux program answers.
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct CommandLineAnswer {
    enum class Action { Run, Print, Refuse };
    Action action = Action::Run;
    std::string text; // Print: for stdout; Refuse: the one line for stderr
    int status = 0;   // exit status when not running
};

// `args` are the arguments after the program's name.
CommandLineAnswer readCommandLine(std::string_view programName, const std::vector<std::string_view>& args);

} // namespace app
