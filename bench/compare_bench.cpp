// The method study: 5 methods at 5 steps (h ... h/16) over 20 revolutions of the calculator's
// hydrogen orbit at the window's default step, against the reference run at h/256, on all
// cores and on one.
#include <benchmark/benchmark.h>

#include "compare/study.h"
#include "support/setups.h"

namespace velmot {
namespace {

void BM_HydrogenStudy(benchmark::State& state) {
    const Setup setup = testing::HydrogenSetup();  // h = 5E-19 s, 811 steps a revolution
    StudyOptions options;
    options.steps = 16221;  // 20 revolutions
    options.halvings = 4;
    options.methods = {Method::Euler, Method::RK4, Method::SymplecticEuler, Method::Verlet,
                       Method::RK2};
    options.threads = static_cast<int>(state.range(0));
    std::int64_t evaluations = 0;
    for (auto _ : state) {
        Study study(setup, options);
        const StudyResult result = study.Run();
        if (!result.failure.empty() || !result.referenceFailure.empty()) {
            state.SkipWithError("the study failed");
            return;
        }
        evaluations = 0;
        for (const RunResult& r : result.runs) evaluations += r.evaluations;
    }
    state.counters["threads"] =
        options.threads > 0 ? options.threads : static_cast<int>(UsableCores());
    // The reference's evaluations come on top: 4 a step at h/256.
    state.counters["evaluations"] = static_cast<double>(evaluations + 4 * 16221 * 256);
}
// 0: one thread per core.
BENCHMARK(BM_HydrogenStudy)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace
}  // namespace velmot
