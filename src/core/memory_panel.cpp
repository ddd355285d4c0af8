/*
 * Keeps drawing calls and option choices in memory, where a caller can read them back. Draw calls
 * append to one list in call order until a clear empties it.
 */
#include "memory_panel.h"

namespace velmot {

void RecordingSurface::SetScale(float x1, float y1, float x2, float y2) {
    if (record) ops.push_back({Kind::Scale, x1, y1, x2, y2, 0});
}
// The count rises even with recording off, while ops then keeps what it held.
void RecordingSurface::Clear() {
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

MemoryPanel::MemoryPanel() {
    enabled_.fill(true);
    // Slot 0 stays empty, as boxes count from 1; box 7 starts as "Text7".
    for (int box = Text1; box <= Text40; ++box) texts[box] = "Text" + std::to_string(box);
}

void MemoryPanel::Select(Option option) {
    // Zeros pad the shorter rows; no Option has that value.
    static constexpr int kFrames[][4] = {{Option1, Option2, 0, 0},
                                         {Option4, Option5, Option6, 0},
                                         {Option8, Option9, Option10, Option11}};
    for (const auto& frame : kFrames) {
        bool inFrame = false;
        for (int o : frame) inFrame = inFrame || o == option;
        if (!inFrame) continue;
        for (int o : frame)
            if (o != 0) selected_[o] = false;
    }
    // Must follow the clearing, which includes the chosen option: Option5 clears 4, 5 and 6, then
    // sets 5.
    selected_[option] = true;
}

}  // namespace velmot
