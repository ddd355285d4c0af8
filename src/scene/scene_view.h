#pragma once
// The picture of the scene: the plane with its grid in metres, the trail on a layer of its own
// under the bodies (nothing that moves is drawn into it, so no mark erases it), the arrows on
// the body, the energy bars, the clock and the legend. Everything is drawn from the scene's
// data at each paint, so that the window, a PNG and an SVG show the same picture.
#include <QColor>
#include <QFontMetricsF>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <array>
#include <vector>

#include "scene/scene_data.h"

class QPainter;

namespace velmot {

// The arrows on the body, in the order of the legend.
enum SceneArrow { kArrowV, kArrowFw, kArrowFk, kArrowF, kArrows };

// The colours of the scene; the chart's red and green keep their meaning (dE, Fw).
struct SceneColours {
    static QColor Electron() { return {0, 0, 250}; }
    static QColor Proton() { return {40, 40, 40}; }
    static QColor Arrow(SceneArrow a);
    static QColor Ek() { return {0, 120, 220}; }
    static QColor Ep() { return {0, 150, 70}; }
    static QColor E() { return {60, 60, 60}; }
    static QColor E0() { return {175, 175, 175}; }
    static QColor Work() { return {230, 120, 0}; }
};

class SceneView : public QWidget {
    Q_OBJECT
  public:
    explicit SceneView(const SceneData& data, QWidget* parent = nullptr);

    void SetArrow(SceneArrow arrow, bool shown);
    bool arrowShown(SceneArrow arrow) const { return arrows_[arrow]; }
    // The pace to show beside the clock, model seconds per wall second (none while unknown);
    // a run that is not going says so instead.
    void SetPace(bool running, bool known, double perSecond);
    bool running() const { return running_; }
    // The data changed: the plane's and the bars' ranges follow, at `nowMs` of a clock.
    void Follow(std::int64_t nowMs);

    // The whole picture into `area`.
    void Render(QPainter& painter, QRectF area) const;

    // The part of the picture that shows the plane, in the widget's coordinates (for tests).
    QRectF planeRect() const;
    // The position in the widget of a point of the plane, in metres (or, in one coordinate,
    // x and model time).
    QPointF ToWidget(double x, double y) const;

    // The legend in words, one line an entry.
    QStringList LegendLines() const;

    // An arrow as drawn on the plane `r` (widget coordinates): its shaft from the body to its
    // tip and the box of its name; `shown` false when it is off or too short to draw.
    struct ArrowShape {
        bool shown = false;
        QLineF line;
        QRectF label;
    };
    std::array<ArrowShape, kArrows> ArrowShapes(QRectF r, const QFontMetricsF& fm) const;
    // A number of the plane's axes and the box it is written in.
    struct TickLabel {
        QRectF box;
        QString text;
        Qt::Alignment align;
    };
    std::vector<TickLabel> TickLabels(QRectF r, const QFontMetricsF& fm) const;
    // The value of one grid cell for each arrow on the plane `r`: the run's longest arrow is
    // two and a half cells; where an arrow drawn from the body where it is now would leave the
    // plane, its unit's cell is coarser, so that every arrow fits.
    std::array<double, kArrows> ArrowCells(QRectF r) const;
    // The width of one grid cell on the plane `r`, in pixels.
    double gridPixels(QRectF r) const { return gridX_ / hx_ * r.width() / 2; }

    QSize sizeHint() const override { return {900, 640}; }
    // The energy bars' axis as it stands.
    const SlowAxis& energyAxis() const { return energy_; }
    // How long the last paint took, in milliseconds.
    double lastPaintMs() const { return lastPaintMs_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Layout {
        QRectF header, plane, bars, legend;
    };
    Layout Lay(QRectF area) const;
    // The plane's range in metres (x, and y or time), fitted to what the run showed.
    void FitPlane();
    QPointF Map(QRectF plane, double x, double y) const;
    void DrawHeader(QPainter& p, QRectF r) const;
    void DrawPlane(QPainter& p, QRectF r) const;
    void DrawTrail(QPainter& p, QRectF r, const Trail& trail, QColor colour) const;
    void DrawArrows(QPainter& p, QRectF r) const;
    void DrawBars(QPainter& p, QRectF r) const;
    void DrawLegend(QPainter& p, QRectF r, const std::array<double, kArrows>& cells) const;
    // An arrow's components in its own unit, and the value of one grid cell at which the
    // run's longest is two and a half cells.
    QPointF ArrowValue(SceneArrow a) const;
    double ArrowCell(SceneArrow a) const;
    // An arrow's start on the plane `r` and its length in pixels at `cell`.
    QPointF ArrowStart(QRectF r, SceneArrow a) const;
    QPointF ArrowPixels(QRectF r, SceneArrow a, double cell) const;
    // The legend's lines at the arrows' cells.
    QStringList LegendLines(const std::array<double, kArrows>& cells) const;

    const SceneData& data_;
    std::array<bool, kArrows> arrows_{true, true, true, true};
    bool running_ = false, paceKnown_ = false;
    double pace_ = 0;
    // The plane as shown: centre and half size in metres along x and y (or time).
    double cx_ = 0, cy_ = 0, hx_ = 1, hy_ = 1;
    bool planeFitted_ = false;
    std::uint64_t fittedRun_ = 0;  // the run the plane and the bars were fitted to
    double gridX_ = 0.5, gridY_ = 0.5;
    SlowAxis energy_;
    double lastPaintMs_ = 0;
};

// "1,5 пм": a value with the prefix of its size and the unit (a Russian source text of the
// "Unit" context), three significant digits.
QString WithPrefix(double value, const char* unit);
// "3,1E-4", the readable short form: three significant digits, an exponent beyond 1E-3..1E4.
QString Short(double value);

}  // namespace velmot
