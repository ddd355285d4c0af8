#pragma once
#include "panel.h"
#include "run_state.h"

namespace velmot {

// Advances Y by one step of h, by Euler's method when Check1 is ticked, otherwise by RK4. Moves
// Tc through the stage times but leaves T alone. After a failure nothing is restored: Y may
// hold a partly formed stage state.
void Integrate(RunState& s, const Panel& panel);

}  // namespace velmot
