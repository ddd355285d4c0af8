#include "display/plotting.h"

#include <gtest/gtest.h>

#include <vector>

#include "display/windowless_panel.h"
#include "support/test_panel.h"

namespace velmot {
namespace {

using Kind = RecordingSurface::Kind;
using Op = RecordingSurface::Op;

constexpr Rgb kErase = RGB(250, 250, 250);
constexpr Rgb kBlue = RGB(0, 0, 250);
constexpr Rgb kRed = RGB(250, 0, 0);

// Expected coordinates are worked out in double and narrowed to float only here, so they can be
// compared for exact equality. Unused operands are zero and are compared too.
Op Circle(double x, double y, double r, Rgb c) {
    return {Kind::Circle, float(x), float(y), float(r), 0, c};
}
Op Line(double x1, double y1, double x2, double y2, Rgb c) {
    return {Kind::Line, float(x1), float(y1), float(x2), float(y2), c};
}
Op Point(double x, double y, Rgb c) {
    return {Kind::Point, float(x), float(y), 0, 0, c};
}

// The size assertion leaves this helper before the loop can index past a shorter list; the calling
// test still goes on. The order counts, because later marks paint over earlier ones.
void ExpectOps(const std::vector<Op>& actual, const std::vector<Op>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Op& a = actual[i];
        const Op& e = expected[i];
        EXPECT_EQ(a.kind, e.kind) << i;
        EXPECT_EQ(a.a, e.a) << i;
        EXPECT_EQ(a.b, e.b) << i;
        EXPECT_EQ(a.c, e.c) << i;
        EXPECT_EQ(a.d, e.d) << i;
        EXPECT_EQ(a.colour, e.colour) << i;
    }
}

// Values that no float rounds onto one another, so a swapped operand or coordinate shows.
class PlotTest : public testing::Test {
  protected:
    void SetUp() override {
        s.Mx = 3e-11;
        s.Mt = 7e-17;
        s.ME = 2e-19;
        s.MF = 5e-9;
        s.dY = 0.3;
        s.Tchart = 9.1e-16;
        s.Xp = 1.3e-12;
        s.Yp = -2.2e-12;
        s.Xe = 5.3e-11;
        s.Ye = 1.7e-11;
        s.R = 5.55e-11;
        s.R0 = 5.29e-11;
        s.dE = -1.1e-19;
        s.Fw = 2.4e-9;
        s.PXp = 0.11;
        s.PYp = -0.07;
        s.PXe = 1.9;
        s.PYe = 0.6;
        s.PXe0 = 1.8;
        s.PYe0 = 0.2;
    }
    RunState s;
    TestPanel panel;
};

TEST_F(PlotTest, TwoCoordinatesWithAndWithoutTheTrack) {
    const double Mx = 3e-11;
    const double pxp = 1.3e-12 / Mx, pyp = -2.2e-12 / Mx, pxe = 5.3e-11 / Mx, pye = 1.7e-11 / Mx;
    const double orbit = 5.29e-11 / Mx;
    const double x = 9.1e-16 / 7e-17;
    // The chart marks do not depend on the check box, so one list serves both passes. The time is
    // 9.1e-16 / 7e-17 = 13, and the red mark lies at -0.55 + 0.3 + 3 = 2.75.
    const std::vector<Op> chart = {Point(x, 5.55e-11 / Mx + 0.3, kBlue),
                                   Point(x, -1.1e-19 / 2e-19 + 0.3 + 3, kRed),
                                   Point(x, 2.4e-9 / 5e-9 - 4 + 0.3, RGB(0, 200, 0))};
    for (const bool line : {false, true}) {
        SCOPED_TRACE(line ? "line" : "no line");
        // The previous pass moved the remembered positions and left its ops in the panel, so both
        // start afresh.
        SetUp();
        panel = TestPanel();
        panel.Tick(Check5, line);
        PlotStep2(s, panel);

        // The erase circles sit at the remembered positions, but the orbit's radius is already the
        // present R0 / Mx.
        std::vector<Op> plane = {Circle(0.11, -0.07, 0.2f, kErase), Circle(1.9, 0.6, 0.1f, kErase),
                                 Circle(0.11, -0.07, orbit, kErase)};
        // Unticked, the last remembered segment is erased before the new marks, so it cannot cut
        // into them.
        if (!line) plane.push_back(Line(1.8, 0.2, 1.9, 0.6, kErase));
        plane.push_back(Circle(pxp, pyp, 0.2f, 1));
        plane.push_back(Circle(pxe, pye, 0.1f, kBlue));
        plane.push_back(Circle(pxp, pyp, orbit, RGB(0, 250, 0)));
        if (line) plane.push_back(Line(1.9, 0.6, pxe, pye, kRed));
        ExpectOps(panel.picture1.ops, plane);
        ExpectOps(panel.picture2.ops, chart);

        // The memory moved: the old electron position became the start of the segment.
        EXPECT_EQ(s.PXp.value(), pxp);
        EXPECT_EQ(s.PYp.value(), pyp);
        EXPECT_EQ(s.PXe0.value(), 1.9);
        EXPECT_EQ(s.PYe0.value(), 0.6);
        EXPECT_EQ(s.PXe.value(), pxe);
        EXPECT_EQ(s.PYe.value(), pye);
    }
}

TEST_F(PlotTest, ACoordinateTooLargeForAFloatFailsAndKeepsWhatWasDrawn) {
    s.Xe = 1e29;  // 3.3e39 plot units: a double, but no float
    // Ticked, so no erase line adds a fifth op to the count below.
    panel.Tick(Check5);
    EXPECT_THROW(PlotStep2(s, panel), Failure);
    // The three erase circles and the proton are drawn; the electron cannot be.
    ASSERT_EQ(panel.picture1.ops.size(), 4u);
    EXPECT_EQ(panel.picture1.ops.back().colour, 1u);
    EXPECT_TRUE(panel.picture2.ops.empty());
    EXPECT_EQ(s.PXe.value(), 1e29 / 3e-11);  // the memory moves stay
    EXPECT_EQ(s.PXe0.value(), 1.9);
}

// Mt scales only the chart's time, so the plane is already drawn when the division by zero fails.
TEST_F(PlotTest, AZeroScaleFailsBeforeTheChart) {
    s.Mt = 0;
    EXPECT_THROW(PlotStep2(s, panel), Failure);
    EXPECT_TRUE(panel.picture2.ops.empty());
    EXPECT_FALSE(panel.picture1.ops.empty());
}

// A plane scale of 0 fails where the orbit's radius is formed: after the last step's proton and
// electron have been erased on a picture that keeps its pixels, before anything on a surface
// that keeps none, which erases nothing.
TEST_F(PlotTest, AZeroPlaneScaleFailsAtTheOrbitAfterTwoEraseMarks) {
    s.Mx = 0;
    EXPECT_THROW(PlotStep2(s, panel), Failure);
    ExpectOps(panel.picture1.ops,
              {Circle(0.11, -0.07, 0.2f, kErase), Circle(1.9, 0.6, 0.1f, kErase)});
    EXPECT_EQ(s.PXe.value(), 1.9);  // the plot memory has not moved

    RunState fresh = s;
    WindowlessPanel batch;
    EXPECT_THROW(PlotStep2(fresh, batch), Failure);
    EXPECT_EQ(fresh.PXe.value(), 1.9);
}

TEST_F(PlotTest, OneCoordinateWithAndWithoutARestoringForce) {
    const double px = 5.3e-11 / 3e-11, x = 9.1e-16 / 7e-17;
    const std::vector<Op> plane = {Circle(1.9, 0, 1, kErase), Circle(px, 0, 1, kBlue)};

    panel.Select(Option8);
    PlotStep1(s, panel);
    ExpectOps(panel.picture1.ops, plane);
    ExpectOps(panel.picture2.ops, {Circle(x, px + 0.3, 0.05f, kBlue)});
    EXPECT_EQ(s.PXe.value(), px);

    SetUp();
    panel = TestPanel();
    panel.Select(Option9);
    PlotStep1(s, panel);
    ExpectOps(panel.picture1.ops, plane);
    // The same dE as in two coordinates, but without the shift of 3: the red mark lies at -0.55 +
    // 0.3 = -0.25.
    ExpectOps(panel.picture2.ops,
              {Point(x, px + 0.3, kBlue), Point(x, -1.1e-19 / 2e-19 + 0.3, kRed),
               Point(x, 2.4e-9 / 5e-9 - 4 + 0.3, RGB(0, 200, 0))});
}

}  // namespace
}  // namespace velmot
