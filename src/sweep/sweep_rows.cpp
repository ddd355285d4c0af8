#include "sweep/sweep_rows.h"

#include <algorithm>
#include <filesystem>

#include "batch/batch_pool.h"
#include "build_info.h"
#include "core/messages.h"
#include "core/ordered_pool.h"
#include "files/regular_file.h"
#include "setup/setup_file.h"
#include "setup/setup_messages.h"
#include "sweep/sweep_messages.h"

namespace velmot {
namespace {

// A sweep file is a table of text; a million rows of set-up keys stay below this.
constexpr std::size_t kMaxSweepFileBytes = std::size_t(1) << 30;

// How many rows may be done ahead of the one the table waits for: enough that a slow row does
// not soon leave the threads idle, few enough that what they hold stays small.
std::size_t RowsAhead(unsigned threads) {
    return std::max<std::size_t>(64, std::size_t(threads) * 16);
}

// One row made a set-up and run; a row that cannot be made a set-up is a bad row with the
// reason.
RowRun RunSweepRow(const SweepRows& rows, std::size_t number) {
    const Sweep& sweep = rows.sweep;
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
                : FillMessage(kSweepBadRow, {rows.tableName, std::to_string(row.line), fault}));
        return done;
    }
    ResultsObserver observer;
    SetupReading reading;
    reading.setup = RowSetup(rows.base, rowSetup.setup, sweep.decimalSeparator, rows.locale);
    BatchJob job{"row " + std::to_string(number),
                 std::move(reading),
                 RowLogPath(rows.logFolder, rows.baseName, number, SweepRowCount(sweep)),
                 {},
                 {},
                 &observer};
    job.cancel = rows.cancel;
    BatchOutcome run = RunJob(job, rows.steps, rows.locale);
    outcome.steps = run.steps;
    outcome.results = observer.results();
    done.messages = std::move(run.messages);
    return done;
}

// The row's messages put into its outcome as the table gives them: the first with its step,
// the others after " / ".
void MergeMessages(RowRun& done) {
    RowOutcome& outcome = done.outcome;
    for (const StepMessage& message : done.messages) {
        const std::string text = OneLine(message.text);
        if (outcome.state == RowOutcome::State::Ok) {
            outcome.state = RowOutcome::State::Message;
            outcome.step = message.step;
            outcome.message = text;
        } else {
            outcome.message += " / step " + std::to_string(message.step) + ": " + text;
        }
    }
}

}  // namespace

SweepReading ReadSweepFile(const std::string& path) {
    std::string bytes;
    SweepReading reading;
    if (const ReadFault fault = ReadRegularFile(path, kMaxSweepFileBytes, bytes);
        fault != ReadFault::None)
        reading.error =
            SetupError{0, fault == ReadFault::NotRegular ? kSetupNotRegular : kSetupUnreadable};
    else if (bytes.size() > kMaxSweepFileBytes)
        reading.error = SetupError{0, kSweepTooLarge};
    else
        reading = ParseSweep(bytes);
    return reading;
}

std::string SweepNotReadMessage(const std::string& tableName, const SetupError& error) {
    const std::string what = error.line > 0
                                 ? FillMessage(kSetupLine, {std::to_string(error.line), error.what})
                                 : error.what;
    return ControlsEscaped(FillMessage(kSweepNotRead, {tableName, what}));
}

std::string RowLogPath(const std::string& folder, const std::string& base, std::size_t number,
                       std::size_t rows) {
    std::string digits = std::to_string(number);
    digits.insert(0, std::to_string(rows).size() - digits.size(), '0');
    const std::string name = std::filesystem::path(base).stem().string() + "-" + digits + ".dat";
    return folder.empty() ? name : (std::filesystem::path(folder) / name).string();
}

int RunSweepRows(const SweepRows& rows, const std::function<void(const std::string&)>& append,
                 const std::function<void(const RowRun&)>& said) {
    const std::size_t count = SweepRowCount(rows.sweep);
    const std::size_t last = std::min(rows.last, count);
    const std::size_t taken = rows.first <= last ? last - rows.first + 1 : 0;
    append(ResultsHead(rows.base, rows.command, count, kVersion, rows.sweep.keys));
    int status = 0;
    std::string line;
    // Each row is run on a thread of its own and forgotten once its line of the table is out:
    // a sweep holds the rows in flight, not all of them.
    RunInOrder<RowRun>(
        taken, rows.threads, RowsAhead(rows.threads),
        [&](std::size_t index) { return RunSweepRow(rows, rows.first + index); },
        [&](std::size_t, RowRun& done) {
            MergeMessages(done);
            const RowOutcome::State state = done.outcome.state;
            if (state == RowOutcome::State::BadRow) status = 2;
            if (state == RowOutcome::State::Message) status = std::max(status, 1);
            if (state != RowOutcome::State::Ok) said(done);
            line.clear();
            AppendResultsRow(line, done.outcome, rows.sweep.keys.size());
            append(line);
        },
        rows.cancel);
    return status;
}

}  // namespace velmot
