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

template <typename P>
void TwoCoordinates(RunState& s, const P& panel) {
    s.Xp = s.Y[1];
    s.Yp = s.Y[2];
    s.Xe = s.Y[3];
    s.Ye = s.Y[4];
    s.VXe = s.Y[7];
    s.VYe = s.Y[8];

    s.Ve = Sqrt(s.VXe * s.VXe + s.VYe * s.VYe);

    s.Rx = s.Xe - s.Xp;
    s.Ry = s.Ye - s.Yp;
    s.Rf = Sqrt(s.Rx * s.Rx + s.Ry * s.Ry);

    s.mc = s.m;
    if (panel.Ticked(Check4)) s.mc = LorentzMass(s.m, s.Ve * s.Ve, s.Vc);

    // On the vertical through the proton atan(Ry/Rx) cannot be formed; the angle of the
    // previous evaluation is kept, so the force keeps its last direction.
    if (s.Rx != 0) {
        const Real a = Abs(Atan(s.Ry / s.Rx));
        if (s.Ry >= 0 && s.Rx > 0) s.Alfa = a;
        if (s.Ry >= 0 && s.Rx < 0) s.Alfa = s.Pi - a;
        if (s.Ry < 0 && s.Rx > 0) s.Alfa = 2 * s.Pi - a;
        if (s.Ry < 0 && s.Rx < 0) s.Alfa = s.Pi + a;
    }

    // The size of the force along the line to the proton, not a signed coordinate force.
    s.Fk = 0;
    s.Fk = RestoringForce2(SelectedRestoringLaw(panel), s.k, s.kqq, s.Rf);

    s.Fw = ExternalForce(SelectedExternalLaw(panel), s.F0, s.w0, s.Tc);

    s.FkX = TimesUnit(-s.Fk, Cos(s.Alfa));
    s.FkY = TimesUnit(-s.Fk, Sin(s.Alfa));

    CopyVelocities(s);
    StorePair(s.Dif[5], 0, 0);
    // The proton recoils with its rest mass, pushed by -Fw and the reaction of Fk. The first of
    // each pair is stored on its own as well, so that a failure of the second leaves it formed.
    if (panel.Ticked(Check3)) {
        s.Dif[5] = -(s.Fw + s.FkX) / s.mp;
        StorePair(s.Dif[5], s.Dif[5], -s.FkY / s.mp);
    }
    s.Dif[7] = (s.Fw + s.FkX) / s.mc;
    StorePair(s.Dif[7], s.Dif[7], s.FkY / s.mc);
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

}  // namespace velmot
