#include "compare/study.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <thread>

#include "control/experiment.h"
#include "control/setup_apply.h"
#include "core/failure.h"
#include "core/messages.h"
#include "setup/setup_file.h"
#include "support/setups.h"

namespace velmot {
namespace {

using testing::HydrogenSetup;
using testing::kHydrogenRevolution;
using testing::SpringSetup;

StudyResult RunStudy(const velmot::Setup& setup, StudyOptions options) {
    Study study(setup, std::move(options));
    return study.Run();
}

const RunResult& Row(const StudyResult& result, Method method, int level) {
    for (const RunResult& r : result.runs)
        if (r.method == method && r.level == level) return r;
    throw std::runtime_error("no such row");
}

std::int64_t Revolutions(double revolutions, double h) {
    return std::llround(revolutions * kHydrogenRevolution / h);
}

// What each row of kMethods must show on the spring: a new method without its line here does
// not build. dopri5's tolerance falls 32-fold a level, which halves a fifth-order method's step.
struct MethodExpectation {
    Method method;
    double order, tolerance;
    // At the shipped spring's step (0.001 s) its error reaches the double's rounding at once.
    bool roundsOnTheShippedSpring;
};
constexpr MethodExpectation kMethodExpectations[] = {
    {Method::Euler, 1, 0.15, false},
    {Method::RK4, 4, 0.3, true},
    {Method::SymplecticEuler, 1, 0.15, false},
    {Method::Verlet, 2, 0.15, false},
    {Method::RK2, 2, 0.15, false},
    {Method::Dopri5, 5, 0.5, false},
    {Method::Yoshida4, 4, 0.3, true},
    {Method::Gl4, 4, 0.3, true},
};
static_assert(std::size(kMethodExpectations) == kMethodCount,
              "every method has its line of expectations");
constexpr bool ExpectationsInOrder() {
    for (std::size_t i = 0; i < kMethodCount; ++i)
        if (kMethodExpectations[i].method != kMethods[i].method) return false;
    return true;
}
static_assert(ExpectationsInOrder(), "the expectations follow the table of methods");

// Halve the step and the error must fall by 2^order: on the spring, against its exact
// solution, over one period, on the last of four halvings.
TEST(StudyOrders, SpringAgainstItsExactSolution) {
    StudyOptions options;
    options.steps = 63;  // 6.3 s at h = 0.1 s: one period
    const StudyResult result = RunStudy(SpringSetup("0.1"), options);
    ASSERT_EQ(result.failure, "");
    EXPECT_TRUE(result.exact);
    EXPECT_DOUBLE_EQ(result.span, 6.3);

    const auto& cases = kMethodExpectations;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const MethodExpectation& c = cases[i];
        SCOPED_TRACE(MethodName(c.method));
        EXPECT_EQ(RowOf(c.method).order, c.order);  // the order the table of methods gives
        const RunResult& last = Row(result, c.method, 4);
        ASSERT_TRUE(last.order.has_value());
        EXPECT_NEAR(*last.order, c.order, c.tolerance);
        EXPECT_EQ(last.failure, "");
        // The fitted slope that the chart prints says the same.
        const std::size_t index =
            std::find(options.methods.begin(), options.methods.end(), c.method) -
            options.methods.begin();
        ASSERT_TRUE(result.slopes[index].has_value());
        EXPECT_NEAR(*result.slopes[index], c.order, c.tolerance + 0.1);
        EXPECT_FALSE(Row(result, c.method, 0).order.has_value());
    }
    // The rows count what they did: steps of h/16 over the span, four evaluations each for RK4.
    EXPECT_EQ(Row(result, Method::RK4, 4).steps, 63 * 16);
    EXPECT_EQ(Row(result, Method::RK4, 4).evaluations, 4 * 63 * 16);
    EXPECT_EQ(Row(result, Method::Verlet, 0).evaluations, 63 + 1);
    EXPECT_EQ(Row(result, Method::Yoshida4, 0).evaluations, 3 * 63 + 1);
    // gl4: one evaluation at the start of each step, then two for each iteration, of which it
    // takes several.
    EXPECT_GT(Row(result, Method::Gl4, 0).evaluations, 5 * 63);
    EXPECT_EQ(Row(result, Method::Gl4, 0).evaluations % 2, 63 % 2);
    EXPECT_DOUBLE_EQ(Row(result, Method::Dopri5, 2).h, 1e-6 / 1024);
    EXPECT_FALSE(result.stepLimiterLeftOut);
}

// The shipped spring at the comparison's defaults (two periods, K = 4, every method): at
// h = 0.001 s RK4, Yoshida's composition and gl4 reach the double's rounding at once, where
// the error ratios read as orders between -1.1 and 3.6. Those runs are marked and give no
// order; every order given is the method's, and no run of the slow methods is marked.
TEST(StudyOrders, TheShippedSpringAtTheDefaultsGivesTheOrdersOrSaysRounding) {
    const SetupReading reading =
        ReadSetupFile(std::string(VELMOT_EXAMPLES_DIR) + "/spring-rk4-euler.velmot");
    ASSERT_TRUE(reading.ok());
    const SetupFacts facts = ExamineSetup(reading.setup);
    ASSERT_TRUE(facts.period.has_value());
    StudyOptions options;
    options.steps = StepsOfPeriods(facts, kDefaultPeriods).value();
    EXPECT_EQ(options.steps, 12566);  // 4π s at h = 0.001 s
    const StudyResult result = RunStudy(reading.setup, options);
    ASSERT_EQ(result.failure, "");
    for (std::size_t m = 0; m < options.methods.size(); ++m) {
        const Method method = options.methods[m];
        SCOPED_TRACE(MethodName(method));
        const double theory = RowOf(method).order;
        const double tolerance = theory == 4 ? 0.3 : 0.15;  // dopri5 (5) too
        for (const RunResult& r : result.runs) {
            if (r.method != method || !r.order) continue;
            EXPECT_FALSE(r.atRounding);
            EXPECT_NEAR(*r.order, theory, tolerance) << r.level;
        }
        if (result.slopes[m]) {
            EXPECT_NEAR(*result.slopes[m], theory, tolerance);
        }
        if (kMethodExpectations[static_cast<std::size_t>(method)].roundsOnTheShippedSpring) {
            EXPECT_GT(result.roundingRuns[m], 0);
        } else {
            EXPECT_EQ(result.roundingRuns[m], 0);
            EXPECT_TRUE(result.slopes[m].has_value());
        }
    }
    EXPECT_FALSE(Row(result, Method::RK4, 4).order.has_value());
    EXPECT_TRUE(Row(result, Method::RK4, 4).atRounding);
}

// No exact solution in two coordinates: the errors are against the reference run, and RK4
// still shows its order (at about 100 steps a revolution, where its error lies well above the
// arithmetic's).
TEST(StudyOrders, HydrogenOrbitAgainstTheReferenceRun) {
    StudyOptions options;
    options.steps = Revolutions(1, 4e-18);
    options.halvings = 3;
    options.methods = {Method::RK4};
    const StudyResult result = RunStudy(HydrogenSetup("4E-18"), options);
    ASSERT_EQ(result.failure, "");
    EXPECT_FALSE(result.exact);
    EXPECT_EQ(result.referenceFailure, "");
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(Row(result, Method::RK4, level).order.has_value());
        EXPECT_NEAR(*Row(result, Method::RK4, level).order, 4, 0.3);
    }
}

