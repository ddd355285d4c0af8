/*
 * Checks that arithmetic on Real throws Failure where plain doubles would give an infinity or a
 * NaN, while underflow to zero and results at the edge of the range pass. The computations are
 * stored as closures with a label and run inside the assertion, so an exception arises where it is
 * expected. The remaining tests cover narrowing to float by Coord and Increment on 16-bit and
 * 32-bit integers, which must throw at the limit and leave the variable as it was.
 */
#include "core/real.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include "core/surface.h"

namespace velmot {
namespace {

constexpr double kMax = std::numeric_limits<double>::max();

struct Computation {
    const char* what;
    std::function<Real()> compute;
};

TEST(Real, FailsInsteadOfInfinityOrNotANumber) {
    // The operands are Real variables so that the checked operators of Real are used; the same
    // expressions on doubles would quietly yield infinity.
    const Real zero = 0, one = 1, big = 1e200, max = kMax;
    // In 1/(1E200*1E200) the failure has to come from the inner product: with plain doubles it
    // would be infinity, and 1/infinity is a harmless-looking 0.
    const Computation failing[] = {
        {"1/0", [&] { return one / zero; }},
        {"-1/0", [&] { return -one / zero; }},
        {"0/0", [&] { return zero / zero; }},
        {"1E200*1E200", [&] { return big * big; }},
        {"1/(1E200*1E200)", [&] { return one / (big * big); }},
        {"max+max", [&] { return max + max; }},
        {"-max-max", [&] { return -max - max; }},
        {"max*2", [&] { return max * 2; }},
        {"max/0.5", [&] { return max / 0.5; }},
        {"Sqrt(-1)", [&] { return Sqrt(-one); }},
        {"Power(-8, 1/3)", [&] { return Power(-8, one / 3); }},
        {"Power(0, -1)", [&] { return Power(zero, -one); }},
        {"Power(10, 400)", [&] { return Power(10, 400); }},
        {"Power(-10, 309)", [&] { return Power(-10, 309); }},
        {"infinity", [] { return Real(std::numeric_limits<double>::infinity()); }},
        {"NaN", [] { return Real(std::numeric_limits<double>::quiet_NaN()); }},
    };
    for (const auto& c : failing) {
        SCOPED_TRACE(c.what);
        // The exception leaves before the assignment, so the 7 must survive.
        Real stored = 7;
        EXPECT_THROW(stored = c.compute(), Failure);
        EXPECT_EQ(stored.value(), 7);
    }
}

TEST(Real, UnderflowAndExactCasesAreNoFailure) {
    const Real tiny = 1e-200, one = 1;
    // Half of the smallest normal double is a subnormal and exact, while half of the smallest
    // subnormal lies midway between it and zero and rounds to the even zero. 1/3*3 rounds back to
    // exactly 1.
    const struct {
        const char* what;
        std::function<Real()> compute;
        double expected;
    } cases[] = {
        {"1E-200*1E-200", [&] { return tiny * tiny; }, 0},
        {"min/2", [] { return Real(std::numeric_limits<double>::min()) / 2; },
         std::numeric_limits<double>::min() / 2},
        {"denorm_min/2", [] { return Real(std::numeric_limits<double>::denorm_min()) / 2; }, 0},
        {"Power(0, 0.5)", [] { return Power(0, 0.5); }, 0},
        {"Power(-2, 2)", [] { return Power(-2, 2); }, 4},
        {"Power(-2, 3)", [] { return Power(-2, 3); }, -8},
        {"Power(10, -400)", [] { return Power(10, -400); }, 0},
        {"Sqrt(0)", [] { return Sqrt(0); }, 0},
        {"max-max", [] { return Real(kMax) - Real(kMax); }, 0},
        {"Truncate(2.7)", [] { return Truncate(2.7); }, 2},
        {"Truncate(-2.7)", [] { return Truncate(-2.7); }, -2},
        {"Sgn(-3)", [] { return Sgn(-3); }, -1},
        {"Sgn(0)", [] { return Sgn(0); }, 0},
        {"Sgn(1E-300)", [] { return Sgn(1e-300); }, 1},
        {"Abs(-max)", [] { return Abs(-kMax); }, kMax},
        {"Truncate(-max)", [] { return Truncate(-kMax); }, -kMax},
        {"Atan(max)", [] { return Atan(kMax); }, std::atan(kMax)},
        {"1/3*3", [&] { return one / 3 * 3; }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.compute().value(), c.expected);
    }
    // The functions that skip the test of their result stay finite at the ends of the range.
    for (double x : {kMax, -kMax, 1e22, std::numeric_limits<double>::denorm_min()}) {
        EXPECT_TRUE(std::isfinite(Sin(x).value()));
        EXPECT_TRUE(std::isfinite(Cos(x).value()));
    }
}

TEST(Real, PlotCoordinateFailsWhenAFloatCannotHoldIt) {
    // A float reaches about 3.4E38, so 1E39 fails in either sign, while 1E-50 lies below the
    // smallest float subnormal and becomes 0.
    EXPECT_EQ(Coord(2.5), 2.5f);
    EXPECT_EQ(Coord(1e-50), 0.0f);
    EXPECT_THROW(Coord(1e39), Failure);
    EXPECT_THROW(Coord(-1e39), Failure);
}

TEST(Increment, FailsAtTheLargestValueAndKeepsIt) {
    // One below the limit: the first call reaches 32767, and the second must throw instead of
    // wrapping to -32768.
    std::int16_t n16 = 32766;
    Increment(n16);
    EXPECT_EQ(n16, 32767);
    EXPECT_THROW(Increment(n16), Failure);
    EXPECT_EQ(n16, 32767);

    std::int32_t n32 = -1;
    Increment(n32);
    EXPECT_EQ(n32, 0);
    n32 = std::numeric_limits<std::int32_t>::max();
    EXPECT_THROW(Increment(n32), Failure);
    EXPECT_EQ(n32, std::numeric_limits<std::int32_t>::max());
}

}  // namespace
}  // namespace velmot
