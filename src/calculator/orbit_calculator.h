#pragma once
#include "core/panel.h"
#include "core/run_state.h"

namespace velmot {

// The Click handler of Command7 ("L0, нм=f(n,k)="): a circular orbit whose revolution frequency
// matches a spectral line. An input it cannot compute shows the input message (as Start does) and
// changes no box and no field.
void CalculateOrbit(RunState& s, Panel& panel);

}  // namespace velmot
