#include "app/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "compare/study.h"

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
        {{"-platform"}, Action::Error},    // its value is missing
        {{"lab.velmot"}, Action::Window},  // a set-up to open
        {{"-platform", "offscreen", "lab.velmot"}, Action::Window},
        {{"a.velmot", "b.velmot"}, Action::Error},
        // The method comparison needs its file; its span is in steps, in periods or the
        // default two periods; it takes nothing else.
        {{"--compare", "a.velmot", "--steps", "10"}, Action::Compare},
        {{"--steps", "10", "--methods", "rk4", "--compare", "a.velmot"}, Action::Compare},
        {{"--compare", "a.velmot"}, Action::Compare},
        {{"--compare", "a.velmot", "--periods", "3"}, Action::Compare},
        {{"--periods", "3"}, Action::Error},
        {{"--batch", "a.velmot", "--steps", "5", "--periods", "3"}, Action::Error},
        {{"--steps", "10", "--halvings", "2"}, Action::Error},
        {{"--compare", "a.velmot", "--steps", "10", "stray"}, Action::Error},
        // An empty value is missing, as no value is: "--csv ''" would run with no CSV and
        // "--log-dir ''" write into the root.
        {{"--batch", "a.velmot", "--steps", "5", "--csv", ""}, Action::Error},
        {{"--batch", "a.velmot", "--steps", "5", "--log-dir", ""}, Action::Error},
        {{"--batch", "a.velmot", "--steps", "5", "--log="}, Action::Error},
        {{"--batch", "a.velmot", "--steps", ""}, Action::Error},
        {{"--batch", "a.velmot", "--steps", "5", "--jobs", ""}, Action::Error},
        // A sweep takes --jobs from 1 to 4096, as a batch does.
        {{"--sweep", "a.velmot", "--vary", "Text3=1:2:2", "--steps", "3", "--jobs", "4096"},
         Action::Sweep},
        {{"--sweep", "a.velmot", "--vary", "Text3=1:2:2", "--steps", "3", "--jobs", "4097"},
         Action::Error},
        {{"--sweep", "a.velmot", "--vary", "Text3=1:2:2", "--steps", "3", "--jobs", "0"},
         Action::Error},
        {{"--compare", "", "--steps", "10"}, Action::Error},
        {{"--compare", "a.velmot", "--steps", "10", "--halvings", ""}, Action::Error},
        {{"--compare", "a.velmot", "--steps", "10", "--tolerance", ""}, Action::Error},
        // An empty list of methods is no list: it used to run all six.
        {{"--compare", "a.velmot", "--steps", "10", "--methods", ""}, Action::Error},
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

TEST(CommandLine, CompareTakesItsOptionsAsTyped) {
    const CommandLine line =
        ParseCommandLine({"velmot", "--compare", "orbit.velmot", "--steps", "1622", "--halvings",
                          "3", "--methods", "rk4,verlet", "--tolerance", "1e-6"});
    ASSERT_EQ(line.action, Action::Compare);
    EXPECT_EQ(line.compare.file, "orbit.velmot");
    EXPECT_EQ(line.compare.steps, "1622");
    EXPECT_EQ(line.compare.halvings, "3");
    EXPECT_EQ(line.compare.methods, "rk4,verlet");
    EXPECT_EQ(line.compare.tolerance, "1e-6");
    EXPECT_EQ(ParseCommandLine({"velmot", "--compare", "a", "--periods", "2.5"}).compare.periods,
              "2.5");
    EXPECT_EQ(ParseCommandLine({"velmot", "--compare", "a", "--steps", "5"}).compare.halvings, "");
    EXPECT_FALSE(line.compare.wideReference);
    EXPECT_TRUE(
        ParseCommandLine({"velmot", "--compare", "a", "--wide-reference"}).compare.wideReference);
    // Not an option of a batch run or a sweep.
    EXPECT_NE(ParseCommandLine({"velmot", "--batch", "a", "--steps", "5", "--wide-reference"})
                  .error.find("wide-reference"),
              std::string::npos);
}

