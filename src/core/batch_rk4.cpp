#include "core/batch_rk4.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "core/bit_cast.h"
#include "core/derivatives.h"
#include "core/equations_of_motion.h"
#include "core/failure.h"
#include "core/integrator.h"
#include "core/store_pair.h"

namespace velmot {
namespace {

using namespace integrator_detail;

// The electron's velocity at a stage state, Y[7] and Y[8].
struct ElectronVelocity {
    Real x, y;
};

inline double PlainOf(double x) {
    return x;
}
inline double PlainOf(Real x) {
    return x.value();
}

// The derivative d at the state y and the time tc, as Evaluate forms it in one coordinate, with
// the quantities in q (the run state itself at the step's last evaluation). d keeps what it
// held where no evaluation writes it, as Dif does.
template <typename Q>
[[gnu::always_inline]] inline void EvaluateAt(const RunState& s, const Real (&y)[10],
                                              const Real& tc, Real (&d)[10], Q& q,
                                              const BatchPanel& panel) {
    if (panel.Selected(Option1)) equations::OneCoordinate<true>(s, y, tc, d, q, panel);
}

// Calls f(C{}) for each formed component i (Formed), C being std::integral_constant<int, i>: a
// component's index is then a constant where the body is compiled, so that the compiler can keep
// each component of the step's arrays in a register of its own.
template <bool Held, typename F>
[[gnu::always_inline]] inline void ForFormed(F f) {
    constexpr auto formed = Formed<Held>();
    [&]<std::size_t... J>(std::index_sequence<J...>) {
        (f(std::integral_constant<int, formed[J]>{}), ...);
    }
    (std::make_index_sequence<formed.size()>{});
}

// The formed components of x stored into a, each pair by one store (StorePair): the next
// step reads them in pairs.
template <bool Held, typename N>
[[gnu::always_inline]] inline void Store(Real (&a)[10], const N (&x)[10]) {
    ForFormed<Held>([&](auto i) {
        if constexpr (i % 2 == 1) StorePair(a[i], PlainOf(x[i]), PlainOf(x[i + 1]));
    });
}

// With the proton held, its increments: the zero of the step's sign, h * 0.
template <bool Held>
[[gnu::always_inline]] inline void StoreProtonZeros(Real (&a)[10], double zero) {
    if constexpr (Held) {
        StorePair(a[1], zero, zero);
        StorePair(a[5], zero, zero);
    }
}

// One stage's loop over the formed components, as Components forms it on plain doubles:
// body(i, k, y) forms the increment k[i] and the stage state next[i]. Where a stage state is
// not finite the guarded loop would fail, so this one fails too (and the step is taken again).
// The test is AllFinite's, made as each state is formed: the loop of AllFinite after the
// stage made the hydrogen atom's step 5 % longer.
template <bool Held, typename Body>
[[gnu::always_inline]] inline void FormStage(double (&k)[10], double (&next)[10], Body body) {
    std::uint64_t bits = 0;
    ForFormed<Held>([&](auto i) {
        body(i, k[i], next[i]);
        bits |= BitCast<std::uint64_t>(next[i] * 0.0);  // 0 when finite, else not a number
    });
    if ((bits << 1) != 0) [[unlikely]]
        Fail();
}

// A stage whose states go on in the step's own array.
template <bool Held, typename Body>
[[gnu::always_inline]] inline void Stage(double (&k)[10], Real (&y)[10], Body body) {
    double next[10];
    FormStage<Held>(k, next, body);
    ForFormed<Held>([&](auto i) { y[i] = Real::Finite(next[i]); });
}

template <bool Held>
void Rk4InRegisters(RunState& s, const BatchPanel& panel) {
    const double h = s.h.value();
    const double zero = h * 0.0;
    Real y0[10], y[10], d[10];
    ForFormed<false>([&](auto i) {
        y0[i] = s.Y[i];
        y[i] = s.Y[i];
        d[i] = s.Dif[i];
    });
    Store<false>(s.Y0, y0);
    equations::Quantities1 q;
    double k1[10], k2[10], k3[10], k4[10];
    const auto store = [zero](Real(&to)[10], const double(&k)[10]) {
        Store<Held>(to, k);
        StoreProtonZeros<Held>(to, zero);
    };
    const auto half = [&](int i, double& k, double& next) {
        HalfStage(h, d[i].value(), y0[i].value(), k, next);
    };

    EvaluateAt(s, y0, s.T, d, q, panel);
    Stage<Held>(k1, y, half);
    store(s.K1, k1);
    const Real middle = s.h / 2 + s.T;
    EvaluateAt(s, y, middle, d, q, panel);
    Stage<Held>(k2, y, half);
    store(s.K2, k2);
    EvaluateAt(s, y, middle, d, q, panel);
    Stage<Held>(k3, y, [&](int i, double& k, double& next) {
        WholeStage(h, d[i].value(), y0[i].value(), k, next);
    });
    store(s.K3, k3);
    const Real end = s.T + s.h;
    EvaluateAt(s, y, end, d, s, panel);
    Stage<Held>(k4, y, [&](int i, double& k, double& next) {
        k = h * d[i].value();
        next = Rk4Increment(k1[i], k2[i], k3[i], k) + y0[i].value();
    });
    store(s.K4, k4);
    Store<Held>(s.Y, y);
    Store<false>(s.Dif, d);
    s.Tc = end;
}

// One stage's loop in two coordinates over the formed components, as Components forms it on
// plain doubles: body(i, k, y) forms the increment k of K[i] and the stage state y of Y[i].
// Stored, each pair by one store as the evaluations read them, when every stage state is finite;
// otherwise the guarded loop would fail, so this one fails too (and the step is taken again).
// Returns the electron's velocity at the stage state, for the next evaluation.
template <bool Held, typename Body>
[[gnu::always_inline]] inline ElectronVelocity StageOnRunState(RunState& s, Real (&K)[10],
                                                               double zero, Body body) {
    double k[10], next[10];
    FormStage<Held>(k, next, body);
    Store<Held>(K, k);
    StoreProtonZeros<Held>(K, zero);
    Store<Held>(s.Y, next);
    return {Real::Finite(next[7]), Real::Finite(next[8])};
}

// The step as written, with every operation guarded: taken again after a step that failed.
void Rk4StepAsWritten(RunState& s, const BatchPanel& panel, bool held) {
    const auto equations = [&panel](RunState& run) { Evaluate(run, panel); };
    if (held)
        Rk4Step<true>(s, equations);
    else
        Rk4Step(s, equations);
}

template <bool Held>
void Rk4TwoCoordinates(RunState& s, const BatchPanel& panel) {
    const double h = s.h.value();
    const double zero = h * 0.0;
    // Dif[i] as the last evaluation left it, the electron's acceleration as it returned it. The
    // evaluation stores Dif in pairs, and a load of the second of a pair alone is not taken
    // from such a store in flight (it waits until the store reaches the cache, a stall on the
    // chain to the next stage: the atom's step 3 % longer), so each pair is loaded whole.
    const auto dif = [&s](int i, const ElectronAcceleration& a) {
        if (i == 7) return a.x.value();
        if (i == 8) return a.y.value();
        const int first = i - (i + 1) % 2;
        RealPair pair;
        std::memcpy(&pair, &s.Dif[first], sizeof pair);
#if defined(__SSE2__)
        // Kept whole: the compiler would otherwise load the one component alone.
        asm("" : "+x"(pair));
#endif
        return pair[i - first];
    };
    const auto half = [&](const ElectronAcceleration& a) {
        return [&s, &dif, &a, h](int i, double& k, double& next) {
            HalfStage(h, dif(i, a), s.Y0[i].value(), k, next);
        };
    };

    s.Tc = s.T;
    for (int i = 1; i <= 8; ++i) s.Y0[i] = s.Y[i];
    ElectronAcceleration a = Diffur2StageAt(s, panel, s.Y[7], s.Y[8]);
    ElectronVelocity v = StageOnRunState<Held>(s, s.K1, zero, half(a));
    s.Tc = s.h / 2 + s.T;
    a = Diffur2StageAt(s, panel, v.x, v.y);
    v = StageOnRunState<Held>(s, s.K2, zero, half(a));
    a = Diffur2StageAt(s, panel, v.x, v.y);
    v = StageOnRunState<Held>(s, s.K3, zero, [&](int i, double& k, double& next) {
        WholeStage(h, dif(i, a), s.Y0[i].value(), k, next);
    });
    s.Tc = s.T + s.h;
    a = Diffur2At(s, panel, v.x, v.y);
    StageOnRunState<Held>(s, s.K4, zero, [&](int i, double& k, double& next) {
        k = h * dif(i, a);
        next = Rk4Increment(s.K1[i].value(), s.K2[i].value(), s.K3[i].value(), k) + s.Y0[i].value();
    });
}

}  // namespace

void Rk4StepTwoOnBatchPanel(RunState& s, const BatchPanel& panel, bool held) {
    const Real startAlfa = s.Alfa;
    try {
        if (held)
            Rk4TwoCoordinates<true>(s, panel);
        else
            Rk4TwoCoordinates<false>(s, panel);
    } catch (const Failure&) {
        // From the same start the step as written makes the same operations on the same values,
        // so it fails at the same one and leaves what it leaves. The start is Y, which Y0 holds
        // from the step's first statement on, and the angle, which an evaluation reads before
        // forming it and a stage evaluation before the failure may have formed anew.
        for (int i = 1; i <= 8; ++i) s.Y[i] = s.Y0[i];
        s.Alfa = startAlfa;
        Rk4StepAsWritten(s, panel, held);
    }
}

void Rk4StepOnBatchPanel(RunState& s, const BatchPanel& panel, bool held) {
    try {
        if (held)
            Rk4InRegisters<true>(s, panel);
        else
            Rk4InRegisters<false>(s, panel);
    } catch (const Failure&) {
        // Nothing of the start is lost: the step has stored nothing but Y0 (Y as it was) and
        // increments that the step taken again forms afresh before it can fail.
        Rk4StepAsWritten(s, panel, held);
    }
}

}  // namespace velmot
