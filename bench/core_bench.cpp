// The cost of one solution step and of the number conversions.
//
// Our guarded RK4 step (Integrate on the run state, on the window-less panel whose reads are
// bound when the step is compiled, as in a run without a window) is measured beside two peers
// on plain doubles: Boost.Odeint's runge_kutta4 stepping the same equations, whose system reads
// the same panel selections on every evaluation and leaves the same by-products; and the lean
// kernel (lean_kernel.h), the same formulas inline with the options read once, bit for bit our
// results. BM_StepRatio runs the three, and in two coordinates the libm floor (the step's calls
// of the mathematics library alone), in alternating batches, so that clock changes hit them
// alike, each batch a plain loop; it reports ours/odeint, ours/lean and ours/floor as counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <bit>
#include <boost/numeric/odeint.hpp>
#include <chrono>
#include <cmath>
#include <cstdint>
#if defined(__SSE2__)
#include <immintrin.h>
#endif
#include <random>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "core/run_state.h"
#include "lean_kernel.h"
#include "plain_equations.h"
#include "support/test_panel.h"
#include "support/window_step.h"

namespace velmot {
namespace {

using bench::PlainSystem;
using bench::State;

// Odeint takes the system by value; this keeps the by-products in one place.
struct SystemRef {
    PlainSystem* system;
    void operator()(const State& y, State& d, double t) const { system->Evaluate(y, d, t); }
};

// One experiment set up twice: on the run state for our stepper, and on plain doubles for odeint.
struct StepPair {
    TestPanel panel;
    RunState s;
    PlainSystem plain;
    State x{};
    double t = 0, h = 0;
    boost::numeric::odeint::runge_kutta4<State> rk4;
    boost::numeric::odeint::euler<State> euler;
    bench::LeanKernel lean;

    void CopyToPlain() {
        plain.Take(s, panel, x);
        lean.Take(s, panel);
        t = s.T.value();
        h = s.h.value();
    }

    void OurStep() {
        WindowStep(s, panel);
        s.T = s.T + s.h;
    }

    void OdeintStep() {
        if (panel.Ticked(Check1))
            euler.do_step(SystemRef{&plain}, x, t, h);
        else
            rk4.do_step(SystemRef{&plain}, x, t, h);
        t += h;
    }

