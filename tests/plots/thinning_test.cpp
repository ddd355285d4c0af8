#include "plots/thinning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <vector>

namespace velmot {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A time series wiggling fast on a slow wave, many points to a pixel column.
struct Wiggle {
    std::vector<double> t, y;
    explicit Wiggle(int n) {
        for (int i = 0; i < n; ++i) {
            t.push_back(i * 1e-3);
            y.push_back(std::sin(i * 1e-4) + 0.3 * std::sin(i * 0.731) * std::cos(i * 0.0137));
        }
    }
};

// Against a monotonic X every pixel column keeps its lowest and highest point, so the drawn
// line reaches the same pixels as the whole series, with at most four points a column.
TEST(Thinning, AgainstTimeEachColumnKeepsItsExtremes) {
    const Wiggle w(200000);
    PixelFrame frame{0, w.t.back(), -2, 2, 300, 200};
    std::vector<PlotPoint> out;
    ThinSeries(w.t, w.y, frame, Monotonic(w.t), out);
    ASSERT_TRUE(Monotonic(w.t));
    EXPECT_LE(out.size(), 4u * (300 + 1));
    EXPECT_GE(out.size(), 300u);
    EXPECT_TRUE(
        std::is_sorted(out.begin(), out.end(), [](PlotPoint a, PlotPoint b) { return a.x < b.x; }));
    // Each column's extremes, from the whole series, are among the points kept.
    std::vector<double> low(301, 1e9), high(301, -1e9), keptLow(301, 1e9), keptHigh(301, -1e9);
    auto column = [&](double t) { return std::min(300, static_cast<int>(t / w.t.back() * 300)); };
    for (std::size_t i = 0; i < w.t.size(); ++i) {
        low[column(w.t[i])] = std::min(low[column(w.t[i])], w.y[i]);
        high[column(w.t[i])] = std::max(high[column(w.t[i])], w.y[i]);
    }
    for (const PlotPoint& p : out) {
        keptLow[column(p.x)] = std::min(keptLow[column(p.x)], p.y);
        keptHigh[column(p.x)] = std::max(keptHigh[column(p.x)], p.y);
    }
    EXPECT_EQ(keptLow, low);
    EXPECT_EQ(keptHigh, high);
    // The first and the last point of the run are drawn.
    EXPECT_EQ(out.front().x, w.t.front());
    EXPECT_EQ(out.back().x, w.t.back());
}

// A series thinned as it grows, piece by piece in one frame, has after each piece the points
// of all its rows thinned at once: against time the last column of each piece is taken up
// again; a curve (a spiral winding out, which needs a coarser step as it grows past the
// points allowed) goes on from its last point kept.
TEST(Thinning, GoingOnWhereItStoppedIsThinningTheWhole) {
    Wiggle w(60000);
    for (std::size_t i = 0; i < w.y.size(); i += 997) w.y[i] = kNaN;
    std::vector<double> sx, sy;
    for (std::size_t i = 0; i < w.t.size(); ++i) {
        sx.push_back(i * 1e-4 * std::cos(i * 0.01));
        sy.push_back(i % 1009 == 0 ? kNaN : i * 1e-4 * std::sin(i * 0.01));
    }
    struct Case {
        const char* what;
        const std::vector<double>&xs, &ys;
        PixelFrame frame;
        bool monotonic;
    } cases[] = {
        {"against time", w.t, w.y, {-1, 70, -2, 2, 300, 200}, true},
        {"a spiral", sx, sy, {-7, 7, -7, 7, 300, 200}, false},
    };
    const std::size_t maxPoints = 3000;
    for (const Case& c : cases) {
        ThinState state;
        std::vector<PlotPoint> grown;
        std::size_t rows = 0;
        for (const std::size_t piece : {1, 1, 2, 150, 7, 4000, 1, 23456, 40000}) {
            rows = std::min(rows + piece, c.xs.size());
            const auto xs = std::span(c.xs).first(rows), ys = std::span(c.ys).first(rows);
            if (c.monotonic)
                ThinMonotonicFrom(xs, ys, c.frame, state, grown);
            else
                ThinCurveFrom(xs, ys, c.frame, maxPoints, state, grown);
            std::vector<PlotPoint> expected;
            ThinSeries(xs, ys, c.frame, c.monotonic, expected, maxPoints);
            ASSERT_EQ(grown.size(), expected.size()) << c.what << " " << rows;
            for (std::size_t i = 0; i < grown.size(); ++i) {
                ASSERT_EQ(grown[i].x, expected[i].x) << c.what << " " << rows << " " << i;
                ASSERT_EQ(grown[i].y, expected[i].y) << c.what << " " << rows << " " << i;
            }
        }
        EXPECT_EQ(rows, c.xs.size());
        if (!c.monotonic) {
            EXPECT_GT(state.step, 1) << "the spiral needed a coarser step";
        }
        EXPECT_GT(grown.size(), 1000u) << c.what;
    }
}

// Points that cannot be drawn are left out, and outside a zoomed frame only the points next to
// its edges stay, for the lines that cross them.
TEST(Thinning, UndrawablePointsGoAndAZoomKeepsTheEdges) {
    const std::vector<double> t = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    const std::vector<double> y = {1, kNaN, 3, -1, 5, 6, 7, 8, 9, 10};
    std::vector<PlotPoint> out;
    PixelFrame log{0, 9, 0.1, 100, 1000, 100, false, true};
    ThinSeries(t, y, log, true, out);
    for (const PlotPoint& p : out) {
        EXPECT_TRUE(p.x != 1 && p.x != 3) << p.x;  // NaN, and -1 on a logarithmic axis
    }
    EXPECT_EQ(out.size(), 8u);

    std::vector<double> many(1000), ys(1000);
    for (int i = 0; i < 1000; ++i) many[i] = i, ys[i] = i % 7;
    PixelFrame zoom{400, 500, 0, 7, 1000, 100};
    ThinSeries(many, ys, zoom, true, out);
    ASSERT_FALSE(out.empty());
    // Left of the frame: its first and last point (399 leads into the frame), likewise right.
    EXPECT_EQ(out[0].x, 0);
    EXPECT_EQ(out[1].x, 399);
    EXPECT_EQ(out[out.size() - 2].x, 500);  // 500 is on the right edge, just outside
    EXPECT_EQ(out.back().x, 999);
    EXPECT_EQ(out.size(), 2u + 100u + 2u);  // a column of 10 pixels for each value inside
}

// A curve that comes back on itself (an orbit, a phase portrait) keeps a point wherever it has
// moved a pixel: every point of the series lies within a pixel of one drawn. Many turns over
// the same pixels are coarsened until the points fit the budget.
TEST(Thinning, AnyOtherCurveStaysWithinAPixel) {
    std::vector<double> x, y;
    for (int i = 0; i < 20000; ++i) {
        x.push_back(std::cos(i * 0.001) * (1 + 0.2 * std::sin(i * 0.0003)));
        y.push_back(std::sin(i * 0.001));
    }
    ASSERT_FALSE(Monotonic(x));
    const PixelFrame frame{-1.3, 1.3, -1.1, 1.1, 400, 300};
    std::vector<PlotPoint> out;
    ThinSeries(x, y, frame, false, out);
    EXPECT_LT(out.size(), x.size() / 4);
    auto px = [&](double v) { return (v + 1.3) / 2.6 * 400; };
    auto py = [&](double v) { return (v + 1.1) / 2.2 * 300; };
    std::size_t k = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        // The kept points are a subsequence; the nearest kept at or before i is within a pixel.
        while (k + 1 < out.size() && out[k + 1].x == x[i] && out[k + 1].y == y[i]) ++k;
        if (out[k].x == x[i] && out[k].y == y[i]) continue;
        ASSERT_LT(std::fabs(px(out[k].x) - px(x[i])), 1.0) << i;
        ASSERT_LT(std::fabs(py(out[k].y) - py(y[i])), 1.0) << i;
    }
    EXPECT_EQ(out.back().x, x.back());

