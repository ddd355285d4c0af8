// The sweep command: reads the base set-up and the sweep, runs the rows on threads, and
// writes the results table as the rows come, in their order; what it says on standard error is
// in the interface's language, the table never. Only QtCore is used: no display.
#include "sweep/sweep_command.h"

#include <QLocale>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <thread>

#include "batch/batch_command.h"
#include "batch/batch_pool.h"
#include "build_info.h"
#include "core/messages.h"
#include "core/ordered_pool.h"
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
    Say(prefix + CommandLineMessage(message));
}

// The output of the table: standard output row by row, or a file that gets the rows as they
// come under a temporary name and takes the table's name once it is whole, so that a sweep that
// stops leaves no half table under the name and a long one holds none of it.
class TableOutput {
  public:
    explicit TableOutput(const std::optional<std::string>& path) : path_(path) {}
    // Runs `make`, which appends the table; whether all of it got out, saying so when not. A
    // file that cannot be opened (a missing folder, a device, a folder not to be written) is
    // refused before `make` runs, so that no row runs for a table that would be lost.
    bool Write(const std::function<void()>& make) {
        if (!path_) {
            make();
            if (failed_) Say("Velmot: " + CommandText(kStdoutFailed));
            return !failed_;
        }
        const bool written = ReplaceFileByName(*path_, [&](const PutBytes& put) {
            put_ = &put;
            make();
            put_ = nullptr;
            return !failed_;
        });
        if (!written) SayTranslated("", WriteFailedMessage(*path_));
        return written;
    }
    // Written by length: a table holds no NUL, but nothing of it may be lost to one.
    void Append(const std::string& text) {
        if (failed_) return;
        if (path_) {
            failed_ = put_ == nullptr || !(*put_)(text);
        } else if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
                   std::fflush(stdout) != 0) {
            failed_ = true;
        }
    }

  private:
    std::optional<std::string> path_;
    const PutBytes* put_ = nullptr;
    bool failed_ = false;
};

// The folder of the rows' logs: --log-dir's, or that of the run log.
std::string LogFolder(const SweepRequest& request) {
    return request.logDir ? *request.logDir
                          : std::filesystem::path(RunLog::DefaultPath()).parent_path().string();
}

// Where the rows' logs go when --log-dir names no folder, said once before the first row runs:
// beside the program they are easily looked for elsewhere.
void SayLogFolder(const std::string& folder) {
    //: A sweep run without --log-dir: %1 the folder its rows' logs are written to.
    Say("Velmot: " + CommandText(QT_TRANSLATE_NOOP("CommandLine",
                                                   "журналы прогонов пишутся в папку «%1» "
                                                   "(другую папку задаёт --log-dir)."),
                                 {ControlsEscaped(folder.empty() ? "." : folder)}));
}

std::string LogPath(const std::string& folder, const std::string& base, std::size_t number,
                    std::size_t rows) {
    std::string digits = std::to_string(number);
    digits.insert(0, std::to_string(rows).size() - digits.size(), '0');
    const std::string name = std::filesystem::path(base).stem().string() + "-" + digits + ".dat";
    return folder.empty() ? name : (std::filesystem::path(folder) / name).string();
}

// A line about a row of the sweep: %1 its number, %2 what is said.
std::string RowLine(std::size_t number, const std::string& said) {
    return CommandText(QT_TRANSLATE_NOOP("CommandLine", "прогон %1: %2"),
                       {std::to_string(number), said});
}

// A row that has run (or could not), until its line of the table is out.
struct RowRun {
    RowOutcome outcome;
    std::vector<StepMessage> messages;
};

