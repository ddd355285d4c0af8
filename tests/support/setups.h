#pragma once
#include <string>

#include "control/experiment.h"
#include "runlog/run_log.h"
#include "setup/setup.h"
#include "support/test_panel.h"

namespace velmot::testing {

// Set-ups as a user makes them from the window's defaults; what a set-up leaves out keeps the
// value the window shows after load.

// One coordinate, F= --k*x with k = 1 N/m and m = 1 kg (one period is 2 pi s), from x = 1 m.
inline Setup SpringSetup(const std::string& h) {
    Setup setup;
    setup.coordinates = Option1;
    setup.restoringForce = Option9;
    setup.texts[Text3] = "1";
    setup.texts[Text8] = "1";
    setup.texts[Text16] = "1";
    setup.texts[Text18] = h;
    return setup;
}

// A spring the window's pictures show for some thousand steps (h = 0.01 s), as a set-up file.
inline constexpr char kShownSpringFile[] =
    "[Velmot]\nDecimalSeparator=.\nCoordinates=Option1\nRestoringForce=Option9\nCheck2=1\n"
    "Text4=0.5\nText8=1\nText11=1\nText12=0.5\nText15=3\nText16=1\nText18=0.01\nText22=0.5\n";

// The hydrogen orbit of the orbit calculator's defaults (n = 1, k = 2): two coordinates, the
// Coulomb law, the proton fixed, no Lorentz mass, at the calculator's step h = 5E-19 s (811
// steps a revolution). One revolution takes 4.0553E-16 s.
inline Setup HydrogenSetup() {
    TestPanel panel;
    RunLog log("");
    Experiment experiment(panel, log);
    experiment.Load();
    panel.Select(Option2);
    experiment.Option2Click();
    panel.Select(Option10);
    experiment.Calculate();
    return CaptureSetup(panel);
}
inline Setup HydrogenSetup(const std::string& h) {
    Setup setup = HydrogenSetup();
    setup.texts[Text18] = h;
    return setup;
}
constexpr double kHydrogenRevolution = 4.0553e-16;

}  // namespace velmot::testing
