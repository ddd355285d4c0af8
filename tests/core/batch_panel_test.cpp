#include <gtest/gtest.h>

#include "support/test_panel.h"

namespace velmot {
namespace {

const NumberLocale kComma{",", "\xC2\xA0"};

// A readout written as a number reads as the text FormatReal makes of it, in the locale it was
// shown in, and counts as a change of the box like any text.
TEST(BatchPanel, ANumberReadsAsItsTextInTheLocaleItWasShownIn) {
    TestPanel panel;
    const auto changes = panel.TextChanges(Text34);
    panel.SetNumber(Text34, 5.29e-11);
    EXPECT_EQ(panel.TextChanges(Text34), changes + 1);
    panel.SetNumber(Text35, 2187000.5);
    panel.SetLocale(kComma);  // after the numbers were shown
    EXPECT_EQ(panel.GetText(Text34), "5.29E-11");
    EXPECT_EQ(panel.Texts()[Text35], "2187000.5");

    panel.SetNumber(Text34, 0.25);
    EXPECT_EQ(panel.Text(Text34), "0,25");
    panel.SetText(Text34, "typed");  // a text written over a number that was never read
    EXPECT_EQ(panel.GetText(Text34), "typed");
    panel.SetNumber(Text34, -0.0);
    panel.SetNumber(Text34, 1.5);  // only the last number counts
    EXPECT_EQ(panel.Text(Text34), "1,5");
    EXPECT_EQ(panel.TextChanges(Text34), changes + 5);
}

}  // namespace
}  // namespace velmot
