#include "plotting.h"

namespace velmot {
namespace {

constexpr Rgb kColour1 = 1;  // the RGB value 1, practically black
constexpr Rgb kBlue = RGB(0, 0, 250);
constexpr Rgb kRed = RGB(250, 0, 0);
constexpr Rgb kOrbitGreen = RGB(0, 250, 0);
constexpr Rgb kForceGreen = RGB(0, 200, 0);

constexpr float kProtonRadius = 0.2f;
constexpr float kElectronRadius = 0.1f;
constexpr float kPointRadius = 1;
constexpr float kSampleRadius = 0.05f;

}  // namespace

void PlotStep2(RunState& s, Panel& panel) {
    Surface& plane = panel.Picture1();

    // Erase the marks of the last display step by painting them over in the erase colour. The
    // orbit radius uses the present Mx, so after a change of scale the old circle stays.
    plane.Circle(Coord(s.PXp), Coord(s.PYp), kProtonRadius, kEraseColour);
    plane.Circle(Coord(s.PXe), Coord(s.PYe), kElectronRadius, kEraseColour);
    plane.Circle(Coord(s.PXp), Coord(s.PYp), Coord(s.R0 / s.Mx), kEraseColour);
    // Without "line" the newest segment goes; while it is ticked the segments add up.
    if (!panel.Ticked(Check5))
        plane.Line(Coord(s.PXe0), Coord(s.PYe0), Coord(s.PXe), Coord(s.PYe), kEraseColour);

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
    chart.Point(x, Coord(s.dE / s.ME + s.dY + 3), kRed);
    chart.Point(x, Coord(s.Fw / s.MF - 4 + s.dY), kForceGreen);
}

void PlotStep1(RunState& s, Panel& panel) {
    Surface& plane = panel.Picture1();
    plane.Circle(Coord(s.PXe), 0, kPointRadius, kEraseColour);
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
    chart.Point(x, Coord(s.Fw / s.MF - 4 + s.dY), kForceGreen);
}

}  // namespace velmot
