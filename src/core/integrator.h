#pragma once
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "core/bit_cast.h"
#include "core/failure.h"
#include "core/methods.h"
#include "core/real.h"
#include "core/run_state.h"

namespace velmot {

// The step functions of the methods of core/methods.h. Each advances Y by one step of s.h,
// evaluating the system it is handed: a callable that fills Dif from Y and Tc (and leaves the
// forces and the geometry in the run state). They are templates over that callable, so that a
// step's calls of the derivative function, and the panel reads in it, are bound when the
// step is compiled. Every step moves Tc through its stage times but leaves T alone; the caller
// advances it. After a failure nothing is restored: Y may hold a partly formed stage state.
// The state vector keeps the run state's layout: positions in Y[1..4], their velocities in
// Y[5..8], so Dif[5..8] are the accelerations.

namespace integrator_detail {

// A component as the number type of a pass: a plain double, or the guarded Real itself.
template <typename N>
N As(Real x) {
    if constexpr (std::is_same_v<N, double>)
        return x.value();
    else
        return x;
}

// The components a plain pass forms: all eight, or, with the proton held (HeldProton in
// core/derivatives.h), the electron's four. The proton's then keep their values to the bit
// through the step, and each of their increments is the zero of the step's sign, h * 0.
template <bool Held>
constexpr auto Formed() {
    if constexpr (Held)
        return std::array{3, 4, 7, 8};
    else
        return std::array{1, 2, 3, 4, 5, 6, 7, 8};
}
inline constexpr int kProton[] = {1, 2, 5, 6};

// Whether the formed components of v are all finite: v * 0 is a zero for a finite v and a NaN
// otherwise, so the bits of the products, sign aside, are all clear exactly when all are
// finite. A plain loop without branches, which the compiler forms on packed registers.
template <bool Held = false, std::size_t Size>
inline bool AllFinite(const double (&v)[Size]) {
    std::uint64_t bits = 0;
    for (int i : Formed<Held>()) bits |= BitCast<std::uint64_t>(v[i] * 0.0);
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
// With Held the guarded pass still forms all eight, so a failure leaves what it leaves without.
template <bool Held = false, typename Body>
inline void Components(Real (&a)[10], Real (&b)[10], Body body, double zero = 0) {
    double x[10], y[10];
    for (int i : Formed<Held>()) body(i, x[i], y[i]);
    if (AllFinite<Held>(y)) [[likely]] {
        for (int i : Formed<Held>()) {
            a[i] = Real::Finite(x[i]);
            b[i] = Real::Finite(y[i]);
        }
        if constexpr (Held)
            for (int i : kProton) a[i] = Real::Finite(zero);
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
template <bool Held = false, typename First, typename Second>
inline void TwoLoops(Real (&a)[10], First first, Real (&b)[10], Second second, double zero = 0) {
    double x[10], y[10];
    for (int i : Formed<Held>()) {
        first(i, x[i]);
        second(i, x[i], y[i]);
    }
    if (AllFinite<Held>(y)) [[likely]] {
        for (int i : Formed<Held>()) {
            a[i] = Real::Finite(x[i]);
            b[i] = Real::Finite(y[i]);
        }
        if constexpr (Held)
            for (int i : kProton) a[i] = Real::Finite(zero);
        return;
    }
    for (int i = 1; i <= 8; ++i) first(i, a[i]);
    for (int i = 1; i <= 8; ++i) second(i, a[i], b[i]);
}

// RK4's stage updates of a component: its increment k = h·d and the next stage state, half a
// step or a whole one from y0. Written once for both RK4 steps (Rk4Step, and on the
// window-less panel Rk4StepOnBatchPanel).
template <typename N>
inline void HalfStage(N h, N d, N y0, N& k, N& y) {
    k = h * d;
    y = k / 2 + y0;
}
template <typename N>
inline void WholeStage(N h, N d, N y0, N& k, N& y) {
    k = h * d;
    y = y0 + k;
}

// The weighted sum of RK4's four increments.
template <typename N>
inline N Rk4Increment(N k1, N k2, N k3, N k4) {
    return (2 * k2 + k1 + 2 * k3 + k4) / 6;
}

// Adds a step's increment to a component of the state: plainly, increment + y, or with Kahan's
// compensated summation, where carry keeps what the last addition lost and the next one adds it
// back, so that the rounding of many small increments does not pile up (Brouwer's law: it then
// grows as the square root of the steps, not in proportion to them).
template <bool Compensated>
inline void AddIncrement(Real& y, Real increment, Real& carry) {
    if constexpr (Compensated) {
        const Real sum = increment + carry;
        const Real next = y + sum;
        carry = sum - (next - y);
        y = next;
    } else {
        y = increment + y;
    }
}

}  // namespace integrator_detail

// Euler's method: one evaluation, at the start of the step. The main window's step when
// «Эйлер» is ticked.
template <typename Evaluate>
inline void EulerStep(RunState& s, Evaluate&& evaluate) {
    using namespace integrator_detail;
    s.Tc = s.T;
    evaluate(s);
    Components(s.Y, [&s](int i, auto& y) {
        using N = std::remove_reference_t<decltype(y)>;
        y = As<N>(s.h) * As<N>(s.Dif[i]) + As<N>(s.Y[i]);
    });
}

// Classical RK4, the main window's step: four evaluations. Each increment is stored before the
// stage state that uses it is formed. With Held the caller has found the proton held
// (HeldProton): its four components are not formed, only their increments stored, each the
// zero h * 0 that forming them would give; every failure leaves what the full step leaves.
template <bool Held = false, typename Evaluate>
inline void Rk4Step(RunState& s, Evaluate&& evaluate) {
    using namespace integrator_detail;
    const auto stage = [&s](int i, auto& k, auto& y) {
        using N = std::remove_reference_t<decltype(k)>;
        HalfStage(As<N>(s.h), As<N>(s.Dif[i]), As<N>(s.Y0[i]), k, y);
    };
    const double zero = s.h.value() * 0.0;

    s.Tc = s.T;
    for (int i = 1; i <= 8; ++i) s.Y0[i] = s.Y[i];
    evaluate(s);
    Components<Held>(s.K1, s.Y, stage, zero);
    s.Tc = s.h / 2 + s.T;
    evaluate(s);
    Components<Held>(s.K2, s.Y, stage, zero);
    evaluate(s);
    Components<Held>(
        s.K3, s.Y,
        [&s](int i, auto& k, auto& y) {
            using N = std::remove_reference_t<decltype(k)>;
            WholeStage(As<N>(s.h), As<N>(s.Dif[i]), As<N>(s.Y0[i]), k, y);
        },
        zero);
    s.Tc = s.T + s.h;
    evaluate(s);
    TwoLoops<Held>(
        s.K4,
        [&s](int i, auto& k) {
            using N = std::remove_reference_t<decltype(k)>;
            k = As<N>(s.h) * As<N>(s.Dif[i]);
        },
        s.Y,
        [&s](int i, auto k4, auto& y) {
            using N = std::remove_reference_t<decltype(y)>;
            y = Rk4Increment(As<N>(s.K1[i]), As<N>(s.K2[i]), As<N>(s.K3[i]), k4) + As<N>(s.Y0[i]);
        },
        zero);
}

// RK4 for the comparison's reference solution: RK4's step, with the new state then summed in
// two parts (Kahan's compensated summation), so that the rounding of millions of small
// increments does not pile up. carry[i] keeps what the last addition lost.
template <typename Evaluate>
inline void Rk4StepCompensated(RunState& s, Evaluate&& evaluate, Real (&carry)[10]) {
    Rk4Step(s, evaluate);
    for (int i = 1; i <= 8; ++i) {
        const Real increment =
            integrator_detail::Rk4Increment(s.K1[i], s.K2[i], s.K3[i], s.K4[i]) + carry[i];
        s.Y[i] = s.Y0[i] + increment;
        carry[i] = increment - (s.Y[i] - s.Y0[i]);
    }
}

// What a method keeps from one step to the next, and what its steps have cost.
struct StepWork {
    // What the compensated summation of each component has lost so far (Compensated steps).
    Real carry[10];
    std::int64_t evaluations = 0;
    // Dif holds the acceleration at the present state (Verlet's last evaluation), and may stand
    // for the start of the next step: only where the acceleration does not depend on the
    // velocity (reuseAcceleration, set by the caller).
    bool haveAcceleration = false;
    bool reuseAcceleration = false;
    Real stages[2][10];  // gl4's stage derivatives
};

// Semi-implicit (symplectic) Euler: the velocities take the acceleration at the start of the
// step, the positions then move with the new velocities. One evaluation.
template <bool Compensated = false, typename Evaluate>
inline void SymplecticEulerStep(RunState& s, Evaluate&& evaluate, StepWork& work) {
    using integrator_detail::AddIncrement;
    s.Tc = s.T;
    evaluate(s);
    for (int i = 5; i <= 8; ++i) AddIncrement<Compensated>(s.Y[i], s.h * s.Dif[i], work.carry[i]);
    for (int i = 1; i <= 4; ++i) AddIncrement<Compensated>(s.Y[i], s.h * s.Y[i + 4], work.carry[i]);
}

// Velocity Verlet as kick, drift, kick. The evaluation at the end of a step is at the new
// positions and the half-step velocities; when the acceleration does not depend on the
// velocity it is the acceleration at the start of the next step, so that step reuses Dif and
// costs one evaluation.
template <bool Compensated = false, typename Evaluate>
inline void VerletStep(RunState& s, Evaluate&& evaluate, StepWork& work) {
    using integrator_detail::AddIncrement;
    if (!work.haveAcceleration) {
        s.Tc = s.T;
        evaluate(s);
        ++work.evaluations;
    }
    const Real half = s.h / 2;
    for (int i = 5; i <= 8; ++i) AddIncrement<Compensated>(s.Y[i], half * s.Dif[i], work.carry[i]);
    for (int i = 1; i <= 4; ++i) AddIncrement<Compensated>(s.Y[i], s.h * s.Y[i + 4], work.carry[i]);
    s.Tc = s.T + s.h;
    evaluate(s);
    ++work.evaluations;
    for (int i = 5; i <= 8; ++i) AddIncrement<Compensated>(s.Y[i], half * s.Dif[i], work.carry[i]);
    work.haveAcceleration = work.reuseAcceleration;
}

// The explicit midpoint method (RK2): the derivative at the half step, formed from the
// derivative at the start. Two evaluations; Y0, K1 and K2 are its workspace.
template <bool Compensated = false, typename Evaluate>
inline void Rk2Step(RunState& s, Evaluate&& evaluate, StepWork& work) {
    s.Tc = s.T;
    for (int i = 1; i <= 8; ++i) s.Y0[i] = s.Y[i];
    evaluate(s);
    for (int i = 1; i <= 8; ++i) {
        s.K1[i] = s.h * s.Dif[i];
        s.Y[i] = s.K1[i] / 2 + s.Y0[i];
    }
    s.Tc = s.h / 2 + s.T;
    evaluate(s);
    for (int i = 1; i <= 8; ++i) {
        s.K2[i] = s.h * s.Dif[i];
        s.Y[i] = s.Y0[i];
        integrator_detail::AddIncrement<Compensated>(s.Y[i], s.K2[i], work.carry[i]);
    }
}

// Yoshida's fourth-order composition of velocity Verlet: three Verlet steps of w1·h, w0·h and
// w1·h, w1 = 1/(2 − 2^(1/3)) and w0 = 1 − 2·w1 (the middle one goes back in time). Symplectic
// and time-reversible like Verlet, so on a conservative system its energy error stays bounded.
// Each sub-step reuses the last evaluation where Verlet may: three evaluations a step.
template <bool Compensated = false, typename Evaluate>
inline void Yoshida4Step(RunState& s, Evaluate&& evaluate, StepWork& work) {
    constexpr double kW1 = 1.3512071919596576340476878089715;
    constexpr double kW0 = -1.7024143839193152680953756179429;
    const Real h = s.h, T = s.T;
    s.h = kW1 * h;
    VerletStep<Compensated>(s, evaluate, work);
    s.T = T + s.h;
    s.h = kW0 * h;
    VerletStep<Compensated>(s, evaluate, work);
    s.T = s.T + s.h;
    s.h = kW1 * h;
    VerletStep<Compensated>(s, evaluate, work);
    s.h = h;
    s.T = T;
}

// The two-stage Gauss–Legendre method: implicit, symplectic, of order 4. Its stage
// derivatives F1, F2 at the times T + c·h solve F_i = f(Y0 + h·(a_i1·F1 + a_i2·F2)); they are
// found by fixed-point iteration from F1 = F2 = f(Y0), each new stage used at once, until no
// stage increment h·F changes by more than kGl4Tolerance of its component's size (the larger
// of |Y0| and |h·F|), or exactly not at all. Every evaluation of the iteration is counted.
inline constexpr double kGl4Tolerance = 1e-15;
inline constexpr int kGl4MaxIterations = 100;

// False when the iteration has not settled after kGl4MaxIterations (a step too long for the
// forces: the iteration only contracts while h times their rate of change is small).
template <bool Compensated = false, typename Evaluate>
inline bool Gl4Step(RunState& s, Evaluate&& evaluate, StepWork& work) {
    constexpr double r = 0.28867513459481288225;  // √3/6
    constexpr double c[2] = {0.5 - r, 0.5 + r};
    constexpr double a[2][2] = {{0.25, 0.25 - r}, {0.25 + r, 0.25}};
    Real(&F)[2][10] = work.stages;
    s.Tc = s.T;
    for (int i = 1; i <= 8; ++i) s.Y0[i] = s.Y[i];
    evaluate(s);
    ++work.evaluations;
    for (int i = 1; i <= 8; ++i) F[0][i] = F[1][i] = s.Dif[i];
    for (int iteration = 1;; ++iteration) {
        if (iteration > kGl4MaxIterations) return false;
        bool settled = true;
        for (int stage = 0; stage < 2; ++stage) {
            for (int i = 1; i <= 8; ++i)
                s.Y[i] = s.Y0[i] + s.h * (a[stage][0] * F[0][i] + a[stage][1] * F[1][i]);
            s.Tc = s.T + c[stage] * s.h;
            evaluate(s);
            ++work.evaluations;
            for (int i = 1; i <= 8; ++i) {
                const Real change = Abs(s.h * (s.Dif[i] - F[stage][i]));
                const Real increment = Abs(s.h * s.Dif[i]);
                const Real size = Abs(s.Y0[i]) > increment ? Abs(s.Y0[i]) : increment;
                if (change > kGl4Tolerance * size) settled = false;
                F[stage][i] = s.Dif[i];
            }
        }
        if (settled) break;
    }
    for (int i = 1; i <= 8; ++i) {
        s.Y[i] = s.Y0[i];
        integrator_detail::AddIncrement<Compensated>(s.Y[i], s.h * (F[0][i] + F[1][i]) / 2,
                                                     work.carry[i]);
    }
    return true;
}

// One step of a method of fixed step, chosen when the call is compiled; the evaluations it
// makes are counted in work. False when the method could not form the step (gl4's iteration
// did not settle).
// With Compensated every component's increments are summed with Kahan's compensation
// (AddIncrement); without it each method's plain sums, the main window's for Euler and RK4.
// A row of kMethods of fixed step without its branch here does not build: WithMethod compiles
// every row's step.
template <Method M, bool Compensated = false, typename Evaluate>
inline bool Step(RunState& s, Evaluate&& evaluate, StepWork& work) {
    static_assert(!RowOf(M).choosesItsSteps,
                  "a method that chooses its steps has a step of its own");
    if constexpr (!RowOf(M).countsItsOwn) work.evaluations += RowOf(M).evaluationsPerStep;
    if constexpr (M == Method::Euler && Compensated) {
        s.Tc = s.T;
        evaluate(s);
        for (int i = 1; i <= 8; ++i)
            integrator_detail::AddIncrement<true>(s.Y[i], s.h * s.Dif[i], work.carry[i]);
    } else if constexpr (M == Method::Euler) {
        EulerStep(s, evaluate);
    } else if constexpr (M == Method::RK4 && Compensated) {
        Rk4StepCompensated(s, evaluate, work.carry);
    } else if constexpr (M == Method::RK4) {
        Rk4Step(s, evaluate);
    } else if constexpr (M == Method::SymplecticEuler) {
        SymplecticEulerStep<Compensated>(s, evaluate, work);
    } else if constexpr (M == Method::Verlet) {
        VerletStep<Compensated>(s, evaluate, work);
    } else if constexpr (M == Method::RK2) {
        Rk2Step<Compensated>(s, evaluate, work);
    } else if constexpr (M == Method::Yoshida4) {
        Yoshida4Step<Compensated>(s, evaluate, work);
    } else if constexpr (M == Method::Gl4) {
        return Gl4Step<Compensated>(s, evaluate, work);
    } else {
        static_assert(M != M, "every method of fixed step in kMethods has its step here");
    }
    return true;
}

// A method as a type, for a body compiled once for each: decltype(tag)::value is the method.
template <Method M>
using MethodTag = std::integral_constant<Method, M>;

// The one dispatcher of the methods: calls act(MethodTag<M>{}) for the method M of a run, so
// that act's body binds that method's step when it is compiled. It is formed from the rows of
// kMethods, so act is compiled for every row: a method has its row and its step, and nothing
// else lists the methods.
template <typename Act>
inline void WithMethod(Method method, Act&& act) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (void)((method == kMethods[I].method && (act(MethodTag<kMethods[I].method>{}), true)) ||
               ...);
    }
    (std::make_index_sequence<kMethodCount>{});
}

// The Dormand-Prince 5(4) pair with its own step control. The fifth-order solution is carried
// on; the difference to the embedded fourth-order one estimates the error of the step, which
// must stay within the tolerance times the largest size each component has had in the run.
struct Dopri5 {
    Real tolerance;
    Real h;                  // the step to try next
    Real k[7][10];           // the stage derivatives; k[0] is the derivative at the state
    bool haveFirst = false;  // k[0] holds the derivative at the present state
    Real size[10];           // the largest |Y[i]| so far
    std::int64_t evaluations = 0;
    std::int64_t rejected = 0;
};

// Outcome of one call: a step taken, or the step control gave up: the step became too short
// for the time to tell it apart, or the error of a component cannot be weighed because the
// tolerance times the component's size is below the smallest double.
enum class DopriStep { Taken, StepTooSmall, ErrorScaleUnderflow };

namespace integrator_detail {

// The tableau of Dormand and Prince (1980): the stage times, the stage weights, and the fifth-
// minus fourth-order weights. The seventh stage is at the new state, so its derivative begins
// the next step.
inline constexpr double kDopriC[7] = {0, 1.0 / 5, 3.0 / 10, 4.0 / 5, 8.0 / 9, 1, 1};
inline constexpr double kDopriA[7][6] = {
    {},
    {1.0 / 5},
    {3.0 / 40, 9.0 / 40},
    {44.0 / 45, -56.0 / 15, 32.0 / 9},
    {19372.0 / 6561, -25360.0 / 2187, 64448.0 / 6561, -212.0 / 729},
    {9017.0 / 3168, -355.0 / 33, 46732.0 / 5247, 49.0 / 176, -5103.0 / 18656},
    {35.0 / 384, 0, 500.0 / 1113, 125.0 / 192, -2187.0 / 6784, 11.0 / 84}};
inline constexpr double kDopriE[7] = {71.0 / 57600,      0,          -71.0 / 16695, 71.0 / 1920,
                                      -17253.0 / 339200, 22.0 / 525, -1.0 / 40};

// Before the first try of a step: the state at its start kept in Y0, the sizes the error is
// weighed by grown to it, and, at the first step of a run, the derivative there; later steps
// take it from the last stage of the step before.
template <typename Evaluate>
inline void Dopri5Begin(RunState& s, Evaluate& evaluate, Dopri5& d) {
    for (int i = 1; i <= 8; ++i) {
        s.Y0[i] = s.Y[i];
        if (Abs(s.Y[i]) > d.size[i]) d.size[i] = Abs(s.Y[i]);
    }
    if (!d.haveFirst) {
        s.Tc = s.T;
        evaluate(s);
        ++d.evaluations;
        for (int i = 1; i <= 8; ++i) d.k[0][i] = s.Dif[i];
        d.haveFirst = true;
    }
}

// The six stages of a try of the step h from Y0; the last leaves the fifth-order solution in Y.
template <typename Evaluate>
inline void Dopri5Stages(RunState& s, Evaluate& evaluate, Dopri5& d, Real h) {
    for (int stage = 1; stage < 7; ++stage) {
        for (int i = 1; i <= 8; ++i) {
            Real sum = 0;
            for (int j = 0; j < stage; ++j)
                if (kDopriA[stage][j] != 0) sum = sum + kDopriA[stage][j] * d.k[j][i];
            s.Y[i] = s.Y0[i] + h * sum;
        }
        s.Tc = s.T + kDopriC[stage] * h;
        evaluate(s);
        ++d.evaluations;
        for (int i = 1; i <= 8; ++i) d.k[stage][i] = s.Dif[i];
    }
}

// The error of a try of the step h in units of the tolerance, as a root mean square over the
// components that have moved at all; false when a component's error cannot be weighed. The
// step control's own arithmetic: a ratio far above 1 only says "reject", so it is capped where
// its square cannot overflow.
inline bool Dopri5Error(const RunState& s, const Dopri5& d, Real h, Real& error) {
    Real sum = 0;
    int count = 0;
    for (int i = 1; i <= 8; ++i) {
        Real size = d.size[i];
        if (Abs(s.Y[i]) > size) size = Abs(s.Y[i]);
        if (size == 0) continue;
        const Real scale = d.tolerance * size;
        if (scale == 0) return false;
        Real estimate = 0;
        for (int j = 0; j < 7; ++j)
            if (kDopriE[j] != 0) estimate = estimate + kDopriE[j] * d.k[j][i];
        const double ratio = std::fabs((h * estimate).value() / scale.value());
        const Real capped = std::isfinite(ratio) && ratio < 1e100 ? ratio : 1e100;
        sum = sum + capped * capped;
        ++count;
    }
    error = count > 0 ? Sqrt(sum / count) : Real(0);
    return true;
}

// The usual controller: the next step is the last one times this factor, with a safety factor,
// and at most a fivefold change either way.
inline Real Dopri5Factor(Real error) {
    Real factor = 5;
    if (error > 0) factor = 0.9 * Power(error, -0.2);
    if (factor > 5) factor = 5;
    if (factor < 0.2) factor = 0.2;
    return factor;
}

}  // namespace integrator_detail

// Takes one accepted step, no longer than limit (> 0), trying shorter steps after a rejected
// one; the step taken is left in s.h. Y0 holds the state at the start of the step.
template <typename Evaluate>
inline DopriStep Dopri5Step(RunState& s, Evaluate&& evaluate, Dopri5& d, Real limit) {
    using namespace integrator_detail;
    Dopri5Begin(s, evaluate, d);
    bool rejectedBefore = false;
    const Real end = s.T + limit;
    for (;;) {
        const Real h = d.h < limit ? d.h : limit;
        // At T = 0 any step is told apart from T; the span's end is what it must move towards.
        if (s.T + h == s.T || end + h == end) return DopriStep::StepTooSmall;
        Dopri5Stages(s, evaluate, d, h);
        Real error;
        if (!Dopri5Error(s, d, h, error)) return DopriStep::ErrorScaleUnderflow;
        Real factor = Dopri5Factor(error);
        if (error <= 1) {
            // After a rejection the step is not lengthened again at once.
            if (rejectedBefore && factor > 1) factor = 1;
            for (int i = 1; i <= 8; ++i) d.k[0][i] = d.k[6][i];
            s.h = h;
            d.h = h * factor;
            return DopriStep::Taken;
        }
        // Rejected: the next try starts again from the state at the start of the step.
        for (int i = 1; i <= 8; ++i) s.Y[i] = s.Y0[i];
        ++d.rejected;
        rejectedBefore = true;
        d.h = h * factor;
    }
}

}  // namespace velmot
