#pragma once
// The chart of the plots window, also drawn without a window (--plot): the chosen quantities of
// the run record against each other, thinned to the points the chart's pixels can show, with
// axis titles in units, a legend, and linear or logarithmic axes.
#include <QColor>
#include <QString>
#include <QtCharts/QChart>
#include <functional>
#include <vector>

#include "plots/plot_data.h"
#include "plots/thinning.h"

class QAbstractAxis;
class QLineSeries;

namespace velmot {

// The colour of the i-th Y series.
QColor SeriesColour(std::size_t i);
// "vx, м/с"; the name alone for a pure number; with a power of ten "vx, 10⁻³ м/с". Translated.
QString QuantityTitle(Quantity q, int power = 0);

class PlotChart {
  public:
    // The chart belongs to whoever shows it (a chart view); made here.
    PlotChart();
    QChart* chart() const { return chart_; }

    // New series and axes for these quantities; the view goes back to the whole run.
    void Choose(const PlotChoice& choice, bool logX, bool logY);
    // Draws the data: over its whole range unless the view was zoomed or moved (`zoomed`),
    // thinned for the plot area's size as it is now.
    void Draw(const PlotData& data);
    // The whole run again, after a zoom.
    void ResetView(const PlotData& data);

    // The axes' ranges were changed by the user (a zoom, a move): the view stays there, and
    // the callback is told.
    bool zoomed() const { return zoomed_; }
    std::function<void()> onUserRange;
    // The ranges the axes show now.
    PixelFrame Frame() const;
    // Points drawn over all series in the last Draw.
    std::size_t pointsDrawn() const { return pointsDrawn_; }

    // The power of ten the axes' numbers are in (the values drawn are value / 10^power): the
    // chart's axes keep to numbers near 1, however small the run's quantities are in SI.
    int powerX() const { return powerX_; }
    int powerY() const { return powerY_; }

  private:
    void SetRanges(const PlotData& data);
    void SetTitles();

    QChart* chart_;
    PlotChoice choice_;
    bool logX_ = false, logY_ = false;
    QAbstractAxis* axisX_ = nullptr;
    QAbstractAxis* axisY_ = nullptr;
    std::vector<QLineSeries*> series_;
    int powerX_ = 0, powerY_ = 0;
    bool zoomed_ = false;
    bool drawing_ = false;
    std::size_t pointsDrawn_ = 0;
    std::vector<PlotPoint> thinned_;  // kept between draws for its capacity
};

}  // namespace velmot
