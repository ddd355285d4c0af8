#pragma once
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/real.h"
#include "core/run_state.h"

namespace velmot {

// The integration methods the comparison runs side by side. Euler and RK4 are the window's own
// steps; the others are written here, each one function over the same derivative function (a
// callable that fills Dif from Y and Tc), with the same guarded arithmetic.
enum class Method { Euler, RK4, SymplecticEuler, Verlet, RK2, Dopri5 };

constexpr std::array<Method, 6> kAllMethods = {Method::Euler,  Method::RK4, Method::SymplecticEuler,
                                               Method::Verlet, Method::RK2, Method::Dopri5};

// The name on the command line and in the table: euler, rk4, symplectic-euler, verlet, rk2,
// dopri5.
std::string_view MethodName(Method method);
std::optional<Method> MethodFromName(std::string_view name);
// The method's name for the reader of the window, in Russian.
std::string_view MethodTitle(Method method);

// Every step below leaves T alone, as the window's integrator does; the caller advances it.
// The state vector keeps the layout of the run state: positions in Y[1..4], their velocities
// in Y[5..8], so Dif[5..8] are the accelerations.

// Semi-implicit (symplectic) Euler: the velocities take the acceleration at the start of the
// step, the positions then move with the new velocities. One evaluation.
template <typename Evaluate>
void StepSymplecticEuler(RunState& s, Evaluate&& evaluate) {
    s.Tc = s.T;
    evaluate(s);
    for (int i = 5; i <= 8; ++i) s.Y[i] = s.h * s.Dif[i] + s.Y[i];
    for (int i = 1; i <= 4; ++i) s.Y[i] = s.h * s.Y[i + 4] + s.Y[i];
}

// Velocity Verlet as kick, drift, kick. The evaluation at the end of a step is at the new
// positions and the half-step velocities; when the acceleration does not depend on the
// velocity it is the acceleration at the start of the next step, so that step may reuse Dif
// (haveAcceleration) and costs one evaluation.
template <typename Evaluate>
void StepVerlet(RunState& s, Evaluate&& evaluate, bool haveAcceleration) {
    if (!haveAcceleration) {
        s.Tc = s.T;
        evaluate(s);
    }
    const Real half = s.h / 2;
    for (int i = 5; i <= 8; ++i) s.Y[i] = half * s.Dif[i] + s.Y[i];
    for (int i = 1; i <= 4; ++i) s.Y[i] = s.h * s.Y[i + 4] + s.Y[i];
    s.Tc = s.T + s.h;
    evaluate(s);
    for (int i = 5; i <= 8; ++i) s.Y[i] = half * s.Dif[i] + s.Y[i];
}

// The opening that RK2 and RK4 share: Y0 keeps the state, K1 = h·f(T, Y0), and Dif is left
// holding the derivative at the half step, f(T + h/2, Y0 + K1/2).
template <typename Evaluate>
void EvaluateAtHalfStep(RunState& s, Evaluate&& evaluate) {
    s.Tc = s.T;
    for (int i = 1; i <= 8; ++i) s.Y0[i] = s.Y[i];
    evaluate(s);
    for (int i = 1; i <= 8; ++i) {
        s.K1[i] = s.h * s.Dif[i];
        s.Y[i] = s.K1[i] / 2 + s.Y0[i];
    }
    s.Tc = s.h / 2 + s.T;
    evaluate(s);
}

// The explicit midpoint method (RK2): the derivative at the half step, formed from the
// derivative at the start. Two evaluations; Y0, K1 and K2 are its workspace.
template <typename Evaluate>
void StepRK2(RunState& s, Evaluate&& evaluate) {
    EvaluateAtHalfStep(s, evaluate);
    for (int i = 1; i <= 8; ++i) {
        s.K2[i] = s.h * s.Dif[i];
        s.Y[i] = s.Y0[i] + s.K2[i];
    }
}

// Classical RK4 for the reference solution: the stages of the window's RK4, with the new
// state summed in two parts (Kahan's compensated summation), so that the rounding of millions
// of small increments does not pile up. carry[i] keeps what the last addition lost.
template <typename Evaluate>
void StepRK4Compensated(RunState& s, Evaluate&& evaluate, Real (&carry)[10]) {
    EvaluateAtHalfStep(s, evaluate);
    for (int i = 1; i <= 8; ++i) {
        s.K2[i] = s.h * s.Dif[i];
        s.Y[i] = s.K2[i] / 2 + s.Y0[i];
    }
    evaluate(s);
    for (int i = 1; i <= 8; ++i) {
        s.K3[i] = s.h * s.Dif[i];
        s.Y[i] = s.Y0[i] + s.K3[i];
    }
    s.Tc = s.T + s.h;
    evaluate(s);
    for (int i = 1; i <= 8; ++i) {
        s.K4[i] = s.h * s.Dif[i];
        const Real increment = (2 * s.K2[i] + s.K1[i] + 2 * s.K3[i] + s.K4[i]) / 6 + carry[i];
        s.Y[i] = s.Y0[i] + increment;
        carry[i] = increment - (s.Y[i] - s.Y0[i]);
    }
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

// Takes one accepted step, no longer than limit (> 0), trying shorter steps after a rejected
// one; the step taken is left in s.h. Y0 holds the state at the start of the step.
template <typename Evaluate>
DopriStep StepDopri5(RunState& s, Evaluate&& evaluate, Dopri5& d, Real limit) {
    // The tableau of Dormand and Prince (1980). The seventh stage is at the new state, so its
    // derivative begins the next step.
    static constexpr double c[7] = {0, 1.0 / 5, 3.0 / 10, 4.0 / 5, 8.0 / 9, 1, 1};
    static constexpr double a[7][6] = {
        {},
        {1.0 / 5},
        {3.0 / 40, 9.0 / 40},
        {44.0 / 45, -56.0 / 15, 32.0 / 9},
        {19372.0 / 6561, -25360.0 / 2187, 64448.0 / 6561, -212.0 / 729},
        {9017.0 / 3168, -355.0 / 33, 46732.0 / 5247, 49.0 / 176, -5103.0 / 18656},
        {35.0 / 384, 0, 500.0 / 1113, 125.0 / 192, -2187.0 / 6784, 11.0 / 84}};
    // Fifth- minus fourth-order weights.
    static constexpr double e[7] = {71.0 / 57600,      0,          -71.0 / 16695, 71.0 / 1920,
                                    -17253.0 / 339200, 22.0 / 525, -1.0 / 40};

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
    bool rejectedBefore = false;
    const Real end = s.T + limit;
    for (;;) {
        const Real h = d.h < limit ? d.h : limit;
        // At T = 0 any step is told apart from T; the span's end is what it must move towards.
        if (s.T + h == s.T || end + h == end) return DopriStep::StepTooSmall;
        for (int stage = 1; stage < 7; ++stage) {
            for (int i = 1; i <= 8; ++i) {
                Real sum = 0;
                for (int j = 0; j < stage; ++j)
                    if (a[stage][j] != 0) sum = sum + a[stage][j] * d.k[j][i];
                s.Y[i] = s.Y0[i] + h * sum;
            }
            s.Tc = s.T + c[stage] * h;
            evaluate(s);
            ++d.evaluations;
            for (int i = 1; i <= 8; ++i) d.k[stage][i] = s.Dif[i];
        }
        // The error of the step in units of the tolerance, as a root mean square over the
        // components that have moved at all. The step control's own arithmetic: a ratio far
        // above 1 only says "reject", so it is capped where its square cannot overflow.
        Real sum = 0;
        int count = 0;
        for (int i = 1; i <= 8; ++i) {
            Real size = d.size[i];
            if (Abs(s.Y[i]) > size) size = Abs(s.Y[i]);
            if (size == 0) continue;
            const Real scale = d.tolerance * size;
            if (scale == 0) return DopriStep::ErrorScaleUnderflow;
            Real estimate = 0;
            for (int j = 0; j < 7; ++j)
                if (e[j] != 0) estimate = estimate + e[j] * d.k[j][i];
            const double ratio = std::fabs((h * estimate).value() / scale.value());
            const Real capped = std::isfinite(ratio) && ratio < 1e100 ? ratio : 1e100;
            sum = sum + capped * capped;
            ++count;
        }
        const Real error = count > 0 ? Sqrt(sum / count) : Real(0);
        // The usual controller: a safety factor, and at most a fivefold change either way.
        Real factor = 5;
        if (error > 0) factor = 0.9 * Power(error, -0.2);
        if (factor > 5) factor = 5;
        if (factor < 0.2) factor = 0.2;
        if (error <= 1) {
            // After a rejection the step is not lengthened again at once.
            if (rejectedBefore && factor > 1) factor = 1;
            for (int i = 1; i <= 8; ++i) d.k[0][i] = d.k[6][i];
            s.h = h;
            d.h = h * factor;
            return DopriStep::Taken;
        }
        for (int i = 1; i <= 8; ++i) s.Y[i] = s.Y0[i];
        ++d.rejected;
        rejectedBefore = true;
        d.h = h * factor;
    }
}

}  // namespace velmot
