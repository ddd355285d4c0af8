// The comparison tries a set-up's Start with Start's own checks on the window-less panel, so it
// refuses exactly the set-ups that the window's Start refuses, a preview that the window's
// picture cannot draw included, and starts the others from the state Start leaves.
#include <gtest/gtest.h>

#include <bit>
#include <string>

#include "compare/study.h"
#include "control/experiment.h"
#include "control/setup_apply.h"
#include "core/messages.h"
#include "display/windowless_panel.h"
#include "runlog/run_log.h"
#include "support/setups.h"
#include "support/temp_dir.h"

namespace velmot {
namespace {

// Free motion under a constant force of 1 N, whose exact solution Start draws on the chart.
Setup FreeMotion(const std::string& mx) {
    Setup setup = testing::SpringSetup("0.01");
    setup.restoringForce = Option8;
    setup.externalForce = Option6;
    setup.texts[Text5] = "1";
    setup.texts[Text11] = "1";
    setup.texts[Text12] = mx;
    return setup;
}

TEST(StudyStart, RefusesWhatTheWindowsStartRefusesAndNothingElse) {
    velmot::Setup badBox = testing::SpringSetup("0.1");
    badBox.texts[Text16] = "1,,5";
    const struct {
        const char* name;
        velmot::Setup setup;
        bool starts;
    } cases[] = {
        {"spring", testing::SpringSetup("0.1"), true},
        {"hydrogen", testing::HydrogenSetup(), true},
        {"a box that reads as no number", badBox, false},
        {"free motion, preview on the chart", FreeMotion("100"), true},
        // The preview's marks lie beyond what the chart can address.
        {"free motion, preview beyond the chart", FreeMotion("1E-10"), false},
    };
    testing::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WindowlessPanel window;
        RunLog log(dir.File("Velmot.dat"));
        Experiment experiment(window, log);
        experiment.Load();
        ApplySetup(c.setup, window, experiment);
        experiment.Start();
        const bool windowStarts = window.messages.empty();
        EXPECT_EQ(windowStarts, c.starts);
        if (!windowStarts) {
            EXPECT_EQ(window.messages.front(), kInputMessage);
        }

        RunState start;
        WindowlessPanel panel;
        EXPECT_EQ(StartSetup(c.setup, start, panel), windowStarts);
        EXPECT_EQ(ExamineSetup(c.setup).failure.empty(), windowStarts);
        if (windowStarts) {
            for (int i = 1; i <= 8; ++i)
                EXPECT_EQ(std::bit_cast<std::uint64_t>(start.Y[i].value()),
                          std::bit_cast<std::uint64_t>(experiment.state.Y[i].value()))
                    << "Y[" << i << "]";
            EXPECT_EQ(start.h.value(), experiment.state.h.value());
        }
    }
}

}  // namespace
}  // namespace velmot
