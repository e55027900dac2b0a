/*
 * Sorts the arguments into one of three outcomes: run the program, print a text, or refuse.
 * readCommandLine first puts every argument through the two spelling tests and refuses at the
 * first unknown one; only then does the first argument choose between help and version. Nothing is
 * printed here: the text and exit status go back to the caller in the CommandLineAnswer.
 */
#include "app/command_line.h"

#include "lock/form2.h"

namespace app {

namespace {

bool asksForHelp(std::string_view arg, System system) {
    return arg == "--help" || arg == "-h" || (system == System::Windows && arg == "/?");
}

bool asksForVersion(std::string_view arg) { return arg == "--version" || arg == "-V"; }

std::string helpText(std::string_view name, System system) {
    const std::string n(name);
    const std::string letter(1, Form2::ReleaseLetter);
    std::string text = "Usage: " + n + " [option]\n"
                       "A full-screen lock with a Japanese set-up window.\n"
                       "Click the drifting planet to release it, or, in key mode,\n"
                       "press the " + letter + " key.\n"
                       "\n"
                       "  -h, --help     show this text and exit\n"
                       "  -V, --version  show the version and exit\n";
    if (system == System::Windows) text += "  /?             show this text and exit\n";
    return text;
}

std::string versionText(std::string_view name) { return std::string(name) + " " MIRUFEA_VERSION "\n"; }

} // namespace

CommandLineAnswer readCommandLine(std::string_view programName, const std::vector<std::string_view>& args,
                                  System system) {
    using Action = CommandLineAnswer::Action;
    const std::string_view help = system == System::Windows ? "/?" : "--help";
    // The whole list is checked before anything is answered, so "--help --bogus" is refused with
    // status 2 instead of showing the help.
    for (std::string_view arg : args) {
        if (!asksForHelp(arg, system) && !asksForVersion(arg))
            return {Action::Refuse,
                    std::string(programName) + ": unknown argument '" + std::string(arg) + "' (try " +
                        std::string(help) + ")\n",
                    2};
    }
    // The default answer means Run; returning here also keeps front() below off an empty vector.
    if (args.empty()) return {};
    if (asksForHelp(args.front(), system)) return {Action::Print, helpText(programName, system), 0};
    return {Action::Print, versionText(programName), 0};
}

} // namespace app
