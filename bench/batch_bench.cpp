// Runs without a window, side by side with what they are measured against.
//
// The run: the calculator's hydrogen orbit (two coordinates, Coulomb, RK4) with NC = NCfile =
// 1000 and records on, 10^6 steps. In one benchmark, in alternating rounds:
//   batch           the batch run: Start, then the window's step cycle tick after tick on the
//                   window-less panel, a display step and a record every 1000 steps
//   nodisplay_panel the same run's SolveStep with the display counter held below NC, on the
//                   same panel: integration, the five box reads, the chart sweep, the tracking
//   nodisplay_window the same on the real window (offscreen)
//   odeint          Boost.Odeint's integrate_n_steps with runge_kutta4 on the same equations
// Then 15 set-ups on 15 threads against one, and the resident memory over 10^7 steps.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <boost/numeric/odeint.hpp>
#include <chrono>
#include <fstream>
#include <memory>

#include "batch/batch_pool.h"
#include "control/main_window.h"
#include "control/setup_apply.h"
#include "plain_equations.h"
#include "support/allocation_counter.h"
#include "support/setups.h"

namespace velmot {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::uint64_t kSteps = 1000000;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The calculator's orbit for n = 1, k = 2, shown and recorded every 1000 steps.
Setup Hydrogen() {
    Setup setup = testing::HydrogenSetup();
    setup.checks[Check2] = true;
    setup.texts[Text15] = "1000";
    setup.texts[Text17] = "1000";
    return setup;
}

SetupReading Reading(const Setup& setup) {
    SetupReading reading;
    reading.setup = setup;
    return reading;
}

struct Dir {
    QTemporaryDir dir;
    std::string File(const char* name) const {
        return QDir(dir.path()).filePath(name).toStdString();
    }
};

// The whole batch run as RunJob makes it: the window's load, the set-up, Start, the steps and
// the box texts. The seconds it took, or a negative number when it failed; `allocations` gets
// those of the steps after the first two display steps.
double BatchRunSeconds(const Setup& setup, const std::string& log, long& allocations) {
    std::remove(log.c_str());
    const Clock::time_point t0 = Clock::now();
    BatchRun run(log, NumberLocale{});
    run.Load(Reading(setup), "hydrogen");
    run.Start();
    // The first display step gives each readout box its first long text: that is allocated
    // once. From the second on nothing is.
    std::uint64_t taken = run.Steps(2000);
    const long before = testing::Allocations();
    taken += run.Steps(kSteps - 2000);
    allocations = testing::Allocations() - before;
    benchmark::DoNotOptimize(run.BoxLines());
    const Clock::time_point t1 = Clock::now();
    return run.messages().empty() && taken == kSteps ? Seconds(t1 - t0) : -1;
}

// 10^6 steps of a run started as the batch starts it, on its panel or on the window, with the
// display counter held below NC.
double NoDisplaySeconds(Experiment& experiment) {
    RunState& s = experiment.state;
    const Clock::time_point t0 = Clock::now();
    for (std::uint64_t i = 0; i < kSteps; ++i) {
        s.ShowCount = 1;
        experiment.SolveStep();
    }
    return Seconds(Clock::now() - t0);
}

// The peer: the same equations on plain doubles, from the run's initial state.
struct Peer {
    bench::PlainSystem plain;
    bench::State x{};

