#include "support/window_step.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "reliability/run_state_fields.h"
#include "support/test_panel.h"

namespace velmot {
namespace {

class Integrator : public ::testing::Test {
  protected:
    Integrator() {
        SetConstants(s);
        panel.Select(Option1);
    }

    void UseEuler() { panel.Tick(Check1); }

    // One step as the step cycle makes it, recording the time and the external force of every
    // evaluation.
    void Step() {
        WindowStep(s, panel, [this](RunState& state) {
            Evaluate(state, panel);
            stages.push_back({state.Tc.value(), state.Fw.value()});
        });
    }

    struct Stage {
        double Tc, Fw;
    };
    RunState s;
    TestPanel panel;
    std::vector<Stage> stages;
};

TEST_F(Integrator, ConstantForceFromRest) {
    panel.Select(Option6);
    panel.Select(Option8);
    s.F0 = 3;
    s.mc = 2;
    s.T = 2.5;
    for (double h : {0.5, 0.001, -0.25}) {
        SCOPED_TRACE(h);
        s.h = h;
        for (int i = 1; i <= 8; ++i) s.Y[i] = 0;
        Step();
        EXPECT_DOUBLE_EQ(s.Y[3].value(), 3 * h * h / (2 * 2));
        EXPECT_DOUBLE_EQ(s.Y[7].value(), 3 * h / 2);
        EXPECT_EQ(s.Tc.value(), 2.5 + h);
        EXPECT_EQ(s.T.value(), 2.5);
    }
}

TEST_F(Integrator, EulerStepMovesOnlyTheVelocityFromRest) {
    UseEuler();
    panel.Select(Option6);
    s.F0 = 3;
    s.mc = 2;
    s.T = 2.5;
    s.h = 0.5;
    s.K1[3] = 11;  // the RK4 workspace is left as the last RK4 step left it
    Step();
    EXPECT_EQ(s.Y[3].value(), 0);
    EXPECT_EQ(s.Y[7].value(), 0.75);
    EXPECT_EQ(s.Tc.value(), 2.5);
    EXPECT_EQ(s.K1[3].value(), 11);
    ASSERT_EQ(stages.size(), 1u);
}

TEST_F(Integrator, CarriesTheUnusedComponentsAtTheirRates) {
    s.mc = 1;
    s.h = 0.5;
    s.Y[1] = 1;
    s.Y[5] = 2;
    s.Y[6] = -4;
    s.Y[8] = 6;
    for (bool euler : {false, true}) {
        SCOPED_TRACE(euler);
        panel.Tick(Check1, euler);
        const RunState before = s;
        Step();
        EXPECT_EQ(s.Y[1].value(), before.Y[1].value() + 1);
        EXPECT_EQ(s.Y[2].value(), before.Y[2].value() - 2);
        EXPECT_EQ(s.Y[4].value(), before.Y[4].value() + 3);
        for (int i : {5, 6, 8}) EXPECT_EQ(s.Y[i].value(), before.Y[i].value()) << i;
    }
}

TEST_F(Integrator, SineLawSeenAtTheStageTimes) {
    s.F0 = 3;
    s.w0 = 2;
    s.mc = 4;
    s.h = 0.1;
    Step();
    const double stageTc[] = {0, 0.05, 0.05, 0.1};
    const double stageFw[] = {0, 3 * std::sin(0.1), 3 * std::sin(0.1), 3 * std::sin(0.2)};
    ASSERT_EQ(stages.size(), 4u);
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(stages[n].Tc, stageTc[n]);
        EXPECT_DOUBLE_EQ(stages[n].Fw, stageFw[n]);
    }
    const Real* K[] = {s.K1, s.K2, s.K3, s.K4};
    for (int n = 0; n < 4; ++n) EXPECT_DOUBLE_EQ(K[n][7].value(), 0.1 * stageFw[n] / 4) << n;
    EXPECT_EQ(s.Tc.value(), 0.1);
}

TEST_F(Integrator, ZeroStepLeavesTheState) {
    panel.Select(Option9);
    s.k = 1;
    s.F0 = 1;
    s.mc = 1;
    s.T = 7;
    for (int i = 1; i <= 8; ++i) s.Y[i] = 0.5 * i - 1;
    for (bool euler : {false, true}) {
        SCOPED_TRACE(euler);
        panel.Tick(Check1, euler);
        stages.clear();
        const RunState before = s;
        Step();
        for (int i = 1; i <= 8; ++i) EXPECT_EQ(s.Y[i].value(), before.Y[i].value()) << i;
        for (const auto& stage : stages) EXPECT_EQ(stage.Tc, 7);
        EXPECT_EQ(s.Tc.value(), 7);
    }
}

// A failure ends the step where it happens: nothing is restored.
TEST_F(Integrator, FailureInAStageUpdateLeavesTheStatePartlyFormed) {
    panel.Select(Option6);
    s.F0 = 1e10;
    s.mc = 1;
    s.h = std::ldexp(1.0, 1000);  // powers of two keep the products exact
    s.Y[6] = std::ldexp(3.0, -1000);
    s.Y[8] = std::ldexp(1.0, -1000);
    const RunState start = s;
    EXPECT_THROW(Step(), Failure);  // K1[7] = h * F0 / mc overflows
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(s.Y0[i].value(), start.Y[i].value()) << i;
    EXPECT_EQ(s.K1[4].value(), 1);  // components before the failing one are formed...
    EXPECT_EQ(s.Y[2].value(), 1.5);
    EXPECT_EQ(s.Y[4].value(), 0.5);
    EXPECT_EQ(s.K1[7].value(), 0);  // ...the failing one and those after it are not
    EXPECT_EQ(s.Y[7].value(), start.Y[7].value());
    EXPECT_EQ(s.Y[8].value(), start.Y[8].value());
    EXPECT_EQ(s.Tc.value(), 0);
}

TEST_F(Integrator, FailureInAnEvaluationLeavesTheStageState) {
    // The first half step takes the electron exactly onto the proton, where Coulomb's law fails.
    panel.Select(Option2);
    panel.Select(Option10);
    s.mc = s.m;
    s.h = 2;
    s.Y[3] = -2;
    s.Y[7] = 2;
    const RunState start = s;
    EXPECT_THROW(Step(), Failure);
    for (int i = 1; i <= 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.Y0[i].value(), start.Y[i].value());
        EXPECT_EQ(s.Y[i].value(), (s.K1[i] / 2 + s.Y0[i]).value());
    }
    EXPECT_EQ(s.Y[3].value(), 0);
    EXPECT_EQ(s.Rf.value(), 0);
    EXPECT_EQ(s.Tc.value(), 1);
}