// --until T is a batch run's: its model time as a number of seconds.
TEST(CommandLine, UntilStopsABatchRunAtAModelTime) {
    const CommandLine line =
        ParseCommandLine({"velmot", "--batch", "a.velmot", "--steps", "100", "--until", "2.5"});
    ASSERT_EQ(line.action, Action::Batch);
    EXPECT_EQ(line.batch.until, 2.5);
    EXPECT_FALSE(ParseCommandLine({"velmot", "--batch", "a.velmot", "--steps", "5"})
                     .batch.until.has_value());
    for (const char* bad : {"x", "inf", ""})
        EXPECT_NE(ParseCommandLine({"velmot", "--batch", "a", "--steps", "5", "--until", bad})
                      .error.find("--until"),
                  std::string::npos)
            << bad;
    EXPECT_NE(ParseCommandLine({"velmot", "a.velmot", "--until", "1"}).error.find("--batch"),
              std::string::npos);
}

TEST(CommandLine, ErrorNamesTheArgument) {
    EXPECT_NE(ParseCommandLine({"velmot", "--bogus"}).error.find("bogus"), std::string::npos);
    EXPECT_NE(ParseCommandLine({"velmot", "a.velmot", "stray"}).error.find("stray"),
              std::string::npos);
    EXPECT_NE(ParseCommandLine({"velmot", "--batch", "a", "--steps", "5", "--csv", ""})
                  .error.find("--csv"),
              std::string::npos);
}

// An option without a command that takes it names the commands that do; one a command would
// leave unused is refused, not dropped.
TEST(CommandLine, AMisplacedOptionNamesTheCommandsThatTakeIt) {
    struct Case {
        std::vector<std::string> arguments;
        const char* error;
    };
    const Case cases[] = {
        {{"--vary", "Text3=1:2:2"}, "--vary — параметр --sweep."},
        {{"--rows", "1-2"}, "--rows — параметр --sweep."},
        {{"--compare", "a.velmot", "--vary", "Text3=1:2:2"}, "--vary — параметр --sweep."},
        {{"--out", "t.csv"}, "--out — параметр --sweep или --merge."},
        {{"--jobs", "2"}, "--jobs — параметр --batch или --sweep."},
        {{"--log-dir", "logs"}, "--log-dir — параметр --batch или --sweep."},
        {{"--csv", "a.csv"}, "--csv — параметр --batch."},
        {{"a.velmot", "--plot", "t:x"}, "--plot — параметр --batch."},
        {{"--sweep", "a.velmot", "--vary", "Text3=1:2:2", "--steps", "3", "--plot", "t:x"},
         "--plot — не параметр --sweep."},
        {{"--sweep", "a.velmot", "--vary", "Text3=1:2:2", "--steps", "3", "--svg", "a.svg"},
         "--svg — не параметр --sweep."},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"velmot"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const CommandLine line = ParseCommandLine(arguments);
        EXPECT_EQ(line.action, Action::Error) << c.error;
        EXPECT_EQ(line.error, c.error);
    }
}

// Two ranges of one key would give every row two values for it, and every run would fail on
// a line of the sweep that was never written.
TEST(CommandLine, AKeyVariedTwiceIsAMistake) {
    const CommandLine line =
        ParseCommandLine({"velmot", "--sweep", "a.velmot", "--vary", "Text3=1:2:2", "--vary",
                          "Text4=0:1:2", "--vary", "Text3=5:6:2", "--steps", "3"});
    EXPECT_EQ(line.action, Action::Error);
    EXPECT_EQ(line.error, "--vary меняет Text3 дважды.");
    EXPECT_EQ(ParseCommandLine({"velmot", "--sweep", "a.velmot", "--vary", "Text3=1:2:2", "--vary",
                                "Text4=0:1:2", "--steps", "3"})
                  .action,
              Action::Sweep);
}

