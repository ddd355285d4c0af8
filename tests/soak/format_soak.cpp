// The fast FormatReal against the formatter it replaced, and the CSV's seventeen-digit writer
// against std::to_chars, over many random bit patterns (every finite double is as likely as its
// bits), alternating the full-stop and the comma locale. Not
// part of the test suite; scripts/format_soak.sh builds and runs it.
//
//   format_soak [count] [seed]    exit status 1 and the first differences when any text differs
#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

#include "core/decimal_digits.h"
#include "core/number_text.h"
#include "support/reference_format.h"

int main(int argc, char** argv) {
    const long long count = argc > 1 ? std::atoll(argv[1]) : 100000000;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    const velmot::NumberLocale locales[] = {{".", ","}, {",", "\xC2\xA0"}};
    std::mt19937_64 random(seed);
    long long compared = 0, differing = 0;
    const auto start = std::chrono::steady_clock::now();
    while (compared < count) {
        const double value = std::bit_cast<double>(random());
        if (!std::isfinite(value)) continue;
        const velmot::NumberLocale& locale = locales[compared & 1];
        const std::string reference = velmot::ReferenceFormatReal(value, locale);
        if (velmot::FormatReal(value, locale).view() != reference && ++differing <= 20)
            std::printf("differs: %a gives \"%s\" by the reference\n", value, reference.c_str());
        char library[40], fast[40];
        const auto end =
            std::to_chars(library, library + sizeof library, value, std::chars_format::general, 17);
        if (std::string_view(library, end.ptr - library) !=
                std::string_view(fast, velmot::WriteSeventeenDigits(value, fast) - fast) &&
            ++differing <= 20)
            std::printf("differs: %a at 17 digits\n", value);
        ++compared;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%lld random bit patterns (seed %llu), %lld texts differ, %.0f s\n", compared,
                static_cast<unsigned long long>(seed), differing, seconds);
    return differing == 0 ? 0 : 1;
}
