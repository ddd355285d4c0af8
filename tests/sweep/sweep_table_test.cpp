// The sweep's description: the sweep file, --vary's ranges, a row put over the base set-up.
#include "sweep/sweep_table.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velmot {
namespace {

using Strings = std::vector<std::string>;

TEST(SweepFile, RowsKeepTheirLinesAndQuotedValues) {
    // A byte order mark, CR LF, a comment and a blank line that are no rows, a quoted comma.
    const SweepReading r = ParseSweep(
        "\xEF\xBB\xBFText13,DecimalSeparator,Text18\r\n# a note\r\n1,.,1E-2\r\n\r\n"
        "\"0,5\",\",\",\"2\"\"\"\r\n");
    ASSERT_FALSE(r.error) << r.error->what;
    EXPECT_EQ(r.sweep.keys, (Strings{"Text13", "DecimalSeparator", "Text18"}));
    ASSERT_EQ(r.sweep.rows.size(), 2u);
    EXPECT_EQ(r.sweep.rows[0].line, 3);
    EXPECT_EQ(r.sweep.rows[0].values, (Strings{"1", ".", "1E-2"}));
    EXPECT_EQ(r.sweep.rows[1].line, 5);
    EXPECT_EQ(r.sweep.rows[1].values, (Strings{"0,5", ",", "2\""}));
    EXPECT_FALSE(r.sweep.decimalSeparator);
}

// A line of spaces and tabs is blank, as the tools that count a sweep's rows take it
// (`grep -cv '^[[:space:]]*$'`): no row, so a split by that count leaves no row out.
TEST(SweepFile, LinesOfBlanksAreNoRows) {
    const SweepReading r = ParseSweep("Text13\n1\n   \n\t \r\n2\n \n");
    ASSERT_FALSE(r.error) << r.error->what;
    ASSERT_EQ(r.sweep.rows.size(), 2u);
    EXPECT_EQ(r.sweep.rows[0].values, Strings{"1"});
    EXPECT_EQ(r.sweep.rows[1].line, 5);
    EXPECT_EQ(r.sweep.rows[1].values, Strings{"2"});
    EXPECT_EQ(ParseSweep("Text13\n \n").error->what, "нет ни одной строки прогона");
}

TEST(SweepFile, ABadRowSaysWhatIsWrongAndTheOthersStay) {
    const SweepReading r = ParseSweep("Text13,Text18\n1,2\n1\n\"1,2\n1,2,3\n1,x\"y\n3,4\n");
    ASSERT_FALSE(r.error);
    ASSERT_EQ(r.sweep.rows.size(), 6u);
    const std::vector<std::pair<int, bool>> expected = {{2, false}, {3, true}, {4, true},
                                                        {5, true},  {6, true}, {7, false}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(r.sweep.rows[i].line, expected[i].first);
        EXPECT_EQ(!r.sweep.rows[i].fault.empty(), expected[i].second) << r.sweep.rows[i].fault;
    }
    EXPECT_EQ(r.sweep.rows[5].values, (Strings{"3", "4"}));
}

TEST(SweepFile, FaultsOfTheWholeFileNameTheirLine) {
    const struct {
        const char* bytes;
        int line;
    } cases[] = {
        {"Text13,Text9\n1,2\n", 1},         // a box that no set-up holds
        {"\n#x\nText13,Text13\n1,2\n", 3},  // a key twice
        {"Text13,\"Text18\n1,2\n", 1},      // an open quote
        {"Text13\n", 0},                    // no row
        {"# only a note\n", 0},             // no header
        {"  \t\nText9\n1\n", 2},            // a line of blanks is no header
        {"Text13\r0.5\r1\r", 0},            // lines that end in CR alone
    };
    for (const auto& c : cases) {
        const SweepReading r = ParseSweep(c.bytes);
        ASSERT_TRUE(r.error) << c.bytes;
        EXPECT_EQ(r.error->line, c.line) << c.bytes;
    }
    EXPECT_EQ(ParseSweep("Text13\r0.5\r").error->what,
              "строки файла кончаются знаком CR (возврат каретки), а не LF или CR LF");
    EXPECT_TRUE(IsSetupKey("RestoringForce") && IsSetupKey("Check6") && IsSetupKey("Text22"));
    EXPECT_FALSE(IsSetupKey("Text21") || IsSetupKey("Check7") || IsSetupKey("Option2"));
}

TEST(Vary, RangesCrossWithTheFirstSlowestAndEndExactly) {
    const VaryReading a = ParseVary("Text13=0.1:0.3:3"), b = ParseVary("Text18=1e-3:1e-1:3:log");
    ASSERT_EQ(a.error, "");
    ASSERT_EQ(b.error, "");
    EXPECT_TRUE(b.axis.log);
    const Sweep s = VarySweep({a.axis, b.axis});
    EXPECT_EQ(s.keys, (Strings{"Text13", "Text18"}));
    EXPECT_EQ(s.decimalSeparator, '.');
    ASSERT_EQ(SweepRowCount(s), 9u);
    // 0.1 + 0.2 * 1/2 is 0.2 exactly; the last value is LAST as given, not 0.1 + 0.2
    // (0.30000000000000004).
    const Strings first = {"0.1", "0.1", "0.1", "0.2", "0.2", "0.2", "0.3", "0.3", "0.3"};
    const Strings second = {"0.001", "0.01", "0.1"};
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(SweepRowAt(s, i).values[0], first[i]) << i;
        EXPECT_EQ(SweepRowAt(s, i).values[1], second[i % 3]) << i;
    }
    // Ranges whose span or ratio no double holds are formed without it: no value overflows.
    const struct {
        const char* vary;
        std::vector<double> values;
    } wide[] = {
        {"Text16=1e-300:1e300:4:log", {1e-300, 1e-100, 1e100, 1e300}},
        {"Text16=-1e300:-1e-300:3:log", {-1e300, -1, -1e-300}},
        {"Text13=-1e308:1e308:5", {-1e308, -5e307, 0, 5e307, 1e308}},
    };
    for (const auto& c : wide) {
        const VaryReading r = ParseVary(c.vary);
        ASSERT_EQ(r.error, "") << c.vary;
        const Sweep w = VarySweep({r.axis});
        ASSERT_EQ(SweepRowCount(w), c.values.size());
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            const double v = std::stod(SweepRowAt(w, i).values[0]);
            EXPECT_TRUE(std::isfinite(v)) << c.vary << " " << i;
            EXPECT_NEAR(v, c.values[i], std::fabs(c.values[i]) * 1e-12 + 1e-300) << c.vary;
        }
    }
    const Sweep one = VarySweep({ParseVary("Text4=5:7:1").axis});
    ASSERT_EQ(SweepRowCount(one), 1u);
    EXPECT_EQ(SweepRowAt(one, 0).values, Strings{"5"});
}

