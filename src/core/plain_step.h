#pragma once
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "core/controls.h"
#include "core/derivative_formulas.h"
#include "core/derivatives.h"
#include "core/integrator.h"
#include "core/plain.h"
#include "core/run_state.h"

namespace velmot {

// The step on plain doubles. A guard on every operation costs a sixth of a step; instead the
// step is taken on plain doubles with the processor's exception flags cleared before it, and
// read once after it. The operands of the step are all finite, so its first infinite or
// undefined value raises overflow, division by zero or invalid; a step that raised none formed
// every value exactly as the guarded step forms it, and its results are left in the run state.
// A flagged step leaves nothing: the caller takes it again from its start with the guarded
// code, which fails at the operation where it fails and leaves what it leaves. Underflow and
// inexact results are no failure, and do not count.
//
// Where the flags cannot be read (no SSE on the processor), or a caller has unmasked an
// exception, which would then trap, the step is never taken plain.
namespace plain_step {

#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
inline constexpr bool kFlagsReadable = true;

// MXCSR: the flags are its bits 0 (invalid), 2 (division by zero) and 3 (overflow); bits 0-5
// are every flag, bits 7-12 the masks that keep them from trapping.
inline constexpr std::uint32_t kCounted = 0x0D;
inline constexpr std::uint32_t kAllFlags = 0x3F;
inline constexpr std::uint32_t kAllMasks = 0x1F80;

// Read and written with a memory barrier, so that no load of the run's start and no store of
// its results moves across them.
inline std::uint32_t ReadCsr() {
    std::uint32_t csr;
    asm volatile("stmxcsr %0" : "=m"(csr) : : "memory");
    return csr;
}
inline void WriteCsr(std::uint32_t csr) {
    asm volatile("ldmxcsr %0" : : "m"(csr) : "memory");
}
#else
inline constexpr bool kFlagsReadable = false;
#endif

// The run of a step: the run state's fields that an RK4 or Euler step and its evaluations read
// or form, by the same names, in the number type N, and the named copies of the state vector
// whole (the proton's velocity, which the step does not form, goes through it unchanged).
template <typename N>
struct Run {
    N Y[10], Dif[10], Y0[10], K1[10], K2[10], K3[10], K4[10];
    N h, T, Tc;
    N m, mp, Vc, Pi, k, kqq, F0, w0;
    N Xp, Yp, Xe, Ye, VXe, VYe, Ve, Rx, Ry, Rf, mc, Alfa, Fk, Fw, FkX, FkY;
    N VXp, VYp;
};

// A field of the run state, loaded on its own: the compiler would otherwise load two
// neighbours at once, and a 16-byte load of two values stored apart a moment before (T and h by
// the step cycle, the last step's results by it) waits until both stores have reached the cache.
[[gnu::always_inline]] inline double LoadAlone(Real x) {
    double v = x.value();
#if defined(__SSE2__)
    asm("" : "+x"(v));
#endif
    return v;
}

// What a step reads from the run state: Y, the step, the time, the constants of the equations,
// the mass (one coordinate) and the angle (kept on the vertical through the proton); and the
// proton's velocity, to leave it as it was. Written out field by field: as a loop over a list
// the compiler may keep the loop, which costs a tenth of the step.
template <typename N>
inline void Take(Run<N>& p, const RunState& s) {
    const auto take = [](N& to, Real from) [[gnu::always_inline]] { to = LoadAlone(from); };
    for (int i = 1; i <= 8; ++i) take(p.Y[i], s.Y[i]);
    take(p.h, s.h);
    take(p.T, s.T);
    take(p.m, s.m);
    take(p.mp, s.mp);
    take(p.Vc, s.Vc);
    take(p.Pi, s.Pi);
    take(p.k, s.k);
    take(p.kqq, s.kqq);
    take(p.F0, s.F0);
    take(p.w0, s.w0);
    take(p.mc, s.mc);
    take(p.Alfa, s.Alfa);
    take(p.VXp, s.VXp);
    take(p.VYp, s.VYp);
}

// What the step formed, into the run state: Y, Dif and Tc; RK4's Y0 and increments; the
// quantities of the last evaluation, those of one coordinate or of two.
template <typename N, typename P>
inline void Leave(const Run<N>& p, RunState& s, const P& panel) {
    const auto leave = [](Real& to, N from)
                           [[gnu::always_inline]] { to = Real::Finite(from.value()); };
    const auto leaveArray = [&leave](Real(&to)[10], const N(&from)[10]) [[gnu::always_inline]] {
        for (int i = 1; i <= 8; ++i) leave(to[i], from[i]);
    };
    leaveArray(s.Y, p.Y);
    leaveArray(s.Dif, p.Dif);
    leave(s.Tc, p.Tc);
    if (!panel.Ticked(Check1)) {
        leaveArray(s.Y0, p.Y0);
        leaveArray(s.K1, p.K1);
        leaveArray(s.K2, p.K2);
        leaveArray(s.K3, p.K3);
        leaveArray(s.K4, p.K4);
    }
    if (panel.Selected(Option1) || panel.Selected(Option2)) {
        leave(s.Xe, p.Xe);
        leave(s.Ye, p.Ye);
        leave(s.VXe, p.VXe);
        leave(s.VYe, p.VYe);
        leave(s.Fk, p.Fk);
        leave(s.Fw, p.Fw);
    }
    if (panel.Selected(Option2)) {
        leave(s.Xp, p.Xp);
        leave(s.Yp, p.Yp);
        leave(s.VXp, p.VXp);
        leave(s.VYp, p.VYp);
        leave(s.Ve, p.Ve);
        leave(s.Rx, p.Rx);
        leave(s.Ry, p.Ry);
        leave(s.Rf, p.Rf);
        leave(s.mc, p.mc);
        leave(s.Alfa, p.Alfa);
        leave(s.FkX, p.FkX);
        leave(s.FkY, p.FkY);
    }
}

// The equations of the window-less panel as its evaluations make them (EvaluateOn in
// core/derivatives.h), on the run. The two-coordinate quantities are formed in registers and
// only the last evaluation's are stored, each once: a run's field stored and loaded back at
// once would make the load wait for the store.
template <bool Stage, typename N, typename P>
[[gnu::always_inline]] inline void Evaluate(Run<N>& p, const P& panel) {
    if (panel.Selected(Option1)) derivative_formulas::OneCoordinate(p, panel);
    if (panel.Selected(Option2)) {
        derivative_formulas::StageQuantities<N> q;
        q.Alfa = p.Alfa;
        derivative_formulas::TwoCoordinates<Stage>(p, q, panel);
        p.Alfa = q.Alfa;
        if constexpr (!Stage) {
            p.Xp = q.Xp;
            p.Yp = q.Yp;
            p.Xe = q.Xe;
            p.Ye = q.Ye;
            p.VXe = q.VXe;
            p.VYe = q.VYe;
            p.Ve = q.Ve;
            p.Rx = q.Rx;
            p.Ry = q.Ry;
            p.Rf = q.Rf;
            p.mc = q.mc;
            p.Fk = q.Fk;
            p.Fw = q.Fw;
            p.FkX = q.FkX;
            p.FkY = q.FkY;
        }
    }
}

// Euler's method, or RK4 with its stage evaluations leaving out what the last one forms
// again, on the run.
template <typename N, typename P>
[[gnu::always_inline]] inline void Step(Run<N>& p, const P& panel, bool held) {
    const auto evaluate = [&panel](Run<N>& run)
                              [[gnu::always_inline]] { Evaluate<false>(run, panel); };
    const auto stage = [&panel](Run<N>& run) [[gnu::always_inline]] { Evaluate<true>(run, panel); };
    if (panel.Ticked(Check1))
        EulerStep(p, evaluate);
    else if (held)
        Rk4Step<true>(p, stage, evaluate);
    else
        Rk4Step(p, stage, evaluate);
}

}  // namespace plain_step

// One step of the step cycle's integration (IntegrateStep) on plain doubles, in the number type
// N (Plain; a test's own type may raise a flag where it likes). True when it was clean and its
// results are left in the run state; false, with the run state untouched, when it must be
// taken again with the guarded code.
template <typename N = Plain, typename P>
inline bool PlainStep(RunState& s, const P& panel) {
    using namespace plain_step;
    if constexpr (!kFlagsReadable) {
        return false;
    } else {
        Run<N> p;
        Take(p, s);
        Step(p, panel, HeldProton(s, panel));
        // Every result in memory before the flags are read.
        asm volatile("" : : "r"(&p) : "memory");
        if (const std::uint32_t csr = ReadCsr(); csr & kCounted) [[unlikely]] {
            WriteCsr(csr & ~kAllFlags);
            return false;
        }
        Leave(p, s, panel);
        return true;
    }
}

}  // namespace velmot
