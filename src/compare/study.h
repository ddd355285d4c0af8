#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "compare/study_messages.h"  // the messages a study's results carry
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
    // The reference run's state carried in __float128 (34 digits), where the default sums it
    // in double with Kahan's compensation.
    bool wideReference = false;
    // Every method of fixed step sums each component's increments with Kahan's compensation,
    // so that rounding error grows as the square root of the steps (Brouwer's law).
    bool compensated = false;
    // Each run that went through is timed this many times more, stepping without being
    // measured (each timing as many runs as last kMinTiming); its wall time is the median of
    // those timings.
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
    double positionError = 0;  // at that instant, m; 0 where it is not known
    // The relative drift of the shadow energy (RunResult::shadowEnergyUlps), the largest since
    // the previous point; 0 for a run that keeps none.
    double shadowError = 0;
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
    // (the longest less the shortest); empty for a run that did not go through. Each timing
    // ran it timingRuns times over; timeNoisy: the spread is above kNoisySpread of the median.
    std::optional<double> seconds, spread;
    std::int64_t timingRuns = 0;
    bool timeNoisy = false;
    std::string failure;  // the message that ended the run early, and where
    std::vector<TracePoint> trace;
    double size = 0;  // the largest coordinate of the point over the run, m
    // Verlet and semi-implicit Euler on the spring: how far their shadow energy (ShadowEnergy)
    // strays from its start over the run, in units in the last place of the start's.
    std::optional<double> shadowEnergyUlps;
    // The growth of the position error with time: the least-squares slope of log error
    // against log t over the run's last nine tenths (kGrowthFrom), 1 for an error of phase
    // that grows in proportion to time (symplectic methods), 2 where the energy drifts too.
    std::optional<double> errorGrowth;
};
inline constexpr double kGrowthFrom = 0.1;

// A method's order where its error is asymptotic: the least-squares slope of log error
// against log step over the runs of levels `from` to `to` (steps h/2^from … h/2^to), the
// longest stretch of at least three runs whose successive orders all agree within
// kOrderAgreement, none at rounding level and every error below kAsymptoticShare of the
// motion's size (an error as large as the motion no longer grows with the step); the finer
// stretch of two as long. Empty (no order) where there is no such stretch.
struct OrderFit {
    Method method = Method::Euler;
    std::optional<double> order;
    int from = 0, to = 0;
    bool Holds(int level) const { return order && from <= level && level <= to; }
};
inline constexpr double kOrderAgreement = 0.05;
// The step of a level as a reader writes it: "h", "h/2", "h/4", …
inline std::string StepName(int level) {
    return level == 0 ? "h" : "h/" + std::to_string(std::int64_t{1} << level);
}
inline constexpr double kAsymptoticShare = 0.2;

struct StudyResult {
    std::string failure;           // nothing was compared: the set-up or the options are bad
    bool exact = false;            // errors against the exact solution, else the reference run
    std::string referenceFailure;  // the reference run ended early: later errors are missing
    bool wideReference = false;    // the reference's state was carried in __float128
    // The reference's own position error, estimated from its twin at twice the step; empty
    // without a reference (or one that did not go through).
    std::optional<double> referenceError;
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
    // Each method's order over its asymptotic range, for the largest error and the end error.
    std::vector<OrderFit> fits, endFits;
    std::vector<TracePoint> truth;  // the exact or reference motion, for the phase portrait
};

// Whether the reference's estimated error lies far (kReferenceMargin times) below the smallest
// error of any run above rounding, so that every error measured against it is the method's;
// true without a reference or an estimate.
inline constexpr double kReferenceMargin = 100;
bool ReferenceFarBelow(const StudyResult& result);

// A method's order over its asymptotic range, for the largest error or the end error; no order
// for a method the study did not run.
const OrderFit& FitOf(const StudyResult& result, Method method, bool atEnd);

// Loads the set-up into a fresh window-less panel as the window loads one and makes Start's own
// checks and sums (Experiment::PrepareStart), leaving the run state as Start leaves it; no run
// is started and no log written. False where Start would fail (its message is kInputMessage).
bool StartSetup(const Setup& setup, RunState& start, WindowlessPanel& panel);

// The bounds of the options: K halvings at most, timings of each run at most, N·2^K at most.
inline constexpr int kMaxHalvings = 12;
inline constexpr int kMaxRepetitions = 100;
inline constexpr std::int64_t kMaxFinestSteps = std::int64_t{1} << 22;

// What is wrong with the options: no method, N below 1, K or the repetitions out of their
// bounds, N·2^K too many, dopri5's tolerance not between 0 and 1 or below the smallest number
// once divided at each halving.
enum class StudyOptionsFault {
    None,
    NoMethod,
    Steps,
    Halvings,
    Repetitions,
    TooLong,
    Tolerance,
    ToleranceUnderflow
};
StudyOptionsFault StudyOptionsFaultOf(const StudyOptions& options);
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

// A timing lasts at least this long, s: a run shorter than that is repeated within it.
inline constexpr double kMinTiming = 0.01;
inline constexpr std::int64_t kMaxTimingRuns = std::int64_t{1} << 20;
// A wall time whose timings spread over more than this share of their median is noise.
inline constexpr double kNoisySpread = 0.2;

// The wall time of a run: a run of a few microseconds is too short for the clock and the
// machine's other work, so a timing repeats it from the start until the timing has lasted at
// least kMinTiming, as Google Benchmark does. The count of runs is found first (time(count,
// false)), growing by at most tenfold a try; then `repetitions` timings of that many runs each
// (time(count, true)). time gives the seconds of count runs, or -1 when the study was
// cancelled meanwhile, and then there is no wall time.
struct WallTime {
    double median = 0, spread = 0;  // of one run, s: the longest less the shortest
    std::int64_t runs = 0;          // each timing's count of runs
    bool noisy = false;             // the spread is above kNoisySpread of the median
};
std::optional<WallTime> MeasureWallTime(
    int repetitions, const std::function<double(std::int64_t count, bool timing)>& time);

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

}  // namespace velmot
