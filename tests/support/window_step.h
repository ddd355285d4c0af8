#pragma once
#include "core/derivatives.h"
#include "core/integrate_step.h"
#include "core/integrator.h"
#include "core/panel.h"

namespace velmot {

// One integration with the given equations at every evaluation: Euler's method when "Эйлер" is
// ticked, otherwise RK4 as written, so that the evaluations can be watched, and the reference a
// step of the step cycle is held to.
template <typename P, typename Equations>
inline void WindowStep(RunState& s, const P& panel, Equations&& equations) {
    if (panel.Ticked(Check1))
        EulerStep(s, equations);
    else if (HeldProton(s, panel))
        Rk4Step<true>(s, equations);
    else
        Rk4Step(s, equations);
}
// The step cycle's own integration (IntegrateStep). On a window-less panel (TestPanel) its
// reads are bound when the step is compiled, and RK4's stage evaluations leave out what the last
// one forms again, as in a run without a window; through a Panel they are virtual, as on the
// window.
template <typename P>
inline void WindowStep(RunState& s, const P& panel) {
    IntegrateStep(s, panel);
}

}  // namespace velmot
