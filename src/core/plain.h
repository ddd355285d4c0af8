#pragma once
#include <cmath>
#include <compare>

#include "core/real.h"

namespace velmot {

// A 64-bit float with Real's operations and none of its tests: the number type of a step taken
// on plain doubles, whose cleanness the processor's exception flags tell once the step is done
// (core/plain_step.h). The formulas are written once, over either type.
class Plain {
  public:
    constexpr Plain() = default;
    constexpr Plain(double v) : v_(v) {}

    constexpr double value() const { return v_; }

    friend Plain operator+(Plain a, Plain b) { return a.v_ + b.v_; }
    friend Plain operator-(Plain a, Plain b) { return a.v_ - b.v_; }
    friend Plain operator*(Plain a, Plain b) { return a.v_ * b.v_; }
    friend Plain operator/(Plain a, Plain b) { return a.v_ / b.v_; }
    Plain operator-() const { return -v_; }

    friend bool operator==(Plain a, Plain b) { return a.v_ == b.v_; }
    friend std::partial_ordering operator<=>(Plain a, Plain b) { return a.v_ <=> b.v_; }

    static constexpr Plain Finite(double v) { return v; }

    // The functions of core/real.h, found for a Plain argument only, so that they never stand in
    // for the guarded ones on a double.
    friend Plain Sqrt(Plain x) { return std::sqrt(x.value()); }
    friend Plain Sin(Plain x) { return std::sin(x.value()); }
    friend Plain Cos(Plain x) { return std::cos(x.value()); }
    friend Plain Atan(Plain x) { return std::atan(x.value()); }
    friend Plain Abs(Plain x) { return std::fabs(x.value()); }
    friend Plain TimesUnit(Plain x, Plain unit) { return x.value() * unit.value(); }
    friend Plain Sgn(Plain x) { return x.value() > 0 ? 1.0 : x.value() < 0 ? -1.0 : 0.0; }
    friend Plain Power(Plain x, Plain y) { return std::pow(x.value(), y.value()); }

    // A value that a guarded operation tests but that nothing may read afterwards (a stage's speed
    // without the Lorentz mass, the phase of a constant force): formed all the same, so that its
    // operations raise their flags. Costs no instruction. (A Real's own test forms it:
    // core/real.h.)
    [[gnu::always_inline]] friend void Formed(Plain x) {
#if defined(__SSE2__)
        asm volatile("" : : "x"(x.value()));
#else
        asm volatile("" : : "g"(x.value()));
#endif
    }

  private:
    double v_;  // no zero to write first: a run takes every field it reads
};

}  // namespace velmot
