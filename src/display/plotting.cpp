#include "display/plotting.h"

#include "core/number_text.h"
#include "display/colours.h"
#include "display/legend.h"

#include "core/failure.h"

namespace velmot {
namespace {

constexpr float kProtonRadius = 0.2f;
constexpr float kElectronRadius = 0.1f;
constexpr float kPointRadius = 1;
constexpr float kSampleRadius = 0.05f;

// A mark is erased where the plot memory says it was drawn. When that lies beyond what the
// surface can address (a float cannot hold it, or the surface cannot reach its pixel), the mark
// was never drawn: drawing it failed the step that moved the memory there. There is nothing
// visible to erase, so the erase mark is skipped; only a new mark beyond the limit fails.
void EraseCircle(Surface& plane, Real x, Real y, Real radius) {
    try {
        plane.Circle(Coord(x), Coord(y), Coord(radius), kEraseColour);
    } catch (const Failure&) {
    }
}
void EraseLine(Surface& plane, Real x1, Real y1, Real x2, Real y2) {
    try {
        plane.Line(Coord(x1), Coord(y1), Coord(x2), Coord(y2), kEraseColour);
    } catch (const Failure&) {
    }
}

}  // namespace

void PlotStep2(RunState& s, Panel& panel) {
    Surface& plane = panel.Picture1();

    // Erase the marks of the last display step by painting them over in the erase colour. The
    // orbit radius uses the present Mx, so after a change of scale the old circle stays.
    // A surface that keeps no pixels has nothing to erase.
    const bool erases = plane.KeepsPixels();
    if (erases) {
        EraseCircle(plane, s.PXp, s.PYp, kProtonRadius);
        EraseCircle(plane, s.PXe, s.PYe, kElectronRadius);
    }
    const Real orbit = s.R0 / s.Mx;  // a scale of 0 fails here, erasing or not
    if (erases) {
        EraseCircle(plane, s.PXp, s.PYp, orbit);
        // Without "line" the newest segment goes; while it is ticked the segments add up.
        if (!panel.Ticked(Check5)) EraseLine(plane, s.PXe0, s.PYe0, s.PXe, s.PYe);
    }

    s.PXp = s.Xp / s.Mx;
    s.PYp = s.Yp / s.Mx;
    s.PXe0 = s.PXe;
    s.PXe = s.Xe / s.Mx;
    s.PYe0 = s.PYe;
    s.PYe = s.Ye / s.Mx;

    plane.Circle(Coord(s.PXp), Coord(s.PYp), kProtonRadius, kColour1);
    plane.Circle(Coord(s.PXe), Coord(s.PYe), kElectronRadius, kBlue);
    plane.Circle(Coord(s.PXp), Coord(s.PYp), Coord(s.R0 / s.Mx), kOrbitGreen);
    if (panel.Ticked(Check5))
        plane.Line(Coord(s.PXe0), Coord(s.PYe0), Coord(s.PXe), Coord(s.PYe), kRed);

    Surface& chart = panel.Picture2();
    const float x = Coord(s.Tchart / s.Mt);
    chart.Point(x, Coord(s.R / s.Mx + s.dY), kBlue);
    chart.Point(x, Coord(s.dE / s.ME + s.dY + kEnergyOffset2), kRed);
    chart.Point(x, Coord(s.Fw / s.MF + kForceOffset + s.dY), kForceGreen);
}

void PlotStep1(RunState& s, Panel& panel) {
    Surface& plane = panel.Picture1();
    if (plane.KeepsPixels()) EraseCircle(plane, s.PXe, 0, kPointRadius);
    s.PXe = s.Xe / s.Mx;
    plane.Circle(Coord(s.PXe), 0, kPointRadius, kBlue);

    Surface& chart = panel.Picture2();
    const float x = Coord(s.Tchart / s.Mt);
    // The chart's units are wider than high; the surface measures a radius along x and draws
    // it round in pixels, so the sample circle is a round dot a few pixels across.
    if (panel.Selected(Option8)) {
        chart.Circle(x, Coord(s.PXe + s.dY), kSampleRadius, kBlue);
        return;
    }
    chart.Point(x, Coord(s.PXe + s.dY), kBlue);
    chart.Point(x, Coord(s.dE / s.ME + s.dY), kRed);
    chart.Point(x, Coord(s.Fw / s.MF + kForceOffset + s.dY), kForceGreen);
}

void PlotExactSolution1(RunState& s, Panel& panel) {
    Surface& chart = panel.Picture2();
    const bool cosine = panel.Selected(Option5);
    const bool constant = panel.Selected(Option6);
    for (int i = 1; i <= 2000; ++i) {
        s.Tchart = 25 * s.Mt * i / 2000;
        if (cosine) {
            s.Xe = s.F0 / s.m / s.w0 / s.w0 * (1 - Cos(s.w0 * s.Tchart));
            s.Fw = Cos(s.w0 * s.Tchart) * s.F0;
        } else if (constant) {
            s.Xe = s.Tchart * s.Tchart / 2 * s.F0 / s.m;
            s.Fw = s.F0;
        } else {
            s.Xe = s.F0 / s.m / s.w0 * (s.Tchart - Sin(s.w0 * s.Tchart) / s.w0);
            s.Fw = Sin(s.w0 * s.Tchart) * s.F0;
        }
        chart.Point(Coord(s.Tchart / s.Mt), Coord(s.Xe / s.Mx + s.dY), kRed);
        chart.Point(Coord(s.Tchart / s.Mt), Coord(s.Fw / s.MF + kForceOffset + s.dY), kForceGreen);
    }
}

}  // namespace velmot
