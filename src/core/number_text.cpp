#include "core/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "core/decimal_digits.h"
#include "core/exact_decimal.h"

namespace velmot {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool StartsWith(std::string_view text, std::size_t at, std::string_view what) {
    return !what.empty() && text.substr(at, what.size()) == what;
}

// The ASCII copy of a number for the exact reading: on the stack for every text a box normally
// holds, so that re-reading the boxes on every step allocates nothing.
class PlainNumber {
  public:
    explicit PlainNumber(std::size_t capacity) {
        if (capacity > sizeof small_) {
            large_.resize(capacity);
            data_ = large_.data();
        }
    }
    void push_back(char c) { data_[size_++] = c; }
    const char* data() const { return data_; }
    std::size_t size() const { return size_; }

  private:
    char small_[128];
    std::string large_;
    char* data_ = small_;
    std::size_t size_ = 0;
};

// The largest Real written with 15 significant digits is 1.79769313486232E+308, a little above
// its exact value, so that text would round to infinity. Texts up to it read as the largest Real,
// so that every number the program writes reads back.
constexpr std::string_view kLargestWrittenDigits = "179769313486232";
constexpr long kLargestWrittenExponent = 308;

// Whether the significant digits of a plain number (digits and '.', then 'e' and the exponent)
// are at most those of the largest written Real, for a number with its decimal exponent.
bool AtMostLargestWritten(const PlainNumber& plain) {
    const char* p = plain.data();
    while (*p == '0' || *p == '.') ++p;
    for (char reference : kLargestWrittenDigits) {
        if (*p == '.') ++p;
        if (*p == 'e' || *p < reference) return true;
        if (*p > reference) return false;
        ++p;
    }
    for (; *p != 'e'; ++p)
        if (*p != '0' && *p != '.') return false;
    return true;
}

// The text without the blanks around it.
std::string_view WithoutBlanks(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && text[begin] == ' ') ++begin;
    while (end > begin && text[end - 1] == ' ') --end;
    return text.substr(begin, end - begin);
}

// What the reading of a number's digits learns beside the digits themselves.
struct Mantissa {
    bool negative = false;
    // Decimal exponent of the first significant digit, counted from the mantissa alone; used to
    // tell an underflow from an overflow when the reading reports the value out of range.
    long magnitude = 0;
    bool significant = false;  // a digit other than 0 was met
};

// Reads the sign and the digits from text[i] on, with at most one decimal separator and
// thousands separators between the digits in front of it, copying the digits and the separator
// as '.' into `plain`; fails when there is no digit. i ends after the last of them.
Mantissa ReadMantissa(std::string_view text, std::size_t& i, const NumberLocale& locale,
                      PlainNumber& plain) {
    Mantissa m;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        m.negative = text[i] == '-';
        ++i;
    }
    int digits = 0;
    bool separator = false;
    while (i < text.size()) {
        const char c = text[i];
        if (IsDigit(c)) {
            plain.push_back(c);
            ++digits;
            if (!separator) {
                if (m.significant) ++m.magnitude;
                if (c != '0' && !m.significant) m.significant = true;
            } else if (!m.significant) {
                --m.magnitude;
                if (c != '0') m.significant = true;
            }
            ++i;
        } else if (!separator && StartsWith(text, i, locale.decimal)) {
            separator = true;
            plain.push_back('.');
            i += locale.decimal.size();
        } else if (!separator && StartsWith(text, i, locale.group) && i > 0 &&
                   IsDigit(text[i - 1]) && i + locale.group.size() < text.size() &&
                   IsDigit(text[i + locale.group.size()])) {
            // A thousands separator stands between two digits of the integer part.
            i += locale.group.size();
        } else {
            break;
        }
    }
    if (digits == 0) Fail();
    return m;
}