TEST(Vary, MistakesAreRefused) {
    for (const char* text : {"Text13", "Text13=1:2", "Text13=1:2:0", "Text13=1:2:3:lin",
                             "Text13=a:2:3", "Text13=1:2:3.5", "Check2=0:1:2", "Text21=1:2:3",
                             "Text13=0:1:3:log", "Text13=-1:1:3:log", "Text13=1,5:2:3"})
        EXPECT_NE(ParseVary(text).error, "") << text;
}

TEST(RowSetup, TheRowsKeysGoOverTheBaseInItsSeparator) {
    velmot::Setup base;
    base.decimalSeparator = ',';
    base.texts[Text13] = "1,5";
    base.texts[Text18] = "0,01";
    base.restoringForce = Option9;
    velmot::Setup row;
    row.texts[Text13] = "2.5";
    row.restoringForce = Option11;
    row.checks[Check2] = true;
    const NumberLocale c{".", ","};

    // Generated rows are written with a full stop: exchanged for the base's comma.
    velmot::Setup s = RowSetup(base, row, '.', c);
    EXPECT_EQ(s.texts[Text13], "2,5");
    EXPECT_EQ(s.texts[Text18], "0,01");
    EXPECT_EQ(s.restoringForce, Option11);
    EXPECT_EQ(s.checks[Check2], true);
    EXPECT_EQ(s.decimalSeparator, ',');
    // A sweep file's values follow the base's separator, verbatim.
    EXPECT_EQ(RowSetup(base, row, std::nullopt, c).texts[Text13], "2.5");
    // A DecimalSeparator column says how the row is written.
    row.decimalSeparator = '.';
    EXPECT_EQ(RowSetup(base, row, std::nullopt, c).texts[Text13], "2,5");
    // A base without a separator has its texts read in the locale's: so are the row's.
    base.decimalSeparator.reset();
    EXPECT_EQ(RowSetup(base, row, std::nullopt, NumberLocale{",", "."}).texts[Text13], "2,5");
    EXPECT_EQ(RowSetup(base, row, std::nullopt, c).texts[Text13], "2.5");
}

TEST(RowRange, IsFromOneWithBothEnds) {
    const std::optional<RowRange> r = ParseRowRange("11-20");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->first, 11u);
    EXPECT_EQ(r->last, 20u);
    EXPECT_TRUE(ParseRowRange("3-3"));
    for (const char* bad : {"0-3", "4-3", "3", "-3", "3-", "a-b", "1-2-3", " 1-2"})
        EXPECT_FALSE(ParseRowRange(bad)) << bad;
}

}  // namespace
}  // namespace velmot
