#pragma once
// The force laws, each one row of its table: the option that selects it, its caption, and its
// formulas as small functions of the row, each written once: the derivative functions take the
// forces from here, the derived quantities the energy change and the natural frequency, the run
// record and the method comparison the potential energy, the orbit calculator its
// coefficients. The frames' option lists and captions in core/controls.h are formed from these
// tables.
//
// Adding a law: its option in core/panel.h, its row here; its frame in the window makes room
// for its option button (control/window_layout.cpp).
#include <array>
#include <cstddef>
#include <utility>

#include "core/half_power.h"
#include "core/panel.h"
#include "core/real.h"

namespace velmot {

enum class ExternalLaw { Sine, Cosine, Constant };
enum class RestoringLaw { None, Linear, Coulomb, Quadratic };

struct ExternalLawRow {
    ExternalLaw law;
    Option option;
    const char* caption;  // the option's caption, a formula in every language
    // The force at the phase w0*tc, which the caller forms under every law.
    Real (*force)(Real F0, Real phase);
};

struct RestoringLawRow {
    RestoringLaw law;
    Option option;
    const char* caption;  // the option's caption, a formula in every language
    // Whether the law acts along one coordinate; where it does not, its option is not read
    // there (and its force there is none).
    bool inOneCoordinate;
    // One coordinate: the signed force at x.
    Real (*force1)(Real k, Real x);
    // Two coordinates: the size of the force along the line to the proton at distance rf.
    Real (*force2)(Real k, Real kqq, Real rf);
    // The potential energy at r (the signed coordinate, or the distance) with coefficient c:
    // zero at the origin, for the Coulomb law at infinity.
    Real (*potential)(Real c, Real r);
    // The change of potential energy since r0 as the display forms dEp, in one and in two
    // coordinates: the difference of the powers before k enters, which rounds differently
    // from the difference of two potentials, and so stays written in this order.
    Real (*potentialChange1)(Real k, Real r, Real r0);
    Real (*potentialChange2)(Real k, Real r, Real r0);
    // The square of the natural frequency wk of the force at r for the mass mc: wk is its half
    // power (NaturalFrequency).
    Real (*naturalFrequencySquared)(Real k, Real kqq, Real mc, Real r);
    // What the orbit calculator sets on the circular orbit of radius R at the angular speed wv
    // with the mass mc: the coefficient k and kw, whose ratio to mc is wk squared, in this
    // order. It hands over the Coulomb law's, which it forms first under every law.
    void (*orbit)(Real& k, Real& kw, Real wv, Real mc, Real R);
    // In one coordinate the calculator reads this law's k and gives its wk.
    bool calculatedInOne = false;
};

namespace laws {
// The forces, on the step path: bound and inlined where the derivative functions are compiled.
#define VELMOT_FORCE [[gnu::always_inline]] inline Real
VELMOT_FORCE SineForce(Real F0, Real phase) {
    return TimesUnit(F0, Sin(phase));
}
VELMOT_FORCE CosineForce(Real F0, Real phase) {
    return TimesUnit(F0, Cos(phase));
}
VELMOT_FORCE ConstantForce(Real F0, Real) {
    return F0;
}
VELMOT_FORCE NoForce1(Real, Real) {
    return 0;
}
VELMOT_FORCE NoForce2(Real, Real, Real) {
    return 0;
}
VELMOT_FORCE LinearForce1(Real k, Real x) {
    return -k * x;
}
VELMOT_FORCE LinearForce2(Real k, Real, Real rf) {
    return k * rf;
}
VELMOT_FORCE CoulombForce2(Real, Real kqq, Real rf) {
    return kqq / rf / rf;
}
VELMOT_FORCE QuadraticForce1(Real k, Real x) {
    return -Sgn(x) * k * x * x;
}
VELMOT_FORCE QuadraticForce2(Real k, Real, Real rf) {
    return k * rf * rf;
}
#undef VELMOT_FORCE
// A formula a law does not have: it gives zero.
inline Real ZeroOf2(Real, Real) {
    return 0;
}
inline Real ZeroOf3(Real, Real, Real) {
    return 0;
}
inline Real ZeroOf4(Real, Real, Real, Real) {
    return 0;
}
}  // namespace laws

inline constexpr ExternalLawRow kExternalLaws[] = {
    // what remains when neither of the others is selected
    {ExternalLaw::Sine, Option4, "Fw=F0*Sin(w0*T)", laws::SineForce},
    {ExternalLaw::Cosine, Option5, "Fw=F0*Cos(w0*T)", laws::CosineForce},
    {ExternalLaw::Constant, Option6, "Fw=F0", laws::ConstantForce},
};

inline constexpr RestoringLawRow kRestoringLaws[] = {
    // what remains when none of the others is selected
    {RestoringLaw::None, Option8, "F=0", true, laws::NoForce1, laws::NoForce2, laws::ZeroOf2,
     laws::ZeroOf3, laws::ZeroOf3, laws::ZeroOf4,
     [](Real& k, Real& kw, Real wv, Real mc, Real) {
         k = wv * wv * mc;
         kw = k;
     }},
    {RestoringLaw::Linear, Option9, "F= --k*x", true, laws::LinearForce1, laws::LinearForce2,
     [](Real c, Real r) { return r * r * c / 2; },
     [](Real k, Real r, Real r0) { return (r * r - r0 * r0) * k / 2; },
     [](Real k, Real r, Real r0) { return (r * r - r0 * r0) * k / 2; },
     [](Real k, Real, Real mc, Real) { return k / mc; },
     [](Real& k, Real& kw, Real wv, Real mc, Real) {
         k = wv * wv * mc;
         kw = k;
     },
     true},
    {RestoringLaw::Coulomb, Option10, "F=kq*qe*qp/R^2", false, laws::NoForce1, laws::CoulombForce2,
     [](Real c, Real r) { return -c / r; }, laws::ZeroOf3,
     [](Real k, Real r, Real r0) { return (1 / r0 - 1 / r) * k; },
     [](Real, Real kqq, Real mc, Real r) { return 2 * kqq / mc / r / r / r; },
     [](Real&, Real&, Real, Real, Real) {}},
    {RestoringLaw::Quadratic, Option11, "F= --sgn(x)*k*x^2", true, laws::QuadraticForce1,
     laws::QuadraticForce2, [](Real c, Real r) { return Abs(r) * r * r * c / 3; },
     [](Real k, Real r, Real r0) { return (Abs(r) * r * r - Abs(r0) * r0 * r0) * k / 3; },
     // Two coordinates: r being a distance, the cube of r0 is taken with its sign.
     [](Real k, Real r, Real r0) { return (r * r * r - r0 * r0 * r0) * k / 3; },
     [](Real k, Real, Real mc, Real r) { return 2 * k * Abs(r) / mc; },
     [](Real& k, Real& kw, Real wv, Real mc, Real R) {
         k = wv * wv * mc / R;
         kw = 2 * k * R;
     }},
};

template <typename Row, std::size_t N>
constexpr bool LawsInOrder(const Row (&rows)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<std::size_t>(rows[i].law) != i) return false;
    return true;
}
static_assert(LawsInOrder(kExternalLaws) && LawsInOrder(kRestoringLaws),
              "the tables of laws list them in the order of their enumerations");

