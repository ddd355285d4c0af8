/*
 * Turns kept numbers into box text only on a read or a locale change, and keeps one option
 * selected per frame.
 */
#include "core/batch_panel.h"

#include "core/controls.h"

namespace velmot {

BatchPanel::BatchPanel() {
    enabled_.fill(true);
    // A box shows its name until something writes it, as on the window.
    for (int box = Text1; box <= Text40; ++box) texts_[box] = "Text" + std::to_string(box);
}

void BatchPanel::WriteNumber(Box box) const {
    texts_[box].assign(FormatReal(numbers_[box].Get(), locale_).view());
    pending_[box] = false;
}

const std::array<std::string, kBoxSlots>& BatchPanel::Texts() const {
    for (int box = Text1; box <= Text40; ++box) Text(static_cast<Box>(box));
    return texts_;
}

void BatchPanel::SetLocale(const NumberLocale& locale) {
    // Must precede the assignment: a number still pending would otherwise be formatted in the new
    // locale.
    Texts();
    locale_ = locale;
    ++localeChanges_;
}

void BatchPanel::Select(Option option) {
    for (int other = Option1; other < kOptionSlots; ++other)
        if (FrameOf(static_cast<Option>(other)) == FrameOf(option)) selected_[other] = false;
    // Set after the loop, which clears this option too.
    selected_[option] = true;
}

}  // namespace velmot
