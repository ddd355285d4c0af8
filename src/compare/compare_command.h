#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace velmot {

// `Velmot --compare FILE [--steps N | --periods P] [--halvings K] [--methods LIST]
// [--tolerance TOL] [--repetitions R] [--wide-reference]`, the options as typed; the ones not given
// are empty. Without a span the study takes two revolutions (periods) of a set-up that has them.
struct CompareArguments {
    std::string file;
    std::string steps;
    std::string halvings;
    std::string methods;  // names separated by commas: euler,rk4,...
    std::string tolerance;
    std::string periods;
    std::string repetitions;     // timings of each run, whose median is its wall time
    bool wideReference = false;  // --wide-reference: the reference's state in __float128
};

// Runs the method study of the set-up file without a window and prints its table as CSV on
// out (StudyCsv); what the numbers are measured against, and every run that failed, go to err. The
// exit status: 0 when every run went through, 1 when one failed or Start refused the set-up, 2 for
// a usage error, a set-up file that cannot be loaded or a table that could not be written.
int RunCompareCommand(const CompareArguments& arguments, std::FILE* out, std::FILE* err);

// The table of a study as CSV: comment lines starting with "# " (the set-up as a set-up file
// holds it, the command that makes the table, the program's version), a header that names the
// units, then a row a run. Numbers have a full stop whatever the locale, a failed run's numbers
// are empty: rounding is 1 for a run whose error lies at rounding level (its order cell is
// empty), else 0; wall_time is the median of the run's timings, wall_time_spread the longest
// less the shortest; end_error, end_order and end_rounding are the same for the error at the
// end of the run; angular_momentum_error (two coordinates) the largest relative error of the
// angular momentum about the proton; h is dopri5's tolerance on its rows; wall_time_runs the
// runs each timing repeated to last 10 ms, wall_time_noisy 1 where the spread is above 20 % of
// the median. The command's table
// and the window's are the same.
struct StudyResult;
struct StudyOptions;
struct Setup;
std::string StudyCsv(const StudyResult& result, const Setup& setup, std::string_view command);

// The command line that makes the study again: the set-up file and every option, the span in
// steps of h.
std::string StudyCommand(std::string_view file, const StudyOptions& options);

}  // namespace velmot
