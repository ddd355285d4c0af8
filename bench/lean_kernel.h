#pragma once
#include <array>
#include <cmath>

#include "core/panel.h"
#include "core/run_state.h"

namespace velmot::bench {

// The second peer: the step's formulas on plain doubles, inline, with the panel's options read
// once when the run is taken and no by-product stored but those the next evaluation needs (the
// angle kept on the vertical through the proton, the moving mass). It gives Y bit for bit as the
// guarded step does (the benchmarks check that over 10^4 steps), so the difference between the
// two is what the guards and the step's structure cost: nothing else can go faster with these
// formulas in this statement order.
class LeanKernel {
  public:
    using Vector = std::array<double, 8>;  // Y[1..8] at 0..7

    void Take(const RunState& s, const Panel& panel) {
        one_ = panel.Selected(Option1);
        euler_ = panel.Ticked(Check1);
        proton_ = panel.Ticked(Check3);
        lorentz_ = panel.Ticked(Check4);
        law_ = panel.Selected(Option9)    ? 9
               : panel.Selected(Option10) ? 10
               : panel.Selected(Option11) ? 11
                                          : 0;
        force_ = panel.Selected(Option6) ? 6 : panel.Selected(Option5) ? 5 : 4;
        F0_ = s.F0.value();
        w0_ = s.w0.value();
        k_ = s.k.value();
        kqq_ = s.kqq.value();
        m_ = s.m.value();
        mp_ = s.mp.value();
        Vc_ = s.Vc.value();
        Pi_ = s.Pi.value();
        mc_ = s.mc.value();
        Alfa_ = s.Alfa.value();
        t_ = s.T.value();
        h_ = s.h.value();
        for (int i = 0; i < 8; ++i) y_[i] = s.Y[i + 1].value();
    }

    const Vector& Y() const { return y_; }
    double T() const { return t_; }

    // One step of the run's method, then T = T + h as the step cycle does.
    [[gnu::always_inline]] inline void Step() {
        if (euler_)
            EulerStep();
        else
            Rk4Step();
        t_ = t_ + h_;
    }

  private:
    [[gnu::always_inline]] inline void Rk4Step() {
        const Vector y0 = y_;
        Vector d, k1, k2, k3, y;
        Evaluate(y0, d, t_);
        for (int i = 0; i < 8; ++i) {
            k1[i] = h_ * d[i];
            y[i] = k1[i] / 2 + y0[i];
        }
        Evaluate(y, d, h_ / 2 + t_);
        for (int i = 0; i < 8; ++i) {
            k2[i] = h_ * d[i];
            y[i] = k2[i] / 2 + y0[i];
        }
        Evaluate(y, d, h_ / 2 + t_);
        for (int i = 0; i < 8; ++i) {
            k3[i] = h_ * d[i];
            y[i] = y0[i] + k3[i];
        }
        Evaluate(y, d, t_ + h_);
        for (int i = 0; i < 8; ++i) {
            const double k4 = h_ * d[i];
            y_[i] = (2 * k2[i] + k1[i] + 2 * k3[i] + k4) / 6 + y0[i];
        }
    }

    [[gnu::always_inline]] inline void EulerStep() {
        Vector d;
        Evaluate(y_, d, t_);
        for (int i = 0; i < 8; ++i) y_[i] = h_ * d[i] + y_[i];
    }

    [[gnu::always_inline]] inline double External(double t) const {
        const double phase = w0_ * t;
        if (force_ == 6) return F0_;
        if (force_ == 5) return F0_ * std::cos(phase);
        return F0_ * std::sin(phase);
    }

    [[gnu::always_inline]] inline void Evaluate(const Vector& y, Vector& d, double t) {
        if (one_) {
            const double xe = y[2];
            double fk = 0;
            if (law_ == 9) fk = -k_ * xe;
            if (law_ == 11) fk = -(xe > 0 ? 1.0 : xe < 0 ? -1.0 : 0.0) * k_ * xe * xe;
            const double fw = External(t);
            d = {y[4], y[5], y[6], y[7], 0, 0, (fw + fk) / mc_, 0};
            return;
        }
        const double vxe = y[6], vye = y[7];
        const double ve = std::sqrt(vxe * vxe + vye * vye);
        const double rx = y[2] - y[0], ry = y[3] - y[1];
        const double rf = std::sqrt(rx * rx + ry * ry);
        mc_ = m_;
        if (lorentz_) mc_ = m_ / std::pow(1 - ve * ve / (Vc_ * Vc_), 0.5);
        if (rx != 0) {
            const double a = std::fabs(std::atan(ry / rx));
            if (ry >= 0 && rx > 0) Alfa_ = a;
            if (ry >= 0 && rx < 0) Alfa_ = Pi_ - a;
            if (ry < 0 && rx > 0) Alfa_ = 2 * Pi_ - a;
            if (ry < 0 && rx < 0) Alfa_ = Pi_ + a;
        }
        double fk = 0;
        if (law_ == 9) fk = k_ * rf;
        if (law_ == 10) fk = kqq_ / rf / rf;
        if (law_ == 11) fk = k_ * rf * rf;
        const double fw = External(t);
        const double fkx = -fk * std::cos(Alfa_);
        const double fky = -fk * std::sin(Alfa_);
        d = {y[4], y[5], y[6], y[7], 0, 0, (fw + fkx) / mc_, fky / mc_};
        if (proton_) {
            d[4] = -(fw + fkx) / mp_;
            d[5] = -fky / mp_;
        }
    }

    bool one_ = false, euler_ = false, proton_ = false, lorentz_ = false;
    int law_ = 0, force_ = 6;
    double F0_ = 0, w0_ = 0, k_ = 0, kqq_ = 0, m_ = 0, mp_ = 0, Vc_ = 0, Pi_ = 0, mc_ = 0;
    double Alfa_ = 0, t_ = 0, h_ = 0;
    Vector y_{};
};

}  // namespace velmot::bench
