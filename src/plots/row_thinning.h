#pragma once
// The rows of a run too long to keep whole, thinned as it goes: a chart of any size drawn from
// the rows kept covers the pixels the whole run would, to a fraction of a pixel.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace velmot {

// The grid the rows are thinned on: fixed when they are first thinned, from the columns' spans
// then, and coarsened by halving its cells (a level more) whenever too many rows are kept.
// The cells of one level lie whole inside those of the next, so that thinning the rows kept
// keeps what thinning every row would have: the rows may be thinned again and again.
struct RowGrid {
    bool fixed = false;
    int level = 0;
    // By column (X first, then each Y): the origin and the cell at level 0 on a linear axis.
    std::vector<double> origin, unit;
    // Along a logarithmic axis X's positive values are placed by their bits, which grow with
    // them and nearly as their logarithm does: cells of 2^logShift from those of the least.
    std::int64_t logOrigin = 0;
    int logShift = 0;
};

// Thins the columns in place, in their order, until at most `most` / 2 rows are left of
// them. Against an X that never decreases or never increases (time), in every cell along X
// (of a linear and of a logarithmic axis) the first and last row are kept and, for each Y,
// the rows of its lowest value, its highest, its lowest positive one and its first one that
// cannot be drawn. Along any other curve a row is kept where the curve enters another cell of
// the plane of X and any Y, and its last row. `xs` and each of `ys` have the same length.
void ThinRows(std::vector<double>& xs, std::vector<std::vector<double>>& ys, bool monotonicX,
              std::size_t most, RowGrid& grid);

}  // namespace velmot
