#pragma once
#include "core/batch_panel.h"
#include "core/run_state.h"

namespace velmot {

// RK4 in one coordinate on the window-less panel (any class derived from BatchPanel): the step
// as Rk4Step takes it with Evaluate, the same operations in the same order on the same values,
// so the same results to the bit, but with the stage states and the derivatives passed from one
// stage to the next in registers, where Rk4Step stores them in the run state and the next stage
// loads them straight back (a store and a load on the chain from each stage to the next, two
// fifths of the spring's step). What the step leaves in the run state it stores as it forms it:
// Y0 and the increments K1..K4 at once, the new Y, Dif, Tc and the last evaluation's quantities
// at its end. Every operation is guarded as in Rk4Step; a step that fails is taken again from
// its start with Rk4Step, so that what it leaves is what that step leaves. With held the
// proton cannot move (HeldProton) and its components are not formed. For "1" selected, or
// neither of "1" and "2".
void Rk4StepOnBatchPanel(RunState& s, const BatchPanel& panel, bool held);

// RK4 in two coordinates on the window-less panel: the step as Rk4Step takes it with Evaluate,
// the same operations in the same order on the same values, with stage evaluations that leave
// out what the last one forms again (Diffur2StageAt), and the electron's velocity and
// acceleration handed from one stage to the next in registers. They are the chain from each
// stage to the next through the Lorentz mass (a root and a power of the speed at every
// evaluation); stored and loaded straight back they lengthened it by two store-to-load delays
// an evaluation. A step that fails is taken again from its start with Rk4Step, so that what it
// leaves is what that step leaves. With held the proton cannot move (HeldProton). For "2".
void Rk4StepTwoOnBatchPanel(RunState& s, const BatchPanel& panel, bool held);

}  // namespace velmot
