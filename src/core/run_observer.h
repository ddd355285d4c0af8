#pragma once
// The run as others follow it: the window's record of the rows and the CSV written as a run
// goes both hear of a run from the handlers through this.
#include "core/panel.h"
#include "core/run_state.h"

namespace velmot {

// Told of every successful Start, as the run's timer is enabled, and of every display step
// once its readouts are written. It may read the panel, never change it.
class RunObserver {
  public:
    virtual ~RunObserver() = default;
    virtual void RunStarted(const RunState& s, Panel& panel) = 0;
    virtual void DisplayStepShown(const RunState& s, const Panel& panel) = 0;
};

}  // namespace velmot
