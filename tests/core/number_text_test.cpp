/*
 * Pins the conversion between numbers and text in both directions: FormatReal and FormatInt16
 * write, while ParseReal, ParseInt16 and ParseInt32 read and throw Failure on text they reject.
 * Most tables are written once with "." and "," and passed through In, so that the same case runs
 * with one-byte and multi-byte separators. The parse tests cover the grammar, the ends of the
 * range, rounding to integers and the rule that a failed parse assigns nothing. The last test
 * joins the two directions, formatting and parsing a large set of values and comparing them with a
 * result formed by the standard library alone.
 */
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace velmot {
namespace {

// The first field is the decimal separator and the second the group separator, as In uses them.
const NumberLocale kFullStop{".", ","};
const NumberLocale kComma{",", "\xC2\xA0"};          // no-break space between groups
const NumberLocale kArabic{"\xD9\xAB", "\xD9\xAC"};  // U+066B and U+066C, two bytes each

constexpr double kMax = std::numeric_limits<double>::max();

// A number written with "." and "," as it reads in another locale.
std::string In(const NumberLocale& locale, std::string_view text) {
    // A single pass over the source keeps the two substitutions apart. For kComma "1,234.5"
    // becomes 1, no-break space, 234, comma, 5; replacing "." first and "," afterwards would turn
    // the new decimal comma into a group separator.
    std::string out;
    for (char c : text) {
        if (c == '.')
            out += locale.decimal;
        else if (c == ',')
            out += locale.group;
        else
            out += c;
    }
    return out;
}

struct Written {
    double value;
    const char* text;  // with "." as the decimal separator
};

TEST(FormatReal, FifteenDigitsFixedOrExponentForm) {
    // The form is chosen after rounding to 15 significant digits. 99999999999999.99 rounds to
    // 1E14, whose 15 digits still fit the fixed form, while 999999999999999.5 rounds to 1E15 and
    // takes the exponent form. At the small end 0.0001 is fixed and 0.00001 is not. Exponents
    // carry a sign and at least two digits, and negative zero loses its sign.
    const Written cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {0.5, "0.5"},
        {-2.5, "-2.5"},
        {10, "10"},
        {0.1 + 0.2, "0.3"},
        {2.0 / 3, "0.666666666666667"},
        {1.0 / 3, "0.333333333333333"},
        {123456.78901234567, "123456.789012346"},
        {0.0001, "0.0001"},
        {0.00009999999999999999, "0.0001"},  // reaches 0.0001 at 15 digits
        {0.00001, "1E-05"},
        {0.000123456789012345678, "0.000123456789012346"},
        {1.5e-5, "1.5E-05"},
        {999999999999999, "999999999999999"},
        {99999999999999.99, "100000000000000"},
        {999999999999999.5, "1E+15"},  // rounds up into the exponent form
        {1e15, "1E+15"},
        {1234567890123456, "1.23456789012346E+15"},
        {5e-16, "5E-16"},
        {9.1095e-31, "9.1095E-31"},
        {1.5e-300, "1.5E-300"},
        {-1.5e-300, "-1.5E-300"},
        {1e100, "1E+100"},
        {kMax, "1.79769313486232E+308"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The view is compared inside the same full expression, while the object returned by
        // FormatReal still exists.
        EXPECT_EQ(FormatReal(c.value, kFullStop).view(), c.text);
        EXPECT_EQ(FormatReal(c.value, kComma).view(), In(kComma, c.text));
        EXPECT_EQ(FormatReal(c.value, kArabic).view(), In(kArabic, c.text));
    }
}

TEST(FormatInt16, DigitsWithoutBlanks) {
    // Both ends of the range are here because -32768 has no positive counterpart in 16 bits, so
    // its digits cannot be had by negating it as an int16_t.
    const std::pair<std::int16_t, const char*> cases[] = {
        {0, "0"}, {10, "10"}, {-3, "-3"}, {32767, "32767"}, {-32768, "-32768"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(FormatInt16(value).view(), text);
}

struct Read {
    const char* text;  // with "." and "," for the separators
    double value;
};

TEST(ParseReal, ReadsTheGrammarInEveryLocale) {
    const Read cases[] = {
        {"5", 5},
        {" 5 ", 5},
        {"  -5  ", -5},
        {"+5", 5},
        {"007", 7},
        {"5.25", 5.25},
        {".5", 0.5},
        {"5.", 5},
        {"-.5", -0.5},
        {"0.1", 0.1},
        {"1,234.5", 1234.5},
        {"1,2", 12},  // a group separator between digits is ignored, whatever the spacing
        {"1,234,567", 1234567},
        {"1.6E-19", 1.6e-19},
        {"1.6e-19", 1.6e-19},
        {"1E3", 1000},
        {"1e+3", 1000},
        {"-2.5E+2", -250},
        {"1E-400", 0},  // too small to represent: zero, as an underflow
        {"4.94065645841247E-324", std::numeric_limits<double>::denorm_min()},
        {"1.7976931348623157E308", kMax},
        // The largest Real as the program writes it, a little above its exact value.
        {"1.79769313486232E+308", kMax},
        {"-1.79769313486232E+308", -kMax},
    };
    for (const NumberLocale* locale : {&kFullStop, &kComma, &kArabic}) {
        for (const auto& c : cases) {
            const std::string text = In(*locale, c.text);
            SCOPED_TRACE(text);
            // The comparison is exact: the parsed value must be the very double the compiler forms
            // from the literal, not merely one close to it.
            EXPECT_EQ(ParseReal(text, *locale).value(), c.value);
        }
    }
    // EXPECT_EQ cannot tell -0 from 0, so the sign bit is tested directly. Parsing keeps the sign
    // that FormatReal drops.
    EXPECT_TRUE(std::signbit(ParseReal("-0", kFullStop).value()));
}

TEST(ParseReal, LongDigitStrings) {
    EXPECT_EQ(ParseReal("1" + std::string(300, '0'), kFullStop).value(), 1e300);
    // 10^999 alone is far out of range, but with E-700 the value is 10^299. The range may
    // therefore be judged only once digits and exponent are combined.
    EXPECT_EQ(ParseReal("1" + std::string(999, '0') + "E-700", kFullStop).value(), 1e299);
    // 998 zeros and a 1 after the point make 1E-999, which underflows to zero and is no failure.
    EXPECT_EQ(ParseReal("0." + std::string(998, '0') + "1", kFullStop).value(), 0);
    // A thousand ones scaled by 1E-1000 are 0.111..., and the digits beyond the 21 written in the
    // second text no longer change the nearest double.
    EXPECT_EQ(ParseReal(std::string(1000, '1') + "E-1000", kFullStop).value(),
              ParseReal("0.111111111111111111111", kFullStop).value());
    // The text is passed without In, so this comma is the decimal separator of kComma.
    EXPECT_EQ(ParseReal("0," + std::string(1000, '3'), kComma).value(), 1.0 / 3);
    EXPECT_THROW(ParseReal(std::string(1000, '9'), kFullStop), Failure);
    // 309 nines are just below 1E309, still well above the largest double of about 1.8E308.
    EXPECT_THROW(ParseReal(std::string(309, '9'), kFullStop), Failure);
    // Beyond the largest Real up to its 15-digit text reads as the largest; past that it fails.
    EXPECT_EQ(ParseReal("1.7976931348623159E308", kFullStop).value(), kMax);
    // This equals 1.79769313486232E308, the last value accepted, written with a leading zero,
    // trailing zeros and a shifted exponent. The limit thus applies to the value and not to the
    // way it is spelled.
    EXPECT_EQ(ParseReal("0.0179769313486232000E310", kFullStop).value(), kMax);
    // Digits past the fifteenth count against the limit: this text exceeds it only in the
    // eighteenth decimal place.
    EXPECT_THROW(ParseReal("1.797693134862320001E308", kFullStop), Failure);
    EXPECT_THROW(ParseReal("1.79769313486233E+308", kFullStop), Failure);
    EXPECT_THROW(ParseReal("1.8E+308", kFullStop), Failure);
    EXPECT_THROW(ParseReal("-1.8E+308", kFullStop), Failure);
    EXPECT_THROW(ParseReal("1E+309", kFullStop), Failure);
}

// Texts that are not numbers in a locale; every one fails and assigns nothing.
void ExpectBad(const NumberLocale& locale, const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        // PrintToString quotes the text and escapes control bytes, which would be unreadable in a
        // plain trace.
        SCOPED_TRACE(testing::PrintToString(text));
        // The same text goes to all three parsers, so a case belongs here only if it is bad for
        // each of them. The assignments below take place only if a parser returns, and the 42s
        // then show whether one did.
        Real real = 42;
        std::int16_t int16 = 42;
        std::int32_t int32 = 42;
        EXPECT_THROW(real = ParseReal(text, locale), Failure);
        EXPECT_THROW(int16 = ParseInt16(text, locale), Failure);
        EXPECT_THROW(int32 = ParseInt32(text, locale), Failure);
        EXPECT_EQ(real.value(), 42);
        EXPECT_EQ(int16, 42);
        EXPECT_EQ(int32, 42);
    }
}

TEST(ParseReal, FailsOnEveryTextOutsideTheGrammar) {
    // Some literals are split after a hex escape, because "\x015" would take the 5 as a further
    // hex digit. The explicit length keeps the NUL in "5\0", which conversion from a plain literal
    // would cut off. The exponent 99999999999 is also too large for a 32-bit integer.
    const std::vector<std::string> bad = {
        "", " ", "   ", "-", "+", "+-5", "--5", ".", "..", "-.", "E5", "e5", ".E5", "1e", "1E+",
        "1E-", "1.2.3", "1..2", "1E5E5", "1e5.5", "1E1.5", "abc", "5a", "5kg", "5%", "5 5", "0x10",
        "inf", "-inf", "nan", "Infinity", "1E400", "-1E400", "1E99999999999",
        std::string(1000, '9'),
        // control characters and other blanks are not spaces
        "\t5", "5\t", "\n5", "5\n", "5\r", std::string("5\0", 2),
        "\x01"
        "5",
        "\xC2\xA0"
        "5",
        // digits of other scripts: Arabic-Indic five, fullwidth five
        "\xD9\xA5", "1\xD9\xA5", "\xEF\xBC\x95"};
    for (const NumberLocale* locale : {&kFullStop, &kComma, &kArabic}) {
        std::vector<std::string> texts;
        // In changes only "." and ",", so the no-break space before the 5 stays as it is. For
        // kComma that is the group separator, which is still wrong ahead of the first digit.
        for (const std::string& t : bad) texts.push_back(In(*locale, t));
        ExpectBad(*locale, texts);
    }
}

TEST(ParseReal, ThousandsSeparatorsOnlyBetweenIntegerDigits) {
    // Each text breaks the rule in one place: at an end of the integer digits, doubled, after a
    // sign, after the decimal separator, in or next to the exponent, or beside a blank.
    const std::vector<std::string> misplaced = {",5",      "5,",     ",",      "1,,2",    "1,.5",
                                                "-,5",     "+,5",    "1.5,5",  "1.2,345", "1,E5",
                                                "1E1,000", "1, 000", "1 ,000", " ,5"};
    for (const NumberLocale* locale : {&kFullStop, &kComma, &kArabic}) {
        std::vector<std::string> texts;
        for (const std::string& t : misplaced) texts.push_back(In(*locale, t));
        ExpectBad(*locale, texts);
    }
}

// The texts are handed over raw, without In, since the point is how a locale treats characters
// that belong to another one.
TEST(ParseReal, OnlyTheLocaleSeparatorsCount) {
    // In a comma locale the full stop is no separator, and the comma no group.
    ExpectBad(kComma, {"1.6E-19", "1.5", "1,234.5", "1,234,5"});
    // In a full-stop locale the no-break space is no group, and the comma no decimal.
    ExpectBad(kFullStop, {"1\xC2\xA0"
                          "000",
                          "1,5,", "1.234,5"});
    // A multi-byte separator cut short, or the other locale's.
    ExpectBad(kArabic, {"1\xD9",
                        "1\xD9"
                        "5",
                        "1\xAB"
                        "5",
                        "1.5", "1,5"});
    // The same text failed for kComma above, where it holds two decimal separators; here both
    // commas are groups.
    EXPECT_EQ(ParseReal("1,234,5", kFullStop).value(), 12345);
}

struct Rounded {
    const char* text;
    std::int32_t value;  // or fails
    bool fails;
};

TEST(ParseInt, NearestIntegerHalvesToEvenWithinRange) {
    // The range is checked after rounding. 32767.4 rounds to 32767 and fits, and the tie 32767.5
    // goes to the even 32768 and fails. At the other end the tie -32768.5 goes to the even -32768
    // and fits, while -32768.6 rounds to -32769 and fails.
    const Rounded int16Cases[] = {
        {"2.5", 2, false},         {"3.5", 4, false},           {"-2.5", -2, false},
        {"-3.5", -4, false},       {"0.5", 0, false},           {"1.5", 2, false},
        {"-0.5", 0, false},        {"7.4", 7, false},           {"7.6", 8, false},
        {"2.5000001", 3, false},   {"1E3", 1000, false},        {"1,000", 1000, false},
        {"-5", -5, false},         {"1e-400", 0, false},        {"32767", 32767, false},
        {"32767.4", 32767, false}, {"32767.5", 0, true},        {"32768", 0, true},
        {"-32768", -32768, false}, {"-32768.5", -32768, false}, {"-32767.5", -32768, false},
        {"-32769", 0, true},       {"-32768.6", 0, true},       {"1E5", 0, true},
    };
    // The lowest value is written as -2147483647 - 1 because 2147483648, to which the minus would
    // apply, does not fit a 32-bit int.
    const Rounded int32Cases[] = {
        {"2.5", 2, false},
        {"-5", -5, false},
        {"1E9", 1000000000, false},
        {"2147483647", 2147483647, false},
        {"2147483646.5", 2147483646, false},
        {"2147483647.5", 0, true},
        {"2147483648", 0, true},
        {"-2147483648", -2147483647 - 1, false},
        {"-2147483648.5", -2147483647 - 1, false},
        {"-2147483649", 0, true},
        {"1E10", 0, true},
    };
    for (const NumberLocale* locale : {&kFullStop, &kComma}) {
        for (const auto& c : int16Cases) {
            const std::string text = In(*locale, c.text);
            SCOPED_TRACE(text);
            if (c.fails) {
                EXPECT_THROW(ParseInt16(text, *locale), Failure);
            } else {
                EXPECT_EQ(ParseInt16(text, *locale), c.value);
            }
        }
        for (const auto& c : int32Cases) {
            const std::string text = In(*locale, c.text);
            SCOPED_TRACE(text);
            if (c.fails) {
                EXPECT_THROW(ParseInt32(text, *locale), Failure);
            } else {
                EXPECT_EQ(ParseInt32(text, *locale), c.value);
            }
        }
    }
}

// The double nearest to v rounded to 15 significant digits, by the standard library alone.
double FifteenDigits(double v) {
    char text[40];
    // Precision 14 counts the digits after the point, so one digit before it makes 15. The longest
    // result, such as "-1.79769313486232e+308", has 22 characters, well within the buffer.
    const auto end = std::to_chars(text, text + sizeof text, v, std::chars_format::scientific, 14);
    double nearest = 0;
    // kMax at 15 digits is 1.79769313486232e+308, above any finite double, so from_chars reports
    // it as out of range. ParseReal reads that text as kMax, and copysign does the same here for
    // both signs.
    if (std::from_chars(text, end.ptr, nearest).ec == std::errc::result_out_of_range)
        return std::copysign(kMax, v);  // the largest Real, rounded up at 15 digits
    return nearest;
}

// Every text the program writes reads back as the same 15-digit value, over the whole range of
// Reals: random bit patterns give every exponent, subnormals included, alike.
TEST(NumberText, FormatThenParseKeepsTheFifteenDigitValue) {
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937_64 random(0x5EED);
    std::vector<double> values = {kMax,
                                  -kMax,
                                  std::nextafter(kMax, 0.0),
                                  1.797693134862315e308,
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::denorm_min(),
                                  0.0001,
                                  0.00009999999999999999,
                                  999999999999999,
                                  999999999999999.5,
                                  1e15};
    while (values.size() < 100000) {
        const double v = std::bit_cast<double>(random());
        // Patterns with all exponent bits set are infinities or NaNs, which a Real refuses.
        if (std::isfinite(v)) values.push_back(v);
    }
    for (const NumberLocale* locale : {&kFullStop, &kComma, &kArabic}) {
        int failures = 0;
        for (double v : values) {
            const std::string text = FormatReal(v, *locale).str();
            const double expected = v == 0 ? 0.0 : FifteenDigits(v);
            // Stays false when ParseReal throws, so that a rejected text is reported like a wrong
            // value and the loop goes on.
            bool same = false;
            try {
                const double back = ParseReal(text, *locale).value();
                // The second condition asks that the text be stable: formatting the value read
                // back must give the same characters again.
                same = back == expected && FormatReal(back, *locale).view() == text;
            } catch (const Failure&) {
            }
            if (!same) {
                ADD_FAILURE() << text << " does not read back as " << expected;
                // Stops at the sixth failure in a locale; the counter starts afresh for the next
                // one.
                if (++failures > 5) break;
            }
        }
    }
}

}  // namespace
}  // namespace velmot
