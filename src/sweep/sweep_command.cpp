// The sweep command: reads the base set-up and the sweep, runs the rows on the batch pool, and
// writes the results table as the rows come, in their order; what it says on standard error is
// in the interface's language, the table never. Only QtCore is used: no display.
#include "sweep/sweep_command.h"

#include <QLocale>
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "batch/batch_command.h"
#include "batch/batch_pool.h"
#include "build_info.h"
#include "core/messages.h"
#include "core/program_paths.h"
#include "files/regular_file.h"
#include "files/replace_file.h"
#include "runlog/run_log.h"
#include "setup/message_text.h"
#include "setup/setup_file.h"
#include "setup/user_locale.h"
#include "sweep/results_table.h"
#include "sweep/sweep_table.h"

namespace velmot {
namespace {

// A sweep file is a table of text; a million rows of set-up keys stay below this.
constexpr std::size_t kMaxSweepFileBytes = std::size_t(1) << 30;
constexpr std::size_t kMaxTableBytes = std::size_t(1) << 31;

void Say(const std::string& line) {
    std::fputs((line + "\n").c_str(), stderr);
}

// A message of the sweep on standard error, in the interface's language; the table keeps the
// source text, as files never depend on the language.
void SayTranslated(const std::string& prefix, const std::string& message) {
    Say(prefix + TranslateMessage(message).toStdString());
}

// The output of the table: standard output row by row, or a file written whole at the end, so
// that a sweep that stops leaves no half table under the name.
class TableOutput {
  public:
    explicit TableOutput(const std::optional<std::string>& path) : path_(path) {}
    void Append(const std::string& text) {
        if (path_) {
            bytes_ += text;
        } else if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
            failed_ = true;
        }
    }
    // Whether all of it got out; says so when not.
    bool Finish() {
        if (path_ && !WriteFileAtomically(*path_, bytes_)) {
            SayTranslated("", WriteFailedMessage(*path_));
            return false;
        }
        if (failed_) Say("Velmot: " + CommandText(kStdoutFailed));
        return !failed_;
    }

  private:
    std::optional<std::string> path_;
    std::string bytes_;
    bool failed_ = false;
};

std::string LogPath(const SweepRequest& request, std::size_t number, std::size_t rows) {
    const std::string folder =
        request.logDir ? *request.logDir
                       : std::filesystem::path(RunLog::DefaultPath()).parent_path().string();
    std::string digits = std::to_string(number);
    digits.insert(0, std::to_string(rows).size() - digits.size(), '0');
    const std::string name =
        std::filesystem::path(request.base).stem().string() + "-" + digits + ".dat";
    return folder.empty() ? name : (std::filesystem::path(folder) / name).string();
}

// A line about a row of the sweep: %1 its number, %2 what is said.
std::string RowLine(std::size_t number, const std::string& said) {
    return CommandText(QT_TRANSLATE_NOOP("CommandLine", "прогон %1: %2"),
                       {std::to_string(number), said});
}

}  // namespace

