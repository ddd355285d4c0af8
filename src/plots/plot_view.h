#pragma once
// The chart view of the plots window: a frame drawn with the left button zooms in, the right
// button zooms out, the wheel zooms about the cursor, the middle button (or the left with Ctrl)
// and the arrow keys move the view, + and − zoom; it tells where the cursor is in the axes' values.
#include <QPoint>
#include <QtCharts/QChartView>

namespace velmot {

class PlotView : public QChartView {
    Q_OBJECT
  public:
    explicit PlotView(QChart* chart, QWidget* parent = nullptr);

    // How long the last paint of the chart took, in milliseconds: a chart dense with a long
    // run's lines takes tens of them, which its refreshes make room for.
    double lastPaintMs() const { return lastPaintMs_; }

  signals:
    // The cursor is at this point of the axes' values; invalid when it left the plot area.
    void cursorAt(QPointF value, bool inside);

  protected:
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    bool panning_ = false;
    double lastPaintMs_ = 0;
    QPoint panFrom_;
};

}  // namespace velmot
