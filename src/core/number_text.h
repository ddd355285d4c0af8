#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/number_locale.h"
#include "core/real.h"

namespace velmot {

// A number as text, held without allocation (a separator may take up to 16 bytes).
class NumberText {
  public:
    std::string_view view() const { return {data_, size_}; }
    operator std::string_view() const { return view(); }
    std::string str() const { return std::string(view()); }

    // The longest text is a sign, 15 digits, a separator, three zeros and an exponent; a
    // separator longer than the window allows (see NumberLocale) is cut, never overrun.
    void Append(char c) {
        if (size_ < sizeof data_) data_[size_++] = c;
    }
    void Append(std::string_view s) {
        for (char c : s) Append(c);
    }

  private:
    char data_[80];
    std::size_t size_ = 0;
};

// Text to number. Each fails (and assigns nothing) when the text is not a number: blanks around
// it, an optional sign, digits with at most one decimal separator of the locale and thousands
// separators between the digits in front of it, an optional exponent E or e with an optional
// sign and digits, and nothing else.
Real ParseReal(std::string_view text, const NumberLocale& locale);
// As ParseReal, then to the nearest integer, an exact half to the even one; fails out of range.
std::int16_t ParseInt16(std::string_view text, const NumberLocale& locale);
std::int32_t ParseInt32(std::string_view text, const NumberLocale& locale);

// Number to text: 15 significant digits, fixed form for decimal exponents -4..14, otherwise
// d.ddddE+XX. Never fails.
NumberText FormatReal(Real value, const NumberLocale& locale);
NumberText FormatInt16(std::int16_t value);

}  // namespace velmot
