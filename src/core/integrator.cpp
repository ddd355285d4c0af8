#include "integrator.h"

#include "derivatives.h"

namespace velmot {
namespace {

// Both options are read at every evaluation, Option1 first; one of them is selected.
inline void Evaluate(RunState& s, const Panel& panel) {
    if (panel.Selected(Option1)) Diffur1(s, panel);
    if (panel.Selected(Option2)) Diffur2(s, panel);
}

}  // namespace

void Integrate(RunState& s, const Panel& panel) {
    if (panel.Ticked(Check1)) {
        s.Tc = s.T;
        Evaluate(s, panel);
        for (int i = 1; i <= 8; ++i) s.Y[i] = s.h * s.Dif[i] + s.Y[i];
        return;
    }

    s.Tc = s.T;
    for (int i = 1; i <= 8; ++i) s.Y0[i] = s.Y[i];
    Evaluate(s, panel);
    for (int i = 1; i <= 8; ++i) {
        s.K1[i] = s.h * s.Dif[i];
        s.Y[i] = s.K1[i] / 2 + s.Y0[i];
    }
    s.Tc = s.h / 2 + s.T;
    Evaluate(s, panel);
    for (int i = 1; i <= 8; ++i) {
        s.K2[i] = s.h * s.Dif[i];
        s.Y[i] = s.K2[i] / 2 + s.Y0[i];
    }
    Evaluate(s, panel);
    for (int i = 1; i <= 8; ++i) {
        s.K3[i] = s.h * s.Dif[i];
        s.Y[i] = s.Y0[i] + s.K3[i];
    }
    s.Tc = s.T + s.h;
    Evaluate(s, panel);
    for (int i = 1; i <= 8; ++i) s.K4[i] = s.h * s.Dif[i];
    for (int i = 1; i <= 8; ++i)
        s.Y[i] = (2 * s.K2[i] + s.K1[i] + 2 * s.K3[i] + s.K4[i]) / 6 + s.Y0[i];
}

}  // namespace velmot
