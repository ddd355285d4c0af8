#include "core/derivatives.h"

#include <cstring>
#include <type_traits>

#include "core/controls.h"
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

// The quantities Diffur2 forms beside Dif, by the run state's names. A stage evaluation of an
// RK4 step forms them here, on the stack, where the compiler keeps them in registers or drops
// them: the step's last evaluation forms them again and leaves them in the run state.
struct StageQuantities {
    Real Xp, Yp, Xe, Ye, VXe, VYe, Ve, Rx, Ry, Rf, mc, Alfa, Fk, Fw, FkX, FkY;
};

// q is where the quantities go: the run state itself (every evaluation outside an RK4 step's
// stages), or a StageQuantities. Everything else is read from and written to the run state.
template <typename P, typename Quantities>
[[gnu::always_inline]] inline void TwoCoordinates(RunState& s, Quantities& q, const P& panel) {
    q.Xp = s.Y[1];
    q.Yp = s.Y[2];
    q.Xe = s.Y[3];
    q.Ye = s.Y[4];
    q.VXe = s.Y[7];
    q.VYe = s.Y[8];

    // A stage evaluation leaves out the speed's root where the Lorentz mass does not take it:
    // the root of a finite sum of squares cannot fail, and the sum is still formed and checked.
    const Real speedSquared = q.VXe * q.VXe + q.VYe * q.VYe;
    if (!std::is_same_v<Quantities, StageQuantities> || panel.Ticked(Check4))
        q.Ve = Sqrt(speedSquared);

    q.Rx = q.Xe - q.Xp;
    q.Ry = q.Ye - q.Yp;
    q.Rf = Sqrt(q.Rx * q.Rx + q.Ry * q.Ry);

    q.mc = s.m;
    if (panel.Ticked(Check4)) q.mc = LorentzMass(s.m, q.Ve * q.Ve, s.Vc);

    // On the vertical through the proton atan(Ry/Rx) cannot be formed; the angle of the
    // previous evaluation is kept, so the force keeps its last direction.
    if (q.Rx != 0) {
        const Real a = Abs(Atan(q.Ry / q.Rx));
        if (q.Ry >= 0 && q.Rx > 0) q.Alfa = a;
        if (q.Ry >= 0 && q.Rx < 0) q.Alfa = s.Pi - a;
        if (q.Ry < 0 && q.Rx > 0) q.Alfa = 2 * s.Pi - a;
        if (q.Ry < 0 && q.Rx < 0) q.Alfa = s.Pi + a;
    }

    // The size of the force along the line to the proton, not a signed coordinate force.
    q.Fk = 0;
    q.Fk = RestoringForce2(SelectedRestoringLaw(panel), s.k, s.kqq, q.Rf);

    q.Fw = ExternalForce(SelectedExternalLaw(panel), s.F0, s.w0, s.Tc);

    q.FkX = TimesUnit(-q.Fk, Cos(q.Alfa));
    q.FkY = TimesUnit(-q.Fk, Sin(q.Alfa));

    CopyVelocities(s);
    StorePair(s.Dif[5], 0, 0);
    // The proton recoils with its rest mass, pushed by -Fw and the reaction of Fk. The first of
    // each pair is stored on its own as well, so that a failure of the second leaves it formed.
    if (panel.Ticked(Check3)) {
        s.Dif[5] = -(q.Fw + q.FkX) / s.mp;
        StorePair(s.Dif[5], s.Dif[5], -q.FkY / s.mp);
    }
    s.Dif[7] = (q.Fw + q.FkX) / q.mc;
    StorePair(s.Dif[7], s.Dif[7], q.FkY / q.mc);
}

template <typename P>
void TwoCoordinates(RunState& s, const P& panel) {
    TwoCoordinates(s, s, panel);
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
    // Only Dif and the angle are left, the angle because the next evaluation keeps it on the
    // vertical through the proton.
    StageQuantities q;
    q.Alfa = s.Alfa;
    TwoCoordinates(s, q, panel);
    s.Alfa = q.Alfa;
}

}  // namespace velmot
