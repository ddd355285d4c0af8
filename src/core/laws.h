#pragma once
// The force laws and their formulas, each written once: the derivative functions take the
// forces from here, the derived quantities the energy change and the natural frequency, the run
// record and the method comparison the potential energy. The option that selects a law, its
// caption and its frame's set-up key are in core/controls.h.
//
// Adding a restoring law: a row of kRestoringLaws, its option in core/controls.h, and a case in
// each function below.
#include "core/controls.h"
#include "core/real.h"

namespace velmot {

enum class ExternalLaw { Sine, Cosine, Constant };
enum class RestoringLaw { None, Linear, Coulomb, Quadratic };

struct ExternalLawRow {
    ExternalLaw law;
    Option option;
};
struct RestoringLawRow {
    RestoringLaw law;
    Option option;
};

inline constexpr ExternalLawRow kExternalLaws[] = {
    {ExternalLaw::Sine, Option4},  // what remains when neither of the others is selected
    {ExternalLaw::Cosine, Option5},
    {ExternalLaw::Constant, Option6},
};
inline constexpr RestoringLawRow kRestoringLaws[] = {
    {RestoringLaw::None, Option8},  // what remains when none of the others is selected
    {RestoringLaw::Linear, Option9},
    {RestoringLaw::Coulomb, Option10},
    {RestoringLaw::Quadratic, Option11},
};

constexpr Option OptionOf(ExternalLaw law) {
    return kExternalLaws[static_cast<int>(law)].option;
}
constexpr Option OptionOf(RestoringLaw law) {
    return kRestoringLaws[static_cast<int>(law)].option;
}

// The laws selected on the panel at this call. The default option of each frame is never read:
// it is what remains.
template <class P>
ExternalLaw SelectedExternalLaw(const P& panel) {
    if (panel.Selected(OptionOf(ExternalLaw::Constant))) return ExternalLaw::Constant;
    if (panel.Selected(OptionOf(ExternalLaw::Cosine))) return ExternalLaw::Cosine;
    return ExternalLaw::Sine;
}
template <class P>
RestoringLaw SelectedRestoringLaw(const P& panel) {
    for (RestoringLaw law : {RestoringLaw::Linear, RestoringLaw::Coulomb, RestoringLaw::Quadratic})
        if (panel.Selected(OptionOf(law))) return law;
    return RestoringLaw::None;
}
// One coordinate: the Coulomb option is not read; left selected from a two-coordinate run it
// acts as no restoring force.
template <class P>
RestoringLaw SelectedRestoringLaw1(const P& panel) {
    if (panel.Selected(OptionOf(RestoringLaw::Linear))) return RestoringLaw::Linear;
    if (panel.Selected(OptionOf(RestoringLaw::Quadratic))) return RestoringLaw::Quadratic;
    return RestoringLaw::None;
}

// The external force at time tc. The argument w0*tc is formed under every law, so that a
// failing argument fails under every law alike; the sine or cosine of a finite argument cannot
// fail, so only the one the law uses is taken.
[[gnu::always_inline]] inline Real ExternalForce(ExternalLaw law, Real F0, Real w0, Real tc) {
    const Real phase = w0 * tc;
    switch (law) {
        case ExternalLaw::Constant:
            return F0;
        case ExternalLaw::Cosine:
            return TimesUnit(F0, Cos(phase));
        case ExternalLaw::Sine:
            break;
    }
    return TimesUnit(F0, Sin(phase));
}

// One coordinate: the signed force on the point at x. The Coulomb law gives none here.
[[gnu::always_inline]] inline Real RestoringForce1(RestoringLaw law, Real k, Real x) {
    switch (law) {
        case RestoringLaw::Linear:
            return -k * x;
        case RestoringLaw::Quadratic:
            return -Sgn(x) * k * x * x;
        case RestoringLaw::None:
        case RestoringLaw::Coulomb:
            break;
    }
    return 0;
}

// Two coordinates: the size of the force along the line to the proton at distance rf, not a
// signed coordinate force.
[[gnu::always_inline]] inline Real RestoringForce2(RestoringLaw law, Real k, Real kqq, Real rf) {
    switch (law) {
        case RestoringLaw::Linear:
            return k * rf;
        case RestoringLaw::Coulomb:
            return kqq / rf / rf;
        case RestoringLaw::Quadratic:
            return k * rf * rf;
        case RestoringLaw::None:
            break;
    }
    return 0;
}

// The potential energy at r (the signed coordinate in one coordinate, the distance in two) of
// the law with coefficient c: zero at the origin, for the Coulomb law at infinity. The caller
// chooses c: the typed k, from which the display measures dEp, or for the Coulomb law the
// product kqq that the force itself uses.
inline Real Potential(RestoringLaw law, Real c, Real r) {
    switch (law) {
        case RestoringLaw::Linear:
            return r * r * c / 2;
        case RestoringLaw::Coulomb:
            return -c / r;
        case RestoringLaw::Quadratic:
            return Abs(r) * r * r * c / 3;
        case RestoringLaw::None:
            break;
    }
    return 0;
}

// The change of potential energy since the start at r0, as the display forms dEp: the
// difference of the powers is formed before k enters, which rounds differently from
// Potential(r) - Potential(r0), and so stays written in this order.
inline Real PotentialChange1(RestoringLaw law, Real k, Real r, Real r0) {
    switch (law) {
        case RestoringLaw::Linear:
            return (r * r - r0 * r0) * k / 2;
        case RestoringLaw::Quadratic:
            return (Abs(r) * r * r - Abs(r0) * r0 * r0) * k / 3;
        case RestoringLaw::None:
        case RestoringLaw::Coulomb:
            break;
    }
    return 0;
}
// Two coordinates: the same, r being a distance; the cube of r0 is taken with its sign.
inline Real PotentialChange2(RestoringLaw law, Real k, Real r, Real r0) {
    switch (law) {
        case RestoringLaw::Linear:
            return (r * r - r0 * r0) * k / 2;
        case RestoringLaw::Coulomb:
            return (1 / r0 - 1 / r) * k;
        case RestoringLaw::Quadratic:
            return (r * r * r - r0 * r0 * r0) * k / 3;
        case RestoringLaw::None:
            break;
    }
    return 0;
}

// The natural frequency wk of the restoring force at r for the mass mc. The Coulomb law's uses
// kqq, the others the typed k.
inline Real NaturalFrequency(RestoringLaw law, Real k, Real kqq, Real mc, Real r) {
    switch (law) {
        case RestoringLaw::Linear:
            return Power(k / mc, 0.5);
        case RestoringLaw::Coulomb:
            return Power(2 * kqq / mc / r / r / r, 0.5);
        case RestoringLaw::Quadratic:
            return Power(2 * k * Abs(r) / mc, 0.5);
        case RestoringLaw::None:
            break;
    }
    return 0;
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
