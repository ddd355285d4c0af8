// Bad text in every box that Start, the step cycle and the calculator read. Each handler answers
// with its own message and changes what its failure path allows and nothing more:
// - Start: the variables read before the failing box hold their new values, every other field
//   and every box keeps what it had, nothing is drawn and the timer is as it was;
// - a step: "Ошибка решения уравнений", the timer stopped, the integration done, the boxes read
//   before the failing one taken over, and the time, the chart sweep and the counters not
//   advanced;
// - the calculator: "Введите правильно данные" and nothing changed at all.
#include <gtest/gtest.h>

#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "control/experiment.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "reliability/run_state_fields.h"
#include "support/temp_dir.h"
#include "support/test_panel.h"
#include "support/window_step.h"

namespace velmot {
namespace {

using testing::ChangedFields;
using testing::FieldValue;

const NumberLocale kFullStop{".", ","};
const NumberLocale kComma{",", "\xC2\xA0"};

struct BadText {
    const char* name;
    std::string text;
    NumberLocale locale;
};

const std::vector<BadText>& BadTexts() {
    static const std::vector<BadText> texts = {
        {"empty", "", kFullStop},
        {"blanks", "   ", kFullStop},
        {"second separator", "1.2.5", kFullStop},
        {"second separator, comma locale", "1,2,5", kComma},
        {"full stop in a comma locale", "1.5", kComma},
        {"comma after the fraction", "1.5,0", kFullStop},
        {"thousands separator in front", ",5", kFullStop},
        {"thousands separator at the end", "5,", kFullStop},
        {"two thousands separators", "1,,000", kFullStop},
        {"thousands separator after the fraction, comma locale",
         "2,5\xC2\xA0"
         "0",
         kComma},
        {"beyond the largest real", "1E400", kFullStop},
        {"sign alone", "-", kFullStop},
        {"exponent without mantissa", "E5", kFullStop},
        {"exponent letter without digits", "1e", kFullStop},
        {"a thousand digits", std::string(1000, '9'), kFullStop},
        {"Arabic-Indic digit", "\xD9\xA3", kFullStop},
        {"tab in front", "\t5", kFullStop},
        {"line feed behind", "5\n", kFullStop},
        {"Arabic decimal separator in a full-stop locale",
         "1\xD9\xAB"
         "5",
         kFullStop},
        {"letters", "abc", kFullStop},
    };
    return texts;
}

// One window's worth of handlers, with its log in a fresh folder.
struct PanelRun {
    explicit PanelRun(const NumberLocale& locale) : log(dir.File("Velmot.dat")), exp(panel, log) {
        panel.SetLocale(locale);
        exp.Load();
    }
    // Box texts that read alike in both locales.
    void Type(const std::vector<std::pair<Box, const char*>>& texts) {
        for (const auto& [box, text] : texts) panel.SetText(box, text);
    }
    std::size_t Drawn() const { return panel.picture1.ops.size() + panel.picture2.ops.size(); }