// Over ten times the span the symplectic methods' energy error stays where it was, while
// RK4's grows with time and Euler's until the orbit comes apart.
TEST(StudyEnergy, HydrogenOrbitOverTenTimesTheSpan) {
    struct Case {
        const char* h;
        std::vector<Method> bounded;  // grow by less than 1.5 times
        bool euler;                   // Euler's orbit still there to come apart
    };
    // At about 101 steps a revolution gl4's energy error (2e-11) is no longer its own: it lies
    // at the work that the ten-digit pi's turn of the force does, which no method follows
    // exactly and which grows with time. At about 17 steps a revolution its own error leads.
    const Case cases[] = {
        {"4E-18", {Method::SymplecticEuler, Method::Verlet, Method::Yoshida4}, true},
        {"2.4E-17", {Method::Yoshida4, Method::Gl4}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.h);
        StudyOptions options;
        options.halvings = 0;
        options.methods = c.bounded;
        options.methods.push_back(Method::RK4);
        if (c.euler) options.methods.push_back(Method::Euler);
        const double h = std::stod(c.h);
        options.steps = Revolutions(2, h);
        const StudyResult shorter = RunStudy(HydrogenSetup(c.h), options);
        options.steps = Revolutions(20, h);
        const StudyResult longer = RunStudy(HydrogenSetup(c.h), options);
        auto growth = [&](Method method) {
            const RunResult& a = Row(shorter, method, 0);
            const RunResult& b = Row(longer, method, 0);
            EXPECT_TRUE(a.energyError && b.energyError) << MethodName(method);
            return a.energyError && b.energyError ? *b.energyError / *a.energyError : 0.0;
        };
        for (Method method : c.bounded) EXPECT_LE(growth(method), 1.5) << MethodName(method);
        EXPECT_NEAR(growth(Method::RK4), 10, 2);
        if (c.euler) {
            EXPECT_GT(growth(Method::Euler), 1);
            EXPECT_GT(*Row(longer, Method::Euler, 0).energyError, 0.5);
        }
    }
}

