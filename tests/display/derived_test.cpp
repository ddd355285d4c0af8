/*
 * Checks the quantities worked out from the state at a display step. TrackRevolution turns the
 * angle and the time into a revolution frequency, and DeriveQuantities2 and DeriveQuantities1 turn
 * the coordinates and velocities in Y into distance, speed, mass, frequency and energies, with the
 * force law and the Lorentz mass chosen on the panel. Expected values are formed here in plain
 * doubles and compared exactly, so the order of operations in the expressions matters as much as
 * the formulas. Results left in RunState by an earlier call can show through, and several tests
 * seed old values to see which are kept.
 */
#include "display/derived.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "support/test_panel.h"

namespace velmot {
namespace {

// Has ten digits, like the program's own Pi, and is also stored in s.Pi. A more precise value here
// would break the exact comparisons.
constexpr double kPi = 3.141592654;

// TrackRevolution over a sequence of steps, the time advancing by each step's h after the
// tracking as the step cycle does. Returns the times at which a revolution began.
struct Step {
    double deg;
    double h;
};
std::vector<double> Entries(RunState& s, const std::vector<Step>& steps) {
    std::vector<double> entries;
    for (const Step& step : steps) {
        s.Alfa = step.deg * kPi / 180;
        s.h = step.h;
        // An entry shows as a change of TRev, which TrackRevolution sets to the current T. Even
        // the first entry at T = 0 is seen, because TRev starts at -h.
        const double before = s.TRev.value();
        TrackRevolution(s);
        if (s.TRev.value() != before) entries.push_back(s.T.value());
        s.T = s.T + s.h;
    }
    return entries;
}

class TrackRevolutionTest : public testing::Test {
  protected:
    // As Start leaves it: T = 0, TRev = -h; TPrev5 left from the window's creation.
    void SetUp() override {
        s.Pi = kPi;
        s.T = 0;
        // Makes the first interval T - TRev equal to h, so an entry at T = 0 gives 2 Pi / h and
        // not a division by zero.
        s.TRev = -h;
    }
    RunState s;
    const double h = 5e-19;
};

TEST_F(TrackRevolutionTest, FirstStepOfARunOnTheAxisGivesTwoPiOverH) {
    s.Alfa = 0.01;
    s.h = h;
    TrackRevolution(s);
    EXPECT_EQ(s.AlfaDeg.value(), 0.01 * 180 / kPi);
    EXPECT_EQ(s.wT.value(), 2 * kPi / (0 - -h));
    EXPECT_EQ(s.TRev.value(), 0.0);
    EXPECT_EQ(s.TPrev5.value(), 0.0);
}

TEST_F(TrackRevolutionTest, OutsideTheWindowNothingButTheAngleChanges) {
    s.Alfa = 5.0001 * kPi / 180;
    s.h = h;
    s.wT = 7;
    s.TPrev5 = 3;
    TrackRevolution(s);
    // Confirms that converting 5.0001 degrees to radians and back did not bring the angle inside
    // the window.
    EXPECT_GT(s.AlfaDeg.value(), 5);
    EXPECT_EQ(s.wT.value(), 7);
    EXPECT_EQ(s.TPrev5.value(), 3);
    EXPECT_EQ(s.TRev.value(), -h);
}

TEST_F(TrackRevolutionTest, SeveralStepsInsideTheWindowCountOnce) {
    // Counter-clockwise: three steps inside, round the circle, two inside again.
    const auto entries = Entries(
        s, {{0, h}, {2, h}, {4.9, h}, {90, h}, {180, h}, {270, h}, {359, h}, {1, h}, {3, h}});
    ASSERT_EQ(entries.size(), 2u);
    // Adds h seven times in sequence, as Entries advances T, because 7 * h could differ in the
    // last bit. The second entry is the eighth step, at 1 degree; 359 degrees lies outside the
    // window.
    const double t0 = 0, t1 = ((((((0 + h) + h) + h) + h) + h) + h) + h;
    EXPECT_EQ(entries[0], t0);
    EXPECT_EQ(entries[1], t1);
    EXPECT_EQ(s.wT.value(), 2 * kPi / (t1 - t0));
    EXPECT_EQ(s.TRev.value(), t1);
    EXPECT_EQ(s.TPrev5.value(), t1 + h);  // the last step inside moved it on
}

TEST_F(TrackRevolutionTest, AChangedStepInsideTheWindowIsANewEntry) {
    const double h2 = 2.5e-19;
    // At the second step the time since the last step inside is 5e-19 but s.h is 2.5e-19. The two
    // do not match, so the step is not taken as a continuation of the same pass.
    const auto entries = Entries(s, {{1, h}, {2, h2}});
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(s.wT.value(), 2 * kPi / (0 + h - 0));
}

TEST_F(TrackRevolutionTest, ClockwiseElectronCountsOncePerRevolution) {
    const auto entries = Entries(s, {{20, h},
                                     {10, h},
                                     {4, h},
                                     {1, h},
                                     {359, h},
                                     {200, h},
                                     {100, h},
                                     {5, h},
                                     {0.5, h},
                                     {358, h},
                                     {300, h}});
    ASSERT_EQ(entries.size(), 2u);
    // The interval comes from the recorded entries, so the test does not depend on whether the
    // step at exactly 5 degrees falls inside the window after its conversion to radians and back.
    EXPECT_EQ(s.wT.value(), 2 * kPi / (entries[1] - entries[0]));
}

// A two-coordinate state with every quantity distinct, so that a swapped operand shows.
class DeriveTest : public testing::Test {
  protected:
    void SetUp() override {
        s.Pi = kPi;
        s.Vc = 2.9978e8;
        s.m = 9.1095e-31;
        s.mp = 1.6726e-27;
        s.kqq = 2.304e-28;
        s.k = 2.31e-28;
        s.R0 = 5.29e-11;
        s.Ek0 = 2.17e-18;
        // Differs from s.m, so that a mass left alone can be told from one computed anew. For the
        // same reason k and kqq above are close but unequal.
        s.mc = 9.15e-31;
        // Y[1] to Y[4] hold the proton's x and y and then the electron's, and Y[5] to Y[8] the
        // velocities in the same order. Index 0 is not copied.
        const double y[9] = {0, 1e-12, -2e-12, 5.3e-11, 1.7e-11, 3.5, -4.25, -1.2e6, 1.9e6};
        for (int i = 1; i <= 8; ++i) s.Y[i] = y[i];
        panel.Select(Option2);
    }

