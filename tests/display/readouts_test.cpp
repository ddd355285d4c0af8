/*
 * Runs ShowReadouts2 and ShowReadouts1 on a fixed run state and checks the texts they leave in the
 * panel's boxes. The panel notes the box of each write and then passes the write on to TestPanel,
 * so one run shows both the order of the writes and the resulting texts. Further tests vary the
 * angle and the locale.
 */
#include "display/readouts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_panel.h"

namespace velmot {
namespace {

// Remembers the order in which the boxes are written.
class OrderPanel : public TestPanel {
  public:
    void SetText(Box box, std::string_view utf8) override {
        // Noted before the write is passed on; without the base call below, Text(box) would not
        // show the new value.
        written.push_back(box);
        TestPanel::SetText(box, utf8);
    }
    void SetNumber(Box box, Real value) override {
        written.push_back(box);
        TestPanel::SetNumber(box, value);
    }
    void SetHalfPower(Box box, HalfPower value) override {
        written.push_back(box);
        TestPanel::SetHalfPower(box, value);
    }
    std::vector<int> written;
};

class ReadoutsTest : public testing::Test {
  protected:
    void SetUp() override {
        // The values all differ, so a readout that takes the wrong field shows a wrong text. The
        // energies also add up: -2E-21 + 1.25E-22 = -1.875E-21.
        s.AlfaDeg = 123.456;
        s.Tc = 1.5e-18;
        s.wk = 4.1e16;
        s.Xe = -5.3e-11;
        s.Ye = 1.7e-11;
        s.wT = 4.13e16;
        s.R = 5.29e-11;
        s.Ve = 2187000;
        s.VXe = -1.25e6;
        s.mc = 9.1095e-31;
        s.FkX = -8.2e-8;
        s.Fk = 3.5e-8;
        s.dEp = -2e-21;
        s.dEk = 1.25e-22;
        s.dE = -1.875e-21;
    }
    RunState s;
    OrderPanel panel;
};

// Each mode writes its boxes in the order of its list, and no other box.
TEST_F(ReadoutsTest, EachModeWritesItsBoxesInOrder) {
    const struct {
        const char* mode;
        void (*show)(const RunState&, Panel&);
        std::vector<std::pair<Box, const char*>> boxes;
        Box untouched;
    } modes[] = {
        {"two coordinates",
         ShowReadouts2,
         {{Text9, "123.4"},
          {Text10, "1.5E-18"},
          {Text21, "4.1E+16"},
          {Text31, "-5.3E-11"},
          {Text32, "1.7E-11"},
          {Text33, "4.13E+16"},
          {Text34, "5.29E-11"},
          {Text35, "2187000"},
          {Text36, "9.1095E-31"},
          {Text37, "-8.2E-08"},
          {Text38, "-2E-21"},
          {Text39, "1.25E-22"},
          {Text40, "-1.875E-21"}},
         Text16},  // the mass box is left alone
        {"one coordinate",
         ShowReadouts1,
         {{Text10, "1.5E-18"},
          {Text16, "9.1095E-31"},
          {Text21, "4.1E+16"},
          {Text31, "-5.3E-11"},
          {Text32, "0"},
          {Text33, "0"},
          {Text34, "0"},
          {Text35, "-1250000"},
          {Text36, "9.1095E-31"},
          {Text37, "3.5E-08"},
          {Text38, "-2E-21"},
          {Text39, "1.25E-22"},
          {Text40, "-1.875E-21"}},
         Text9},  // the angle of an earlier run stays
    };
    for (const auto& m : modes) {
        // A new panel for each mode, or the second list would begin with the first mode's writes.
        OrderPanel fresh;
        m.show(s, fresh);
        std::vector<int> order;
        for (const auto& [box, text] : m.boxes) {
            order.push_back(box);
            EXPECT_EQ(fresh.Text(box), text) << m.mode << ", Text" << box;
        }
        // Compares whole lists, so a missing, extra, repeated or misplaced write fails even when
        // the final texts are right.
        EXPECT_EQ(fresh.written, order) << m.mode;
        // A box that was not written still holds its own name, such as "Text16".
        EXPECT_EQ(fresh.Text(m.untouched), "Text" + std::to_string(m.untouched)) << m.mode;
    }
}

TEST_F(ReadoutsTest, TheAngleIsCutToOneDecimal) {
    // Rounding would turn 2.37 into 2.4 and 359.99 into 360. A zero decimal is dropped: 10.05 is
    // cut to 10.0 and written "10".
    const std::pair<double, const char*> cases[] = {{2.37, "2.3"}, {0.09, "0"}, {359.99, "359.9"},
                                                    {5, "5"},      {0, "0"},    {10.05, "10"}};
    for (const auto& [deg, text] : cases) {
        s.AlfaDeg = deg;
        ShowReadouts2(s, panel);
        EXPECT_EQ(panel.Text(Text9), text) << deg;
    }
}

TEST_F(ReadoutsTest, TheLocaleSeparatorIsUsed) {
    panel.SetLocale({",", " "});
    s.AlfaDeg = 2.37;
    ShowReadouts2(s, panel);
    EXPECT_EQ(panel.Text(Text9), "2,3");
    EXPECT_EQ(panel.Text(Text36), "9,1095E-31");
}

}  // namespace
}  // namespace velmot
