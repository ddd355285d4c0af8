// The results of a run and the table of a sweep: the amplitude of the last full period, the
// cells of a row, partial tables merged into the whole one.
#include "sweep/results_table.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/test_panel.h"

namespace velmot {
namespace {

// The results of display steps at the given values of Xe.
RunResults Follow(const std::vector<double>& xs) {
    TestPanel panel;
    RunState s;
    ResultsObserver observer;
    observer.RunStarted(s, panel);
    for (double x : xs) {
        s.Xe = x;
        observer.DisplayStepShown(s, panel);
    }
    return observer.results();
}

TEST(RunResults, AmplitudeIsThatOfTheLastFullPeriod) {
    // A swing of amplitude 1 about 3, then of 2 about 3, sampled 16 times a period.
    std::vector<double> xs;
    for (int i = 0; i < 64; ++i) xs.push_back(3 + (i < 40 ? 1 : 2) * std::sin(i * M_PI / 8));
    RunResults r = Follow(xs);
    ASSERT_TRUE(r.amplitude);
    // Maxima at samples 4, 20, 36 (x = 4) and 52 (x = 5): the last full period runs from 36 to
    // 52, from the larger end 5 down to the second swing's minimum 1.
    EXPECT_DOUBLE_EQ(*r.amplitude, (5.0 - 1.0) / 2);
    EXPECT_DOUBLE_EQ(r.maxAbsX, 5);

    xs.resize(50);  // the last full period is 20 to 36, all of the first swing
    EXPECT_DOUBLE_EQ(*Follow(xs).amplitude, 1);
    xs.resize(20);  // a single maximum: no full period yet
    EXPECT_FALSE(Follow(xs).amplitude);
    // A flat top is one maximum.
    EXPECT_DOUBLE_EQ(*Follow({0, 2, 2, 1, -2, 0, 2, 1}).amplitude, 2);
    // Also the last one: the period ends at its first sample, not between its two.
    EXPECT_DOUBLE_EQ(*Follow({0, 2, 1, -2, 0, 2, 2, 1}).amplitude, 2);
    EXPECT_FALSE(Follow({0, 1, 2, 3, 4}).amplitude);
}

RowOutcome Outcome(std::size_t number, RowOutcome::State state = RowOutcome::State::Ok) {
    RowOutcome o;
    o.number = number;
    o.values = {std::to_string(number), "a,\"b\""};
    o.state = state;
    o.steps = 7;
    return o;
}

TEST(ResultsTable, RowsHaveTheirCellsEvenWhenEmpty) {
    const std::string head = ResultsHead(velmot::Setup{}, "velmot --sweep b.velmot s.csv --steps 7",
                                         3, "2.0", {"Text13", "Check2"});
    const std::size_t header = head.rfind("# Velmot 2.0\r\n") + 14;
    const std::string columns = head.substr(header);
    EXPECT_EQ(columns.rfind("row,Text13,Check2,state,step,message,steps,t [s],", 0), 0u);
    EXPECT_EQ(std::count(columns.begin(), columns.end(), ','), 2 + kResultColumns.size());
    EXPECT_NE(head.find("\r\n# команда: velmot --sweep b.velmot s.csv --steps 7\r\n# строк: 3\r\n"),
              std::string::npos);

    RowOutcome one = Outcome(1);
    one.results = Follow({0, 0.5, 1});
    one.results.E0 = 0;
    RowOutcome two = Outcome(2, RowOutcome::State::Message);
    two.step = 5;
    two.message = "x, y";
    RowOutcome three = Outcome(3, RowOutcome::State::BadRow);
    three.values = {"only one"};
    three.message = "bad";
    std::string rows;
    for (const RowOutcome* o : {&one, &two, &three}) AppendResultsRow(rows, *o, 2);
    EXPECT_EQ(rows,
              // one coordinate: no y, r, min r, max r; E0 = 0: no dE/E0; no full period, and
              // no period or amplitude by events
              "1,1,\"a,\"\"b\"\"\",ok,,,7,0,1,,,0,0,0,0,0,0,1,,,,,,,,\r\n"
              "2,2,\"a,\"\"b\"\"\",message,5,\"x, y\",7,,,,,,,,,,,,,,,,,,,\r\n"
              "3,,,bad row,,bad,,,,,,,,,,,,,,,,,,,,\r\n");
    // Numbers have 17 digits and a full stop.
    RowOutcome four = Outcome(4);
    four.results = Follow({0.1 + 0.2});
    rows.clear();
    AppendResultsRow(rows, four, 2);
    EXPECT_NE(rows.find(",0.30000000000000004,"), std::string::npos) << rows;
}

// The table of a sweep of `rows` rows, with only those from first to last.
std::string Part(std::size_t rows, std::size_t first, std::size_t last,
                 const std::string& version = "2.0") {
    std::string table = ResultsHead(velmot::Setup{}, "velmot --sweep b s --steps 1", rows, version,
                                    {"Text13", "Check2"});
    for (std::size_t n = first; n <= last; ++n)
        AppendResultsRow(
            table, Outcome(n, n == 4 ? RowOutcome::State::Message : RowOutcome::State::Ok), 2);
    return table;
}

TEST(MergeTables, PartsMakeTheWholeTableByteForByte) {
    const MergedTable m = MergeTables({{"c", Part(6, 5, 6)},
                                       {"a", Part(6, 1, 2)},
                                       {"empty", Part(6, 7, 6)},
                                       {"b", Part(6, 3, 4)}});
    EXPECT_EQ(m.error, "");
    EXPECT_EQ(m.table, Part(6, 1, 6));
    EXPECT_EQ(m.status, 1);  // row 4 had a message
    EXPECT_EQ(MergeTables({{"a", Part(3, 1, 3)}}).status, 0);
}

TEST(MergeTables, PartsThatMakeNoWholeAreRefused) {
    const struct {
        std::vector<TablePart> parts;
        const char* says;
    } cases[] = {
        {{{"a", Part(6, 1, 3)}, {"b", Part(6, 3, 6)}}, "Строка 3 есть и в «a», и в «b»."},
        {{{"a", Part(6, 1, 2)}, {"b", Part(6, 5, 5)}},
         "Нет ни в одной части: строк 3 из 6 (3, 4, 6)."},
        {{{"a", Part(6, 1, 3)}, {"b", Part(6, 4, 6, "2.1")}},
         "Часть «b» — не того же прогона, что «a»: их начала различаются."},
        {{{"a", Part(6, 1, 3)}, {"b", Part(6, 4, 6).substr(0, Part(6, 4, 6).size() - 1)}},
         "Часть «b» не прочитана: её последняя строка оборвана."},
        {{{"a", Part(6, 1, 6) + "x,ok\r\n"}}, "Часть «a» не прочитана: строка без номера: x,ok."},
        {{{"a", "row,state\r"}},
         "Часть «a» не прочитана: нет строки заголовка таблицы результатов."},
    };
    for (const auto& c : cases) {
        const MergedTable m = MergeTables(c.parts);
        EXPECT_EQ(m.status, 2) << c.says;
        EXPECT_EQ(m.table, "");
        EXPECT_EQ(m.error, c.says);
    }
}

}  // namespace
}  // namespace velmot
