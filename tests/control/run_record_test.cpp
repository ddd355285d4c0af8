#include "control/run_record.h"

#include <gtest/gtest.h>

#include <charconv>
#include <sstream>
#include <string>
#include <vector>

#include "control/experiment.h"
#include "core/number_text.h"
#include "support/temp_dir.h"
#include "support/test_panel.h"

namespace velmot {
namespace {

std::vector<std::string> Split(std::string_view text, std::string_view by) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    while (true) {
        const std::size_t end = text.find(by, at);
        parts.emplace_back(text.substr(at, end - at));
        if (end == std::string_view::npos) return parts;
        at = end + by.size();
    }
}

double Number(const std::string& field) {
    double v = 0;
    const auto r = std::from_chars(field.data(), field.data() + field.size(), v);
    EXPECT_TRUE(r.ec == std::errc() && r.ptr == field.data() + field.size()) << field;
    return v;
}

class RunRecordTest : public ::testing::Test {
  protected:
    RunRecordTest() : log(dir.File("Velmot.dat")), exp(panel, log) {
        exp.Load();
        exp.SetObserver(&record);
    }
    // A unit mass on a unit spring from x = 1, or the calculator's hydrogen orbit.
    void Spring() {
        panel.Select(Option9);
        panel.SetText(Text8, "1");
        panel.SetText(Text16, "1");
        panel.SetText(Text18, "0.01");
    }
    void Hydrogen() {
        panel.Select(Option2);
        exp.Option2Click();
        panel.Select(Option10);
        exp.Calculate();
    }
    std::string Csv() {
        std::string csv;
        EXPECT_TRUE(record.WriteCsv("2.0", "2026-01-02", [&](std::string_view piece) {
            csv += piece;
            return true;
        }));
        return csv;
    }
    // The data lines: the header row and the rows, without the comments.
    std::vector<std::vector<std::string>> Table(const std::string& csv) {
        std::vector<std::vector<std::string>> table;
        std::vector<std::string> lines = Split(csv, "\r\n");
        EXPECT_EQ(lines.back(), "");  // every line ends in CR LF
        lines.pop_back();
        for (const std::string& line : lines)
            if (line.rfind("# ", 0) != 0) table.push_back(Split(line, ","));
        return table;
    }

