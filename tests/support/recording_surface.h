#pragma once
#include <vector>

#include "core/surface.h"

namespace velmot {

// A surface that remembers what was drawn on it.
class RecordingSurface : public Surface {
  public:
    enum class Kind { Scale, Clear, Point, Line, Circle };
    struct Op {
        Kind kind;
        float a, b, c, d;  // Scale: corners; Point: x, y; Line: ends; Circle: x, y, radius
        Rgb colour;
    };

    void SetScale(float x1, float y1, float x2, float y2) override;
    void Clear() override;
    void Point(float x, float y, Rgb colour) override;
    void Line(float x1, float y1, float x2, float y2, Rgb colour) override;
    void Circle(float x, float y, float radius, Rgb colour) override;

    // Drawing ops since the last Clear (Scale included); a benchmark may turn recording off.
    std::vector<Op> ops;
    bool record = true;
    int clears = 0;
};

}  // namespace velmot