// The order is fitted where the error is asymptotic: the longest stretch of runs whose orders
// agree within 0.05, every error below a fifth of the motion's size; on both shipped
// comparison set-ups at the defaults (two periods, K = 4).
TEST(StudyOrders, TheOrderIsFittedOverTheAsymptoticRangeOrNotAtAll) {
    struct Case {
        Method method;
        std::optional<double> order;  // to 0.01
        int from, to;
    };
    struct Shipped {
        const char* file;
        std::vector<Case> cases;
    };
    const Shipped shipped[] = {
        // Euler's error at h is 87 % of the amplitude, at h/2 37 %; its orders fall towards 1
        // (1.24, 1.12, 1.06, 1.03) and agree only from h/4.
        {"compare-spring.velmot",
         {{Method::Euler, 1.04, 2, 4},
          {Method::RK4, 4.00, 0, 4},
          {Method::SymplecticEuler, 1.02, 1, 4},
          {Method::Verlet, 2.00, 0, 4},
          {Method::Dopri5, 5.02, 1, 4},
          {Method::Gl4, 4.00, 0, 4}}},
        // Euler's orbit comes apart (its error is larger than the orbit); RK4's orders climb,
        // 4.34, 4.19, 4.10, 4.71: neither has an asymptotic range here.
        {"compare-hydrogen.velmot",
         {{Method::Euler, std::nullopt, 0, 0},
          {Method::RK4, std::nullopt, 0, 0},
          {Method::Verlet, 2.00, 0, 4},
          {Method::RK2, 2.02, 1, 4},
          {Method::Yoshida4, 4.00, 0, 4}}},
    };
    for (const Shipped& set : shipped) {
        SCOPED_TRACE(set.file);
        const SetupReading reading =
            ReadSetupFile(std::string(VELMOT_EXAMPLES_DIR) + "/" + set.file);
        ASSERT_TRUE(reading.ok());
        StudyOptions options;
        options.steps = StepsOfPeriods(ExamineSetup(reading.setup), kDefaultPeriods).value();
        options.methods.clear();
        for (const Case& c : set.cases) options.methods.push_back(c.method);
        options.repetitions = 1;
        const StudyResult result = RunStudy(reading.setup, options);
        ASSERT_EQ(result.failure, "");
        for (const Case& c : set.cases) {
            SCOPED_TRACE(MethodName(c.method));
            const OrderFit& fit = FitOf(result, c.method, false);
            ASSERT_EQ(fit.order.has_value(), c.order.has_value());
            if (!c.order) continue;
            EXPECT_NEAR(*fit.order, *c.order, 0.005);
            EXPECT_EQ(fit.from, c.from);
            EXPECT_EQ(fit.to, c.to);
            for (int level = 0; level <= options.halvings; ++level)
                EXPECT_EQ(fit.Holds(level), c.from <= level && level <= c.to);
        }
    }
}

// The work–precision diagram of the orbit: at the same number of evaluations RK4 and Yoshida's
// composition come far closer than RK2 and Verlet. Each run is timed too: the median of its
// repetitions and their spread.
TEST(StudyWork, OnTheOrbitFourthOrderGivesMoreForTheSameEvaluations) {
    const SetupReading reading =
        ReadSetupFile(std::string(VELMOT_EXAMPLES_DIR) + "/compare-hydrogen.velmot");
    ASSERT_TRUE(reading.ok());
    StudyOptions options;
    options.steps = StepsOfPeriods(ExamineSetup(reading.setup), kDefaultPeriods).value();
    options.methods = {Method::RK4, Method::Yoshida4, Method::RK2, Method::Verlet};
    const StudyResult result = RunStudy(reading.setup, options);
    ASSERT_EQ(result.failure, "");
    // The slower method's log error at n evaluations, read off its line; empty outside it.
    auto errorAt = [&](Method method, double n) -> std::optional<double> {
        const RunResult* before = nullptr;
        for (int level = 0; level <= options.halvings; ++level) {
            const RunResult& r = Row(result, method, level);
            const double e = static_cast<double>(r.evaluations);
            if (before && static_cast<double>(before->evaluations) <= n && n <= e) {
                const double a = std::log(static_cast<double>(before->evaluations)),
                             b = std::log(e);
                const double u = (std::log(n) - a) / (b - a);
                return (1 - u) * std::log(*before->error) + u * std::log(*r.error);
            }
            before = &r;
        }
        return std::nullopt;
    };
    int compared = 0;
    for (Method fast : {Method::RK4, Method::Yoshida4}) {
        for (Method slow : {Method::RK2, Method::Verlet}) {
            for (int level = 0; level <= options.halvings; ++level) {
                const RunResult& r = Row(result, fast, level);
                const auto slower = errorAt(slow, static_cast<double>(r.evaluations));
                if (!slower) continue;
                SCOPED_TRACE(std::string(MethodName(fast)) + " against " +
                             std::string(MethodName(slow)));
                EXPECT_LT(std::log(*r.error), *slower - std::log(10.0)) << r.evaluations;
                ++compared;
            }
        }
    }
    EXPECT_GE(compared, 8);
    for (const RunResult& r : result.runs) {
        ASSERT_TRUE(r.seconds && r.spread);
        EXPECT_GT(*r.seconds, 0);
        EXPECT_GE(*r.spread, 0);
    }
}

