#pragma once
#include <string>

#include "core/number_locale.h"

namespace velmot {

// The number formatter as it was before the fast path: every value through the standard
// library's correctly rounded 15-digit conversion. The fast FormatReal must write the same text
// for every value; tests, the fuzz target and the soak compare the two.
std::string ReferenceFormatReal(double value, const NumberLocale& locale);

}  // namespace velmot