int RunSweepCommand(const SweepRequest& request) {
    const SetupReading base = ReadSetupFile(request.base);
    if (!base.ok()) {
        SayTranslated("", base.error->Message(request.base));
        return 2;
    }
    Sweep sweep;
    std::string tableName;
    if (request.table) {
        tableName = *request.table;
        std::string bytes;
        SweepReading reading;
        if (const ReadFault fault = ReadRegularFile(*request.table, kMaxSweepFileBytes, bytes);
            fault != ReadFault::None) {
            reading.error =
                SetupError{0, fault == ReadFault::NotRegular ? kSetupNotRegular : kSetupUnreadable};
        } else if (bytes.size() > kMaxSweepFileBytes) {
            reading.error = SetupError{0, kSweepTooLarge};
        } else {
            reading = ParseSweep(bytes);
        }
        if (reading.error) {
            const SetupError& e = *reading.error;
            const std::string what =
                e.line > 0 ? FillMessage(kSetupLine, {std::to_string(e.line), e.what}) : e.what;
            SayTranslated("", FillMessage(kSweepNotRead, {tableName, what}));
            return 2;
        }
        sweep = std::move(reading.sweep);
    } else {
        sweep = VarySweep(request.axes);
    }
    if (request.out && (NamesSameFile(*request.out, request.base) ||
                        (request.table && NamesSameFile(*request.out, *request.table)))) {
        Say("Velmot: " +
            CommandText(QT_TRANSLATE_NOOP("CommandLine", "--out указывает на входной файл.")));
        return 2;
    }

    const std::size_t count = sweep.rows.size();
    const std::size_t first = request.rows ? request.rows->first : 1;
    const std::size_t last = request.rows ? std::min(request.rows->last, count) : count;
    const NumberLocale locale = NumberLocaleOf(QLocale());
    if (request.logDir) MakeFolders(*request.logDir, FolderAccess::Usual);

    // The rows of this part: each either a job of the pool or a bad row.
    std::vector<RowOutcome> outcomes;
    std::vector<BatchJob> jobs;
    std::vector<std::size_t> jobOf;  // by outcome; SIZE_MAX for a bad row
    const std::size_t taken = first <= last ? last - first + 1 : 0;
    auto observers = std::make_unique<ResultsObserver[]>(taken);
    for (std::size_t number = first; number <= last; ++number) {
        const SweepRow& row = sweep.rows[number - 1];
        RowOutcome& outcome = outcomes.emplace_back();
        outcome.number = number;
        outcome.values = row.values;
        std::string fault = row.fault;
        SetupReading rowSetup;
        if (fault.empty()) {
            rowSetup = ParseSetup(RowSetupText(sweep, row));
            if (!rowSetup.ok()) fault = rowSetup.error->what;
        }
        if (!fault.empty()) {
            outcome.state = RowOutcome::State::BadRow;
            outcome.message =
                row.line == 0
                    ? fault + "."
                    : FillMessage(kSweepBadRow, {tableName, std::to_string(row.line), fault});
            jobOf.push_back(SIZE_MAX);
            continue;
        }
        SetupReading reading;
        reading.setup = RowSetup(base.setup, rowSetup.setup, sweep.decimalSeparator, locale);
        jobOf.push_back(jobs.size());
        jobs.push_back({"row " + std::to_string(number),
                        std::move(reading),
                        LogPath(request, number, count),
                        {},
                        {},
                        &observers[outcomes.size() - 1]});
    }

    TableOutput output(request.out);
    output.Append(ResultsHead(base.setup, request.command, count, kVersion, sweep.keys));
    const unsigned threads =
        request.jobs != 0 ? request.jobs : std::max(1u, std::thread::hardware_concurrency());
    BatchPool pool(jobs, request.steps, locale, threads);
    int status = 0;
    std::string rows;
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        RowOutcome& outcome = outcomes[i];
        if (jobOf[i] == SIZE_MAX) {
            Say(RowLine(outcome.number, TranslateMessage(outcome.message).toStdString()));
            status = 2;
        } else {
            while (!pool.WaitFor(jobOf[i], std::chrono::seconds(1))) {
            }
            const BatchOutcome& run = pool.outcome(jobOf[i]);
            outcome.steps = run.steps;
            outcome.results = observers[i].results();
            for (const StepMessage& message : run.messages) {
                const std::string text = OneLine(message.text);
                Say(RowLine(outcome.number,
                            CommandText(kStepLine,
                                        {std::to_string(message.step),
                                         OneLine(TranslateMessage(message.text).toStdString())})));
                if (outcome.state == RowOutcome::State::Ok) {
                    outcome.state = RowOutcome::State::Message;
                    outcome.step = message.step;
                    outcome.message = text;
                } else {
                    outcome.message += " / step " + std::to_string(message.step) + ": " + text;
                }
            }
            if (outcome.state == RowOutcome::State::Message) status = std::max(status, 1);
        }
        rows.clear();
        AppendResultsRow(rows, outcome, sweep.keys.size());
        output.Append(rows);
    }
    if (!output.Finish()) return 2;
    return status;
}

int RunMergeCommand(const std::vector<std::string>& parts, const std::optional<std::string>& out) {
    std::vector<TablePart> tables;
    for (const std::string& name : parts) {
        if (out && NamesSameFile(*out, name)) {
            Say("Velmot: " + CommandText(QT_TRANSLATE_NOOP("CommandLine",
                                                           "--out указывает на одну из частей.")));
            return 2;
        }
        TablePart& part = tables.emplace_back();
        part.name = name;
        const ReadFault fault = ReadRegularFile(name, kMaxTableBytes, part.bytes);
        if (fault != ReadFault::None || part.bytes.size() > kMaxTableBytes) {
            SayTranslated("",
                          FillMessage(kMergePartNotRead,
                                      {name, fault == ReadFault::NotRegular   ? kSetupNotRegular
                                             : fault == ReadFault::Unreadable ? kSetupUnreadable
                                                                              : kMergeTooLarge}));
            return 2;
        }
    }
    const MergedTable merged = MergeTables(tables);
    if (!merged.error.empty()) {
        SayTranslated("", merged.error);
        return 2;
    }
    TableOutput output(out);
    output.Append(merged.table);
    if (!output.Finish()) return 2;
    return merged.status;
}

}  // namespace velmot
