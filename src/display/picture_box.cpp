#include "picture_box.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "core/failure.h"

namespace velmot {
namespace {

QColor ToQColor(Rgb colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>(colour >> 8 & 0xFF),
                  static_cast<int>(colour >> 16 & 0xFF));
}

float Finite(float v) {
    if (!std::isfinite(v)) Fail();
    return v;
}

// A mapped pixel position, rounded to the nearest pixel; beyond the limit it cannot be
// addressed.
int Pixel(double p) {
    if (!(std::fabs(p) <= PictureBox::kMaxPixel)) Fail();
    return static_cast<int>(std::floor(p + 0.5));
}

// A painter for one mark: a one-pixel solid cosmetic pen, no antialiasing.
class MarkPainter {
  public:
    MarkPainter(QImage& image, Rgb colour) : painter_(&image) {
        painter_.setRenderHint(QPainter::Antialiasing, false);
        QPen pen(ToQColor(colour), 1, Qt::SolidLine);
        pen.setCosmetic(true);
        painter_.setPen(pen);
        painter_.setBrush(Qt::NoBrush);
    }
    QPainter* operator->() { return &painter_; }

  private:
    QPainter painter_;
};

}  // namespace

PictureBox::PictureBox(QPalette::ColorRole background, QWidget* parent)
    : QWidget(parent), background_(background) {
    // paintEvent covers every pixel it is asked for from the image.
    setAttribute(Qt::WA_OpaquePaintEvent);
    FollowSize();
}

QColor PictureBox::BackgroundColour() const {
    return palette().color(background_);
}

void PictureBox::FollowSize() const {
    if (image_.size() == size() && !image_.isNull()) return;
    QImage next(size(), QImage::Format_RGB32);
    if (!next.isNull()) {
        next.fill(BackgroundColour());
        if (!image_.isNull()) QPainter(&next).drawImage(0, 0, image_);
    }
    image_ = std::move(next);
    UpdateMapping();
}

void PictureBox::UpdateMapping() const {
    const double w = std::max(image_.width() - 1, 0), h = std::max(image_.height() - 1, 0);
    sx_ = w / (static_cast<double>(x2_) - x1_);
    sy_ = h / (static_cast<double>(y2_) - y1_);
}

double PictureBox::MapX(float x) const {
    return (static_cast<double>(Finite(x)) - x1_) * sx_;
}
double PictureBox::MapY(float y) const {
    return (static_cast<double>(Finite(y)) - y1_) * sy_;
}

const QImage& PictureBox::image() const {
    FollowSize();
    return image_;
}

QPoint PictureBox::PixelOf(float x, float y) const {
    FollowSize();
    return QPoint(Pixel(MapX(x)), Pixel(MapY(y)));
}

QRgb PictureBox::PixelAt(float x, float y) const {
    const QPoint p = PixelOf(x, y);
    return image_.valid(p) ? image_.pixel(p) : 0;
}

void PictureBox::SetScale(float x1, float y1, float x2, float y2) {
    // Corners that span nothing cannot map a coordinate.
    if (Finite(x1) == Finite(x2) || Finite(y1) == Finite(y2)) Fail();
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    FollowSize();
    UpdateMapping();
}

void PictureBox::Clear() {
    FollowSize();
    image_.fill(BackgroundColour());
    update();
}

void PictureBox::Point(float x, float y, Rgb colour) {
    const QPoint p = PixelOf(x, y);
    if (!image_.valid(p)) return;
    image_.setPixel(p, ToQColor(colour).rgb());
    Repaint(p.x(), p.y(), p.x(), p.y());
}

void PictureBox::Line(float x1, float y1, float x2, float y2, Rgb colour) {
    FollowSize();
    const QPoint a(Pixel(MapX(x1)), Pixel(MapY(y1)));
    const QPoint b(Pixel(MapX(x2)), Pixel(MapY(y2)));
    const int left = std::min(a.x(), b.x()), right = std::max(a.x(), b.x());
    const int top = std::min(a.y(), b.y()), bottom = std::max(a.y(), b.y());
    if (right < 0 || bottom < 0 || left >= image_.width() || top >= image_.height()) return;
    MarkPainter(image_, colour)->drawLine(a, b);
    Repaint(left, top, right, bottom);
}

void PictureBox::Circle(float x, float y, float radius, Rgb colour) {
    FollowSize();
    const QPoint c(Pixel(MapX(x)), Pixel(MapY(y)));
    // The radius is measured along x and drawn with the same number of pixels along y, so the
    // circle is round on the screen whatever the aspect of the units.
    const int r = Pixel(std::fabs(static_cast<double>(Finite(radius)) * sx_));
    const int left = c.x() - r, right = c.x() + r, top = c.y() - r, bottom = c.y() + r;
    if (right < 0 || bottom < 0 || left >= image_.width() || top >= image_.height()) return;
    if (r == 0) {
        image_.setPixel(c, ToQColor(colour).rgb());
    } else {
        MarkPainter(image_, colour)->drawEllipse(c, r, r);
    }
    Repaint(left, top, right, bottom);
}

void PictureBox::Repaint(int left, int top, int right, int bottom) {
    update(QRect(QPoint(left, top), QPoint(right, bottom)).intersected(rect()));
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
