#pragma once
#include "core/derivatives.h"
#include "core/integrator.h"
#include "core/panel.h"

namespace velmot {

// One integration as the step cycle makes it: Euler's method when "Эйлер" is ticked, otherwise
// RK4, over the window's equations with the force laws selected on the panel.
inline void WindowStep(RunState& s, const Panel& panel) {
    const auto equations = [&panel](RunState& state) { Evaluate(state, panel); };
    if (panel.Ticked(Check1))
        EulerStep(s, equations);
    else
        Rk4Step(s, equations);
}

}  // namespace velmot
