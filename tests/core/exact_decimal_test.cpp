// The exact conversions against the standard library's correctly rounded ones (which the
// browser's library lacks): the digits at every precision, and the reading of every kind of
// text, the midpoints between two doubles and the ends of the range above all.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/bit_cast.h"
#include "core/exact_decimal.h"

namespace velmot {
namespace {

// Joins the digits and the exponent in the shape that LibraryDigits also builds, so that the two
// sides compare as plain strings. The digits are taken by count, not up to a terminator.
std::string Digits(const DecimalDigits& d) {
    return std::string(d.digits, d.count) + "e" + std::to_string(d.exponent);
}

// What the library's scientific form says, in the same shape.
std::string LibraryDigits(double v, int significant) {
    char text[64];
    // The precision of the scientific form counts the digits after the point, and one stands
    // before it, hence significant - 1.
    const auto end =
        std::to_chars(text, text + sizeof text, v, std::chars_format::scientific, significant - 1);
    std::string digits;
    const char* p = text;
    // to_chars writes no terminator; the scan ends at the 'e', which the scientific form has for
    // every finite value. Trailing zeros then go, down to one digit at least: 0.5 to three digits
    // is 5.00e-01 and becomes 5e-1.
    for (; *p != 'e'; ++p)
        if (*p != '.') digits += *p;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    int exponent = 0;
    // from_chars takes no plus sign, so a '+' is stepped over, while a '-' is left for it to read.
    // Reading the exponent as a number also drops its leading zero.
    std::from_chars(p + 1 + (p[1] == '+'), end.ptr, exponent);
    return digits + "e" + std::to_string(exponent);
}

// All values are positive and finite: the midpoint test steps from each one up towards infinity,
// and LibraryDigits counts on digits and an 'e'.
std::vector<double> HardValues() {
    constexpr double kTrue = std::numeric_limits<double>::denorm_min();
    std::vector<double> values = {kTrue,
                                  3 * kTrue,
                                  std::numeric_limits<double>::min() - kTrue,
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::max(),
                                  0.5,
                                  2.5,
                                  1.25,
                                  0.125,
                                  1e15 + 5,
                                  9007199254740993.0,
                                  999999999999999.5,
                                  9.5,
                                  95.0};
    for (int k = -30; k <= 30; ++k) values.push_back(std::ldexp(1.0, k) * 5);  // exact halves
    for (double v = 1e-320; v < 1e300; v *= 1e10) values.push_back(v);
    // The fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937_64 random(11);
    for (int i = 0; i < 20000; ++i) {
        // The shift clears the sign bit. Random bit patterns spread over all binary exponents,
        // where random numbers would crowd near the top; the next line drops zeros, infinities and
        // NaNs.
        const double v = BitCast<double>(random() >> 1);
        if (std::isfinite(v) && v > 0) values.push_back(v);
    }
    return values;
}

TEST(ExactDecimal, DigitsAtEveryPrecisionAsTheLibrary) {
    int failures = 0;
    for (double v : HardValues())
        for (int significant = 1; significant <= 17; ++significant) {
            const std::string exact = Digits(RoundToDigitsExactly(v, significant));
            const std::string library = LibraryDigits(v, significant);
            // The count rises only on a mismatch, so the first ten are reported and the rest stay
            // silent.
            if (exact != library && failures++ < 10)
                ADD_FAILURE() << std::hexfloat << v << " to " << significant << " digits: " << exact
                              << ", the library " << library;
        }
}

// Both readings of a text: the same error and the same bits, or the value left as it was.
void ExpectReadAsLibrary(const std::string& text, int& failures) {
    // Both start from the same value, which no unsigned text can give. from_chars leaves it alone
    // on an error, so the comparison of bits below also demands that a failed exact reading writes
    // nothing.
    double exact = -7, library = -7;
    const std::errc ec = ReadPlainDecimal(text, exact);
    const auto result = std::from_chars(text.data(), text.data() + text.size(), library);
    if ((ec != result.ec || BitCast<std::uint64_t>(exact) != BitCast<std::uint64_t>(library)) &&
        failures++ < 10)
        ADD_FAILURE() << text.substr(0, 80) << " reads as " << std::hexfloat << exact << " ("
                      << static_cast<int>(ec) << "), the library " << library << " ("
                      << static_cast<int>(result.ec) << ")";
}

// The exact decimal text of a long double, in the plain form: the midpoint of two doubles is
// one, and so are the values a hair beside it.
std::string Plain(long double v) {
    char text[1200];
    // A midpoint of two doubles has at most 768 significant digits, so the 781 written here hold
    // it whole.
    std::snprintf(text, sizeof text, "%.780Le", v);
    std::string s = text;
    const auto e = s.find('e');
    std::string exponent = s.substr(e + 1);
    // The plain form refuses a plus sign in the exponent, though printf writes one.
    if (exponent[0] == '+') exponent.erase(0, 1);
    return s.substr(0, e) + "e" + exponent;
}

TEST(ExactDecimal, ReadsMidpointsAndTheirNeighboursAsTheLibrary) {
    int failures = 0;
    for (double v : HardValues()) {
        const double next = std::nextafter(v, std::numeric_limits<double>::infinity());
        if (std::isinf(next)) continue;  // the overflow's midpoint is read below
        // This needs a long double with at least one bit more than a double; otherwise the
        // midpoint itself would be rounded to a neighbour.
        const long double mid = (static_cast<long double>(v) + next) / 2;
        ExpectReadAsLibrary(Plain(mid), failures);
        std::string above = Plain(mid);
        // The extra digits follow all 780 decimals, so the text lies barely above the midpoint and
        // must read as next. A reader that dropped the far digits would see a tie and could go
        // down to v.
        above.insert(above.find('e'), "0001");
        ExpectReadAsLibrary(above, failures);
        ExpectReadAsLibrary(Plain(std::nextafter(mid, 0.0L)), failures);
        char shortest[40];
        const auto end =
            std::to_chars(shortest, shortest + sizeof shortest, v, std::chars_format::scientific);
        std::string text(shortest, end.ptr);
        if (text.find("e+") != std::string::npos) text.erase(text.find("e+") + 1, 1);
        ExpectReadAsLibrary(text, failures);
    }
    // Halfway to the smallest subnormal, and to the overflow beyond the largest double.
    ExpectReadAsLibrary(Plain(std::numeric_limits<double>::denorm_min() / 2.0L), failures);
    // The largest double is 2^1024 - 2^971, so adding 2^970 gives the midpoint between it and
    // 2^1024. The text after it lies just below that midpoint and still rounds to the largest
    // double.
    ExpectReadAsLibrary(Plain(std::numeric_limits<double>::max() + std::ldexp(1.0L, 970)),
                        failures);
    ExpectReadAsLibrary(
        Plain(std::nextafter(std::numeric_limits<double>::max() + std::ldexp(1.0L, 970), 0.0L)),
        failures);
}

TEST(ExactDecimal, ReadsEveryFormOfPlainTextAsTheLibrary) {
    int failures = 0;
    const std::string ones(1000, '1'), zeros(1000, '0');
    // The exponent alone doesn't settle the range: 0.(1000 zeros)1e1001 is exactly 1, and
    // 0e1000000 is zero. 9007199254740993 is 2^53 + 1, a tie that goes to the even 2^53. The two
    // texts beginning 2.47 lie on either side of half the smallest subnormal.
    for (const std::string& text : {std::string("0e0"),
                                    std::string("000.000e-5"),
                                    std::string("0e1000000"),
                                    std::string("5.e0"),
                                    std::string(".5e0"),
                                    std::string("1e-400"),
                                    std::string("1e309"),
                                    std::string("1e308"),
                                    std::string("1.7976931348623157e308"),
                                    std::string("1.7976931348623158e308"),
                                    std::string("2.4703282292062327e-324"),
                                    std::string("2.4703282292062328e-324"),
                                    std::string("4.9e-324"),
                                    std::string("1e-310"),
                                    std::string("123456789012345e-22"),
                                    std::string("123456789012345e22"),
                                    std::string("1234567890123456e0"),
                                    std::string("9007199254740993e0"),
                                    std::string("1e1000000"),
                                    std::string("1e-1000000"),
                                    std::string("0.1e0"),
                                    "1" + zeros + "e-1000",
                                    "0." + zeros + "1e1001",
                                    ones + "e-700",
                                    "1." + ones + "e0",
                                    "9007199254740992" + zeros + "e-1000",
                                    "90071992547409925" + zeros + "1e-1001",
                                    "90071992547409925" + zeros + "e-1000"})
        ExpectReadAsLibrary(text, failures);
    std::mt19937_64 random(5);
    for (int i = 0; i < 100000; ++i) {
        // Random digits and exponents across the whole range and beyond it.
        const std::string digits = std::to_string(random() % 1000000000000000000);
        // The cut is below the size, so a digit always follows the point, but none need stand
        // before it.
        const std::size_t cut = random() % digits.size();
        // The exponent runs from -350 to 349. The cast comes before the subtraction, which would
        // wrap round in the unsigned type.
        const std::string text = digits.substr(0, cut) + '.' + digits.substr(cut) + 'e' +
                                 std::to_string(static_cast<int>(random() % 700) - 350);
        ExpectReadAsLibrary(text, failures);
    }
}

// The errors are written out rather than taken from the library, since from_chars accepts some of
// these texts, such as 1.5 and -1e0, and reads 1e0 from the one with a space after it.
TEST(ExactDecimal, RefusesTextsOutsideThePlainForm) {
    for (const char* text : {"", "e5", ".e5", "1", "1.5", "1e", "1e-", "1..5e0", "1e+5", "-1e0",
                             " 1e0", "1e0 ", "1,5e0", "1e5.0"}) {
        double value = 3;
        EXPECT_EQ(ReadPlainDecimal(text, value), std::errc::invalid_argument) << text;
        EXPECT_EQ(value, 3) << text;
    }
}

}  // namespace
}  // namespace velmot
