#pragma once
// The chart of the plots window, also drawn without a window (--plot): the chosen quantities of
// the run record against each other, thinned to the points the chart's pixels can show, with
// axis titles in units, a legend, and linear or logarithmic axes.
#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>
#include <QtCharts/QChart>
#include <functional>
#include <optional>
#include <vector>

#include "plots/plot_data.h"
#include "plots/thinning.h"

class QAbstractAxis;
class QXYSeries;

namespace velmot {

class CurveLayer;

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
    // Draws the data, thinned for the plot area's size as it is now, over their whole range
    // unless the view was zoomed or moved (`zoomed`). While a run goes the axes leave room
    // for the rows to come (and move only when the data pass them); `tight` fits them to the
    // data as they are.
    void Draw(const PlotData& data, bool tight = false);
    // The whole run again, after a zoom.
    void ResetView(const PlotData& data);
    // No rows came since the last draw (the run stopped or paused): the axes fit the data.
    void Settle(const PlotData& data);

    // The axes' ranges were changed by the user (a zoom, a move): the view stays there, and
    // the callback is told.
    bool zoomed() const { return zoomed_; }
    std::function<void()> onUserRange;
    // The ranges the axes show now.
    PixelFrame Frame() const;
    // Points drawn over all series in the last Draw.
    std::size_t pointsDrawn() const { return pointsDrawn_; }
    // A curve of the last Draw (not against time) winds over itself so often that its points
    // were kept at a coarser step than two pixels: its lines fill an area, which antialiasing
    // makes four times dearer to paint (60 ms at 10^6 rows) and no finer to look at.
    bool tangled() const { return tangled_; }

    // A draw thins at most this many rows of each series (0: all of them), so that it holds
    // the event loop for a bounded time however long the run: what is left is thinned at the
    // next draws, the series showing meanwhile what they showed (or, from a run's first row,
    // as far as they got).
    void SetRowsPerDraw(std::size_t rows) { rowsPerDraw_ = rows; }
    // The rows the last draw thinned, over all series; whether some are left for the next.
    std::size_t rowsThinned() const { return rowsThinned_; }
    bool behind() const;
    // Draws again with the axes as they are, taking on the rows left.
    void CatchUp(const PlotData& data) { Draw(data, tight_); }

    // The window's chart paints its lines off the event loop (CurveLayer), the series keeping
    // their points hidden; a picture saved, and the chart of --plot, are painted by the series
    // themselves.
    void PaintOffTheLoop(bool on);
    bool paintsOffTheLoop() const { return offTheLoop_; }
    CurveLayer* layer() const { return layer_; }

    // The power of ten the axes' numbers are in (the values drawn are value / 10^power): the
    // chart's axes keep to numbers near 1, however small the run's quantities are in SI.
    int powerX() const { return powerX_; }
    int powerY() const { return powerY_; }

  private:
    void SetRanges(const PlotData& data, bool tight);
    void SetTitles();
    void ShowSeries(QXYSeries* series, bool named);
    void ShowCurves();

    QChart* chart_;
    PlotChoice choice_;
    bool logX_ = false, logY_ = false;
    QAbstractAxis* axisX_ = nullptr;
    QAbstractAxis* axisY_ = nullptr;
    std::vector<QXYSeries*> series_;
    int powerX_ = 0, powerY_ = 0;
    bool zoomed_ = false;
    bool ranged_ = false;  // the axes have a range of the data since the choice
    bool tight_ = false;   // and it fits them, with no room left for more rows
    bool drawing_ = false;
    std::size_t pointsDrawn_ = 0;
    bool tangled_ = false;
    // Each series' points of the last draw, and where their thinning stopped: while the frame
    // and the columns stay (a run going on within the axes' room), a draw thins the new rows
    // only. Rows that cannot be drawn (a value not above 0 on a logarithmic axis) break the
    // line: each stretch between them is thinned and drawn on its own, the first in the series
    // the legend names, the others in series of their own.
    struct Thinned {
        std::vector<PlotPoint> points;  // of the stretch being thinned
        ThinState state;
        PixelFrame frame;
        std::uint64_t generation = 0, begun = 0;
        bool monotonic = false;
        double step = 1;                             // the step a curve's stretches begin at
        std::size_t start = 0;                       // the first row of that stretch
        std::size_t scanned = 0;                     // the rows looked at for a break
        bool open = false;                           // whether a stretch is being thinned
        std::vector<std::vector<PlotPoint>> closed;  // the stretches before, thinned
        double closedStep = 1;                       // the coarsest step they were thinned at
    };
    bool Fits(const Thinned& t, const PlotData& data, std::size_t i, const PixelFrame& frame) const;
    void Restart(Thinned& t, const PlotData& data, const PixelFrame& frame, double step) const;
    void ThinStretches(const PlotData& data, std::size_t i, const PixelFrame& frame, Thinned& t);
    double Crowding(const Thinned& t, std::size_t n) const;
    void Thin(const PlotData& data, std::size_t i, const PixelFrame& frame);
    void DrawStretches(std::size_t i, Thinned& t, double fx, double fy);
    std::vector<Thinned> thinned_;
    // A thinning for other axes, or at a coarser step, that the rows are taken into a bounded
    // number at a draw while the last one is shown: it replaces it once it has every row.
    std::vector<std::optional<Thinned>> pending_;
    std::vector<std::vector<QXYSeries*>> more_;  // each series' stretches after the first
    std::size_t rowsPerDraw_ = 0;                // 0: every row at once
    std::size_t rowsThinned_ = 0;
    std::size_t spent_ = 0;        // rows thinned of the series being drawn
    bool left_ = false;            // rows left for the next draw
    CurveLayer* layer_ = nullptr;  // a child of the chart's, once made
    bool wantOffTheLoop_ = false;  // asked for, and done unless a section is shown
    bool offTheLoop_ = false;
};

}  // namespace velmot
