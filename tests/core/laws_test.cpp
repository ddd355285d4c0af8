#include "core/controls.h"
#include "core/laws.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace velmot {
namespace {

// The slope of the potential, by a central difference.
double Slope(RestoringLaw law, double c, double r) {
    const double d = 1e-6 * std::fabs(r);
    return (Potential(law, c, r + d).value() - Potential(law, c, r - d).value()) / (2 * d);
}

// A force is minus the slope of its potential: a potential with a wrong factor (a half in the
// quadratic law's, say) or a wrong power fails here, whichever of the two it is written in.
TEST(Laws, EachForceIsMinusTheSlopeOfItsPotential) {
    const double k = 3, kqq = 5;
    for (double x : {-2.5, -0.7, 0.4, 1.9}) {
        SCOPED_TRACE(x);
        for (RestoringLaw law : {RestoringLaw::Linear, RestoringLaw::Quadratic})
            EXPECT_NEAR(RestoringForce1(law, k, x).value(), -Slope(law, k, x), 1e-7 * k * 8);
    }
    for (double r : {0.4, 1.9}) {
        SCOPED_TRACE(r);
        // In two coordinates the force is the size of the pull towards the proton.
        EXPECT_NEAR(RestoringForce2(RestoringLaw::Linear, k, kqq, r).value(),
                    Slope(RestoringLaw::Linear, k, r), 1e-7 * 8);
        EXPECT_NEAR(RestoringForce2(RestoringLaw::Quadratic, k, kqq, r).value(),
                    Slope(RestoringLaw::Quadratic, k, r), 1e-7 * 8);
        EXPECT_NEAR(RestoringForce2(RestoringLaw::Coulomb, k, kqq, r).value(),
                    Slope(RestoringLaw::Coulomb, kqq, r), 1e-7 * 40);
    }
    EXPECT_EQ(RestoringForce1(RestoringLaw::Coulomb, k, 1).value(), 0);
    EXPECT_EQ(Potential(RestoringLaw::None, k, 1).value(), 0);
}

// The display's dEp, written in its own order, is the change of the same potential.
TEST(Laws, TheDisplaysEnergyChangeIsTheChangeOfThePotential) {
    const double k = 3;
    struct Case {
        RestoringLaw law;
        double r, r0;
    };
    const Case one[] = {{RestoringLaw::Linear, -1.5, 0.5},
                        {RestoringLaw::Quadratic, -1.5, 0.5},
                        {RestoringLaw::Quadratic, 0.8, -2}};
    for (const Case& c : one) {
        const double change = Potential(c.law, k, c.r).value() - Potential(c.law, k, c.r0).value();
        EXPECT_NEAR(PotentialChange1(c.law, k, c.r, c.r0).value(), change, 1e-12)
            << int(c.law) << " " << c.r;
    }
    for (RestoringLaw law :
         {RestoringLaw::Linear, RestoringLaw::Coulomb, RestoringLaw::Quadratic}) {
        const double change = Potential(law, k, 1.5).value() - Potential(law, k, 0.5).value();
        EXPECT_NEAR(PotentialChange2(law, k, 1.5, 0.5).value(), change, 1e-12) << int(law);
    }
}

// Each option of the restoring and external frames stands for one law, and the panel's choice
// is read back as that law; in one coordinate the Coulomb option is none.
TEST(Laws, TheSelectedOptionGivesItsLaw) {
    struct OneOption {  // a panel with one option of each frame selected
        Option selected;
        void Select(Option option) { selected = option; }
        bool Selected(Option option) const { return option == selected; }
    } panel{Option1};
    std::set<Option> options;
    for (const RestoringLawRow& row : kRestoringLaws) {
        EXPECT_EQ(FrameOf(row.option), 3);
        options.insert(row.option);
        panel.Select(row.option);
        EXPECT_EQ(SelectedRestoringLaw(panel), row.law);
        EXPECT_EQ(SelectedRestoringLaw1(panel),
                  row.law == RestoringLaw::Coulomb ? RestoringLaw::None : row.law);
    }
    for (const ExternalLawRow& row : kExternalLaws) {
        EXPECT_EQ(FrameOf(row.option), 2);
        options.insert(row.option);
        panel.Select(row.option);
        EXPECT_EQ(SelectedExternalLaw(panel), row.law);
    }
    EXPECT_EQ(options.size(), Frame(2).options.size() + Frame(3).options.size());
}

// Both forms of the Lorentz mass are the relativistic mass; they differ only in rounding.
TEST(Laws, LorentzMass) {
    const double m = 2, Vc = 8, v = 4;  // v/c = 1/2
    EXPECT_DOUBLE_EQ(LorentzMass(m, v * v, Vc).value(), m / std::sqrt(0.75));
    EXPECT_DOUBLE_EQ(LorentzMassDividingTwice(m, v, Vc).value(), m / std::sqrt(0.75));
    EXPECT_EQ(LorentzMass(m, 0, Vc).value(), m);
    EXPECT_THROW(LorentzMass(m, Vc * Vc, Vc), Failure);  // at the speed of light
}

}  // namespace
}  // namespace velmot
