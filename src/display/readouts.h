#pragma once
#include "core/panel.h"
#include "core/run_state.h"

namespace velmot {

// Display steps: the output boxes.
void ShowReadouts2(const RunState& s, Panel& panel);
void ShowReadouts1(const RunState& s, Panel& panel);

}  // namespace velmot
