/*
 * Turns mouse, wheel and key input into zooming and scrolling of the chart, and reports the
 * cursor's place in axis values through cursorAt. A pan lives from press to release in panning_
 * and panFrom_, and its press and release are kept from the base class, which handles the rubber
 * band. Input not used here goes on to QChartView. Each paint is timed, so that the window can
 * space out its refreshes.
 */
#include "plots/plot_view.h"

#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>

namespace velmot {

PlotView::PlotView(QChart* chart, QWidget* parent) : QChartView(chart, parent) {
    setRubberBand(QChartView::RectangleRubberBand);
    setRenderHint(QPainter::Antialiasing);
    setMouseTracking(true);
    // Mouse events reach a graphics view through its viewport; without tracking there, moves would
    // arrive only while a button is held.
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The chart's items change their bounds at every refresh: an index of their places would
    // be rebuilt now and then, a paint's worth of the event loop at once.
    scene()->setItemIndexMethod(QGraphicsScene::NoIndex);
}

void PlotView::wheelEvent(QWheelEvent* event) {
    const QRectF area = chart()->plotArea();
    const QPointF at = event->position();
    if (!area.contains(at) || event->angleDelta().y() == 0) {
        event->ignore();
        return;
    }
    // One notch of the wheel zooms by a fifth, about the point under the cursor.
    const double factor = std::pow(1.2, -event->angleDelta().y() / 120.0);
    QRectF zoomed(0, 0, area.width() * factor, area.height() * factor);
    // The cursor keeps its relative place: at 125 of a width of 500, fx is 0.25. A notch up
    // shrinks the width to about 417, and the left edge goes 104 left of the cursor, again a
    // quarter.
    const double fx = (at.x() - area.left()) / area.width();
    const double fy = (at.y() - area.top()) / area.height();
    zoomed.moveTo(at.x() - fx * zoomed.width(), at.y() - fy * zoomed.height());
    chart()->zoomIn(zoomed);
    event->accept();
}

void PlotView::mousePressEvent(QMouseEvent* event) {
    const bool pan =
        event->button() == Qt::MiddleButton ||
        (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier));
    if (pan) {
        panning_ = true;
        panFrom_ = event->position().toPoint();
        setCursor(Qt::ClosedHandCursor);
        event->accept();
        return;
    }
    QChartView::mousePressEvent(event);
}

void PlotView::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    if (panning_) {
        const QPoint now = at.toPoint();
        const QPoint d = now - panFrom_;
        // The view moves against the drag, so the chart follows the hand. The vertical sign
        // differs because pixels grow downwards and the axis upwards.
        chart()->scroll(-d.x(), d.y());
        // Each move scrolls only by the step since the last one.
        panFrom_ = now;
    }
    // Sent after the scroll, so the value belongs to the view as moved.
    emit cursorAt(chart()->mapToValue(at), chart()->plotArea().contains(at));
    QChartView::mouseMoveEvent(event);
}

void PlotView::mouseReleaseEvent(QMouseEvent* event) {
    if (panning_) {
        panning_ = false;
        unsetCursor();
        event->accept();
        return;
    }
    QChartView::mouseReleaseEvent(event);
}

void PlotView::keyPressEvent(QKeyEvent* event) {
    const QRectF area = chart()->plotArea();
    const qreal dx = area.width() / 10, dy = area.height() / 10;
    switch (event->key()) {
        case Qt::Key_Left:
            chart()->scroll(-dx, 0);
            break;
        case Qt::Key_Right:
            chart()->scroll(dx, 0);
            break;
        case Qt::Key_Up:
            chart()->scroll(0, dy);
            break;
        case Qt::Key_Down:
            chart()->scroll(0, -dy);
            break;
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            // The two factors are inverse, 1.25 × 0.8 = 1, so plus and then minus restores the
            // scale.
            chart()->zoom(1.25);
            break;
        case Qt::Key_Minus:
            chart()->zoom(0.8);
            break;
        default:
            QChartView::keyPressEvent(event);
            // Returns before accept(), leaving it to the base class whether the key counts as
            // handled.
            return;
    }
    event->accept();
}

void PlotView::leaveEvent(QEvent* event) {
    emit cursorAt({}, false);
    QChartView::leaveEvent(event);
}

void PlotView::paintEvent(QPaintEvent* event) {
    QElapsedTimer took;
    took.start();
    QChartView::paintEvent(event);
    // PlotsWindow::Refresh adds this to its own cost and waits ten times the sum, within its
    // limits.
    lastPaintMs_ = static_cast<double>(took.nsecsElapsed()) / 1e6;
}

}  // namespace velmot
