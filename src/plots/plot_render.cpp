#include "plots/plot_render.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPixmap>
#include <QSaveFile>
#include <QtCharts/QChartView>
#include <QtSvg/QSvgGenerator>
#include <vector>

#include "core/messages.h"
#include "files/replace_file.h"
#include "plots/plot_chart.h"

namespace velmot {

bool SaveChartPng(QChartView& view, const QString& path) {
    const QPixmap picture = view.grab();
    QSaveFile file(path);
    return OpenForReplacing(file) && picture.save(&file, "PNG") && file.commit();
}

bool SaveChartSvg(QChartView& view, const QString& path) {
    QSaveFile file(path);
    if (!OpenForReplacing(file)) return false;
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setSize(view.size());
    svg.setViewBox(QRect(QPoint(0, 0), view.size()));
    svg.setTitle(QCoreApplication::translate("velmot::PlotsWindow", "Графики"));
    QPainter painter(&svg);
    view.render(&painter);
    return painter.end() && file.commit();
}

std::string PlotRefusal(const PlotChoice& choice, bool twoCoordinates) {
    std::vector<Quantity> shown{choice.x};
    shown.insert(shown.end(), choice.ys.begin(), choice.ys.end());
    for (const Quantity q : shown)
        if (!Recorded(q, twoCoordinates)) return FillMessage(kPlotNotRecorded, {Info(q).key});
    return {};
}

std::string RenderPlot(const RunRecord& record, const PlotChoice& choice, const std::string& png,
                       const std::string& svg, QSize size) {
    if (!record.started()) return kPlotNotStarted;
    if (std::string refusal = PlotRefusal(choice, record.head().twoCoordinates);
        !refusal.empty())
        return refusal;
    PlotData data;
    data.Choose(choice);
    data.Follow(record);
    PlotChart chart;
    chart.Choose(choice, false, false);
    QChartView view(chart.chart());
    view.setRenderHint(QPainter::Antialiasing);
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.resize(size);
    view.show();
    // The chart lays itself out on the event loop; the points are chosen for its plot area.
    QCoreApplication::processEvents();
    chart.Draw(data, true);
    QCoreApplication::processEvents();
    chart.Draw(data, true);
    if (!png.empty() && !SaveChartPng(view, QString::fromLocal8Bit(png.c_str())))
        return WriteFailedMessage(png);
    if (!svg.empty() && !SaveChartSvg(view, QString::fromLocal8Bit(svg.c_str())))
        return WriteFailedMessage(svg);
    return {};
}

}  // namespace velmot
