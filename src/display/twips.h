#pragma once
#include <QRect>
#include <QScreen>
#include <QSize>
#include <cmath>

namespace velmot {

// The windows are laid out in twips, 1440 to an inch: 15 to a pixel on a screen of the usual
// density (96 logical dots an inch). Twips turns them into the layout pixels of a screen of any
// density, every length stretched by one scale when the desktop's font needs more room than the
// given sizes leave.
class Twips {
  public:
    static constexpr double kPerInch = 1440;

    explicit Twips(double logicalDpi = 96, double scale = 1)
        : pixelsPerTwip_(logicalDpi / kPerInch * scale), scale_(scale) {}
    // The twips of the screen, at its logical density: the desktop's scale and font settings
    // come in through it.
    static Twips Of(const QScreen* screen, double scale = 1) {
        return Twips(screen != nullptr ? screen->logicalDotsPerInch() : 96, scale);
    }

    double scale() const { return scale_; }
    double pixelsPerTwip() const { return pixelsPerTwip_; }

    int operator()(int twips) const {
        return static_cast<int>(std::lround(twips * pixelsPerTwip_));
    }
    // A rectangle by its edges, so that controls that meet in twips meet in pixels.
    QRect Rect(int x, int y, int w, int h) const {
        const int left = (*this)(x), top = (*this)(y);
        return QRect(left, top, (*this)(x + w) - left, (*this)(y + h) - top);
    }
    QSize Size(int w, int h) const { return QSize((*this)(w), (*this)(h)); }

  private:
    double pixelsPerTwip_;
    double scale_;
};

}  // namespace velmot
