#pragma once

namespace velmot {

// The 15 significant decimal digits of a positive finite double, rounded to the nearest (an
// exact half to the even digit), with trailing zeros removed: value ~ d[0].d[1]...d[count-1] *
// 10^exponent, 1 <= count <= 15, d[0] never '0'.
struct FifteenDigits {
    char digits[15];
    int count;
    int exponent;
};

// Exact for every value. Most values take a 128-bit fixed-point product with a power of ten;
// the few whose rounding that product cannot settle (exact halves, exact powers of ten beyond
// the integers, subnormals) take the standard library's correctly rounded conversion.
FifteenDigits RoundToFifteenDigits(double positive);

// The standard library's correctly rounded conversion alone: the reference the fast path is
// held to.
FifteenDigits RoundToFifteenDigitsByLibrary(double positive);

}  // namespace velmot
