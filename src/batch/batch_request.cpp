/*
 * Decides whether a batch request makes sense and names the run log of each of its files.
 * BatchRequestError goes through its tests in a fixed order and returns the message of the first
 * that hits, so a request with two faults reports one. BatchLogPaths repeats none of these tests:
 * the paths it builds are sure to differ only for a request that passed.
 */
#include "batch/batch_request.h"

#include <filesystem>
#include <set>

#include "batch/batch_messages.h"
#include "core/messages.h"

namespace velmot {
namespace {

std::string Stem(const std::string& file) {
    return std::filesystem::path(file).stem().string();
}

}  // namespace

std::optional<std::string> BatchRequestError(const BatchRequest& request) {
    if (request.files.empty()) return kBatchNoFile;
    if (request.log && request.logDir) return kBatchLogAndLogDir;
    if (request.log && request.files.size() > 1) return kBatchLogOfOne;
    if (request.csv && request.files.size() > 1) return kBatchCsvOfOne;
    if (request.plot && request.files.size() > 1) return kBatchPlotOfOne;
    if (request.plot && !request.png && !request.svg) return kBatchPlotWhere;
    if ((request.png || request.svg) && !request.plot)
        return FillMessage(kBatchPlotNeeded, {request.png ? "--png" : "--svg"});
    // Stems name the logs once there are several files or a folder: a/x.txt and b/x.txt would both
    // write x.dat, so the second insert fails.
    if (request.files.size() > 1 || request.logDir) {
        std::set<std::string> stems;
        for (const std::string& file : request.files) {
            if (!stems.insert(Stem(file)).second) return FillMessage(kBatchSharedLog, {Stem(file)});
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
    // A defaultLog of "/run.dat" leaves the folder empty, and the "/" added below restores the
    // root.
    const std::string folder = request.logDir ? *request.logDir : defaultLog.substr(0, slash);
    for (const std::string& file : request.files)
        paths.push_back(folder + "/" + Stem(file) + ".dat");
    return paths;
}

}  // namespace velmot
