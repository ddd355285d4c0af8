#pragma once
// A series of a million points drawn as the few thousand a chart can show: the points are
// chosen by the pixels they fall on, so that the drawn line has the shape of the whole series
// at the chart's resolution.
#include <span>
#include <vector>

namespace velmot {

struct PlotPoint {
    double x = 0, y = 0;
};

// The view the points are chosen for: the axes' ranges (in the data's values, also on a
// logarithmic axis) and the plot area's size in pixels.
struct PixelFrame {
    double x0 = 0, x1 = 1, y0 = 0, y1 = 1;
    int width = 1, height = 1;
    bool logX = false, logY = false;
};

bool operator==(const PixelFrame& a, const PixelFrame& b);

// Whether the values never decrease, or never increase (time, in a run).
bool Monotonic(std::span<const double> values);

// The smallest and largest value that can be drawn (finite, and positive on a logarithmic
// axis); none when there is no such value.
struct ValueRange {
    double lo = 0, hi = 0;
    bool valid = false;
};
ValueRange DrawableRange(std::span<const double> values, bool log);
// The range widened to hold v, when v can be drawn: DrawableRange one value at a time.
void Widen(ValueRange& range, double v, bool log);

// The points of the curve (xs[i], ys[i]) worth drawing in the frame, in their order; a point
// that cannot be drawn (not finite, or not positive on a logarithmic axis) is left out.
// Against an X that is monotonic each pixel column keeps its first, lowest, highest and last
// point, so the line covers the same pixels as the whole series; any other curve keeps the
// points that move at least a pixel from the one kept before, coarser steps being taken while
// that leaves more points than maxPoints.
void ThinSeries(std::span<const double> xs, std::span<const double> ys, const PixelFrame& frame,
                bool monotonicX, std::vector<PlotPoint>& out, std::size_t maxPoints = 0);

// Where the thinning of a growing series stopped, to go on from there in the same frame.
// Against a monotonic X: the first row of its last pixel column, which the rows still to come
// may join, and the points kept before that column. Of any other curve: the rows done and the
// points kept (the series' last point after them ends the curve), the last point kept in
// pixels, and the step.
struct ThinState {
    std::size_t resumeRow = 0;
    std::size_t resumeOut = 0;
    double step = 1;
    double keptX = 0, keptY = 0;
    bool anyKept = false;
    std::size_t lastDrawable = 0;
    bool anyDrawable = false;
};

// The thinning against a monotonic X of a series that grew since the last call, in the same
// frame: the points before the last column stay in `out`, and the rows from that column on are
// thinned again, so that `out` ends as ThinSeries would make it over all the rows, at the cost
// of the new rows only. A default state thins the whole series.
void ThinMonotonicFrom(std::span<const double> xs, std::span<const double> ys,
                       const PixelFrame& frame, ThinState& state, std::vector<PlotPoint>& out);
// The same for any other curve: ThinSeries's points over all the rows, at the cost of the new
// rows only while the step stays.
void ThinCurveFrom(std::span<const double> xs, std::span<const double> ys, const PixelFrame& frame,
                   std::size_t maxPoints, ThinState& state, std::vector<PlotPoint>& out);

}  // namespace velmot