// A run is timed as often as asked; one timing has no spread, and a run that failed none.
TEST(StudyWork, TimingsFollowTheRepetitions) {
    velmot::Setup setup = SpringSetup("0.5");
    setup.restoringForce = Option11;  // Euler's energy grows until the numbers overflow
    StudyOptions options;
    options.steps = 2000;
    options.halvings = 0;
    options.methods = {Method::Euler, Method::Verlet};
    options.repetitions = 1;
    const StudyResult result = RunStudy(setup, options);
    ASSERT_NE(Row(result, Method::Euler, 0).failure, "");
    EXPECT_FALSE(Row(result, Method::Euler, 0).seconds || Row(result, Method::Euler, 0).spread);
    EXPECT_EQ(Row(result, Method::Verlet, 0).spread, 0.0);
    for (int repetitions : {0, 101}) {
        options.repetitions = repetitions;
        EXPECT_EQ(RunStudy(setup, options).failure,
                  "Число повторов замера времени должно быть от 1 до 100");
    }
}

// A timing repeats a short run until it lasts 10 ms, and a time whose timings spread over more
// than a fifth of their median is marked. The clock here is the test's: a run lasts `run`
// seconds, and the timings after the count is found are scaled by `noise` in turn.
TEST(StudyWork, ATimingLastsTenMillisecondsAndNoiseIsMarked) {
    struct Case {
        double run;
        std::vector<double> noise;
        std::int64_t runs;  // the count each timing takes
        bool noisy;
    };
    const Case cases[] = {
        {2e-6, {1, 1, 1}, 7000, false},     // 2 µs: 1, 10, 100, 1000, then 1.4 times enough
        {1e-3, {1, 1.1, 0.95}, 10, false},  // 1 ms: ten runs; a spread of 15 % is a time
        {1e-3, {1, 1.6, 0.9}, 10, true},    // 70 % of the median: noise
        {0.02, {1, 1, 1}, 1, false},        // a run longer than 10 ms is timed alone
        {1e-12, {1, 1, 1}, kMaxTimingRuns, false},  // a run of nothing stops at the cap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.run);
        std::vector<std::int64_t> counts;
        std::size_t timing = 0;
        const std::optional<WallTime> wall =
            MeasureWallTime(3, [&](std::int64_t count, bool timed) {
                counts.push_back(count);
                const double scale = timed ? c.noise.at(timing++) : 1;
                return c.run * static_cast<double>(count) * scale;
            });
        ASSERT_TRUE(wall);
        EXPECT_EQ(wall->runs, c.runs);
        EXPECT_EQ(wall->noisy, c.noisy);
        EXPECT_DOUBLE_EQ(wall->median, c.run);
        EXPECT_NEAR(wall->spread,
                    c.run * (*std::max_element(c.noise.begin(), c.noise.end()) -
                             *std::min_element(c.noise.begin(), c.noise.end())),
                    1e-12 * c.run);
        // The count grows at most tenfold a try, and every timing has the last one.
        for (std::size_t i = 1; i < counts.size(); ++i) EXPECT_LE(counts[i], 10 * counts[i - 1]);
        ASSERT_GE(counts.size(), 3u);
        for (std::size_t i = counts.size() - 3; i < counts.size(); ++i)
            EXPECT_EQ(counts[i], c.runs);
        EXPECT_EQ(timing, 3u);
    }
    // Cancelled while counting or while timing: no wall time.
    for (int at : {0, 1, 3}) {
        int call = 0;
        EXPECT_FALSE(MeasureWallTime(3, [&](std::int64_t, bool) { return call++ == at ? -1 : 1; }));
    }
}

// Beside the largest error the error at the end, with its own orders; in two coordinates the
// relative error of the angular momentum about the proton, which the symplectic methods keep
// (exactly, for a central force: what they show is the ten-digit pi's small turn of it) and
// RK2 and RK4 lose.
TEST(StudyMeasures, TheErrorAtTheEndAndTheAngularMomentum) {
    StudyOptions options;
    options.steps = Revolutions(1, 4e-18);
    options.halvings = 2;
    options.methods = {Method::Verlet,          Method::Yoshida4, Method::Gl4,
                       Method::SymplecticEuler, Method::RK2,      Method::RK4};
    const StudyResult orbit = RunStudy(HydrogenSetup("4E-18"), options);
    ASSERT_EQ(orbit.failure, "");
    for (const RunResult& r : orbit.runs) {
        SCOPED_TRACE(std::string(MethodName(r.method)) + " " + std::to_string(r.level));
        ASSERT_TRUE(r.error && r.endError && r.angularError);
        EXPECT_LE(*r.endError, *r.error);
        EXPECT_GT(*r.endError, 0);
        const bool symplectic = r.method != Method::RK2 && r.method != Method::RK4;
        if (symplectic) {
            EXPECT_LT(*r.angularError, 1e-10);
        } else if (r.level == 0) {
            EXPECT_GT(*r.angularError, 1e-8);
        }
    }
    for (int level : {1, 2}) {
        ASSERT_TRUE(Row(orbit, Method::Verlet, level).endOrder.has_value());
        EXPECT_NEAR(*Row(orbit, Method::Verlet, level).endOrder, 2, 0.15);
        EXPECT_NEAR(*Row(orbit, Method::Yoshida4, level).endOrder, 4, 0.3);
    }
    ASSERT_EQ(orbit.endSlopes.size(), options.methods.size());
    EXPECT_NEAR(*orbit.endSlopes[0], 2, 0.15);

    // One coordinate has no angular momentum about a proton.
    options.steps = 63;
    const StudyResult spring = RunStudy(SpringSetup("0.1"), options);
    for (const RunResult& r : spring.runs) EXPECT_FALSE(r.angularError.has_value());
}

