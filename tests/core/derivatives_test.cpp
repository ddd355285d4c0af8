#include "core/derivatives.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/test_panel.h"

namespace velmot {
namespace {

class Derivatives : public testing::Test {
  protected:
    Derivatives() { SetConstants(s); }

    // The point at (Xp + Rx, Yp + Ry) about a proton at (Xp, Yp), away from the origin.
    void Place(double rx, double ry) {
        s.Y[1] = 1;
        s.Y[2] = 2;
        s.Y[3] = 1 + rx;
        s.Y[4] = 2 + ry;
    }

    TestPanel panel;
    RunState s;
};

TEST_F(Derivatives, ExternalForceLawsInBothModes) {
    s.F0 = 3;
    s.w0 = 2;
    s.mc = 1;
    const struct {
        Option law;
        double Tc, Fw;
    } cases[] = {
        {Option4, 0, 0}, {Option4, 0.25, 3 * std::sin(0.5)},
        {Option5, 0, 3}, {Option5, 0.25, 3 * std::cos(0.5)},
        {Option6, 0, 3}, {Option6, 123.5, 3},
    };
    for (Option mode : {Option1, Option2}) {
        panel.Select(mode);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "mode " << mode << " law " << c.law << " Tc " << c.Tc);
            panel.Select(c.law);
            Place(1, 0);
            s.Tc = c.Tc;
            mode == Option1 ? Diffur1(s, panel) : Diffur2(s, panel);
            EXPECT_EQ(s.Fw.value(), c.Fw);
        }
    }
}

TEST_F(Derivatives, PhaseIsFormedEvenUnderTheConstantLaw) {
    panel.Select(Option6);
    s.F0 = 3;
    s.mc = 1;
    s.w0 = 1e300;
    s.Tc = 1e10;  // w0 * Tc overflows
    EXPECT_THROW(Diffur1(s, panel), Failure);
}

TEST_F(Derivatives, OneCoordinateRestoringLaws) {
    s.k = 3;
    s.F0 = 0.5;
    s.mc = 2;
    panel.Select(Option6);
    // Ticked boxes and the second coordinate play no part in one coordinate.
    panel.Tick(Check3);
    panel.Tick(Check4);
    const struct {
        Option law;
        double Xe, Fk;
    } cases[] = {
        {Option8, 2, 0},    {Option9, 2, -6}, {Option9, -2, 6}, {Option11, 2, -12},
        {Option11, -2, 12}, {Option11, 0, 0}, {Option10, 2, 0},  // Coulomb is not read here
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "law " << c.law << " Xe " << c.Xe);
        panel.Select(c.law);
        for (int i = 1; i <= 8; ++i) s.Y[i] = 10 * i;
        s.Y[3] = c.Xe;
        Diffur1(s, panel);
        EXPECT_EQ(s.Fk.value(), c.Fk);
        EXPECT_EQ(s.Dif[7].value(), (0.5 + c.Fk) / 2);
        EXPECT_EQ(s.Xe.value(), c.Xe);
        EXPECT_EQ(s.Ye.value(), 40);
        EXPECT_EQ(s.VXe.value(), 70);
        EXPECT_EQ(s.VYe.value(), 80);
        for (int i = 1; i <= 4; ++i) EXPECT_EQ(s.Dif[i].value(), s.Y[i + 4].value()) << i;
        EXPECT_EQ(s.Dif[5].value(), 0);
        EXPECT_EQ(s.Dif[6].value(), 0);
        EXPECT_EQ(s.Dif[8].value(), 0);
        EXPECT_EQ(s.mc.value(), 2);
    }
}

TEST_F(Derivatives, OneCoordinateFailsWithoutAMass) {
    // mc is 0 until Start or the calculator sets it: 0/0 without a force, x/0 with one.
    for (double F0 : {0.0, 1.0}) {
        SCOPED_TRACE(F0);
        s.F0 = F0;
        panel.Select(Option6);
        s.Dif[7] = 99;
        s.Y[5] = 5;
        EXPECT_THROW(Diffur1(s, panel), Failure);
        // What was formed before the division stays; nothing is rolled back.
        EXPECT_EQ(s.Fw.value(), F0);
        EXPECT_EQ(s.Dif[1].value(), 5);
        EXPECT_EQ(s.Dif[7].value(), 99);
    }
}

TEST_F(Derivatives, AngleByQuadrantKeptOnTheVertical) {
    const double pi = s.Pi.value(), quarter = std::atan(1.0);
    const struct {
        double Rx, Ry, Alfa;
    } cases[] = {
        {1, 0, 0},
        {-1, 0, pi},
        {1, 1, quarter},
        {-1, 1, pi - quarter},
        {-1, -1, pi + quarter},
        {1, -1, 2 * pi - quarter},
        {0, 1, 1.25},  // Rx = 0: Alfa keeps the value it had
        {0, -1, 1.25},
        {0, 0, 1.25},
    };
    panel.Select(Option2);
    panel.Select(Option9);
    s.k = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "Rx " << c.Rx << " Ry " << c.Ry);
        s.Alfa = 1.25;
        Place(c.Rx, c.Ry);
        Diffur2(s, panel);
        EXPECT_EQ(s.Rx.value(), c.Rx);
        EXPECT_EQ(s.Ry.value(), c.Ry);
        EXPECT_EQ(s.Alfa.value(), c.Alfa);
        // The restoring force points along the kept or formed angle, towards the proton when
        // the angle is formed.
        EXPECT_EQ(s.FkX.value(), -s.Fk.value() * std::cos(c.Alfa));
        EXPECT_EQ(s.FkY.value(), -s.Fk.value() * std::sin(c.Alfa));
        if (c.Rx != 0) {
            EXPECT_NEAR(s.FkX.value(), -2 * c.Rx, 1e-8);
            EXPECT_NEAR(s.FkY.value(), -2 * c.Ry, 1e-8);
        }
    }
}