    void LeanStep() { lean.Step(); }
};

// Whether the lean kernel's Y and T are ours to the bit after 10^4 steps of the set-up.
template <typename SetUp>
bool LeanKeepsToOurs(SetUp setUp) {
    StepPair e;
    setUp(e);
    for (int i = 0; i < 10000; ++i) {
        e.OurStep();
        e.LeanStep();
    }
    for (int i = 1; i <= 8; ++i)
        if (std::bit_cast<std::uint64_t>(e.s.Y[i].value()) !=
            std::bit_cast<std::uint64_t>(e.lean.Y()[i - 1]))
            return false;
    return e.s.T.value() == e.lean.T();
}

// The electron of a hydrogen-like atom about a recoiling proton, with the Lorentz mass, at the
// window's default step.
void SetUpAtom(StepPair& e) {
    SetConstants(e.s);
    e.panel.Select(Option2);
    e.panel.Select(Option6);
    e.panel.Select(Option10);
    e.panel.Tick(Check3);
    e.panel.Tick(Check4);
    e.s.F0 = 0;
    e.s.w0 = 1;
    e.s.k = 1;
    e.s.h = 5e-19;
    e.s.mc = e.s.m;
    e.s.Y[3] = 1e-10;  // R0
    e.s.Y[8] = 1.5e6;  // V0, across the line to the proton
    e.CopyToPlain();
}

// The shipped hydrogen example's orbit (n = 1): Coulomb's law alone, the proton held, the rest
// mass.
void SetUpHydrogen(StepPair& e) {
    SetConstants(e.s);
    e.panel.Select(Option2);
    e.panel.Select(Option6);
    e.panel.Select(Option10);
    e.s.F0 = 0;
    e.s.w0 = 1;
    e.s.k = 2.304E-28;
    e.s.h = 5e-19;
    e.s.mc = e.s.m;
    e.s.Y[3] = 1.01755155356081E-10;  // R0
    e.s.Y[8] = 1576579.12327462;      // V0
    e.CopyToPlain();
}

// A unit mass on a unit spring, a thousand steps per period.
void SetUpSpring(StepPair& e) {
    SetConstants(e.s);
    e.panel.Select(Option1);
    e.panel.Select(Option6);
    e.panel.Select(Option9);
    e.s.F0 = 0;
    e.s.w0 = 1;
    e.s.k = 1;
    e.s.mc = 1;
    e.s.h = 2 * std::acos(-1.0) / 1000;
    e.s.Y[3] = 1;
    e.CopyToPlain();
}

using SetUp = void (*)(StepPair&);

void BM_StepOurs(benchmark::State& state, SetUp setUp) {
    StepPair e;
    setUp(e);
    for (auto _ : state) {
        e.OurStep();
        benchmark::DoNotOptimize(e.s.Y);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_StepOdeint(benchmark::State& state, SetUp setUp) {
    StepPair e;
    setUp(e);
    for (auto _ : state) {
        e.OdeintStep();
        benchmark::DoNotOptimize(e.x);
    }
    state.SetItemsProcessed(state.iterations());
}

// The floor of a hydrogen step: the calls of the mathematics library that its four evaluations
// make, and nothing else. Each evaluation takes the arc tangent of Ry/Rx and the sine and
// cosine of the angle formed from it. The acceleration an evaluation forms from them moves the
// velocities of the next stage state and through them the positions of the one after, so the
// calls stand on two chains, the evaluations taking turns, as in the step. Here each link is a
// bitwise and-or with a zero (two cycles) onto the orbit's own values: Ry/Rx and the angle of a
// circular orbit sampled at 4096 points, so the calls take the step's arguments and the time is
// theirs.
class LibmFloor {
  public:
    LibmFloor() {
        for (std::size_t i = 0; i < ratios_.size(); ++i) {
            angles_[i] = (static_cast<double>(i) + 0.5) * std::acos(-1.0) / 2048;
            ratios_[i] = std::tan(angles_[i]);
        }
    }

    [[gnu::always_inline]] inline void Step() {
        for (int j = 0; j < 4; ++j) {
            double& link = links_[j % 2];
            const double a = std::atan(Linked(ratios_[next_], link));
            const double angle = Linked(angles_[next_], a);
            const double cosine = std::cos(angle), sine = std::sin(angle);
            link = cosine + sine;
            next_ = (next_ + 1) % ratios_.size();
        }
    }

  private:
    // x, depending on after in the processor's eyes, its value untouched.
    [[gnu::always_inline]] static inline double Linked(double x, double after) {
#if defined(__SSE2__)
        // A zero the compiler cannot see through, so that the and is made.
        __m128d mask = _mm_setzero_pd();
        asm("" : "+x"(mask));
        const __m128d zero = _mm_and_pd(_mm_set_sd(after), mask);
        return _mm_cvtsd_f64(_mm_or_pd(_mm_set_sd(x), zero));
#else
        return x + after * 0.0;
#endif
    }

    std::array<double, 4096> ratios_{}, angles_{};
    std::size_t next_ = 0;
    double links_[2] = {};
};

constexpr int kBatch = 256;

// Each stepper's batch, a plain loop of its steps, in a function of its own, so that its code
// and its stack frame stay where they are when another stepper's code changes: the lean
// kernel's time moved by 7 % between builds that differed only in our step while its loop was
// compiled into one function with the others'.
[[gnu::noinline]] void OurBatch(StepPair& e) {
    for (int i = 0; i < kBatch; ++i) e.OurStep();
}
[[gnu::noinline]] void OdeintBatch(StepPair& e) {
    for (int i = 0; i < kBatch; ++i) e.OdeintStep();
}
[[gnu::noinline]] void LeanBatch(bench::LeanKernel& kernel) {
    // A local copy, whose address no call can reach, as a run's kernel is.
    bench::LeanKernel lean = kernel;
    for (int i = 0; i < kBatch; ++i) lean.Step();
    kernel = lean;
}
[[gnu::noinline]] void FloorBatch(LibmFloor& floor) {
    LibmFloor calls = floor;
    for (int i = 0; i < kBatch; ++i) calls.Step();
    floor = calls;
}

// Each of the steppers in alternating batches, each batch a plain loop of its steps as a run
// makes them: the lean kernel's state stays in registers through the batch, and none of them
// is made to store anything a step does not store. Counters give ns per step of each (mean),
// ours over each peer from the means, and the median over the batches of ours/odeint,
// ours/lean and ours/floor (the libm calls alone, LibmFloor, in the two-coordinate set-ups),
// which a busy machine disturbs least.
void BM_StepRatio(benchmark::State& state, SetUp setUp) {
    if (!LeanKeepsToOurs(setUp)) {
        state.SkipWithError("the lean kernel and our step differ in a bit");
        return;
    }
    StepPair e;
    setUp(e);
    const bool twoCoordinates = e.panel.Selected(Option2);
    LibmFloor floor;
    using Clock = std::chrono::steady_clock;
    Clock::duration ours{}, odeint{}, lean{}, libm{};
    std::vector<double> overOdeint, overLean, overFloor;
    for (std::vector<double>* v : {&overOdeint, &overLean, &overFloor})
        v->reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        const auto t0 = Clock::now();
        OurBatch(e);
        benchmark::DoNotOptimize(e.s.Y);
        const auto t1 = Clock::now();
        OdeintBatch(e);
        benchmark::DoNotOptimize(e.x);
        const auto t2 = Clock::now();
        LeanBatch(e.lean);
        benchmark::DoNotOptimize(e.lean);
        const auto t3 = Clock::now();
        if (twoCoordinates) FloorBatch(floor);
        benchmark::DoNotOptimize(floor);
        const auto t4 = Clock::now();
        ours += t1 - t0;
        odeint += t2 - t1;
        lean += t3 - t2;
        libm += t4 - t3;
        const auto over = [&t0, &t1](Clock::time_point a, Clock::time_point b) {
            return static_cast<double>((t1 - t0).count()) / static_cast<double>((b - a).count());
        };
        overOdeint.push_back(over(t1, t2));
        overLean.push_back(over(t2, t3));
        if (twoCoordinates) overFloor.push_back(over(t3, t4));
    }
    // All have stepped the same equations from the same start: their points must agree.
    const double size = std::hypot(e.x[2], e.x[3]);
    if (!(std::hypot(e.s.Y[3].value() - e.x[2], e.s.Y[4].value() - e.x[3]) <= 1e-6 * size))
        state.SkipWithError("the two steppers disagree");
    const double steps = static_cast<double>(state.iterations()) * kBatch;
    const auto ns = [](Clock::duration d) {
        return std::chrono::duration<double, std::nano>(d).count();
    };
    const auto median = [](std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    };
    state.counters["ours_ns"] = ns(ours) / steps;
    state.counters["odeint_ns"] = ns(odeint) / steps;
    state.counters["lean_ns"] = ns(lean) / steps;
    state.counters["ratio"] = ns(ours) / ns(odeint);
    state.counters["over_lean"] = ns(ours) / ns(lean);
    state.counters["median_ratio"] = median(overOdeint);
    state.counters["median_over_lean"] = median(overLean);
    if (twoCoordinates) {
        state.counters["floor_ns"] = ns(libm) / steps;
        state.counters["median_over_floor"] = median(overFloor);
    }
}

BENCHMARK_CAPTURE(BM_StepRatio, Hydrogen, SetUpHydrogen);
BENCHMARK_CAPTURE(BM_StepOurs, Atom, SetUpAtom);
BENCHMARK_CAPTURE(BM_StepOdeint, Atom, SetUpAtom);
BENCHMARK_CAPTURE(BM_StepRatio, Atom, SetUpAtom);
BENCHMARK_CAPTURE(BM_StepOurs, Spring, SetUpSpring);
BENCHMARK_CAPTURE(BM_StepOdeint, Spring, SetUpSpring);
BENCHMARK_CAPTURE(BM_StepRatio, Spring, SetUpSpring);

// Values of every size the readouts and the log show, and their texts.
std::vector<double> SampleValues() {
    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-300, 300);
    std::vector<double> values(1024);
    for (double& v : values) v = mantissa(random) * std::pow(10.0, exponent(random));
    for (std::size_t i = 0; i < values.size(); i += 2) values[i] = -values[i];
    return values;
}

NumberLocale LocaleOf(int comma) {
    return comma ? NumberLocale{",", "\xC2\xA0"} : NumberLocale{".", ","};
}

void BM_FormatReal(benchmark::State& state) {
    const NumberLocale locale = LocaleOf(static_cast<int>(state.range(0)));
    std::vector<Real> values;
    for (double v : SampleValues()) values.emplace_back(v);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatReal(values[i], locale));
        i = (i + 1) % values.size();
    }
}
BENCHMARK(BM_FormatReal)->Arg(0)->Arg(1);

void BM_ParseReal(benchmark::State& state) {
    const NumberLocale locale = LocaleOf(static_cast<int>(state.range(0)));
    std::vector<std::string> texts;
    for (double v : SampleValues()) texts.push_back(FormatReal(v, locale).str());
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseReal(texts[i], locale));
        i = (i + 1) % texts.size();
    }
}
BENCHMARK(BM_ParseReal)->Arg(0)->Arg(1);

}  // namespace
}  // namespace velmot
