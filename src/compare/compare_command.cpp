#include "compare/compare_command.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <system_error>

#include "compare/study.h"
#include "setup/setup_file.h"

namespace velmot {
namespace {

// The shortest text that reads back as the same double.
std::string Number(double value) {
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
std::string Number(const std::optional<double>& value) {
    return value ? Number(*value) : std::string();
}

template <typename T>
bool ParseWhole(std::string_view text, T& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseMethods(std::string_view list, std::vector<Method>& methods, std::string& error) {
    methods.clear();
    while (true) {
        const std::size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        const std::optional<Method> method = MethodFromName(name);
        if (!method) {
            error = "unknown method '" + std::string(name) +
                    "' (the methods: " + MethodNames(", ") + ")";
            return false;
        }
        for (Method m : methods)
            if (m == *method) {
                error = "method '" + std::string(name) + "' named twice";
                return false;
            }
        methods.push_back(*method);
        if (comma == std::string_view::npos) return true;
        list.remove_prefix(comma + 1);
    }
}

void Print(std::FILE* stream, const std::string& text) {
    std::fputs(text.c_str(), stream);
}

}  // namespace

std::string StudyCsv(const StudyResult& result) {
    std::string csv =
        "method,h,steps,evaluations,error,energy_error,order,rounding,wall_time,wall_time_spread\n";
    for (const RunResult& r : result.runs) {
        const std::string cells[] = {std::string(MethodName(r.method)),
                                     Number(r.h),
                                     std::to_string(r.steps),
                                     std::to_string(r.evaluations),
                                     Number(r.error),
                                     Number(r.energyError),
                                     Number(r.order),
                                     r.atRounding ? "1" : "0",
                                     Number(r.seconds),
                                     Number(r.spread)};
        for (std::size_t i = 0; i < std::size(cells); ++i) {
            if (i > 0) csv += ',';
            csv += cells[i];
        }
        csv += '\n';
    }
    return csv;
}

int RunCompareCommand(const CompareArguments& arguments, std::FILE* out, std::FILE* err) {
    auto usage = [err](const std::string& what) {
        Print(err, "Velmot --compare: " + what + ".\n");
        return 2;
    };
    StudyOptions options;
    options.steps = 1;  // checked with the options, set from the set-up below
    double periods = kDefaultPeriods;
    if (!arguments.steps.empty() && !arguments.periods.empty())
        return usage("--steps and --periods are two ways of giving one span: give one");
    if (!arguments.steps.empty() &&
        (!ParseWhole(arguments.steps, options.steps) || options.steps < 1))
        return usage("--steps needs a whole number of steps of h, 1 or more");
    if (!arguments.periods.empty() &&
        (!ParseWhole(arguments.periods, periods) || !(periods > 0) || !std::isfinite(periods)))
        return usage("--periods needs a number of revolutions (periods) above 0");
    if (!arguments.halvings.empty() && !ParseWhole(arguments.halvings, options.halvings))
        return usage("--halvings needs a whole number");
    if (!arguments.repetitions.empty() &&
        !ParseWhole(arguments.repetitions, options.repetitions))
        return usage("--repetitions needs a whole number");
    if (!arguments.tolerance.empty() && (!ParseWhole(arguments.tolerance, options.tolerance) ||
                                         !(options.tolerance > 0) || !(options.tolerance < 1)))
        return usage("--tolerance needs a number above 0 and below 1");
    std::string error;
    if (!arguments.methods.empty() && !ParseMethods(arguments.methods, options.methods, error))
        return usage(error);

    if (const std::string wrong = CheckStudyOptions(options); !wrong.empty()) return usage(wrong);

    const SetupReading reading = ReadSetupFile(arguments.file);
    if (!reading.ok()) {
        Print(err, reading.error->Message(arguments.file) + "\n");
        return 2;
    }
    if (arguments.steps.empty()) {
        const SetupFacts facts = ExamineSetup(reading.setup);
        if (!facts.failure.empty()) {
            Print(err, facts.failure + "\n");
            return 1;
        }
        const std::optional<std::int64_t> steps = StepsOfPeriods(facts, periods);
        if (!steps)
            return usage("this set-up has no revolution or period: give the span as --steps N");
        options.steps = *steps;
        if (const std::string wrong = CheckStudyOptions(options); !wrong.empty())
            return usage(wrong);
    }
    Study study(reading.setup, options);
    const StudyResult result = study.Run();
    if (!result.failure.empty()) {
        Print(err, result.failure + "\n");
        return 1;
    }

    // A table that did not get out whole (a full disk, a file-size limit, a closed pipe) is
    // no answer: the status says so, as --batch does.
    const std::string table = StudyCsv(result);
    if (std::fputs(table.c_str(), out) < 0 || std::fflush(out) != 0 || std::ferror(out)) {
        Print(err, "Velmot --compare: standard output could not be written.\n");
        return 2;
    }
    const std::string span = Short(result.span) + " s (" + std::to_string(options.steps) +
                             " steps of h = " + Short(result.h) + " s)";
    if (result.exact) {
        Print(err, "Errors against the exact solution, over " + span + ".\n");
    } else {
        Print(err, "Errors against a reference run of RK4 at h/2^" +
                       std::to_string(options.halvings + 4) + " = " +
                       Short(std::ldexp(result.h, -(options.halvings + 4))) +
                       " s, sampled at the same instants, over " + span + ".\n");
    }
    if (result.period) {
        Print(err, "One revolution (or period) of the set-up takes " + Short(*result.period) +
                       " s, " + Short(std::round(*result.period / result.h)) + " steps of h.\n");
    }
    if (result.stepLimiterLeftOut)
        Print(err, "The step limiter (Check6) is ticked; every run keeps its own step.\n");
    for (std::size_t m = 0; m < options.methods.size() && m < result.roundingRuns.size(); ++m) {
        if (result.roundingRuns[m] == 0) continue;
        Print(err, std::string(MethodName(options.methods[m])) + ": " +
                       std::to_string(result.roundingRuns[m]) +
                       " run(s) with the error at rounding level (rounding=1), no order from "
                       "them.\n");
    }
    int status = 0;
    if (!result.referenceFailure.empty()) {
        Print(err, result.referenceFailure + "\n");
        status = 1;
    }
    for (const RunResult& r : result.runs) {
        if (r.failure.empty()) continue;
        Print(err,
              std::string(MethodName(r.method)) + " h=" + Number(r.h) + ": " + r.failure + "\n");
        status = 1;
    }
    return status;
}

}  // namespace velmot
