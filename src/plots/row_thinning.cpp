#include "plots/row_thinning.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/bit_cast.h"

namespace velmot {
namespace {

// Cells along an axis at level 0, across the span of the values when the grid is fixed: many
// times the pixels of any chart.
constexpr double kCurveCells = 4096;

// The cell of a value at this level; NaN for a value that cannot be placed. The cell is
// formed from the same quotient at every level, halved exactly by ldexp, so that the cells of
// a level nest in those of the next.
double Cell(double v, double origin, double unit, int level) {
    if (!std::isfinite(v)) return NAN;
    const double q = (v - origin) / unit;
    return std::isfinite(q) ? std::floor(std::ldexp(q, -level)) : NAN;
}

double LogCell(double x, const RowGrid& g) {
    if (!(x > 0) || !std::isfinite(x)) return NAN;
    const std::int64_t bits = BitCast<std::int64_t>(x) - g.logOrigin;
    return static_cast<double>(bits >> std::min(g.logShift + g.level, 62));
}

// The origin and level-0 cell of values spread over [lo, hi] in `cells` cells.
void Fix(double lo, double hi, double cells, double& origin, double& unit) {
    origin = std::isfinite(lo) ? lo : 0;
    const double span = hi - lo;
    unit = std::isfinite(span) && span > 0 ? span / cells : 1;
    if (!(unit > 0)) unit = 1;  // a span below the doubles' least step
}

void FixGrid(const std::vector<double>& xs, const std::vector<std::vector<double>>& ys,
             double cells, RowGrid& g) {
    const std::size_t columns = 1 + ys.size();
    g.origin.assign(columns, 0);
    g.unit.assign(columns, 1);
    for (std::size_t c = 0; c < columns; ++c) {
        const std::vector<double>& v = c == 0 ? xs : ys[c - 1];
        double lo = std::numeric_limits<double>::infinity(), hi = -lo;
        for (const double value : v)
            if (std::isfinite(value)) lo = std::min(lo, value), hi = std::max(hi, value);
        Fix(lo, hi, cells, g.origin[c], g.unit[c]);
    }
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (const double x : xs)
        if (x > 0 && std::isfinite(x)) lo = std::min(lo, x), hi = std::max(hi, x);
    g.logOrigin = 0;
    g.logShift = 0;
    if (std::isfinite(lo)) {
        g.logOrigin = BitCast<std::int64_t>(lo);
        const double span = static_cast<double>(BitCast<std::int64_t>(hi) - g.logOrigin);
        if (span > cells) g.logShift = static_cast<int>(std::ceil(std::log2(span / cells)));
    }
    g.level = 0;
    g.fixed = true;
}

// The rows worth keeping in each cell along a monotonic X, marked in `keep`; cellOf gives a
// row's cell (NaN: the row is in none).
template <class CellOf>
void MarkColumns(const std::vector<double>& xs, const std::vector<std::vector<double>>& ys,
                 CellOf cellOf, std::vector<char>& keep) {
    const std::size_t n = xs.size(), none = n;
    struct Picks {
        std::size_t low, high, lowPositive, undrawable;
    };
    std::vector<Picks> picks(ys.size());
    std::size_t first = none, last = none;
    double cell = NAN;
    auto flush = [&] {
        if (first == none) return;
        keep[first] = keep[last] = 1;
        for (const Picks& p : picks)
            for (const std::size_t i : {p.low, p.high, p.lowPositive, p.undrawable})
                if (i != none) keep[i] = 1;
    };
    for (std::size_t i = 0; i < n; ++i) {
        const double c = cellOf(xs[i]);
        if (std::isnan(c)) continue;
        if (first == none || c != cell) {
            flush();
            first = i;
            cell = c;
            for (Picks& p : picks) p = {none, none, none, none};
        }
        last = i;
        for (std::size_t k = 0; k < ys.size(); ++k) {
            const double y = ys[k][i];
            Picks& p = picks[k];
            if (!std::isfinite(y)) {
                if (p.undrawable == none) p.undrawable = i;
                continue;
            }
            if (p.low == none || y < ys[k][p.low]) p.low = i;
            if (p.high == none || y > ys[k][p.high]) p.high = i;
            if (y > 0 && (p.lowPositive == none || y < ys[k][p.lowPositive])) p.lowPositive = i;
        }
    }
    flush();
}

// The rows where a curve enters another cell of the plane (of X and any Y), its first and last
// row, and the first row of a stretch that X cannot place.
void MarkCurve(const std::vector<double>& xs, const std::vector<std::vector<double>>& ys,
               const RowGrid& g, std::vector<char>& keep) {
    const std::size_t n = xs.size(), columns = 1 + ys.size();
    std::vector<double> before(columns), now(columns);
    auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    for (std::size_t i = 0; i < n; ++i) {
        bool moved = i == 0;
        for (std::size_t c = 0; c < columns; ++c) {
            now[c] = Cell(c == 0 ? xs[i] : ys[c - 1][i], g.origin[c], g.unit[c], g.level);
            if (!same(now[c], before[c])) moved = true;
        }
        if (moved) keep[i] = 1;
        before.swap(now);
    }
    if (n > 0) keep[n - 1] = 1;
}

// The level at which a curve's typical step moves it by about one cell: finer cells keep
// nearly every row, and each thinning at them would be in vain.
int StepLevel(const std::vector<double>& xs, const std::vector<std::vector<double>>& ys,
              const RowGrid& g) {
    double sum = 0;
    std::size_t steps = 0;
    for (std::size_t i = 1; i < xs.size(); ++i) {
        double move = 0;
        for (std::size_t c = 0; c <= ys.size(); ++c) {
            const std::vector<double>& v = c == 0 ? xs : ys[c - 1];
            const double d = std::fabs(v[i] - v[i - 1]) / g.unit[c];
            if (std::isfinite(d)) move = std::max(move, d);
        }
        sum += move;
        ++steps;
    }
    const double mean = steps > 0 ? sum / static_cast<double>(steps) : 0;
    return mean > 1 ? std::min(static_cast<int>(std::log2(mean)), 1000) : 0;
}

std::size_t Keep(std::vector<double>& xs, std::vector<std::vector<double>>& ys,
                 const std::vector<char>& keep) {
    std::size_t to = 0;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        if (!keep[i]) continue;
        xs[to] = xs[i];
        for (std::vector<double>& y : ys) y[to] = y[i];
        ++to;
    }
    xs.resize(to);
    for (std::vector<double>& y : ys) y.resize(to);
    return to;
}

}  // namespace

