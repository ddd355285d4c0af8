#pragma once
#include "core/surface.h"
#include "display/pixel_map.h"

namespace velmot {

// A surface that draws nothing and fails exactly where a picture box of that limit size fails:
// it maps every coordinate as the box does and keeps no pixels. Standing in for the window's
// pictures (kPicture1Pixels, kPicture2Pixels) it meets the window's display failures at the
// same steps.
class CheckingSurface : public Surface {
  public:
    explicit CheckingSurface(PixelSize size) { map_.SetSize(size.width, size.height); }

    void SetScale(float x1, float y1, float x2, float y2) override;
    void Clear() override {}
    void Point(float x, float y, Rgb colour) override;
    void Line(float x1, float y1, float x2, float y2, Rgb colour) override;
    void Circle(float x, float y, float radius, Rgb colour) override;
    bool KeepsPixels() const override { return false; }

  private:
    PixelMap map_;
};

}  // namespace velmot
