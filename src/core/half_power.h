#pragma once
#include "core/failure.h"
#include "core/real.h"

namespace velmot {

// A quantity that is a value, or the half power base^0.5 of a base not yet taken: the natural
// frequency wk, which every display step forms and only its box reads, on a panel nobody looks
// at thousands of times for each reading. Of(base) makes the test where the power would fail,
// a negative base, at once, where the power stood; the power of a base that passed it cannot
// fail, and is the same bits whenever it is formed. Reading it in any way forms the power.
class HalfPower {
  public:
    constexpr HalfPower() = default;
    // Implicit, so that a value is assigned as to any quantity of the run state.
    constexpr HalfPower(Real value) : v_(value) {}
    constexpr HalfPower(double value) : v_(value) {}

    // base^0.5, to be formed when read. Fails now where Power(base, 0.5) would fail.
    static HalfPower Of(Real base) {
        if (base < 0) [[unlikely]]
            Fail();
        HalfPower power(base);
        power.pending_ = true;
        return power;
    }

    Real Get() const { return pending_ ? Power(v_, 0.5) : v_; }
    operator Real() const { return Get(); }
    double value() const { return Get().value(); }

  private:
    Real v_;  // the value, or the base while the power is pending
    bool pending_ = false;
};

}  // namespace velmot