    testing::TempDir dir;
    TestPanel panel;
    RunLog log;
    Experiment exp;
};

// Start's reads in their order, each with the field it sets and the value that the texts of
// kSecondInputs give it. Text5 sets no field of its own: F0 comes with Text6. MF is formed from
// F0 right after h0, so it stands with the first read of Text18.
struct Read {
    Box box;
    const char* field;
    double value;
};
const Read kStartReads[] = {
    {Text3, "k", 2},        {Text4, "VYe", 5},    {Text5, nullptr, 0},  {Text6, "F0", 300},
    {Text18, "h0", 1e-18},  {Text18, "MF", 600},  {Text8, "R0", 5e-11}, {Text11, "Mt", 1e-15},
    {Text12, "Mx", 20},     {Text13, "w0", 2},    {Text15, "NC", 2},    {Text16, "m", 1e-30},
    {Text17, "NCfile", 20}, {Text18, "h", 1e-18}, {Text19, "dY", 1},    {Text20, "qe", 2e-19},
    {Text22, "ME", 3e-19},
};
const std::vector<std::pair<Box, const char*>> kSecondInputs = {
    {Text3, "2"},      {Text4, "5"},      {Text5, "3"},   {Text6, "2"},      {Text18, "1E-18"},
    {Text8, "5E-11"},  {Text11, "1E-15"}, {Text12, "20"}, {Text13, "2"},     {Text15, "2"},
    {Text16, "1E-30"}, {Text17, "20"},    {Text19, "1"},  {Text20, "2E-19"}, {Text22, "3E-19"},
};

class StartBadInput : public ::testing::TestWithParam<Box> {};

TEST_P(StartBadInput, KeepsWhatWasReadBeforeAndNothingElse) {
    const Box bad = GetParam();
    for (const BadText& b : BadTexts()) {
        for (const bool running : {true, false}) {
            SCOPED_TRACE(std::string(b.name) + (running ? ", timer running" : ", timer stopped"));
            PanelRun run(b.locale);
            run.exp.Start();  // a first run from the load defaults
            ASSERT_TRUE(run.panel.messages.empty());
            for (int i = 0; i < 3; ++i) run.exp.OneStep();
            run.panel.timerEnabled = running;
            run.Type(kSecondInputs);
            run.panel.SetText(bad, b.text);
            const RunState before = run.exp.state;
            const auto texts = run.panel.Texts();
            const std::size_t drawn = run.Drawn();

            run.exp.Start();

            EXPECT_EQ(run.panel.messages, std::vector<std::string>{kInputMessage});
            EXPECT_EQ(run.panel.timerEnabled, running);
            EXPECT_EQ(run.panel.Texts(), texts);
            EXPECT_EQ(run.Drawn(), drawn);
            // The reads before the first read of the bad box, and nothing else.
            std::set<std::string> expected;
            for (const Read& r : kStartReads) {
                if (r.box == bad) break;
                if (r.field == nullptr) continue;
                expected.insert(r.field);
                EXPECT_EQ(FieldValue(run.exp.state, r.field), r.value) << r.field;
            }
            const std::vector<std::string> changed = ChangedFields(before, run.exp.state);
            EXPECT_EQ(std::set<std::string>(changed.begin(), changed.end()), expected);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryBox, StartBadInput,
                         ::testing::Values(Text3, Text4, Text5, Text6, Text8, Text11, Text12,
                                           Text13, Text15, Text16, Text17, Text18, Text19, Text20,
                                           Text22),
                         [](const auto& info) { return "Text" + std::to_string(info.param); });

// The boxes that every step reads again, in their order, with their fields.
const Read kStepReads[] = {
    {Text19, "dY", 1},     {Text11, "Mt", 1e-15}, {Text12, "Mx", 20},
    {Text22, "ME", 3e-19}, {Text18, "h", 1e-18},
};

struct StepCase {
    Box box;
    Option coordinates;
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << "Text" << c.box << (c.coordinates == Option2 ? ", two coordinates" : ", one coordinate");
}

class StepBadInput : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepBadInput, StopsTheRunWithTheTimeAsItWas) {
    const auto [bad, coordinates] = GetParam();
    for (const BadText& b : BadTexts()) {
        SCOPED_TRACE(b.name);
        PanelRun run(b.locale);
        if (coordinates == Option2) {
            // The orbit of the calculator, with the Coulomb law.
            run.panel.Select(Option2);
            run.exp.Option2Click();
            run.panel.Select(Option10);
            run.exp.Calculate();
        }
        run.panel.Tick(Check2);
        run.exp.Start();
        for (int i = 0; i < 3; ++i) run.exp.OneStep();
        ASSERT_TRUE(run.panel.messages.empty());
        run.Type({{Text19, "1"},
                  {Text11, "1E-15"},
                  {Text12, "20"},
                  {Text22, "3E-19"},
                  {Text18, "1E-18"}});
        run.panel.SetText(bad, b.text);
        const auto texts = run.panel.Texts();
        const std::string logBytes = testing::ReadFile(run.log.path());

        // What the step may do: integrate with the h it begins with, then take over the boxes
        // read before the bad one.
        RunState want = run.exp.state;
        WindowStep(want, run.panel);
        Real* const fields[] = {&want.dY, &want.Mt, &want.Mx, &want.ME, &want.h};
        for (std::size_t i = 0; i < std::size(kStepReads) && kStepReads[i].box != bad; ++i)
            *fields[i] = kStepReads[i].value;

        run.exp.OneStep();

        EXPECT_EQ(run.panel.messages, std::vector<std::string>{kSolveMessage});
        EXPECT_FALSE(run.panel.timerEnabled);
        EXPECT_EQ(ChangedFields(want, run.exp.state), std::vector<std::string>{});
        EXPECT_EQ(run.panel.Texts(), texts);
        EXPECT_EQ(testing::ReadFile(run.log.path()), logBytes);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryBox, StepBadInput,
                         ::testing::Values(StepCase{Text19, Option1}, StepCase{Text11, Option1},
                                           StepCase{Text12, Option1}, StepCase{Text22, Option1},
                                           StepCase{Text18, Option1}, StepCase{Text19, Option2},
                                           StepCase{Text18, Option2}),
                         [](const auto& info) {
                             return "Text" + std::to_string(info.param.box) +
                                    (info.param.coordinates == Option2 ? "TwoCoordinates"
                                                                       : "OneCoordinate");
                         });

struct CalculatorCase {
    Box box;
    Option coordinates;
    Option law;
    const char* n;  // Text1, unless it is the bad box: 0 takes the wavelength from Text7
};

void PrintTo(const CalculatorCase& c, std::ostream* os) {
    *os << "Text" << c.box << (c.coordinates == Option2 ? ", two coordinates" : ", one coordinate");
}

class CalculatorBadInput : public ::testing::TestWithParam<CalculatorCase> {};

TEST_P(CalculatorBadInput, ChangesNothingAtAll) {
    const CalculatorCase c = GetParam();
    for (const BadText& b : BadTexts()) {
        SCOPED_TRACE(b.name);
        PanelRun run(b.locale);
        // A run going on, so that the fields the calculator writes hold values of their own.
        run.panel.Select(c.coordinates);
        if (c.coordinates == Option2) run.exp.Option2Click();
        run.panel.Select(c.law);
        run.Type({{Text8, "1E-10"}, {Text4, "1000000"}, {Text7, "656"}, {Text1, c.n}});
        run.exp.Start();
        for (int i = 0; i < 3; ++i) run.exp.OneStep();
        ASSERT_TRUE(run.panel.messages.empty());
        run.panel.SetText(c.box, b.text);
        const RunState before = run.exp.state;
        const auto texts = run.panel.Texts();
        const bool timer = run.panel.timerEnabled;
        const std::size_t drawn = run.Drawn();

        run.exp.Calculate();

        EXPECT_EQ(run.panel.messages, std::vector<std::string>{kInputMessage});
        EXPECT_EQ(ChangedFields(before, run.exp.state), std::vector<std::string>{});
        EXPECT_EQ(run.panel.Texts(), texts);
        EXPECT_EQ(run.panel.timerEnabled, timer);
        EXPECT_EQ(run.Drawn(), drawn);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryBox, CalculatorBadInput,
                         ::testing::Values(CalculatorCase{Text1, Option2, Option10, "1"},
                                           CalculatorCase{Text2, Option2, Option10, "1"},
                                           CalculatorCase{Text16, Option2, Option10, "1"},
                                           CalculatorCase{Text7, Option2, Option10, "0"},
                                           CalculatorCase{Text1, Option1, Option9, "1"},
                                           CalculatorCase{Text2, Option1, Option9, "1"},
                                           CalculatorCase{Text16, Option1, Option9, "1"},
                                           CalculatorCase{Text3, Option1, Option9, "1"}),
                         [](const auto& info) {
                             return "Text" + std::to_string(info.param.box) +
                                    (info.param.coordinates == Option2 ? "TwoCoordinates"
                                                                       : "OneCoordinateLinear");
                         });

// The field list that these checks and the handler fuzz target walk covers the whole run state.
TEST(RunStateFields, ListCoversEveryField) {
    EXPECT_TRUE(testing::FieldListCoversRunState());
}

}  // namespace
}  // namespace velmot
