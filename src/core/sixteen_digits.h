#pragma once
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velmot {

// The sixteen decimal digits of a number below 10^16 as text, the first in the lowest byte (the
// order of the bytes in memory), and how many of them end it as zeros. The digit writers of
// decimal_digits.cpp place them with the point let in by shifts.
struct SixteenDigits {
    unsigned __int128 text;
    int zeros;  // 0..16
#if defined(__SSE2__)
    // The same text in the vector register it was formed in, stored from there where it goes
    // out whole: its two halves need not pass through general registers first.
    __m128i vector;
#endif
};

// Stores the sixteen digits at `out`.
[[gnu::always_inline]] inline void StoreSixteenDigits(const SixteenDigits& d, char* out) {
#if defined(__SSE2__)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), d.vector);
#else
    std::memcpy(out, &d.text, 16);
#endif
}

namespace sixteen_digits_detail {

inline constexpr std::uint64_t kZeroDigits = 0x3030303030303030;  // '0' in every byte

// The digits of n < 10^8 as their values 0..9, one a byte, the first in the lowest byte, formed
// in the register by halving the digit groups (4 + 4, 2 + 2, 1 + 1) in all lanes at once; each
// quotient is a product with a reciprocal that is exact over its lane's range
// (y * 10486 >> 20 = y / 100 for y < 10^4, z * 103 >> 10 = z / 10 for z < 100).
[[gnu::always_inline]] inline std::uint64_t EightDigitValues(std::uint32_t n) {
    std::uint64_t v = n / 10000 | std::uint64_t{n % 10000} << 32;
    const std::uint64_t hundreds = (v * 10486 >> 20) & 0x0000007F0000007F;
    v = hundreds | (v - hundreds * 100) << 16;
    const std::uint64_t tens = (v * 103 >> 10) & 0x000F000F000F000F;
    return tens | (v - tens * 10) << 8;
}

#if defined(__SSE2__)
// The same eight digit values in the eight 16-bit lanes of a vector register: the number split
// into its two halves of four digits, each half in four lanes, then every lane divided by its
// own power of ten (10^3, 10^2, 10, 1) by a product with a reciprocal; each lane less ten times
// its left neighbour is its digit.
[[gnu::always_inline]] inline __m128i EightDigitLanes(std::uint32_t n) {
    const __m128i x = _mm_cvtsi32_si128(static_cast<int>(n));
    // n / 10^4 as n * ceil(2^45 / 10^4) >> 45, exact below 2^32.
    const __m128i high =
        _mm_srli_epi64(_mm_mul_epu32(x, _mm_set1_epi32(static_cast<int>(0xD1B71759))), 45);
    const __m128i low = _mm_sub_epi32(x, _mm_mul_epu32(high, _mm_set1_epi32(10000)));
    // Four times each half (to keep the reciprocals' precision) in four lanes each.
    const __m128i halves = _mm_slli_epi64(_mm_unpacklo_epi16(high, low), 2);
    const __m128i pairs = _mm_unpacklo_epi16(halves, halves);
    const __m128i spread = _mm_unpacklo_epi32(pairs, pairs);
    // 4y * r >> 16 >> s = y / 10^j: r = 8389, 5243, 13108, 2^15 with s = 9, 5, 3, 1.
    const __m128i reciprocals =
        _mm_setr_epi16(8389, 5243, 13108, -32768, 8389, 5243, 13108, -32768);
    const __m128i shifts =
        _mm_setr_epi16(1 << 7, 1 << 11, 1 << 13, -32768, 1 << 7, 1 << 11, 1 << 13, -32768);
    const __m128i prefixes = _mm_mulhi_epu16(_mm_mulhi_epu16(spread, reciprocals), shifts);
    const __m128i tens = _mm_slli_epi64(_mm_mullo_epi16(prefixes, _mm_set1_epi16(10)), 16);
    return _mm_sub_epi16(prefixes, tens);
}
#endif

}  // namespace sixteen_digits_detail

// In general-purpose registers: the form for any machine.
[[gnu::always_inline]] inline SixteenDigits SixteenDigitsInRegisters(std::uint32_t high,
                                                                     std::uint32_t low) {
    using namespace sixteen_digits_detail;
    const std::uint64_t first = EightDigitValues(high), last = EightDigitValues(low);
    // The trailing zeros are the zero bytes at the top.
    const int zeros = last != 0 ? std::countl_zero(last) / 8 : 8 + std::countl_zero(first) / 8;
    const auto text = static_cast<unsigned __int128>(first | kZeroDigits) |
                      static_cast<unsigned __int128>(last | kZeroDigits) << 64;
#if defined(__SSE2__)
    __m128i vector;
    std::memcpy(&vector, &text, 16);
    return {text, zeros, vector};
#else
    return {text, zeros};
#endif
}

// The digits of high (the first eight) and low (the last eight), both below 10^8.
[[gnu::always_inline]] inline SixteenDigits ToSixteenDigits(std::uint32_t high, std::uint32_t low) {
#if defined(__SSE2__)
    // In a vector register: half the instructions of the general form.
    using namespace sixteen_digits_detail;
    const __m128i values = _mm_packus_epi16(EightDigitLanes(high), EightDigitLanes(low));
    const auto zeroMask =
        static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(values, _mm_setzero_si128())));
    const __m128i text = _mm_or_si128(values, _mm_set1_epi8('0'));
    const auto first = static_cast<std::uint64_t>(_mm_cvtsi128_si64(text));
    const auto last = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(text, text)));
    return {static_cast<unsigned __int128>(first) | static_cast<unsigned __int128>(last) << 64,
            std::countl_one(zeroMask), text};
#else
    return SixteenDigitsInRegisters(high, low);
#endif
}

}  // namespace velmot
