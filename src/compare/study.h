#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/methods.h"
#include "core/panel.h"
#include "core/run_state.h"
#include "core/surface.h"
#include "core/work_pool.h"
#include "display/windowless_panel.h"
#include "setup/setup.h"

namespace velmot {

// The study: one set-up run off-screen with several methods at the steps h, h/2, ... h/2^K over
// the same span of simulated time, each run measured against the exact solution where the
// set-up has one, otherwise against a reference run of RK4 at h/2^(K+4). Every run works on its
// own copy of the run state, in worker threads; nothing is shared with the window.

// Every method of the table, in its order.
inline std::vector<Method> AllMethods() {
    std::vector<Method> methods;
    for (const MethodRow& row : kMethods) methods.push_back(row.method);
    return methods;
}

struct StudyOptions {
    std::int64_t steps = 0;  // the span, in steps of h
    int halvings = 4;        // K
    std::vector<Method> methods = AllMethods();
    // dopri5's tolerance at h; each halving divides it by 32, which halves its step as the step
    // of a fifth-order method goes with the fifth root of its tolerance. At 1e-5 the first run
    // of the shipped spring takes 36 steps over two periods, too few for the step control to
    // settle, and its order read 4.79; from 1e-6 (54 steps) every order is within 0.1 of 5.
    double tolerance = 1e-6;
    // Measure against the reference run even where the exact solution is known, to see how
    // close the reference comes to it.
    bool alwaysReference = false;
    // Each run that went through is timed this many times more, stepping without being
    // measured; its wall time is the median of those timings.
    int repetitions = 3;
    int threads = 0;  // 0: one per core the process may use
    // The runs' threads beside a window: Background, so that its run keeps its pace.
    WorkPriority priority = WorkPriority::Normal;
    int traceLength = 2000;  // points kept of each run for the charts
};

// A point of a run for the charts: time, x, vx and the relative energy error at that moment
// (the largest since the previous point).
struct TracePoint {
    double t, x, vx, energyError;
};

struct RunResult {
    Method method = Method::Euler;
    int level = 0;        // the run's step is h / 2^level
    double h = 0;         // the step; for dopri5 its tolerance
    double meanStep = 0;  // the span over the steps taken
    std::int64_t steps = 0;
    std::int64_t evaluations = 0;
    std::optional<double> error;     // the largest position error over the run, m
    std::optional<double> endError;  // the position error at the end of the run, m
    std::optional<double> endOrder;  // log2 of the end error's ratio to the previous level
    bool endAtRounding = false;
    // In two coordinates: the largest relative error of the angular momentum about the proton.
    std::optional<double> angularError;
    std::optional<double> energyError;  // the largest relative energy error over the run
    std::optional<double> order;        // log2 of the error ratio to the previous level
    // The error lies at the arithmetic's rounding (kRoundingFactor): no order is formed from it.
    bool atRounding = false;
    // The wall time of the run's steps alone: the median of its timings, and their spread
    // (the longest less the shortest); empty for a run that did not go through.
    std::optional<double> seconds, spread;
    std::string failure;  // the message that ended the run early, and where
    std::vector<TracePoint> trace;
};

struct StudyResult {
    std::string failure;           // nothing was compared: the set-up or the options are bad
    bool exact = false;            // errors against the exact solution, else the reference run
    std::string referenceFailure;  // the reference run ended early: later errors are missing
    bool cancelled = false;
    double h = 0;     // the set-up's step
    double span = 0;  // simulated time of every run, s
    int halvings = 0;
    bool twoCoordinates = false;  // the electron about the proton: a period is a revolution
    // «шаг,с» is ticked: the window's step limiter, which the study leaves out (its runs keep
    // the steps they are given).
    bool stepLimiterLeftOut = false;
    std::optional<double> period;  // one revolution or period of the set-up, s
    std::vector<RunResult> runs;   // by method in the order asked, then by level
    // The least-squares slope of log error against log step, by method in the order asked,
    // over the runs whose error lies above rounding; and how many of its runs lie at it.
    std::vector<std::optional<double>> slopes;
    std::vector<int> roundingRuns;
    // The same for the errors at the end of the runs.
    std::vector<std::optional<double>> endSlopes;
    std::vector<int> endRoundingRuns;
    std::vector<TracePoint> truth;  // the exact or reference motion, for the phase portrait
};

// Loads the set-up into a fresh window-less panel as the window loads one and makes Start's own
// checks and sums (Experiment::PrepareStart), leaving the run state as Start leaves it; no run
// is started and no log written. False where Start would fail (its message is kInputMessage).
bool StartSetup(const Setup& setup, RunState& start, WindowlessPanel& panel);

// What is wrong with the options, in the study's own words; empty when nothing is.
std::string CheckStudyOptions(const StudyOptions& options);

// What the set-up offers before a study: its step and its natural period, or why it cannot run.
struct SetupFacts {
    std::string failure;
    double h = 0;
    std::optional<double> period;
};
SetupFacts ExamineSetup(const Setup& setup);

// The span a study takes where none is given: two revolutions (periods), enough for an error
// to grow over a whole one; a set-up without a period needs its span in steps.
inline constexpr double kDefaultPeriods = 2;
// The span of `periods` revolutions (periods) in steps of h, at least one; empty for a set-up
// without a period. A span too long to count saturates, for CheckStudyOptions to refuse.
std::optional<std::int64_t> StepsOfPeriods(const SetupFacts& facts, double periods);

// A run's error is at rounding level when it is no more than this many times what rounding
// alone leaves after n steps: the double's resolution at the size of the solution (the largest
// coordinate of the point), grown as a random walk, by the square root of n.
inline constexpr double kRoundingFactor = 4;

class Study {
  public:
    Study(Setup setup, StudyOptions options);
    ~Study();

    // Runs the whole study on worker threads and returns when all have finished or the study
    // was cancelled. Call it once.
    StudyResult Run();
    // From any thread: the runs stop at their next check, within a fraction of a second.
    void Cancel() { cancelled_.store(true); }
    // From any thread: the share of the work done, 0 to 1.
    double Progress() const;

    struct Shared;

  private:
    Setup setup_;
    StudyOptions options_;
    std::atomic<bool> cancelled_{false};
    mutable std::mutex progressMutex_;
    std::shared_ptr<Shared> shared_;
};

// The study's own messages.
extern const char* const kStepTooSmallMessage;
extern const char* const kTooManyStepsMessage;
extern const char* const kErrorScaleMessage;
extern const char* const kNotSettledMessage;

}  // namespace velmot
