#pragma once
#include <array>

#include "core/panel.h"
#include "core/run_state.h"

namespace velmot::bench {

using State = std::array<double, 8>;  // Y[1..8] at 0..7

// Diffur1 and Diffur2 on plain doubles, in the same statement order, with the same reads of
// the panel.
struct PlainSystem {
    const Panel* panel = nullptr;
    double F0 = 0, w0 = 0, k = 0, kqq = 0, m = 0, mp = 0, Vc = 0, Pi = 0, mc = 0;
    double Xp = 0, Yp = 0, Xe = 0, Ye = 0, VXe = 0, VYe = 0;
    double Ve = 0, Rx = 0, Ry = 0, Rf = 0, Alfa = 0, Fw = 0, Fk = 0, FkX = 0, FkY = 0;

    // The run's constants and panel, and its Y[1..8] into y, as plain doubles.
    void Take(const RunState& s, const Panel& onPanel, State& y);

    void External(double t);
    void One(const State& y, State& d, double t);
    void Two(const State& y, State& d, double t);
    void Evaluate(const State& y, State& d, double t);
};

}  // namespace velmot::bench