// A unit mass on a unit spring from x = 1 at rest, over one period 2*pi: the distance from the
// exact end state (1, 0) after n steps.
double ErrorOverOnePeriod(RunState& s, Panel& panel, int n) {
    s.T = 0;
    s.h = 2 * std::numbers::pi / n;
    for (int i = 1; i <= 8; ++i) s.Y[i] = 0;
    s.Y[3] = 1;
    double energy = 0.5;
    for (int step = 0; step < n; ++step) {
        WindowStep(s, panel);
        s.T = s.T + s.h;
        const double x = s.Y[3].value(), v = s.Y[7].value();
        if (panel.Ticked(Check1)) {
            // Euler's method pumps energy into the oscillator at every step.
            EXPECT_GT((x * x + v * v) / 2, energy);
            energy = (x * x + v * v) / 2;
        }
    }
    return std::hypot(s.Y[3].value() - 1, s.Y[7].value());
}

TEST_F(Integrator, OrderOfTheMethodsOnASpring) {
    panel.Select(Option9);
    s.k = 1;
    s.mc = 1;
    const struct {
        bool euler;
        int steps;
        double low, high;  // bounds of error(n) / error(2n)
    } methods[] = {{false, 50, 14, 18}, {true, 1000, 1.8, 2.2}};
    for (const auto& m : methods) {
        SCOPED_TRACE(m.euler ? "Euler" : "RK4");
        panel.Tick(Check1, m.euler);
        double previous = ErrorOverOnePeriod(s, panel, m.steps);
        for (int n = 2 * m.steps; n <= 8 * m.steps; n *= 2) {
            const double error = ErrorOverOnePeriod(s, panel, n);
            EXPECT_GT(previous / error, m.low) << n;
            EXPECT_LT(previous / error, m.high) << n;
            previous = error;
        }
    }
}

