#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmot {

// What "Velmot --batch FILE… --steps N [--log PATH | --log-dir DIR] [--csv PATH] [--jobs J]"
// asks for.
struct BatchRequest {
    std::vector<std::string> files;
    std::uint64_t steps = 0;
    // --until T: each run stops at the first step at whose end the model time reaches T.
    std::optional<double> until;
    std::optional<std::string> log;     // --log: the run log of the one set-up
    std::optional<std::string> logDir;  // --log-dir: DIR/<file's stem>.dat for each
    std::optional<std::string> csv;     // --csv: the run's CSV, of the one set-up
    unsigned jobs = 0;                  // --jobs; 0 for the number of cores
    // --plot X:Y[,X:Y…] with --png PATH and/or --svg PATH: the plots window's chart of the one
    // set-up's run, drawn offscreen.
    std::optional<std::string> plot, png, svg;
};

// What is wrong with a request, in a sentence, or nothing: no file, --log, --csv or --plot
// with several files, --plot without a picture to write or a picture without --plot, --log together
// with --log-dir, two files whose logs would be the same file.
std::optional<std::string> BatchRequestError(const BatchRequest& request);

// The run log of each file, in their order: --log, DIR/<stem>.dat with --log-dir, and without
// either the window's log (defaultLog) for one file, <stem>.dat beside it for several.
std::vector<std::string> BatchLogPaths(const BatchRequest& request, const std::string& defaultLog);

}  // namespace velmot
