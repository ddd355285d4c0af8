#include "control/experiment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/controls.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "support/temp_dir.h"
#include "support/test_panel.h"

namespace velmot {
namespace {

using Op = RecordingSurface::Op;
using Kind = RecordingSurface::Kind;

class ExperimentTest : public ::testing::Test {
  protected:
    // Load runs before every test body, so each test starts with the default texts and with one
    // clear of each picture already counted.
    ExperimentTest() : log(dir.File("Velmot.dat")), exp(panel, log) { exp.Load(); }

    std::string Text(Box box) { return panel.Text(box); }
    std::size_t Count(const RecordingSurface& surface, Kind kind, Rgb colour) {
        return std::count_if(surface.ops.begin(), surface.ops.end(),
                             [&](const Op& op) { return op.kind == kind && op.colour == colour; });
    }
    // The two-coordinate hydrogen-like orbit: radius about 1e-10 m, speed about 1.6e6 m/s.
    void TwoCoordinateCoulomb() {
        // Selecting an option on the panel calls no handler of the experiment, so the click is
        // passed on by hand; that click is what enables the Coulomb option selected next.
        panel.Select(Option2);
        exp.Option2Click();
        panel.Select(Option10);
        panel.SetText(Text8, "1.0175516E-10");
        panel.SetText(Text4, "1576579.1");
        panel.SetText(Text3, "2.304E-28");
    }

