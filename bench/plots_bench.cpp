// The plots window's cost: opening it on a record of a million display steps, and what it adds
// to the main window's display steps while it follows a run.
//
//   BM_OpenPlotsOnMillionRows   the window made, shown and painted over 10^6 rows of the
//                               hydrogen orbit, with each preset
//   BM_RefreshAsAMillionRowsGrow  a refresh, painting included, as a run grows to 10^6 rows
//   BM_ThinAtTheLimit           the plots' columns thinned once a run reaches their limit
//   BM_DisplayStepWithPlots     the main window's display step (offscreen) with the plots
//                               window closed and open, the two windows stepping in turn; the
//                               open one is refreshed every 40 steps, as its timer does at
//                               1000 steps a second, and that refresh is timed on its own
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include "batch/batch_run.h"
#include "control/main_window.h"
#include "control/run_record.h"
#include "plots/plots_window.h"
#include "support/setups.h"
#include "support/temp_dir.h"
#include "window_scenes.h"

namespace velmot {
namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The calculator's hydrogen orbit with every step a display step.
SetupReading HydrogenEveryStep() {
    SetupReading reading;
    reading.setup = testing::HydrogenSetup();
    // NC = 1, made of one character: g++ 12 wrongly warns (-Wrestrict) on the literal here.
    reading.setup.texts[Text15].emplace(1, '1');
    return reading;
}

// That orbit run without a window for 10^6 steps: the record a long run in the window leaves.
// Made once.
const RunRecord* MillionRows() {
    static std::unique_ptr<RunRecord> record = [] {
        auto r = std::make_unique<RunRecord>();
        const testing::TempDir dir;
        BatchRun run(dir.File("Velmot.dat"), NumberLocale{});
        const SetupReading reading = HydrogenEveryStep();
        if (!run.Load(reading, "hydrogen")) return std::unique_ptr<RunRecord>();
        run.experiment().SetObserver(r.get());
        run.Start();
        if (run.Steps(1000000) != 1000000 || !run.messages().empty())
            return std::unique_ptr<RunRecord>();
        return r;
    }();
    return record.get();
}

void BM_OpenPlotsOnMillionRows(benchmark::State& state) {
    const RunRecord* record = MillionRows();
    if (record == nullptr || record->size() != 1000000) {
        state.SkipWithError("the run of 10^6 display steps failed");
        return;
    }
    const auto preset = static_cast<PlotPreset>(state.range(0));
    std::size_t points = 0;
    for (auto _ : state) {
        auto plots = std::make_unique<PlotsWindow>(*record);
        plots->ApplyPreset(preset);
        plots->show();
        QCoreApplication::processEvents();
        plots->repaint();  // the chart painted with its series
        points = plots->plot().pointsDrawn();
        if (plots->data().size() != record->size()) {
            state.SkipWithError("the window did not take every row");
            return;
        }
        state.PauseTiming();
        plots.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["points_drawn"] = static_cast<double>(points);
}
BENCHMARK(BM_OpenPlotsOnMillionRows)
    ->ArgName("preset")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The plots window following a run up to 10^6 display steps (the hydrogen orbit run without a
// window, a refresh every 1000 rows): what a refresh costs the event loop, the chart's
// painting included, over the first and the last 10^5 rows and at most. While the axes keep
// their room a refresh thins only the new rows, so its cost does not grow with the run.
void BM_RefreshAsAMillionRowsGrow(benchmark::State& state) {
    const auto preset = static_cast<PlotPreset>(state.range(0));
    for (auto _ : state) {
        RunRecord record;
        const testing::TempDir dir;
        BatchRun run(dir.File("Velmot.dat"), NumberLocale{});
        if (!run.Load(HydrogenEveryStep(), "hydrogen")) {
            state.SkipWithError("the set-up did not load");
            return;
        }
        run.experiment().SetObserver(&record);
        run.Start();
        PlotsWindow plots(record);
        plots.ApplyPreset(preset);
        plots.show();
        QCoreApplication::processEvents();
        double first = 0, last = 0, most = 0, lastPoints = 0;
        for (int block = 1; block <= 1000; ++block) {
            if (run.Steps(1000) != 1000) {
                state.SkipWithError("the run failed");
                return;
            }
            const Clock::time_point start = Clock::now();
            plots.Refresh();
            const Clock::time_point points = Clock::now();
            plots.repaint();
            QCoreApplication::processEvents();
            const double ms = Ms(Clock::now() - start);
            if (block <= 100) first += ms / 100;
            if (block > 900) last += ms / 100;
            if (block > 900) lastPoints += Ms(points - start) / 100;
            most = std::max(most, ms);
        }
        if (plots.data().size() != 1000000) {
            state.SkipWithError("the window did not take every row");
            return;
        }
        state.counters["first_1e5_ms"] = first;
        state.counters["last_1e5_ms"] = last;
        state.counters["last_1e5_points_ms"] = lastPoints;  // the refresh without the paint
        state.counters["longest_ms"] = most;
        state.counters["points_drawn"] = static_cast<double>(plots.plot().pointsDrawn());
    }
}
BENCHMARK(BM_RefreshAsAMillionRowsGrow)
    ->ArgName("preset")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

// The plots' columns of a run that reaches their limit (2^20 rows, the run record's size): the
// one Add that thins them, for a line against time (x and y against t, an orbit's swings) and
// for a curve (vx against x). It comes once as the run passes the limit, then each time the
// run has grown by half the limit again (some nine minutes at 1000 steps a second).
void BM_ThinAtTheLimit(benchmark::State& state) {
    const bool curve = state.range(0) == 1;
    const PlotChoice choice = curve ? PlotChoice{Quantity::x, {Quantity::vx}}
                                    : PlotChoice{Quantity::t, {Quantity::x, Quantity::y}};
    RunHead head;
    head.twoCoordinates = true;
    auto row = [](std::size_t i) {
        RunRow r{};
        const double t = static_cast<double>(i) * 5e-19, a = static_cast<double>(i) * 7.7e-3;
        r[kRowT] = t;
        r[kRowXe] = 5.3e-11 * std::cos(a);
        r[kRowYe] = 5.3e-11 * std::sin(a);
        r[kRowVXe] = -2.2e6 * std::sin(a);
        return r;
    };
    double ms = 0;
    std::size_t kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PlotData data;
        data.Choose(choice);
        data.Begin(head);
        for (std::size_t i = 0; i < PlotData::kDefaultLimit; ++i) data.Add(row(i));
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        data.Add(row(PlotData::kDefaultLimit));
        ms = Ms(Clock::now() - start);
        kept = data.size();
    }
    state.counters["ms"] = ms;
    state.counters["rows_kept"] = static_cast<double>(kept);
}
BENCHMARK(BM_ThinAtTheLimit)
    ->ArgName("curve")
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// A shown main window with its log in a temporary folder and its way to the plots.
struct Window {
    const testing::TempDir dir;
    std::unique_ptr<MainWindow> w;
    bool failed = false;

    Window() {
        w = std::make_unique<MainWindow>(dir.File("Velmot.dat"));
        w->messageHook = [this](std::string_view) { failed = true; };
        AttachPlotsWindow(*w);
        w->show();
        QCoreApplication::processEvents();
    }
    void Click(const char* name) { w->findChild<QAbstractButton*>(name)->click(); }
    void Type(const char* box, const char* text) {
        w->findChild<QLineEdit*>(box)->setText(QString::fromUtf8(text));
    }
};

// The two runs of the throughput measurement (window_scenes.h).
constexpr auto Hydrogen = &bench::Hydrogen<Window>;
constexpr auto Spring = &bench::Spring<Window>;
using Scene = void (*)(Window&);

// Both windows take a thousand steps in turn, so that the load of the machine meets both
// alike; the painting (every 16 steps, as the running program paints) is left out of both.
void BM_DisplayStepWithPlots(benchmark::State& state, Scene scene) {
    Window closed, open;
    scene(closed);
    scene(open);
    open.w->findChild<QAction*>("Plots")->trigger();
    auto* plots = open.w->findChild<PlotsWindow*>();
    for (Window* win : {&closed, &open}) {
        win->Click("Command1");
        win->w->timer().stop();
    }
    QCoreApplication::processEvents();
    Clock::duration spent[2]{}, refreshing{};
    long steps = 0, refreshes = 0;
    for (auto _ : state) {
        for (int i = 0; i < 2; ++i) {
            Window& win = i == 0 ? closed : open;
            for (int n = 1; n <= 1000; ++n) {
                const Clock::time_point start = Clock::now();
                win.w->experiment().SolveStep();
                spent[i] += Clock::now() - start;
                if (n % 16 == 0) QCoreApplication::processEvents();
                if (i == 1 && n % 40 == 0) {
                    const Clock::time_point r = Clock::now();
                    plots->Refresh();
                    refreshing += Clock::now() - r;
                    ++refreshes;
                }
            }
        }
        steps += 1000;
    }
    if (closed.failed || open.failed) {
        state.SkipWithError("a message was shown: the run failed");
        return;
    }
    plots->Refresh();
    if (plots->data().size() != open.w->record().size()) {
        state.SkipWithError("the plots window did not follow the run");
        return;
    }
    const double plain = Ms(spent[0]) * 1e3 / steps, with = Ms(spent[1]) * 1e3 / steps;
    state.counters["closed_us"] = plain;
    state.counters["open_us"] = with;
    state.counters["added_percent"] = (with / plain - 1) * 100;
    // The refresh takes the rows since the last one and draws the chart's series again; it
    // grows with the run, as the whole series is thinned anew for the chart's pixels.
    state.counters["refresh_ms"] = Ms(refreshing) / static_cast<double>(refreshes);
    state.counters["rows"] = static_cast<double>(plots->data().size());
}
BENCHMARK_CAPTURE(BM_DisplayStepWithPlots, Hydrogen, Hydrogen)->Iterations(20);
BENCHMARK_CAPTURE(BM_DisplayStepWithPlots, Spring, Spring)->Iterations(20);

}  // namespace
}  // namespace velmot