    // A thousand turns of a circle: no more points than the budget.
    std::vector<double> cx, cy;
    for (int i = 0; i < 1000000; ++i) {
        cx.push_back(std::cos(i * 0.00628 + 1e-6 * i));
        cy.push_back(std::sin(i * 0.00628));
    }
    ThinSeries(cx, cy, frame, false, out, 5000);
    EXPECT_LE(out.size(), 5000u);
    EXPECT_GT(out.size(), 200u);
}

TEST(Thinning, MonotonicAndDrawableRange) {
    EXPECT_TRUE(Monotonic(std::vector<double>{1, 1, 2, 3}));
    EXPECT_TRUE(Monotonic(std::vector<double>{3, 2, 2, -1}));  // a negative step
    EXPECT_FALSE(Monotonic(std::vector<double>{1, 2, 1}));
    EXPECT_TRUE(Monotonic(std::vector<double>{}));

    const std::vector<double> v = {kNaN, -2, 0, 5, std::numeric_limits<double>::infinity()};
    const ValueRange linear = DrawableRange(v, false);
    EXPECT_TRUE(linear.valid);
    EXPECT_EQ(linear.lo, -2);
    EXPECT_EQ(linear.hi, 5);
    const ValueRange log = DrawableRange(v, true);
    EXPECT_EQ(log.lo, 5);
    EXPECT_FALSE(DrawableRange(std::vector<double>{kNaN, -1}, true).valid);
}

}  // namespace
}  // namespace velmot