    // Members are built in this order and destroyed in reverse: the log needs a path inside the
    // directory, and the experiment is handed the panel and the log, so both must exist before it.
    testing::TempDir dir;
    TestPanel panel;
    RunLog log;
    Experiment exp;
};

// Every box is read when the table of boxes says: a text that is no number fails Start when
// Start reads the box, and a step when every step reads it; the calculator's own boxes fail
// neither.
TEST_F(ExperimentTest, EachBoxIsReadWhenItsRowSays) {
    int read = 0;
    for (const BoxRow& row : BoxRows()) {
        if (!IsInput(row)) continue;
        SCOPED_TRACE("Text" + std::to_string(int(row.box)));
        exp.Load();
        panel.Select(Option9);
        panel.SetText(Text8, "1");
        panel.SetText(Text16, "1");
        panel.SetText(Text18, "0.01");
        const std::string text(Text(row.box));
        const bool atStart = row.read == BoxRead::AtStart || row.read == BoxRead::EveryStep;

        panel.messages.clear();
        panel.SetText(row.box, "x");
        exp.Start();
        EXPECT_EQ(panel.messages,
                  atStart ? std::vector<std::string>{kInputMessage} : std::vector<std::string>{});

        panel.SetText(row.box, text);
        exp.Start();
        panel.messages.clear();
        panel.SetText(row.box, "x");
        exp.SolveStep();
        EXPECT_EQ(panel.messages, row.read == BoxRead::EveryStep
                                      ? std::vector<std::string>{kSolveMessage}
                                      : std::vector<std::string>{});
        ++read;
    }
    EXPECT_EQ(read, 18);
}

TEST_F(ExperimentTest, LoadSelectsDefaultsSetsConstantsAndWritesDefaultTexts) {
    EXPECT_TRUE(panel.Selected(Option1));
    EXPECT_TRUE(panel.Selected(Option6));
    EXPECT_TRUE(panel.Selected(Option8));
    EXPECT_EQ(exp.state.TickMs, 1);
    EXPECT_EQ(exp.state.Pi.value(), 3.141592654);
    // Exact texts, not values: "5E-16" and "0.0000000000000005" would parse alike but only the
    // first is accepted. Some boxes keep their own name as text until something is written to
    // them.
    const std::pair<Box, const char*> defaults[] = {
        {Text1, "1"},       {Text2, "2"},       {Text3, "1"},       {Text4, "0"},
        {Text5, "0"},       {Text6, "0"},       {Text7, "Text7"},   {Text8, "0"},
        {Text9, "0"},       {Text10, "Text10"}, {Text11, "5E-16"},  {Text12, "10"},
        {Text13, "1"},      {Text14, "0"},      {Text15, "1"},      {Text16, "9.1095E-31"},
        {Text17, "10"},     {Text18, "5E-19"},  {Text19, "0"},      {Text20, "1.6E-19"},
        {Text21, "Text21"}, {Text22, "2E-19"},  {Text31, "Text31"}, {Text40, "Text40"},
    };
    for (const auto& [box, text] : defaults) EXPECT_EQ(Text(box), text) << "Text" << int(box);
    // Both grids are drawn after the clears.
    EXPECT_EQ(panel.picture1.clears, 1);
    EXPECT_EQ(panel.picture2.clears, 1);
    EXPECT_FALSE(panel.picture1.ops.empty());
    EXPECT_FALSE(panel.picture2.ops.empty());
}

// The fixture's panel was already loaded under its own locale, so a second panel gets the comma
// first and is loaded afterwards; Load formats its defaults with the locale it finds at that
// moment.
TEST_F(ExperimentTest, LoadInCommaLocaleWritesCommas) {
    TestPanel comma;
    comma.SetLocale({",", "\xC2\xA0"});
    Experiment e(comma, log);
    e.Load();
    EXPECT_EQ(comma.Text(Text20), "1,6E-19");
    EXPECT_EQ(comma.Text(Text16), "9,1095E-31");
}

// The option is disabled by hand first, so its being enabled afterwards can only come from the
// click. Going back to one coordinate disables it but leaves it selected, so a one-coordinate run
// can still start with the Coulomb option chosen.
TEST_F(ExperimentTest, CoordinateButtonsEnableTheCoulombLawWithoutChangingTheSelection) {
    panel.SetEnabled(Option10, false);
    panel.Select(Option2);
    exp.Option2Click();
    EXPECT_TRUE(panel.Enabled(Option10));
    panel.Select(Option10);
    panel.Select(Option1);
    exp.Option1Click();
    EXPECT_FALSE(panel.Enabled(Option10));
    EXPECT_TRUE(panel.Selected(Option10));
}

TEST_F(ExperimentTest, StartWithDefaultsDrawsThePreviewAndRunsTheTimer) {
    // The grid that Load drew is dropped, so the points counted below are those of Start alone.
    panel.picture2.ops.clear();
    exp.Start();
    EXPECT_TRUE(panel.messages.empty());
    EXPECT_TRUE(panel.timerEnabled);
    EXPECT_EQ(panel.timerInterval, 1);
    std::size_t red = 0, green = 0;
    float maxX = 0;
    for (const Op& op : panel.picture2.ops) {
        if (op.kind != Kind::Point) continue;
        maxX = std::max(maxX, op.a);
        if (op.colour == RGB(250, 0, 0)) {
            // With the default F0 = 0 both preview curves are flat: red lies on 0 and green on its
            // own level, -4.
            ++red;
            EXPECT_EQ(op.b, 0.0f);
        } else if (op.colour == RGB(0, 200, 0)) {
            ++green;
            EXPECT_EQ(op.b, -4.0f);
        }
    }
    EXPECT_EQ(red, 2000u);
    EXPECT_EQ(green, 2000u);
    EXPECT_FLOAT_EQ(maxX, 25.0f);
    EXPECT_EQ(exp.state.Tchart.value(), 0.0);
    // The value is one step before zero, with the default h = 5E-19.
    EXPECT_EQ(exp.state.TRev.value(), -5e-19);
    // Both counters leave Start at 1, not 0. With NC = 3 the count is 1, 2, 3 on the first three
    // steps, so the first display falls on step 3 and not on step 4.
    EXPECT_EQ(exp.state.ShowCount, 1);
    EXPECT_EQ(exp.state.RecCount, 1);
    // Start writes this header although recording has not been ticked, so tests that look for
    // records must compare with the log as it is after Start.
    EXPECT_EQ(testing::ReadFile(log.path()),
              "    P0= 5E-19    m= 9.1095E-31    F0= 0    w0= 1\r\n");
}

// Text5 gives the number and Text6 the power of ten: "1,6" and "-19" make F0 = 1.6E-19, and MF
// comes out as twice that. Load wrote the boxes with points, so those with a fraction are typed
// again with commas before Start parses them under the new locale.
TEST_F(ExperimentTest, StartReadsTheForceInTheCommaLocale) {
    panel.SetLocale({",", "\xC2\xA0"});
    panel.SetText(Text5, "1,6");
    panel.SetText(Text6, "-19");
    panel.SetText(Text11, "5E-16");
    panel.SetText(Text16, "9,1095E-31");
    panel.SetText(Text18, "5E-19");
    panel.SetText(Text20, "1,6E-19");
    panel.SetText(Text22, "2E-19");
    exp.Start();
    ASSERT_TRUE(panel.messages.empty());
    EXPECT_EQ(exp.state.F0.value(), 1.6 * std::pow(10.0, -19));
    EXPECT_EQ(exp.state.MF.value(), 2 * (1.6 * std::pow(10.0, -19)));
}

TEST_F(ExperimentTest, StartWithBadTextShowsItsMessageAndLeavesTheTimer) {
    const Box boxes[] = {Text3,  Text4,  Text5,  Text6,  Text8,  Text11, Text12, Text13,
                         Text15, Text16, Text17, Text18, Text19, Text20, Text22};
    // In turn: empty, no number at all, two decimal points, a value beyond the range of a double,
    // and an exponent with no digits before it.
    const char* texts[] = {"", "abc", "1.2.3", "1E400", "E5"};
    for (Box box : boxes) {
        for (const char* text : texts) {
            // A failing Start must neither start a stopped timer nor stop a running one, so each
            // of the 15 boxes and 5 texts is tried in both states, 150 cases, every one on a fresh
            // panel.
            for (bool running : {false, true}) {
                TestPanel p;
                Experiment e(p, log);
                e.Load();
                p.timerEnabled = running;
                p.SetText(box, text);
                e.Start();
                ASSERT_EQ(p.messages.size(), 1u) << "Text" << int(box) << " '" << text << "'";
                EXPECT_EQ(p.messages[0], kInputMessage);
                EXPECT_EQ(p.timerEnabled, running);
            }
        }
    }
}

// Here every box parses, and the failure comes later, from what is computed with the numbers. A
// count of 40000, for instance, is a valid number but is refused as NC. Each case must give a
// single message and leave the timer off.
TEST_F(ExperimentTest, StartFailuresOfTheComputation) {
    struct Case {
        const char* what;
        bool two, lorentz;
        const char *r0, *v0, *w0, *mt, *nc;
        Option law, force;
    };
    const Case cases[] = {
        {"two coordinates, R0 = 0", true, false, "0", "0", "1", "5E-16", "1", Option10, Option6},
        {"V0 at the speed of light", true, true, "1E-10", "299780000", "1", "5E-16", "1", Option10,
         Option6},
        {"sine preview with w0 = 0", false, false, "0", "0", "0", "5E-16", "1", Option8, Option4},
        {"cosine preview with w0 = 0", false, false, "0", "0", "0", "5E-16", "1", Option8, Option5},
        {"preview with Mt = 0", false, false, "0", "0", "1", "0", "1", Option8, Option6},
        {"NC out of range", false, false, "0", "0", "1", "5E-16", "40000", Option8, Option6},
    };
    for (const Case& c : cases) {
        TestPanel p;
        Experiment e(p, log);
        e.Load();
        if (c.two) p.Select(Option2);
        p.Select(c.law);
        p.Select(c.force);
        p.Tick(Check4, c.lorentz);
        p.SetText(Text8, c.r0);
        p.SetText(Text4, c.v0);
        p.SetText(Text13, c.w0);
        p.SetText(Text11, c.mt);
        p.SetText(Text15, c.nc);
        p.picture2.ops.clear();
        e.Start();
        ASSERT_EQ(p.messages.size(), 1u) << c.what;
        EXPECT_FALSE(p.timerEnabled) << c.what;
        // This holds for the four one-coordinate cases: the failure must come before the first
        // preview point, so that no half-drawn curve is left on the chart.
        if (!c.two && c.law == Option8) {
            const bool anyPoint = std::any_of(p.picture2.ops.begin(), p.picture2.ops.end(),
                                              [](const Op& op) { return op.kind == Kind::Point; });
            EXPECT_FALSE(anyPoint) << c.what;
        }
    }
}

// The radius box still holds its default 0, and the scale is a third of the radius, so Text12
// becomes "0". A failed Start therefore does not restore what it has already written; the 10 typed
// beforehand makes that change visible.
TEST_F(ExperimentTest, TwoCoordinateStartWithZeroRadiusWritesTheScaleBeforeFailing) {
    panel.Select(Option2);
    panel.SetText(Text12, "10");
    exp.Start();
    EXPECT_EQ(Text(Text12), "0");
    EXPECT_EQ(panel.messages.size(), 1u);
}

// The scale written to Text12 is a third of the radius, 3E-11 / 3 = 1E-11, which puts the electron
// at 3.0 in plot units whatever radius is typed.
TEST_F(ExperimentTest, TwoCoordinateStartPlacesTheElectronAndScalesThePlane) {
    TwoCoordinateCoulomb();
    panel.SetText(Text8, "3E-11");
    panel.Tick(Check3);
    exp.Start();
    ASSERT_TRUE(panel.messages.empty());
    EXPECT_EQ(Text(Text12), "1E-11");
    EXPECT_EQ(exp.state.Y[3].value(), 3e-11);
    EXPECT_EQ(exp.state.Y[8].value(), 1576579.1);
    EXPECT_LT(exp.state.Y[6].value(), 0);  // the proton recoils against the electron
    const RunState& s = exp.state;
    const double ek = s.mc.value() * 1576579.1 * 1576579.1 / 2;
    const double vyp = s.VYp.value();
    // The comparison is exact, so keep the order of the products and of the sum above: grouped
    // differently, they may round to another last bit.
    EXPECT_EQ(s.Ek0.value(), s.mp.value() * vyp * vyp / 2 + ek);
    EXPECT_EQ(s.PXe.value(), 3.0);
    EXPECT_EQ(s.PXe0.value(), 3.0);
}

// Zero and negative counts are not errors: both the display and the record count become 1 and no
// message appears.
TEST_F(ExperimentTest, DisplayCountIsRaisedToOne) {
    for (const char* text : {"0", "-3"}) {
        panel.SetText(Text15, text);
        panel.SetText(Text17, text);
        exp.Start();
        EXPECT_EQ(exp.state.NC, 1);
        EXPECT_EQ(exp.state.NCfile, 1);
    }
    EXPECT_TRUE(panel.messages.empty());
}

// Display steps are steps NC, 2 NC, 3 NC, ... of a run, in both modes.
TEST_F(ExperimentTest, DisplayStepsFallOnEveryNCthStepInBothModes) {
    const struct Case {
        Option mode;
        const char* nc;
        std::vector<int> steps;
    } cases[] = {
        {Option1, "3", {3, 6, 9}},
        {Option2, "3", {3, 6, 9}},
        {Option1, "1", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {Option2, "1", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const Case& c : cases) {
        panel.Select(c.mode);
        panel.SetText(Text8, "1");  // two coordinates: the electron one metre out, at rest
        panel.SetText(Text15, c.nc);
        // The cases share one experiment. With NC = 3 the ten steps end one step past the display
        // at 9, so the next case shows at step 3 only if Start resets the counter.
        exp.Start();
        std::vector<int> shown;
        for (int step = 1; step <= 10; ++step) {
            // Blanking the readout before the step tells a fresh write from a text left by an
            // earlier display.
            panel.SetText(Text10, "");
            exp.Tick();
            if (!Text(Text10).empty()) shown.push_back(step);  // the time readout was written
        }
        EXPECT_EQ(shown, c.steps) << (c.mode == Option2 ? "two" : "one") << " coordinates, NC "
                                  << c.nc;
    }
    EXPECT_TRUE(panel.messages.empty());
}

// The proton's velocity fields are those of the last display step (or of Start): only a display
// step takes them from the state, the derivative functions never do, so the steps between two
// display steps leave them, while the recoiling proton's state moves on.
TEST_F(ExperimentTest, TheProtonsVelocityFieldsChangeOnlyOnDisplaySteps) {
    TwoCoordinateCoulomb();
    panel.Tick(Check3);
    panel.SetText(Text15, "3");
    exp.Start();
    ASSERT_TRUE(panel.messages.empty());
    const RunState& s = exp.state;
    for (int step = 1; step <= 6; ++step) {
        const double vxp = s.VXp.value(), vyp = s.VYp.value(), y6 = s.Y[6].value();
        exp.Tick();
        ASSERT_TRUE(panel.messages.empty());
        ASSERT_NE(s.Y[6].value(), y6);  // the proton moves
        if (step % 3 == 0) {
            EXPECT_EQ(s.VXp.value(), s.Y[5].value()) << "step " << step;
            EXPECT_EQ(s.VYp.value(), s.Y[6].value()) << "step " << step;
        } else {
            EXPECT_EQ(s.VXp.value(), vxp) << "step " << step;
            EXPECT_EQ(s.VYp.value(), vyp) << "step " << step;
        }
    }
}

// A failure reports the phase armed when it happens: the derived quantities still belong to
// the solve phase, the assembly of a state record to the display phase.
TEST_F(ExperimentTest, AFailureInADisplayStepReportsThePhaseItFallsIn) {
    const struct Case {
        const char* where;
        void (*before)(TestPanel&);  // before Start
        void (*after)(TestPanel&, RunState&);
        const char* message;
    } cases[] = {
        {"derived quantities, one coordinate: the Lorentz mass faster than light",
         [](TestPanel&) {},
         [](TestPanel& p, RunState& s) {
             // The Lorentz mass is ticked and the speed set only after Start, because Start itself
             // fails for a speed that reaches that of light.
             p.Tick(Check4);
             s.Y[7] = 1e9;
         },
         kSolveMessage},
        {"derived quantities, two coordinates: the frequency of a spring with negative k",
         [](TestPanel& p) {
             p.Select(Option2);
             p.Select(Option9);
             p.SetText(Text8, "1");
             p.SetText(Text3, "-1");
         },
         [](TestPanel&, RunState&) {}, kSolveMessage},
        {"record: the time label cannot be cut to four decimals", [](TestPanel&) {},
         [](TestPanel& p, RunState& s) {
             p.Tick(Check2);
             // Four decimals of 1e305 would mean scaling it by 10^4 to 1e309, past the largest
             // double of about 1.8e308.
             s.T = 1e305;
         },
         kDisplayMessage},
    };
    for (const Case& c : cases) {
        TestPanel p;
        Experiment e(p, log);
        e.Load();
        // With the default NC of 1 this makes the very first step both a display step and one on
        // which a record is due.
        p.SetText(Text17, "1");
        c.before(p);
        e.Start();
        ASSERT_TRUE(p.messages.empty()) << c.where;
        // Taken after Start, so it includes the header; equality at the end shows that the failing
        // step added nothing, not even part of a record.
        const std::string before = testing::ReadFile(log.path());
        c.after(p, e.state);
        e.Tick();
        ASSERT_EQ(p.messages.size(), 1u) << c.where;
        EXPECT_EQ(p.messages[0], c.message) << c.where;
        EXPECT_EQ(testing::ReadFile(log.path()), before) << c.where;
    }
}

// Load puts a mass into its box but not into the state, where it stays zero until a run is set up.
// The step fails in the solve phase, turns the timer off and leaves the time alone.
TEST_F(ExperimentTest, AStepBeforeAnyStartFailsOnTheZeroMass) {
    panel.timerEnabled = true;
    exp.OneStep();
    ASSERT_EQ(panel.messages.size(), 1u);
    EXPECT_EQ(panel.messages[0], kSolveMessage);
    EXPECT_FALSE(panel.timerEnabled);
    EXPECT_EQ(exp.state.T.value(), 0.0);
}

// Text11 is read again by each step, so emptying it halfway through a run ends that run at the
// next step. The time must stay at two steps, since the failed step never reached the point where
// it advances.
TEST_F(ExperimentTest, AnEmptiedScaleBoxStopsTheRunAndKeepsTheTime) {
    exp.Start();
    exp.Tick();
    exp.Tick();
    const double t = exp.state.T.value();
    EXPECT_EQ(t, 5e-19 + 5e-19);
    panel.SetText(Text11, "");
    exp.Tick();
    ASSERT_EQ(panel.messages.size(), 1u);
    EXPECT_EQ(panel.messages[0], kSolveMessage);
    EXPECT_FALSE(panel.timerEnabled);
    EXPECT_EQ(exp.state.T.value(), t);
}

// A failure in the tail of a step (here T + h overflows) shows the message of the phase armed
// last: solve without a display step, display after one, file after a record.
TEST_F(ExperimentTest, AFailingTailReportsThePhaseArmedLast) {
    struct Case {
        const char* nc;
        bool recording;
        const char* message;
    };
    // The first step is no display step with NC = 2, so solve is still armed. With NC = 1 it is,
    // and display was armed last, or file if a record was written too.
    const Case cases[] = {
        {"2", false, kSolveMessage},
        {"1", false, kDisplayMessage},
        {"1", true, kFileMessage},
    };
    for (const Case& c : cases) {
        TestPanel p;
        Experiment e(p, log);
        e.Load();
        p.SetText(Text15, c.nc);
        p.SetText(Text17, "1");
        p.Tick(Check2, c.recording);
        e.Start();
        ASSERT_TRUE(p.messages.empty());
        const std::size_t lines = testing::ReadFile(log.path()).size();
        // The step is integrated with the old h; the chart wraps at once, so only the tail
        // cannot take the new one.
        e.state.T = 1e304;
        // The new h alone still fits a double, whose largest value is about 1.79769E308, but added
        // to the time it makes 1E304 + 1.7976E308 = 1.7977E308, which does not. The chart's end at
        // 25 * 1E300 is passed at once.
        p.SetText(Text18, "1.7976E308");
        p.SetText(Text11, "1E300");
        e.Tick();
        ASSERT_EQ(p.messages.size(), 1u) << c.nc << " " << c.recording;
        EXPECT_EQ(p.messages[0], c.message) << c.nc << " " << c.recording;
        EXPECT_EQ(e.state.T.value(), 1e304);
        // The record is in the file before the tail fails, so the log can hold a step whose time
        // was never added to T.
        EXPECT_EQ(testing::ReadFile(log.path()).size() > lines, c.recording);
        EXPECT_FALSE(p.timerEnabled);
    }
}

// The step cycle re-reads its boxes on every step: a text read before is read again under the
// present locale, and a bad text fails at every step it is read.
TEST_F(ExperimentTest, StepRereadsFollowTheLocaleAndKeepFailing) {
    panel.SetText(Text12, "10.5");
    exp.Start();
    exp.Tick();
    EXPECT_EQ(exp.state.Mx.value(), 10.5);
    // The box still reads "10.5", which was accepted a step ago but is no number once the comma is
    // the decimal separator.
    panel.SetLocale(NumberLocale{",", ""});
    exp.Tick();
    ASSERT_EQ(panel.messages.size(), 1u);
    EXPECT_EQ(panel.messages[0], kSolveMessage);
    panel.SetText(Text12, "10,25");
    // The failure turned the timer off; Continue resumes the same run without the reset that Start
    // would make.
    exp.Continue();
    exp.Tick();
    EXPECT_EQ(exp.state.Mx.value(), 10.25);
    panel.SetText(Text12, "1.2.3");
    exp.Tick();
    exp.Continue();
    exp.Tick();
    // One message came from the changed locale and two from "1.2.3", which fails again after
    // Continue. Mx keeps the last value that was read properly.
    EXPECT_EQ(panel.messages.size(), 3u);
    EXPECT_EQ(exp.state.Mx.value(), 10.25);
}

TEST_F(ExperimentTest, StepsAdvanceTimeAndCountersAndReadTheStepBox) {
    exp.Start();
    exp.Tick();
    EXPECT_EQ(exp.state.T.value(), 5e-19);
    EXPECT_EQ(exp.state.Tchart.value(), 5e-19);
    EXPECT_EQ(exp.state.ShowCount, 1);  // a display step set it to 0
    EXPECT_EQ(exp.state.RecCount, 2);
    // An edited step is integrated from the next step on but times this one.
    panel.SetText(Text18, "1E-18");
    exp.Tick();
    // Tc is still built from the step in force when the tick began, while T already takes the
    // 1E-18 read during it.
    EXPECT_EQ(exp.state.Tc.value(), 5e-19 + 5e-19);
    EXPECT_EQ(exp.state.T.value(), 5e-19 + 1e-18);
}

TEST_F(ExperimentTest, StepLimiterBands) {
    struct Band {
        double rf, h, mx;
    };
    const double typed = 10;
    // The pairs sit on either side of each limit, and the limit itself belongs to the band above:
    // at 2e-11 the typed step holds, at 1.9e-11 it is divided by 100. Further in, the divisors are
    // 10^3, 10^5, 10^6 and 10^8. Below 5e-13 the plot scale shrinks to 4e-13 as well.
    const Band bands[] = {
        {1e-10, 5e-19, typed},   {2e-11, 5e-19, typed}, {1.9e-11, 5e-21, typed},
        {4e-12, 5e-21, typed},   {3e-12, 5e-22, typed}, {5e-13, 5e-22, typed},
        {4.9e-13, 5e-24, 4e-13}, {5e-14, 5e-24, 4e-13}, {4e-14, 5e-25, 4e-13},
        {1e-14, 5e-25, 4e-13},   {9e-15, 5e-27, 4e-13}, {0, 5e-27, 4e-13},
    };
    exp.Start();
    panel.Tick(Check6);
    // The limiter starts from the step typed at Start, not from what the box holds now.
    panel.SetText(Text18, "1E-18");
    for (const Band& b : bands) {
        // One coordinate: Rf is whatever was left; set it as a two-coordinate run would.
        exp.state.Rf = b.rf;
        exp.Tick();
        ASSERT_TRUE(panel.messages.empty()) << b.rf;
        EXPECT_EQ(exp.state.h.value(), b.h) << b.rf;
        // The expected scale is computed as a power times 4, not written as 4e-13, because the
        // comparison is exact and the two may differ in the last bit.
        EXPECT_EQ(exp.state.Mx.value(), b.mx == typed ? 10.0 : Power(10, -13).value() * 4) << b.rf;
        // The limited step is written back to its box, whereas the shrunken scale changes only the
        // state and Text12 goes on showing 10.
        EXPECT_EQ(Text(Text18), FormatReal(b.h, panel.Locale()).view()) << b.rf;
        EXPECT_EQ(Text(Text12), "10");
    }
    // Unticked, the step written back goes on being read from the box.
    exp.state.Rf = 3e-12;
    exp.Tick();
    panel.Tick(Check6, false);
    exp.state.Rf = 1;
    exp.Tick();
    EXPECT_EQ(exp.state.h.value(), 5e-22);
}

TEST_F(ExperimentTest, ChartSweepWrapsAtItsRightEnd) {
    panel.SetText(Text11, "2E-19");  // 25 * Mt = 5E-18 = ten steps of 5E-19
    exp.Start();
    const int clears = panel.picture2.clears;
    for (int i = 0; i < 9; ++i) exp.Tick();
    EXPECT_EQ(panel.picture2.clears, clears);
    EXPECT_GT(exp.state.Tchart.value(), 0);
    exp.Tick();
    EXPECT_EQ(panel.picture2.clears, clears + 1);
    EXPECT_EQ(exp.state.Tchart.value(), 0);
    // Reaching the end exactly wraps too: ten steps of 0.625 make 6.25 = 25 * 0.25 exactly.
    panel.SetText(Text11, "0.25");
    // These numbers are exact in binary, so nine steps give precisely 5.625 and the tenth lands on
    // 6.25 without rounding. The clear count also shows that Start itself does not clear the
    // chart.
    panel.SetText(Text18, "0.625");
    exp.Start();
    for (int i = 0; i < 9; ++i) exp.Tick();
    EXPECT_EQ(exp.state.Tchart.value(), 5.625);
    exp.Tick();
    EXPECT_EQ(panel.picture2.clears, clears + 2);
    EXPECT_EQ(exp.state.Tchart.value(), 0);
    // A negative scale wraps on every step.
    panel.SetText(Text11, "-1");
    // The right end is now 25 * -1 = -25, which the sweep has always passed, hence one clear for
    // each of the two ticks.
    exp.Tick();
    exp.Tick();
    EXPECT_EQ(panel.picture2.clears, clears + 4);
}

// The intervals run from 1 to 1 + 500 * 18 = 9001 ms. A further press at either end changes
// nothing, neither wrapping round nor going past the limit.
TEST_F(ExperimentTest, SpeedButtonsWalkTheNineteenIntervals) {
    for (int i = 1; i <= 18; ++i) {
        exp.Slower();
        EXPECT_EQ(exp.state.TickMs, 1 + 500 * i);
    }
    exp.Slower();
    EXPECT_EQ(exp.state.TickMs, 9001);
    for (int i = 17; i >= 0; --i) {
        exp.Faster();
        EXPECT_EQ(exp.state.TickMs, 1 + 500 * i);
    }
    exp.Faster();
    EXPECT_EQ(exp.state.TickMs, 1);
    // The new interval reaches the timer at the end of the next step.
    exp.Start();
    exp.Slower();
    EXPECT_EQ(panel.timerInterval, 1);
    exp.Tick();
    EXPECT_EQ(panel.timerInterval, 501);
}

// A single step works while the timer is off and must not turn it on; only Continue does that
// here.
TEST_F(ExperimentTest, StopThenOneStepTakesExactlyOneStep) {
    exp.Start();
    exp.Stop();
    EXPECT_FALSE(panel.timerEnabled);
    exp.OneStep();
    EXPECT_EQ(exp.state.T.value(), 5e-19);
    EXPECT_FALSE(panel.timerEnabled);
    exp.Continue();
    EXPECT_TRUE(panel.timerEnabled);
}

TEST_F(ExperimentTest, ClearRedrawsTheGridsAndLeavesTheRun) {
    exp.Start();
    exp.Tick();
    const RunState before = exp.state;
    exp.ClearPlots();
    EXPECT_EQ(exp.state.Tchart.value(), before.Tchart.value());
    EXPECT_EQ(exp.state.T.value(), before.T.value());
    // One clear from Load and one from the button: neither Start nor the step clears a picture.
    // The sweep position is kept, so the curve goes on from where it was.
    EXPECT_EQ(panel.picture1.clears, 2);
    EXPECT_EQ(panel.picture2.clears, 2);
    EXPECT_FALSE(panel.picture1.ops.empty());
    EXPECT_TRUE(panel.timerEnabled);
}

// A panel whose message box lets the timer tick while it is open, as a nested event loop does.
class TickingPanel : public TestPanel {
  public:
    // Not owned. The experiment needs the panel first, so the pointer is filled in afterwards, and
    // that must happen before any message is shown because ShowMessage uses it unchecked.
    Experiment* experiment = nullptr;
    void ShowMessage(std::string_view utf8) override {
        TestPanel::ShowMessage(utf8);
        const double t = experiment->state.T.value();
        experiment->Tick();
        experiment->Tick();
        // Adds one for each message during which the time moved, whether one or both of the nested
        // ticks took a step.
        stepsDuringMessage += experiment->state.T.value() != t;
    }
    int stepsDuringMessage = 0;
};

TEST_F(ExperimentTest, TicksWhileAMessageIsOpenStartNoStep) {
    TickingPanel p;
    Experiment e(p, log);
    p.experiment = &e;
    e.Load();
    e.Start();
    p.SetText(Text22, "x");
    e.Tick();  // fails and shows the message
    ASSERT_EQ(p.messages.size(), 1u);
    EXPECT_EQ(p.stepsDuringMessage, 0);
    EXPECT_EQ(p.messages.size(), 1u);  // no second failure from a nested step
    p.SetText(Text22, "2E-19");
    // The failure above turned the timer off. It is set again, and Text22 repaired, so that a
    // nested tick is not held back merely by what the first failure left behind.
    p.timerEnabled = true;
    p.SetText(Text5, "bad");
    e.Start();  // Start's message: the run that goes on takes no step meanwhile
    EXPECT_EQ(p.stepsDuringMessage, 0);
}

TEST_F(ExperimentTest, CalculatorThenStartBeginsOnTheOrbit) {
    panel.Select(Option2);
    exp.Option2Click();
    panel.Select(Option10);
    exp.Calculate();
    ASSERT_TRUE(panel.messages.empty());
    exp.Start();
    ASSERT_TRUE(panel.messages.empty());
    // The comparison can be exact because the orbit passes from the calculator to Start through
    // the box texts: both sides parse the same text, with whatever rounding it carries.
    EXPECT_EQ(exp.state.Y[3].value(), ParseReal(Text(Text8), panel.Locale()).value());
    EXPECT_EQ(exp.state.Y[8].value(), ParseReal(Text(Text4), panel.Locale()).value());
    EXPECT_NEAR(exp.state.Y[3].value(), 1.0175516e-10, 1e-17);
    EXPECT_NEAR(exp.state.Y[8].value(), 1576579.1, 0.1);
    for (int i = 0; i < 200; ++i) exp.Tick();
    EXPECT_TRUE(panel.messages.empty());
    // A circular orbit keeps its radius.
    EXPECT_NEAR(exp.state.R.value(), 1.0175516e-10, 1e-12);
}

}  // namespace
}  // namespace velmot

namespace velmot {
namespace {

// The step cycle and the run log together: which steps write a record, and what a failing log
// does to a running experiment.
class RecordScheduleTest : public ExperimentTest {
  protected:
    // Steps of the run at which a record was written, from the lines the log gained.
    std::vector<int> RecordedSteps(int steps) {
        std::vector<int> recorded;
        // The header written by Start is already in this count, so only growth during a tick marks
        // a record, however many lines that record has.
        std::size_t lines = Lines();
        for (int step = 1; step <= steps; ++step) {
            exp.Tick();
            // The file is read from disk after every step, so this relies on a record having
            // reached it by the time Tick returns.
            const std::size_t now = Lines();
            if (now != lines) recorded.push_back(step);
            lines = now;
        }
        return recorded;
    }
    std::size_t Lines() {
        const std::string text = testing::ReadFile(log.path());
        return std::count(text.begin(), text.end(), '\n');
    }
};

TEST_F(RecordScheduleTest, RecordsFallOnDisplayStepsAtLeastNCfileApart) {
    struct Case {
        const char *nc, *ncfile;
        int run;
        std::vector<int> steps;
    };
    // With NC 3 and NCfile 10 the displays at 3, 6 and 9 come too early, so 12 is the first to
    // record. Counting starts afresh there, and 21 is only nine steps on, so the next is 24. An
    // NCfile of 0 counts as 1.
    const Case cases[] = {
        {"1", "10", 39, {10, 20, 30}},
        {"3", "10", 47, {12, 24, 36}},
        {"1", "0", 5, {1, 2, 3, 4, 5}},
        {"5", "1", 14, {5, 10}},
    };
    panel.Tick(Check2);
    for (const Case& c : cases) {
        panel.SetText(Text15, c.nc);
        panel.SetText(Text17, c.ncfile);
        exp.Start();
        EXPECT_EQ(RecordedSteps(c.run), c.steps) << "NC " << c.nc << ", NCfile " << c.ncfile;
    }
    EXPECT_TRUE(panel.messages.empty());
}

// The record counter keeps rising while recording is off. After 1000 steps it is far beyond 50, so
// the first step after ticking records at once, and the spacing of 50 holds from there. Steps are
// numbered from 1 again in each call.
TEST_F(RecordScheduleTest, TickingRecordingLateRecordsAtTheNextDisplayStep) {
    panel.SetText(Text17, "50");
    exp.Start();
    EXPECT_TRUE(RecordedSteps(1000).empty());
    panel.Tick(Check2);
    EXPECT_EQ(RecordedSteps(101), (std::vector<int>{1, 51, 101}));
}

TEST_F(RecordScheduleTest, AnUnwritableLogStopsTheRunAtEachDueRecord) {
    RunLog bad(dir.File("missing-folder/Velmot.dat"));
    Experiment e(panel, bad);
    e.Load();
    panel.Tick(Check2);
    e.Start();  // the header fails: Start's message, and the run goes on
    ASSERT_EQ(panel.messages.size(), 1u);
    EXPECT_EQ(panel.messages[0], kInputMessage);
    EXPECT_TRUE(panel.timerEnabled);

    for (int i = 0; i < 9; ++i) e.Tick();
    EXPECT_EQ(panel.messages.size(), 1u);
    const double t = e.state.T.value();
    e.Tick();  // step 10: the record is due and fails
    ASSERT_EQ(panel.messages.size(), 2u);
    EXPECT_EQ(panel.messages[1], kFileMessage);
    EXPECT_FALSE(panel.timerEnabled);
    EXPECT_EQ(e.state.T.value(), t);
    // The counter was reset for the record, but the failed step never reached the tail that would
    // raise it to 1. It therefore starts one lower than after Start: ten more steps bring it to
    // 10, and the eleventh finds the record due.
    EXPECT_EQ(e.state.RecCount, 0);

    // The failed step did not count: the next record is due after ten further steps.
    e.Continue();
    for (int i = 0; i < 10; ++i) e.Tick();
    EXPECT_EQ(panel.messages.size(), 2u);
    EXPECT_TRUE(panel.timerEnabled);
    e.Tick();
    ASSERT_EQ(panel.messages.size(), 3u);
    EXPECT_EQ(panel.messages[2], kFileMessage);
}

TEST_F(ExperimentTest, TimeReadoutShowsTheStateAfterRk4AndTheStepStartAfterEuler) {
    exp.Start();
    exp.Tick();
    EXPECT_EQ(Text(Text10), FormatReal(Real(0) + 5e-19, panel.Locale()).view());  // T + h
    // Ticking Check1 switches to Euler in the middle of the run. This second step begins at 5e-19
    // and shows that time, so the readout repeats the number that RK4 gave for the end of the
    // first step.
    panel.Tick(Check1);
    exp.Tick();
    EXPECT_EQ(Text(Text10), FormatReal(5e-19, panel.Locale()).view());  // T of that step
}

}  // namespace
}  // namespace velmot
