/*
 * Carries out a comparison of integration methods on one set-up, from the argument texts to a CSV
 * table and a printed summary. RunCompareCommand reads the options, then the set-up file, turns a
 * span in periods into steps if no steps were given, runs the study, and writes the table to out
 * before the facts, orders and failures go to err. The table opens with the set-up and the command
 * that repeats the study, as comment lines. The status is 0 for a full success, 1 for a
 * computation that failed, and 2 for wrong arguments, an unreadable set-up or a table that did not
 * get out.
 */
#include "compare/compare_command.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <system_error>

#include "build_info.h"
#include "compare/study.h"
#include "files/shell_word.h"
#include "setup/message_text.h"
#include "setup/setup_file.h"

namespace velmot {
namespace {

// The shortest text that reads back as the same double.
std::string Number(double value) {
    // The shortest form of a double takes at most 24 characters, so 32 are enough. to_chars writes
    // no terminating zero, which is why the string is built from the two pointers.
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}
// Six digits, for the reader.
std::string Short(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    return buffer;
}
// An order, with its two decimals.
std::string Fixed(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}
// A missing value becomes an empty cell, so the table keeps "not measured" apart from a measured
// 0.
std::string Number(const std::optional<double>& value) {
    return value ? Number(*value) : std::string();
}

template <typename T>
bool ParseWhole(std::string_view text, T& value) {
    // from_chars takes no leading blank or plus sign and stops at the first character it cannot
    // use. Comparing end with the end of the text therefore refuses "12x", though value is already
    // 12 by then: after a false result value must not be used. A number too large for T fails
    // through ec. For a double, "inf" and "nan" do parse, so callers have to test for them.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// Replaces methods with those named in a comma-separated list, in the order given. On failure
// methods holds the names accepted before the bad one, and error a sentence without its full stop,
// which the caller adds.
bool ParseMethods(std::string_view list, std::vector<Method>& methods, std::string& error) {
    methods.clear();
    while (true) {
        const std::size_t comma = list.find(',');
        // For the last name comma is npos, and substr then takes all that remains. A trailing
        // comma leads to one more round with an empty name.
        const std::string_view name = list.substr(0, comma);
        const std::optional<Method> method = MethodFromName(name);
        if (!method) {
            error =
                CommandText(QT_TRANSLATE_NOOP("CommandLine", "неизвестный метод «%1» (методы: %2)"),
                            {name, MethodNames(", ")});
            return false;
        }
        // The fits and rounding counts are matched to the methods by position, and each run finds
        // its fit by method, so a method may stand in the list once.
        for (Method m : methods)
            if (m == *method) {
                error = CommandText(QT_TRANSLATE_NOOP("CommandLine", "метод «%1» назван дважды"),
                                    {name});
                return false;
            }
        methods.push_back(*method);
        if (comma == std::string_view::npos) return true;
        list.remove_prefix(comma + 1);
    }
}

void Print(std::FILE* stream, const std::string& text) {
    // fputs rather than a format call: the messages contain per cent signs of their own. The
    // result is not looked at here; the table, whose loss matters, is written and checked
    // separately.
    std::fputs(text.c_str(), stream);
}

// A message of the study or of a set-up file, in the interface's language, on its own line.
void PrintMessage(std::FILE* stream, const std::string& message) {
    Print(stream, CommandLineMessage(message) + "\n");
}

}  // namespace

// Builds the command line that repeats the study. Steps, halvings, methods, tolerance and
// repetitions are written out even where the user left the default, so the command does not depend
// on the defaults staying as they are. A span given in periods appears as the steps it came to, so
// options.steps must be final before this is called.
std::string StudyCommand(std::string_view file, const StudyOptions& options) {
    std::string methods;
    for (Method method : options.methods) {
        if (!methods.empty()) methods += ',';
        methods += MethodName(method);
    }
    return "velmot --compare " + ShellWord(file) + " --steps " + std::to_string(options.steps) +
           " --halvings " + std::to_string(options.halvings) + " --methods " + methods +
           " --tolerance " + Number(options.tolerance) + " --repetitions " +
           std::to_string(options.repetitions) +
           (options.wideReference ? " --wide-reference" : "") +
           (options.compensated ? " --compensated" : "");
}

std::string StudyCsv(const StudyResult& result, const Setup& setup, std::string_view command) {
    std::string csv;
    const std::string text = FormatSetup(setup);
    // Puts "# " before each line of the set-up. For "a\nb\n" the rounds start at 0 and 2, and at =
    // 4 ends the loop without an empty third line. If the last line has no line break, end is
    // npos, and append cuts the oversized count at the end of the text.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        csv.append("# ").append(text, at, end - at).append("\n");
        at = end == std::string::npos ? text.size() : end + 1;
    }
    csv.append("# команда: ").append(command).append("\n");
    csv.append("# Velmot ").append(kVersion).append("\n");
    // These 22 names and the cells array below must keep the same order and number, since nothing
    // but position ties a cell to its column.
    csv +=
        "method,h [s],steps,evaluations,error [m],energy_error,order,rounding,wall_time [s],"
        "wall_time_spread [s],end_error [m],end_order,end_rounding,angular_momentum_error,"
        "wall_time_runs,wall_time_noisy,fitted_order,in_order_range,reference,reference_error [m],"
        "shadow_energy_ulps,error_growth\n";
    // What every error is measured against: the exact solution, or RK4 at h/2^(K+4) with its
    // state summed in double with compensation or carried in __float128.
    const std::string reference = result.exact           ? "exact"
                                  : result.wideReference ? "rk4-float128"
                                                         : "rk4-compensated";
    for (const RunResult& r : result.runs) {
        // The fit belongs to the method, so its order repeats on each of that method's rows; only
        // Holds, asked for the row's own level, tells whether that row lies in the fitted range.
        const OrderFit& fit = FitOf(result, r.method, false);
        const std::string cells[] = {std::string(MethodName(r.method)),
                                     Number(r.h),
                                     std::to_string(r.steps),
                                     std::to_string(r.evaluations),
                                     Number(r.error),
                                     Number(r.energyError),
                                     Number(r.order),
                                     r.atRounding ? "1" : "0",
                                     Number(r.seconds),
                                     Number(r.spread),
                                     Number(r.endError),
                                     Number(r.endOrder),
                                     r.endAtRounding ? "1" : "0",
                                     Number(r.angularError),
                                     r.seconds ? std::to_string(r.timingRuns) : std::string(),
                                     r.seconds ? (r.timeNoisy ? "1" : "0") : std::string(),
                                     Number(fit.order),
                                     fit.Holds(r.level) ? "1" : "0",
                                     reference,
                                     Number(result.referenceError),
                                     Number(r.shadowEnergyUlps),
                                     Number(r.errorGrowth)};
        // Cells are joined without quoting, so none of them may contain a comma or a line break.
        for (std::size_t i = 0; i < std::size(cells); ++i) {
            if (i > 0) csv += ',';
            csv += cells[i];
        }
        csv += '\n';
    }
    return csv;
}

namespace {

// The study's options from the command's arguments, and the span in periods where no steps are
// given; 0, or the status of a usage message printed to err.
int ReadCompareOptions(const CompareArguments& arguments, StudyOptions& options, double& periods,
                       std::FILE* err) {
    auto usage = [err](const std::string& what) {
        Print(err, "Velmot --compare: " + what + "\n");
        return 2;
    };
    options.steps = 1;  // checked with the options, set from the set-up below
    // An argument that was not given arrives as empty text. Each test below skips an empty one,
    // which leaves the default already in options or periods.
    if (!arguments.steps.empty() && !arguments.periods.empty())
        return usage(CommandText(QT_TRANSLATE_NOOP(
            "CommandLine",
            "--steps и --periods — два способа задать один отрезок: задайте один.")));
    // The whole text must be an integer: "1e3" is refused because parsing stops at the "e", and
    // "0" parses but falls below 1.
    if (!arguments.steps.empty() &&
        (!ParseWhole(arguments.steps, options.steps) || options.steps < 1))
        return usage(
            CommandText(QT_TRANSLATE_NOOP("CommandLine", "--steps — целое число шагов h, от 1.")));
    // The negated comparison also refuses NaN, for which periods > 0 is false; infinity passes
    // that test and is caught by isfinite.
    if (!arguments.periods.empty() &&
        (!ParseWhole(arguments.periods, periods) || !(periods > 0) || !std::isfinite(periods)))
        return usage(CommandText(
            QT_TRANSLATE_NOOP("CommandLine", "--periods — число оборотов (периодов) больше 0.")));
    // Only the form of the number is tested here; its range is left to CheckStudyOptions, as it is
    // for the repetitions.
    if (!arguments.halvings.empty() && !ParseWhole(arguments.halvings, options.halvings))
        return usage(CommandText(QT_TRANSLATE_NOOP("CommandLine", "--halvings — целое число.")));
    if (!arguments.repetitions.empty() && !ParseWhole(arguments.repetitions, options.repetitions))
        return usage(CommandText(QT_TRANSLATE_NOOP("CommandLine", "--repetitions — целое число.")));
    // Both comparisons are negated so that NaN is refused too. The ends 0 and 1 are themselves
    // excluded.
    if (!arguments.tolerance.empty() && (!ParseWhole(arguments.tolerance, options.tolerance) ||
                                         !(options.tolerance > 0) || !(options.tolerance < 1)))
        return usage(CommandText(
            QT_TRANSLATE_NOOP("CommandLine", "--tolerance — число больше 0 и меньше 1.")));
    options.wideReference = arguments.wideReference;
    options.compensated = arguments.compensated;
    std::string error;
    if (!arguments.methods.empty() && !ParseMethods(arguments.methods, options.methods, error))
        return usage(error + ".");

    // Runs last, when all options have their values. With a span in periods it sees steps = 1, so
    // RunCompareCommand has to call it again once the real number is known.
    if (const std::string wrong = CheckStudyOptions(options); !wrong.empty())
        return usage(CommandLineMessage(wrong) + ".");
    return 0;
}

// What the errors are measured against, over which span, and what the set-up offers.
void PrintStudyFacts(const StudyResult& result, const StudyOptions& options, std::FILE* err) {
    // The span in seconds and in steps of h (options.steps, at most 4194304: an int).
    //: %1 the span in seconds, %n the steps of h it takes, %2 the step h in seconds.
    const std::string span =
        CommandText(QT_TRANSLATE_N_NOOP("CommandLine", "%1 с (%n шагов h = %2 с)"),
                    {Short(result.span), Short(result.h)}, static_cast<int>(options.steps));
    // Without an exact solution the reference's step is named as well. With 3 halvings it is h/2^7
    // = h/128; ldexp gets it by changing the exponent alone, so no rounding enters.
    if (result.exact) {
        Print(err, CommandText(QT_TRANSLATE_NOOP("CommandLine",
                                                 "Ошибки относительно точного решения за %1."),
                               {span}) +
                       "\n");
    } else {
        //: %1 the power of 2 the reference's step divides h by, %2 that step in seconds, %3
        //: the span.
        Print(err, CommandText(QT_TRANSLATE_NOOP("CommandLine",
                                                 "Ошибки относительно эталонного решения RK4 с "
                                                 "шагом h/2^%1 = %2 с, взятого в те же моменты, "
                                                 "за %3."),
                               {std::to_string(options.halvings + 4),
                                Short(std::ldexp(result.h, -(options.halvings + 4))), span}) +
                       "\n");
    }
    if (result.referenceError) {
        //: %1 how the reference's state is summed, %2 its estimated error in metres.
        Print(err, CommandText(
                       QT_TRANSLATE_NOOP("CommandLine",
                                         "Состояние эталона %1; оценка его собственной "
                                         "ошибки (по двойнику с шагом вдвое больше): %2 м."),
                       {CommandText(result.wideReference
                                        ? QT_TRANSLATE_NOOP("CommandLine", "ведётся в __float128")
                                        : QT_TRANSLATE_NOOP("CommandLine",
                                                            "суммируется в double с компенсацией")),
                        Short(*result.referenceError)}) +
                       "\n");
        // Asked only where the reference has an error estimate. The warning changes no status: the
        // table stands, but its smallest errors say more about the reference than about the
        // methods.
        if (!ReferenceFarBelow(result))
            Print(err, CommandText(QT_TRANSLATE_NOOP(
                           "CommandLine",
                           "Ошибка эталона не намного меньше наименьшей ошибки методов: "
                           "ошибки ниже неё измерены неверно.")) +
                           "\n");
    }
    // The period rarely takes a whole number of steps, so the count is rounded: a period of 1 s
    // with h = 0.3 s gives 3. From a million on, the six digits of Short turn it into a form such
    // as 1.23457e+06.
    if (result.period) {
        //: %1 the period in seconds, %2 in steps of h.
        Print(err,
              CommandText(QT_TRANSLATE_NOOP("CommandLine",
                                            "Один оборот (или период) установки длится %1 "
                                            "с, шагов h: %2."),
                          {Short(*result.period), Short(std::round(*result.period / result.h))}) +
                  "\n");
    }
    if (result.stepLimiterLeftOut)
        Print(err, CommandText(QT_TRANSLATE_NOOP("CommandLine",
                                                 "Отмечен ограничитель шага (Check6); каждый "
                                                 "прогон идёт со своим постоянным шагом.")) +
                       "\n");
}

// Each method's order, or why it has none, and the runs whose wall time is noise.
void PrintOrders(const StudyResult& result, const StudyOptions& options, std::FILE* err) {
    // roundingRuns, and fits in the next loop, run parallel to options.methods: entry m belongs to
    // method m. The second bound ends the loop early if the result holds fewer entries than there
    // are methods.
    for (std::size_t m = 0; m < options.methods.size() && m < result.roundingRuns.size(); ++m) {
        if (result.roundingRuns[m] == 0) continue;
        //: %1 the method, %n how many of its runs (one a step h, h/2, …) have their error at
        //: the level of rounding.
        Print(err, CommandText(QT_TRANSLATE_N_NOOP("CommandLine",
                                                   "%1: %n прогонов с ошибкой на уровне "
                                                   "округления (rounding=1), порядка по ним нет."),
                               {MethodName(options.methods[m])},
                               static_cast<int>(result.roundingRuns[m])) +
                       "\n");
    }
    for (std::size_t m = 0; m < options.methods.size() && m < result.fits.size(); ++m) {
        const OrderFit& fit = result.fits[m];
        const std::string method(MethodName(options.methods[m]));
        // A method can get a line from both loops: some runs at the level of rounding do not rule
        // out an order fitted over the others.
        if (fit.order)
            //: %1 the method, %2 its fitted order, %3 and %4 the steps of the range: "h/4", "h/32".
            Print(err,
                  CommandText(QT_TRANSLATE_NOOP("CommandLine", "%1: порядок %2 на %3…%4."),
                              {method, Fixed(*fit.order), StepName(fit.from), StepName(fit.to)}) +
                      "\n");
        else
            Print(err, CommandText(QT_TRANSLATE_NOOP(
                                       "CommandLine",
                                       "%1: асимптотического участка нет, порядка не указать."),
                                   {method}) +
                           "\n");
    }
    const auto noisy = std::count_if(result.runs.begin(), result.runs.end(),
                                     [](const RunResult& r) { return r.timeNoisy; });
    // lround keeps the percentage whole where the product falls just short: 0.29 * 100 is slightly
    // below 29 in double, and a plain cast would print 28.
    if (noisy > 0)
        //: %n how many runs' wall times spread over more than %1 per cent of their median.
        Print(err, CommandText(QT_TRANSLATE_N_NOOP("CommandLine",
                                                   "%n прогонов с разбросом времени больше %1 % "
                                                   "медианы (wall_time_noisy=1): их время — шум."),
                               {std::to_string(std::lround(kNoisySpread * 100))},
                               static_cast<int>(noisy)) +
                       "\n");
}

// The runs that ended early, and the reference's failure: the status 1 where there is one.
int PrintFailures(const StudyResult& result, std::FILE* err) {
    // A failure raises the status but does not stop the listing, so one call reports the reference
    // and every failed run together.
    int status = 0;
    if (!result.referenceFailure.empty()) {
        PrintMessage(err, result.referenceFailure);
        status = 1;
    }
    for (const RunResult& r : result.runs) {
        if (r.failure.empty()) continue;
        // h is written by the same Number as in the table, so the text here can be searched for in
        // the h column.
        Print(err, std::string(MethodName(r.method)) + " h=" + Number(r.h) + ": " +
                       CommandLineMessage(r.failure) + "\n");
        status = 1;
    }
    return status;
}
}  // namespace

int RunCompareCommand(const CompareArguments& arguments, std::FILE* out, std::FILE* err) {
    auto usage = [err](const std::string& what) {
        Print(err, "Velmot --compare: " + what + "\n");
        return 2;
    };
    StudyOptions options;
    // Stays in force when neither --steps nor --periods is given.
    double periods = kDefaultPeriods;
    // The options come before the file, so a mistyped option is reported without the set-up being
    // read.
    if (const int status = ReadCompareOptions(arguments, options, periods, err); status != 0)
        return status;
    const SetupReading reading = ReadSetupFile(arguments.file);
    if (!reading.ok()) {
        PrintMessage(err, reading.error->Message(arguments.file));
        return 2;
    }
    // Periods can become steps only when the set-up is known, since both the period and h come
    // from it. An explicit --steps skips this examination altogether.
    if (arguments.steps.empty()) {
        const SetupFacts facts = ExamineSetup(reading.setup);
        if (!facts.failure.empty()) {
            PrintMessage(err, facts.failure);
            return 1;
        }
        const std::optional<std::int64_t> steps = StepsOfPeriods(facts, periods);
        // A set-up without a period gives no number of steps. That counts as a usage error, status
        // 2, because the user can cure it with --steps.
        if (!steps)
            return usage(CommandText(QT_TRANSLATE_NOOP(
                "CommandLine",
                "у этой установки нет оборота или периода: задайте отрезок как --steps N.")));
        options.steps = *steps;
        // The first check saw steps = 1; the number just computed may break a limit that 1 did
        // not, for instance with a small h and many periods.
        if (const std::string wrong = CheckStudyOptions(options); !wrong.empty())
            return usage(CommandLineMessage(wrong) + ".");
    }
    Study study(reading.setup, options);
    const StudyResult result = study.Run();
    // This failure means there is no table to write. A failure of single runs or of the reference
    // is reported by PrintFailures instead, after the table is out.
    if (!result.failure.empty()) {
        PrintMessage(err, result.failure);
        return 1;
    }

    // A table that did not get out whole (a full disk, a file-size limit, a closed pipe) is
    // no answer: the status says so, as --batch does.
    const std::string table =
        StudyCsv(result, reading.setup, StudyCommand(arguments.file, options));
    // fputs may only fill the stream's buffer, so a full disk can show up as late as fflush;
    // ferror also catches an error left on the stream by an earlier write. The summary is then not
    // printed.
    if (std::fputs(table.c_str(), out) < 0 || std::fflush(out) != 0 || std::ferror(out)) {
        Print(err, "Velmot --compare: " + CommandText(kStdoutFailed) + "\n");
        return 2;
    }
    PrintStudyFacts(result, options, err);
    PrintOrders(result, options, err);
    // The table is already out by now, so status 1 here means that it is complete as a file but
    // that some run, or the reference, failed.
    return PrintFailures(result, err);
}

}  // namespace velmot
