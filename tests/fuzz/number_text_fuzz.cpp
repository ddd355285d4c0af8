// Arbitrary bytes through the number text conversions, in a full-stop, a comma and a
// multi-byte-separator locale. The first byte picks the locale; the rest is the box text.
//
// Checked: a conversion either fails with the program's failure or gives a finite value; the
// integer conversions agree with the real one rounded half to even; every value read is written
// back by FormatReal as text that reads back to the same 15-digit text; and so is the double
// made of the first eight bytes.
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "core/failure.h"
#include "core/number_text.h"

namespace {

using velmot::Failure;
using velmot::NumberLocale;

const NumberLocale kLocales[] = {
    {".", ","},                // English
    {",", "\xC2\xA0"},         // Russian: a no-break space between the thousands
    {"\xD9\xAB", "\xD9\xAC"},  // Arabic: U+066B and U+066C, two bytes each
};

[[noreturn]] void Broken(const char* what, std::string_view text) {
    std::fprintf(stderr, "number text fault: %s for \"%.*s\"\n", what,
                 static_cast<int>(text.size()), text.data());
    std::abort();
}

template <typename F>
auto Try(F f) -> std::optional<decltype(f())> {
    try {
        return f();
    } catch (const Failure&) {
        return std::nullopt;
    }
}

// What FormatReal may write: digits, '-', 'E', '+' and the decimal separator.
bool WrittenCharacters(std::string_view text, const NumberLocale& locale) {
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, locale.decimal.size(), locale.decimal) == 0) {
            i += locale.decimal.size();
            continue;
        }
        const char c = text[i++];
        if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == 'E')) return false;
    }
    return !text.empty();
}

void RoundTrip(double value, const NumberLocale& locale) {
    const std::string first = velmot::FormatReal(value, locale).str();
    if (!WrittenCharacters(first, locale)) Broken("FormatReal wrote a stranger", first);
    const auto back = Try([&] { return velmot::ParseReal(first, locale); });
    if (!back) Broken("a written number does not read back", first);
    const std::string second = velmot::FormatReal(*back, locale).str();
    if (second != first) Broken("the text changed when written again", first + " / " + second);
    // Within the 15 significant digits of the text.
    const double d = back->value();
    if (!(std::fabs(d - value) <= 1e-14 * std::fabs(value) ||
          std::fabs(d - value) <= std::numeric_limits<double>::denorm_min()))
        Broken("the value read back is not the one written", first);
}

template <typename Int>
void CheckInteger(std::optional<Int> parsed, std::optional<velmot::Real> real,
                  std::string_view text) {
    if (!real) {
        if (parsed) Broken("an integer read from a text that is no number", text);
        return;
    }
    // The default rounding mode of nearbyint takes an exact half to the even neighbour.
    const double rounded = std::nearbyint(real->value());
    const bool inRange =
        rounded >= std::numeric_limits<Int>::min() && rounded <= std::numeric_limits<Int>::max();
    if (inRange != parsed.has_value()) Broken("integer range", text);
    if (parsed && static_cast<double>(*parsed) != rounded) Broken("integer rounding", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const NumberLocale& locale = kLocales[data[0] % 3];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    const auto real = Try([&] { return velmot::ParseReal(text, locale); });
    if (real) {
        if (!std::isfinite(real->value())) Broken("ParseReal gave a non-finite value", text);
        RoundTrip(real->value(), locale);
    }
    CheckInteger(Try([&] { return velmot::ParseInt16(text, locale); }), real, text);
    CheckInteger(Try([&] { return velmot::ParseInt32(text, locale); }), real, text);

    if (text.size() >= sizeof(double)) {
        double bits;
        std::memcpy(&bits, text.data(), sizeof bits);
        if (std::isfinite(bits)) RoundTrip(bits, locale);
    }
    return 0;
}
