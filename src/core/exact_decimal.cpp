#include "core/exact_decimal.h"

#include <algorithm>
#include <cmath>

// Both are header-only and correctly rounded for every value: fmt's scientific form with a
// precision (exact big-number digits where its fast path cannot settle them) and fast_float's
// reading (the same, against the exact decimal value of the text). The browser's standard
// library has neither double to_chars nor from_chars; with these both builds give the same bytes.
#include <fast_float/fast_float.h>
#include <fmt/format.h>

namespace velmot {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Digits with at most one '.', at least one digit, 'e', an optional '-', the exponent's digits;
// whether any of the digits before 'e' is not a zero.
bool IsPlainDecimal(std::string_view plain, bool& nonZero) {
    std::size_t i = 0;
    bool point = false, anyDigit = false;
    nonZero = false;
    for (; i < plain.size() && plain[i] != 'e'; ++i) {
        if (plain[i] == '.' && !point) {
            point = true;
            continue;
        }
        if (!IsDigit(plain[i])) return false;
        anyDigit = true;
        nonZero |= plain[i] != '0';
    }
    if (!anyDigit || i == plain.size()) return false;
    ++i;
    if (i < plain.size() && plain[i] == '-') ++i;
    if (i == plain.size()) return false;
    return std::all_of(plain.begin() + static_cast<std::ptrdiff_t>(i), plain.end(), IsDigit);
}

}  // namespace

DecimalDigits RoundToDigitsExactly(double positive, int significant) {
    // d.ddd…e±X: the significant digits, rounded to the nearest, an exact half to the even one.
    char sci[40];
    const auto written = fmt::format_to_n(sci, sizeof sci, "{:.{}e}", positive, significant - 1);
    const char* end = written.out;
    DecimalDigits out;
    int count = 0;
    const char* p = sci;
    for (; *p != 'e'; ++p)
        if (*p != '.') out.digits[count++] = *p;
    ++p;
    const bool negative = *p == '-';
    int exponent = 0;
    for (++p; p != end; ++p) exponent = exponent * 10 + (*p - '0');
    out.exponent = negative ? -exponent : exponent;
    while (count > 1 && out.digits[count - 1] == '0') --count;  // trailing zeros go
    out.count = count;
    return out;
}

std::errc ReadPlainDecimal(std::string_view plain, double& value) {
    bool nonZero = false;
    if (!IsPlainDecimal(plain, nonZero)) return std::errc::invalid_argument;
    double result = 0;
    const auto read = fast_float::from_chars(plain.data(), plain.data() + plain.size(), result);
    if (read.ec != std::errc() || read.ptr != plain.data() + plain.size())
        return std::errc::invalid_argument;
    // The nearest double an infinity, or zero for digits that are not all zeros: out of range,
    // as the standard reading says, the value left as it was.
    if (std::isinf(result) || (result == 0 && nonZero)) return std::errc::result_out_of_range;
    value = result;
    return {};
}

}  // namespace velmot
