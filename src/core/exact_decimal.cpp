#include "core/exact_decimal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/bit_cast.h"

namespace velmot {
namespace {

using u32 = std::uint32_t;
using u64 = std::uint64_t;
using u128 = unsigned __int128;

// A whole number of 32-bit limbs, least significant first. The largest the conversions make is
// a comparison of 801 digits times 5^308 shifted by 1383 bits, or 5^1125 times a midpoint
// shifted by 2095 bits: under 4800 bits.
class Whole {
  public:
    explicit Whole(u64 v = 0) {
        limbs_[0] = static_cast<u32>(v);
        limbs_[1] = static_cast<u32>(v >> 32);
        size_ = limbs_[1] ? 2 : limbs_[0] ? 1 : 0;
    }
    // Only the limbs in use are copied: a comparison copies two numbers each time.
    Whole(const Whole& other) : size_(other.size_) {
        std::copy(other.limbs_, other.limbs_ + size_, limbs_);
    }
    Whole& operator=(const Whole&) = delete;
    bool IsZero() const { return size_ == 0; }

    void MulAdd(u32 factor, u32 add) {
        u64 carry = add;
        for (int i = 0; i < size_; ++i) {
            const u64 x = u64{limbs_[i]} * factor + carry;
            limbs_[i] = static_cast<u32>(x);
            carry = x >> 32;
        }
        if (carry) limbs_[size_++] = static_cast<u32>(carry);
    }
    void Mul64(u64 factor) {
        u128 carry = 0;
        for (int i = 0; i < size_; ++i) {
            const u128 x = u128{limbs_[i]} * factor + carry;
            limbs_[i] = static_cast<u32>(x);
            carry = x >> 32;
        }
        for (; carry; carry >>= 32) limbs_[size_++] = static_cast<u32>(carry);
    }
    void MulPow5(int n) {
        constexpr u32 kFive13 = 1220703125;  // 5^13, the largest power of five in 32 bits
        for (; n >= 13; n -= 13) MulAdd(kFive13, 0);
        u32 rest = 1;
        for (; n > 0; --n) rest *= 5;
        MulAdd(rest, 0);
    }
    void ShiftLeft(int bits) {
        if (IsZero() || bits == 0) return;
        const int words = bits / 32, rest = bits % 32;
        limbs_[size_] = 0;
        for (int i = size_; i >= 0; --i) {
            const u32 low = i > 0 && rest ? limbs_[i - 1] >> (32 - rest) : 0;
            limbs_[i + words] = (rest ? limbs_[i] << rest : limbs_[i]) | low;
        }
        std::fill(limbs_, limbs_ + words, 0);
        size_ += words + 1;
        Trim();
    }
    // Divides by d and gives the remainder.
    u32 DivSmall(u32 d) {
        u64 rem = 0;
        for (int i = size_ - 1; i >= 0; --i) {
            const u64 x = rem << 32 | limbs_[i];
            limbs_[i] = static_cast<u32>(x / d);
            rem = x % d;
        }
        Trim();
        return static_cast<u32>(rem);
    }
    friend int Compare(const Whole& a, const Whole& b) {
        if (a.size_ != b.size_) return a.size_ < b.size_ ? -1 : 1;
        for (int i = a.size_ - 1; i >= 0; --i)
            if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        return 0;
    }

  private:
    void Trim() {
        while (size_ > 0 && limbs_[size_ - 1] == 0) --size_;
    }
    static constexpr int kLimbs = 192;
    u32 limbs_[kLimbs];
    int size_;
};

// A positive double's bits as m * 2^e; the bits of infinity as the next binade's first value,
// so that the midpoint below them is where rounding overflows.
struct Binary {
    u64 m;
    int e;
};
Binary Decompose(u64 bits) {
    const int biased = static_cast<int>(bits >> 52);
    const u64 fraction = bits & ((u64{1} << 52) - 1);
    if (biased == 0) return {fraction, -1074};
    return {fraction | u64{1} << 52, biased - 1075};
}

// The midpoint of two neighbouring doubles, below and above: m * 2^e.
Binary Midpoint(u64 below, u64 above) {
    const Binary p = Decompose(below), q = Decompose(above);
    return {p.m + (q.m << (q.e - p.e)), p.e - 1};
}

// A decimal number digits * 10^exponent, compared with binary numbers.
struct Decimal {
    Whole scaled;      // digits * 5^exponent when exponent >= 0
    Whole fivePowers;  // 5^-exponent when exponent < 0, else 1
    int exponent;

