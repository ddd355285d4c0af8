#include "python_tables.h"

#include <QLocale>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <future>
#include <thread>

#include "batch/batch_pool.h"
#include "build_info.h"
#include "compare/compare_command.h"
#include "compare/study.h"
#include "core/messages.h"
#include "core/ordered_pool.h"
#include "core/program_paths.h"
#include "files/regular_file.h"
#include "files/shell_word.h"
#include "module_text.h"
#include "setup/setup_file.h"
#include "setup/user_locale.h"
#include "sweep/results_table.h"
#include "sweep/run_results.h"
#include "sweep/sweep_table.h"
#include "temporary_folder.h"

namespace py = pybind11;

namespace velmot::python {
namespace {

// Runs `work` on a thread of its own while the calling thread, the GIL released, waits for it
// in stretches of 10 ms; a signal between them (Ctrl+C) calls `cancel`, waits for the work to
// stop and raises the signal's exception.
void WaitInterruptibly(const std::function<void()>& work, const std::function<void()>& cancel) {
    std::packaged_task<void()> task(work);
    std::future<void> done = task.get_future();
    std::thread thread(std::move(task));
    while (true) {
        bool finished = false;
        {
            py::gil_scoped_release release;
            finished = done.wait_for(std::chrono::milliseconds(10)) == std::future_status::ready;
        }
        if (finished) break;
        if (PyErr_CheckSignals() != 0) {
            cancel();
            {
                py::gil_scoped_release release;
                thread.join();
            }
            throw py::error_already_set();
        }
    }
    thread.join();
    done.get();  // the work's own exception, if any
}

// The log of a sweep's row as --log-dir names it: <base's stem>-<row>.dat, the row's number
// with as many digits as the last row's.
std::string RowLogPath(const std::string& folder, const std::string& base, std::size_t number,
                       std::size_t rows) {
    std::string digits = std::to_string(number);
    digits.insert(0, std::to_string(rows).size() - digits.size(), '0');
    return (std::filesystem::path(folder) /
            (std::filesystem::path(base).stem().string() + "-" + digits + ".dat"))
        .string();
}

struct RowRun {
    RowOutcome outcome;
    std::vector<StepMessage> messages;
};

// One row of the sweep made a set-up and run as --sweep runs it; a row that cannot be made a
// set-up is a bad row with the reason.
RowRun RunRow(const Sweep& sweep, const Setup& base, std::size_t number,
              const std::string& tableName, const std::string& logPath, std::uint64_t steps,
              const NumberLocale& locale) {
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
        // On one line and without a control byte (a value or a name may hold one), as the
        // table's cell has it.
        outcome.message = ControlsEscaped(
            row.line == 0
                ? fault + "."
                : FillMessage(kSweepBadRow, {tableName, std::to_string(row.line), fault}));
        return done;
    }
    ResultsObserver observer;
    SetupReading reading;
    reading.setup = RowSetup(base, rowSetup.setup, sweep.decimalSeparator, locale);
    const BatchJob job{
        "row " + std::to_string(number), std::move(reading), logPath, {}, {}, &observer};
    BatchOutcome run = RunJob(job, steps, locale);
    outcome.steps = run.steps;
    outcome.results = observer.results();
    done.messages = std::move(run.messages);
    return done;
}

// The row's messages put into its outcome as the table gives them: the first with its step,
// the others after " / ".
void TakeMessages(RowRun& done) {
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

// A sweep file is a table of text; a million rows of set-up keys stay below this, as --sweep
// takes them.
constexpr std::size_t kMaxSweepFileBytes = std::size_t(1) << 30;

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

Sweep ReadRows(const SweepRows& rows, std::string& command) {
    if (rows.path || rows.table) {
        SweepReading reading = rows.path ? ReadSweepFile(*rows.path) : ParseSweep(*rows.table);
        if (reading.error) {
            const SetupError& e = *reading.error;
            const std::string what =
                e.line > 0 ? FillMessage(kSetupLine, {std::to_string(e.line), e.what}) : e.what;
            RaiseSetupError(
                SaidMessage(ControlsEscaped(FillMessage(kSweepNotRead, {*rows.tableName, what}))));
        }
        command += ' ' + ShellWord(*rows.tableName);
        return std::move(reading.sweep);
    }
    std::vector<VaryAxis> axes;
    std::size_t count = 1;
    for (const std::string& text : rows.vary) {
        const VaryReading reading = ParseVary(text);
        if (!reading.error.empty()) throw py::value_error(SaidMessage(reading.error));
        count *= reading.axis.count;
        if (count > kMaxVaryRows)
            throw py::value_error(ModuleText(kVaryRows, {std::to_string(kMaxVaryRows)}));
        axes.push_back(reading.axis);
        command += " --vary " + ShellWord(text);
    }
    return VarySweep(axes);
}

}  // namespace

PyTable RunSweep(const PySetup& base, const SweepRows& rows, std::uint64_t steps, unsigned jobs,
                 const std::optional<std::string>& logDir) {
    const std::string baseName = base.path.empty() ? std::string("Setup") : base.path;
    std::string command = "velmot --sweep " + ShellWord(baseName);
    const Sweep sweep = ReadRows(rows, command);
    command += " --steps " + std::to_string(steps);
    const std::string tableName = rows.tableName.value_or("");

    const std::size_t count = SweepRowCount(sweep);
    const NumberLocale locale = NumberLocaleOf(QLocale());
    std::optional<TemporaryFolder> scratch;
    if (logDir)
        MakeFolders(*logDir, FolderAccess::Usual);
    else
        scratch.emplace();
    const std::string folder = logDir ? *logDir : scratch->path();
    const unsigned threads = jobs != 0 ? jobs : std::max(1u, std::thread::hardware_concurrency());

    PyTable table;
    table.text = ResultsHead(base.setup, command, count, kVersion, sweep.keys);
    std::vector<RowRun> said;  // the rows with a message, for the list made with the GIL
    std::atomic<bool> cancelled{false};
    const auto make = [&](std::size_t index) {
        if (cancelled.load()) return RowRun{};
        const std::size_t number = index + 1;
        return RunRow(sweep, base.setup, number, tableName,
                      RowLogPath(folder, baseName, number, count), steps, locale);
    };
    const auto take = [&](std::size_t, RowRun& done) {
        if (cancelled.load()) return;
        TakeMessages(done);
        const RowOutcome& outcome = done.outcome;
        if (outcome.state == RowOutcome::State::BadRow) table.status = 2;
        if (outcome.state == RowOutcome::State::Message) table.status = std::max(table.status, 1);
        AppendResultsRow(table.text, outcome, sweep.keys.size());
        if (outcome.state != RowOutcome::State::Ok) said.push_back(std::move(done));
    };
    WaitInterruptibly(
        [&] {
            RunInOrder<RowRun>(count, threads, std::max<std::size_t>(64, threads * 16u), make,
                               take);
        },
        [&] { cancelled.store(true); });
    for (const RowRun& row : said) {
        if (row.outcome.state == RowOutcome::State::BadRow)
            table.messages.append(
                py::make_tuple(row.outcome.number, 0, SaidMessage(row.outcome.message)));
        for (const StepMessage& message : row.messages)
            table.messages.append(
                py::make_tuple(row.outcome.number, message.step, SaidMessage(message.text)));
    }
    return table;
}

namespace {

StudyOptions CompareOptions(const PySetup& setup, const CompareRequest& request) {
    StudyOptions options;
    options.steps = request.steps.value_or(1);  // checked with the options, set below
    if (request.halvings) options.halvings = *request.halvings;
    if (request.repetitions) options.repetitions = *request.repetitions;
    if (request.tolerance) options.tolerance = *request.tolerance;
    if (!request.methods.empty()) options.methods.clear();
    for (const std::string& name : request.methods) {
        const std::optional<Method> method = MethodFromName(name);
        if (!method) throw py::value_error(ModuleText(kNoMethod, {name, MethodNames(", ")}));
        if (std::count(options.methods.begin(), options.methods.end(), *method) != 0)
            throw py::value_error(ModuleText(kMethodTwice, {name}));
        options.methods.push_back(*method);
    }
    if (const std::string wrong = CheckStudyOptions(options); !wrong.empty())
        throw py::value_error(SaidMessage(wrong));
    if (request.steps) return options;
    const SetupFacts facts = ExamineSetup(setup.setup);
    if (!facts.failure.empty()) RaiseSetupError(SaidMessage(facts.failure));
    const std::optional<std::int64_t> steps =
        StepsOfPeriods(facts, request.periods.value_or(kDefaultPeriods));
    if (!steps) throw py::value_error(ModuleText(kNoPeriod));
    options.steps = *steps;
    if (const std::string wrong = CheckStudyOptions(options); !wrong.empty())
        throw py::value_error(SaidMessage(wrong));
    return options;
}

}  // namespace

PyTable RunCompare(const PySetup& setup, const CompareRequest& request) {
    if (request.steps && request.periods) throw py::value_error(ModuleText(kStepsAndPeriods));
    if (request.periods && !(*request.periods > 0 && std::isfinite(*request.periods)))
        throw py::value_error(ModuleText(kPeriodsPositive));
    if (request.tolerance && !(*request.tolerance > 0 && *request.tolerance < 1))
        throw py::value_error(ModuleText(kToleranceRange));
    const StudyOptions options = CompareOptions(setup, request);
    Study study(setup.setup, options);
    StudyResult result;
    WaitInterruptibly([&] { result = study.Run(); }, [&] { study.Cancel(); });
    if (!result.failure.empty()) RaiseSetupError(SaidMessage(result.failure));

    PyTable table;
    const std::string name = setup.path.empty() ? std::string("Setup") : setup.path;
    table.text = StudyCsv(result, setup.setup, StudyCommand(name, options));
    if (!result.referenceFailure.empty()) {
        table.status = 1;
        table.messages.append(
            py::make_tuple("reference", py::none(), SaidMessage(result.referenceFailure)));
    }
    for (const RunResult& r : result.runs) {
        if (r.failure.empty()) continue;
        table.status = 1;
        table.messages.append(
            py::make_tuple(std::string(MethodName(r.method)), r.h, SaidMessage(r.failure)));
    }
    return table;
}

}  // namespace velmot::python