// Reads the exponent at text[i] (E or e, an optional sign, digits), 0 where there is none;
// fails on an E without digits. i ends after it.
long ReadExponent(std::string_view text, std::size_t& i) {
    long exponent = 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool expNegative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            expNegative = text[i] == '-';
            ++i;
        }
        int expDigits = 0;
        while (i < text.size() && IsDigit(text[i])) {
            // Saturate: beyond a million the value is out of range whatever the mantissa says.
            if (exponent < 1000000) exponent = exponent * 10 + (text[i] - '0');
            ++expDigits;
            ++i;
        }
        if (expDigits == 0) Fail();
        if (expNegative) exponent = -exponent;
    }
    return exponent;
}

// Appends the exponent to the plain number and gives its nearest double: an underflow reads as
// zero, an overflow fails but for the texts up to the largest Real as it is written.
double NearestDouble(PlainNumber& plain, const Mantissa& m, long exponent) {
    plain.push_back('e');
    char expText[16];
    const auto expEnd = std::to_chars(expText, expText + sizeof expText, exponent).ptr;
    for (const char* c = expText; c != expEnd; ++c) plain.push_back(*c);

    double value = 0;
    const std::errc ec = ReadPlainDecimal(std::string_view(plain.data(), plain.size()), value);
    if (ec == std::errc::result_out_of_range) {
        // Too small to represent becomes zero, as any underflow does; too large fails.
        if (!m.significant || m.magnitude + exponent < 0) return m.negative ? -0.0 : 0.0;
        if (m.magnitude + exponent == kLargestWrittenExponent && AtMostLargestWritten(plain)) {
            const double largest = std::numeric_limits<double>::max();
            return m.negative ? -largest : largest;
        }
        Fail();
    }
    if (ec != std::errc()) Fail();
    Real::Check(value);
    return m.negative ? -value : value;
}

// Reads the text by the grammar and gives the nearest double, or fails. The digits are copied
// into a plain ASCII form for the exact reading, which rounds correctly and ignores the C
// locale.
double ParseDouble(std::string_view text, const NumberLocale& locale) {
    text = WithoutBlanks(text);
    PlainNumber plain(text.size() + 16);  // digits, '.', 'e', exponent
    std::size_t i = 0;
    const Mantissa mantissa = ReadMantissa(text, i, locale, plain);
    const long exponent = ReadExponent(text, i);
    if (i != text.size()) Fail();
    return NearestDouble(plain, mantissa, exponent);
}

// Nearest integer, an exact half going to the even neighbour.
double RoundHalfEven(double x) {
    const double lower = std::floor(x);
    const double diff = x - lower;
    if (diff > 0.5) return lower + 1;
    if (diff < 0.5) return lower;
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

template <typename Int>
Int ParseInteger(std::string_view text, const NumberLocale& locale) {
    const double rounded = RoundHalfEven(ParseDouble(text, locale));
    if (rounded < std::numeric_limits<Int>::min() || rounded > std::numeric_limits<Int>::max())
        Fail();
    return static_cast<Int>(rounded);
}

}  // namespace

Real ParseReal(std::string_view text, const NumberLocale& locale) {
    return Real(ParseDouble(text, locale));
}

std::int16_t ParseInt16(std::string_view text, const NumberLocale& locale) {
    return ParseInteger<std::int16_t>(text, locale);
}

std::int32_t ParseInt32(std::string_view text, const NumberLocale& locale) {
    return ParseInteger<std::int32_t>(text, locale);
}

NumberText FormatReal(Real value, const NumberLocale& locale) {
    NumberText out;
    double v = value.value();
    if (v == 0) {
        out.Append('0');
        return out;
    }
    if (v < 0) {
        out.Append('-');
        v = -v;
    }
    AppendGeneralForm(RoundToFifteenDigits(v), 14, locale.decimal, 'E', out);
    return out;
}

NumberText FormatInt16(std::int16_t value) {
    NumberText out;
    char text[8];
    const auto e = std::to_chars(text, text + sizeof text, static_cast<int>(value));
    out.Append(std::string_view(text, e.ptr - text));
    return out;
}

}  // namespace velmot
