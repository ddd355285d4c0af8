#pragma once
#include "core/derivatives.h"
#include "core/integrator.h"
#include "core/panel.h"

namespace velmot {

// One integration as the step cycle makes it: Euler's method when "Эйлер" is ticked, otherwise
// RK4, over the window's equations with the force laws selected on the panel.
// The equations may be given, to watch the evaluations.
template <typename P, typename Equations>
inline void WindowStep(RunState& s, const P& panel, Equations&& equations) {
    if (panel.Ticked(Check1))
        EulerStep(s, equations);
    else if (HeldProton(s, panel))
        Rk4Step<true>(s, equations);
    else
        Rk4Step(s, equations);
}
// On a window-less panel (TestPanel) its reads are bound when the step is compiled, as in a
// run without a window; through a Panel they are virtual, as on the window.
template <typename P>
inline void WindowStep(RunState& s, const P& panel) {
    WindowStep(s, panel, [&panel](RunState& state) { Evaluate(state, panel); });
}

}  // namespace velmot