TEST(CommandLine, TheOneFileIsTheSetupToOpen) {
    EXPECT_EQ(ParseCommandLine({"velmot", "lab.velmot"}).setupFile, "lab.velmot");
    // The value of -style must be taken with its option; otherwise "fusion" would count as a file
    // beside the real one.
    EXPECT_EQ(ParseCommandLine({"velmot", "-style", "fusion", "Лаб 1.velmot"}).setupFile,
              "Лаб 1.velmot");
    EXPECT_EQ(ParseCommandLine({"velmot", "-style", "fusion"}).setupFile, "");
}

// A file name that is not UTF-8 (KOI8-R here) names the same file, byte for byte, wherever the
// command line takes one.
TEST(CommandLine, FileNamesKeepTheirBytes) {
    // A hex escape runs on through every hex digit that follows, so the space after \xC2 is what
    // ends it.
    const std::string koi8 = "\xEC\xC1\xC2 1.velmot";
    EXPECT_EQ(ParseCommandLine({"velmot", koi8}).setupFile, koi8);
    EXPECT_EQ(ParseCommandLine({"velmot", "--compare", koi8, "--steps", "5"}).compare.file, koi8);
    // The log and CSV names are built on the same bytes, so each option that takes a file is
    // tested with them.
    const CommandLine batch = ParseCommandLine({"velmot", "--batch", koi8, "--steps", "5", "--log",
                                                koi8 + ".dat", "--csv", koi8 + ".csv"});
    ASSERT_EQ(batch.action, Action::Batch) << batch.error;
    EXPECT_EQ(batch.batch.files, std::vector<std::string>{koi8});
    EXPECT_EQ(batch.batch.log, koi8 + ".dat");
    EXPECT_EQ(batch.batch.csv, koi8 + ".csv");
    // Two names whose bad bytes decode alike are still two files.
    const std::string ff = "a\xFF.velmot", fe = "a\xFE.velmot";
    // FF and FE never occur in UTF-8, and a decoder that puts a replacement character for each
    // would make both names the same. Comparing the stored bytes shows that neither name went
    // through such a step.
    const CommandLine two = ParseCommandLine({"velmot", "--batch", ff, fe, "--steps", "5"});
    ASSERT_EQ(two.action, Action::Batch) << two.error;
    EXPECT_EQ(two.batch.files, (std::vector<std::string>{ff, fe}));
}

TEST(CommandLine, HelpSaysWhereTheLogIs) {
    const std::string help = UsageText("velmot", "/home/student/.local/state/velmot/Velmot.dat");
    EXPECT_EQ(help.rfind("Запуск: velmot [OPTION]... [FILE]\n", 0), 0u);
    EXPECT_NE(help.find("\n  /home/student/.local/state/velmot/Velmot.dat\n"), std::string::npos);
    for (const char* option : {"-h, --help", "-v, --version", "--compare FILE", "--steps N"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

// The comparison's defaults the help gives are those a study takes.
TEST(CommandLine, HelpGivesTheComparisonsDefaults) {
    const std::string help = UsageText("velmot", "Velmot.dat");
    const StudyOptions study;
    char tolerance[32];
    std::snprintf(tolerance, sizeof tolerance, "%g", study.tolerance);
    const struct {
        const char* option;
        std::string value;
    } cases[] = {{"--periods P", std::to_string(static_cast<int>(kDefaultPeriods))},
                 {"--halvings K", std::to_string(study.halvings)},
                 {"--tolerance TOL", tolerance},
                 {"--repetitions R", std::to_string(study.repetitions)}};
    for (const auto& c : cases) {
        const std::size_t at = help.find(c.option);
        ASSERT_NE(at, std::string::npos) << c.option;
        const std::string line = help.substr(at, help.find('\n', at) - at);
        EXPECT_NE(line.find("(по умолчанию " + c.value + ")"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace velmot