// With the proton held the step leaves out its four components; the whole run state must be what
// the full step leaves, to the sign of every zero, whether the step is done or fails, and a
// proton that can move (ticked, drifting, or at a -0 that a zero increment turns into +0) is
// stepped in full.
TEST(HeldProton, TheStepLeavesWhatTheFullStepLeaves) {
    const double minusZero = -0.0;
    const struct Case {
        const char* name;
        Option coordinates;
        bool proton;  // "p" ticked
        double h, Xp, Yp, VXp, VYp;
        double mc;  // 0: the acceleration cannot be formed
        bool held;
    } cases[] = {
        {"two coordinates, at rest", Option2, false, 5e-19, 0, 0, 0, 0, 9.1e-31, true},
        {"a negative step: the increments are -0", Option2, false, -5e-19, 0, 0, 0, 0, 9.1e-31,
         true},
        {"away from the centre", Option2, false, 5e-19, 3e-11, -2e-11, 0, 0, 9.1e-31, true},
        {"one coordinate, p ticked", Option1, true, 0.01, 0, 0, 0, 0, 2, true},
        {"p ticked", Option2, true, 5e-19, 0, 0, 0, 0, 9.1e-31, false},
        {"drifting", Option2, false, 5e-19, 0, 0, 1e3, 0, 9.1e-31, false},
        {"at -0", Option2, false, 5e-19, minusZero, 0, 0, 0, 9.1e-31, false},
        {"at rest with -0", Option2, false, 5e-19, 0, 0, 0, minusZero, 9.1e-31, false},
        {"a failing evaluation", Option2, false, 5e-19, 0, 0, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestPanel panel;
        panel.Select(c.coordinates);
        panel.Select(Option6);
        panel.Select(c.coordinates == Option2 ? Option10 : Option9);
        panel.Tick(Check3, c.proton);
        RunState s;
        SetConstants(s);
        s.k = 1;
        s.F0 = 0;
        s.h = c.h;
        s.mc = c.mc;
        s.m = c.mc;
        s.kqq = s.kq * s.qe * s.qp;
        s.Y[1] = c.Xp;
        s.Y[2] = c.Yp;
        s.Y[5] = c.VXp;
        s.Y[6] = c.VYp;
        s.Y[3] = 1e-10;
        s.Y[8] = 1.5e6;
        for (Real& k : s.K1) k = 7;  // what a step before left
        EXPECT_EQ(HeldProton(s, panel), c.held);
        RunState full = s;
        const auto equations = [&panel](RunState& state) { Evaluate(state, panel); };
        bool failed = false, fullFailed = false;
        for (int step = 0; step < 3 && !failed; ++step) {
            try {
                WindowStep(s, panel);
            } catch (const Failure&) {
                failed = true;
            }
            try {
                Rk4Step<false>(full, equations);
            } catch (const Failure&) {
                fullFailed = true;
            }
            EXPECT_EQ(failed, fullFailed);
            EXPECT_EQ(testing::ChangedFields(full, s), std::vector<std::string>{}) << step;
        }
        EXPECT_EQ(failed, c.mc == 0);
    }
}

// On the window-less panel RK4's stage evaluations leave out the quantities the last evaluation
// forms again in two coordinates, and in one the step passes its stages in registers. The whole
// run state must be what the step as written leaves, after every step and after a failure in
// any of the four evaluations or in a stage update, which leaves a stage evaluation's
// quantities as written.
TEST(StagedStep, LeavesWhatTheStepAsWrittenLeaves) {
    const double h500 = std::ldexp(1.0, -500);
    const struct Case {
        const char* name;
        Option coordinates, restoring, external;
        bool proton, lorentz;
        double h, T, m, F0, w0, Xe, Ye, VXe, VYe;
        double VXp;   // the proton's speed: not 0, it moves in one coordinate as well
        int failsAt;  // the evaluation whose step fails (a stage update: the one before); 0: none
    } cases[] = {
        {"an orbit", Option2, Option10, Option6, false, false, 5e-19, 0, 9.1e-31, 0, 1, 1e-10, 0, 0,
         1.5e6, 0, 0},
        {"an orbit, the proton recoiling, the Lorentz mass", Option2, Option10, Option6, true, true,
         5e-19, 0, 9.1e-31, 0, 1, 1e-10, 0, 0, 1.5e6, 0, 0},
        // The first evaluation keeps the angle the step began with.
        {"from the vertical through the proton", Option2, Option10, Option6, false, false, 5e-19, 0,
         9.1e-31, 0, 1, 0, 1e-10, 1.5e6, 0, 0, 0},
        // The first stage state lies on that vertical: the second evaluation keeps the first's.
        {"across the vertical at a stage state", Option2, Option10, Option6, false, false,
         std::ldexp(1.0, -60), 0, 9.1e-31, 0, 1, -std::ldexp(1.0, -41), 1e-10, std::ldexp(1.0, 20),
         0, 0, 0},
        {"one coordinate", Option1, Option9, Option4, false, false, 0.01, 0, 2, 1, 1.7, 0.3, 0, 1,
         0, 0, 0},
        {"one coordinate, the proton moving", Option1, Option11, Option5, false, false, 0.01, 0, 2,
         1, 1.7, 0.3, 0, 1, 0, 0.5, 0},
        {"the first evaluation fails: no mass", Option2, Option10, Option6, false, false, 5e-19, 0,
         0, 0, 1, 1e-10, 0, 0, 1.5e6, 0, 1},
        {"one coordinate, the first evaluation fails: no mass", Option1, Option9, Option6, false,
         false, 0.01, 0, 0, 0, 1, 0.3, 0, 1, 0, 0, 1},
        // w0 * Tc overflows at Tc = h/2 + T.
        {"the second evaluation fails", Option2, Option8, Option4, false, false, 2, 1, 1, 1,
         std::ldexp(1.0, 1023), 1, 0, 0, 0, 0, 2},
        {"one coordinate, the second evaluation fails", Option1, Option9, Option4, false, false, 2,
         1, 1, 1, std::ldexp(1.0, 1023), 1, 0, 0, 0, 0, 2},
        // The second stage state lies 2^-1050 beside the vertical through the proton, where
        // Ry/Rx overflows.
        {"the third evaluation fails", Option2, Option8, Option6, false, false, h500, 0, 1, 4, 1,
         -(std::ldexp(1.0, -1000) - std::ldexp(1.0, -1050)), 1, 0, 0, 0, 3},
        // (Fw + Fk) / m overflows at the second stage state alone, x = 1 - h^2 * 2^998 = 1 - 2^38,
        // where the first is x = 1.
        {"one coordinate, the third evaluation fails", Option1, Option9, Option6, false, false,
         std::ldexp(1.0, -480), 0, std::ldexp(1.0, -1000), 0, 1, 1, 0, 0, 0, 0, 3},
        // w0 * Tc overflows only at Tc = T + h.
        {"the last evaluation fails", Option2, Option8, Option4, false, false, 3, 2, 1, 1,
         std::ldexp(1.0, 1022), 1, 0, 0, 0, 0, 4},
        {"one coordinate, the last evaluation fails", Option1, Option9, Option4, false, false, 3, 2,
         1, 1, std::ldexp(1.0, 1022), 1, 0, 0, 0, 0, 4},
        {"one coordinate, the proton moving, the last evaluation fails", Option1, Option9, Option4,
         false, false, 3, 2, 1, 1, std::ldexp(1.0, 1022), 1, 0, 0, 0, 0.5, 4},
        // The first evaluation keeps the angle, the second forms a new one, the last fails: the
        // step taken again must keep the angle the step began with.
        {"from the vertical, the last evaluation failing", Option2, Option10, Option4, false, false,
         3, 2, 1, 0, std::ldexp(1.0, 1022), 0, 1, 1, 0, 0, 4},
        // K1[7] = h * F0 / m overflows.
        {"a stage update fails", Option2, Option8, Option6, false, false, std::ldexp(1.0, 1000), 0,
         1, std::ldexp(1.0, 30), 1, 1e-10, 0, 0, 0, 0, 1},
        {"one coordinate, a stage update fails", Option1, Option8, Option6, false, false,
         std::ldexp(1.0, 1000), 0, 1, std::ldexp(1.0, 30), 1, 1e-10, 0, 0, 0, 0, 1},
        // The proton recoiling: all eight components formed.
        {"the proton recoiling, the Lorentz mass, the second evaluation fails", Option2, Option8,
         Option4, true, true, 2, 1, 1, 1, std::ldexp(1.0, 1023), 1, 0, 0, 0, 0, 2},
        {"the proton recoiling, the last evaluation fails", Option2, Option8, Option4, true, false,
         3, 2, 1, 1, std::ldexp(1.0, 1022), 1, 0, 0, 0, 0, 4},
        {"the proton recoiling, a stage update fails", Option2, Option8, Option6, true, false,
         std::ldexp(1.0, 1000), 0, 1, std::ldexp(1.0, 30), 1, 1e-10, 0, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestPanel panel;
        panel.Select(c.coordinates);
        panel.Select(c.restoring);
        panel.Select(c.external);
        panel.Tick(Check3, c.proton);
        panel.Tick(Check4, c.lorentz);
        RunState s;
        SetConstants(s);
        s.kqq = s.kq * s.qe * s.qp;
        s.k = 1;
        s.h = c.h;
        s.T = c.T;
        s.m = c.m;
        s.mc = c.m;
        s.F0 = c.F0;
        s.w0 = c.w0;
        s.Y[3] = c.Xe;
        s.Y[4] = c.Ye;
        s.Y[7] = c.VXe;
        s.Y[8] = c.VYe;
        s.Y[5] = c.VXp;
        // What an earlier step left.
        s.Alfa = 1;
        for (Real* field : {&s.Xe, &s.Rx, &s.Rf, &s.Ve, &s.Fk, &s.Fw, &s.FkX, &s.FkY}) *field = 7;
        for (Real& k : s.K2) k = 7;

        RunState written = s;
        int evaluations = 0;
        const auto equations = [&](RunState& state) {
            ++evaluations;
            Evaluate(state, panel);
        };
        bool failed = false, writtenFailed = false;
        for (int step = 0; step < 3 && !failed; ++step) {
            SCOPED_TRACE(step);
            evaluations = 0;
            try {
                WindowStep(written, panel, equations);
            } catch (const Failure&) {
                writtenFailed = true;
            }
            try {
                IntegrateStep(s, panel);
            } catch (const Failure&) {
                failed = true;
            }
            ASSERT_EQ(failed, writtenFailed);
            EXPECT_EQ(testing::ChangedFields(written, s), std::vector<std::string>{});
            written.T = written.T + written.h;
            s.T = s.T + s.h;
        }
        EXPECT_EQ(failed ? evaluations : 0, c.failsAt);
    }
}

}  // namespace
}  // namespace velmot
