// The batch command: reads the set-up files and the user's locale, runs the set-ups on the
// pool, and writes the answers in the interface's language. Only QtCore is used: no display.
#include "batch/batch_command.h"

#include <unistd.h>

#include <QLocale>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "batch/batch_pool.h"
#include "core/program_paths.h"
#include "core/work_pool.h"
#include "files/export_date.h"
#include "files/replace_file.h"
#include "runlog/run_log.h"
#include "setup/message_text.h"
#include "setup/setup_file.h"
#include "setup/user_locale.h"

namespace velmot {
namespace {

using Clock = std::chrono::steady_clock;

// "1.23M" and the like, for the bar.
std::string Short(double v) {
    char text[32];
    if (v >= 1e9)
        std::snprintf(text, sizeof text, "%.2fG", v / 1e9);
    else if (v >= 1e6)
        std::snprintf(text, sizeof text, "%.2fM", v / 1e6);
    else if (v >= 1e3)
        std::snprintf(text, sizeof text, "%.1fk", v / 1e3);
    else
        std::snprintf(text, sizeof text, "%.0f", v);
    return text;
}

std::string Duration(double seconds) {
    const long s = static_cast<long>(std::min(seconds, 3.6e12) + 0.5);  // a billion hours at most
    char text[32];
    if (s >= 3600)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
    return text;
}

// The progress bar on a terminal: steps done of all, steps a second since the start, and the
// time left at that pace. It stands on one line that each drawing replaces.
class ProgressBar {
  public:
    ProgressBar(std::uint64_t total, bool shown) : total_(total), shown_(shown) {}

    void Draw(std::uint64_t done, std::uint64_t taken) {
        if (!shown_) return;
        const double seconds = std::chrono::duration<double>(Clock::now() - start_).count();
        const double rate = seconds > 0 ? static_cast<double>(taken) / seconds : 0;
        constexpr int kWidth = 24;
        const double fraction =
            total_ == 0 ? 1
                        : std::min(1.0, static_cast<double>(done) / static_cast<double>(total_));
        const int filled = static_cast<int>(fraction * kWidth);
        std::string bar = "\r[" + std::string(filled, '#') + std::string(kWidth - filled, '.') +
                          "] " +
                          CommandText(QT_TRANSLATE_NOOP("CommandLine", "шаг %1 из %2"),
                                      {std::to_string(done), std::to_string(total_)});
        if (rate > 0) {
            //: The progress bar's pace, %1 steps a second, and the time left at it, %2.
            bar +=
                "  " + CommandText(
                           QT_TRANSLATE_NOOP("CommandLine", "%1 шаг/с, осталось %2"),
                           {Short(rate),
                            Duration(static_cast<double>(total_ - std::min(done, total_)) / rate)});
        }
        bar += "\033[K";
        std::fputs(bar.c_str(), stderr);
        std::fflush(stderr);
        drawn_ = true;
    }

    // Takes the bar off the screen, so that other lines can be written.
    void Clear() {
        if (!drawn_) return;
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
        drawn_ = false;
    }

