#pragma once
// The legend strips beside the pictures, worded in the interface's language: the chart's traces
// with their colours, offsets and scales, the time scale and dY; the plane view's length scale.
#include <QString>
#include <QStringList>
#include <vector>

#include "core/number_locale.h"
#include "display/legend.h"

namespace velmot {

// The lines of the chart's strip, one a trace and a last one for time and dY; `rich` puts a
// swatch of the trace's colour before each trace's line (for the label), plain text leaves it
// out (for a screen reader and the tests).
QStringList ChartLegendLines(const Legend& legend, const NumberLocale& locale, bool rich);
QString PlaneLegendText(const Legend& legend, const NumberLocale& locale);

// The chart's axes in physical units, as a saved chart labels them: at each vertical grid line
// (x = 0, 2, …, 24 cm of plot) the model time, the present sweep having begun at `sweepStart`
// seconds, and at each horizontal one (y = 4, 3, …, −4) the value of the first trace (X or R)
// in metres, dY taken off. Without scales (a box of them that does not read) the labels are
// those of the window, in cm of plot.
// Each further trace (dE, Fw) has its own column of values at the same grid lines, right of
// the chart, titled by its quantity and unit beside a swatch of its colour.
struct TraceAxis {
    QString title;
    QStringList labels;
    Rgb colour;
};
struct ChartAxes {
    QString timeTitle;
    QStringList times;
    QString heightTitle;
    QStringList heights;
    std::vector<TraceAxis> others;  // none without scales
};
ChartAxes MakeChartAxes(const Legend& legend, const NumberLocale& locale, double sweepStart);

// A scale as the strips show it: six significant digits (or `digits`), the locale's decimal
// separator.
QString LegendNumber(double value, const NumberLocale& locale, int digits = 6);

}  // namespace velmot
