/*
 * Supplies the physics by which the methods are run and judged: the right-hand side they
 * integrate, quantities that should stay constant along a run, and closed-form motions and periods
 * where the set-up has them. The laws and options come from the panel, the numbers from the run
 * state. Y holds the proton's position in 1 and 2, the point's in 3 and 4, and their velocities in
 * the same order in 5 to 8; the one-coordinate formulas here use Y[3] and Y[7] alone. An
 * ExactMotion is found once from the starting state and then evaluated at any time without
 * stepping.
 */
#include "compare/equations.h"

#include <cmath>
#include <numbers>

#include "core/derivatives.h"
#include "core/controls.h"
#include "core/laws.h"

namespace velmot {
namespace {

bool NoRestoringForce1(const RunState& s, const Panel& setup) {
    // One coordinate: the Coulomb option acts as no force, and a zero coefficient is none.
    return SelectedRestoringLaw1(setup) == RestoringLaw::None || s.k == 0;
}

// u - sin(u) without the cancellation of the difference for small u: the series to u^19.
double UMinusSin(double u) {
    // At u = 0.001 the result is about 1.7e-10, so plain subtraction would lose some seven digits.
    // Each pass turns the term in u^n into the next one, as u^3/6 times -u^2/(4·5) gives -u^5/120.
    if (std::fabs(u) >= 0.5) return u - std::sin(u);
    double term = u * u * u / 6, sum = 0;
    for (int n = 3; n < 20; n += 2) {
        sum += term;
        term *= -u * u / ((n + 1) * (n + 2));
    }
    return sum;
}

// 1 - cos(u) without cancellation.
double OneMinusCos(double u) {
    // Uses 1 - cos(u) = 2 sin²(u/2). At u = 1e-9 the cosine rounds to 1 and the difference would
    // be 0, while this gives 5e-19.
    const double s = std::sin(u / 2);
    return 2 * s * s;
}

}  // namespace

// The set-up is held by reference and must outlive this object, but both flags are read once,
// here. massFollowsSpeed_ is computed from lorentz_, which therefore has to stay declared before
// it.
StudyEquations::StudyEquations(const BatchPanel& setup)
    : setup_(setup),
      lorentz_(setup.Ticked(Check4)),
      massFollowsSpeed_(lorentz_ && !setup.Selected(Option2)) {}

void StudyEquations::operator()(RunState& s) const {
    if (massFollowsSpeed_) s.mc = LorentzMass(s.m, s.Y[7] * s.Y[7], s.Vc);
    Evaluate(s, setup_);
}

Real Energy(const RunState& s, const Panel& setup) {
    const bool lorentz = setup.Ticked(Check4);
    if (setup.Selected(Option2)) {
        const Real Rx = s.Y[3] - s.Y[1];
        const Real Ry = s.Y[4] - s.Y[2];
        const Real R = Sqrt(Rx * Rx + Ry * Ry);
        const Real v2 = s.Y[7] * s.Y[7] + s.Y[8] * s.Y[8];
        const Real mass = lorentz ? LorentzMass(s.m, v2, s.Vc) : s.m;
        Real E = mass * v2 / 2;
        if (setup.Ticked(Check3)) E = E + s.mp * (s.Y[5] * s.Y[5] + s.Y[6] * s.Y[6]) / 2;
        // The Coulomb force's own constant is kqq.
        const RestoringLaw law = SelectedRestoringLaw(setup);
        if (law != RestoringLaw::None)
            E = E + Potential(law, law == RestoringLaw::Coulomb ? s.kqq : s.k, R);
        return E;
    }
    const Real x = s.Y[3];
    const Real v = s.Y[7];
    // The last evaluation may have left mc at the speed of an intermediate stage, so with the
    // Lorentz mass it is worked out afresh from m and the present speed.
    const Real mass = lorentz ? LorentzMass(s.m, v * v, s.Vc) : s.mc;
    Real E = mass * v * v / 2;
    if (const RestoringLaw law = SelectedRestoringLaw1(setup); law != RestoringLaw::None)
        E = E + Potential(law, s.k, x);
    return E;
}

Real AngularMomentum(const RunState& s, const Panel& setup) {
    const Real Rx = s.Y[3] - s.Y[1];
    const Real Ry = s.Y[4] - s.Y[2];
    const Real v2 = s.Y[7] * s.Y[7] + s.Y[8] * s.Y[8];
    const Real mass = setup.Ticked(Check4) ? LorentzMass(s.m, v2, s.Vc) : s.m;
    return mass * (Rx * (s.Y[8] - s.Y[6]) - Ry * (s.Y[7] - s.Y[5]));
}

std::optional<double> ShadowEnergy(Method method, double h, const RunState& s, const Panel& setup) {
    if (method != Method::Verlet && method != Method::SymplecticEuler) return std::nullopt;
    if (!setup.Selected(Option1) || SelectedRestoringLaw1(setup) != RestoringLaw::Linear ||
        !ConservesEnergy(s, setup))
        return std::nullopt;
    const long double m = s.mc.value(), k = s.k.value(), x = s.Y[3].value(), v = s.Y[7].value();
    if (method == Method::Verlet) return m * v * v / 2 + (1 - h * h * k / (4 * m)) * k * x * x / 2;
    // With m = k = 1 and h = 0.1, the state x = 1, v = 0 gives 0.5. One step leads to v = -0.1, x
    // = 0.99, and 0.005 + 0.49005 + 0.00495 is 0.5 again.
    return m * v * v / 2 + k * x * x / 2 - h * k * x * v / 2;
}

// Even a constant force counts as breaking conservation, because Energy has no potential term for
// the external force.
bool ConservesEnergy(const RunState& s, const Panel& setup) {
    return s.F0 == 0 && !setup.Ticked(Check4);
}

std::optional<ExactMotion> ExactMotion::Find(const RunState& start, const Panel& setup) {
    if (setup.Selected(Option2) || setup.Ticked(Check4) || start.mc == 0) return std::nullopt;
    ExactMotion motion;
    motion.x0_ = start.Y[3].value();
    motion.v0_ = start.Y[7].value();
    const double mass = start.mc.value();
    if (NoRestoringForce1(start, setup)) {
        motion.kind_ = Kind::Free;
        motion.accel_ = start.F0.value() / mass;
        motion.w0_ = start.w0.value();
        // A zero w0 must end as None or Constant, since At divides by w0_ for the sine and cosine
        // forces.
        if (start.F0 == 0)
            motion.force_ = Force::None;
        else if (SelectedExternalLaw(setup) == ExternalLaw::Constant)
            motion.force_ = Force::Constant;
        else if (SelectedExternalLaw(setup) == ExternalLaw::Cosine)
            // cos(0 * t) is 1: a constant force.
            motion.force_ = start.w0 == 0 ? Force::Constant : Force::Cosine;
        else
            motion.force_ = start.w0 == 0 ? Force::None : Force::Sine;
        return motion;
    }
    // A negative quotient would be a repelling force with no real frequency. A zero k has already
    // been taken as free motion above.
    if (SelectedRestoringLaw1(setup) == RestoringLaw::Linear && start.F0 == 0 &&
        start.k.value() / mass > 0) {
        motion.kind_ = Kind::Spring;
        motion.omega_ = std::sqrt(start.k.value() / mass);
        return motion;
    }
    return std::nullopt;
}

void ExactMotion::At(double t, double& x, double& v) const {
    if (kind_ == Kind::Spring) {
        const double c = std::cos(omega_ * t), s = std::sin(omega_ * t);
        x = x0_ * c + v0_ / omega_ * s;
        v = v0_ * c - x0_ * omega_ * s;
        return;
    }
    x = x0_ + v0_ * t;
    v = v0_;
    const double u = w0_ * t;
    switch (force_) {
        case Force::None:
            break;
        case Force::Constant:
            x += accel_ * t * t / 2;
            v += accel_ * t;
            break;
        // The integration constants make both additions vanish at t = 0. With accel_ = w0_ = 1 and
        // t = π, the velocity gains 2 and the position π.
        case Force::Sine:  // a = F0/m sin(w0 t)
            x += accel_ / (w0_ * w0_) * UMinusSin(u);
            v += accel_ / w0_ * OneMinusCos(u);
            break;
        case Force::Cosine:  // a = F0/m cos(w0 t)
            x += accel_ / (w0_ * w0_) * OneMinusCos(u);
            v += accel_ / w0_ * std::sin(u);
            break;
    }
}

std::optional<double> NaturalPeriod(const RunState& start, const Panel& setup) {
    constexpr double kTwoPi = 2 * std::numbers::pi;
    const bool two = setup.Selected(Option2);
    // With the proton free to recoil, the relative motion is that of the reduced mass.
    const double m = start.m.value(), mp = start.mp.value();
    const double mass = !two ? start.mc.value() : setup.Ticked(Check3) ? m * mp / (m + mp) : m;
    if (!(mass > 0)) return std::nullopt;
    const RestoringLaw law = two ? SelectedRestoringLaw(setup) : SelectedRestoringLaw1(setup);
    // A spring's period does not depend on its amplitude, so mass and k suffice, and the external
    // force and Lorentz mass are not asked about until the Coulomb case.
    if (law == RestoringLaw::Linear && start.k > 0)
        return kTwoPi * std::sqrt(mass / start.k.value());
    if (law != RestoringLaw::Coulomb || start.F0 != 0 || setup.Ticked(Check4) || start.kqq <= 0)
        return std::nullopt;
    // Kepler: the energy of the relative motion gives the semi-major axis, and that the period.
    const double x = (start.Y[3] - start.Y[1]).value(), y = (start.Y[4] - start.Y[2]).value();
    const double vx = (start.Y[7] - start.Y[5]).value(), vy = (start.Y[8] - start.Y[6]).value();
    const double kqq = start.kqq.value();
    const double energy = mass * (vx * vx + vy * vy) / 2 - kqq / std::sqrt(x * x + y * y);
    // Zero or positive energy means an open orbit, and the negated test also turns away NaN. With
    // mass, kqq, distance and speed all 1, the energy is -0.5, a is 1 and the period 2π.
    if (!(energy < 0)) return std::nullopt;
    const double a = -kqq / (2 * energy);
    const double period = kTwoPi * std::sqrt(mass * a * a * a / kqq);
    return std::isfinite(period) ? std::optional<double>(period) : std::nullopt;
}

}  // namespace velmot
