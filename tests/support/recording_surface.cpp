/*
 * Appends scale and drawing calls to one list in call order while recording is on; clearing
 * empties that list instead of adding to it.
 */
#include "support/recording_surface.h"

namespace velmot {

void RecordingSurface::SetScale(float x1, float y1, float x2, float y2) {
    if (record) ops.push_back({Kind::Scale, x1, y1, x2, y2, 0});
}
void RecordingSurface::Clear() {
    // Counted even with recording off, when ops recorded earlier stay in place.
    ++clears;
    if (record) ops.clear();
}
void RecordingSurface::Point(float x, float y, Rgb colour) {
    if (record) ops.push_back({Kind::Point, x, y, 0, 0, colour});
}
void RecordingSurface::Line(float x1, float y1, float x2, float y2, Rgb colour) {
    if (record) ops.push_back({Kind::Line, x1, y1, x2, y2, colour});
}
void RecordingSurface::Circle(float x, float y, float radius, Rgb colour) {
    if (record) ops.push_back({Kind::Circle, x, y, radius, 0, colour});
}

}  // namespace velmot
