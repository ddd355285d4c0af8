// The shipped hydrogen example (examples/hydrogen-n1.velmot: a display step at every step,
// records off) run as `--batch FILE --steps 1000000` runs it, as shipped, with `--csv`, and with
// displays and records every 1000 steps; beside the two peers on the same equations over the same
// 10^6 steps: Boost.Odeint's integrate_n_steps with runge_kutta4, and the lean kernel. In
// alternating rounds; the counters are the medians of each over the rounds, as M steps a second
// and as a share of Odeint's speed.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <boost/numeric/odeint.hpp>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "batch/batch_pool.h"
#include "lean_kernel.h"
#include "plain_equations.h"
#include "setup/setup_file.h"

namespace velmot {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::uint64_t kSteps = 1000000;

double Seconds(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

double Median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

// One `--batch` job; negative when it did not take every step cleanly. Each round writes its
// CSV as a new file, as a first run does: replacing the last round's 324 MB would charge the
// run with the kernel's freeing of its pages (0.1-0.2 s), which is no step's work.
double JobSeconds(const BatchJob& job) {
    if (!job.csvPath.empty()) std::remove(job.csvPath.c_str());
    const Clock::time_point t0 = Clock::now();
    const BatchOutcome outcome = RunJob(job, kSteps, NumberLocale{}, nullptr);
    const double seconds = Seconds(t0);
    benchmark::DoNotOptimize(outcome.boxes);
    return outcome.status == 0 && outcome.steps == kSteps ? seconds : -1;
}

void BM_ShippedHydrogen(benchmark::State& state) {
    QTemporaryDir dir;
    const auto file = [&dir](const char* name) {
        return QDir(dir.path()).filePath(name).toStdString();
    };
    const SetupReading shipped = ReadSetupFile(VELMOT_EXAMPLES_DIR "/hydrogen-n1.velmot");
    if (!shipped.ok()) {
        state.SkipWithError("the example does not read");
        return;
    }
    SetupReading sparse = shipped;
    sparse.setup.texts[Text15] = "1000";
    sparse.setup.texts[Text17] = "1000";
    sparse.setup.checks[Check2] = true;
    const BatchJob jobs[] = {{"shipped", shipped, file("a.dat")},
                             {"csv", shipped, file("b.dat"), file("b.csv"), "2026-01-01"},
                             {"sparse", sparse, file("c.dat")}};

    // The peers start where Start leaves the run.
    BatchRun started(file("start.dat"), NumberLocale{});
    started.Load(shipped, "hydrogen-n1");
    started.Start();
    const RunState& start = started.experiment().state;

    std::vector<double> times[5];
    bench::State odeintEnd{};
    bench::LeanKernel lean;
    for (auto _ : state) {
        for (int j = 0; j < 3; ++j) {
            const double seconds = JobSeconds(jobs[j]);
            if (seconds < 0) {
                state.SkipWithError("a batch run did not go through");
                return;
            }
            times[j].push_back(seconds);
        }
        bench::PlainSystem plain;
        bench::State x{};
        plain.Take(start, started.panel(), x);
        boost::numeric::odeint::runge_kutta4<bench::State> rk4{};
        auto system = [&plain](const bench::State& y, bench::State& d, double t) {
            plain.Evaluate(y, d, t);
        };
        Clock::time_point t0 = Clock::now();
        boost::numeric::odeint::integrate_n_steps(boost::ref(rk4), system, x, start.T.value(),
                                                  start.h.value(), kSteps);
        times[3].push_back(Seconds(t0));
        odeintEnd = x;

        lean.Take(start, started.panel());
        t0 = Clock::now();
        for (std::uint64_t i = 0; i < kSteps; ++i) lean.Step();
        times[4].push_back(Seconds(t0));
        benchmark::DoNotOptimize(lean);
    }
    // The peers' orbits end where each other's do (the lean kernel is ours to the bit).
    const double r = std::hypot(odeintEnd[2], odeintEnd[3]);
    if (!(std::hypot(lean.Y()[2] - odeintEnd[2], lean.Y()[3] - odeintEnd[3]) <= 1e-6 * r))
        state.SkipWithError("the peers disagree");

    const char* names[] = {"shipped", "csv", "sparse", "odeint", "lean"};
    const double odeint = Median(times[3]);
    for (int j = 0; j < 5; ++j) {
        const double t = Median(times[j]);
        state.counters[std::string(names[j]) + "_Msteps_per_s"] = kSteps / t / 1e6;
        if (j != 3) state.counters[std::string(names[j]) + "_x_odeint_speed"] = odeint / t;
    }
}
BENCHMARK(BM_ShippedHydrogen)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace velmot
