// The fast FormatReal and the CSV's seventeen-digit writer against the standard library's
// correctly rounded conversions, value class by value class: where a fixed-point shortcut to 15
// or 17 digits can go wrong. Random bit patterns by the
// hundred million are the soak's (scripts/format_soak.sh) and the fuzz target's.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "core/decimal_digits.h"
#include "core/number_text.h"
#include "core/sixteen_digits.h"
#include "support/reference_format.h"

namespace velmot {
namespace {

const NumberLocale kLocales[] = {{".", ","}, {",", "\xC2\xA0"}, {"\xD9\xAB", "\xD9\xAC"}};

double Read(const char* text) {
    double v = 0;
    std::from_chars(text, text + std::char_traits<char>::length(text), v);
    return v;
}

// v and its neighbours a few units in the last place either side.
void AddAround(std::vector<double>& values, double v) {
    double down = v, up = v;
    values.push_back(v);
    for (int i = 0; i < 3; ++i) {
        down = std::nextafter(down, 0.0);
        up = std::nextafter(up, std::numeric_limits<double>::max());
        values.push_back(down);
        values.push_back(up);
    }
}

void ExpectSameTexts(const std::vector<double>& values) {
    int failures = 0;
    for (double v : values) {
        for (double signed_ : {v, -v}) {
            for (const NumberLocale& locale : kLocales) {
                const std::string reference = ReferenceFormatReal(signed_, locale);
                if (FormatReal(signed_, locale).view() != reference && failures++ < 10)
                    ADD_FAILURE() << "FormatReal(" << std::hexfloat << signed_ << ") differs from "
                                  << reference;
            }
            char library[40], fast[40];
            const auto end = std::to_chars(library, library + sizeof library, signed_,
                                           std::chars_format::general, 17);
            const std::string_view expected(library, end.ptr - library);
            const std::string_view written(fast, WriteSeventeenDigits(signed_, fast) - fast);
            if (written != expected && failures++ < 10)
                ADD_FAILURE() << "WriteSeventeenDigits(" << std::hexfloat << signed_ << ") wrote "
                              << written << ", the library " << expected;
        }
    }
    // The same numbers as the rows of a CSV write them, in rows of every length up to two of
    // the writer's runs and one more, so that each class meets every place in a run and every
    // neighbour, also across runs.
    std::vector<double> all;
    for (double v : values) all.insert(all.end(), {v, -v});
    constexpr std::size_t kLongest = 2 * kSeventeenDigitsAtOnce + 1;
    char row[kLongest * kSeventeenDigitsRoom];
    std::size_t length = 1;
    for (std::size_t at = 0; at < all.size(); at += length, length = length % kLongest + 1) {
        const std::span<const double> run(all.data() + at,
                                          std::min<std::size_t>(length, all.size() - at));
        std::string expected;
        for (double v : run) {
            char library[40];
            expected.append(library, std::to_chars(library, library + sizeof library, v,
                                                   std::chars_format::general, 17)
                                         .ptr);
            expected += ',';
        }
        const std::string_view written(row, WriteSeventeenDigitsEach(run, row) - row);
        if (written != expected && failures++ < 10)
            ADD_FAILURE() << "WriteSeventeenDigitsEach of " << run.size() << " numbers from "
                          << std::hexfloat << run[0] << " wrote " << written << ", the library "
                          << expected;
    }
}

TEST(FormatRealFast, SubnormalsAndTheEndsOfTheRange) {
    constexpr double kMin = std::numeric_limits<double>::min();
    constexpr double kTrue = std::numeric_limits<double>::denorm_min();
    std::vector<double> values;
    for (double v : {kTrue, 2 * kTrue, 3 * kTrue, 1e-320, 1e-310, kMin - kTrue, kMin, 2 * kMin,
                     std::numeric_limits<double>::max(), 1.797693134862315e308})
        AddAround(values, v);
    std::mt19937_64 random(7);
    for (int i = 0; i < 2000; ++i)  // subnormal bit patterns
        values.push_back(std::bit_cast<double>(random() >> 12));
    ExpectSameTexts(values);
}

TEST(FormatRealFast, PowersOfTenAndWholeNumbers) {
    std::vector<double> values;
    for (int k = -323; k <= 308; ++k) {
        const std::string text = "1e" + std::to_string(k);
        AddAround(values, Read(text.c_str()));
    }
    for (double v :
         {1.0, 7.0, 42.0, 65536.0, 99999999999999.0, 100000000000000.0, 999999999999999.0, 1e15 - 2,
          9007199254740992.0, 9007199254740993.0, 123456789012345678.0})
        AddAround(values, v);
    ExpectSameTexts(values);
}

// 9.99999999999999|5 and its like: the 15- or 17-digit rounding carries into the next power of
// ten, and at 0.0001, 10^15 and 10^17 across the change of form.
TEST(FormatRealFast, RoundingThatCarries) {
    std::vector<double> values;
    for (int k = -310; k <= 307; ++k) {
        for (const char* mantissa :
             {"9.999999999999995e", "9.9999999999999949e", "9.99999999999999951e",
              "1.999999999999995e", "1.234567890123455e"}) {
            const std::string text = mantissa + std::to_string(k);
            AddAround(values, Read(text.c_str()));
        }
    }
    for (double v : {0.00009999999999999999, 999999999999999.5, 99999999999999.99, 1e17,
                     99999999999999999.0, 0.0001})
        AddAround(values, v);
    ExpectSameTexts(values);
}

// A value exactly halfway between two 15-digit neighbours goes to the even one; a value a hair
// off the half goes to its side.
TEST(FormatRealFast, ExactHalvesAndValuesBesideThem) {
    std::vector<double> values;
    for (double v : {1000000000000005.0, 1000000000000015.0, 123456789012345.5, 123456789012344.5,
                     0.5000000000000025, 10000000000000050.0, 10000000000000150.0})
        AddAround(values, v);
    for (int j = 1; j <= 1074; ++j) values.push_back(std::ldexp(1.0, -j));  // 2^-j: ...5 exactly
    for (int j = 50; j <= 60; ++j)
        for (long odd = 1; odd < 400; odd += 2) values.push_back(std::ldexp(double(odd), -j));
    ExpectSameTexts(values);
}

// Texts of few digits with the point at every place of the fixed form and in the exponent form:
// binary fractions such as 1234.5625 (exact, so their digits end early and the trailing zeros
// go), and short decimals such as 0.00012 and 123.45 (whose 17 digits end in noise).
TEST(FormatRealFast, FewDigitsWithThePointAtEveryPlace) {
    std::vector<double> values;
    for (int j = 0; j <= 24; ++j)
        for (long odd : {1L, 3L, 5L, 77L, 999L, 12345L, 1048575L, 987654321L, 9007199254740991L})
            for (int scale = -20; scale <= 60; scale += 4)
                values.push_back(std::ldexp(double(odd), scale - j));
    std::mt19937_64 random(17);
    for (int point = -6; point <= 18; ++point) {
        for (int count = 1; count <= 17; ++count) {
            std::string digits;
            for (int i = 0; i < count; ++i) digits.push_back(char('0' + random() % 10));
            digits[0] = '7';
            digits.back() = '3';
            const std::string text =
                digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(point);
            AddAround(values, Read(text.c_str()));
        }
    }
    ExpectSameTexts(values);
}

// The sixteen digits both ways a machine forms them (in a vector register where it has one, in
// general registers otherwise) against the library's text: every count of trailing zeros, and
// random digits.
TEST(FormatRealFast, SixteenDigitsInEitherFormAreTheNumbersDigits) {
    std::mt19937_64 random(19);
    std::vector<std::uint64_t> numbers = {0,        1,        9999999999999999, 1000000000000000,
                                          99999999, 100000000};
    for (int zeros = 0; zeros <= 16; ++zeros) {
        std::uint64_t power = 1;
        for (int i = 0; i < zeros; ++i) power *= 10;
        for (int i = 0; i < 50; ++i)
            numbers.push_back(random() % 10000000000000000 / power * power);
    }
    for (int i = 0; i < 100000; ++i) numbers.push_back(random() % 10000000000000000);
    int failures = 0;
    for (std::uint64_t n : numbers) {
        char expected[17];
        std::snprintf(expected, sizeof expected, "%016llu", static_cast<unsigned long long>(n));
        int zeros = 0;
        while (zeros < 16 && expected[15 - zeros] == '0') ++zeros;
        const auto high = static_cast<std::uint32_t>(n / 100000000);
        const auto low = static_cast<std::uint32_t>(n % 100000000);
        for (const SixteenDigits d :
             {ToSixteenDigits(high, low), SixteenDigitsInRegisters(high, low)}) {
            char text[16];
            std::memcpy(text, &d.text, 16);
            if ((std::string_view(text, 16) != std::string_view(expected, 16) ||
                 d.zeros != zeros) &&
                failures++ < 10)
                ADD_FAILURE() << n << " gave " << std::string_view(text, 16) << " with " << d.zeros
                              << " zeros";
        }
    }
}

// Quantities of the runs: lengths near the Bohr radius, speeds, energies, times, in every
// decade they take.
TEST(FormatRealFast, RandomValuesOfEveryDecade) {
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::vector<double> values;
    for (int k = -40; k <= 40; ++k)
        for (int i = 0; i < 500; ++i) values.push_back(mantissa(random) * std::pow(10.0, k));
    ExpectSameTexts(values);
}

}  // namespace
}  // namespace velmot
