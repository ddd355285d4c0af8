#pragma once
// The legend strips beside the pictures, worded in the interface's language: the chart's traces
// with their colours, offsets and scales, the time scale and dY; the plane view's length scale.
#include <QString>

#include "core/number_locale.h"
#include "display/legend.h"

namespace velmot {

// The lines of the chart's strip, one a trace and a last one for time and dY; `rich` puts a
// swatch of the trace's colour before each trace's line (for the label), plain text leaves it
// out (for a screen reader and the tests).
QStringList ChartLegendLines(const Legend& legend, const NumberLocale& locale, bool rich);
QString PlaneLegendText(const Legend& legend, const NumberLocale& locale);

// A scale as the strips show it: six significant digits, the locale's decimal separator.
QString LegendNumber(double value, const NumberLocale& locale);

}  // namespace velmot
