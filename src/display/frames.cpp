#include "display/frames.h"

#include "display/colours.h"

namespace velmot {

void DrawPlaneGrid(Panel& panel) {
    Surface& plane = panel.Picture1();
    plane.SetScale(-5, 5, 5, -5);
    // Segments whose union is the eleven horizontal and eleven vertical lines; the outermost
    // i and j give the whole lines, the inner ones lie on them.
    for (int i = -5; i <= 5; ++i) {
        for (int j = -5; j <= 5; ++j) {
            const float fi = static_cast<float>(i), fj = static_cast<float>(j);
            plane.Line(-fi, fj, fi, fj, kColour1);
            plane.Line(fi, -fj, fi, fj, kColour1);
        }
    }
    plane.Line(-5, 0, 5, 0, kAxisGrey);
    plane.Line(0, -5, 0, 5, kAxisGrey);
}

void DrawChartGrid(Panel& panel) {
    Surface& chart = panel.Picture2();
    chart.SetScale(0, 5, 25, -5);
    // No line at the edges: x = 0 and 25, y = -5 and 5 stay free.
    for (const float y : {0.f, -1.f, 1.f, -2.f, 2.f, -3.f, 3.f, -4.f, 4.f})
        chart.Line(0, y, 25, y, kColour1);
    for (int x = 2; x <= 24; x += 2) {
        const float fx = static_cast<float>(x);
        chart.Line(fx, -5, fx, 5, kColour1);
    }
}

}  // namespace velmot
