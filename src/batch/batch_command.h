#pragma once
#include <functional>
#include <string>

#include "batch/batch_request.h"
#include "core/run_observer.h"

namespace velmot {

// Runs the request and writes its answers: after each run, every box of the window as
// TextN=text on standard output (after a line [FILE] when there are several files), and each
// message on standard error with its step ("step 3181: Ошибка решения уравнений"). A progress
// bar goes to standard error when it is a terminal. Returns the exit status: the highest of
// the runs' (0 no message, 1 a message, 2 a set-up that could not be loaded), or 2 for a
// request that cannot be run. Creates no application object and no widget.
// With an observer, the one set-up's run is followed by it too (for --plot); a refusal, when
// given, may turn the loaded set-up down before its Start by its mode (a sentence, said as
// "Velmot: sentence" with status 2; nothing is run or logged then).
int RunBatchCommand(const BatchRequest& request, RunObserver* observer = nullptr,
                    std::function<std::string(bool twoCoordinates)> refuse = {});

// Whether two names are of one file, also when neither is made yet; an output given the name of
// an input would be written into it.
bool NamesSameFile(const std::string& a, const std::string& b);

}  // namespace velmot
