#include "batch/batch_request.h"

#include <filesystem>
#include <set>

namespace velmot {
namespace {

std::string Stem(const std::string& file) {
    return std::filesystem::path(file).stem().string();
}

}  // namespace

std::optional<std::string> BatchRequestError(const BatchRequest& request) {
    if (request.files.empty()) return "--batch needs at least one set-up file.";
    if (request.log && request.logDir) return "--log and --log-dir cannot be given together.";
    if (request.log && request.files.size() > 1)
        return "--log takes the log of one set-up; give --log-dir for several.";
    if (request.csv && request.files.size() > 1)
        return "--csv takes the CSV of one set-up; run the others on their own.";
    if (request.plot && request.files.size() > 1)
        return "--plot draws the run of one set-up; run the others on their own.";
    if (request.plot && !request.png && !request.svg)
        return "--plot needs --png PATH or --svg PATH to draw into.";
    if ((request.png || request.svg) && !request.plot)
        return std::string(request.png ? "--png" : "--svg") + " needs --plot X:Y.";
    if (request.files.size() > 1 || request.logDir) {
        std::set<std::string> stems;
        for (const std::string& file : request.files) {
            if (!stems.insert(Stem(file)).second)
                return "two set-up files named '" + Stem(file) + "' would share one log.";
        }
    }
    return std::nullopt;
}

std::vector<std::string> BatchLogPaths(const BatchRequest& request, const std::string& defaultLog) {
    if (request.log) return {*request.log};
    if (!request.logDir && request.files.size() == 1) return {defaultLog};
    std::vector<std::string> paths;
    // Without a folder for the window's log there is none for these either: their appends
    // fail and say so, as the window's would.
    const std::size_t slash = defaultLog.rfind('/');
    if (!request.logDir && slash == std::string::npos) {
        paths.resize(request.files.size());
        return paths;
    }
    const std::string folder = request.logDir ? *request.logDir : defaultLog.substr(0, slash);
    for (const std::string& file : request.files)
        paths.push_back(folder + "/" + Stem(file) + ".dat");
    return paths;
}

}  // namespace velmot
