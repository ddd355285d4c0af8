#include "plots/thinning.h"

#include <algorithm>
#include <cmath>

namespace velmot {
namespace {

// A value's place along an axis of `pixels` pixels from lo to hi, in pixels; NaN when it
// cannot be drawn.
struct AxisMap {
    double lo = 0, scale = 1;
    bool log = false;

    AxisMap(double from, double to, int pixels, bool logarithmic) : log(logarithmic) {
        if (log) {
            from = from > 0 ? std::log10(from) : 0;
            to = to > 0 ? std::log10(to) : 1;
        }
        lo = from;
        const double span = to - from;
        scale = span != 0 && std::isfinite(span) ? std::max(pixels, 1) / span : 0;
    }
    double operator()(double v) const {
        if (!std::isfinite(v) || (log && v <= 0)) return NAN;
        return ((log ? std::log10(v) : v) - lo) * scale;
    }
};

// Thins rows [state.resumeRow, n) onto `out`, and leaves in `state` where the last column
// began, which rows still to come may join.
void MonotonicThin(std::span<const double> xs, std::span<const double> ys, const AxisMap& mx,
                   const AxisMap& my, int width, ThinState& state, std::vector<PlotPoint>& out) {
    // The present column's first, lowest, highest and last point, by index.
    const std::size_t none = xs.size();
    std::size_t first = none, low = none, high = none, last = none;
    long column = 0;
    double lowY = 0, highY = 0;
    auto flush = [&] {
        if (first == none) return;
        // Outside the frame the extremes are never seen.
        const bool outside = column < 0 || column >= width;
        std::size_t picked[4] = {first, outside ? first : low, outside ? last : high, last};
        std::sort(picked, picked + 4);
        for (int i = 0; i < 4; ++i)
            if (i == 0 || picked[i] != picked[i - 1]) out.push_back({xs[picked[i]], ys[picked[i]]});
        first = none;
    };
    for (std::size_t i = state.resumeRow; i < xs.size(); ++i) {
        const double px = mx(xs[i]), py = my(ys[i]);
        if (std::isnan(px) || std::isnan(py)) continue;
        // Everything left or right of the frame falls in one column each: only the points next
        // to the frame's edges are of use there.
        const long c = px < 0 ? -1 : px >= width ? width : static_cast<long>(px);
        if (first == none || c != column) {
            flush();
            state.resumeRow = i;
            state.resumeOut = out.size();
            column = c;
            first = low = high = i;
            lowY = highY = py;
        }
        if (py < lowY) lowY = py, low = i;
        if (py > highY) highY = py, high = i;
        last = i;
    }
    flush();
}

// Thins rows [state.resumeRow, n) onto `out` (which holds the points kept before them), then
// ends the curve where the series ends; `state` keeps where it stopped, without that end.
void DistanceThin(std::span<const double> xs, std::span<const double> ys, const AxisMap& mx,
                  const AxisMap& my, ThinState& state, std::vector<PlotPoint>& out) {
    for (std::size_t i = state.resumeRow; i < xs.size(); ++i) {
        const double px = mx(xs[i]), py = my(ys[i]);
        if (std::isnan(px) || std::isnan(py)) continue;
        state.lastDrawable = i;
        state.anyDrawable = true;
        if (state.anyKept && std::fabs(px - state.keptX) < state.step &&
            std::fabs(py - state.keptY) < state.step)
            continue;
        out.push_back({xs[i], ys[i]});
        state.keptX = px;
        state.keptY = py;
        state.anyKept = true;
    }
    state.resumeRow = xs.size();
    state.resumeOut = out.size();
    const std::size_t last = state.lastDrawable;
    if (state.anyDrawable && (out.back().x != xs[last] || out.back().y != ys[last]))
        out.push_back({xs[last], ys[last]});
}

}  // namespace

bool Monotonic(std::span<const double> values) {
    bool up = true, down = true;
    for (std::size_t i = 1; i < values.size() && (up || down); ++i) {
        if (values[i] < values[i - 1]) up = false;
        if (values[i] > values[i - 1]) down = false;
    }
    return up || down;
}

void Widen(ValueRange& range, double v, bool log) {
    if (!std::isfinite(v) || (log && v <= 0)) return;
    if (!range.valid) {
        range = {v, v, true};
    } else {
        range.lo = std::min(range.lo, v);
        range.hi = std::max(range.hi, v);
    }
}

ValueRange DrawableRange(std::span<const double> values, bool log) {
    ValueRange range;
    for (const double v : values) Widen(range, v, log);
    return range;
}

bool operator==(const PixelFrame& a, const PixelFrame& b) {
    return a.x0 == b.x0 && a.x1 == b.x1 && a.y0 == b.y0 && a.y1 == b.y1 && a.width == b.width &&
           a.height == b.height && a.logX == b.logX && a.logY == b.logY;
}

void ThinMonotonicFrom(std::span<const double> xs, std::span<const double> ys,
                       const PixelFrame& frame, ThinState& state, std::vector<PlotPoint>& out) {
    const std::size_t n = std::min(xs.size(), ys.size());
    if (state.resumeRow > n || state.resumeOut > out.size()) state = {};
    out.resize(state.resumeOut);
    const AxisMap mx(frame.x0, frame.x1, frame.width, frame.logX);
    const AxisMap my(frame.y0, frame.y1, frame.height, frame.logY);
    MonotonicThin(xs.first(n), ys.first(n), mx, my, std::max(frame.width, 1), state, out);
}

void ThinCurveFrom(std::span<const double> xs, std::span<const double> ys, const PixelFrame& frame,
                   std::size_t maxPoints, ThinState& state, std::vector<PlotPoint>& out) {
    const std::size_t n = std::min(xs.size(), ys.size());
    xs = xs.first(n);
    ys = ys.first(n);
    if (state.resumeRow > n || state.resumeOut > out.size()) state = {};
    const AxisMap mx(frame.x0, frame.x1, frame.width, frame.logX);
    const AxisMap my(frame.y0, frame.y1, frame.height, frame.logY);
    if (maxPoints == 0) maxPoints = 8 * static_cast<std::size_t>(frame.width + frame.height);
    while (true) {
        out.resize(state.resumeOut);
        DistanceThin(xs, ys, mx, my, state, out);
        // A coarser step over every row again: the points a step keeps of the first rows are
        // the first it keeps of more, so the step only grows as the series does.
        if (out.size() <= maxPoints || state.step > 1e6) return;
        state = ThinState{.step = state.step * 2};
    }
}

void ThinSeries(std::span<const double> xs, std::span<const double> ys, const PixelFrame& frame,
                bool monotonicX, std::vector<PlotPoint>& out, std::size_t maxPoints) {
    out.clear();
    ThinState state;
    if (monotonicX)
        ThinMonotonicFrom(xs, ys, frame, state, out);
    else
        ThinCurveFrom(xs, ys, frame, maxPoints, state, out);
}

}  // namespace velmot
