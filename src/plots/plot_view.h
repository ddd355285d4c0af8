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

  private:
    bool panning_ = false;
    QPoint panFrom_;
};

}  // namespace velmot
