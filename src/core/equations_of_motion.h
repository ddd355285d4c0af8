#pragma once
#include <cstring>
#include <type_traits>

#include "core/derivatives.h"
#include "core/laws.h"
#include "core/panel.h"
#include "core/run_state.h"
#include "core/store_pair.h"

// The equations of motion, written once: one evaluation reads the state y at the time tc and
// fills the derivative d, leaving the quantities it forms in q. The derivative functions
// (core/derivatives.h) pass the run state's own Y, Tc and Dif, and the run state or, for a
// stage evaluation, quantities on the stack as q; the window-less panel's RK4 step in one
// coordinate (core/batch_rk4.h) passes arrays of its own, which the compiler keeps in
// registers. The run state gives the constants.
namespace velmot::equations {

// The quantities an evaluation forms beside d, by the run state's names.
struct Quantities1 {
    Real Xe, Ye, VXe, VYe, Fk, Fw;
};
struct Quantities2 {
    Real Xp, Yp, Xe, Ye, VXe, VYe, Ve, Rx, Ry, Rf, mc, Alfa, Fk, Fw, FkX, FkY;
};

// How d is written. The run state's Dif in pairs, d[1] with d[2] and so on, each by one store,
// as the steppers read it (StorePair); a step's own array (Local) component by component, so
// that the compiler keeps it in registers.
template <bool Local>
[[gnu::always_inline]] inline void WritePair(Real (&d)[10], int i, Real a, Real b) {
    if constexpr (Local) {
        d[i] = a;
        d[i + 1] = b;
    } else {
        StorePair(d[i], a.value(), b.value());
    }
}

// d[1..4] = y[5..8]: the derivatives of the positions are the velocities.
template <bool Local>
[[gnu::always_inline]] inline void CopyVelocities(const Real (&y)[10], Real (&d)[10]) {
    if constexpr (Local) {
        d[1] = y[5];
        d[2] = y[6];
        d[3] = y[7];
        d[4] = y[8];
    } else {
        std::memcpy(&d[1], &y[5], 4 * sizeof(Real));
    }
}

// The compiler takes a sine and a cosine of one angle in one call, which leaves them in memory
// by an 8-byte store each. Read back as one 16-byte pair, as the compiler would to multiply
// both at once, they could not be taken from those stores in flight and the read would wait
// until both reach the cache, on the chain from one evaluation to the next; each is read on
// its own.
[[gnu::always_inline]] inline Real Alone(Real x) {
    double v = x.value();
#if defined(__SSE2__)
    asm("" : "+x"(v));
#endif
    return Real::Finite(v);
}

// y[i] and y[i + 1] by one 16-byte load, where a step has stored them by one store: a load of
// the second alone is not taken from such a store in flight and waits until it reaches the
// cache. (Where they were stored one by one, the pair load waits likewise: so only Paired.)
[[gnu::always_inline]] inline void ReadPair(const Real (&y)[10], int i, Real& a, Real& b) {
    RealPair p;
    std::memcpy(&p, &y[i], sizeof p);
#if defined(__SSE2__)
    asm("" : "+x"(p));
#endif
    a = Real::Finite(p[0]);
    b = Real::Finite(p[1]);
}

// One coordinate: the point on the x axis.
template <bool Local, typename P, typename Q>
[[gnu::always_inline]] inline void OneCoordinate(const RunState& s, const Real (&__restrict y)[10],
                                                 const Real& tc, Real (&__restrict d)[10], Q& q,
                                                 const P& panel) {
    q.Xe = y[3];
    q.Ye = y[4];
    q.VXe = y[7];
    q.VYe = y[8];

    // The Coulomb option is not read here: with it still selected from a two-coordinate run
    // the point feels no restoring force.
    // Fk is 0 before the law's force is formed, also when forming it fails.
    q.Fk = 0;
    q.Fk = RestoringForce1(SelectedRestoringLaw1(panel), s.k, q.Xe);

    // Formed after the restoring force.
    q.Fw = ExternalForce(SelectedExternalLaw(panel), s.F0, s.w0, tc);

    CopyVelocities<Local>(y, d);
    WritePair<Local>(d, 5, 0, 0);
    // mc is whatever Start, a display step or the calculator left; 0 before any of them.
    WritePair<Local>(d, 7, (q.Fw + q.Fk) / s.mc, 0);
}

// Two coordinates: the electron about the proton. q.Alfa holds the angle of the evaluation
// before, which this one keeps on the vertical through the proton. The electron's velocity
// (y[7], y[8]) comes as vxe and vye, so that a step can hand it over in registers, and its
// acceleration (d[7], d[8]) is returned as well as stored. With Paired the step has stored the
// positions in pairs, and they are read so. d is the run state's Dif, written in pairs.
template <bool Paired = false, typename P, typename Q>
[[gnu::always_inline]] inline ElectronAcceleration TwoCoordinates(
    const RunState& s, const Real (&__restrict y)[10], Real vxe, Real vye, const Real& tc,
    Real (&__restrict d)[10], Q& q, const P& panel) {
    if constexpr (Paired) {
        ReadPair(y, 1, q.Xp, q.Yp);
        ReadPair(y, 3, q.Xe, q.Ye);
    } else {
        q.Xp = y[1];
        q.Yp = y[2];
        q.Xe = y[3];
        q.Ye = y[4];
    }
    q.VXe = vxe;
    q.VYe = vye;

    // A stage evaluation leaves out the speed's root where the Lorentz mass does not take it:
    // the root of a finite sum of squares cannot fail, and the sum is still formed and checked.
    const Real speedSquared = q.VXe * q.VXe + q.VYe * q.VYe;
    if (!std::is_same_v<Q, Quantities2> || panel.Ticked(Check4)) q.Ve = Sqrt(speedSquared);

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

    q.Fw = ExternalForce(SelectedExternalLaw(panel), s.F0, s.w0, tc);

    q.FkX = TimesUnit(-q.Fk, Alone(Cos(q.Alfa)));
    q.FkY = TimesUnit(-q.Fk, Alone(Sin(q.Alfa)));

    CopyVelocities<false>(y, d);
    WritePair<false>(d, 5, 0, 0);
    // The proton recoils with its rest mass, pushed by -Fw and the reaction of Fk. The first of
    // each pair is stored on its own as well, so that a failure of the second leaves it formed.
    if (panel.Ticked(Check3)) {
        d[5] = -(q.Fw + q.FkX) / s.mp;
        WritePair<false>(d, 5, d[5], -q.FkY / s.mp);
    }
    const Real ax = (q.Fw + q.FkX) / q.mc;
    d[7] = ax;
    const Real ay = q.FkY / q.mc;
    WritePair<false>(d, 7, ax, ay);
    return {ax, ay};
}

}  // namespace velmot::equations
