#include "display/picture_box.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "display/colours.h"
#include "display/raster.h"

namespace velmot {
namespace {

// The image's pixel value of a 24-bit colour RGB(r, g, b).
QRgb ToQRgb(Rgb colour) {
    return qRgb(static_cast<int>(colour & 0xFF), static_cast<int>(colour >> 8 & 0xFF),
                static_cast<int>(colour >> 16 & 0xFF));
}

// The image's pixels, reached once per mark: QImage::scanLine would test for sharing at every
// pixel.
class Raster {
  public:
    explicit Raster(QImage& image)
        : bits_(reinterpret_cast<QRgb*>(image.bits())),
          stride_(image.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb))),
          width_(image.width()),
          height_(image.height()) {}
    void Set(int x, int y, QRgb colour) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        bits_[y * stride_ + x] = colour;
    }
    // Every pixel. QImage::fill does the same, but on some processors leaves the vector unit
    // in a state that makes every later step's maths run at half speed until something else
    // resets it: after a chart wrap, the next 25 000 steps of a spring took 0.64 instead of
    // 0.2 us each.
    void Fill(QRgb colour) {
        for (int y = 0; y < height_; ++y) std::fill_n(bits_ + y * stride_, width_, colour);
    }

  private:
    QRgb* bits_;
    qsizetype stride_;
    int width_, height_;
};

}  // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    // paintEvent covers every pixel it is asked for from the image.
    setAttribute(Qt::WA_OpaquePaintEvent);
    FollowSize();
}

QColor PictureBox::BackgroundColour() const {
    return QColor(ToQRgb(kGround));
}

void PictureBox::FollowSize() const {
    if (image_.size() == size() && !image_.isNull()) return;
    QImage next(size(), QImage::Format_RGB32);
    if (!next.isNull()) {
        next.fill(BackgroundColour());
        if (!image_.isNull()) QPainter(&next).drawImage(0, 0, image_);
    }
    image_ = std::move(next);
    map_.SetSize(image_.width(), image_.height());
}

const QImage& PictureBox::image() const {
    FollowSize();
    return image_;
}

QPoint PictureBox::PixelOf(float x, float y) const {
    FollowSize();
    return QPoint(map_.PixelX(x), map_.PixelY(y));
}

QRgb PictureBox::PixelAt(float x, float y) const {
    const QPoint p = PixelOf(x, y);
    return image_.valid(p) ? image_.pixel(p) : 0;
}

void PictureBox::SetScale(float x1, float y1, float x2, float y2) {
    map_.SetScale(x1, y1, x2, y2);
    FollowSize();
}

void PictureBox::Clear() {
    FollowSize();
    Raster(image_).Fill(BackgroundColour().rgb());
    Repaint(0, 0, image_.width() - 1, image_.height() - 1);
}

void PictureBox::Point(float x, float y, Rgb colour) {
    const QPoint p = PixelOf(x, y);
    if (!image_.valid(p)) return;
    Raster(image_).Set(p.x(), p.y(), ToQRgb(colour));
    Repaint(p.x(), p.y(), p.x(), p.y());
}

void PictureBox::Line(float x1, float y1, float x2, float y2, Rgb colour) {
    FollowSize();
    const QPoint a(map_.PixelX(x1), map_.PixelY(y1));
    const QPoint b(map_.PixelX(x2), map_.PixelY(y2));
    const int left = std::min(a.x(), b.x()), right = std::max(a.x(), b.x());
    const int top = std::min(a.y(), b.y()), bottom = std::max(a.y(), b.y());
    if (right < 0 || bottom < 0 || left >= image_.width() || top >= image_.height()) return;
    DrawLine(a, b, ToQRgb(colour));
    Repaint(left, top, right, bottom);
}

void PictureBox::Circle(float x, float y, float radius, Rgb colour) {
    FollowSize();
    const QPoint c(map_.PixelX(x), map_.PixelY(y));
    // The radius is measured along x and drawn with the same number of pixels along y, so the
    // circle is round on the screen whatever the aspect of the units.
    const int r = map_.Radius(radius);
    const int left = c.x() - r, right = c.x() + r, top = c.y() - r, bottom = c.y() + r;
    if (right < 0 || bottom < 0 || left >= image_.width() || top >= image_.height()) return;
    DrawCircle(c, r, ToQRgb(colour));
    Repaint(left, top, right, bottom);
}

void PictureBox::DrawLine(QPoint a, QPoint b, QRgb colour) {
    Raster pixels(image_);
    RasterLine(a.x(), a.y(), b.x(), b.y(), image_.width(), image_.height(),
               [&](int x, int y) { pixels.Set(x, y, colour); });
}

void PictureBox::DrawCircle(QPoint centre, int r, QRgb colour) {
    Raster pixels(image_);
    RasterCircle(centre.x(), centre.y(), r, image_.width(), image_.height(),
                 [&](int x, int y) { pixels.Set(x, y, colour); });
}

void PictureBox::Repaint(int left, int top, int right, int bottom) {
    dirty_ |= QRect(QPoint(left, top), QPoint(right, bottom)).intersected(rect());
    if (!refresh_.isActive()) refresh_.start(kRefreshMs, this);
}

void PictureBox::timerEvent(QTimerEvent* event) {
    if (event->timerId() != refresh_.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    // The timer keeps running while marks keep coming, and stops at the first quiet period.
    if (dirty_.isEmpty()) {
        refresh_.stop();
        return;
    }
    update(dirty_);
    dirty_ = QRect();
}

void PictureBox::paintEvent(QPaintEvent* event) {
    FollowSize();
    QPainter painter(this);
    painter.drawImage(event->rect(), image_, event->rect());
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    FollowSize();
    QWidget::resizeEvent(event);
}

}  // namespace velmot
