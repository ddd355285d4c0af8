#include "control/chart_export.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <vector>

#include "control/legend_strip.h"
#include "display/colours.h"

namespace velmot {
namespace {

QColor ColourOf(Rgb colour) {
    return QColor(colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF);
}

// Where the saved picture's parts lie, measured in the font. The height title over the labels,
// the time labels and title under the chart, then the legend a line a trace; the further
// traces' columns right of the chart; the last time label may reach past the chart's right end.
struct ChartPlaces {
    int line = 0, gap = 0, swatch = 0;    // a line of text, the space between texts, a swatch
    int titleWidth = 0, titleSwatch = 0;  // the height title and the swatch before it
    int labelWidth = 0;                   // the column of the heights left of the chart
    std::vector<int> columnWidths;        // the further traces' columns, each its widest text
    QRect place;                          // the picture
    int timeTop = 0, legendTop = 0;
    int width = 0, height = 0;  // the whole image

    // The grid lines of the picture: y = 5 and x = 0 on the centres of its outermost pixels.
    double Column(int x) const { return place.left() + x * (place.width() - 1) / 25.0; }
    double Row(int y) const { return place.top() + (5 - y) * (place.height() - 1) / 10.0; }
};

// The places for a picture of `chart`'s size, its labels and legend lines in the font.
ChartPlaces Measure(const QSize& chart, const Legend& legend, const ChartAxes& axes,
                    const QStringList& lines, const QFontMetrics& metrics) {
    ChartPlaces at;
    at.line = metrics.lineSpacing();
    at.gap = metrics.averageCharWidth();
    at.swatch = metrics.ascent();
    const int gap = at.gap, swatch = at.swatch;

    // The heights are the first trace's: its swatch before their title.
    at.titleWidth = metrics.horizontalAdvance(axes.heightTitle);
    at.titleSwatch = legend.scaled ? swatch + gap : 0;
    at.labelWidth = at.titleSwatch + at.titleWidth;
    for (const QString& h : axes.heights)
        at.labelWidth = std::max(at.labelWidth, metrics.horizontalAdvance(h));
    int legendWidth = 0;
    for (const QString& l : lines)
        legendWidth = std::max(legendWidth, swatch + gap + metrics.horizontalAdvance(l));

    int columnsWidth = 0;
    for (const TraceAxis& a : axes.others) {
        int w = swatch + gap + metrics.horizontalAdvance(a.title);
        for (const QString& l : a.labels) w = std::max(w, metrics.horizontalAdvance(l));
        at.columnWidths.push_back(w);
        columnsWidth += gap + w;
    }
    at.place = QRect(gap + at.labelWidth + gap, gap + at.line, chart.width(), chart.height());
    const QRect& place = at.place;
    at.timeTop = place.bottom() + 1 + gap / 2;
    at.legendTop = at.timeTop + at.line + gap;
    at.width = std::max({place.right() + 1 + gap + metrics.horizontalAdvance(axes.timeTitle),
                         place.right() + 1 + columnsWidth, place.left() + legendWidth}) +
               gap;
    at.height = at.legendTop + static_cast<int>(lines.size()) * at.line + gap;
    return at;
}

// The height title, with the first trace's swatch once a run has set the scales, over the
// heights, each level with its grid line.
void DrawHeights(QPainter& painter, const ChartPlaces& at, const ChartAxes& axes,
                 const Legend& legend) {
    const int line = at.line, gap = at.gap, swatch = at.swatch;
    painter.drawText(QRect(gap, gap, at.labelWidth, line), Qt::AlignRight | Qt::AlignVCenter,
                     axes.heightTitle);
    if (legend.scaled) {
        painter.fillRect(QRect(gap + at.labelWidth - at.titleWidth - at.titleSwatch,
                               gap + (line - swatch) / 2, swatch, swatch),
                         ColourOf(legend.traces[0].colour));
    }
    for (int i = 0; i < axes.heights.size(); ++i) {
        const int y = static_cast<int>(at.Row(4 - i) - line / 2.0);
        painter.drawText(QRect(gap, y, at.labelWidth, line), Qt::AlignRight | Qt::AlignVCenter,
                         axes.heights[i]);
    }
}

// The further traces' columns right of the chart: a swatch and the title over the labels.
void DrawTraceColumns(QPainter& painter, const ChartPlaces& at, const ChartAxes& axes) {
    const int line = at.line, gap = at.gap, swatch = at.swatch;
    int left = at.place.right() + 1 + gap;
    for (std::size_t c = 0; c < axes.others.size(); ++c) {
        const TraceAxis& a = axes.others[c];
        painter.fillRect(QRect(left, gap + (line - swatch) / 2, swatch, swatch),
                         ColourOf(a.colour));
        painter.drawText(QRect(left + swatch + gap, gap, at.columnWidths[c], line),
                         Qt::AlignLeft | Qt::AlignVCenter, a.title);
        for (int i = 0; i < a.labels.size(); ++i) {
            const int y = static_cast<int>(at.Row(4 - i) - line / 2.0);
            painter.drawText(QRect(left, y, at.columnWidths[c], line),
                             Qt::AlignLeft | Qt::AlignVCenter, a.labels[i]);
        }
        left += at.columnWidths[c] + gap;
    }
}

// The times under their grid lines, none past the image's left edge, and the time title after
// them.
void DrawTimes(QPainter& painter, const ChartPlaces& at, const ChartAxes& axes,
               const QFontMetrics& metrics) {
    for (int i = 0; i < axes.times.size(); ++i) {
        const int w = metrics.horizontalAdvance(axes.times[i]);
        const int x = std::max(0, static_cast<int>(at.Column(2 * i) - w / 2.0));
        painter.drawText(QRect(x, at.timeTop, w, at.line), Qt::AlignCenter, axes.times[i]);
    }
    painter.drawText(QRect(at.place.right() + 1 + at.gap, at.timeTop, at.width, at.line),
                     Qt::AlignLeft | Qt::AlignVCenter, axes.timeTitle);
}

// A swatch of its colour before each trace's line, as in the window's strip.
void DrawLegend(QPainter& painter, const ChartPlaces& at, const QStringList& lines,
                const Legend& legend) {
    const int line = at.line, swatch = at.swatch;
    for (int i = 0; i < lines.size(); ++i) {
        const int y = at.legendTop + i * line;
        if (i < legend.count) {
            painter.fillRect(QRect(at.place.left(), y + (line - swatch) / 2, swatch, swatch),
                             ColourOf(legend.traces[i].colour));
        }
        painter.drawText(QRect(at.place.left() + swatch + at.gap, y, at.width, line),
                         Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
    }
}

}  // namespace

LabelledChart MakeLabelledChart(const QImage& chart, const Legend& legend,
                                const NumberLocale& locale, const QFont& font, double sweepStart) {
    const ChartAxes axes = MakeChartAxes(legend, locale, sweepStart);
    const QStringList lines = ChartLegendLines(legend, locale, false);
    const QFontMetrics metrics(font);
    const ChartPlaces at = Measure(chart.size(), legend, axes, lines, metrics);

    LabelledChart out{QImage(at.width, at.height, QImage::Format_RGB32), at.place};
    out.image.fill(ColourOf(kGround));
    QPainter painter(&out.image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    DrawHeights(painter, at, axes, legend);
    DrawTraceColumns(painter, at, axes);
    DrawTimes(painter, at, axes, metrics);
    DrawLegend(painter, at, lines, legend);
    // The picture last, unscaled, over nothing a label drew.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    QImage picture = chart.convertToFormat(QImage::Format_RGB32);
    picture.setDevicePixelRatio(1);
    painter.drawImage(at.place.topLeft(), picture);
    return out;
}

}  // namespace velmot
