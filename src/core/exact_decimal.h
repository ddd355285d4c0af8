#pragma once
#include <string_view>
#include <system_error>

#include "core/decimal_digits.h"

namespace velmot {

// Conversions between doubles and decimal texts that are exact for every value: the correctly
// rounded forms that the standard library gives on the desktop (std::to_chars with a precision,
// std::from_chars) and that the browser's library lacks, here by fmt and fast_float. Both builds
// use these, so that both give the same bytes. They are the slow path: the number texts take
// them only where a shortcut cannot settle the result.

// The first `significant` (1..17) significant digits of a positive finite double, rounded to the
// nearest, an exact half to the even digit, trailing zeros removed.
DecimalDigits RoundToDigitsExactly(double positive, int significant);

// The double nearest the plain decimal text: digits with at most one '.', at least one digit,
// then 'e', an optional '-' and the exponent's digits (how the number texts spell a number for
// reading). An exact half goes to the even neighbour. As std::from_chars: result_out_of_range
// (and `value` untouched) where the nearest double is an infinity, or zero for digits that are
// not all zeros; invalid_argument for a text outside that form.
std::errc ReadPlainDecimal(std::string_view plain, double& value);

}  // namespace velmot