    // The sign of digits * 10^exponent - m * 2^e.
    int CompareWith(Binary b) const {
        Whole left = scaled, right = fivePowers;
        right.Mul64(b.m);
        const int shift = exponent - b.e;
        if (shift >= 0)
            left.ShiftLeft(shift);
        else
            right.ShiftLeft(-shift);
        return Compare(left, right);
    }
};

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A double near first * 10^exponent, a few units in the last place off at most: the start of
// the search for the nearest, which does not depend on it. The power of ten in two halves, so
// that neither overflows nor falls below the subnormals.
u64 Estimate(u64 first, int exponent) {
    const int half = exponent / 2;
    double v = static_cast<double>(first) * std::pow(10.0, half);
    v *= std::pow(10.0, exponent - half);
    constexpr u64 kLargest = 0x7FEFFFFFFFFFFFFF;
    return std::min(BitCast<u64>(v), kLargest);
}

// The nearest double's bits, from an estimate: a step to the neighbour while the number lies
// beyond the midpoint towards it; at a midpoint itself, the even one.
u64 Nearest(const Decimal& x, u64 bits) {
    constexpr u64 kInfinity = 0x7FF0000000000000;
    for (;;) {
        if (bits != kInfinity) {
            const int above = x.CompareWith(Midpoint(bits, bits + 1));
            if (above > 0 || (above == 0 && (bits & 1))) {
                ++bits;
                continue;
            }
        }
        if (bits != 0) {
            const int below = x.CompareWith(Midpoint(bits - 1, bits));
            if (below < 0 || (below == 0 && (bits & 1))) {
                --bits;
                continue;
            }
        }
        return bits;
    }
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

DecimalDigits RoundToDigitsExactly(double positive, int significant) {
    // positive = m * 2^e exactly: a whole number times 10^(e < 0 ? e : 0).
    const Binary b = Decompose(BitCast<u64>(positive));
    Whole whole(b.m);
    int exponent = 0;
    if (b.e >= 0) {
        whole.ShiftLeft(b.e);
    } else {
        whole.MulPow5(-b.e);
        exponent = b.e;
    }
    // Its digits, nine at a time from the last; 2^1024 and m * 5^1074 have under 780.
    char all[792];
    int count = 0;
    while (!whole.IsZero()) {
        u32 nine = whole.DivSmall(1000000000);
        for (int i = 0; i < 9; ++i, nine /= 10) all[count++] = static_cast<char>('0' + nine % 10);
    }
    while (all[count - 1] == '0') --count;  // the zeros in front of the first digit
    std::reverse(all, all + count);

    DecimalDigits out;
    out.exponent = exponent + count - 1;
    const int kept = std::min(count, significant);
    std::copy(all, all + kept, out.digits);
    if (count > significant) {
        const char next = all[significant];
        const bool beyondHalf =
            next > '5' || (next == '5' && std::any_of(all + significant + 1, all + count,
                                                      [](char c) { return c != '0'; }));
        const bool atHalf = next == '5' && !beyondHalf;
        if (beyondHalf || (atHalf && (out.digits[kept - 1] - '0') % 2 == 1)) {
            int i = kept - 1;
            for (; i >= 0 && out.digits[i] == '9'; --i) out.digits[i] = '0';
            if (i >= 0) {
                ++out.digits[i];
            } else {
                out.digits[0] = '1';
                ++out.exponent;
            }
        }
    }
    out.count = kept;
    while (out.count > 1 && out.digits[out.count - 1] == '0') --out.count;
    return out;
}

std::errc ReadPlainDecimal(std::string_view plain, double& value) {
    // The significant digits, as many as can decide a rounding (a midpoint between two doubles
    // has at most 767), then one more that stands for any digit beyond them that is not a zero.
    constexpr int kKept = 800;
    char digits[kKept + 1];
    int count = 0;
    long long exponent = 0;  // of the last digit kept
    bool point = false, anyDigit = false, dropped = false;
    std::size_t i = 0;
    for (; i < plain.size() && plain[i] != 'e'; ++i) {
        const char c = plain[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (!IsDigit(c)) return std::errc::invalid_argument;
        anyDigit = true;
        if (count == 0 && c == '0') {
            exponent -= point;
        } else if (count < kKept) {
            digits[count++] = c;
            exponent -= point;
        } else {
            dropped |= c != '0';
            exponent += !point;
        }
    }
    if (!anyDigit || i == plain.size()) return std::errc::invalid_argument;
    ++i;
    const bool negative = i < plain.size() && plain[i] == '-';
    i += negative;
    if (i == plain.size()) return std::errc::invalid_argument;
    long long written = 0;
    for (; i < plain.size(); ++i) {
        if (!IsDigit(plain[i])) return std::errc::invalid_argument;
        if (written < 100000000) written = written * 10 + (plain[i] - '0');
    }
    if (count == 0) {
        value = 0;
        return {};
    }
    if (dropped) {
        digits[count++] = '1';
        --exponent;
    }
    exponent += negative ? -written : written;

    // The first digit's decimal exponent: from 309 on the number is beyond the largest double,
    // below -324 under half the smallest.
    const long long first = exponent + count - 1;
    if (first > 308 || first < -325) return std::errc::result_out_of_range;
    const int e = static_cast<int>(exponent);

    u64 leading = 0;
    const int inLeading = std::min(count, 19);
    for (int k = 0; k < inLeading; ++k) leading = leading * 10 + static_cast<u64>(digits[k] - '0');
    double result;
    if (count <= 15 && e >= -22 && e <= 22) {
        // The digits and the power of ten are both doubles exactly; one operation rounds.
        const double whole = static_cast<double>(leading);
        result = e >= 0 ? whole * kPowersOfTen[e] : whole / kPowersOfTen[-e];
    } else {
        Decimal x{Whole(0), Whole(1), e};
        for (int k = 0; k < count; ++k) x.scaled.MulAdd(10, static_cast<u32>(digits[k] - '0'));
        if (e >= 0)
            x.scaled.MulPow5(e);
        else
            x.fivePowers.MulPow5(-e);
        const u64 bits = Nearest(x, Estimate(leading, e + count - inLeading));
        result = BitCast<double>(bits);
        if (bits == 0x7FF0000000000000 || bits == 0) return std::errc::result_out_of_range;
    }
    value = result;
    return {};
}

}  // namespace velmot