    testing::TempDir dir;
    TestPanel panel;
    RunLog log;
    Experiment exp;
    RunRecord record;
};

TEST_F(RunRecordTest, OneRowPerDisplayStepSinceStartInEitherMode) {
    struct Case {
        bool two;
        std::vector<std::string> header;
    } cases[] = {
        {false,
         {"T [s]", "Xe [m]", "VXe [m/s]", "R [m]", "V [m/s]", "mc [kg]", "Fw [N]", "FkX [N]",
          "dEp [J]", "dEk [J]", "dE [J]", "dE/E0"}},
        {true,
         {"T [s]", "Xe [m]", "Ye [m]", "VXe [m/s]", "VYe [m/s]", "Xp [m]", "Yp [m]", "VXp [m/s]",
          "VYp [m/s]", "R [m]", "V [m/s]", "mc [kg]", "Fw [N]", "FkX [N]", "FkY [N]", "dEp [J]",
          "dEk [J]", "dE [J]", "dE/E0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.two ? "two coordinates" : "one coordinate");
        // A comma locale changes the boxes, never the CSV.
        panel.SetLocale({",", "\xC2\xA0"});
        exp.Load();
        if (c.two)
            Hydrogen();
        else
            Spring();
        panel.SetText(Text15, "3");  // NC
        panel.SetText(Text18, c.two ? "5E-19" : "0,01");
        exp.Start();
        for (int i = 0; i < 99; ++i) exp.SolveStep();  // the last one a display step
        ASSERT_TRUE(panel.messages.empty());

        const auto table = Table(Csv());
        ASSERT_EQ(table.size(), 1u + 33);  // steps 3, 6, ..., 99
        EXPECT_EQ(table[0], c.header);
        for (std::size_t i = 1; i < table.size(); ++i) ASSERT_EQ(table[i].size(), c.header.size());

        // The last row is the state the readouts show, every number to the last bit.
        const std::vector<std::string>& last = table.back();
        const RunState& s = exp.state;
        EXPECT_EQ(Number(last[0]), s.Tc.value());
        EXPECT_EQ(Number(last[1]), s.Xe.value());
        EXPECT_EQ(Number(last[c.two ? 10 : 4]), (c.two ? s.Ve : s.VXe).value());
        EXPECT_EQ(Number(last[c.two ? 13 : 7]), (c.two ? s.FkX : s.Fk).value());
        EXPECT_EQ(Number(last[c.header.size() - 2]), s.dE.value());
        const NumberLocale& loc = panel.Locale();
        EXPECT_EQ(FormatReal(Number(last[0]), loc).str(), panel.Text(Text10));
        EXPECT_EQ(FormatReal(Number(last[1]), loc).str(), panel.Text(Text31));
        EXPECT_EQ(FormatReal(Number(last[c.header.size() - 2]), loc).str(), panel.Text(Text40));
    }
}

TEST_F(RunRecordTest, CommentsHoldTheSetupMethodVersionAndDate) {
    Spring();
    panel.Tick(Check1);  // Euler
    std::string setup;   // the set-up file of the window at Start, each line a comment
    for (const std::string& line : Split(FormatSetup(CaptureSetup(panel)), "\n"))
        if (!line.empty()) setup += "# " + line + "\r\n";
    exp.Start();
    panel.SetText(Text8, "7");  // typed during the run: the set-up is the one Start read
    exp.SolveStep();
    const std::string csv = Csv();
    const std::string head = csv.substr(0, csv.find("T [s]"));
    EXPECT_EQ(head.substr(0, setup.size()), setup);
    EXPECT_NE(setup.find("\r\n# Text8=1\r\n"), std::string::npos);
    EXPECT_EQ(head.substr(setup.size()),
              "# метод: Эйлер\r\n# Velmot 2.0\r\n# дата: 2026-01-02\r\n");

    panel.SetTicked(Check1, false);
    exp.SolveStep();
    EXPECT_NE(Csv().find("Эйлер» переключали"), std::string::npos);
}

// E0 is the kinetic energy at the start plus the potential energy the display measures dEp
// from, for every law in either mode (k = 3 N/m, m = 1 kg, V0 = 0.5 m/s: Ek0 = 0.125 J).
TEST_F(RunRecordTest, InitialEnergyForEveryLaw) {
    struct Case {
        Option coordinates, law;
        const char* R0;
        double E0;
    } cases[] = {
        {Option1, Option8, "-2", 0.125},
        {Option1, Option9, "-2", 0.125 + 3 * 4 / 2.0},
        {Option1, Option10, "-2", 0.125},                // no force in one coordinate
        {Option1, Option11, "-2", 0.125 + 3 * 8 / 3.0},  // k |R0|^3 / 3
        {Option2, Option9, "2", 0.125 + 3 * 4 / 2.0},
        {Option2, Option10, "2", 0.125 - 3 / 2.0},  // -k / R0
        {Option2, Option11, "2", 0.125 + 3 * 8 / 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.coordinates)) + " coordinates, Option" +
                     std::to_string(int(c.law)));
        panel.Select(c.coordinates);
        if (c.coordinates == Option2)
            exp.Option2Click();
        else
            exp.Option1Click();
        panel.Select(c.law);
        panel.SetText(Text3, "3");
        panel.SetText(Text4, "0.5");
        panel.SetText(Text8, c.R0);
        panel.SetText(Text16, "1");
        panel.SetText(Text18, "0.01");
        exp.Start();
        ASSERT_TRUE(panel.messages.empty());
        EXPECT_DOUBLE_EQ(record.head().E0, c.E0);
    }
}

TEST_F(RunRecordTest, RelativeEnergyChangeAgainstTheInitialTotalEnergy) {
    Spring();  // E0 = k R0^2 / 2 = 0.5 J, all potential
    exp.Start();
    for (int i = 0; i < 50; ++i) exp.SolveStep();
    EXPECT_EQ(record.head().E0, 0.5);
    auto last = Table(Csv()).back();
    EXPECT_EQ(Number(last.back()), exp.state.dE.value() / 0.5);

    Hydrogen();  // bound orbit: E0 = Ek0 - k / R0 < 0
    exp.Start();
    exp.SolveStep();
    const double e0 = exp.state.Ek0.value() - exp.state.k.value() / exp.state.R0.value();
    EXPECT_EQ(record.head().E0, e0);
    EXPECT_LT(e0, 0);

    // Free motion from rest: E0 = 0, and the ratio is left empty.
    panel.Select(Option1);
    exp.Option1Click();
    panel.Select(Option8);
    panel.SetText(Text5, "1");
    panel.SetText(Text8, "0");
    panel.SetText(Text4, "0");
    exp.Start();
    exp.SolveStep();
    ASSERT_TRUE(panel.messages.empty());
    EXPECT_EQ(record.head().E0, 0);
    last = Table(Csv()).back();
    EXPECT_EQ(last.size(), 12u);
    EXPECT_EQ(last.back(), "");
}

TEST_F(RunRecordTest, BeyondTheCapacityTheOldestRowsGoAndTheExportSaysSo) {
    RunRecord small(2);  // two blocks
    exp.SetObserver(&small);
    Spring();
    exp.Start();
    const int steps = 2 * RunRecord::kBlockRows + 1000;
    for (int i = 0; i < steps; ++i) exp.SolveStep();
    ASSERT_TRUE(panel.messages.empty());
    EXPECT_EQ(small.dropped(), RunRecord::kBlockRows);
    EXPECT_EQ(small.size(), steps - RunRecord::kBlockRows);
    // The first row kept is that of the first step of the second block, the last that of the
    // last step.
    EXPECT_NEAR(small.row(0)[kRowT], (RunRecord::kBlockRows + 1) * 0.01, 1e-9);
    EXPECT_EQ(small.row(small.size() - 1)[kRowT], exp.state.Tc.value());
    std::string csv;
    small.WriteCsv("v", "d", [&](std::string_view piece) {
        csv += piece;
        return true;
    });
    EXPECT_NE(csv.find("# первые " + std::to_string(RunRecord::kBlockRows) +
                       " шагов показа не сохранены"),
              std::string::npos);

    // A new Start empties the record and fills its blocks again from the first.
    exp.Start();
    exp.SolveStep();
    EXPECT_EQ(small.size(), 1u);
    EXPECT_EQ(small.dropped(), 0u);
    EXPECT_EQ(small.row(0)[kRowT], exp.state.Tc.value());
}

TEST_F(RunRecordTest, AFailedWriteStopsAtThePieceRefusedAndStepsBeforeStartAreNotKept) {
    exp.SetObserver(nullptr);
    exp.OneStep();  // before any Start: the step fails and shows its message
    exp.SetObserver(&record);
    exp.OneStep();
    EXPECT_EQ(record.size(), 0u);
    EXPECT_FALSE(record.started());

    Spring();
    exp.Start();
    for (int i = 0; i < 20000; ++i) exp.SolveStep();  // over 1 MB of CSV
    int pieces = 0;
    EXPECT_FALSE(record.WriteCsv("v", "d", [&](std::string_view) { return ++pieces < 1; }));
    EXPECT_EQ(pieces, 1);
}

}  // namespace
}  // namespace velmot
