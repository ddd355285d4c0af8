#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmot {
namespace {

using Action = CommandLine::Action;

TEST(CommandLine, ChoosesWhatToDo) {
    struct Case {
        std::vector<std::string> arguments;
        Action action;
    };
    const Case cases[] = {
        {{}, Action::Window},
        {{"--help"}, Action::Help},
        {{"-h"}, Action::Help},
        {{"--version"}, Action::Version},
        {{"-v"}, Action::Version},
        {{"--version", "--help"}, Action::Help},
        // The toolkit's options, with their values, are left to the toolkit.
        {{"-platform", "offscreen"}, Action::Window},
        {{"-style", "fusion", "-reverse", "--version"}, Action::Version},
        {{"--bogus"}, Action::Error},
        {{"-hv"}, Action::Error},
        {{"-platform"}, Action::Error},  // its value is missing
        {{"stray"}, Action::Error},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"velmot"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        std::string shown;
        for (const std::string& a : c.arguments) shown += a + " ";
        SCOPED_TRACE(shown);
        const CommandLine line = ParseCommandLine(arguments);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.error.empty(), c.action != Action::Error);
    }
}

TEST(CommandLine, ErrorNamesTheArgument) {
    EXPECT_NE(ParseCommandLine({"velmot", "--bogus"}).error.find("bogus"), std::string::npos);
    EXPECT_NE(ParseCommandLine({"velmot", "stray"}).error.find("stray"), std::string::npos);
}

TEST(CommandLine, HelpSaysWhereTheLogIs) {
    const std::string help = UsageText("velmot", "/home/student/.local/state/velmot/Velmot.dat");
    EXPECT_EQ(help.rfind("Usage: velmot ", 0), 0u);
    EXPECT_NE(help.find("\n  /home/student/.local/state/velmot/Velmot.dat\n"), std::string::npos);
    for (const char* option : {"-h, --help", "-v, --version"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace velmot
