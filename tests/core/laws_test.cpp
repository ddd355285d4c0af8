#include "core/laws.h"
#include "core/controls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

namespace velmot {
namespace {

// What each row of kRestoringLaws must show: a new law without its line here does not build.
struct LawExpectation {
    RestoringLaw law;
    bool coulombCoefficient;  // its potential takes kqq, the product its force uses, not k
    // The orbit calculator's k holds the point on its circle: the force at R is mc·wv²·R.
    bool holdsTheCircle;
    bool oscillates;  // it has a natural frequency
};
constexpr LawExpectation kLawExpectations[] = {
    {RestoringLaw::None, false, false, false},
    {RestoringLaw::Linear, false, true, true},
    {RestoringLaw::Coulomb, true, false, true},
    {RestoringLaw::Quadratic, false, true, true},
};
static_assert(std::size(kLawExpectations) == std::size(kRestoringLaws),
              "every force law has its line of expectations");

constexpr bool ExpectationsInOrder() {
    for (std::size_t i = 0; i < std::size(kRestoringLaws); ++i)
        if (kLawExpectations[i].law != kRestoringLaws[i].law) return false;
    return true;
}
static_assert(ExpectationsInOrder(), "the expectations follow the table of laws");

constexpr double kK = 3, kKqq = 5;

double CoefficientOf(const LawExpectation& e) {
    return e.coulombCoefficient ? kKqq : kK;
}

// The slope of f at r, by a central difference.
template <typename F>
double Slope(F f, double r) {
    const double d = 1e-6 * std::fabs(r);
    return (f(r + d) - f(r - d)) / (2 * d);
}

// A force is minus the slope of its potential: a potential with a wrong factor (a half in the
// quadratic law's, say) or a wrong power fails here, whichever of the two it is written in.
// In two coordinates the force is the size of the pull towards the proton; in one, a law that
// does not act there gives none.
TEST(Laws, EachForceIsMinusTheSlopeOfItsPotential) {
    for (const LawExpectation& e : kLawExpectations) {
        SCOPED_TRACE(RowOf(e.law).caption);
        const auto potential = [&](double r) {
            return Potential(e.law, CoefficientOf(e), r).value();
        };
        for (double x : {-2.5, -0.7, 0.4, 1.9}) {
            const double force = RestoringForce1(e.law, kK, x).value();
            if (RowOf(e.law).inOneCoordinate)
                EXPECT_NEAR(force, -Slope(potential, x), 1e-7 * kK * 8) << x;
            else
                EXPECT_EQ(force, 0) << x;
        }
        for (double r : {0.4, 1.9})
            EXPECT_NEAR(RestoringForce2(e.law, kK, kKqq, r).value(), Slope(potential, r), 1e-7 * 40)
                << r;
    }
    EXPECT_EQ(Potential(RestoringLaw::None, kK, 1).value(), 0);
}

// The display's dEp, written in its own order, is the change of the same potential.
TEST(Laws, TheDisplaysEnergyChangeIsTheChangeOfThePotential) {
    for (const LawExpectation& e : kLawExpectations) {
        SCOPED_TRACE(RowOf(e.law).caption);
        const auto change = [&](double r, double r0) {
            return Potential(e.law, kK, r).value() - Potential(e.law, kK, r0).value();
        };
        if (RowOf(e.law).inOneCoordinate) {
            for (const auto& [r, r0] : {std::pair{-1.5, 0.5}, {0.8, -2.0}})
                EXPECT_NEAR(PotentialChange1(e.law, kK, r, r0).value(), change(r, r0), 1e-12) << r;
        } else {
            EXPECT_EQ(PotentialChange1(e.law, kK, -1.5, 0.5).value(), 0);
        }
        EXPECT_NEAR(PotentialChange2(e.law, kK, 1.5, 0.5).value(), change(1.5, 0.5), 1e-12);
    }
}

// The natural frequency is that of small oscillations about r: wk² is the force's rate of
// change over the mass. The orbit calculator's coefficients give the same frequency, and the
// spring laws' k holds the point on the circle it computes.
TEST(Laws, TheNaturalFrequencyAndTheCalculatorsCoefficientsAgree) {
    const double mc = 1.7, r = 0.9, wv = 2.3;
    for (const LawExpectation& e : kLawExpectations) {
        SCOPED_TRACE(RowOf(e.law).caption);
        const double wk = NaturalFrequency(e.law, kK, kKqq, mc, r).value();
        const double stiffness =
            Slope([&](double x) { return RestoringForce2(e.law, kK, kKqq, x).value(); }, r);
        EXPECT_NEAR(wk * wk, std::fabs(stiffness) / mc, 1e-7 * 40);
        EXPECT_EQ(wk > 0, e.oscillates);

        Real k = kKqq, kw = 2 * kKqq / r / r / r;  // the Coulomb law's, formed first
        RowOf(e.law).orbit(k, kw, wv, mc, r);
        const double circle = RestoringForce2(e.law, k, kKqq, r).value();
        if (e.holdsTheCircle) {
            EXPECT_NEAR(circle, mc * wv * wv * r, 1e-12);
        }
        if (e.oscillates) {
            const double wkOrbit = NaturalFrequency(e.law, k, kKqq, mc, r).value();
            EXPECT_NEAR(wkOrbit * wkOrbit, kw.value() / mc, 1e-12);
        }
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
        EXPECT_EQ(SelectedRestoringLaw1(panel), row.inOneCoordinate ? row.law : RestoringLaw::None);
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
