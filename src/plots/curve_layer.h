#pragma once
// The lines of the plots window's chart, painted off the event loop: each draw's curves are
// painted into an image on a thread of the layer's own, below every other thread, with the
// pens and the antialiasing the chart's own series would use, and the chart's paint only puts
// that image in place. Stroking thousands of antialiased segments (a long run's swings, at
// twice the pixels on a dense screen) took 10 to 26 ms of the event loop a paint; putting the
// image in place takes well under one.
#include <QGraphicsObject>
#include <QImage>
#include <QList>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QThreadPool>
#include <memory>
#include <vector>

namespace velmot {

// The axes an image was painted for: their ranges in the axes' numbers, on linear or
// logarithmic axes, and the plot area in the chart's coordinates.
struct CurveFrame {
    double x0 = 0, x1 = 1, y0 = 0, y1 = 1;
    bool logX = false, logY = false;
    QRectF area;
};

// One line: its points in the axes' numbers, and its pen. A line of one point is a dot.
struct Curve {
    QList<QPointF> points;
    QPen pen;
};

// Paints the curves in the frame onto `painter`, whose coordinates are the chart's, clipped to
// the plot area: segment by segment, as the chart's own line series paint.
void PaintCurves(QPainter& painter, const std::vector<Curve>& curves, const CurveFrame& frame,
                 bool antialias);

class CurveLayer : public QGraphicsObject {
  public:
    explicit CurveLayer(QGraphicsItem* parent);
    ~CurveLayer() override;

    // The curves to show from now on: painted on the layer's thread, shown once painted (until
    // then the last image, moved to the new axes).
    void Show(std::vector<Curve> curves, const CurveFrame& frame, bool antialias);
    // Paints the curves shown now on the calling thread, leaving a painting under way unused
    // (tests, and a picture saved now).
    void Finish();
    // Draws submitted and not yet painted.
    bool painting() const { return job_ != nullptr; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

  private:
    struct Job;
    void Start();
    void Took(const std::shared_ptr<Job>& job);

    std::vector<Curve> curves_;
    CurveFrame frame_;
    bool antialias_ = true;
    bool waiting_ = false;  // curves shown since the job under way began
    qreal ratio_ = 1;       // the device pixels of a pixel, as the last paint found them
    std::shared_ptr<Job> job_;
    QThreadPool painter_;
    QImage image_;
    QImage spare_;  // the one shown before, for the next painting
    CurveFrame imageFrame_;
    QRectF bounds_;
};

}  // namespace velmot
