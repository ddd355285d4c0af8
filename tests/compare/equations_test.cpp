#include "compare/equations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "compare/study.h"
#include "core/integrator.h"
#include "support/setups.h"
#include "support/test_panel.h"

namespace velmot {
namespace {

using testing::HydrogenSetup;
using testing::SpringSetup;

// The run state and the panel as Start leaves them.
struct Started {
    explicit Started(const velmot::Setup& setup) { EXPECT_TRUE(StartSetup(setup, s, panel)); }
    RunState s;
    WindowlessPanel panel;
};

// Each exact motion must be the solution of the equations the methods integrate: the error
// of a method against it then falls by 2^order a halving, and a wrong formula leaves an error
// that does not fall. A motion of degree two in t (free flight, a constant force) RK4 follows
// to the rounding of the numbers, and free flight Euler too.
TEST(ExactMotion, IsTheSolutionOfTheEquations) {
    constexpr double kExact = 0;  // the error is rounding: below 1e-13 m
    struct Case {
        const char* name;
        Option restoring, external;
        const char *F0, *w0;
        Method method;
        double order;
    };
    const Case cases[] = {
        {"spring", Option9, Option6, "0", "1", Method::RK4, 4},
        {"sine force", Option8, Option4, "2", "1.3", Method::RK4, 4},
        // Every method meets the force at its own stage times.
        {"sine force", Option8, Option4, "2", "1.3", Method::RK2, 2},
        {"sine force", Option8, Option4, "2", "1.3", Method::Verlet, 2},
        // (Under the sine force, zero at t = 0, semi-implicit Euler's first-order term
        // vanishes; under the cosine force it shows.)
        {"cosine force", Option8, Option5, "2", "1.3", Method::SymplecticEuler, 1},
        {"cosine force", Option8, Option5, "2", "1.3", Method::RK4, 4},
        // The Coulomb option means no restoring force in one coordinate.
        {"Coulomb option", Option10, Option5, "2", "1.3", Method::RK4, 4},
        {"constant force", Option8, Option6, "2", "1", Method::Euler, 1},
        {"constant force", Option8, Option6, "2", "1", Method::RK4, kExact},
        {"free flight", Option8, Option6, "0", "1", Method::Euler, kExact},
        // With "F=0" Start's preview cannot draw w0 = 0; under the Coulomb option it runs.
        {"cosine force, w0 = 0", Option10, Option5, "2", "0", Method::Euler, 1},
        {"sine force, w0 = 0", Option10, Option4, "2", "0", Method::Euler, kExact},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", " + std::string(MethodName(c.method)));
        velmot::Setup setup = SpringSetup("0.1");
        setup.restoringForce = c.restoring;
        setup.externalForce = c.external;
        setup.texts[Text5] = c.F0;
        setup.texts[Text13] = c.w0;
        setup.texts[Text4] = "0.7";
        setup.texts[Text8] = "-0.4";
        // Assigned as a string built at run time: GCC 12 warns falsely of an overlap when a
        // short literal is assigned here.
        setup.texts[Text16] = std::string(1, '2');
        StudyOptions options;
        options.steps = 60;
        options.halvings = 2;
        options.methods = {c.method};
        Study study(setup, options);
        const StudyResult result = study.Run();
        ASSERT_TRUE(result.exact);
        for (int level : {1, 2}) {
            const RunResult& r = result.runs[level];
            ASSERT_TRUE(r.error.has_value());
            if (c.order == kExact) {
                EXPECT_LT(*r.error, 1e-13) << level;
            } else {
                ASSERT_TRUE(r.order.has_value());
                EXPECT_NEAR(*r.order, c.order, 0.2) << level;
            }
        }
    }
}

// dopri5 too: a stage time off by a ten-thousandth leaves its error stalled at 1e-6.
TEST(ExactMotion, Dopri5MeetsTheForceAtItsStageTimes) {
    velmot::Setup setup = SpringSetup("0.1");
    setup.restoringForce = Option8;
    setup.externalForce = Option4;
    setup.texts[Text5] = "2";
    setup.texts[Text13] = "1.3";
    setup.texts[Text4] = "0.7";
    StudyOptions options;
    options.steps = 60;
    options.methods = {Method::Dopri5};
    Study study(setup, options);
    const StudyResult result = study.Run();
    ASSERT_TRUE(result.exact);
    ASSERT_TRUE(result.runs[4].order && result.slopes[0]);
    EXPECT_NEAR(*result.runs[4].order, 5, 0.5);
    EXPECT_NEAR(*result.slopes[0], 5, 0.5);
    EXPECT_LT(*result.runs[4].error, 1e-10);
}

TEST(ExactMotion, OnlyOneCoordinateWithoutTheLorentzMass) {
    velmot::Setup lorentz = SpringSetup("0.1");
    lorentz.checks[Check4] = true;
    velmot::Setup quadratic = SpringSetup("0.1");
    quadratic.restoringForce = Option11;
    velmot::Setup drivenSpring = SpringSetup("0.1");
    drivenSpring.texts[Text5] = "1";
    velmot::Setup softSpring = SpringSetup("0.1");
    softSpring.texts[Text3] = std::string("-1");  // as a string: see above
    velmot::Setup orbit = HydrogenSetup("5E-19");
    for (const velmot::Setup* setup : {&lorentz, &quadratic, &drivenSpring, &softSpring, &orbit}) {
        const Started started(*setup);
        EXPECT_FALSE(ExactMotion::Find(started.s, started.panel).has_value());
    }
}

// The energies by hand: kinetic energy with the mass the equations use, and the potential of
// the force they apply.
TEST(Energy, KineticPlusThePotentialOfTheForceApplied) {
    RunState s;
    SetConstants(s);
    s.m = 2;
    s.mc = 2;
    s.k = 3;
    s.kqq = 5;
    s.Y[3] = -2;
    s.Y[4] = 0;
    s.Y[7] = 4;
    TestPanel one;
    one.Select(Option1);
    one.Select(Option8);
    EXPECT_EQ(Energy(s, one).value(), 16);  // no restoring force
    one.Select(Option9);
    EXPECT_EQ(Energy(s, one).value(), 16 + 3 * 4 / 2.0);
    one.Select(Option11);
    EXPECT_EQ(Energy(s, one).value(), 16 + 3 * 8 / 3.0);  // k |x|^3 / 3
    one.Tick(Check4);
    s.Vc = 8;  // v/c = 1/2: the mass 2 / sqrt(3/4)
    EXPECT_DOUBLE_EQ(Energy(s, one).value(), 2 / std::sqrt(0.75) * 16 / 2 + 8);

    TestPanel two;
    two.Select(Option2);
    two.Select(Option10);
    s.Y[1] = 1;  // the proton at (1, 4): R = 5
    s.Y[2] = 4;
    s.Y[3] = 4;
    s.Y[4] = 0;
    s.Y[5] = 0.5;
    s.Y[7] = 3;
    s.Y[8] = 4;
    EXPECT_EQ(Energy(s, two).value(), 2 * 25 / 2.0 - 5 / 5.0);
    two.Tick(Check3);  // the moving proton's kinetic energy counts too
    s.mp = 8;
    EXPECT_EQ(Energy(s, two).value(), 25 - 1 + 8 * 0.25 / 2);
    two.Select(Option9);
    EXPECT_EQ(Energy(s, two).value(), 25 + 1 + 3 * 25 / 2.0);
}

// Under every law without an external force the energy is conserved by the equations, so RK4
// with a small step keeps it to many digits while kinetic and potential energy trade places;
// a potential with a wrong factor or power does not stay constant.
TEST(Energy, IsConservedUnderEveryLawWithoutAnExternalForce) {
    struct Case {
        Option coordinates, law;
        bool proton;
    } cases[] = {
        {Option1, Option9, false},  {Option1, Option11, false}, {Option2, Option9, false},
        {Option2, Option10, false}, {Option2, Option11, false}, {Option2, Option11, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.coordinates)) + " coordinates, Option" +
                     std::to_string(int(c.law)) + (c.proton ? ", the proton moves" : ""));
        velmot::Setup setup = SpringSetup("0.001");
        setup.coordinates = c.coordinates;
        setup.restoringForce = c.law;
        setup.checks[Check3] = c.proton;
        setup.texts[Text8] = std::string(c.coordinates == Option1 ? "-1.2" : "1.2");
        setup.texts[Text4] = std::string("0.6");
        setup.texts[Text20] = std::string("7E8");  // kqq about 1 N m^2
        Started started(setup);
        RunState& s = started.s;
        if (c.proton) {  // a proton light enough to move visibly, with the opposite momentum
            s.mp = 3;
            s.Y[6] = -s.Y[8] * s.m / s.mp;
        }
        const StudyEquations equations(started.panel);
        const double E0 = Energy(s, started.panel).value();
        double least = E0, most = E0;
        for (int i = 0; i < 3000; ++i) {
            Rk4Step(s, equations);
            const double E = Energy(s, started.panel).value();
            least = std::min(least, E);
            most = std::max(most, E);
        }
        // The point has moved far enough for the energies to trade.
        EXPECT_GT(std::fabs(s.Y[3].value() - started.s.R0.value()), 0.3);
        EXPECT_LT((most - least) / std::fabs(E0), 1e-7);
    }
}

