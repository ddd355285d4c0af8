#include "core/decimal_digits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/bit_cast.h"
#include "core/exact_decimal.h"
#include "core/sixteen_digits.h"

namespace velmot {
namespace {

using u64 = std::uint64_t;
using u128 = unsigned __int128;

// 10^q ~ mantissa * 2^shift with 2^127 <= mantissa < 2^128, the mantissa rounded down: for the
// q that the product below needs, 10^q of normal doubles scaled to P + 1 or P + 2 digits.
struct Power128 {
    u64 high, low;
    int shift;
};
constexpr int kMinPower = -293;  // 15 - the largest decimal exponent of a double (308)
constexpr int kMaxPower = 325;   // 17 - the smallest decimal exponent of a normal double (-308)

// A fixed-size unsigned integer of 32-bit limbs, least significant first, for building the table
// at compile time: 5^q needs 750 bits, 2^B / 5^q a B of 128 + 681.
struct Big {
    static constexpr int kLimbs = 30;
    std::array<std::uint32_t, kLimbs> limb{};

    constexpr int Bits() const {
        for (int i = kLimbs - 1; i >= 0; --i)
            if (limb[i]) return i * 32 + std::bit_width(limb[i]);
        return 0;
    }
    constexpr std::uint32_t Limb(int i) const { return i >= 0 && i < kLimbs ? limb[i] : 0; }
    // Bits pos .. pos + 63; those below bit 0 are zeros.
    constexpr u64 Bits64(int pos) const {
        const int i = pos >= 0 ? pos / 32 : -((31 - pos) / 32);
        const u128 x = u128{Limb(i)} | u128{Limb(i + 1)} << 32 | u128{Limb(i + 2)} << 64;
        return static_cast<u64>(x >> (pos - 32 * i));
    }
    constexpr void MulSmall(std::uint32_t f) {
        u64 carry = 0;
        for (auto& l : limb) {
            const u64 x = u64{l} * f + carry;
            l = static_cast<std::uint32_t>(x);
            carry = x >> 32;
        }
    }
    constexpr void DivSmall(std::uint32_t d) {
        u64 rem = 0;
        for (int i = kLimbs - 1; i >= 0; --i) {
            const u64 x = rem << 32 | limb[i];
            limb[i] = static_cast<std::uint32_t>(x / d);
            rem = x % d;
        }
    }
    // The top 128 bits, rounded down, and the power of two they stand for.
    constexpr Power128 Top(int extraShift) const {
        const int bits = Bits();
        return {Bits64(bits - 64), Bits64(bits - 128), bits - 128 + extraShift};
    }
};

constexpr std::array<Power128, kMaxPower - kMinPower + 1> MakePowers() {
    std::array<Power128, kMaxPower - kMinPower + 1> table{};
    // q >= 0: 10^q = 5^q * 2^q.
    Big five{};
    five.limb[0] = 1;
    for (int q = 0; q <= kMaxPower; ++q) {
        table[q - kMinPower] = five.Top(q);
        five.MulSmall(5);
    }
    // q < 0: 10^q = 2^q / 5^-q ~ floor(2^B / 5^-q) * 2^(q - B); nested floors of exact
    // divisions are the floor of the whole.
    constexpr int kB = 32 * Big::kLimbs - 2;
    Big inverse{};
    inverse.limb[kB / 32] = std::uint32_t{1} << (kB % 32);
    for (int q = -1; q >= kMinPower; --q) {
        inverse.DivSmall(5);
        table[q - kMinPower] = inverse.Top(q - kB);
    }
    return table;
}
constexpr auto kPowers = MakePowers();

// Two digits at a time, in two independent halves of seven and eight digits.
constexpr std::array<char, 200> MakePairs() {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}
constexpr auto kPairs = MakePairs();

void WritePairs(std::uint32_t n, char* end, int pairs) {
    for (int i = 0; i < pairs; ++i) {
        const std::uint32_t two = n % 100;
        n /= 100;
        end -= 2;
        end[0] = kPairs[2 * two];
        end[1] = kPairs[2 * two + 1];
    }
}

constexpr u64 TenTo(int p) {
    u64 power = 1;
    for (int i = 0; i < p; ++i) power *= 10;
    return power;
}
template <int P>
constexpr u64 kTenTo = TenTo(P);

// The exponent forms' endings, "e-324" to "e+308": the text in the low bytes, the first in the
// lowest (the order of the bytes in memory), and its length in the top byte.
constexpr int kMinExponent = -324, kMaxExponent = 308;
constexpr std::array<u64, kMaxExponent - kMinExponent + 1> MakeExponentTexts() {
    std::array<u64, kMaxExponent - kMinExponent + 1> table{};
    for (int exponent = kMinExponent; exponent <= kMaxExponent; ++exponent) {
        char text[5] = {'e', exponent < 0 ? '-' : '+'};
        const int magnitude = exponent < 0 ? -exponent : exponent;
        int length = 2;
        if (magnitude >= 100) text[length++] = static_cast<char>('0' + magnitude / 100);
        text[length++] = static_cast<char>('0' + magnitude / 10 % 10);
        text[length++] = static_cast<char>('0' + magnitude % 10);
        u64 packed = static_cast<u64>(length) << 56;
        for (int i = 0; i < length; ++i)
            packed |= static_cast<u64>(static_cast<unsigned char>(text[i])) << (8 * i);
        table[exponent - kMinExponent] = packed;
    }
    return table;
}
constexpr auto kExponentTexts = MakeExponentTexts();

// The P-digit integer n (10^(P-1) <= n < 10^P) as digits without trailing zeros: the last eight
// and the first P - 8 in two independent halves.
template <int P>
void WriteDigits(u64 n, int exponent, DecimalDigits& out) {
    const auto high = static_cast<std::uint32_t>(n / 100000000);
    const auto low = static_cast<std::uint32_t>(n % 100000000);
    out.digits[0] = static_cast<char>('0' + high / kTenTo<P - 9>);
    WritePairs(high % kTenTo<P - 9>, out.digits + P - 8, (P - 9) / 2);
    WritePairs(low, out.digits + P, 4);
    int count = P;
    while (count > 1 && out.digits[count - 1] == '0') --count;
    out.count = count;
    out.exponent = exponent;
}

// Whole numbers of at most 15 digits, the counters and round values of a run, are their own
// digits. At 17 digits the product below gives them as well: their powers of ten (10^2 to
// 10^17) are exact in 128 bits, so their products are too; the test would cost every number of
// a CSV above 1 two conversions.
template <int P>
[[gnu::always_inline]] inline bool WholeNumberDigits(double positive, u64& n, int& exponent) {
    if (!(positive >= 1 && positive < 1e15 &&
          positive == static_cast<double>(static_cast<u64>(positive))))
        return false;
    n = static_cast<u64>(positive);
    exponent = P - 1;
    for (; n < kTenTo<P - 1>; n *= 10) --exponent;
    return true;
}

// w = m * 2^e * 10^(P - k), k = floor(log10(2^(e + 52))), in [10^P, 2 * 10^(P + 1)): its integer
// part and the 64 bits of its fraction below it, rounded down.
struct Scaled {
    u64 integer, fraction;
    int k;
};

template <int P>
[[gnu::always_inline]] inline Scaled ScaledByPowerOfTen(u64 m, int e) {
    Scaled w;
    w.k = ((e + 52) * 78913) >> 18;  // so 10^k <= m * 2^e < 2 * 10^(k + 1)
    const Power128& p = kPowers[P - w.k - kMinPower];
    // m * mantissa * 2^(e + shift): the 181-bit product, of which the top bits are the integer
    // part and the rest the fraction.
    const u128 lowProduct = u128{m} * p.low;
    const int s = -(e + p.shift);  // the integer part lies above bit s (118..131)
    if constexpr (P == 17) {
        // Here s is 120..123 (it depends on the binary exponent alone, and every one gives one of
        // these), so the integer part and the fraction each take two words shifted by amounts
        // within a word: the sums and shifts in single words, where the compiler keeps them in
        // registers and needs no test of the amount.
        const u128 highPart = u128{m} * p.high;
        const auto carryIn = static_cast<u64>(lowProduct >> 64);
        const u64 middle = static_cast<u64>(highPart) + carryIn;
        const u64 top = static_cast<u64>(highPart >> 64) + (middle < carryIn);
        w.integer = top << (128 - s) | middle >> (s - 64);
        w.fraction = middle << (128 - s) | static_cast<u64>(lowProduct) >> (s - 64);
    } else {
        const u128 highProduct = u128{m} * p.high + (lowProduct >> 64);
        w.integer = static_cast<u64>(highProduct >> (s - 64));
        // Bits s - 64 .. s - 1.
        const int r = s - 64;
        w.fraction =
            r >= 64 ? static_cast<u64>(highProduct >> (r - 64))
                    : static_cast<u64>(highProduct << (64 - r)) | static_cast<u64>(lowProduct) >> r;
    }
    return w;
}

// The P digits of w, rounded to nearest: one digit or two dropped from its integer part. False
// at a half or too close to one to tell. Both quotients are by constants, which compile to
// multiplications; a quotient by a divisor chosen at run time is a division instruction of some
// forty cycles, a good part of the whole conversion.
template <int P>
[[gnu::always_inline]] inline bool DropDigits(const Scaled& w, u64& n, int& exponent) {
    // One digit is the more common: the value lies below the next power of ten, except in the
    // upper part of the binary exponents that reach it.
    u64 rest, half;
    exponent = w.k;
    if (w.integer >= kTenTo<P + 1>) [[unlikely]] {
        n = w.integer / 100;
        rest = w.integer - n * 100;
        half = 50;
        ++exponent;
    } else {
        n = w.integer / 10;
        rest = w.integer - n * 10;
        half = 5;
    }
    // At a half, or too close to tell: one branch, almost never taken, in place of a test of the
    // dropped digits first, which meets a half at one value in ten.
    const bool atHalf = (rest == half) & (w.fraction == 0);
    const bool nearHalf = (rest == half - 1) & (w.fraction >= ~u64{0} - 1);
    if (atHalf | nearHalf) [[unlikely]]
        return false;
    // Beyond the half now when the dropped digits reach it. Up or down without a branch: which
    // way a value's digits round is a coin toss.
    const bool up = rest >= half;
    n += up;
    if (up && n == kTenTo<P>) [[unlikely]] {
        n = kTenTo<P - 1>;
        ++exponent;
    }
    return true;
}

// The P-digit rounding of a positive finite double: n with 10^(P-1) <= n < 10^P and the decimal
// exponent of its first digit. False for the few values the product cannot settle, which the
// caller hands to the exact conversion.
template <int P>
[[gnu::always_inline]] inline bool RoundFast(double positive, u64& n, int& exponent) {
    if constexpr (P == 15) {
        if (WholeNumberDigits<P>(positive, n, exponent)) return true;
    }
    const u64 bits = BitCast<u64>(positive);
    const int biased = static_cast<int>(bits >> 52);
    if (biased == 0) return false;  // subnormal
    // positive = m * 2^e, 2^52 <= m < 2^53.
    const u64 m = (bits & ((u64{1} << 52) - 1)) | u64{1} << 52;
    const Scaled w = ScaledByPowerOfTen<P>(m, biased - 1075);
    // The product is short of the exact w by less than w * 2^-126 < 2^-64, the fraction by less
    // than 2^-64 more: the exact w lies in [integer + fraction / 2^64, that + 2^-63).
    if (w.integer < kTenTo<P>) return false;  // 10^k itself
    return DropDigits<P>(w, n, exponent);
}

template <int P>
DecimalDigits RoundToDigits(double positive) {
    u64 n;
    int exponent;
    if (!RoundFast<P>(positive, n, exponent)) return RoundToDigitsExactly(positive, P);
    DecimalDigits out;
    WriteDigits<P>(n, exponent, out);
    return out;
}

// The 17-digit n in the general form, as printf's %.17g writes it: fixed for the decimal
// exponents -4..16, otherwise in the exponent form; no trailing zeros and no point without
// digits after it. The sixteen digits after the first are put in place as one 128-bit value,
// with the point let in by shifts: no byte is read back from memory (a read of bytes just
// written one at a time waits until they have all reached the cache). Every store lies within
// the first 33 bytes from `out`.
[[gnu::always_inline]] inline char* WriteSeventeen(u64 n, int exponent, char* out) {
    // The first nine digits and the last eight, then the first digit and the eight after it:
    // two short chains of products in place of one long one.
    const auto nine = static_cast<std::uint32_t>(n / kTenTo<8>);
    const auto first = static_cast<char>('0' + nine / kTenTo<8>);
    const SixteenDigits tail = ToSixteenDigits(static_cast<std::uint32_t>(nine % kTenTo<8>),
                                               static_cast<std::uint32_t>(n % kTenTo<8>));
    const int digits = 17 - tail.zeros;  // the significant digits, 1..17
    const u128 text = tail.text;

    if (exponent >= 0 && exponent <= 16) {
        out[0] = first;
        StoreSixteenDigits(tail, out + 1);
        // A whole number: its digits up to the point, the zeros among them included.
        if (digits <= exponent + 1) return out + exponent + 1;
        // The point after the first exponent + 1 digits (exponent < 16 here), and the digits
        // after it stored again one place further on, over the ones stored above.
        out[1 + exponent] = '.';
        const u128 after = text >> (8 * exponent);
        std::memcpy(out + 2 + exponent, &after, 16);
        return out + digits + 1;
    }
    if (exponent < 0 && exponent >= -4) {
        // 0.000ddd: up to three zeros after the point before the first digit.
        std::memcpy(out, "0.000000", 8);
        char* start = out + 1 - exponent;
        start[0] = first;
        StoreSixteenDigits(tail, start + 1);
        return start + digits;
    }
    out[0] = first;
    char* end = out + 1;
    if (digits > 1) {
        out[1] = '.';
        StoreSixteenDigits(tail, out + 2);
        end = out + 1 + digits;
    }
    // The letter, the sign and the digits of the exponent from a table, in one store.
    const u64 exponentText = kExponentTexts[exponent - kMinExponent];
    std::memcpy(end, &exponentText, 8);
    return end + (exponentText >> 56);
}

// Appends to a plain character buffer.
struct CharOut {
    char* end;
    void Append(char c) { *end++ = c; }
    void Append(std::string_view s) {
        for (char c : s) *end++ = c;
    }
};

}  // namespace

DecimalDigits RoundToFifteenDigits(double positive) {
    return RoundToDigits<15>(positive);
}

char* WriteSeventeenDigits(double value, char* out) {
    if (std::signbit(value)) {
        *out++ = '-';
        value = -value;
    }
    if (value == 0) {
        *out++ = '0';
        return out;
    }
    u64 n;
    int exponent;
    if (RoundFast<17>(value, n, exponent)) [[likely]]
        return WriteSeventeen(n, exponent, out);
    CharOut text{out};
    AppendGeneralForm(RoundToDigitsExactly(value, 17), 16, ".", 'e', text);
    return text.end;
}

char* WriteSeventeenDigitsEach(std::span<const double> values, char* out) {
    // Every rounding of a run of values first, then every text: the roundings do not wait for
    // one another, nor for where the text before them ends, so the processor works on several
    // at once.
    while (!values.empty()) {
        const std::size_t count = std::min(values.size(), kSeventeenDigitsAtOnce);
        u64 n[kSeventeenDigitsAtOnce];
        int exponent[kSeventeenDigitsAtOnce];
        bool rounded[kSeventeenDigitsAtOnce];
        for (std::size_t i = 0; i < count; ++i) {
            const double positive = std::fabs(values[i]);
            rounded[i] = positive != 0 && RoundFast<17>(positive, n[i], exponent[i]);
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (rounded[i]) {
                *out = '-';
                out += std::signbit(values[i]);
                out = WriteSeventeen(n[i], exponent[i], out);
            } else if (values[i] == 0) {
                *out = '-';
                out += std::signbit(values[i]);
                *out++ = '0';
            } else {
                out = WriteSeventeenDigits(values[i], out);  // subnormals, the rare half
            }
            *out++ = ',';
        }
        values = values.subspan(count);
    }
    return out;
}

}  // namespace velmot
