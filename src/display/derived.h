#pragma once
#include "core/panel.h"
#include "core/run_state.h"

namespace velmot {

// Two coordinates, every step: the angle in degrees and the revolution frequency wT measured
// at the electron's passes through the window 0..5 degrees.
void TrackRevolution(RunState& s);
// Display steps: positions, speeds, the Lorentz mass, the energy changes and wk.
void DeriveQuantities2(RunState& s, const Panel& panel);
void DeriveQuantities1(RunState& s, const Panel& panel);

}  // namespace velmot
