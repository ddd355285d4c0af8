/*
 * Carries a set-up that has been read over to the panel's controls. LoadSetup lets only a sound
 * reading through to ApplySetup, which treats each field as optional and writes just those that
 * hold a value.
 */
#include "control/setup_apply.h"

namespace velmot {

void ApplySetup(const Setup& setup, Panel& panel, Experiment& experiment) {
    if (setup.coordinates) {
        panel.Select(*setup.coordinates);
        if (*setup.coordinates == Option2)
            experiment.Option2Click();
        else
            experiment.Option1Click();
    }
    if (setup.externalForce) panel.Select(*setup.externalForce);
    if (setup.restoringForce) panel.Select(*setup.restoringForce);
    for (const SetupCheck& c : SetupChecks())
        if (setup.checks[c.check]) panel.SetTicked(c.check, *setup.checks[c.check]);
    for (const SetupBox& b : SetupBoxes())
        if (setup.texts[b.box])
            panel.SetText(b.box, TextForLocale(setup, *setup.texts[b.box], panel.Locale()));
}

bool LoadSetup(const SetupReading& reading, std::string_view fileName, Panel& panel,
               Experiment& experiment) {
    if (!reading.ok()) {
        // The error is dereferenced only here, after ok() has returned false.
        panel.ShowMessage(reading.error->Message(fileName));
        return false;
    }
    ApplySetup(reading.setup, panel, experiment);
    return true;
}

}  // namespace velmot
