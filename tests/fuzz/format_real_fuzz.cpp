// The fast FormatReal against the formatter it replaced, which takes every value through the
// standard library's correctly rounded conversion. The first byte picks the locale, the next
// eight are the double's bits; the two texts must be the same.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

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
    return 0;
}
