#include "core/batch_panel.h"

namespace velmot {

BatchPanel::BatchPanel() {
    enabled_.fill(true);
    // A box shows its name until something writes it, as on the window.
    for (int box = Text1; box <= Text40; ++box) texts_[box] = "Text" + std::to_string(box);
}

void BatchPanel::Select(Option option) {
    for (int other = Option1; other <= Option11; ++other)
        if (FrameOf(static_cast<Option>(other)) == FrameOf(option)) selected_[other] = false;
    selected_[option] = true;
}

}  // namespace velmot
