#include "plots/curve_layer.h"

#include <pthread.h>
#include <sched.h>
#include <QCoreApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QPointer>
#include <QThreadPool>
#include <cmath>

#include "core/work_pool.h"

namespace velmot {
namespace {

// A value's place along an axis of `length` pixels from `start`, as the chart places it; Y
// grows downwards.
struct Place {
    double lo = 0, scale = 0, start = 0, length = 1;
    bool log = false, down = false;

    Place(double from, double to, bool logarithmic, double at, double size, bool flip)
        : start(at), length(size), log(logarithmic), down(flip) {
        if (log) {
            from = std::log10(from);
            to = std::log10(to);
        }
        lo = from;
        scale = to != from ? size / (to - from) : 0;
    }
    double operator()(double v) const { return Forward(log ? std::log10(v) : v); }
    // The value at a place on the axis's own scale (the logarithm on a logarithmic one), and
    // the place of such a value.
    double Back(double p) const { return lo + (down ? start + length - p : p - start) / scale; }
    double Forward(double u) const {
        const double along = (u - lo) * scale;
        return down ? start + length - along : start + along;
    }
};

bool operator==(const CurveFrame& a, const CurveFrame& b) {
    return a.x0 == b.x0 && a.x1 == b.x1 && a.y0 == b.y0 && a.y1 == b.y1 && a.logX == b.logX &&
           a.logY == b.logY && a.area == b.area;
}

Place AlongX(const CurveFrame& f) {
    return {f.x0, f.x1, f.logX, f.area.left(), f.area.width(), false};
}
Place AlongY(const CurveFrame& f) {
    return {f.y0, f.y1, f.logY, f.area.top(), f.area.height(), true};
}

// The image's top left corner on a whole device pixel at or before the plot area's.
QPointF ImageOrigin(const QRectF& area, qreal ratio) {
    return {std::floor(area.left() * ratio) / ratio, std::floor(area.top() * ratio) / ratio};
}

// Lowers the painting thread below every other: it paints while the window's thread waits,
// which, woken by the step timer, takes the core from it at once.
void GiveWay() {
    LowerThreadPriority();
#ifdef __linux__
    const sched_param idle{};
    (void)pthread_setschedparam(pthread_self(), SCHED_IDLE, &idle);
#endif
}

// Paints into `canvas` when it has the size wanted: the pages of a new image, touched for the
// first time, would be taken from the system while the window's thread may wait for it.
QImage Render(const std::vector<Curve>& curves, const CurveFrame& frame, bool antialias,
              qreal ratio, QImage canvas = {}) {
    const QPointF origin = ImageOrigin(frame.area, ratio);
    const QSize size(static_cast<int>(std::ceil((frame.area.right() - origin.x()) * ratio)) + 1,
                     static_cast<int>(std::ceil((frame.area.bottom() - origin.y()) * ratio)) + 1);
    QImage image = std::move(canvas);
    if (image.size() != size || image.format() != QImage::Format_ARGB32_Premultiplied)
        image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.translate(-origin);
    PaintCurves(painter, curves, frame, antialias);
    return image;
}

}  // namespace

void PaintCurves(QPainter& painter, const std::vector<Curve>& curves, const CurveFrame& frame,
                 bool antialias) {
    if (frame.area.isEmpty()) return;
    const Place x = AlongX(frame), y = AlongY(frame);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, antialias);
    painter.setClipRect(frame.area);
    for (const Curve& curve : curves) {
        const QList<QPointF>& v = curve.points;
        if (v.isEmpty()) continue;
        painter.setPen(curve.pen);
        QPointF from(x(v[0].x()), y(v[0].y()));
        if (v.size() == 1) {
            // A lone point shows as the series' marker would.
            const double r = curve.pen.widthF() * 1.5;
            painter.setBrush(curve.pen.color());
            painter.drawEllipse(from, r, r);
            painter.setBrush(Qt::NoBrush);
            continue;
        }
        for (qsizetype i = 1; i < v.size(); ++i) {
            const QPointF to(x(v[i].x()), y(v[i].y()));
            painter.drawLine(from, to);
            from = to;
        }
    }
    painter.restore();
}