// The euler and rk4 rows take the window's own steps: after N steps the point is where N
// steps of the window's step cycle leave it, to the bit.
TEST(StudyWindowSteps, EulerAndRK4AreTheWindowsStepsBitForBit) {
    velmot::Setup driven = SpringSetup("0.05");
    driven.externalForce = Option4;  // F0*Sin(w0*T) with F0 = 2 N, w0 = 1.7
    driven.texts[Text4] = "0.3";     // V0
    driven.texts[Text5] = "2";
    driven.texts[Text13] = "1.7";
    velmot::Setup orbit = HydrogenSetup("2E-18");
    orbit.checks[Check3] = true;  // the proton recoils
    orbit.checks[Check4] = true;  // Lorentz mass
    orbit.checks[Check6] = true;  // the step limiter: left out, and far from the proton idle
    const std::int64_t steps = 150;
    for (const velmot::Setup* setup : {&driven, &orbit}) {
        for (Method method : {Method::Euler, Method::RK4}) {
            SCOPED_TRACE(MethodName(method));
            TestPanel panel;
            RunLog log("");
            Experiment window(panel, log);
            window.Load();
            ApplySetup(*setup, panel, window);
            panel.Tick(Check1, method == Method::Euler);
            window.Start();
            ASSERT_TRUE(panel.TimerEnabled());
            panel.messages.clear();
            for (int i = 0; i < steps; ++i) window.SolveStep();
            ASSERT_TRUE(panel.messages.empty());

            StudyOptions options;
            options.steps = steps;
            options.halvings = 0;
            options.methods = {method};
            const StudyResult result = RunStudy(*setup, options);
            ASSERT_EQ(result.failure, "");
            EXPECT_EQ(result.stepLimiterLeftOut, setup == &orbit);
            const TracePoint& end = Row(result, method, 0).trace.back();
            EXPECT_EQ(end.t, steps * result.h);
            EXPECT_EQ(std::bit_cast<std::uint64_t>(end.x),
                      std::bit_cast<std::uint64_t>(window.state.Y[3].value()));
            EXPECT_EQ(std::bit_cast<std::uint64_t>(end.vx),
                      std::bit_cast<std::uint64_t>(window.state.Y[7].value()));
        }
    }
}

// The reference run measures what the exact solution measures, for the fixed steps (its
// samples fall on their instants) and for dopri5 (interpolated between them).
TEST(StudyReference, MeasuresWhatTheExactSolutionMeasures) {
    velmot::Setup spring = SpringSetup("0.1");
    spring.texts[Text4] = "0.5";
    velmot::Setup pushed = SpringSetup("0.1");  // free motion under F0*Cos(w0*T)
    pushed.restoringForce = Option8;
    pushed.externalForce = Option5;
    pushed.texts[Text5] = "3";
    pushed.texts[Text13] = "2";
    pushed.texts[Text4] = "-1";
    for (const velmot::Setup* setup : {&spring, &pushed}) {
        StudyOptions options;
        options.steps = 40;
        options.halvings = 2;
        // dopri5's errors well above the reference's own, which the exact solution lacks.
        options.tolerance = 1e-3;
        const StudyResult exact = RunStudy(*setup, options);
        options.alwaysReference = true;
        const StudyResult reference = RunStudy(*setup, options);
        ASSERT_TRUE(exact.exact);
        ASSERT_FALSE(reference.exact);
        for (std::size_t i = 0; i < exact.runs.size(); ++i) {
            const RunResult& a = exact.runs[i];
            const RunResult& b = reference.runs[i];
            SCOPED_TRACE(std::string(MethodName(a.method)) + " " + std::to_string(a.level));
            ASSERT_TRUE(a.error && b.error && a.energyError && b.energyError);
            EXPECT_NEAR(*b.error / *a.error, 1, 1e-4);
            // gl4 keeps the spring's energy, a quadratic invariant, to rounding: no ratio there.
            if (*a.energyError > 1e-12) {
                EXPECT_NEAR(*b.energyError / *a.energyError, 1, 1e-3);
            }
        }
    }
}

