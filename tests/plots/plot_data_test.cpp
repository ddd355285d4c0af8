#include "plots/plot_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "control/experiment.h"
#include "support/temp_dir.h"
#include "support/test_panel.h"

namespace velmot {
namespace {

// Every quantity from a row of made-up values: the record's own fields as they are, the others
// worked out of them with the run's head.
TEST(Quantities, ValuesOfARow) {
    RunRow row{};
    for (int f = 0; f < kRowFields; ++f) row[f] = 1.5 * (f + 1);
    RunHead head;
    head.E0 = 4;
    head.Ek0 = 3;
    head.Ep0 = 1;
    struct Case {
        Quantity q;
        bool two;
        double expected;
    } cases[] = {
        {Quantity::t, false, row[kRowT]},
        {Quantity::vy, true, row[kRowVYe]},
        {Quantity::vxp, true, row[kRowVXp]},
        {Quantity::FkX, false, row[kRowFkX]},
        // In one coordinate FkX holds the signed Fk; in two Fk is the components' length.
        {Quantity::Fk, false, row[kRowFkX]},
        {Quantity::Fk, true, std::hypot(row[kRowFkX], row[kRowFkY])},
        {Quantity::Ep, false, row[kRowDEp] + 1},
        {Quantity::Ek, false, row[kRowDEk] + 3},
        {Quantity::E, false, row[kRowDE] + 4},
        {Quantity::dE, false, row[kRowDE]},
        {Quantity::dEE0, false, row[kRowDE] / 4},
    };
    for (const Case& c : cases) {
        head.twoCoordinates = c.two;
        EXPECT_EQ(Value(c.q, row, head), c.expected) << Info(c.q).key;
    }
    head.E0 = 0;  // no relative error of a run that starts at zero energy
    EXPECT_TRUE(std::isnan(Value(Quantity::dEE0, row, head)));
    // The table is in the order of its ids, so Info finds each one.
    for (const QuantityInfo& info : Quantities()) EXPECT_EQ(Info(info.id).key, info.key);
}

TEST(Quantities, NamesAndModes) {
    EXPECT_EQ(QuantityByKey("fkx"), Quantity::FkX);
    EXPECT_EQ(QuantityByKey("dE/E0"), Quantity::dEE0);
    EXPECT_EQ(QuantityByKey("E"), Quantity::E);
    EXPECT_EQ(QuantityByKey("Xe"), std::nullopt);
    EXPECT_EQ(QuantityByKey(""), std::nullopt);
    // The CSV names the record's fields as the run's CSV does.
    EXPECT_STREQ(CsvName(Quantity::vx), "VXe [m/s]");
    EXPECT_STREQ(CsvName(Quantity::E), "E [J]");
    EXPECT_FALSE(Recorded(Quantity::y, false));
    EXPECT_TRUE(Recorded(Quantity::y, true));
    EXPECT_TRUE(Recorded(Quantity::x, false));
}

TEST(PlotChoice, ParsesPairsWithOneX) {
    std::string error;
    const auto choice = ParsePlotChoice("t:x,t:E,T:dE/E0", &error);
    ASSERT_TRUE(choice) << error;
    EXPECT_EQ(choice->x, Quantity::t);
    EXPECT_EQ(choice->ys, (std::vector{Quantity::x, Quantity::E, Quantity::dEE0}));

    struct Bad {
        const char* text;
        const char* says;
    } bad[] = {
        {"", "пары"},   {"t", "пары"}, {"t:x,", "пары"},
        {"t:q", "«q»"}, {":x", "«»"},  {"t:x,x:vx", "одна X"},
    };
    for (const Bad& b : bad) {
        error.clear();
        EXPECT_FALSE(ParsePlotChoice(b.text, &error)) << b.text;
        EXPECT_NE(error.find(b.says), std::string::npos) << b.text << ": " << error;
    }
}

// The columns follow the record of a real run: new rows are added, a new Start begins again,
// and so does the loss of the oldest rows of a full record.
class PlotDataTest : public ::testing::Test {
  protected:
    PlotDataTest() : log(dir.File("Velmot.dat")), exp(panel, log), record(1) {
        exp.Load();
        exp.SetObserver(&record);
        panel.Select(Option9);  // a unit mass on a unit spring from x = 1
        panel.SetText(Text8, "1");
        panel.SetText(Text16, "1");
        panel.SetText(Text18, "0.01");
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) exp.SolveStep();
        ASSERT_TRUE(panel.messages.empty());
    }
    void ExpectColumnsAreTheRecord() {
        ASSERT_EQ(data.size(), record.size());
        for (std::size_t i = 0; i < record.size(); ++i) {
            ASSERT_EQ(data.xs()[i], record.row(i)[kRowT]) << i;
            ASSERT_EQ(data.ys(0)[i], record.row(i)[kRowXe]) << i;
            ASSERT_EQ(data.ys(1)[i], record.row(i)[kRowDE] + record.head().E0) << i;
        }
        // The ranges kept as the columns grow are those of the whole columns.
        for (const bool log : {false, true}) {
            const std::span<const double> columns[] = {data.xs(), data.ys(0), data.ys(1)};
            for (std::size_t c = 0; c < 3; ++c) {
                const ValueRange whole = DrawableRange(columns[c], log);
                const ValueRange kept = data.range(c, log);
                ASSERT_EQ(kept.valid, whole.valid) << c << log;
                EXPECT_EQ(kept.lo, whole.lo) << c << log;
                EXPECT_EQ(kept.hi, whole.hi) << c << log;
            }
        }
    }