TEST(NaturalPeriod, SpringAndOrbit) {
    const Started spring(SpringSetup("0.1"));
    EXPECT_DOUBLE_EQ(*NaturalPeriod(spring.s, spring.panel), 2 * std::numbers::pi);
    // The calculator's circular orbit goes round at its frequency wv.
    const Started orbit(HydrogenSetup("5E-19"));
    RunState calculated;
    {
        TestPanel panel;
        RunLog log("");
        Experiment experiment(panel, log);
        experiment.Load();
        panel.Select(Option2);
        panel.Select(Option10);
        experiment.Calculate();
        calculated = experiment.state;
    }
    EXPECT_NEAR(
        *NaturalPeriod(orbit.s, orbit.panel) * calculated.wv.value() / (2 * std::numbers::pi), 1,
        1e-6);
    // The two bodies of equal mass about their centre: the relative motion, with the reduced
    // mass m/2 at twice the speed, goes round a circle of R0 in 2·pi·R0 / (2·V0).
    velmot::Setup pair = HydrogenSetup("1E-17");
    pair.checks[Check3] = true;
    pair.texts[Text16] = "1.6726E-27";  // m, the proton's mass
    pair.texts[Text8] = "1E-10";        // R0
    pair.texts[Text4] = "26244";        // V0: the circular orbit of the pair
    const Started pairStarted(pair);
    ASSERT_TRUE(NaturalPeriod(pairStarted.s, pairStarted.panel).has_value());
    EXPECT_NEAR(*NaturalPeriod(pairStarted.s, pairStarted.panel) /
                    (2 * std::numbers::pi * 1e-10 / (2 * 26244)),
                1, 1e-3);
    velmot::Setup free = SpringSetup("0.1");
    free.restoringForce = Option8;
    const Started freeStarted(free);
    EXPECT_FALSE(NaturalPeriod(freeStarted.s, freeStarted.panel).has_value());
    velmot::Setup escaping = HydrogenSetup("5E-19");
    escaping.texts[Text4] = "1E7";  // faster than escape speed: no revolution
    const Started escapingStarted(escaping);
    EXPECT_FALSE(NaturalPeriod(escapingStarted.s, escapingStarted.panel).has_value());
}

}  // namespace
}  // namespace velmot