    Peer(const RunState& s, const Panel& panel) { plain.Take(s, panel, x); }
};

double OdeintSeconds(const RunState& start, const Panel& panel, bench::State& end) {
    Peer peer(start, panel);
    boost::numeric::odeint::runge_kutta4<bench::State> rk4{};
    auto system = [&peer](const bench::State& y, bench::State& d, double t) {
        peer.plain.Evaluate(y, d, t);
    };
    const Clock::time_point t0 = Clock::now();
    boost::numeric::odeint::integrate_n_steps(boost::ref(rk4), system, peer.x, 0.0, start.h.value(),
                                              kSteps);
    const double seconds = Seconds(Clock::now() - t0);
    end = peer.x;
    return seconds;
}

void BM_MillionStepsSideBySide(benchmark::State& state) {
    const Setup setup = Hydrogen();
    Dir dir;
    const std::string log = dir.File("batch.dat");

    // The non-display runs: started as the batch starts, NC as large as the box takes.
    Setup quiet = setup;
    quiet.texts[Text15] = "32767";
    BatchRun panelRun(dir.File("panel.dat"), NumberLocale{});
    panelRun.Load(Reading(quiet), "hydrogen");
    panelRun.Start();
    MainWindow window(dir.File("window.dat"));
    window.messageHook = [&state](std::string_view) { state.SkipWithError("a message came"); };
    LoadSetup(Reading(quiet), "hydrogen", window, window.experiment());
    window.experiment().Start();
    window.timer().stop();
    const RunState start = panelRun.experiment().state;

    double batch = 0, panel = 0, onWindow = 0, odeint = 0;
    bench::State peerEnd{};
    long allocations = 0;
    for (auto _ : state) {
        const double b = BatchRunSeconds(setup, log, allocations);
        if (b < 0) {
            state.SkipWithError("the batch run did not go through");
            return;
        }
        batch += b;
        panel += NoDisplaySeconds(panelRun.experiment());
        onWindow += NoDisplaySeconds(window.experiment());
        odeint += OdeintSeconds(start, panelRun.panel(), peerEnd);
    }
    if (!panelRun.messages().empty()) {
        state.SkipWithError("the non-display run failed");
        return;
    }
    // The peer's orbit keeps to the run's: after 10^6 steps the electron is where ours is.
    BatchRun check(dir.File("check.dat"), NumberLocale{});
    check.Load(Reading(quiet), "hydrogen");
    check.Start();
    NoDisplaySeconds(check.experiment());
    const RunState& end = check.experiment().state;
    const double r = std::hypot(end.Y[3].value(), end.Y[4].value());
    if (!(std::hypot(end.Y[3].value() - peerEnd[2], end.Y[4].value() - peerEnd[3]) <= 1e-6 * r))
        state.SkipWithError("the peer's orbit and ours disagree");
    // A record every 1000 steps: the header and 1000 records.
    std::ifstream file(log);
    const long lines = std::count(std::istreambuf_iterator<char>(file), {}, '\n');
    if (lines != 1 + static_cast<long>(kSteps / 1000)) state.SkipWithError("records missing");

    const double n = static_cast<double>(state.iterations()) * kSteps;
    state.counters["batch_steps_per_s"] = n / batch;
    state.counters["nodisplay_panel_steps_per_s"] = n / panel;
    state.counters["nodisplay_window_steps_per_s"] = n / onWindow;
    state.counters["odeint_steps_per_s"] = n / odeint;
    state.counters["batch_over_nodisplay_window"] = batch / onWindow;
    state.counters["batch_over_nodisplay_panel"] = batch / panel;
    state.counters["batch_over_odeint"] = batch / odeint;
    // Over the last 998,000 steps of the last run, displays and records included.
    state.counters["allocations_in_steps"] = static_cast<double>(allocations);
    if (allocations != 0) state.SkipWithError("the steps allocated");
}
BENCHMARK(BM_MillionStepsSideBySide)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same run's set-up 15 times on 15 threads against once on one: the throughput ratio.
void BM_FifteenAtOnce(benchmark::State& state) {
    const Setup setup = Hydrogen();
    Dir dir;
    auto jobs = [&](int count) {
        std::vector<BatchJob> list;
        for (int i = 0; i < count; ++i) {
            const std::string log = dir.File(("run" + std::to_string(i) + ".dat").c_str());
            std::remove(log.c_str());
            list.push_back({"run" + std::to_string(i), Reading(setup), log});
        }
        return list;
    };
    auto seconds = [&](int count) {
        const Clock::time_point t0 = Clock::now();
        BatchPool pool(jobs(count), kSteps, NumberLocale{}, static_cast<unsigned>(count));
        for (std::size_t i = 0; i < pool.size(); ++i) {
            while (!pool.WaitFor(i, std::chrono::seconds(1))) {
            }
            if (pool.outcome(i).status != 0) return -1.0;
        }
        return Seconds(Clock::now() - t0);
    };
    double one = 0, fifteen = 0;
    for (auto _ : state) {
        const double a = seconds(1), b = seconds(15);
        if (a < 0 || b < 0) {
            state.SkipWithError("a run did not go through");
            return;
        }
        one += a;
        fifteen += b;
    }
    const double n = static_cast<double>(state.iterations()) * kSteps;
    state.counters["one_steps_per_s"] = n / one;
    state.counters["fifteen_steps_per_s"] = 15 * n / fifteen;
    state.counters["speedup"] = 15 * one / fifteen;
    state.counters["cores"] = std::thread::hardware_concurrency();
}
BENCHMARK(BM_FifteenAtOnce)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// One run of 10^7 steps, a display step and a record every 1000: the resident memory after
// 10^6 steps and after 10^7.
void BM_MemoryOverTenMillionSteps(benchmark::State& state) {
    const Setup setup = Hydrogen();
    Dir dir;
    long at1 = 0, at10 = 0, peak = 0;
    for (auto _ : state) {
        BatchRun run(dir.File("memory.dat"), NumberLocale{});
        run.Load(Reading(setup), "hydrogen");
        run.Start();
        for (int million = 1; million <= 10; ++million) {
            run.Steps(kSteps);
            const long rss = ResidentKilobytes();
            if (million == 1) at1 = rss;
            peak = std::max(peak, rss);
        }
        at10 = ResidentKilobytes();
        if (!run.messages().empty() || run.step() != 10 * kSteps) {
            state.SkipWithError("the run did not go through");
            return;
        }
    }
    state.counters["rss_kB_at_1e6"] = static_cast<double>(at1);
    state.counters["rss_kB_at_1e7"] = static_cast<double>(at10);
    state.counters["rss_kB_peak"] = static_cast<double>(peak);
    state.counters["growth_kB"] = static_cast<double>(at10 - at1);
}
BENCHMARK(BM_MemoryOverTenMillionSteps)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace velmot
