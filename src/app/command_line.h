#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_request.h"
#include "compare/compare_command.h"
#include "sweep/sweep_command.h"

namespace velmot {

// What the command line asks for. Reading it creates no application object, so the answers
// that need no window (help, version, a mistake in the options) come without a display.
struct CommandLine {
    enum class Action { Window, Help, Version, Error, Compare, Batch, Sweep, Merge };
    Action action = Action::Window;
    std::string error;         // for Error: what is wrong, in a sentence
    CompareArguments compare;  // for Compare: the study's options as typed
    BatchRequest batch;        // for Batch: the set-ups and how to run them
    SweepRequest sweep;        // for Sweep: the base, the rows and how to run them
    std::vector<std::string> merge;  // for Merge: the partial tables
    std::optional<std::string> out;  // for Merge: where the table goes
    std::string setupFile;     // for Window: a set-up file to open in it, as given
    std::string language;      // --lang: the interface's language, or empty for the default
};

// arguments[0] is the program as it was started; the toolkit's own options (-platform, -style,
// …) are accepted and left for the toolkit to apply.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The --help text: usage, the options, and where the run log is (logPath).
std::string UsageText(std::string_view program, std::string_view logPath);
// The --version text.
std::string VersionText();

// The name to show for the program: the last part of how it was started.
std::string ProgramName(std::string_view argument0);

}  // namespace velmot
