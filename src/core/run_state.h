#pragma once
#include <cstdint>

#include "core/half_power.h"
#include "core/real.h"

namespace velmot {

// The one record that every calculation works on. Fields carry the physics symbols of the
// window's labels; every field is zero when the record is created. Arrays have ten elements
// of which indices 1..8 are used: Xp, Yp, Xe, Ye, VXp, VYp, VXe, VYe.
struct RunState {
    // Constants, set at load.
    std::int32_t TickMs = 0;  // step timer interval, ms
    Real Vc;                  // speed of light, m/s
    Real RL;                  // Rydberg constant, 1/m
    Real qe;                  // charge of the moving point, C
    Real qp;                  // proton charge, C
    Real kq;                  // Coulomb constant
    Real kqq;                 // Coulomb product kq*qe*qp
    Real Pi;                  // 3.141592654, the ten-digit value used everywhere
    Real m;                   // rest mass of the moving point, kg
    Real mp;                  // proton mass, kg

    // Experiment inputs.
    Real k, F0, w0, R0, h0, h, Mt, Mx, ME, MF, dY;
    std::int16_t NC = 0;
    std::int32_t NCfile = 0;

    // State vector, its derivative and the RK4 workspace.
    Real Y[10], Dif[10], Y0[10], K1[10], K2[10], K3[10], K4[10];

    // Named copies of the state vector.
    Real Xp, Yp, Xe, Ye, VXp, VYp, VXe, VYe;

    // Forces of the last derivative evaluation.
    Real Fw, Fk, FkX, FkY;

    // Geometry, speeds and mass.
    Real Rx, Ry, Rf, R, Alfa, AlfaDeg, Ve, Vp, V0, mc;

    // Energies.
    Real Ek0, dEk, dEp, dE;

    // Frequencies and the orbit calculator's results. wk, the natural frequency, is formed when
    // it is read (HalfPower).
    Real wT;
    HalfPower wk;
    Real wv, kw, L0;
    std::int16_t n = 0;
    std::int16_t kLevel = 0;

    // Time.
    Real T, Tc, Tchart, TRev, TPrev5;

    // Counters.
    std::int16_t ShowCount = 0;
    std::int32_t RecCount = 0;

    // Plot memory, in centimetres of the plane view.
    Real PXp, PYp, PXe, PYe, PXe0, PYe0;
};

// The load-time constants, in the order TickMs, Vc, RL, qe, qp, kq, kqq, Pi, m, mp.
void SetConstants(RunState& s);

}  // namespace velmot
