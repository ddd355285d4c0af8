#pragma once
#include "core/panel.h"
#include "core/run_state.h"

namespace velmot {

// Display steps: move the marks on the plane view and add one sample of each chart trace.
void PlotStep2(RunState& s, Panel& panel);
void PlotStep1(RunState& s, Panel& panel);

// Start, one coordinate and "F=0": the exact free motion from rest under the external force
// chosen, across one sweep of the chart (red the coordinate, green the force), to compare the
// numerical solution with. Leaves Tchart, Xe and Fw at the last point.
void PlotExactSolution1(RunState& s, Panel& panel);

}  // namespace velmot
