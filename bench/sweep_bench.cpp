// What a sweep's results table costs a run: the hydrogen orbit of the batch benchmarks, 10^5
// steps, run as a sweep row runs it (with the observer that follows its display steps) and as
// --batch runs it (without), in alternating rounds; and the row of the table written after it.
// Shown every step (NC = 1, the observer's worst case) and every 1000 steps.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <chrono>

#include "batch/batch_pool.h"
#include "support/setups.h"
#include "sweep/results_table.h"

namespace velmot {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::uint64_t kSteps = 100000;

void BM_SweepTableShare(benchmark::State& state) {
    Setup setup = testing::HydrogenSetup();
    setup.texts[Text15] = std::to_string(state.range(0));
    SetupReading reading;
    reading.setup = setup;
    QTemporaryDir dir;
    const std::string log = QDir(dir.path()).filePath("run.dat").toStdString();
    double without = 0, with = 0, table = 0;
    std::string rows;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        const BatchOutcome plain = RunJob({"run", reading, log}, kSteps, NumberLocale{});
        const Clock::time_point t1 = Clock::now();
        ResultsObserver observer;
        BatchJob job{"run", reading, log};
        job.observer = &observer;
        const BatchOutcome followed = RunJob(job, kSteps, NumberLocale{});
        const Clock::time_point t2 = Clock::now();
        RowOutcome row;
        row.number = 1;
        row.values = {"1000", "5E-19"};
        row.steps = followed.steps;
        row.results = observer.results();
        rows.clear();
        AppendResultsRow(rows, row, 2);
        const Clock::time_point t3 = Clock::now();
        if (plain.status != 0 || followed.status != 0 || !row.results.shown) {
            state.SkipWithError("a run did not go through");
            return;
        }
        benchmark::DoNotOptimize(rows.data());
        without += std::chrono::duration<double>(t1 - t0).count();
        with += std::chrono::duration<double>(t2 - t1).count();
        table += std::chrono::duration<double>(t3 - t2).count();
    }
    state.counters["observer_share_percent"] = 100 * (with - without) / without;
    state.counters["row_share_percent"] = 100 * table / without;
    state.counters["steps_per_s"] =
        static_cast<double>(state.iterations()) * static_cast<double>(kSteps) / without;
}
BENCHMARK(BM_SweepTableShare)
    ->Arg(1)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

}  // namespace
}  // namespace velmot
