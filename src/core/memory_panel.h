#pragma once
#include <array>
#include <string>
#include <vector>

#include "panel.h"

namespace velmot {

// A surface that remembers what was drawn on it, for tests and benchmarks without a display.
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

// The window as plain data: option groups keep one selection each, as the frames do.
class MemoryPanel : public Panel {
  public:
    MemoryPanel();

    bool Selected(Option option) const override { return selected_[option]; }
    bool Ticked(Check box) const override { return ticked_[box]; }
    void SetEnabled(Option option, bool enabled) override { enabled_[option] = enabled; }
    std::string_view GetText(Box box) override { return texts[box]; }
    void SetText(Box box, std::string_view utf8) override { texts[box].assign(utf8); }
    const NumberLocale& Locale() const override { return locale; }
    Surface& Picture1() override { return picture1; }
    Surface& Picture2() override { return picture2; }
    bool TimerEnabled() const override { return timerEnabled; }
    void SetTimerEnabled(bool enabled) override { timerEnabled = enabled; }
    int TimerInterval() const override { return timerInterval; }
    void SetTimerInterval(int ms) override { timerInterval = ms; }
    void ShowMessage(std::string_view utf8) override { messages.emplace_back(utf8); }

    void Select(Option option) override;
    void Tick(Check box, bool ticked = true) { ticked_[box] = ticked; }
    bool Enabled(Option option) const { return enabled_[option]; }

    std::array<std::string, kBoxSlots> texts;
    NumberLocale locale;
    RecordingSurface picture1, picture2;
    bool timerEnabled = false;
    int timerInterval = 1;
    std::vector<std::string> messages;

  private:
    std::array<bool, 12> selected_{};
    std::array<bool, 12> enabled_{};
    std::array<bool, 7> ticked_{};
};

}  // namespace velmot
