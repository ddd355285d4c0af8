#pragma once
// The plots window's chart as a file: a PNG of its pixels or an SVG of its drawing, from the
// window, or without a window for a run of --batch (--plot with --png, --svg).
#include <QSize>
#include <QString>
#include <string>

#include "plots/plot_data.h"

class QChartView;

namespace velmot {

// Writes the view's chart, replacing the file safely; false when it could not be written.
bool SaveChartPng(QChartView& view, const QString& path);
bool SaveChartSvg(QChartView& view, const QString& path);

// What keeps these quantities from being drawn for a run in this mode (two coordinates or
// one), in a sentence, or nothing: known once the set-up is loaded, before its run.
std::string PlotRefusal(const PlotChoice& choice, bool twoCoordinates);

// The chart of the run's columns (its chosen quantities over the whole run), as the plots
// window draws it at this size, into the PNG and the SVG named (an empty name writes none).
// Needs the application object, not a display: the chart is drawn offscreen. Returns what went
// wrong, in a sentence, or nothing.
std::string RenderPlot(const PlotData& data, const std::string& png, const std::string& svg,
                       QSize size = QSize(1000, 640));

}  // namespace velmot
