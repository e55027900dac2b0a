// The command line: help and version answer, anything else is refused in
// one line, and no arguments run the program. Windows also answers "/?".
#include <gtest/gtest.h>

#include "app/command_line.h"
#include "lock/form2.h"

namespace {

using Action = app::CommandLineAnswer::Action;
using app::System;

// One command line and its expected answer; args leaves out the program's name, which the test
// passes separately.
struct Case {
    System system;
    std::vector<std::string_view> args;
    Action action;
    int status;
    const char* textStart; // the answer's first characters
};

TEST(CommandLine, AnswersEachCase) {
    // An unknown argument wins wherever it stands, so --help followed by x is refused; among known
    // ones the first decides, so --version --help prints the version. Case counts: -V prints, -v
    // is refused.
    const Case cases[] = {
        {System::Linux, {}, Action::Run, 0, ""},
        {System::Linux, {"--help"}, Action::Print, 0, "Usage: mirufea"},
        {System::Linux, {"-h"}, Action::Print, 0, "Usage: mirufea"},
        {System::Linux, {"--version"}, Action::Print, 0, "mirufea 1."},
        {System::Linux, {"-V"}, Action::Print, 0, "mirufea 1."},
        {System::Linux, {"--version", "--help"}, Action::Print, 0, "mirufea 1."},
        {System::Linux, {"x"}, Action::Refuse, 2, "mirufea: unknown argument 'x' (try --help)"},
        {System::Linux, {"-reverse"}, Action::Refuse, 2, "mirufea: unknown argument '-reverse'"},
        {System::Linux, {"-platform", "offscreen"}, Action::Refuse, 2, "mirufea: unknown argument '-platform'"},
        {System::Linux, {"--help", "x"}, Action::Refuse, 2, "mirufea: unknown argument 'x'"},
        {System::Linux, {"-help"}, Action::Refuse, 2, "mirufea: unknown argument '-help'"},
        {System::Linux, {"-v"}, Action::Refuse, 2, "mirufea: unknown argument '-v'"},
        {System::Linux, {""}, Action::Refuse, 2, "mirufea: unknown argument ''"},
        {System::Linux, {"/?"}, Action::Refuse, 2, "mirufea: unknown argument '/?'"},
        {System::Windows, {}, Action::Run, 0, ""},
        {System::Windows, {"/?"}, Action::Print, 0, "Usage: mirufea"},
        {System::Windows, {"--help"}, Action::Print, 0, "Usage: mirufea"},
        {System::Windows, {"-V"}, Action::Print, 0, "mirufea 1."},
        {System::Windows, {"/h"}, Action::Refuse, 2, "mirufea: unknown argument '/h' (try /?)"},
        {System::Windows, {"/?", "/x"}, Action::Refuse, 2, "mirufea: unknown argument '/x'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args) + (c.system == System::Windows ? " on Windows" : " on Linux"));
        const app::CommandLineAnswer a = app::readCommandLine("mirufea", c.args, c.system);
        EXPECT_EQ(a.action, c.action);
        EXPECT_EQ(a.status, c.status);
        // Only the start is compared: "mirufea 1." checks ten characters and leaves the rest of
        // the version free. A text shorter than textStart fails the comparison without throwing.
        EXPECT_EQ(a.text.substr(0, std::string_view(c.textStart).size()), c.textStart);
        // An empty textStart matches any text, so a run needs its own check that there is nothing
        // to print.
        if (c.action == Action::Run) {
            EXPECT_EQ(a.text, "");
        }
    }
}

TEST(CommandLine, HelpListsTheOptionsAndTheReleaseLetter) {
    // The leading std::string makes + append; a bare literal plus a char would move a pointer
    // instead.
    const std::string letter = std::string("press the ") + Form2::ReleaseLetter + " key";
    for (System system : {System::Linux, System::Windows}) {
        const std::string help = app::readCommandLine("mirufea", {"--help"}, system).text;
        SCOPED_TRACE(help);
        for (const char* option : {"-h, --help", "-V, --version", letter.c_str()})
            EXPECT_NE(help.find(option), std::string::npos) << option;
        // Equality checks both ways: the help must name /? on Windows and must not on Linux.
        EXPECT_EQ(help.find("/?") != std::string::npos, system == System::Windows);
    }
}

TEST(CommandLine, VersionAndRefusalAreOneLineEach) {
    for (const char* arg : {"--version", "--frobnicate"}) {
        SCOPED_TRACE(arg);
        const app::CommandLineAnswer a = app::readCommandLine("mirufea", {arg});
        // Needed before the next check: for an empty text find gives npos and size() - 1 wraps
        // round to the same value, so the comparison would pass.
        ASSERT_FALSE(a.text.empty());
        // The first newline must be the last character, so the text ends its line and holds no
        // second one.
        EXPECT_EQ(a.text.find('\n'), a.text.size() - 1);
    }
}

} // namespace
