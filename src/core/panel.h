#pragma once
#include <cstdint>
#include <string_view>

#include "core/half_power.h"
#include "core/number_locale.h"
#include "core/number_text.h"
#include "core/surface.h"

namespace velmot {

// The controls of the main window, by their names.
enum Option : int {
    Option1 = 1,
    Option2,
    Option3,
    Option4,
    Option5,
    Option6,
    Option7,
    Option8,
    Option9,
    Option10,
    Option11
};
// Arrays indexed by option number (Option1.., index 0 unused) have this many slots.
inline constexpr int kOptionSlots = Option11 + 1;
enum Check : int { Check1 = 1, Check2, Check3, Check4, Check5, Check6 };
enum Box : int {
    Text1 = 1,
    Text2,
    Text3,
    Text4,
    Text5,
    Text6,
    Text7,
    Text8,
    Text9,
    Text10,
    Text11,
    Text12,
    Text13,
    Text14,
    Text15,
    Text16,
    Text17,
    Text18,
    Text19,
    Text20,
    Text21,
    Text22,
    Text23,
    Text24,
    Text25,
    Text26,
    Text27,
    Text28,
    Text29,
    Text30,
    Text31,
    Text32,
    Text33,
    Text34,
    Text35,
    Text36,
    Text37,
    Text38,
    Text39,
    Text40
};
// Arrays indexed by Box have this many slots (slot 0 unused).
constexpr int kBoxSlots = Text40 + 1;

// The window as the handlers see it. Handlers read it at the moment of use and cache nothing,
// so a click between two steps acts on the next step.
class Panel {
  public:
    virtual ~Panel() = default;

    virtual bool Selected(Option option) const = 0;
    // Selects an option; the others of its frame are cleared.
    virtual void Select(Option option) = 0;
    virtual bool Ticked(Check box) const = 0;
    // Ticks or clears a check box as a click would, without running anything.
    virtual void SetTicked(Check box, bool ticked) = 0;
    virtual void SetEnabled(Option option, bool enabled) = 0;

    // The whole text of a box as UTF-8; valid until the box is next read or written.
    virtual std::string_view GetText(Box box) = 0;
    virtual void SetText(Box box, std::string_view utf8) = 0;
    // A readout: the box shows the number as FormatReal writes it in the locale of this moment.
    // A panel that nobody looks at may keep the number and make the text only when the box is
    // read; either way it counts as a change of the text.
    virtual void SetNumber(Box box, Real value) { SetText(box, FormatReal(value, Locale())); }
    // The same for a quantity formed when it is read (HalfPower), which a panel that keeps the
    // number forms only when the box is read.
    virtual void SetHalfPower(Box box, HalfPower value) { SetNumber(box, value.Get()); }
    // How many times the text of a box has changed, by any means (typing, SetText). A number
    // converted from the text stays valid as long as this count and LocaleChanges stand.
    virtual std::uint64_t TextChanges(Box box) const = 0;

    // The separators of the user's locale, current at the call, and how many times they have
    // changed.
    virtual const NumberLocale& Locale() const = 0;
    virtual std::uint64_t LocaleChanges() const = 0;

    virtual Surface& Picture1() = 0;
    virtual Surface& Picture2() = 0;

    virtual bool TimerEnabled() const = 0;
    virtual void SetTimerEnabled(bool enabled) = 0;
    virtual int TimerInterval() const = 0;
    virtual void SetTimerInterval(int ms) = 0;

    // A modal message box, OK only, no icon, title "Velmot"; returns when it is closed.
    virtual void ShowMessage(std::string_view utf8) = 0;
};

}  // namespace velmot
