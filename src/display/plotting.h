#pragma once
#include "core/panel.h"
#include "core/run_state.h"

namespace velmot {

// Display steps: move the marks on the plane view and add one sample of each chart trace.
void PlotStep2(RunState& s, Panel& panel);
void PlotStep1(RunState& s, Panel& panel);

}  // namespace velmot
