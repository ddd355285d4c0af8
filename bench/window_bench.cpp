// The cost of the step on the real window (offscreen), of a state record and of Start, and the
// allocations of a step.
//
// The window is set up as a user sets it up, through its widgets; the handlers are then called
// directly, without the timer, so that each iteration is exactly one step (or one Start). The
// pictures are painted as the running program paints them, once every 16 steps, outside the
// timing: a display step's cost is its own work (derived quantities, both plots, all readouts),
// and the painting is measured under a real X server by velmot_throughput.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "control/main_window.h"
#include "control/run_record.h"
#include "control/setup_apply.h"
#include "runlog/run_log.h"
#include "support/allocation_counter.h"
#include "support/setups.h"
#include "support/temp_dir.h"
#include "support/test_panel.h"
#include "window_scenes.h"

namespace velmot {
namespace {

// A shown window with its log in a temporary folder.
struct Window {
    const testing::TempDir dir;
    std::unique_ptr<MainWindow> w;
    bool failed = false;  // a message was shown: a step or Start failed

    Window() {
        w = std::make_unique<MainWindow>(dir.File("Velmot.dat"));
        w->messageHook = [this](std::string_view) { failed = true; };
        w->show();
        QCoreApplication::processEvents();
    }
    void Click(const char* name) { w->findChild<QAbstractButton*>(name)->click(); }
    void Type(const char* box, const char* text) {
        w->findChild<QLineEdit*>(box)->setText(QString::fromUtf8(text));
    }
    RunState& s() { return w->experiment().state; }
    // Start, then stop the timer: the benchmark calls the steps itself.
    void Start() {
        Click("Command1");
        w->timer().stop();
        QCoreApplication::processEvents();
    }
};

// The two runs of the throughput measurement (window_scenes.h).
constexpr auto Hydrogen = &bench::Hydrogen<Window>;
constexpr auto Spring = &bench::Spring<Window>;
using Scene = void (*)(Window&);

bool Failed(benchmark::State& state, Window& win) {
    if (!win.failed) return false;
    state.SkipWithError("a message was shown: the run failed");
    return true;
}

// A step that is not a display step: integration, the five box re-reads, the chart sweep and
// in two coordinates the revolution tracking. NC is the largest the box takes, and the display
// counter is held below it, so no iteration is a display step.
void BM_SolveStepNoDisplay(benchmark::State& state, Scene scene) {
    Window win;
    scene(win);
    win.Type("Text15", "32767");
    win.Start();
    for (auto _ : state) {
        win.s().ShowCount = 1;
        win.w->experiment().SolveStep();
    }
    if (Failed(state, win)) return;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_SolveStepNoDisplay, Hydrogen, Hydrogen);
BENCHMARK_CAPTURE(BM_SolveStepNoDisplay, Spring, Spring);

// A display step at NC = 1: the above, and the derived quantities, both plots and all readouts.
void BM_SolveStepDisplay(benchmark::State& state, Scene scene) {
    Window win;
    scene(win);
    win.Start();
    long steps = 0;
    for (auto _ : state) {
        win.w->experiment().SolveStep();
        if (++steps % 16 == 0) {
            state.PauseTiming();
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
    }
    if (Failed(state, win)) return;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_SolveStepDisplay, Hydrogen, Hydrogen);
BENCHMARK_CAPTURE(BM_SolveStepDisplay, Spring, Spring);

// Allocations per step, counted over a thousand steps after a thousand to warm up (the boxes'
// buffers and the painter's caches grow once). A step that is not a display step must
// allocate nothing.
void BM_StepAllocations(benchmark::State& state, Scene scene) {
    Window win;
    scene(win);
    const bool display = state.range(0) != 0;
    if (!display) win.Type("Text15", "32767");
    win.Start();
    auto run = [&](int n) {
        for (int i = 0; i < n; ++i) {
            if (!display) win.s().ShowCount = 1;
            win.w->experiment().SolveStep();
        }
    };
    run(1000);
    QCoreApplication::processEvents();
    long counted = 0, steps = 0;
    for (auto _ : state) {
        const long before = testing::Allocations();
        run(1000);
        counted += testing::Allocations() - before;
        steps += 1000;
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    if (Failed(state, win)) return;
    state.counters["allocations_per_step"] = static_cast<double>(counted) / steps;
    if (!display && counted != 0) state.SkipWithError("a step that displays nothing allocated");
}
BENCHMARK_CAPTURE(BM_StepAllocations, Hydrogen, Hydrogen)
    ->ArgName("display")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(20);
BENCHMARK_CAPTURE(BM_StepAllocations, Spring, Spring)
    ->ArgName("display")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(20);

// The handlers' own part of a display step, on the window-less panel with surfaces that record
// nothing: the integration, the derived quantities, both plots, all readouts formatted and
// stored, and a state record every 10 steps. It allocates nothing; what a display step on the
// window allocates above is Qt's, in the line edits' text layout.
void BM_HandlerStepAllocations(benchmark::State& state) {
    const testing::TempDir dir;
    RunLog log(dir.File("Velmot.dat"));
    TestPanel panel;
    panel.picture1.record = false;
    panel.picture2.record = false;
    Experiment ex(panel, log);
    ex.Load();
    panel.Select(Option2);
    ex.Option2Click();
    panel.Select(Option10);
    panel.Tick(Check5);
    panel.Tick(Check2);
    panel.SetText(Text17, "10");  // NCfile
    ex.Calculate();
    ex.Start();
    for (int i = 0; i < 1000; ++i) ex.SolveStep();
    long counted = 0, steps = 0;
    for (auto _ : state) {
        const long before = testing::Allocations();
        for (int i = 0; i < 1000; ++i) ex.SolveStep();
        counted += testing::Allocations() - before;
        steps += 1000;
    }
    if (!panel.messages.empty()) {
        state.SkipWithError(panel.messages.front().c_str());
        return;
    }
    // The header, and a record for every tenth step.
    std::ifstream file(dir.File("Velmot.dat"));
    const long lines = std::count(std::istreambuf_iterator<char>(file), {}, '\n');
    if (lines != 1 + (1000 + steps) / 10) {
        state.SkipWithError("the log does not hold a record for every tenth step");
        return;
    }
    state.counters["allocations_per_step"] = static_cast<double>(counted) / steps;
    if (counted != 0) state.SkipWithError("the handlers allocated on a display step");
}
BENCHMARK(BM_HandlerStepAllocations)->Iterations(20);

// The run record's share of a display step: the handlers' display step on the window-less
// panel, once without and once with the record the window keeps for its export, the two runs
// stepping in turn (a thousand steps each) so that the load of the machine meets both alike.
// The surfaces record nothing, so the display step is as short as it gets and the share as
// large; on the window (BM_SolveStepDisplay) a display step takes some 25 us. With "fresh" the
// record is new and its memory is touched for the first time as it fills, which costs the
// system a page fault every 28 rows; otherwise an earlier run has filled it, as every run after
// the first long one of a session finds it. It allocates one block of 4096 rows as it first
// needs one.
void BM_RecordShareOfDisplayStep(benchmark::State& state) {
    struct Run {
        testing::TempDir dir;
        RunLog log{dir.File("Velmot.dat")};
        TestPanel panel;
        Experiment ex{panel, log};
    };
    const bool fresh = state.range(1) != 0;
    RunRecord record;
    Run runs[2];
    for (int i = 0; i < 2; ++i) {
        TestPanel& panel = runs[i].panel;
        Experiment& ex = runs[i].ex;
        panel.picture1.record = false;
        panel.picture2.record = false;
        ex.Load();
        if (state.range(0) == 2) {
            panel.Select(Option2);
            ex.Option2Click();
            panel.Select(Option10);
            panel.Tick(Check5);
            ex.Calculate();
        } else {
            ApplySetup(testing::SpringSetup("1E-6"), panel, ex);
        }
        if (i == 1) ex.SetObserver(&record);
        ex.Start();
    }
    const long timedSteps = 1000 * state.max_iterations;
    if (!fresh) {
        for (long n = 0; n < timedSteps; ++n) runs[1].ex.SolveStep();
        runs[1].ex.Start();
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration spent[2]{};
    long counted = 0, steps = 0;
    for (auto _ : state) {
        for (int i = 0; i < 2; ++i) {
            const long before = testing::Allocations();
            const Clock::time_point start = Clock::now();
            for (int n = 0; n < 1000; ++n) runs[i].ex.SolveStep();
            spent[i] += Clock::now() - start;
            if (i == 1) counted += testing::Allocations() - before;
        }
        steps += 1000;
    }
    for (const Run& run : runs) {
        if (!run.panel.messages.empty()) {
            state.SkipWithError(run.panel.messages.front().c_str());
            return;
        }
    }
    if (record.size() + record.dropped() != static_cast<std::size_t>(steps)) {
        state.SkipWithError("the record does not hold a row for every display step");
        return;
    }
    const double plain = std::chrono::duration<double, std::nano>(spent[0]).count() / steps;
    const double recorded = std::chrono::duration<double, std::nano>(spent[1]).count() / steps;
    state.counters["plain_ns"] = plain;
    state.counters["recorded_ns"] = recorded;
    state.counters["added_percent"] = (recorded / plain - 1) * 100;
    state.counters["allocations_per_step"] = static_cast<double>(counted) / steps;
}
BENCHMARK(BM_RecordShareOfDisplayStep)
    ->ArgNames({"coordinates", "fresh"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({2, 0})
    ->Args({2, 1})
    ->Iterations(500);

// One state record appended to a log in a temporary folder: the decision, the assembly of the
// line (the time label and up to thirteen numbers) and one open, write and close of the file.
void BM_WriteStateRecord(benchmark::State& state) {
    const testing::TempDir dir;
    const std::string path = dir.File("Velmot.dat");
    RunLog log(path);
    TestPanel panel;
    panel.Select(state.range(0) == 2 ? Option2 : Option1);
    panel.Tick(Check2);
    RunState s;
    SetConstants(s);
    // Values of every size, as a hydrogen orbit gives them.
    s.Tc = 2.34567890123456e-17;
    s.Rf = 1.01755160919e-10;
    s.Ve = 2187691.25261;
    s.Xe = -3.1415926e-11;
    s.Ye = 9.6778112e-11;
    s.VXe = -2080744.37;
    s.VYe = -675567.0032;
    s.Fw = 0;
    s.Fk = -8.2387468e-8;
    s.FkX = 2.5435e-8;
    s.FkY = -7.83597213e-8;
    s.dEp = 1.2345678e-25;
    s.dEk = -1.2345e-25;
    s.dE = 6.78e-30;
    s.NCfile = 1;
    for (auto _ : state) {
        s.RecCount = 1;
        if (const std::optional<LogLine> record = DueStateRecord(s, panel))
            log.AppendLogLine(record->view());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WriteStateRecord)->ArgName("coordinates")->Arg(1)->Arg(2);

// Start with the window's defaults (one coordinate, F=0): the inputs, both grids, the
// exact-solution preview of 2 x 2000 points on the chart, and the run header appended to the
// log.
void BM_StartWithPreview(benchmark::State& state) {
    Window win;
    long starts = 0;
    for (auto _ : state) {
        win.w->experiment().Start();
        if (++starts % 8 == 0) {
            state.PauseTiming();
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
    }
    win.w->timer().stop();
    if (Failed(state, win)) return;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StartWithPreview)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmot
