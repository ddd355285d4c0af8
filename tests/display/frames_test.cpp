#include "display/frames.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "support/test_panel.h"

namespace velmot {
namespace {

using Kind = RecordingSurface::Kind;
using Op = RecordingSurface::Op;

TEST(DrawPlaneGrid, ElevenLinesEachWayThenTheGreyAxes) {
    TestPanel panel;
    panel.picture1.ops.push_back({Kind::Point, 1, 2, 0, 0, 7});  // an earlier drawing
    DrawPlaneGrid(panel);
    const auto& ops = panel.picture1.ops;
    EXPECT_TRUE(panel.picture2.ops.empty());
    EXPECT_EQ(panel.picture1.clears, 0);
    ASSERT_EQ(ops.size(), 1u + 1 + 242 + 2);
    EXPECT_EQ(ops[0].kind, Kind::Point);  // kept: the grid does not clear

    const Op& scale = ops[1];
    EXPECT_EQ(scale.kind, Kind::Scale);
    EXPECT_EQ(std::make_tuple(scale.a, scale.b, scale.c, scale.d), std::make_tuple(-5, 5, 5, -5));

    // The segments, in loop order; their full-length members make up the 22 lines.
    std::set<int> horizontal, vertical;
    std::size_t at = 2;
    for (int i = -5; i <= 5; ++i) {
        for (int j = -5; j <= 5; ++j) {
            const Op& a = ops[at++];
            const Op& b = ops[at++];
            ASSERT_EQ(a.kind, Kind::Line);
            ASSERT_EQ(b.kind, Kind::Line);
            EXPECT_EQ(std::make_tuple(a.a, a.b, a.c, a.d), std::make_tuple(-i, j, i, j));
            EXPECT_EQ(std::make_tuple(b.a, b.b, b.c, b.d), std::make_tuple(i, -j, i, j));
            EXPECT_EQ(a.colour, 1u);
            EXPECT_EQ(b.colour, 1u);
            if (i == -5) horizontal.insert(j);
            if (j == 5) vertical.insert(i);
        }
    }
    EXPECT_EQ(horizontal.size(), 11u);
    EXPECT_EQ(vertical.size(), 11u);

    const Op& xAxis = ops[at];
    const Op& yAxis = ops[at + 1];
    EXPECT_EQ(std::make_tuple(xAxis.a, xAxis.b, xAxis.c, xAxis.d), std::make_tuple(-5, 0, 5, 0));
    EXPECT_EQ(std::make_tuple(yAxis.a, yAxis.b, yAxis.c, yAxis.d), std::make_tuple(0, -5, 0, 5));
    EXPECT_EQ(xAxis.colour, RGB(200, 200, 200));
    EXPECT_EQ(yAxis.colour, RGB(200, 200, 200));
}

TEST(DrawChartGrid, NineHorizontalAndTwelveVerticalLinesInsideTheBorder) {
    TestPanel panel;
    DrawChartGrid(panel);
    const auto& ops = panel.picture2.ops;
    EXPECT_TRUE(panel.picture1.ops.empty());
    ASSERT_EQ(ops.size(), 1u + 9 + 12);
    EXPECT_EQ(ops[0].kind, Kind::Scale);
    EXPECT_EQ(std::make_tuple(ops[0].a, ops[0].b, ops[0].c, ops[0].d),
              std::make_tuple(0, 5, 25, -5));
    std::size_t at = 1;
    for (const float y : {0.f, -1.f, 1.f, -2.f, 2.f, -3.f, 3.f, -4.f, 4.f}) {
        const Op& op = ops[at++];
        EXPECT_EQ(op.kind, Kind::Line);
        EXPECT_EQ(std::make_tuple(op.a, op.b, op.c, op.d), std::make_tuple(0.f, y, 25.f, y));
        EXPECT_EQ(op.colour, 1u);
    }
    for (int x = 2; x <= 24; x += 2) {
        const Op& op = ops[at++];
        EXPECT_EQ(op.kind, Kind::Line);
        EXPECT_EQ(std::make_tuple(op.a, op.b, op.c, op.d), std::make_tuple(x, -5, x, 5));
        EXPECT_EQ(op.colour, 1u);
    }
}

}  // namespace
}  // namespace velmot
