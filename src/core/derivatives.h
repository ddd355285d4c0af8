#pragma once
#include "core/batch_panel.h"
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

}  // namespace velmot
