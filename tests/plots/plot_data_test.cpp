#include "plots/plot_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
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

    // Past the record's capacity, its oldest block gone before those rows were taken (the
    // window was closed): the columns begin again with the rows it has, and say how many the
    // run had before them.
    Steps(5000);
    ASSERT_GT(record.dropped(), 0u);
    EXPECT_TRUE(data.Follow(record));
    ExpectColumnsAreTheRecord();
    EXPECT_EQ(data.missing(), record.dropped());
    EXPECT_EQ(data.rows(), record.size());
}

// Every row of the run as it went, beside the record.
class Tee : public RunObserver {
  public:
    explicit Tee(RunRecord& record) : record_(record) {}
    void RunStarted(const RunState& s, Panel& panel) override {
        record_.RunStarted(s, panel);
        rows.clear();
    }
    void DisplayStepShown(const RunState& s, const Panel& panel) override {
        record_.DisplayStepShown(s, panel);
        rows.push_back(TakeRow(s, record_.head().twoCoordinates));
    }
    std::vector<RunRow> rows;

  private:
    RunRecord& record_;
};

// Followed as the run goes, the columns keep the rows that leave a full record: they take only
// the rows that came, and hold the whole run, not the record's last block. Without that the
// chart of a long run silently began where the record did.
TEST_F(PlotDataTest, KeepsTheWholeRunPastAFullRecord) {
    RunRecord blocks(3);  // 12 288 rows: each block that goes was taken long before
    Tee tee(blocks);
    exp.SetObserver(&tee);
    const PlotChoice choice{Quantity::t, {Quantity::x, Quantity::E}};
    data.Choose(choice);
    exp.Start();
    for (int i = 0; i < 300; ++i) {
        Steps(100);
        data.Follow(blocks);
    }
    ASSERT_GE(blocks.dropped(), 12288u);
    const std::vector<RunRow>& rows = tee.rows;
    ASSERT_EQ(data.size(), rows.size());
    EXPECT_EQ(data.rows(), rows.size());
    EXPECT_EQ(data.missing(), 0u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(data.xs()[i], rows[i][kRowT]) << i;
        ASSERT_EQ(data.ys(0)[i], rows[i][kRowXe]) << i;
        ASSERT_EQ(data.ys(1)[i], Value(Quantity::E, rows[i], blocks.head())) << i;
    }
    EXPECT_FALSE(data.Follow(blocks));  // nothing new
}

// Per pixel column of the frame, the lowest and highest pixel row of the points ThinSeries
// keeps: what a line against X covers.
std::vector<std::pair<int, int>> ColumnSpans(std::span<const double> xs, std::span<const double> ys,
                                             const PixelFrame& f) {
    std::vector<PlotPoint> points;
    ThinSeries(xs, ys, f, true, points);
    std::vector<std::pair<int, int>> spans(static_cast<std::size_t>(f.width), {INT32_MAX, -1});
    for (const PlotPoint& p : points) {
        const double px = (p.x - f.x0) / (f.x1 - f.x0) * f.width;
        const double py = (p.y - f.y0) / (f.y1 - f.y0) * f.height;
        const int c = std::clamp(static_cast<int>(px), 0, f.width - 1);
        auto& [lo, hi] = spans[static_cast<std::size_t>(c)];
        lo = std::min(lo, static_cast<int>(py));
        hi = std::max(hi, static_cast<int>(py));
    }
    return spans;
}