TEST_F(Derivatives, TwoCoordinateLawsGiveTheSizeOfTheForce) {
    s.k = 2;
    s.kqq = 50;
    const struct {
        Option law;
        double Fk;
    } cases[] = {{Option8, 0}, {Option9, 10}, {Option10, 2}, {Option11, 50}};
    panel.Select(Option2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.law);
        panel.Select(c.law);
        Place(-3, -4);
        Diffur2(s, panel);
        EXPECT_EQ(s.Rf.value(), 5);
        EXPECT_EQ(s.Fk.value(), c.Fk);
    }
}

TEST_F(Derivatives, MovingProtonTakesTheReaction) {
    panel.Select(Option2);
    panel.Select(Option10);
    panel.Select(Option5);
    s.F0 = 1e-9;
    s.w0 = 0;
    Place(0.6e-10, -0.8e-10);
    s.Y[5] = 7;
    s.Y[6] = 8;
    s.Y[7] = 1e6;
    s.Y[8] = -2e6;

    Diffur2(s, panel);
    EXPECT_EQ(s.Dif[1].value(), 7);
    EXPECT_EQ(s.Dif[2].value(), 8);
    EXPECT_EQ(s.Dif[5].value(), 0);  // unticked: the proton keeps its velocity
    EXPECT_EQ(s.Dif[6].value(), 0);
    EXPECT_EQ(s.Dif[7].value(), (s.Fw + s.FkX).value() / s.m.value());

    panel.Tick(Check3);
    Diffur2(s, panel);
    // Equal and opposite forces: the momentum of the pair does not change.
    const double px = s.mp.value() * s.Dif[5].value() + s.mc.value() * s.Dif[7].value();
    const double py = s.mp.value() * s.Dif[6].value() + s.mc.value() * s.Dif[8].value();
    EXPECT_NEAR(px, 0, 1e-12 * std::fabs(s.mc.value() * s.Dif[7].value()));
    EXPECT_NEAR(py, 0, 1e-12 * std::fabs(s.mc.value() * s.Dif[8].value()));
    EXPECT_LT(s.Dif[7].value(), 0);  // pulled back along x towards the proton
    EXPECT_GT(s.Dif[8].value(), 0);  // and up along y
}

TEST_F(Derivatives, TwoCoordinatesFailingLeaveWhatWasFormedBefore) {
    // On the vertical the angle is kept: just off a right angle, so that FkY is nearly the
    // whole force and FkX a small part of it, and only the division of FkY overflows.
    panel.Select(Option2);
    panel.Select(Option9);
    panel.Select(Option6);
    Place(0, 1);
    s.k = 1e280;
    s.F0 = 0;
    s.Alfa = s.Pi / 2;
    struct Case {
        bool recoil;
        double mp;
        bool dif5Formed, dif7Formed;
    };
    for (const Case c : {Case{true, 1e-30, true, false}, Case{false, 1, false, true}}) {
        SCOPED_TRACE(c.recoil);
        panel.Tick(Check3, c.recoil);
        s.mp = c.mp;
        for (int i = 5; i <= 8; ++i) s.Dif[i] = 99;
        EXPECT_THROW(Diffur2(s, panel), Failure);
        const double fx = (s.Fw + s.FkX).value();
        EXPECT_EQ(s.Dif[5].value(), c.dif5Formed ? -fx / c.mp : 0);
        EXPECT_EQ(s.Dif[6].value(), 0);
        EXPECT_EQ(s.Dif[7].value(), c.dif7Formed ? fx / s.m.value() : 99);
        EXPECT_EQ(s.Dif[8].value(), 99);
    }
}

TEST_F(Derivatives, LorentzMassGrowsWithSpeedAndFailsAtTheSpeedOfLight) {
    panel.Select(Option2);
    Place(1e-10, 0);
    s.Y[7] = 0.6 * s.Vc.value();
    Diffur2(s, panel);
    EXPECT_EQ(s.mc.value(), s.m.value());  // unticked: rest mass at any speed

    panel.Tick(Check4);
    Diffur2(s, panel);
    EXPECT_NEAR(s.mc.value(), s.m.value() / 0.8, 1e-14 * s.m.value());
    EXPECT_EQ(s.Ve.value(), 0.6 * s.Vc.value());

    for (double fraction : {1.0, 1.5}) {
        SCOPED_TRACE(fraction);
        s.Y[7] = 0;
        s.Y[8] = fraction * s.Vc.value();
        EXPECT_THROW(Diffur2(s, panel), Failure);
    }
}

TEST_F(Derivatives, CoulombFailsOnTheProtonTheOtherLawsGiveZero) {
    panel.Select(Option2);
    Place(0, 0);
    for (Option law : {Option8, Option9, Option11}) {
        SCOPED_TRACE(law);
        panel.Select(law);
        Diffur2(s, panel);
        EXPECT_EQ(s.Fk.value(), 0);
        EXPECT_EQ(s.Dif[7].value(), 0);
    }
    panel.Select(Option10);
    EXPECT_THROW(Diffur2(s, panel), Failure);
}

}  // namespace
}  // namespace velmot