// How many rows may be done ahead of the one the table waits for: enough that a slow row does
// not soon leave the threads idle, few enough that what they hold stays small.
std::size_t RowsAhead(unsigned threads) {
    return std::max<std::size_t>(64, std::size_t(threads) * 16);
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
            // A header key or the name may hold a control byte, which the terminal would take.
            SayTranslated("", ControlsEscaped(FillMessage(kSweepNotRead, {tableName, what})));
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

    const std::size_t count = SweepRowCount(sweep);
    const std::size_t first = request.rows ? request.rows->first : 1;
    const std::size_t last = request.rows ? std::min(request.rows->last, count) : count;
    const std::size_t taken = first <= last ? last - first + 1 : 0;
    const NumberLocale locale = NumberLocaleOf(QLocale());
    const std::string logFolder = LogFolder(request);
    if (!request.logDir && taken > 0) SayLogFolder(logFolder);

    TableOutput output(request.out);
    const unsigned threads =
        request.jobs != 0 ? request.jobs : std::max(1u, std::thread::hardware_concurrency());

    // Each row is made a set-up and run on a thread of its own, and forgotten once its line of
    // the table is out: a sweep holds the rows in flight, not all of them.
    const auto runRow = [&](std::size_t index) {
        const std::size_t number = first + index;
        SweepRow row = SweepRowAt(sweep, number - 1);
        RowRun done;
        RowOutcome& outcome = done.outcome;
        outcome.number = number;
        std::string fault = row.fault;
        SetupReading rowSetup;
        if (fault.empty()) {
            rowSetup = ParseSetup(RowSetupText(sweep, row));
            if (!rowSetup.ok()) fault = rowSetup.error->what;
        }
        outcome.values = std::move(row.values);
        if (!fault.empty()) {
            outcome.state = RowOutcome::State::BadRow;
            // On one line and without a control byte (a value or a name may hold one), for the
            // table's cell and for the terminal.
            outcome.message = ControlsEscaped(
                row.line == 0
                    ? fault + "."
                    : FillMessage(kSweepBadRow, {tableName, std::to_string(row.line), fault}));
            return done;
        }
        ResultsObserver observer;
        SetupReading reading;
        reading.setup = RowSetup(base.setup, rowSetup.setup, sweep.decimalSeparator, locale);
        const BatchJob job{"row " + std::to_string(number),
                           std::move(reading),
                           LogPath(logFolder, request.base, number, count),
                           {},
                           {},
                           &observer};
        BatchOutcome run = RunJob(job, request.steps, locale);
        outcome.steps = run.steps;
        outcome.results = observer.results();
        done.messages = std::move(run.messages);
        return done;
    };
    int status = 0;
    std::string rows;
    const auto writeRow = [&](std::size_t, RowRun& done) {
        RowOutcome& outcome = done.outcome;
        if (outcome.state == RowOutcome::State::BadRow) {
            Say(RowLine(outcome.number, CommandLineMessage(outcome.message)));
            status = 2;
        }
        for (const StepMessage& message : done.messages) {
            const std::string text = OneLine(message.text);
            Say(RowLine(outcome.number,
                        CommandText(kStepLine, {std::to_string(message.step),
                                                OneLine(CommandLineMessage(message.text))})));
            if (outcome.state == RowOutcome::State::Ok) {
                outcome.state = RowOutcome::State::Message;
                outcome.step = message.step;
                outcome.message = text;
            } else {
                outcome.message += " / step " + std::to_string(message.step) + ": " + text;
            }
        }
        if (outcome.state == RowOutcome::State::Message) status = std::max(status, 1);
        rows.clear();
        AppendResultsRow(rows, outcome, sweep.keys.size());
        output.Append(rows);
    };
    const bool written = output.Write([&] {
        if (request.logDir) MakeFolders(*request.logDir, FolderAccess::Usual);
        output.Append(ResultsHead(base.setup, request.command, count, kVersion, sweep.keys));
        RunInOrder<RowRun>(taken, threads, RowsAhead(threads), runRow, writeRow);
    });
    if (!written) return 2;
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
    if (!output.Write([&] { output.Append(merged.table); })) return 2;
    return merged.status;
}

}  // namespace velmot
