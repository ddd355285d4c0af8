// The fast FormatReal against the formatter it replaced, which takes every value through the
// standard library's correctly rounded conversion, and the CSV's seventeen-digit writer against
// std::to_chars, one number and a row of them. The first byte picks the locale, the next eight
// are the double's bits, and every eight after the first are a row's numbers; the texts must be
// the same.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <span>
#include <string>

#include "core/decimal_digits.h"
#include "core/number_text.h"
#include "support/reference_format.h"

namespace {

const velmot::NumberLocale kLocales[] = {{".", ","}, {",", "\xC2\xA0"}, {"\xD9\xAB", "\xD9\xAC"}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 + sizeof(double)) return 0;
    const velmot::NumberLocale& locale = kLocales[data[0] % 3];
    double value;
    std::memcpy(&value, data + 1, sizeof value);
    if (!std::isfinite(value)) return 0;
    const std::string fast(velmot::FormatReal(value, locale).view());
    const std::string reference = velmot::ReferenceFormatReal(value, locale);
    if (fast != reference) {
        std::fprintf(stderr, "FormatReal(%a) wrote \"%s\", the reference \"%s\"\n", value,
                     fast.c_str(), reference.c_str());
        std::abort();
    }
    char library[40], seventeen[40];
    const auto end =
        std::to_chars(library, library + sizeof library, value, std::chars_format::general, 17);
    const std::string expected(library, end.ptr),
        written(seventeen, velmot::WriteSeventeenDigits(value, seventeen));
    if (written != expected) {
        std::fprintf(stderr, "WriteSeventeenDigits(%a) wrote \"%s\", to_chars \"%s\"\n", value,
                     written.c_str(), expected.c_str());
        std::abort();
    }
    // The bytes from the second on as the finite doubles of one CSV row, written at once.
    double run[2 * velmot::kSeventeenDigitsAtOnce + 1];
    std::size_t count = 0;
    for (std::size_t at = 1; at + sizeof(double) <= size && count < std::size(run);
         at += sizeof(double)) {
        std::memcpy(&run[count], data + at, sizeof(double));
        if (std::isfinite(run[count])) ++count;
    }
    std::string row;
    for (std::size_t i = 0; i < count; ++i) {
        row.append(library, std::to_chars(library, library + sizeof library, run[i],
                                          std::chars_format::general, 17)
                                .ptr);
        row += ',';
    }
    char text[std::size(run) * velmot::kSeventeenDigitsRoom];
    const std::string rowWritten(text,
                                 velmot::WriteSeventeenDigitsEach(std::span(run, count), text));
    if (rowWritten != row) {
        std::fprintf(stderr, "WriteSeventeenDigitsEach wrote \"%s\", to_chars \"%s\"\n",
                     rowWritten.c_str(), row.c_str());
        std::abort();
    }
    return 0;
}
