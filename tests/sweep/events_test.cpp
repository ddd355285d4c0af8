// The motion measured by its events, against what is known exactly: the spring's period, the
// hydrogen orbit's revolution, and the amplitude that the results table reads off the display
// steps.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

#include "batch/batch_run.h"
#include "display/events.h"
#include "setup/setup_file.h"
#include "support/setups.h"
#include "support/temp_dir.h"
#include "sweep/run_results.h"

namespace velmot {
namespace {

// The results of `steps` steps of the set-up's run; the period of its Kepler orbit, from
// Start's state, into `kepler` when asked.
RunResults RunOf(const velmot::Setup& setup, std::uint64_t steps, double* kepler = nullptr) {
    testing::TempDir dir;
    BatchRun run(dir.File("run.dat"), NumberLocale{});
    ResultsObserver observer;
    run.experiment().SetObserver(&observer);
    // As a set-up file holds it, read back as one.
    EXPECT_TRUE(run.Load(ParseSetup(FormatSetup(setup)), "events.velmot"));
    run.Start();
    if (kepler != nullptr) {
        // T = 2π·√(a³/μ), μ = kqq/m, a = −μ/(2ε), ε = v²/2 − μ/r.
        const RunState& s = run.experiment().state;
        const double mu = s.kqq.value() / s.m.value();
        const double r =
            std::hypot(s.Y[3].value() - s.Y[1].value(), s.Y[4].value() - s.Y[2].value());
        const double v2 = s.Y[7].value() * s.Y[7].value() + s.Y[8].value() * s.Y[8].value();
        const double a = -mu / (2 * (v2 / 2 - mu / r));
        *kepler = 2 * std::numbers::pi * std::sqrt(a * a * a / mu);
    }
    EXPECT_EQ(run.Steps(steps), steps);
    for (const StepMessage& m : run.messages()) ADD_FAILURE() << m.step << ": " << m.text;
    return observer.results();
}

// The spring k = 1 N/m, m = 1 kg, x0 = 1 m at h = T/100 over 50 periods, by RK4. Its period is
// the RK4 map's own, 2π·h / arg R(ih) with R(z) = 1 + z + z²/2 + z³/6 + z⁴/24, to 1E-9: what the
// events add is far below what the method does (1.3E-7 from the exact 2π√(m/k), (ωh)⁴/120).
TEST(MotionEvents, TheSpringsPeriodIsTheMethodsOwn) {
    const double T = 2 * std::numbers::pi;
    const double h = T / 100;
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", h);
    velmot::Setup spring = testing::SpringSetup(text);
    // Scales at which the window's pictures hold the swing.
    spring.texts[Text11] = "1";
    spring.texts[Text12] = "0.5";
    spring.texts[Text15] = "3";
    spring.texts[Text22] = "0.5";
    const RunResults r = RunOf(spring, 5000);
    ASSERT_TRUE(r.period && r.periodDrift && r.eventAmplitude);
    const std::complex<double> z(0, h);
    const std::complex<double> R = 1.0 + z + z * z / 2.0 + z * z * z / 6.0 + z * z * z * z / 24.0;
    const double rk4Period = T * h / std::arg(R);
    EXPECT_NEAR(*r.period / rk4Period, 1, 1e-9);
    EXPECT_NEAR(*r.period / T, 1, 2e-7);
    EXPECT_NEAR(*r.periodDrift / T, 0, 1e-9);  // the period does not drift
    // RK4 loses a little energy each step (|R(ih)| = 1 − h⁶/144): the amplitude falls by that
    // alone, 2E-6 over the 5000 steps.
    EXPECT_NEAR(*r.eventAmplitude, 1, 1e-5);
    EXPECT_LT(*r.amplitudeDrift, 0);
}

// The hydrogen orbit of the calculator's defaults (811 steps a revolution): the revolution
// from the crossings of the axis is the Kepler period of Start's state to 1E-8. Over more
// revolutions the period shortens: the ten-digit π of the angle turns the force off the line
// to the proton, and the orbit loses 5.2E-9 of its energy a revolution (see the README).
TEST(MotionEvents, TheOrbitsRevolutionIsItsPeriod) {
    double kepler = 0;
    const RunResults two = RunOf(testing::HydrogenSetup(), 1800, &kepler);
    ASSERT_TRUE(two.period);
    EXPECT_EQ(two.periodDrift, std::nullopt);  // one period, between two crossings
    EXPECT_NEAR(kepler / testing::kHydrogenRevolution, 1, 1e-4);
    EXPECT_NEAR(*two.period / kepler, 1, 1e-8);
    const RunResults ten = RunOf(testing::HydrogenSetup(), 8110, &kepler);
    ASSERT_TRUE(ten.period && ten.periodDrift);
    EXPECT_NEAR(*ten.period / kepler, 1, 1e-7);
    EXPECT_LT(*ten.periodDrift, 0);
    EXPECT_TRUE(ten.twoCoordinates);
}

// The driven spring of the resonance curve: where the table's amplitude (from the display
// steps' samples) is defined, the events' (from the interpolated extremes) is the same to what
// sampling 600 times a period misses.
TEST(MotionEvents, TheResonanceCurvesAmplitudesAreTheTables) {
    const SetupReading reading =
        ReadSetupFile(std::string(VELMOT_EXAMPLES_DIR) + "/driven-resonance.velmot");
    ASSERT_TRUE(reading.ok());
    int compared = 0;
    for (const char* w0 : {"0.6", "0.9", "1.3", "2"}) {
        SCOPED_TRACE(w0);
        velmot::Setup setup = reading.setup;
        setup.texts[Text13] = w0;
        const RunResults r = RunOf(setup, 4000);
        ASSERT_EQ(r.amplitude.has_value(), r.eventAmplitude.has_value());
        if (!r.amplitude) continue;
        EXPECT_NEAR(*r.eventAmplitude / *r.amplitude, 1, 1e-4);
        EXPECT_GE(*r.eventAmplitude, *r.amplitude * (1 - 1e-12));  // the sampled top is lower
        ++compared;
    }
    EXPECT_GE(compared, 3);
}

// The events of a known curve: x = sin t sampled coarsely, with its exact velocities. The
// crossings, extremes and the strobe instants come out where the cubic puts them.
TEST(MotionEvents, CrossingsExtremesAndTheSection) {
    MotionEvents events(false, 1.0);
    const double d = 0.3;
    for (int i = 0; i <= 200; ++i) {
        const double t = i * d;
        events.Add({t, std::sin(t), std::cos(t), 0, 0});
    }
    ASSERT_TRUE(events.Period());
    EXPECT_NEAR(*events.Period(), 2 * std::numbers::pi, 1e-4);
    ASSERT_TRUE(events.Amplitude());
    EXPECT_NEAR(*events.Amplitude(), 1, 1e-3);
    // One point of the section each second, at that second.
    ASSERT_EQ(events.section().size(), 60u);
    for (const MotionPoint& p : events.section()) {
        EXPECT_NEAR(p.x, std::sin(p.t), 1e-3);
        EXPECT_NEAR(p.vx, std::cos(p.t), 1e-2);
    }
    EXPECT_DOUBLE_EQ(events.section()[9].t, 10);
    // Nothing before a whole period.
    MotionEvents early(false);
    early.Add({0, -1, 1, 0, 0});
    early.Add({1, 0.5, 1, 0, 0});
    EXPECT_EQ(early.crossings(), 1);
    EXPECT_FALSE(early.Period() || early.Amplitude() || early.PeriodDrift());
}

}  // namespace
}  // namespace velmot