constexpr const ExternalLawRow& RowOf(ExternalLaw law) {
    return kExternalLaws[static_cast<std::size_t>(law)];
}
constexpr const RestoringLawRow& RowOf(RestoringLaw law) {
    return kRestoringLaws[static_cast<std::size_t>(law)];
}
constexpr Option OptionOf(ExternalLaw law) {
    return RowOf(law).option;
}
constexpr Option OptionOf(RestoringLaw law) {
    return RowOf(law).option;
}

// The options of a table, in its order: a frame's option buttons.
template <const auto& Rows>
constexpr auto OptionsOf() {
    std::array<Option, std::size(Rows)> options{};
    for (std::size_t i = 0; i < options.size(); ++i) options[i] = Rows[i].option;
    return options;
}

// Calls act with the row of law as a constant of the table, so that the row's function is
// bound, and inlined, where act is compiled: the step path takes its forces through it.
template <const auto& Rows, typename Law, typename Act>
[[gnu::always_inline]] inline Real OnRow(Law law, Act act) {
    Real result = 0;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (void)(((static_cast<std::size_t>(law) == I) && (result = act(Rows[I]), true)) || ...);
    }
    (std::make_index_sequence<std::size(Rows)>{});
    return result;
}

// The laws selected on the panel at this call. The default law of each frame, its first row,
// is never read: it is what remains.
template <class P>
ExternalLaw SelectedExternalLaw(const P& panel) {
    for (std::size_t i = std::size(kExternalLaws); --i > 0;)
        if (panel.Selected(kExternalLaws[i].option)) return kExternalLaws[i].law;
    return kExternalLaws[0].law;
}
template <class P>
RestoringLaw SelectedRestoringLaw(const P& panel) {
    for (std::size_t i = 1; i < std::size(kRestoringLaws); ++i)
        if (panel.Selected(kRestoringLaws[i].option)) return kRestoringLaws[i].law;
    return kRestoringLaws[0].law;
}
// One coordinate: a law that does not act along one coordinate (the Coulomb law) is not read;
// left selected from a two-coordinate run it acts as no restoring force.
template <class P>
RestoringLaw SelectedRestoringLaw1(const P& panel) {
    for (std::size_t i = 1; i < std::size(kRestoringLaws); ++i)
        if (kRestoringLaws[i].inOneCoordinate && panel.Selected(kRestoringLaws[i].option))
            return kRestoringLaws[i].law;
    return kRestoringLaws[0].law;
}