// A painting on the pool: what it paints, and its image once done.
struct CurveLayer::Job {
    std::vector<Curve> curves;
    CurveFrame frame;
    bool antialias = true;
    qreal ratio = 1;
    QImage image;
};

CurveLayer::CurveLayer(QGraphicsItem* parent) : QGraphicsObject(parent) {
    setFlag(QGraphicsItem::ItemHasNoContents, false);
    // A thread of its own: the raster engine fills large areas on the global pool's threads
    // and waits for them, and would wait for a painting there to end.
    painter_.setMaxThreadCount(1);
}

CurveLayer::~CurveLayer() {
    painter_.waitForDone();  // a painting under way ends before the pool goes
}

void CurveLayer::Show(std::vector<Curve> curves, const CurveFrame& frame, bool antialias) {
    if (frame.area != frame_.area) {
        prepareGeometryChange();
        bounds_ = frame.area;
    }
    curves_ = std::move(curves);
    frame_ = frame;
    antialias_ = antialias;
    if (job_ != nullptr) {
        waiting_ = true;  // painted once the one under way is done
        return;
    }
    Start();
}

void CurveLayer::Start() {
    waiting_ = false;
    job_ = std::make_shared<Job>();
    job_->curves = curves_;  // the points' lists are shared, not copied
    job_->frame = frame_;
    job_->antialias = antialias_;
    job_->ratio = ratio_;
    job_->image = std::move(spare_);  // the image shown before the last, painted over
    QPointer<CurveLayer> layer(this);
    painter_.start([job = job_, layer] {
        GiveWay();
        // Read on the window's thread only once the call below is delivered.
        job->image =
            Render(job->curves, job->frame, job->antialias, job->ratio, std::move(job->image));
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [job, layer] {
                if (layer) layer->Took(job);
            },
            Qt::QueuedConnection);
    });
}

void CurveLayer::Took(const std::shared_ptr<Job>& job) {
    if (job != job_) return;  // taken already by Finish
    spare_ = std::move(image_);
    image_ = std::move(job->image);
    imageFrame_ = job->frame;
    job_.reset();
    update();
    if (waiting_) Start();
}

void CurveLayer::Finish() {
    job_.reset();  // the image of a painting under way, when it comes, is left
    waiting_ = false;
    image_ = Render(curves_, frame_, antialias_, ratio_);
    imageFrame_ = frame_;
    update();
}

QRectF CurveLayer::boundingRect() const {
    return bounds_;
}

void CurveLayer::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const qreal ratio = painter->device()->devicePixelRatioF();
    if (ratio != ratio_) {
        // Painted for another screen: again for this one.
        ratio_ = ratio;
        if (job_ == nullptr)
            Start();
        else
            waiting_ = true;
    }
    if (image_.isNull() || imageFrame_.logX != frame_.logX || imageFrame_.logY != frame_.logY)
        return;
    painter->save();
    painter->setClipRect(frame_.area);
    const QPointF o = ImageOrigin(imageFrame_.area, image_.devicePixelRatio());
    if (imageFrame_ == frame_) {
        painter->drawImage(o, image_);
        painter->restore();
        return;
    }
    // An image painted for other axes (they moved, or the area changed size) is put where its
    // values now are, until the image for these axes comes.
    const Place ox = AlongX(imageFrame_), oy = AlongY(imageFrame_);
    const Place nx = AlongX(frame_), ny = AlongY(frame_);
    const QPointF a(nx.Forward(ox.Back(0)), ny.Forward(oy.Back(0)));
    const QPointF b(nx.Forward(ox.Back(1)), ny.Forward(oy.Back(1)));
    const QTransform moved(b.x() - a.x(), 0, 0, b.y() - a.y(), a.x(), a.y());
    if (std::isfinite(moved.m11()) && std::isfinite(moved.m22()) && std::isfinite(moved.dx()) &&
        std::isfinite(moved.dy())) {
        painter->setTransform(moved, true);
        painter->drawImage(o, image_);
    }
    painter->restore();
}

}  // namespace velmot
