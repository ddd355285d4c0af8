#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace velmot {

// The pixels of a line and of a circle outline on a picture of width x height pixels: the
// window's picture boxes and the page in the browser set the same pixels. set(x, y) is called
// for each pixel of the mark; it may lie outside the picture (the caller skips it), except that
// a line is walked only over the picture's extent along its longer axis.

// n / d rounded to the nearest integer, halves upwards, for d > 0.
inline std::int64_t RoundedQuotient(std::int64_t n, std::int64_t d) {
    const std::int64_t twice = 2 * n + d;
    const std::int64_t q = twice / (2 * d);
    return twice % (2 * d) < 0 ? q - 1 : q;
}

// Along the longer axis, from the smaller end, every pixel gets the row (or column) nearest to
// the exact line; the ends are pixels of the line. The order of the ends does not matter, so a
// line drawn again in the erase colour covers exactly the same pixels.
template <typename Set>
void RasterLine(int ax, int ay, int bx, int by, int width, int height, Set set) {
    const bool steep = std::abs(by - ay) > std::abs(bx - ax);
    int aAlong = steep ? ay : ax, aAcross = steep ? ax : ay;
    int bAlong = steep ? by : bx, bAcross = steep ? bx : by;
    if (bAlong < aAlong) {
        std::swap(aAlong, bAlong);
        std::swap(aAcross, bAcross);
    }
    const std::int64_t d = bAlong - aAlong, e = bAcross - aAcross;
    const int limit = (steep ? height : width) - 1;
    const int first = std::max(aAlong, 0), last = std::min(bAlong, limit);
    for (int u = first; u <= last; ++u) {
        // Within the pixel limit of both ends, so an int holds it.
        const int w = aAcross + static_cast<int>(d == 0 ? 0 : RoundedQuotient(e * (u - aAlong), d));
        if (steep)
            set(w, u);
        else
            set(u, w);
    }
}

// The midpoint circle of radius r about (cx, cy), one octant walked and mirrored into the other
// seven; a radius of 0 is the centre's pixel. A circle that passes round the whole picture
// leaves nothing in it.
template <typename Set>
void RasterCircle(int cx, int cy, int r, int width, int height, Set set) {
    if (r == 0) {
        set(cx, cy);
        return;
    }
    const auto inside = [&](int x, int y) {
        const std::int64_t dx = x - cx, dy = y - cy, inner = r - 1;
        return dx * dx + dy * dy < inner * inner;
    };
    const int w = width - 1, h = height - 1;
    if (inside(0, 0) && inside(w, 0) && inside(0, h) && inside(w, h)) return;
    int x = r, y = 0, error = 1 - r;
    while (x >= y) {
        set(cx + x, cy + y);
        set(cx - x, cy + y);
        set(cx + x, cy - y);
        set(cx - x, cy - y);
        set(cx + y, cy + x);
        set(cx - y, cy + x);
        set(cx + y, cy - x);
        set(cx - y, cy - x);
        ++y;
        if (error < 0) {
            error += 2 * y + 1;
        } else {
            --x;
            error += 2 * (y - x) + 1;
        }
    }
}

}  // namespace velmot