// The reference says how far it is itself from the truth: on the spring, whose exact motion
// x = cos t is known, its estimated error (from its twin at twice its step) is what the
// exact solution shows, in double with compensation and with its state in __float128 alike;
// the errors it gives the runs are the same either way.
TEST(StudyReference, EstimatesItsOwnError) {
    StudyOptions options;
    options.steps = 16;  // 6.4 s at h = 0.4 s; the reference steps 6.25 ms
    options.halvings = 2;
    options.methods = {Method::RK4, Method::Euler};
    options.alwaysReference = true;
    options.repetitions = 1;
    std::optional<double> compensated;
    for (const bool wide : {false, true}) {
        SCOPED_TRACE(wide);
        options.wideReference = wide;
        const StudyResult result = RunStudy(SpringSetup("0.4"), options);
        ASSERT_EQ(result.failure, "");
        EXPECT_EQ(result.wideReference, wide);
        ASSERT_TRUE(result.referenceError);
        double truth = 0;
        for (const TracePoint& p : result.truth)
            truth = std::max(truth, std::fabs(p.x - std::cos(p.t)));
        ASSERT_GT(truth, 1e-12);  // far above rounding: the reference's own truncation
        EXPECT_GT(*result.referenceError, truth / 3);
        EXPECT_LT(*result.referenceError, truth * 3);
        EXPECT_TRUE(ReferenceFarBelow(result));
        if (!compensated)
            compensated = Row(result, Method::RK4, 2).error;
        else
            EXPECT_NEAR(*Row(result, Method::RK4, 2).error / *compensated, 1, 1e-6);
    }
    // Against the exact solution there is no reference and no estimate.
    options.alwaysReference = false;
    EXPECT_FALSE(RunStudy(SpringSetup("0.4"), options).referenceError);
}

// What the symplectic methods keep: on the spring at h = T/100 their energy swings (Verlet's by
// 1E-3, semi-implicit Euler's by 3E-2) but their shadow energy, which their map conserves
// exactly, moves by rounding alone. Over 10^6 steps summed with compensation it stays within
// 100 ulp of its start and grows as the square root of time (Brouwer's law); summed plainly
// it strays further.
TEST(StudySymplectic, TheShadowEnergyStaysAtRounding) {
    velmot::Setup spring = SpringSetup("0.06283185307179587");
    StudyOptions options;
    options.steps = 1000000;
    options.halvings = 0;
    options.methods = {Method::Verlet, Method::SymplecticEuler, Method::RK4};
    options.repetitions = 1;
    options.compensated = true;
    const StudyResult compensated = RunStudy(spring, options);
    options.compensated = false;
    const StudyResult plain = RunStudy(spring, options);
    ASSERT_EQ(compensated.failure, "");
    for (Method method : {Method::Verlet, Method::SymplecticEuler}) {
        SCOPED_TRACE(MethodName(method));
        const RunResult& summed = Row(compensated, method, 0);
        ASSERT_TRUE(summed.shadowEnergyUlps && summed.energyError);
        EXPECT_LE(*summed.shadowEnergyUlps, 100);
        EXPECT_GT(*summed.energyError, 1e-4);  // the energy itself swings far above rounding
        EXPECT_GT(*Row(plain, method, 0).shadowEnergyUlps, 2 * *summed.shadowEnergyUlps);
        // The envelope of the drift against time on log-log axes, over its last three decades.
        double sx = 0, sy = 0, sxx = 0, sxy = 0, envelope = 0;
        int n = 0;
        for (const TracePoint& p : summed.trace) {
            envelope = std::max(envelope, p.shadowError);
            if (p.t < compensated.span / 1000 || !(envelope > 0)) continue;
            const double x = std::log(p.t), y = std::log(envelope);
            sx += x, sy += y, sxx += x * x, sxy += x * y, ++n;
        }
        ASSERT_GT(n, 10);
        // One walk of rounding, not the mean of many: its envelope's slope is near ½, not ½.
        EXPECT_NEAR((sxy - sx * sy / n) / (sxx - sx * sx / n), 0.5, 0.25);
    }
    // A method that keeps no shadow energy has none.
    EXPECT_FALSE(Row(compensated, Method::RK4, 0).shadowEnergyUlps);
}

