#pragma once
#include "control/experiment.h"
#include "core/panel.h"
#include "setup/setup.h"

namespace velmot {

// Puts a set-up into the window as the user would: the coordinate count first, clicked so that
// its handler runs (two coordinates enable the Coulomb law before the restoring force is
// chosen), then the other frames, the check boxes and the box texts, each text with its
// separators exchanged for the locale's when the set-up was typed in another. Controls the
// set-up does not name keep what they show. Nothing is started, stopped or drawn: a run that
// is going on meets the new choices and texts at its next step, as it would typed ones.
void ApplySetup(const Setup& setup, Panel& panel, Experiment& experiment);

// A set-up file as read: applied when it is sound; otherwise the window's message box says
// what is wrong and on which line, naming the file, and nothing changes. Returns whether the
// set-up was applied.
bool LoadSetup(const SetupReading& reading, std::string_view fileName, Panel& panel,
               Experiment& experiment);

}  // namespace velmot
