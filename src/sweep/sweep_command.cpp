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

#include "batch/batch_command.h"
#include "core/messages.h"
#include "core/program_paths.h"
#include "core/work_pool.h"
#include "files/regular_file.h"
#include "files/replace_file.h"
#include "runlog/run_log.h"
#include "setup/message_text.h"
#include "setup/setup_file.h"
#include "setup/setup_messages.h"
#include "setup/user_locale.h"
#include "sweep/results_table.h"
#include "sweep/sweep_messages.h"
#include "sweep/sweep_rows.h"
#include "sweep/sweep_table.h"

namespace velmot {
namespace {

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

// A line about a row of the sweep: %1 its number, %2 what is said.
std::string RowLine(std::size_t number, const std::string& said) {
    return CommandText(QT_TRANSLATE_NOOP("CommandLine", "прогон %1: %2"),
                       {std::to_string(number), said});
}

// What a row that is bad or has messages says on standard error, a line each.
void SayRow(const RowRun& row) {
    const RowOutcome& outcome = row.outcome;
    if (outcome.state == RowOutcome::State::BadRow)
        Say(RowLine(outcome.number, CommandLineMessage(outcome.message)));
    for (const StepMessage& message : row.messages)
        Say(RowLine(outcome.number,
                    CommandText(kStepLine, {std::to_string(message.step),
                                            OneLine(CommandLineMessage(message.text))})));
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
        SweepReading reading = ReadSweepFile(*request.table);
        if (reading.error) {
            SayTranslated("", SweepNotReadMessage(tableName, *reading.error));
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

    SweepRows rows{base.setup, sweep};
    rows.baseName = request.base;
    rows.tableName = tableName;
    rows.command = request.command;
    rows.logFolder = LogFolder(request);
    rows.steps = request.steps;
    if (request.rows) {
        rows.first = request.rows->first;
        rows.last = request.rows->last;
    } else {
        rows.last = SweepRowCount(sweep);
    }
    rows.threads = JobThreads(request.jobs);
    rows.locale = NumberLocaleOf(QLocale());
    if (!request.logDir && rows.first <= std::min(rows.last, SweepRowCount(sweep)))
        SayLogFolder(rows.logFolder);

    TableOutput output(request.out);
    int status = 0;
    const bool written = output.Write([&] {
        if (request.logDir) MakeFolders(*request.logDir, FolderAccess::Usual);
        status = RunSweepRows(
            rows, [&](const std::string& bytes) { output.Append(bytes); }, SayRow);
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
