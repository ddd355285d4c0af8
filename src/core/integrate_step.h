#pragma once
#include <type_traits>

#include "core/batch_panel.h"
#include "core/batch_rk4.h"
#include "core/derivatives.h"
#include "core/integrator.h"
#include "core/panel.h"
#include "core/run_state.h"

namespace velmot {

// One integration of the step cycle: Euler's method when «Эйлер» is ticked, otherwise RK4, over
// the equations with the force laws selected on the panel at every evaluation. The method is
// chosen once a step. On a window-less panel (of any class derived from BatchPanel) RK4 takes
// one coordinate with its stages in registers (Rk4StepOnBatchPanel), two with stage evaluations
// that leave out what its last one forms again and the electron's velocity and acceleration in
// registers (Rk4StepTwoOnBatchPanel); the window's step is RK4 as written.
template <typename P>
inline void IntegrateStep(RunState& s, const P& panel) {
    const auto equations = [&panel](RunState& run) { Evaluate(run, panel); };
    if (panel.Ticked(Check1)) {
        EulerStep(s, equations);
        return;
    }
    // With the proton held, the same step without the proton's arithmetic.
    const bool held = HeldProton(s, panel);
    if constexpr (std::is_base_of_v<BatchPanel, P>) {
        if (!panel.Selected(Option2)) {
            Rk4StepOnBatchPanel(s, panel, held);
            return;
        }
        Rk4StepTwoOnBatchPanel(s, panel, held);
    } else {
        if (held)
            Rk4Step<true>(s, equations);
        else
            Rk4Step(s, equations);
    }
}

}  // namespace velmot
