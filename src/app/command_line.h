#pragma once
// What the command line asks for. The program itself takes no arguments;
// it only answers the questions every program answers: help and version,
// in the spellings of the system it runs on.
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct CommandLineAnswer {
    enum class Action { Run, Print, Refuse };
    Action action = Action::Run;
    std::string text; // Print: the answer; Refuse: the one line saying why
    int status = 0;   // exit status when not running
};

// Windows programs also answer "/?".
enum class System { Linux, Windows };

// `args` are the arguments after the program's name.
CommandLineAnswer readCommandLine(std::string_view programName, const std::vector<std::string_view>& args,
                                  System system = System::Linux);

} // namespace app
