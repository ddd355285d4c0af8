// The peer's equations, in a file of their own that sees the panel only as the interface, as
// derivatives.cpp does: the panel reads stay real virtual calls and the derivative function one
// out-of-line call per evaluation, on both sides of the comparison.
#include "plain_equations.h"

#include <cmath>

namespace velmot::bench {

void PlainSystem::Take(const RunState& s, const Panel& onPanel, State& y) {
    panel = &onPanel;
    F0 = s.F0.value();
    w0 = s.w0.value();
    k = s.k.value();
    kqq = s.kqq.value();
    m = s.m.value();
    mp = s.mp.value();
    Vc = s.Vc.value();
    Pi = s.Pi.value();
    mc = s.mc.value();
    for (int i = 1; i <= 8; ++i) y[i - 1] = s.Y[i].value();
}

// Inlined into both callers, as derivatives.cpp inlines its external force.
[[gnu::always_inline]] inline void PlainSystem::External(double t) {
    const double phase = w0 * t;
    if (panel->Selected(Option6))
        Fw = F0;
    else if (panel->Selected(Option5))
        Fw = F0 * std::cos(phase);
    else
        Fw = F0 * std::sin(phase);
}

void PlainSystem::One(const State& y, State& d, double t) {
    Xe = y[2];
    Ye = y[3];
    VXe = y[6];
    VYe = y[7];
    Fk = 0;
    if (panel->Selected(Option9)) Fk = -k * Xe;
    if (panel->Selected(Option11)) Fk = -(Xe > 0 ? 1.0 : Xe < 0 ? -1.0 : 0.0) * k * Xe * Xe;
    External(t);
    d[0] = y[4];
    d[1] = y[5];
    d[2] = y[6];
    d[3] = y[7];
    d[4] = 0;
    d[5] = 0;
    d[6] = (Fw + Fk) / mc;
    d[7] = 0;
}

void PlainSystem::Two(const State& y, State& d, double t) {
    Xp = y[0];
    Yp = y[1];
    Xe = y[2];
    Ye = y[3];
    VXe = y[6];
    VYe = y[7];
    Ve = std::sqrt(VXe * VXe + VYe * VYe);
    Rx = Xe - Xp;
    Ry = Ye - Yp;
    Rf = std::sqrt(Rx * Rx + Ry * Ry);
    mc = m;
    if (panel->Ticked(Check4)) mc = m / std::pow(1 - Ve * Ve / (Vc * Vc), 0.5);
    if (Rx != 0) {
        const double a = std::fabs(std::atan(Ry / Rx));
        if (Ry >= 0 && Rx > 0) Alfa = a;
        if (Ry >= 0 && Rx < 0) Alfa = Pi - a;
        if (Ry < 0 && Rx > 0) Alfa = 2 * Pi - a;
        if (Ry < 0 && Rx < 0) Alfa = Pi + a;
    }
    Fk = 0;
    if (panel->Selected(Option9)) Fk = k * Rf;
    if (panel->Selected(Option10)) Fk = kqq / Rf / Rf;
    if (panel->Selected(Option11)) Fk = k * Rf * Rf;
    External(t);
    FkX = -Fk * std::cos(Alfa);
    FkY = -Fk * std::sin(Alfa);
    d[0] = y[4];
    d[1] = y[5];
    d[2] = y[6];
    d[3] = y[7];
    d[4] = 0;
    d[5] = 0;
    if (panel->Ticked(Check3)) {
        d[4] = -(Fw + FkX) / mp;
        d[5] = -FkY / mp;
    }
    d[6] = (Fw + FkX) / mc;
    d[7] = FkY / mc;
}

void PlainSystem::Evaluate(const State& y, State& d, double t) {
    if (panel->Selected(Option1)) One(y, d, t);
    if (panel->Selected(Option2)) Two(y, d, t);
}

}  // namespace velmot::bench
