#pragma once
#include <cmath>
#include <compare>
#include <cstdint>
#include <limits>

#include "core/bit_cast.h"
#include "core/failure.h"

namespace velmot {

// A 64-bit float whose every operation fails instead of producing an infinity or a not-a-number.
// The operands of a Real are always finite, so one finiteness test of each result catches
// overflow, division by zero (0/0 too) and invalid operations, intermediate results included.
// Underflow towards zero is no failure.
class Real {
  public:
    constexpr Real() = default;
    // Implicit, so that literals and counters mix with Reals as in the formulas.
    constexpr Real(double v) : v_(Check(v)) {}

    constexpr double value() const { return v_; }

    friend Real operator+(Real a, Real b) { return Real(Check(a.v_ + b.v_), Unchecked{}); }
    friend Real operator-(Real a, Real b) { return Real(Check(a.v_ - b.v_), Unchecked{}); }
    friend Real operator*(Real a, Real b) { return Real(Check(a.v_ * b.v_), Unchecked{}); }
    friend Real operator/(Real a, Real b) { return Real(Check(a.v_ / b.v_), Unchecked{}); }
    // Negating a finite value is exact and finite.
    Real operator-() const { return Real(-v_, Unchecked{}); }

    friend bool operator==(Real a, Real b) { return a.v_ == b.v_; }
    friend std::partial_ordering operator<=>(Real a, Real b) { return a.v_ <=> b.v_; }

    static constexpr double Check(double v) {
        // One compare and one branch on the bits: with the sign shifted out, those of a finite
        // value lie below those of an infinity, and a NaN's above. No constant from memory.
        if ((BitCast<std::uint64_t>(v) << 1) >= (std::uint64_t{0x7FF} << 53)) [[unlikely]]
            Fail();
        return v;
    }

    // A value known to be finite: the result of an operation that cannot overflow or be
    // undefined on finite operands. No test.
    static constexpr Real Finite(double v) { return Real(v, Unchecked{}); }

  private:
    struct Unchecked {};
    constexpr Real(double v, Unchecked) : v_(v) {}
    double v_ = 0.0;
};

inline Real Sqrt(Real x) {
    return Real(std::sqrt(x.value()));
}
// Of a finite argument these are always finite, so their results need no test.
inline Real Sin(Real x) {
    return Real::Finite(std::sin(x.value()));
}
inline Real Cos(Real x) {
    return Real::Finite(std::cos(x.value()));
}
inline Real Atan(Real x) {
    return Real::Finite(std::atan(x.value()));
}
inline Real Abs(Real x) {
    return Real::Finite(std::fabs(x.value()));
}
// x times a factor of size at most one, such as a sine or a cosine: the product is no larger
// than x, so it needs no test.
inline Real TimesUnit(Real x, Real unit) {
    return Real::Finite(x.value() * unit.value());
}

// sgn: -1, 0 or +1.
inline Real Sgn(Real x) {
    return x.value() > 0 ? Real(1.0) : x.value() < 0 ? Real(-1.0) : Real();
}

// x raised to y. Fails for a negative base with a fractional exponent, a zero base with a
// negative exponent, and on overflow.
inline Real Power(Real x, Real y) {
    return Real(std::pow(x.value(), y.value()));
}

// The integer part, toward zero.
inline Real Truncate(Real x) {
    return Real::Finite(std::trunc(x.value()));
}

// Counters fail instead of wrapping round.
template <typename Int>
inline void Increment(Int& counter) {
    if (counter == std::numeric_limits<Int>::max()) [[unlikely]]
        Fail();
    counter = static_cast<Int>(counter + 1);
}

}  // namespace velmot