  private:
    std::uint64_t total_;
    bool shown_;
    bool drawn_ = false;
    Clock::time_point start_ = Clock::now();
};

// The answers of one set-up; false when standard output could not take them.
bool Report(const BatchJob& job, const BatchOutcome& outcome, bool several) {
    if (!outcome.refusal.empty())
        std::fprintf(stderr, "Velmot: %s\n", CommandLineMessage(outcome.refusal).c_str());
    for (const StepMessage& message : outcome.messages) {
        std::string line = several && outcome.loaded ? job.name + ": " : std::string();
        const std::string text = OneLine(CommandLineMessage(message.text));
        line +=
            outcome.loaded ? CommandText(kStepLine, {std::to_string(message.step), text}) : text;
        line += "\n";
        std::fputs(line.c_str(), stderr);
    }
    if (outcome.csvFailed)
        std::fprintf(stderr, "%s\n", CommandLineMessage(WriteFailedMessage(job.csvPath)).c_str());
    std::string out = several ? "[" + job.name + "]\n" : std::string();
    out += outcome.boxes;
    return std::fputs(out.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
}

//: %1 the option (--csv, --png, --svg), %2 the file it names.
constexpr char kNamesTheSetup[] =
    QT_TRANSLATE_NOOP("CommandLine", "%1 указывает на файл установки «%2».");

// A log, CSV or picture that is one of the set-up files (a slip of the shell's completion) would
// be written into it and the set-up lost, and two outputs on one file would leave only the one
// written last (a picture drawn over the CSV or the log); what is wrong, or nothing.
std::optional<std::string> OverwrittenSetup(const BatchRequest& request,
                                            const std::vector<std::string>& logs) {
    const auto same = NamesSameFile;
    const std::pair<const char*, const std::optional<std::string>*> outputs[] = {
        {"--csv", &request.csv}, {"--png", &request.png}, {"--svg", &request.svg}};
    for (const std::string& file : request.files) {
        for (const auto& [option, path] : outputs)
            if (*path && same(**path, file)) return CommandText(kNamesTheSetup, {option, file});
        for (const std::string& log : logs)
            if (same(log, file))
                return CommandText(
                    QT_TRANSLATE_NOOP("CommandLine", "журнал «%1» — это файл установки «%2»."),
                    {log, file});
    }
    for (std::size_t i = 0; i < std::size(outputs); ++i) {
        const auto& [option, path] = outputs[i];
        if (!*path) continue;
        for (const std::string& log : logs)
            if (same(**path, log))
                //: %1 the option (--csv, --png, --svg), %2 the log it names.
                return CommandText(QT_TRANSLATE_NOOP("CommandLine", "%1 указывает на журнал «%2»."),
                                   {option, log});
        for (std::size_t j = i + 1; j < std::size(outputs); ++j)
            if (*outputs[j].second && same(**path, **outputs[j].second))
                //: Two options (--csv, --png, --svg) name one file, %3.
                return CommandText(
                    QT_TRANSLATE_NOOP("CommandLine", "%1 и %2 указывают на один файл «%3»."),
                    {option, outputs[j].first, **path});
    }
    return std::nullopt;
}

}  // namespace

bool NamesSameFile(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    std::error_code error;
    if (std::filesystem::equivalent(a, b, error)) return true;
    // Files not made yet: one name for both.
    const auto canonicalA = std::filesystem::weakly_canonical(a, error);
    if (error) return false;
    const auto canonicalB = std::filesystem::weakly_canonical(b, error);
    return !error && canonicalA == canonicalB;
}

int RunBatchCommand(const BatchRequest& request, RunObserver* observer,
                    std::function<std::string(bool twoCoordinates)> refuse) {
    if (const std::optional<std::string> error = BatchRequestError(request)) {
        std::fprintf(stderr, "Velmot: %s\n", CommandLineMessage(*error).c_str());
        return 2;
    }
    // A folder for the logs is made when missing, with the usual permissions (it is the user's
    // choice, not the private state folder); one that cannot be made leaves the appends to fail
    // and say so.
    if (request.logDir) MakeFolders(*request.logDir, FolderAccess::Usual);
    const NumberLocale locale = NumberLocaleOf(QLocale());
    const std::vector<std::string> logs = BatchLogPaths(request, RunLog::DefaultPath());
    if (const std::optional<std::string> error = OverwrittenSetup(request, logs)) {
        std::fprintf(stderr, "Velmot: %s\n", error->c_str());
        return 2;
    }
    std::vector<BatchJob> jobs;
    for (std::size_t i = 0; i < request.files.size(); ++i)
        jobs.push_back({OneLineName(request.files[i]), ReadSetupFile(request.files[i]), logs[i]});
    if (request.until) jobs.back().until = *request.until;
    if (observer != nullptr) jobs[0].observer = observer;
    jobs[0].refuse = std::move(refuse);
    if (request.csv) {
        jobs[0].csvPath = *request.csv;
        jobs[0].csvDate = ExportDate();
    }

    const unsigned threads = JobThreads(request.jobs);
    const bool several = jobs.size() > 1;
    // The steps of all runs; a count too large to add up only makes the bar's total the largest.
    const std::uint64_t total =
        request.steps > UINT64_MAX / jobs.size() ? UINT64_MAX : request.steps * jobs.size();
    ProgressBar bar(total, ::isatty(STDERR_FILENO) == 1);
    BatchPool pool(jobs, request.steps, locale, threads);
    int status = 0;
    bool written = true;
    // The answers come in the order of the files, each as soon as its run and those before it
    // are done; the bar is drawn between them.
    for (std::size_t i = 0; i < pool.size(); ++i) {
        while (!pool.WaitFor(i, std::chrono::milliseconds(200)))
            bar.Draw(pool.StepsDone(), pool.StepsTaken());
        bar.Clear();
        const BatchOutcome& outcome = pool.outcome(i);
        written = Report(jobs[i], outcome, several) && written;
        status = std::max(status, outcome.status);
        if (i + 1 < pool.size()) bar.Draw(pool.StepsDone(), pool.StepsTaken());
    }
    bar.Clear();
    if (!written) {
        std::fputs(("Velmot: " + CommandText(kStdoutFailed) + "\n").c_str(), stderr);
        return 2;
    }
    return status;
}

}  // namespace velmot
