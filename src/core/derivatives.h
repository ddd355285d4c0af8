#pragma once
#include <cstdint>

#include "core/batch_panel.h"
#include "core/bit_cast.h"
#include "core/panel.h"
#include "core/run_state.h"

namespace velmot {

// One evaluation of the equations of motion at Y and Tc, with the force laws selected on the
// panel at this call. Both fill Dif and leave the forces (and Diffur2 the geometry and the
// effective mass) in the run state. Compiled for the window's Panel and for the window-less
// BatchPanel (and any panel derived from it), whose reads then inline: the same formulas, the
// same results to the bit.
void Diffur1(RunState& s, const Panel& panel);  // one coordinate: the point on the x axis
void Diffur2(RunState& s, const Panel& panel);  // two coordinates: electron about the proton
void Diffur1(RunState& s, const BatchPanel& panel);
void Diffur2(RunState& s, const BatchPanel& panel);
// The electron's acceleration, Dif[7] and Dif[8], as an evaluation in two coordinates forms it.
struct ElectronAcceleration {
    Real x, y;
};
// Diffur2 on the window-less panel with the electron's velocity, Y[7] and Y[8], handed over
// as vxe and vye and its acceleration returned beside Dif, so that an RK4 step passes them
// from one stage to the next in registers (core/batch_rk4.h). With Stage in the name, for a
// stage evaluation: the same operations, so the same Dif and the same failures, but of the
// quantities it forms it leaves only the angle in the run state; the step's last evaluation
// forms and leaves them all. It leaves out the speed's square root where the Lorentz mass does
// not take it, which cannot fail.
ElectronAcceleration Diffur2At(RunState& s, const BatchPanel& panel, Real vxe, Real vye);
ElectronAcceleration Diffur2StageAt(RunState& s, const BatchPanel& panel, Real vxe, Real vye);

// The window's equations of motion: Diffur1 when "1" is selected, then Diffur2 when "2" is.
// Both options are read at every evaluation, Option1 first; one of them is selected. Inline,
// so that a stepper's call of it goes straight to the derivative function; a window-less
// panel (of any class derived from BatchPanel) takes the overload whose reads are bound.
template <typename P>
inline void EvaluateOn(RunState& s, const P& panel) {
    if (panel.Selected(Option1)) Diffur1(s, panel);
    if (panel.Selected(Option2)) Diffur2(s, panel);
}
inline void Evaluate(RunState& s, const Panel& panel) {
    EvaluateOn(s, panel);
}
inline void Evaluate(RunState& s, const BatchPanel& panel) {
    EvaluateOn(s, panel);
}

// Whether the proton cannot move in the coming step: the equations hold it (one coordinate, or
// "p" unticked), so Dif[5] and Dif[6] are +0 at every evaluation; it is at rest, Y[5] and Y[6]
// +0; and neither of its coordinates is -0, which adding a zero increment would turn into +0.
// Each of its components then keeps its value to the bit through an RK4 step.
template <typename P>
inline bool HeldProton(const RunState& s, const P& panel) {
    constexpr std::uint64_t kMinusZero = std::uint64_t{1} << 63;
    if (panel.Selected(Option2) && panel.Ticked(Check3)) return false;
    return BitCast<std::uint64_t>(s.Y[5].value()) == 0 &&
           BitCast<std::uint64_t>(s.Y[6].value()) == 0 &&
           BitCast<std::uint64_t>(s.Y[1].value()) != kMinusZero &&
           BitCast<std::uint64_t>(s.Y[2].value()) != kMinusZero;
}

}  // namespace velmot