    // The expected values, formed with plain doubles in the statement order.
    double R() const {
        const double rx = y(3) - y(1), ry = y(4) - y(2);
        return std::sqrt(rx * rx + ry * ry);
    }
    double Ve() const { return std::sqrt(y(7) * y(7) + y(8) * y(8)); }
    double y(int i) const { return s.Y[i].value(); }

    RunState s;
    TestPanel panel;
};

struct LawCase {
    const char* name;
    Option law;
    bool protonMoves;
    bool lorentz;
    // Lets the test framework print a case by its name instead of dumping its bytes.
    friend void PrintTo(const LawCase& c, std::ostream* os) { *os << c.name; }
};

class DeriveQuantities2Law : public DeriveTest, public testing::WithParamInterface<LawCase> {};

TEST_P(DeriveQuantities2Law, FollowsTheStatementOrder) {
    const LawCase& c = GetParam();
    panel.Select(c.law);
    panel.Tick(Check3, c.protonMoves);
    panel.Tick(Check4, c.lorentz);
    DeriveQuantities2(s, panel);

    const double m = 9.1095e-31, Vc = 2.9978e8, k = 2.31e-28, kqq = 2.304e-28, R0 = 5.29e-11;
    const double R = this->R(), Ve = this->Ve();
    // Here Ve squared is 5.05e12, about 5.6e-5 of Vc squared, so the Lorentz mass is some
    // 9.1098e-31. With the check off, the 9.15e-31 from SetUp must remain. The root is taken with
    // pow, as a different function might differ in the last bit.
    const double mc = c.lorentz ? m / std::pow(1 - Ve * Ve / (Vc * Vc), 0.5) : 9.15e-31;
    double dEk = mc * Ve * Ve / 2 - 2.17e-18;
    if (c.protonMoves) {
        const double Vp = std::sqrt(y(5) * y(5) + y(6) * y(6));
        EXPECT_EQ(s.Vp.value(), Vp);
        dEk = 1.6726e-27 * Vp * Vp / 2 + dEk;
    }
    double wk = 0, dEp = 0;
    // Each dEp is the work of the law's force between R0 and R, and so zero when they are equal.
    // The Coulomb frequency uses kqq but its energy uses k; the other two laws use k for both.
    if (c.law == Option9) {
        wk = std::pow(k / mc, 0.5);
        dEp = (R * R - R0 * R0) * k / 2;
    } else if (c.law == Option10) {
        wk = std::pow(2 * kqq / mc / R / R / R, 0.5);
        dEp = (1 / R0 - 1 / R) * k;
    } else {
        wk = std::pow(2 * k * R / mc, 0.5);
        dEp = (R * R * R - R0 * R0 * R0) * k / 3;
    }

    EXPECT_EQ(s.Xp.value(), y(1));
    EXPECT_EQ(s.Yp.value(), y(2));
    EXPECT_EQ(s.Xe.value(), y(3));
    EXPECT_EQ(s.Ye.value(), y(4));
    EXPECT_EQ(s.VXp.value(), y(5));
    EXPECT_EQ(s.VYp.value(), y(6));
    EXPECT_EQ(s.VXe.value(), y(7));
    EXPECT_EQ(s.VYe.value(), y(8));
    EXPECT_EQ(s.Rx.value(), y(3) - y(1));
    EXPECT_EQ(s.Ry.value(), y(4) - y(2));
    EXPECT_EQ(s.R.value(), R);
    EXPECT_EQ(s.Ve.value(), Ve);
    EXPECT_EQ(s.mc.value(), mc);
    EXPECT_EQ(s.dEk.value(), dEk);
    EXPECT_EQ(s.wk.value(), wk);
    EXPECT_EQ(s.dEp.value(), dEp);
    EXPECT_EQ(s.dE.value(), dEk + dEp);
}

// The four cases also cover the four combinations of moving proton and Lorentz mass: neither, each
// one alone, and both.
INSTANTIATE_TEST_SUITE_P(Laws, DeriveQuantities2Law,
                         testing::Values(LawCase{"Linear", Option9, false, false},
                                         LawCase{"Coulomb", Option10, false, true},
                                         LawCase{"CoulombMovingProton", Option10, true, false},
                                         LawCase{"Quadratic", Option11, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeriveTest, NoRestoringForceKeepsOldValuesInTwoCoordinates) {
    panel.Select(Option8);
    s.wk = 4.1e16;
    s.dEp = -3.3e-19;
    DeriveQuantities2(s, panel);
    EXPECT_EQ(s.wk.value(), 4.1e16);
    EXPECT_EQ(s.dEp.value(), -3.3e-19);
    // The sum is still formed, from the new dEk and the old dEp. In one coordinate the same option
    // sets both wk and dEp to zero instead.
    EXPECT_EQ(s.dE.value(), s.dEk.value() + -3.3e-19);
}

TEST_F(DeriveTest, LorentzAtOrAboveTheSpeedOfLightKeepsTheMassInTwoCoordinates) {
    panel.Select(Option9);
    panel.Tick(Check4);
    for (const double vx : {2.9978e8, -3.5e8}) {
        s.Y[7] = vx;
        // With no y component the speed is exactly |vx|. At 2.9978e8 the term under the root is
        // zero and at 3.5e8 it is negative, so neither gives a usable mass and the old one is kept
        // for dEk.
        s.Y[8] = 0;
        DeriveQuantities2(s, panel);
        EXPECT_EQ(s.mc.value(), 9.15e-31) << vx;
        EXPECT_EQ(s.dEk.value(), 9.15e-31 * std::fabs(vx) * std::fabs(vx) / 2 - 2.17e-18) << vx;
    }
}

TEST_F(DeriveTest, TwoCoordinateFailures) {
    struct Case {
        const char* name;
        Option law;
        double R0, k;
    };
    // R0 = 0 makes 1 / R0 fail, and a negative k puts a negative base under the power 0.5. Both
    // raise Failure before the final sum, so dE keeps the 0 set in the loop.
    for (const Case& c : {Case{"Coulomb with R0 = 0", Option10, 0, 2.31e-28},
                          Case{"negative k, linear", Option9, 5.29e-11, -1},
                          Case{"negative k, quadratic", Option11, 5.29e-11, -1}}) {
        panel.Select(c.law);
        s.R0 = c.R0;
        s.k = c.k;
        s.dE = 0;
        EXPECT_THROW(DeriveQuantities2(s, panel), Failure) << c.name;
        EXPECT_EQ(s.dE.value(), 0) << c.name;
    }
}

TEST_F(DeriveTest, OneCoordinateLaws) {
    s.Y[3] = -3.2e-11;
    s.Y[7] = 2.6e5;
    s.R0 = 4e-11;
    // Old values for the first case to overwrite: Option8 must write zeros here, not keep the 5
    // and the 6.
    s.wk = 5;
    s.dEp = 6;
    const double x = -3.2e-11, v = 2.6e5, k = 2.31e-28, R0 = 4e-11, mc = 9.15e-31;
    struct Case {
        Option law;
        double wk, dEp;
    };
    for (const Case& c : {
             Case{Option8, 0, 0},
             Case{Option10, 0, 0},  // greyed in one coordinate; no force here
             Case{Option9, std::pow(k / mc, 0.5), (x * x - R0 * R0) * k / 2},
             Case{Option11, std::pow(2 * k * std::fabs(x) / mc, 0.5),
                  (std::fabs(x) * x * x - std::fabs(R0) * R0 * R0) * k / 3},
         }) {
        panel.Select(Option1);
        panel.Select(c.law);
        DeriveQuantities1(s, panel);
        EXPECT_EQ(s.Xe.value(), x) << c.law;
        // In one coordinate R carries the sign of x and is not a distance, so the quadratic law
        // has to take absolute values itself.
        EXPECT_EQ(s.R.value(), x) << c.law;
        EXPECT_EQ(s.VXe.value(), v) << c.law;
        EXPECT_EQ(s.mc.value(), mc) << c.law;  // Lorentz off: the mass Start gave
        const double dEk = mc * v * v / 2 - 2.17e-18;
        EXPECT_EQ(s.dEk.value(), dEk) << c.law;
        EXPECT_EQ(s.wk.value(), c.wk) << c.law;
        EXPECT_EQ(s.dEp.value(), c.dEp) << c.law;
        EXPECT_EQ(s.dE.value(), dEk + c.dEp) << c.law;
    }
}

TEST_F(DeriveTest, OneCoordinateQuadraticLawIsSymmetricInTheSignOfX) {
    panel.Select(Option11);
    // Returns frequency and energy together so that the sign combinations can be compared in one
    // exact check. The cube is formed as |x| * x * x; a plain x * x * x would change sign with x.
    const auto derive = [&](double x, double r0) {
        s.Y[3] = x;
        s.R0 = r0;
        DeriveQuantities1(s, panel);
        return std::pair(s.wk.value(), s.dEp.value());
    };
    const auto base = derive(3.2e-11, 4e-11);
    EXPECT_GT(base.first, 0);
    EXPECT_LT(base.second, 0);  // |x| < |R0|
    EXPECT_EQ(derive(-3.2e-11, 4e-11), base);
    EXPECT_EQ(derive(3.2e-11, -4e-11), base);
    EXPECT_EQ(derive(-3.2e-11, -4e-11), base);
}

TEST_F(DeriveTest, OneCoordinateLorentzMassFollowsTheSpeed) {
    panel.Select(Option9);
    panel.Tick(Check4);
    s.Y[7] = -1.5e8;
    DeriveQuantities1(s, panel);
    const double v = -1.5e8, Vc = 2.9978e8;
    // The speed is about half of Vc, which raises the mass by some 15 percent, to about 1.052e-30.
    // Its negative sign vanishes in the square.
    EXPECT_EQ(s.mc.value(), 9.1095e-31 / std::pow(1 - v * v / (Vc * Vc), 0.5));
}

// In contrast to the two-coordinate case, which keeps the old mass, this one throws: 1 - v * v /
// (Vc * Vc) is zero at the speed of light and negative above it.
TEST_F(DeriveTest, OneCoordinateLorentzAtOrAboveTheSpeedOfLightFails) {
    panel.Select(Option9);
    panel.Tick(Check4);
    for (const double v : {2.9978e8, -2.9978e8, 4e8}) {
        s.Y[7] = v;
        s.mc = 9.15e-31;
        EXPECT_THROW(DeriveQuantities1(s, panel), Failure) << v;
        EXPECT_EQ(s.VXe.value(), v);  // written before the failing mass
        EXPECT_EQ(s.mc.value(), 9.15e-31);
    }
}

}  // namespace
}  // namespace velmot