// A run far longer than the columns' limit: they are thinned as it goes, again and again, and
// never hold more than the limit, yet stand for every row; their ranges are the whole run's,
// and a chart drawn from them (its columns each many of the thinning's cells wide, as a chart
// of a thinned run always is) covers, column by column, the pixels the whole run covers.
TEST_F(PlotDataTest, ThinsALongRunToItsLimitKeepingWhatAChartShows) {
    Tee tee(record);
    exp.SetObserver(&tee);
    panel.SetText(Text18, "0.5");  // 20 000 rows, 12 a period: sharp peaks between rows
    PlotData thin(8000), whole(1 << 20);
    const PlotChoice choice{Quantity::t, {Quantity::x, Quantity::vx, Quantity::dE}};
    thin.Choose(choice);
    whole.Choose(choice);
    exp.Start();
    thin.Begin(record.head());
    whole.Begin(record.head());
    std::size_t most = 0;
    for (int i = 0; i < 20000; ++i) {
        exp.SolveStep();
        thin.Add(tee.rows.back());
        whole.Add(tee.rows.back());
        most = std::max(most, thin.size());
    }
    ASSERT_TRUE(panel.messages.empty());
    EXPECT_LE(most, 8000u);
    EXPECT_LE(thin.size(), 8000u);
    EXPECT_EQ(thin.rows(), 20000u);
    EXPECT_TRUE(thin.monotonicX());
    EXPECT_EQ(thin.xs().front(), whole.xs().front());
    EXPECT_EQ(thin.xs().back(), whole.xs().back());
    for (std::size_t c = 0; c < 4; ++c)
        for (const bool log : {false, true}) {
            EXPECT_EQ(thin.range(c, log).lo, whole.range(c, log).lo) << c << log;
            EXPECT_EQ(thin.range(c, log).hi, whole.range(c, log).hi) << c << log;
        }
    for (const int width : {7, 40}) {
        for (std::size_t k = 0; k < 3; ++k) {
            SCOPED_TRACE(::testing::Message() << width << " pixels, Y " << k);
            const ValueRange x = whole.range(0, false), y = whole.range(k + 1, false);
            const PixelFrame frame{x.lo, x.hi, y.lo, y.hi, width, 300};
            const auto a = ColumnSpans(whole.xs(), whole.ys(k), frame);
            const auto b = ColumnSpans(thin.xs(), thin.ys(k), frame);
            for (std::size_t col = 0; col < a.size(); ++col) {
                EXPECT_NEAR(a[col].first, b[col].first, 1) << col;
                EXPECT_NEAR(a[col].second, b[col].second, 1) << col;
            }
        }
    }
}

// A curve in the plane (the phase portrait) thinned the same way: bounded, its ends and its
// ranges kept, and every row kept is a row of the run, in the run's order.
TEST_F(PlotDataTest, ThinsACurveToItsLimit) {
    Tee tee(record);
    exp.SetObserver(&tee);
    panel.SetText(Text18, "0.05");
    PlotData thin(400), whole(1 << 20);
    const PlotChoice choice{Quantity::x, {Quantity::vx}};
    thin.Choose(choice);
    whole.Choose(choice);
    exp.Start();
    thin.Begin(record.head());
    whole.Begin(record.head());
    for (int i = 0; i < 20000; ++i) {
        exp.SolveStep();
        thin.Add(tee.rows.back());
        whole.Add(tee.rows.back());
        ASSERT_LE(thin.size(), 400u);
    }
    EXPECT_FALSE(thin.monotonicX());
    EXPECT_EQ(thin.rows(), 20000u);
    EXPECT_GT(thin.size(), 20u);
    for (std::size_t c = 0; c < 2; ++c) {
        EXPECT_EQ(thin.range(c, false).lo, whole.range(c, false).lo);
        EXPECT_EQ(thin.range(c, false).hi, whole.range(c, false).hi);
    }
    std::size_t at = 0;
    for (std::size_t i = 0; i < thin.size(); ++i) {
        while (at < whole.size() &&
               (whole.xs()[at] != thin.xs()[i] || whole.ys(0)[at] != thin.ys(0)[i]))
            ++at;
        ASSERT_LT(at, whole.size()) << i;
    }
    EXPECT_EQ(thin.xs().back(), whole.xs().back());
    EXPECT_EQ(thin.ys(0).front(), whole.ys(0).front());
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
