#include "batch/checking_surface.h"

namespace velmot {

// Each mapping is made for the failure it may raise; the pixel itself is not needed.

void CheckingSurface::SetScale(float x1, float y1, float x2, float y2) {
    map_.SetScale(x1, y1, x2, y2);
}

void CheckingSurface::Point(float x, float y, Rgb) {
    map_.PixelX(x);
    map_.PixelY(y);
}

void CheckingSurface::Line(float x1, float y1, float x2, float y2, Rgb) {
    map_.PixelX(x1);
    map_.PixelY(y1);
    map_.PixelX(x2);
    map_.PixelY(y2);
}

void CheckingSurface::Circle(float x, float y, float radius, Rgb) {
    map_.PixelX(x);
    map_.PixelY(y);
    map_.Radius(radius);
}

}  // namespace velmot
