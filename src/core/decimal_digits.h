#pragma once
#include <cstddef>
#include <span>
#include <string_view>

namespace velmot {

// The first 15 or 17 significant decimal digits of a positive finite double, rounded to the
// nearest (an exact half to the even digit), with trailing zeros removed: the value is about
// d[0].d[1]...d[count-1] * 10^exponent, 1 <= count, d[0] never '0'.
struct DecimalDigits {
    char digits[17];
    int count;
    int exponent;
};

// Exact for every value. Most values take a 128-bit fixed-point product with a power of ten;
// the few whose rounding that product cannot settle (exact halves, exact powers of ten beyond
// the integers, subnormals) take the exact conversion of exact_decimal.h.
DecimalDigits RoundToFifteenDigits(double positive);

// The digits in the general form: fixed for decimal exponents -4..maxFixed, otherwise one digit,
// the rest after the separator, the letter, the exponent's sign and at least two of its digits.
// No trailing zeros and no separator without digits after it.
template <typename Out>
void AppendGeneralForm(const DecimalDigits& d, int maxFixed, std::string_view separator,
                       char letter, Out& out) {
    if (d.exponent >= -4 && d.exponent <= maxFixed) {
        if (d.exponent < 0) {
            out.Append('0');
            out.Append(separator);
            for (int z = -1; z > d.exponent; --z) out.Append('0');
            out.Append(std::string_view(d.digits, d.count));
        } else {
            for (int i = 0; i <= d.exponent; ++i) out.Append(i < d.count ? d.digits[i] : '0');
            if (d.count > d.exponent + 1) {
                out.Append(separator);
                out.Append(std::string_view(d.digits + d.exponent + 1, d.count - d.exponent - 1));
            }
        }
        return;
    }
    out.Append(d.digits[0]);
    if (d.count > 1) {
        out.Append(separator);
        out.Append(std::string_view(d.digits + 1, d.count - 1));
    }
    out.Append(letter);
    out.Append(d.exponent < 0 ? '-' : '+');
    const int magnitude = d.exponent < 0 ? -d.exponent : d.exponent;
    if (magnitude >= 100) out.Append(static_cast<char>('0' + magnitude / 100));
    out.Append(static_cast<char>('0' + magnitude / 10 % 10));
    out.Append(static_cast<char>('0' + magnitude % 10));
}

// The room a number of 17 digits takes with a comma after it: the longest text is 24 bytes
// ("-1.2345678901234567e-308"), and the writers may store up to 34 bytes from where a number
// starts, beyond its end, where the next text or the comma overwrites them.
inline constexpr std::size_t kSeventeenDigitsRoom = 40;

// What std::to_chars(first, last, value, std::chars_format::general, 17) writes, the same text
// for every finite value, at a fraction of its cost: the CSV's numbers, which read back exactly.
// `out` has kSeventeenDigitsRoom bytes; returns the end of the text.
char* WriteSeventeenDigits(double value, char* out);

// The same text for each of `values`, each followed by a comma: a row of the CSV. `out` has
// kSeventeenDigitsRoom bytes a value. Up to kSeventeenDigitsAtOnce values are rounded at once.
inline constexpr std::size_t kSeventeenDigitsAtOnce = 32;
char* WriteSeventeenDigitsEach(std::span<const double> values, char* out);

}  // namespace velmot
