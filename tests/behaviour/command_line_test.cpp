// The command line: --help and --version answer on stdout, anything else
// is refused in one line, and no arguments run the program.
#include <gtest/gtest.h>

#include "app/command_line.h"

namespace {

using Action = app::CommandLineAnswer::Action;

struct Case {
    std::vector<std::string_view> args;
    Action action;
    int status;
    const char* textStart; // the answer's first characters
};

TEST(CommandLine, AnswersEachCase) {
    const Case cases[] = {
        {{}, Action::Run, 0, ""},
        {{"--help"}, Action::Print, 0, "Usage: mirufea\n"},
        {{"--version"}, Action::Print, 0, "mirufea 1."},
        {{"--version", "--help"}, Action::Print, 0, "mirufea 1."},
        {{"x"}, Action::Refuse, 2, "mirufea: unknown argument 'x'"},
        {{"-reverse"}, Action::Refuse, 2, "mirufea: unknown argument '-reverse'"},
        {{"-platform", "offscreen"}, Action::Refuse, 2, "mirufea: unknown argument '-platform'"},
        {{"--help", "x"}, Action::Refuse, 2, "mirufea: unknown argument 'x'"},
        {{"-help"}, Action::Refuse, 2, "mirufea: unknown argument '-help'"},
        {{""}, Action::Refuse, 2, "mirufea: unknown argument ''"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const app::CommandLineAnswer a = app::readCommandLine("mirufea", c.args);
        EXPECT_EQ(a.action, c.action);
        EXPECT_EQ(a.status, c.status);
        EXPECT_EQ(a.text.substr(0, std::string_view(c.textStart).size()), c.textStart);
        if (c.action == Action::Run) {
            EXPECT_EQ(a.text, "");
        }
    }
}

TEST(CommandLine, VersionAndRefusalAreOneLineEach) {
    for (const char* arg : {"--version", "--frobnicate"}) {
        SCOPED_TRACE(arg);
        const app::CommandLineAnswer a = app::readCommandLine("mirufea", {arg});
        ASSERT_FALSE(a.text.empty());
        EXPECT_EQ(a.text.find('\n'), a.text.size() - 1);
    }
}

} // namespace
