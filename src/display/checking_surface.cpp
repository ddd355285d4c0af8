#include "display/checking_surface.h"

namespace velmot {

// Each coordinate is checked for the failure its mapping may raise; the pixel is not needed.

void CheckingSurface::SetScale(float x1, float y1, float x2, float y2) {
    map_.SetScale(x1, y1, x2, y2);
}

void CheckingSurface::Point(float x, float y, Rgb) {
    map_.CheckX(x);
    map_.CheckY(y);
}

void CheckingSurface::Line(float x1, float y1, float x2, float y2, Rgb) {
    map_.CheckX(x1);
    map_.CheckY(y1);
    map_.CheckX(x2);
    map_.CheckY(y2);
}

void CheckingSurface::Circle(float x, float y, float radius, Rgb) {
    map_.CheckX(x);
    map_.CheckY(y);
    map_.CheckRadius(radius);
}

}  // namespace velmot
