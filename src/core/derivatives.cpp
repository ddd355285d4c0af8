#include "core/derivatives.h"

#include <cstring>
#include <type_traits>

#include "core/laws.h"

namespace velmot {
namespace {

// The steppers read Dif two components at a time, Dif[1] with Dif[2] and so on. A read that
// spans two separate 8-byte stores cannot take its value from them in flight and waits until
// both have reached the cache: a stall on every evaluation, which cost the RK4 step a tenth of
// its time. So each such pair is written by one 16-byte store.
static_assert(std::is_trivially_copyable_v<Real>);

// A vector of two, so that the compiler cannot split the store again.
using Pair = double __attribute__((vector_size(16)));

[[gnu::always_inline]] inline void StorePair(Real& first, Real a, Real b) {
    const Pair pair = {a.value(), b.value()};
    std::memcpy(static_cast<void*>(&first), &pair, sizeof pair);
}

// Dif[1..4] = Y[5..8]: the derivatives of the positions are the velocities.
[[gnu::always_inline]] inline void CopyVelocities(RunState& s) {
    std::memcpy(&s.Dif[1], &s.Y[5], 4 * sizeof(Real));
}

template <typename P>
void OneCoordinate(RunState& s, const P& panel) {
    s.Xe = s.Y[3];
    s.Ye = s.Y[4];
    s.VXe = s.Y[7];
    s.VYe = s.Y[8];

    // The Coulomb option is not read here: with it still selected from a two-coordinate run
    // the point feels no restoring force.
    // Fk is 0 before the law's force is formed, also when forming it fails.
    s.Fk = 0;
    s.Fk = RestoringForce1(SelectedRestoringLaw1(panel), s.k, s.Xe);

    // Formed after the restoring force.
    s.Fw = ExternalForce(SelectedExternalLaw(panel), s.F0, s.w0, s.Tc);

    CopyVelocities(s);
    StorePair(s.Dif[5], 0, 0);
    // mc is whatever Start, a display step or the calculator left; 0 before any of them.
    StorePair(s.Dif[7], (s.Fw + s.Fk) / s.mc, 0);
}

// Where an evaluation leaves a quantity it forms. Every evaluation leaves Dif and the angle (which
// the next one keeps on the vertical through the proton); the others are left only by an
// evaluation that leaves all it forms: the stage evaluations of an RK4 step form the same ones
// as the step's last evaluation, which forms them again, and so leave them out.
template <bool LeavesAll>
[[gnu::always_inline]] inline void Leave(Real& field, Real value) {
    if constexpr (LeavesAll) field = value;
}

template <bool LeavesAll = true, typename P>
void TwoCoordinates(RunState& s, const P& panel) {
    // Each quantity is formed from the values held here as they were formed, not read back
    // from the run state just after being stored there: such a load waits for its store, and
    // most of these lie on the chain of dependent operations from one stage to the next.
    const Real Xp = s.Y[1], Yp = s.Y[2], Xe = s.Y[3], Ye = s.Y[4], VXe = s.Y[7], VYe = s.Y[8];
    Leave<LeavesAll>(s.Xp, Xp);
    Leave<LeavesAll>(s.Yp, Yp);
    Leave<LeavesAll>(s.Xe, Xe);
    Leave<LeavesAll>(s.Ye, Ye);
    Leave<LeavesAll>(s.VXe, VXe);
    Leave<LeavesAll>(s.VYe, VYe);

    const Real Ve = Sqrt(VXe * VXe + VYe * VYe);
    Leave<LeavesAll>(s.Ve, Ve);

    const Real Rx = Xe - Xp;
    Leave<LeavesAll>(s.Rx, Rx);
    const Real Ry = Ye - Yp;
    Leave<LeavesAll>(s.Ry, Ry);
    const Real Rf = Sqrt(Rx * Rx + Ry * Ry);
    Leave<LeavesAll>(s.Rf, Rf);

    Real mc = s.m;
    Leave<LeavesAll>(s.mc, mc);
    if (panel.Ticked(Check4)) {
        mc = LorentzMass(s.m, Ve * Ve, s.Vc);
        Leave<LeavesAll>(s.mc, mc);
    }

    // On the vertical through the proton atan(Ry/Rx) cannot be formed; the angle of the
    // previous evaluation is kept, so the force keeps its last direction. Exactly one of the
    // four quadrants holds, so the angle is stored once.
    Real Alfa = s.Alfa;
    if (Rx != 0) {
        const Real a = Abs(Atan(Ry / Rx));
        if (Ry >= 0 && Rx > 0) Alfa = a;
        if (Ry >= 0 && Rx < 0) Alfa = s.Pi - a;
        if (Ry < 0 && Rx > 0) Alfa = 2 * s.Pi - a;
        if (Ry < 0 && Rx < 0) Alfa = s.Pi + a;
        s.Alfa = Alfa;
    }

    // The size of the force along the line to the proton, not a signed coordinate force.
    // Fk is 0 before the law's force is formed, also when forming it fails.
    Leave<LeavesAll>(s.Fk, 0);
    const Real Fk = RestoringForce2(SelectedRestoringLaw(panel), s.k, s.kqq, Rf);
    Leave<LeavesAll>(s.Fk, Fk);

    const Real Fw = ExternalForce(SelectedExternalLaw(panel), s.F0, s.w0, s.Tc);
    Leave<LeavesAll>(s.Fw, Fw);

    const Real FkX = TimesUnit(-Fk, Cos(Alfa));
    Leave<LeavesAll>(s.FkX, FkX);
    const Real FkY = TimesUnit(-Fk, Sin(Alfa));
    Leave<LeavesAll>(s.FkY, FkY);

    CopyVelocities(s);
    StorePair(s.Dif[5], 0, 0);
    // The proton recoils with its rest mass, pushed by -Fw and the reaction of Fk. The first of
    // each pair is stored on its own as well, so that a failure of the second leaves it formed.
    if (panel.Ticked(Check3)) {
        const Real d5 = -(Fw + FkX) / s.mp;
        s.Dif[5] = d5;
        StorePair(s.Dif[5], d5, -FkY / s.mp);
    }
    const Real d7 = (Fw + FkX) / mc;
    s.Dif[7] = d7;
    StorePair(s.Dif[7], d7, FkY / mc);
}

}  // namespace

void Diffur1(RunState& s, const Panel& panel) {
    OneCoordinate(s, panel);
}
void Diffur2(RunState& s, const Panel& panel) {
    TwoCoordinates(s, panel);
}
void Diffur1(RunState& s, const BatchPanel& panel) {
    OneCoordinate(s, panel);
}
void Diffur2(RunState& s, const BatchPanel& panel) {
    TwoCoordinates(s, panel);
}
void Diffur2Stage(RunState& s, const BatchPanel& panel) {
    TwoCoordinates<false>(s, panel);
}

}  // namespace velmot
