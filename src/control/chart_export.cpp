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

}  // namespace

LabelledChart MakeLabelledChart(const QImage& chart, const Legend& legend,
                                const NumberLocale& locale, const QFont& font, double sweepStart) {
    const ChartAxes axes = MakeChartAxes(legend, locale, sweepStart);
    const QStringList lines = ChartLegendLines(legend, locale, false);
    const QFontMetrics metrics(font);
    const int line = metrics.lineSpacing(), gap = metrics.averageCharWidth();
    const int swatch = metrics.ascent();

    // The heights are the first trace's: its swatch before their title.
    const int titleWidth = metrics.horizontalAdvance(axes.heightTitle);
    const int titleSwatch = legend.scaled ? swatch + gap : 0;
    int labelWidth = titleSwatch + titleWidth;
    for (const QString& h : axes.heights)
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(h));
    int legendWidth = 0;
    for (const QString& l : lines)
        legendWidth = std::max(legendWidth, swatch + gap + metrics.horizontalAdvance(l));

    // The height title over the labels, the time labels and title under the chart, then the
    // legend a line a trace; the last time label may reach past the chart's right end.
    // The further traces' columns right of the chart, each as wide as its widest text.
    std::vector<int> columnWidths;
    int columnsWidth = 0;
    for (const TraceAxis& a : axes.others) {
        int w = swatch + gap + metrics.horizontalAdvance(a.title);
        for (const QString& l : a.labels) w = std::max(w, metrics.horizontalAdvance(l));
        columnWidths.push_back(w);
        columnsWidth += gap + w;
    }
    const QRect place(gap + labelWidth + gap, gap + line, chart.width(), chart.height());
    const int timeTop = place.bottom() + 1 + gap / 2;
    const int legendTop = timeTop + line + gap;
    const int width = std::max({place.right() + 1 + gap + metrics.horizontalAdvance(axes.timeTitle),
                                place.right() + 1 + columnsWidth, place.left() + legendWidth}) +
                      gap;
    const int height = legendTop + static_cast<int>(lines.size()) * line + gap;

    LabelledChart out{QImage(width, height, QImage::Format_RGB32), place};
    out.image.fill(ColourOf(kGround));
    QPainter painter(&out.image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The grid lines of the picture: y = 5 and x = 0 on the centres of its outermost pixels.
    auto column = [&](int x) { return place.left() + x * (chart.width() - 1) / 25.0; };
    auto row = [&](int y) { return place.top() + (5 - y) * (chart.height() - 1) / 10.0; };

    painter.drawText(QRect(gap, gap, labelWidth, line), Qt::AlignRight | Qt::AlignVCenter,
                     axes.heightTitle);
    if (legend.scaled) {
        painter.fillRect(QRect(gap + labelWidth - titleWidth - titleSwatch,
                               gap + (line - swatch) / 2, swatch, swatch),
                         ColourOf(legend.traces[0].colour));
    }
    for (int i = 0; i < axes.heights.size(); ++i) {
        const int y = static_cast<int>(row(4 - i) - line / 2.0);
        painter.drawText(QRect(gap, y, labelWidth, line), Qt::AlignRight | Qt::AlignVCenter,
                         axes.heights[i]);
    }
    int left = place.right() + 1 + gap;
    for (std::size_t c = 0; c < axes.others.size(); ++c) {
        const TraceAxis& a = axes.others[c];
        painter.fillRect(QRect(left, gap + (line - swatch) / 2, swatch, swatch),
                         ColourOf(a.colour));
        painter.drawText(QRect(left + swatch + gap, gap, columnWidths[c], line),
                         Qt::AlignLeft | Qt::AlignVCenter, a.title);
        for (int i = 0; i < a.labels.size(); ++i) {
            const int y = static_cast<int>(row(4 - i) - line / 2.0);
            painter.drawText(QRect(left, y, columnWidths[c], line),
                             Qt::AlignLeft | Qt::AlignVCenter, a.labels[i]);
        }
        left += columnWidths[c] + gap;
    }
    for (int i = 0; i < axes.times.size(); ++i) {
        const int w = metrics.horizontalAdvance(axes.times[i]);
        const int x = std::max(0, static_cast<int>(column(2 * i) - w / 2.0));
        painter.drawText(QRect(x, timeTop, w, line), Qt::AlignCenter, axes.times[i]);
    }
    painter.drawText(QRect(place.right() + 1 + gap, timeTop, width, line),
                     Qt::AlignLeft | Qt::AlignVCenter, axes.timeTitle);

    // A swatch of its colour before each trace's line, as in the window's strip.
    for (int i = 0; i < lines.size(); ++i) {
        const int y = legendTop + i * line;
        if (i < legend.count) {
            painter.fillRect(QRect(place.left(), y + (line - swatch) / 2, swatch, swatch),
                             ColourOf(legend.traces[i].colour));
        }
        painter.drawText(QRect(place.left() + swatch + gap, y, width, line),
                         Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
    }
    // The picture last, unscaled, over nothing a label drew.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    QImage picture = chart.convertToFormat(QImage::Format_RGB32);
    picture.setDevicePixelRatio(1);
    painter.drawImage(place.topLeft(), picture);
    return out;
}

}  // namespace velmot