// The external force at time tc. The argument w0*tc is formed under every law, so that a
// failing argument fails under every law alike; the sine or cosine of a finite argument cannot
// fail, so only the one the law uses is taken.
[[gnu::always_inline]] inline Real ExternalForce(ExternalLaw law, Real F0, Real w0, Real tc) {
    const Real phase = w0 * tc;
    return OnRow<kExternalLaws>(law,
                                [&](const ExternalLawRow& row) { return row.force(F0, phase); });
}

// One coordinate: the signed force on the point at x; none under a law that does not act there.
[[gnu::always_inline]] inline Real RestoringForce1(RestoringLaw law, Real k, Real x) {
    return OnRow<kRestoringLaws>(law, [&](const RestoringLawRow& row) { return row.force1(k, x); });
}

// Two coordinates: the size of the force along the line to the proton at distance rf, not a
// signed coordinate force.
[[gnu::always_inline]] inline Real RestoringForce2(RestoringLaw law, Real k, Real kqq, Real rf) {
    return OnRow<kRestoringLaws>(
        law, [&](const RestoringLawRow& row) { return row.force2(k, kqq, rf); });
}

// The potential energy at r of the law with coefficient c. The caller chooses c: the typed k,
// from which the display measures dEp, or for the Coulomb law the product kqq that the force
// itself uses.
inline Real Potential(RestoringLaw law, Real c, Real r) {
    return RowOf(law).potential(c, r);
}
inline Real PotentialChange1(RestoringLaw law, Real k, Real r, Real r0) {
    return RowOf(law).potentialChange1(k, r, r0);
}
inline Real PotentialChange2(RestoringLaw law, Real k, Real r, Real r0) {
    return RowOf(law).potentialChange2(k, r, r0);
}
// The natural frequency, the half power of its square, formed when it is read (HalfPower); a
// negative square fails here. The Coulomb law's uses kqq, the others the typed k.
inline HalfPower NaturalFrequency(RestoringLaw law, Real k, Real kqq, Real mc, Real r) {
    return HalfPower::Of(RowOf(law).naturalFrequencySquared(k, kqq, mc, r));
}

// The effective (Lorentz) mass of the rest mass m at the speed whose square is v2. Fails at and
// above the speed of light.
[[gnu::always_inline]] inline Real LorentzMass(Real m, Real v2, Real Vc) {
    return m / Power(1 - v2 / (Vc * Vc), 0.5);
}
// The same mass as the orbit calculator forms it, dividing by Vc twice: that rounds differently,
// so its results stay as they have always been.
inline Real LorentzMassDividingTwice(Real m, Real v, Real Vc) {
    return m / Power(1 - v * v / Vc / Vc, 0.5);
}

}  // namespace velmot
