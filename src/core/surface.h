#pragma once
#include <cstdint>

#include "core/real.h"

namespace velmot {

// A 24-bit colour written RGB(r, g, b); the value r + 256*g + 65536*b, so colour 1 is a red of 1.
using Rgb = std::uint32_t;
constexpr Rgb RGB(int r, int g, int b) {
    return static_cast<Rgb>(r) | static_cast<Rgb>(g) << 8 | static_cast<Rgb>(b) << 16;
}

// A picture box as the plots see it: a user coordinate system given by its corners, and
// one-pixel marks in single precision. An implementation fails on a coordinate it cannot
// address.
class Surface {
  public:
    virtual ~Surface() = default;
    // (x1, y1) is the upper-left corner, (x2, y2) the lower-right one.
    virtual void SetScale(float x1, float y1, float x2, float y2) = 0;
    virtual void Clear() = 0;
    virtual void Point(float x, float y, Rgb colour) = 0;
    virtual void Line(float x1, float y1, float x2, float y2, Rgb colour) = 0;
    virtual void Circle(float x, float y, float radius, Rgb colour) = 0;
    // Whether painting a mark over in the erase colour changes anything: not on a surface that
    // keeps no pixels, where an erase mark, whose failure is passed over, has nothing to do.
    virtual bool KeepsPixels() const { return true; }
};

// A plot coordinate handed to a surface: a Real that a float cannot hold is a failure.
inline float Coord(Real v) {
    const float f = static_cast<float>(v.value());
    Real::Check(f);
    return f;
}

}  // namespace velmot
