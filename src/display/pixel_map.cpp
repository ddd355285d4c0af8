#include "display/pixel_map.h"

#include <algorithm>
#include <cmath>

#include "core/failure.h"

namespace velmot {
namespace {

float Finite(float v) {
    if (!std::isfinite(v)) Fail();
    return v;
}

// Pixels per unit across a span of `pixels` pixels from c1 to c2.
double PerUnit(int pixels, float c1, float c2) {
    return std::max(pixels - 1, 0) / (static_cast<double>(c2) - c1);
}

}  // namespace

void PixelMap::SetSize(int width, int height) {
    width_ = width;
    height_ = height;
    Update();
}

void PixelMap::SetLimitSize(PixelSize size) {
    limit_ = size;
    Update();
}

void PixelMap::SetScale(float x1, float y1, float x2, float y2) {
    // Corners that span nothing cannot map a coordinate.
    if (Finite(x1) == Finite(x2) || Finite(y1) == Finite(y2)) Fail();
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    Update();
}

void PixelMap::Update() {
    sx_ = PerUnit(width_, x1_, x2_);
    sy_ = PerUnit(height_, y1_, y2_);
    const bool own = limit_.width == 0 && limit_.height == 0;
    lx_ = own ? sx_ : PerUnit(limit_.width, x1_, x2_);
    ly_ = own ? sy_ : PerUnit(limit_.height, y1_, y2_);
}

int PixelMap::Pixel(double units, double perUnit, double limitPerUnit, float checked) {
    Check(units, limitPerUnit, checked);
    // A screen gives the picture at most a few times the limit size, so the pixel lies far
    // within an int; the clamp only keeps the conversion defined.
    const double p = std::clamp(std::floor(units * perUnit + 0.5), -1e9, 1e9);
    return static_cast<int>(p);
}

int PixelMap::Radius(float radius) const {
    return Pixel(std::fabs(static_cast<double>(radius)), std::fabs(sx_), std::fabs(lx_), radius);
}

}  // namespace velmot