// The position error's growth with time on the orbit over 20 revolutions: in proportion to
// time for the symplectic methods (an error of phase), faster for RK4, whose energy drifts and
// so its period with it.
TEST(StudySymplectic, TheErrorGrowsLinearlyForSymplecticMethods) {
    const SetupReading reading =
        ReadSetupFile(std::string(VELMOT_EXAMPLES_DIR) + "/compare-hydrogen.velmot");
    ASSERT_TRUE(reading.ok());
    StudyOptions options;
    options.steps = StepsOfPeriods(ExamineSetup(reading.setup), 20).value();
    options.halvings = 0;
    options.methods = {Method::Verlet, Method::Yoshida4, Method::Gl4, Method::RK4};
    options.repetitions = 1;
    const StudyResult result = RunStudy(reading.setup, options);
    ASSERT_EQ(result.failure, "");
    for (Method method : {Method::Verlet, Method::Yoshida4, Method::Gl4}) {
        SCOPED_TRACE(MethodName(method));
        ASSERT_TRUE(Row(result, method, 0).errorGrowth);
        EXPECT_NEAR(*Row(result, method, 0).errorGrowth, 1, 0.05);
    }
    ASSERT_TRUE(Row(result, Method::RK4, 0).errorGrowth);
    EXPECT_GT(*Row(result, Method::RK4, 0).errorGrowth, 1.5);
}

// A run that fails ends its own row with the message and where it came; the other rows and
// levels go on. On the quadratic law Euler's and RK2's energy grows until the numbers overflow.
TEST(StudyFailures, AFailedRunEndsOnlyItsRow) {
    velmot::Setup setup = SpringSetup("0.5");
    setup.restoringForce = Option11;
    StudyOptions options;
    options.steps = 2000;
    options.halvings = 1;
    options.methods = {Method::Euler, Method::Verlet, Method::RK2};
    const StudyResult result = RunStudy(setup, options);
    ASSERT_EQ(result.failure, "");
    const RunResult& euler = Row(result, Method::Euler, 0);
    EXPECT_EQ(euler.failure, "Ошибка решения уравнений (шаг 30, t = 15 с)");
    EXPECT_EQ(euler.steps, 29);
    EXPECT_FALSE(euler.error || euler.energyError || euler.order);
    EXPECT_NE(Row(result, Method::RK2, 1).failure, "");
    for (int level : {0, 1}) {
        const RunResult& verlet = Row(result, Method::Verlet, level);
        EXPECT_EQ(verlet.failure, "");
        EXPECT_EQ(verlet.steps, 2000 << level);
        EXPECT_TRUE(verlet.error && verlet.energyError);
    }
    EXPECT_FALSE(Row(result, Method::Euler, 1).order);  // no ratio to a failed row
}

// gl4's fixed-point iteration contracts only while the step is short against the motion: at
// h = 3 s on the spring (half a period) it does not settle, and says so where; at h/2 it does.
TEST(StudyFailures, Gl4SaysWhenItsIterationDoesNotSettle) {
    StudyOptions options;
    options.steps = 5;
    options.halvings = 1;
    options.methods = {Method::Gl4};
    const StudyResult result = RunStudy(SpringSetup("3"), options);
    ASSERT_EQ(result.failure, "");
    EXPECT_EQ(Row(result, Method::Gl4, 0).failure,
              "Итерации gl4 не сошлись: шаг слишком велик для этих сил (шаг 1, t = 3 с)");
    EXPECT_EQ(Row(result, Method::Gl4, 0).steps, 0);
    // One evaluation at the start, two for each of the 100 iterations.
    EXPECT_EQ(Row(result, Method::Gl4, 0).evaluations, 1 + 2 * 100);
    EXPECT_EQ(Row(result, Method::Gl4, 1).failure, "");
}

