#pragma once
#include <cmath>

#include "core/failure.h"

namespace velmot {

// The window's pictures at the usual density, 15 twips to a pixel: the plane view of 4395 x
// 4395 twips and the chart of 11655 x 3615 twips. Whatever size a screen gives them, they refuse
// coordinates as pictures of these sizes do, so a run meets its display failure at the same step
// on every screen and without one.
struct PixelSize {
    int width, height;
};
inline constexpr PixelSize kPicture1Pixels{293, 293};
inline constexpr PixelSize kPicture2Pixels{777, 241};

// How a picture of a given pixel size maps user coordinates onto its pixels, and which
// coordinates it refuses. The picture box draws through it, and the surface of the runs
// without a window checks through it, so that both fail on exactly the same marks.
//
// SetScale gives the user coordinates of the upper-left and lower-right corners; they map onto
// the centres of the outermost pixels. Until the first SetScale the picture spans 0..1 both
// ways, y downwards. A coordinate or radius that is not a finite single-precision number
// fails, and so does one whose pixel position, on a picture of the limit size, lies beyond
// kMaxPixel from the origin: such a mark cannot be addressed. Corners that span nothing fail
// too.
class PixelMap {
  public:
    // Far beyond any screen, and well within the integer and fixed-point range of a painter.
    static constexpr double kMaxPixel = 1e6;

    void SetSize(int width, int height);
    // The size by which coordinates are refused; until it is given, the picture's own.
    void SetLimitSize(PixelSize size);
    void SetScale(float x1, float y1, float x2, float y2);

    // The pixel of a coordinate, rounded to the nearest; fails as described above.
    int PixelX(float x) const { return Pixel(x - double{x1_}, sx_, lx_, x); }
    int PixelY(float y) const { return Pixel(y - double{y1_}, sy_, ly_, y); }
    // A radius measured in units of x, as a number of pixels.
    int Radius(float radius) const;

    // Only whether the pixel can be addressed: the same failures as PixelX, PixelY and Radius,
    // without forming the pixel, for the surfaces that draw nothing.
    void CheckX(float x) const { Check(x - double{x1_}, lx_, x); }
    void CheckY(float y) const { Check(y - double{y1_}, ly_, y); }
    void CheckRadius(float radius) const {
        Check(std::fabs(static_cast<double>(radius)), std::fabs(lx_), radius);
    }

  private:
    static int Pixel(double units, double perUnit, double limitPerUnit, float checked);
    static void Check(double units, double limitPerUnit, float checked) {
        if (!std::isfinite(checked) || !(std::fabs(units * limitPerUnit) <= kMaxPixel)) Fail();
    }
    void Update();

    int width_ = 0, height_ = 0;
    PixelSize limit_{0, 0};  // 0 x 0: the picture's own size
    float x1_ = 0, y1_ = 0, x2_ = 1, y2_ = 1;
    double sx_ = 0, sy_ = 0;  // pixels per unit along x and y
    double lx_ = 0, ly_ = 0;  // the same on a picture of the limit size
};

}  // namespace velmot
