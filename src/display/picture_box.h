#pragma once
#include <QBasicTimer>
#include <QImage>
#include <QWidget>

#include "core/surface.h"
#include "display/pixel_map.h"

namespace velmot {

// The screen needs a new picture at most this often: the picture boxes and the main window
// repaint at most every kRefreshMs, however often their content changes.
inline constexpr int kRefreshMs = 16;

// A picture box: a drawing surface that keeps what is drawn on it in a retained image and
// only copies that image to the screen, so the drawing survives covering of the window and
// nothing is ever redrawn from data.
//
// Coordinates. SetScale gives the user coordinates of the upper-left and lower-right corners;
// they map onto the centres of the outermost pixels, so lines drawn at the corner values lie
// on the box edges. Until the first SetScale the box spans 0..1 both ways, y downwards. The
// image always has the widget's size: on a resize the old content stays at the top left, the
// rest is filled with the background, and the user coordinates span the new size.
//
// Marks are one pixel wide, solid, without antialiasing, in the 24-bit colour given. A
// circle's radius is measured in units of x and drawn round in pixels: on a box whose units are
// wider than high (the chart) a circle stays a circle on the screen. The box sets the pixels of
// a mark itself (a line takes, along its longer axis, the pixel nearest to the exact line; a
// circle is the midpoint circle), so a mark costs no painter and no allocation, and only the
// part of a mark that lies in the image is walked.
//
// Painting. The marks of a step change a few pixels each; the box collects the rectangle they
// cover and asks for one repaint of it every kRefreshMs, which is all the screen can show.
//
// Limits. A coordinate or radius that is not a finite single-precision number fails, and so
// does one whose pixel position after mapping lies beyond kMaxPixel (one million pixels) from
// the image's origin: such a mark cannot be addressed (PixelMap holds the mapping and the
// rule). The pixel position is measured on a picture of the limit size when one is given, so
// that a picture refuses the same marks at every size a screen gives it. Marks outside the box
// but within the limit are simply not visible.
class PictureBox : public QWidget, public Surface {
    Q_OBJECT

  public:
    static constexpr double kMaxPixel = PixelMap::kMaxPixel;

    // The ground is white (kGround) whatever the desktop's palette: the marks are erased in a
    // near-white and the grid is drawn in colour 1, practically black, so a dark ground would
    // hide the grid and show every erased mark as a white band.
    explicit PictureBox(QWidget* parent = nullptr);

    void SetScale(float x1, float y1, float x2, float y2) override;
    void Clear() override;
    void Point(float x, float y, Rgb colour) override;
    void Line(float x1, float y1, float x2, float y2, Rgb colour) override;
    void Circle(float x, float y, float radius, Rgb colour) override;

    // The size by which coordinates are refused; until it is given, the image's own.
    void SetLimitSize(PixelSize size) { map_.SetLimitSize(size); }

    QColor BackgroundColour() const;
    // The retained image, of the widget's present size.
    const QImage& image() const;
    // The pixel at a user coordinate (fails as drawing does); for tests.
    QPoint PixelOf(float x, float y) const;
    QRgb PixelAt(float x, float y) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

  private:
    // A hidden widget gets its resize event only when it is shown; the image follows the size
    // at every use instead, so that drawing before the window is shown lands at the right size.
    void FollowSize() const;
    void Repaint(int left, int top, int right, int bottom);
    void DrawLine(QPoint a, QPoint b, QRgb colour);
    void DrawCircle(QPoint centre, int r, QRgb colour);

    QRect dirty_;           // what changed since the last repaint was asked for
    QBasicTimer refresh_;   // runs while marks keep coming
    mutable PixelMap map_;  // follows the image's size
    mutable QImage image_;
};

}  // namespace velmot