TEST(StudyFailures, BadSetUpsAndOptionsCompareNothing) {
    const char* const kToleranceUnderflow =
        "Допуск dopri5, разделённый на 32 при каждом из K делений шага, становится меньше "
        "наименьшего числа: возьмите допуск больше или K меньше";
    velmot::Setup badBox = SpringSetup("0.1");
    badBox.texts[Text16] = "1,,5";
    const velmot::Setup zeroStep = SpringSetup("0");
    struct Case {
        const velmot::Setup* setup;
        std::int64_t steps;
        int halvings;
        double tolerance;
        const char* message;
    };
    const velmot::Setup spring = SpringSetup("0.1");
    const Case cases[] = {
        {&badBox, 10, 4, 1e-3, kInputMessage},
        {&zeroStep, 10, 4, 1e-3, "Шаг решения h должен быть больше нуля"},
        {&spring, 0, 4, 1e-3, "Число шагов N должно быть не меньше 1"},
        {&spring, 10, 13, 1e-3, "Число делений шага K должно быть от 0 до 12"},
        {&spring, 10, -1, 1e-3, "Число делений шага K должно быть от 0 до 12"},
        {&spring, (std::int64_t{1} << 18) + 1, 4, 1e-3,
         "Слишком много шагов: N·2^K больше 4194304"},
        {&spring, 10, 4, 0, "Допуск dopri5 должен быть больше 0 и меньше 1"},
        {&spring, 10, 4, 1, "Допуск dopri5 должен быть больше 0 и меньше 1"},
        // A subnormal tolerance, at h or after K divisions by 32, is no tolerance.
        {&spring, 10, 0, 1e-310, kToleranceUnderflow},
        {&spring, 10, 4, 1e-305, kToleranceUnderflow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        StudyOptions options;
        options.steps = c.steps;
        options.halvings = c.halvings;
        options.tolerance = c.tolerance;
        const StudyResult result = RunStudy(*c.setup, options);
        EXPECT_EQ(result.failure, c.message);
        EXPECT_TRUE(result.runs.empty());
    }
}

// dopri5's step control says when it gives up, in its own words, and the other methods at the
// same steps go on: a tolerance below the double's resolution shrinks the first step until the
// span cannot tell it apart (at T = 0 the time itself always can), and a tolerance times a
// component's size that underflows leaves nothing to weigh the step's error by.
TEST(StudyFailures, Dopri5sStepControlFailsInItsOwnWords) {
    velmot::Setup tiny = SpringSetup("0.1");
    tiny.texts[Text8] = "1E-30";  // x0: times the tolerance 1e-300, below the smallest double
    struct Case {
        const velmot::Setup* setup;
        double tolerance;
        const char* message;
    };
    const velmot::Setup spring = SpringSetup("0.1");
    const Case cases[] = {
        {&spring, 1e-300, kStepTooSmallMessage},
        {&tiny, 1e-300,
         "Ошибку шага dopri5 не с чем сравнить: допуск, умноженный на величину решения, меньше "
         "наименьшего числа"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        StudyOptions options;
        options.steps = 63;
        options.halvings = 0;
        options.tolerance = c.tolerance;
        options.methods = {Method::Dopri5, Method::RK4};
        const StudyResult result = RunStudy(*c.setup, options);
        ASSERT_EQ(result.failure, "");
        EXPECT_EQ(Row(result, Method::Dopri5, 0).failure,
                  std::string(c.message) + " (шаг 1, t = 0 с)");
        EXPECT_EQ(Row(result, Method::RK4, 0).failure, "");
    }
}

// Where the starting energy is 0 the relative energy error is scaled by the largest energy the
// true motion reaches: the spring at rest, driven from x = 0 by F0·sin(w0·T). Scaled by the
// first energy above zero instead (that of one step), RK4's error read 2.57.
TEST(StudyEnergy, AStartWithoutEnergyIsScaledByTheLargestTrueEnergy) {
    velmot::Setup driven = SpringSetup("0.01");
    driven.externalForce = Option4;
    driven.texts[Text8] = "0";   // x0
    driven.texts[Text5] = "1";   // F0
    driven.texts[Text13] = "1";  // w0: at resonance, so the energy keeps growing
    StudyOptions options;
    options.steps = 2000;
    options.halvings = 0;
    options.methods = {Method::RK4, Method::Euler};
    const StudyResult result = RunStudy(driven, options);
    ASSERT_EQ(result.failure, "");
    ASSERT_TRUE(Row(result, Method::RK4, 0).energyError &&
                Row(result, Method::Euler, 0).energyError);
    EXPECT_LT(*Row(result, Method::RK4, 0).energyError, 1e-6);
    EXPECT_GT(*Row(result, Method::Euler, 0).energyError, 1e-3);
    EXPECT_LT(*Row(result, Method::Euler, 0).energyError, 1);
}

// Every run has its own copy of the state: one thread or many, the numbers are the same.
TEST(StudyThreads, OneThreadOrManyGiveTheSameNumbers) {
    StudyOptions options;
    options.steps = Revolutions(1, 4e-18);
    options.halvings = 2;
    options.threads = 1;
    const StudyResult one = RunStudy(HydrogenSetup("4E-18"), options);
    options.threads = 8;
    const StudyResult many = RunStudy(HydrogenSetup("4E-18"), options);
    ASSERT_EQ(one.runs.size(), many.runs.size());
    for (std::size_t i = 0; i < one.runs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(one.runs[i].error, many.runs[i].error);
        EXPECT_EQ(one.runs[i].energyError, many.runs[i].energyError);
        EXPECT_EQ(one.runs[i].steps, many.runs[i].steps);
        EXPECT_EQ(one.runs[i].evaluations, many.runs[i].evaluations);
    }
}

TEST(StudyThreads, CancelStopsTheRunsAndProgressReachesTheEnd) {
    StudyOptions options;
    options.steps = Revolutions(20, 5e-19);
    Study study(HydrogenSetup("5E-19"), options);
    StudyResult result;
    std::thread worker([&] { result = study.Run(); });
    while (study.Progress() == 0) std::this_thread::yield();
    study.Cancel();
    worker.join();
    EXPECT_TRUE(result.cancelled);
    int stopped = 0;
    for (const RunResult& r : result.runs) stopped += r.failure == "Прервано";
    EXPECT_GT(stopped, 0);
    EXPECT_EQ(study.Progress(), 1);

    options.steps = 10;
    Study small(SpringSetup("0.1"), options);
    EXPECT_EQ(small.Progress(), 0);
    small.Run();
    EXPECT_EQ(small.Progress(), 1);
}

}  // namespace
}  // namespace velmot
