#include "core/integrator.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace velmot {
namespace {

// A component as the number type of a pass: a plain double, or the guarded Real itself.
template <typename N>
N As(Real x) {
    if constexpr (std::is_same_v<N, double>)
        return x.value();
    else
        return x;
}

// Whether v[1..8] are all finite: v * 0 is a zero for a finite v and a NaN otherwise, so the
// bits of the products, sign aside, are all clear exactly when all are finite. A plain loop
// without branches, which the compiler forms on packed registers.
template <std::size_t Size>
inline bool AllFinite(const double (&v)[Size]) {
    std::uint64_t bits = 0;
    for (std::size_t i = 1; i <= 8; ++i) bits |= std::bit_cast<std::uint64_t>(v[i] * 0.0);
    return (bits << 1) == 0;
}

// One loop of a step over the eight components: body(i, a, b) forms a[i] and then b[i] from the
// run state. A guard on each of its operations costs more than the arithmetic, so the loop is
// first run on plain doubles into scratch arrays. The formulas only add, multiply and divide by
// non-zero constants, so an infinite or undefined intermediate always shows in a result; when
// every result is finite they are stored as formed, bit for bit what the guarded operations
// give. Otherwise the loop runs again on the run state with every operation guarded: it fails at
// the first bad operation and leaves the components before it stored, as a guarded loop does.
// Only b is tested: each b[i] is a[i], halved or not, plus a finite Y0[i], so a non-finite
// a[i] always makes b[i] non-finite too.
template <typename Body>
inline void Components(Real (&a)[10], Real (&b)[10], Body body) {
    double x[10], y[10];
    for (int i = 1; i <= 8; ++i) body(i, x[i], y[i]);
    if (AllFinite(y)) [[likely]] {
        for (int i = 1; i <= 8; ++i) {
            a[i] = Real::Finite(x[i]);
            b[i] = Real::Finite(y[i]);
        }
        return;
    }
    for (int i = 1; i <= 8; ++i) body(i, a[i], b[i]);
}

// The same for a loop that forms one array.
template <typename Body>
inline void Components(Real (&a)[10], Body body) {
    double x[10];
    for (int i = 1; i <= 8; ++i) body(i, x[i]);
    if (AllFinite(x)) [[likely]] {
        for (int i = 1; i <= 8; ++i) a[i] = Real::Finite(x[i]);
        return;
    }
    for (int i = 1; i <= 8; ++i) body(i, a[i]);
}

// Two loops, the second of which reads at each index what the first formed there: first(i, a)
// forms a[i], second(i, a[i], b) forms b[i]. The plain pass runs both in one sweep, with a[i]
// still in a register; the guarded pass runs them one after the other, as written, so that a
// failure in the first loop leaves b untouched.
template <typename First, typename Second>
inline void TwoLoops(Real (&a)[10], First first, Real (&b)[10], Second second) {
    double x[10], y[10];
    for (int i = 1; i <= 8; ++i) {
        first(i, x[i]);
        second(i, x[i], y[i]);
    }
    if (AllFinite(y)) [[likely]] {
        for (int i = 1; i <= 8; ++i) {
            a[i] = Real::Finite(x[i]);
            b[i] = Real::Finite(y[i]);
        }
        return;
    }
    for (int i = 1; i <= 8; ++i) first(i, a[i]);
    for (int i = 1; i <= 8; ++i) second(i, a[i], b[i]);
}

}  // namespace

// Each increment is stored before the stage state that uses it is formed.
void Rk4Step(RunState& s, DerivativeFunction evaluate) {
    const auto stage = [&s](int i, auto& k, auto& y) {
        using N = std::remove_reference_t<decltype(k)>;
        k = As<N>(s.h) * As<N>(s.Dif[i]);
        y = k / 2 + As<N>(s.Y0[i]);
    };

    s.Tc = s.T;
    for (int i = 1; i <= 8; ++i) s.Y0[i] = s.Y[i];
    evaluate(s);
    Components(s.K1, s.Y, stage);
    s.Tc = s.h / 2 + s.T;
    evaluate(s);
    Components(s.K2, s.Y, stage);
    evaluate(s);
    Components(s.K3, s.Y, [&s](int i, auto& k, auto& y) {
        using N = std::remove_reference_t<decltype(k)>;
        k = As<N>(s.h) * As<N>(s.Dif[i]);
        y = As<N>(s.Y0[i]) + k;
    });
    s.Tc = s.T + s.h;
    evaluate(s);
    TwoLoops(
        s.K4,
        [&s](int i, auto& k) {
            using N = std::remove_reference_t<decltype(k)>;
            k = As<N>(s.h) * As<N>(s.Dif[i]);
        },
        s.Y,
        [&s](int i, auto k4, auto& y) {
            using N = std::remove_reference_t<decltype(y)>;
            y = (2 * As<N>(s.K2[i]) + As<N>(s.K1[i]) + 2 * As<N>(s.K3[i]) + k4) / 6 +
                As<N>(s.Y0[i]);
        });
}

void EulerStep(RunState& s, DerivativeFunction evaluate) {
    s.Tc = s.T;
    evaluate(s);
    Components(s.Y, [&s](int i, auto& y) {
        using N = std::remove_reference_t<decltype(y)>;
        y = As<N>(s.h) * As<N>(s.Dif[i]) + As<N>(s.Y[i]);
    });
}

}  // namespace velmot