    testing::TempDir dir;
    TestPanel panel;
    RunLog log;
    Experiment exp;
    RunRecord record;  // one block: 4096 rows
    PlotData data;
};

TEST_F(PlotDataTest, FollowsTheRecord) {
    data.Choose({Quantity::t, {Quantity::x, Quantity::E}});
    EXPECT_TRUE(data.Follow(record));  // before any Start: empty
    EXPECT_EQ(data.size(), 0u);
    exp.Start();
    Steps(100);
    EXPECT_TRUE(data.Follow(record));
    ExpectColumnsAreTheRecord();
    EXPECT_FALSE(data.Follow(record));  // nothing new
    Steps(50);
    EXPECT_TRUE(data.Follow(record));
    ExpectColumnsAreTheRecord();
    EXPECT_TRUE(data.monotonicX());

    exp.Start();  // a new run, shorter than the last
    Steps(10);
    EXPECT_TRUE(data.Follow(record));
    ExpectColumnsAreTheRecord();

    Steps(5000);  // past the record's capacity: its oldest block goes
    ASSERT_GT(record.dropped(), 0u);
    EXPECT_TRUE(data.Follow(record));
    ExpectColumnsAreTheRecord();
}

// The stroboscopic section of the spring driven by F0·sin(w0·T) from rest at x = 0: its state
// once each period 2π/w0 of the drive. With m = k = 1 the motion is x = F0/(1 − w0²)·(sin w0t −
// w0·sin t), so at t = 2πk/w0 the section is x = F0·w0/(w0² − 1)·sin t, vx = F0·w0/(1 − w0²)·
// (1 − cos t); the points lie there to what RK4 at h = 0.01 s and the cubic between rows leave.
TEST_F(PlotDataTest, TheSectionOnceEachPeriodOfTheDrive) {
    std::string error;
    ASSERT_TRUE(ParsePlotChoice("section", &error));
    EXPECT_TRUE(ParsePlotChoice("section", &error)->section);
    EXPECT_FALSE(ParsePlotChoice("x:vx", &error)->section);
    panel.Select(Option4);  // Fw = F0·sin(w0·T)
    panel.SetText(Text5, "1");
    panel.SetText(Text13, "2");
    panel.SetText(Text8, "0");
    data.Choose(SectionChoice());
    exp.Start();
    EXPECT_DOUBLE_EQ(record.head().drivePeriod, std::numbers::pi);
    Steps(3200);  // 32 s: ten periods of the drive
    EXPECT_TRUE(data.Follow(record));
    ASSERT_EQ(data.size(), 10u);
    for (std::size_t k = 0; k < data.size(); ++k) {
        const double t = static_cast<double>(k + 1) * std::numbers::pi;
        EXPECT_DOUBLE_EQ(data.section()[k].t, t);
        EXPECT_NEAR(data.xs()[k], 2.0 / 3 * std::sin(t), 1e-7) << k;
        EXPECT_NEAR(data.ys(0)[k], -2.0 / 3 * (1 - std::cos(t)), 1e-7) << k;
    }
    EXPECT_FALSE(data.Follow(record));  // nothing new
    // Its CSV: the instants and the states, not the rows.
    std::string csv;
    ASSERT_TRUE(WritePlotCsv(record, data.choice(), "2.0", "today", [&](std::string_view piece) {
        csv.append(piece);
        return true;
    }));
    EXPECT_NE(csv.find("\r\nT [s],Xe [m],VXe [m/s]\r\n"), std::string::npos);
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'),
              std::count(csv.begin(), csv.begin() + csv.find("T [s]"), '\n') + 1 + 10);
    // A force that is not periodic has no section.
    panel.Select(Option6);
    exp.Start();
    Steps(1000);
    data.Follow(record);
    EXPECT_EQ(data.size(), 0u);
}

// The shown quantities of every row, with the run CSV's comments, header names and numbers.
TEST_F(PlotDataTest, CsvOfTheShownQuantities) {
    panel.SetText(Text8, "0");  // at rest at x = 0: no energy at the start, so no dE/E0
    exp.Start();
    Steps(3);
    std::string csv;
    ASSERT_TRUE(WritePlotCsv(record, {Quantity::t, {Quantity::x, Quantity::dEE0}}, "2.0",
                             "2026-01-02", [&csv](std::string_view piece) {
                                 csv += piece;
                                 return true;
                             }));
    std::string comments, rows;
    std::size_t at = 0;
    while (at < csv.size()) {
        const std::size_t end = csv.find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << "every line ends in CR LF";
        const std::string line = csv.substr(at, end - at);
        (line.rfind("# ", 0) == 0 ? comments : rows) += line + "\n";
        at = end + 2;
    }
    EXPECT_NE(comments.find("# метод: RK4"), std::string::npos);
    EXPECT_NE(comments.find("# Velmot 2.0"), std::string::npos);
    std::string expected = "T [s],Xe [m],dE/E0\n";
    for (std::size_t i = 0; i < record.size(); ++i) {
        std::string line;
        AppendCsvNumber(line, record.row(i)[kRowT]);
        line += ",";
        AppendCsvNumber(line, record.row(i)[kRowXe]);
        expected += line + ",\n";  // E0 = 0: the ratio's field is empty
    }
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(record.size(), 3u);

    // A sink that refuses says so.
    EXPECT_FALSE(WritePlotCsv(record, {Quantity::t, {Quantity::x}}, "2.0", "d",
                              [](std::string_view) { return false; }));
}

}  // namespace
}  // namespace velmot
