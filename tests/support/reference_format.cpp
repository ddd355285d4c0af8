/*
 * Rounds a number once to 15 significant digits, then lays those digits out by hand as plain or
 * exponent text with the locale's decimal mark.
 */
#include "support/reference_format.h"

#include <charconv>

namespace velmot {

std::string ReferenceFormatReal(double v, const NumberLocale& locale) {
    std::string out;
    // Catches negative zero too, which therefore gets no sign.
    if (v == 0) return "0";
    if (v < 0) {
        out += '-';
        v = -v;
    }
    // d.dddddddddddddde±X: the 15 significant digits, rounded to the nearest.
    char sci[40];
    const auto res = std::to_chars(sci, sci + sizeof sci, v, std::chars_format::scientific, 14);
    char digits[15];
    int count = 0;
    const char* p = sci;
    // Needs a finite v: the scan stops only at the 'e', which infinity and NaN lack.
    for (; *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits[count++] = *p;
    int exponent = 0;
    // from_chars takes a minus but no plus, so a plus is skipped.
    std::from_chars(p + 1 + (p[1] == '+'), res.ptr, exponent);
    while (count > 1 && digits[count - 1] == '0') --count;  // trailing zeros go

    // The exponent is the one after rounding: 999999999999999.9 becomes 1E+15.
    if (exponent >= -4 && exponent <= 14) {
        if (exponent < 0) {
            out += '0';
            out += locale.decimal;
            // For 0.00012 the exponent is -4, giving three zeros before 12.
            for (int z = -1; z > exponent; --z) out += '0';
            for (int d = 0; d < count; ++d) out += digits[d];
        } else {
            for (int d = 0; d <= exponent; ++d) out += d < count ? digits[d] : '0';
            if (count > exponent + 1) {
                out += locale.decimal;
                for (int d = exponent + 1; d < count; ++d) out += digits[d];
            }
        }
        return out;
    }
    out += digits[0];
    if (count > 1) {
        out += locale.decimal;
        for (int d = 1; d < count; ++d) out += digits[d];
    }
    out += 'E';
    out += exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
    return out;
}

}  // namespace velmot
