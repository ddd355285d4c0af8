#include "batch_panel.h"

namespace velmot {

BatchPanel::BatchPanel() {
    enabled_.fill(true);
    // A box shows its name until something writes it, as on the window.
    for (int box = Text1; box <= Text40; ++box) texts_[box] = "Text" + std::to_string(box);
}

void BatchPanel::Select(Option option) {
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
    selected_[option] = true;
}

}  // namespace velmot
