/*
 * Makes the tables of a sweep and of a method comparison for Python callers. Each of the two entry
 * points first turns its arguments into the program's own request, raising Python exceptions for
 * what it refuses, then hands the long work to WaitInterruptibly. That runs it on a second thread
 * without the GIL, so the work may fill only C++ data; Python lists are filled after it returns,
 * with the GIL held again. Faults that stop everything become exceptions, while faults of single
 * rows or runs go into the table's messages beside its text and status.
 */
#include "python_tables.h"

#include <QLocale>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <future>
#include <thread>

#include "build_info.h"
#include "compare/compare_command.h"
#include "compare/study.h"
#include "core/messages.h"
#include "core/program_paths.h"
#include "core/work_pool.h"
#include "files/shell_word.h"
#include "module_text.h"
#include "setup/setup_file.h"
#include "setup/user_locale.h"
#include "sweep/results_table.h"
#include "sweep/run_results.h"
#include "sweep/sweep_rows.h"
#include "sweep/sweep_table.h"
#include "temporary_folder.h"

namespace py = pybind11;

namespace velmot::python {
namespace {

// Runs `work` on a thread of its own while the calling thread, the GIL released, waits for it
// in stretches of 10 ms; a signal between them (Ctrl+C) calls `cancel`, waits for the work to
// stop and raises the signal's exception.
void WaitInterruptibly(const std::function<void()>& work, const std::function<void()>& cancel) {
    // The task stores an exception thrown by `work` in the future; thrown straight out of a
    // std::thread, it would end the whole process.
    std::packaged_task<void()> task(work);
    std::future<void> done = task.get_future();
    std::thread thread(std::move(task));
    while (true) {
        bool finished = false;
        {
            // Released for the wait alone: PyErr_CheckSignals below needs the GIL back, and other
            // Python threads run meanwhile.
            py::gil_scoped_release release;
            finished = done.wait_for(std::chrono::milliseconds(10)) == std::future_status::ready;
        }
        if (finished) break;
        // Python runs signal handlers in its main thread only, so a call made from another Python
        // thread waits here until the work ends. Nonzero means that a handler raised, and
        // error_already_set below takes up that exception.
        if (PyErr_CheckSignals() != 0) {
            // `cancel` only asks the work to stop. The join must come before the throw, because
            // the work uses the caller's locals by reference and destroying a joinable std::thread
            // terminates the process.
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

// What is wrong with an axis of vary: an axis given as a tuple in the module's words, by the
// tuple's fields; one given as text is --vary's text, and says the sweep's reason.
std::string VaryMessage(const std::string& key, const std::string& text, VaryFault fault) {
    if (key.empty()) return ModuleText(kVaryTextWrong, {text, SaidMessage(VaryReason(fault))});
    // The last branch takes whatever the four tests leave, VaryFault::None included, so this is to
    // be called only for a real fault.
    const std::string reason = fault == VaryFault::Form      ? ModuleText(kVaryAxisForm)
                               : fault == VaryFault::NotABox ? ModuleText(kAxisNotABox)
                               : fault == VaryFault::Numbers ? ModuleText(kAxisNumbers)
                               : fault == VaryFault::Count
                                   ? ModuleText(kAxisCount, {std::to_string(kMaxVaryRows)})
                                   : ModuleText(kAxisLogSign);
    return ModuleText(kVaryAxisWrong, {key, reason});
}

// Reads the rows and appends to `command` the words that name them, so the caller must have
// written the base before and adds the steps after. A file or table text takes precedence over
// `vary`, and needs tableName set, since it is dereferenced for the message and the command.
Sweep ReadRows(const PySweepRows& rows, std::string& command) {
    if (rows.path || rows.table) {
        SweepReading reading = rows.path ? ReadSweepFile(*rows.path) : ParseSweep(*rows.table);
        if (reading.error)
            RaiseSetupError(SaidMessage(SweepNotReadMessage(*rows.tableName, *reading.error)));
        command += ' ' + ShellWord(*rows.tableName);
        // A member of a local is not moved implicitly on return, hence the explicit move.
        return std::move(reading.sweep);
    }
    std::vector<VaryAxis> axes;
    std::size_t count = 1;
    for (const auto& [key, text] : rows.vary) {
        const VaryReading reading = ParseVary(text);
        if (reading.fault != VaryFault::None)
            RaiseValueError(VaryMessage(key, text, reading.fault));
        // Axes multiply: counts of 3 and 4 make 12 rows. Checking after each axis keeps the
        // product entering the next multiplication within kMaxVaryRows.
        count *= reading.axis.count;
        if (count > kMaxVaryRows)
            throw py::value_error(ModuleText(kVaryRows, {std::to_string(kMaxVaryRows)}));
        axes.push_back(reading.axis);
        command += " --vary " + ShellWord(text);
    }
    return VarySweep(axes);
}

}  // namespace

PyTable RunSweep(const PySetup& base, const PySweepRows& rows, std::uint64_t steps, unsigned jobs,
                 const std::optional<std::string>& logDir) {
    const std::string baseName = base.path.empty() ? std::string("Setup") : base.path;
    std::string command = "velmot --sweep " + ShellWord(baseName);
    const Sweep sweep = ReadRows(rows, command);
    command += " --steps " + std::to_string(steps);

    // Lives until this function returns or throws, so the folder outlasts the run that writes into
    // it and is removed on Ctrl+C too.
    std::optional<TemporaryFolder> scratch;
    if (logDir)
        MakeFolders(*logDir, FolderAccess::Usual);
    else
        scratch.emplace();
    velmot::SweepRows sweepRows{base.setup, sweep};
    sweepRows.baseName = baseName;
    sweepRows.tableName = rows.tableName.value_or("");
    sweepRows.command = command;
    sweepRows.logFolder = logDir ? *logDir : scratch->path();
    sweepRows.steps = steps;
    sweepRows.last = SweepRowCount(sweep);
    sweepRows.threads = JobThreads(jobs);
    sweepRows.locale = NumberLocaleOf(QLocale());
    // Set by the waiting thread while the work is running, hence atomic. It may be a local because
    // WaitInterruptibly joins the work before leaving.
    std::atomic<bool> cancelled{false};
    sweepRows.cancel = &cancelled;

    PyTable table;
    std::vector<RowRun> said;  // the rows with a message, for the list made with the GIL
    WaitInterruptibly(
        [&] {
            table.status = RunSweepRows(
                sweepRows, [&](const std::string& bytes) { table.text += bytes; },
                [&](const RowRun& row) { said.push_back(row); });
        },
        [&] { cancelled.store(true); });
    for (const RowRun& row : said) {
        // A bad row has no step to name, so its message carries step 0.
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

// ValueError for options the study refuses, in the module's words: the Python arguments.
void CheckOptions(const StudyOptions& options) {
    switch (StudyOptionsFaultOf(options)) {
        case StudyOptionsFault::None:
            return;
        case StudyOptionsFault::Steps:
            throw py::value_error(ModuleText(kCompareSteps));
        case StudyOptionsFault::Halvings:
            throw py::value_error(ModuleText(kCompareHalvings, {std::to_string(kMaxHalvings)}));
        case StudyOptionsFault::Repetitions:
            throw py::value_error(
                ModuleText(kCompareRepetitions, {std::to_string(kMaxRepetitions)}));
        case StudyOptionsFault::TooLong:
            throw py::value_error(ModuleText(kCompareTooLong, {std::to_string(kMaxFinestSteps)}));
        case StudyOptionsFault::Tolerance:
            throw py::value_error(ModuleText(kToleranceRange));
        case StudyOptionsFault::ToleranceUnderflow:
            throw py::value_error(ModuleText(kCompareToleranceUnderflow));
        case StudyOptionsFault::NoMethod:  // methods=None or [] takes them all
            break;
    }
    // Reached for NoMethod, which has no wording of its own in the module; the study's message is
    // used.
    throw py::value_error(SaidMessage(CheckStudyOptions(options)));
}

StudyOptions CompareOptions(const PySetup& setup, const CompareRequest& request) {
    StudyOptions options;
    // The 1 stands in when the length comes from periods, so that faults in the other options are
    // reported before the set-up is examined.
    options.steps = request.steps.value_or(1);  // checked with the options, set below
    if (request.halvings) options.halvings = *request.halvings;
    if (request.repetitions) options.repetitions = *request.repetitions;
    if (request.tolerance) options.tolerance = *request.tolerance;
    // Cleared only when names are given; otherwise the default list of StudyOptions stays.
    if (!request.methods.empty()) options.methods.clear();
    for (const std::string& name : request.methods) {
        const std::optional<Method> method = MethodFromName(name);
        if (!method) RaiseValueError(ModuleText(kNoMethod, {name, MethodNames(", ")}));
        if (std::count(options.methods.begin(), options.methods.end(), *method) != 0)
            RaiseValueError(ModuleText(kMethodTwice, {name}));
        options.methods.push_back(*method);
    }
    CheckOptions(options);
    if (request.steps) return options;
    const SetupFacts facts = ExamineSetup(setup.setup);
    if (!facts.failure.empty()) RaiseSetupError(SaidMessage(facts.failure));
    const std::optional<std::int64_t> steps =
        StepsOfPeriods(facts, request.periods.value_or(kDefaultPeriods));
    if (!steps) throw py::value_error(ModuleText(kNoPeriod));
    options.steps = *steps;
    // Checked again because the steps are known only now: 1000 steps with 4 halvings already mean
    // 1000 · 2^4 = 16000 steps at the finest h.
    CheckOptions(options);
    return options;
}

}  // namespace

PyTable RunCompare(const PySetup& setup, const CompareRequest& request) {
    if (request.steps && request.periods) throw py::value_error(ModuleText(kStepsAndPeriods));
    // Written as a negated comparison so that NaN, for which every comparison is false, is refused
    // as well; the tolerance test below does the same.
    if (request.periods && !(*request.periods > 0 && std::isfinite(*request.periods)))
        throw py::value_error(ModuleText(kPeriodsPositive));
    if (request.tolerance && !(*request.tolerance > 0 && *request.tolerance < 1))
        throw py::value_error(ModuleText(kToleranceRange));
    const StudyOptions options = CompareOptions(setup, request);
    Study study(setup.setup, options);
    StudyResult result;
    WaitInterruptibly([&] { result = study.Run(); }, [&] { study.Cancel(); });
    // A failure of the whole study raises and gives no table. A failed reference or single run,
    // below, keeps the table and sets status 1.
    if (!result.failure.empty()) RaiseSetupError(SaidMessage(result.failure));

    PyTable table;
    const std::string name = setup.path.empty() ? std::string("Setup") : setup.path;
    // The options hold steps even when periods were asked for, as CompareOptions has converted
    // them.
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