void ThinRows(std::vector<double>& xs, std::vector<std::vector<double>>& ys, bool monotonicX,
              std::size_t most, RowGrid& grid) {
    // Against X each cell keeps up to 2 + 4 a Y of its rows, on two axes.
    const double columns = std::max(
        64.0, static_cast<double>(most) / (4.0 * (2.0 + 4.0 * static_cast<double>(ys.size()))));
    if (!grid.fixed) {
        FixGrid(xs, ys, monotonicX ? columns : kCurveCells, grid);
        if (!monotonicX) grid.level = StepLevel(xs, ys, grid);
    }
    std::vector<char> keep;
    for (bool first = true; first || xs.size() > most / 2; first = false) {
        // Cells twice as long keep about half the rows: as many levels more as halve the rows
        // to the aim, less one, so that the aim is seldom passed by far.
        if (!first)
            grid.level += std::max(1, static_cast<int>(std::log2(static_cast<double>(xs.size()) /
                                                                 static_cast<double>(most / 2))));
        keep.assign(xs.size(), 0);
        if (monotonicX) {
            const RowGrid& g = grid;
            MarkColumns(
                xs, ys, [&g](double x) { return Cell(x, g.origin[0], g.unit[0], g.level); }, keep);
            MarkColumns(
                xs, ys, [&g](double x) { return LogCell(x, g); }, keep);
            // A row X cannot place ends the line before it.
            for (std::size_t i = 1; i < xs.size(); ++i)
                if (!std::isfinite(xs[i]) && std::isfinite(xs[i - 1])) keep[i] = 1;
        } else {
            MarkCurve(xs, ys, grid, keep);
        }
        Keep(xs, ys, keep);
        if (grid.level > 2000) break;  // every cell is one: nothing more to thin
    }
}

}  // namespace velmot
