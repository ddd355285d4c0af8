#include "plots/plot_render.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QPainter>
#include <QPixmap>
#include <QtCharts/QChartView>
#include <QtSvg/QSvgGenerator>
#include <string_view>
#include <vector>

#include "core/messages.h"
#include "files/replace_file.h"
#include "plots/plot_chart.h"
#include "plots/plot_messages.h"

namespace velmot {

namespace {

bool WritePng(QChartView& view, QIODevice& device) {
    return view.grab().save(&device, "PNG");
}

bool WriteSvg(QChartView& view, QIODevice& device) {
    QSvgGenerator svg;
    svg.setOutputDevice(&device);
    svg.setSize(view.size());
    svg.setViewBox(QRect(QPoint(0, 0), view.size()));
    svg.setTitle(QCoreApplication::translate("velmot::PlotsWindow", "Графики"));
    QPainter painter(&svg);
    view.render(&painter);
    return painter.end();
}

// The picture under the name's own bytes: a name from the command line need not be UTF-8, and
// a QString would hold it with U+FFFD in place of the bytes it cannot read.
bool SaveByName(QChartView& view, const std::string& name, bool (*write)(QChartView&, QIODevice&)) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    return buffer.open(QIODevice::WriteOnly) && write(view, buffer) &&
           WriteFileAtomically(
               name, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace

bool SaveChartPng(QChartView& view, const QString& path) {
    return ReplaceFile(path, [&view](QIODevice& file) { return WritePng(view, file); });
}

bool SaveChartSvg(QChartView& view, const QString& path) {
    return ReplaceFile(path, [&view](QIODevice& file) { return WriteSvg(view, file); });
}

std::string PlotRefusal(const PlotChoice& choice, bool twoCoordinates) {
    std::vector<Quantity> shown{choice.x};
    shown.insert(shown.end(), choice.ys.begin(), choice.ys.end());
    for (const Quantity q : shown)
        if (!Recorded(q, twoCoordinates)) return FillMessage(kPlotNotRecorded, {Info(q).key});
    return {};
}

std::string RenderPlot(const PlotData& data, const std::string& png, const std::string& svg,
                       QSize size) {
    if (!data.started()) return kPlotNotStarted;
    const PlotChoice& choice = data.choice();
    if (std::string refusal = PlotRefusal(choice, data.head().twoCoordinates); !refusal.empty())
        return refusal;
    PlotChart chart;
    chart.Choose(choice, false, false);
    QChartView view(chart.chart());
    view.setRenderHint(QPainter::Antialiasing);
    // Never shown: a window shown offscreen has Qt say on standard error that the platform
    // cannot size it. A view never shown does not size its chart, so the chart is given the
    // view's size and the view the chart's rectangle, as a shown view does on its resize.
    view.resize(size);
    chart.chart()->resize(size);
    view.setSceneRect(chart.chart()->geometry());
    // The chart lays itself out on the event loop; the points are chosen for its plot area.
    QCoreApplication::processEvents();
    chart.Draw(data, true);
    QCoreApplication::processEvents();
    chart.Draw(data, true);
    if (!png.empty() && !SaveByName(view, png, WritePng)) return WriteFailedMessage(png);
    if (!svg.empty() && !SaveByName(view, svg, WriteSvg)) return WriteFailedMessage(svg);
    return {};
}

}  // namespace velmot
