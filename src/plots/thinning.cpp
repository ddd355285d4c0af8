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

void DistanceThin(std::span<const double> xs, std::span<const double> ys, const AxisMap& mx,
                  const AxisMap& my, double step, std::vector<PlotPoint>& out) {
    double keptX = 0, keptY = 0;
    bool any = false;
    std::size_t lastDrawable = xs.size();
    for (std::size_t i = 0; i < xs.size(); ++i) {
        const double px = mx(xs[i]), py = my(ys[i]);
        if (std::isnan(px) || std::isnan(py)) continue;
        lastDrawable = i;
        if (any && std::fabs(px - keptX) < step && std::fabs(py - keptY) < step) continue;
        out.push_back({xs[i], ys[i]});
        keptX = px;
        keptY = py;
        any = true;
    }
    // The curve ends where the series ends.
    if (lastDrawable < xs.size() &&
        (out.back().x != xs[lastDrawable] || out.back().y != ys[lastDrawable]))
        out.push_back({xs[lastDrawable], ys[lastDrawable]});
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

ValueRange DrawableRange(std::span<const double> values, bool log) {
    ValueRange range;
    for (const double v : values) {
        if (!std::isfinite(v) || (log && v <= 0)) continue;
        if (!range.valid) {
            range = {v, v, true};
        } else {
            range.lo = std::min(range.lo, v);
            range.hi = std::max(range.hi, v);
        }
    }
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

void ThinSeries(std::span<const double> xs, std::span<const double> ys, const PixelFrame& frame,
                bool monotonicX, std::vector<PlotPoint>& out, std::size_t maxPoints) {
    out.clear();
    if (monotonicX) {
        ThinState state;
        ThinMonotonicFrom(xs, ys, frame, state, out);
        return;
    }
    const std::size_t n = std::min(xs.size(), ys.size());
    xs = xs.first(n);
    ys = ys.first(n);
    const AxisMap mx(frame.x0, frame.x1, frame.width, frame.logX);
    const AxisMap my(frame.y0, frame.y1, frame.height, frame.logY);
    if (maxPoints == 0) maxPoints = 8 * static_cast<std::size_t>(frame.width + frame.height);
    for (double step = 1;; step *= 2) {
        out.clear();
        DistanceThin(xs, ys, mx, my, step, out);
        if (out.size() <= maxPoints || step > 1e6) return;
    }
}

}  // namespace velmot
