#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/panel.h"

namespace velmot {

// The window as plain data, for runs without a window: option groups keep one selection each,
// as the frames do; a box holds its text; the timer is a flag and an interval; a message is
// kept instead of shown. The two pictures are the deriving panel's: a batch run gives surfaces
// that only check coordinates, a test surfaces that record what is drawn. What the step cycle
// and the derivative functions read at every step is final, so that code compiled for this
// panel reads it without a virtual call; the writes and the texts stay open to tests.
class BatchPanel : public Panel {
  public:
    BatchPanel();

    bool Selected(Option option) const final { return selected_[option]; }
    void Select(Option option) override;
    bool Ticked(Check box) const final { return ticked_[box]; }
    void SetTicked(Check box, bool ticked) final { ticked_[box] = ticked; }
    void SetEnabled(Option option, bool enabled) final { enabled_[option] = enabled; }
    std::string_view GetText(Box box) override { return Text(box); }
    void SetText(Box box, std::string_view utf8) override {
        texts_[box].assign(utf8);
        pending_[box] = false;
        ++textChanges_[box];
    }
    // The number is kept; its text is made when the box is read (most readouts of a run without
    // a window are written thousands of times for each time they are read).
    void SetNumber(Box box, Real value) override { Keep(box, value); }
    void SetHalfPower(Box box, HalfPower value) override { Keep(box, value); }
    std::uint64_t TextChanges(Box box) const final { return textChanges_[box]; }
    const NumberLocale& Locale() const final { return locale_; }
    std::uint64_t LocaleChanges() const final { return localeChanges_; }
    bool TimerEnabled() const final { return timerEnabled; }
    void SetTimerEnabled(bool enabled) final { timerEnabled = enabled; }
    int TimerInterval() const final { return timerInterval; }
    void SetTimerInterval(int ms) final { timerInterval = ms; }
    void ShowMessage(std::string_view utf8) override { messages.emplace_back(utf8); }

    void Tick(Check box, bool ticked = true) { SetTicked(box, ticked); }  // for tests
    bool Enabled(Option option) const { return enabled_[option]; }
    const std::string& Text(Box box) const {
        if (pending_[box]) WriteNumber(box);
        return texts_[box];
    }
    const std::array<std::string, kBoxSlots>& Texts() const;
    // The numbers kept so far are written in the locale they were shown in.
    void SetLocale(const NumberLocale& locale);

    bool timerEnabled = false;
    int timerInterval = 1;
    std::vector<std::string> messages;  // every message shown, in order

  private:
    void Keep(Box box, HalfPower value) {
        numbers_[box] = value;
        pending_[box] = true;
        ++textChanges_[box];
    }
    void WriteNumber(Box box) const;

    // A box's text, or its number while pending_ says the text is still to be made from it.
    mutable std::array<std::string, kBoxSlots> texts_;
    mutable std::array<bool, kBoxSlots> pending_{};
    std::array<HalfPower, kBoxSlots> numbers_{};
    std::array<std::uint64_t, kBoxSlots> textChanges_{};
    NumberLocale locale_;
    std::uint64_t localeChanges_ = 0;
    std::array<bool, kOptionSlots> selected_{};
    std::array<bool, kOptionSlots> enabled_{};
    std::array<bool, Check6 + 1> ticked_{};
};

}  // namespace velmot
