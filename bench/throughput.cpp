// How many steps a second the real program makes, with every step displayed, at the fastest
// pace (TickMs = 1), and whether the window still answers while it runs.
//
// Usage: velmot_throughput [--profile] [--plots] [--preset N] [--study] [--full] [--rows N]
//                          [--scene]
//                          [hydrogen|spring|all|examples|<example>] [seconds]
//        velmot_throughput memory [steps]
//        velmot_throughput studies [count]
//
// With --plots the plots window is open beside the main window during the run, following it at
// its own refresh rate with its first preset (the coordinate against time), or with preset N
// (0 to 3: coordinate, energy error, phase portrait, orbit). With --full the run is first
// stepped without pause until its run record is full (1 048 576 display steps), so that the
// timed part goes on past the record's cap, its oldest rows going as new ones come; with
// --rows N, until it holds N rows (10^6: the plots window at a million rows). With
// --study the comparison window is open beside it: a study of 20 revolutions (periods) of the
// main window's set-up starts half a second in and again a second after each one ends, and the
// pace during each study is reported.
// With --scene the scene of the motion is open, with its trail of the whole run. "examples"
// runs each shipped example as «Примеры» opens it (<example> one of them by its file's name),
// at TickMs = 1 and its own NC.
//
// The window is driven as a user drives it: the scene is set by clicking the widgets found by
// their names, then the real event loop runs for the given wall time (10 s by default). The
// figures come from the run state (with "Запись" unticked RecCount counts every completed step
// since Start), getrusage and /proc/self/status. Midway a click on "+" is posted to the event
// queue and the time until the button reacts is reported; at the end a real mouse click on
// "Остановить" must stop the timer at once, and no step may follow it.
#include <sys/resource.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGraphicsObject>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "compare/compare_window.h"
#include "control/main_window.h"
#include "control/run_record.h"
#include "plots/plots_window.h"
#include "scene/scene_window.h"
#include "support/temp_dir.h"

namespace {

// With --profile: the wall time that the event loop spends on each kind of event, counted at
// the outermost delivery only (a paint sent while an update request is handled belongs to the
// update request).
class ProfilingApplication : public QApplication {
  public:
    using QApplication::QApplication;
    bool profile = false;
    bool plots = false;
    int preset = 0;
    bool study = false;
    bool full = false;
    std::size_t rows = 0;
    bool scene = false;
    std::map<int, std::pair<long, qint64>> byType;  // event type -> count, nanoseconds
    std::map<int, qint64> longest;                  // event type -> the longest, nanoseconds

    // The step timer's events: the main window's steps, each with its display step at NC = 1.
    QObject* stepTimer = nullptr;
    qint64 stepNs = 0;
    // The plots window's events (its refresh timer's, its paint, its chart's), each timed as
    // long as it holds the event loop: by event type, every duration in nanoseconds.
    QWidget* plotsWindow = nullptr;
    std::map<int, std::vector<qint64>> plotsEvents;
    qint64 plotsLongest = 0;
    qint64 plotsLongestPaint = 0;  // of which painting
    std::string plotsLongestWhat;  // the class of the longest one's receiver

    bool notify(QObject* receiver, QEvent* event) override {
        if (plotsDepth_ > 0 && event->type() == QEvent::Paint) {
            QElapsedTimer t;
            t.start();
            const bool result = QApplication::notify(receiver, event);
            const qint64 took = t.nsecsElapsed();
            nestedPaintNs_ += took;
            if (took > nestedBiggest_) {
                nestedBiggest_ = took;
                nestedWhat_ =
                    std::string(receiver->metaObject()->className()) + " " +
                    receiver->objectName().toStdString() + " " +
                    (receiver->parent() ? receiver->parent()->metaObject()->className() : "");
            }
            return result;
        }
        if (plotsWindow != nullptr && plotsDepth_ == 0 && OfPlots(receiver)) {
            ++plotsDepth_;
            nestedPaintNs_ = 0;
            nestedBiggest_ = 0;
            nestedWhat_.clear();
            QElapsedTimer t;
            t.start();
            const int type = event->type();
            const bool result = notify(receiver, event);
            const qint64 took = t.nsecsElapsed();
            plotsEvents[type].push_back(took);
            if (took > plotsLongest) {
                plotsLongest = took;
                plotsLongestWhat = receiver->metaObject()->className();
                plotsLongestPaint = nestedPaintNs_;
                plotsLongestWhat += " / painted most: " + nestedWhat_;
            }
            --plotsDepth_;
            return result;
        }
        if (receiver == stepTimer && event->type() == QEvent::Timer) {
            QElapsedTimer t;
            t.start();
            const bool result = profile && depth_ == 0 ? Profiled(receiver, event)
                                                       : QApplication::notify(receiver, event);
            stepNs += t.nsecsElapsed();
            return result;
        }
        if (!profile || depth_ > 0) return QApplication::notify(receiver, event);
        return Profiled(receiver, event);
    }

  private:
    // Whether an object is the plots window, one of its own, or an item of its chart's scene.
    bool OfPlots(QObject* o) const {
        if (auto* item = qobject_cast<QGraphicsObject*>(o); item != nullptr && item->scene())
            for (QGraphicsView* view : item->scene()->views())
                if (view->window() == plotsWindow) return true;
        if (o == plotsWindow->windowHandle()) return true;
        for (; o != nullptr; o = o->parent())
            if (o == plotsWindow) return true;
        return false;
    }

    bool Profiled(QObject* receiver, QEvent* event) {
        ++depth_;
        QElapsedTimer t;
        t.start();
        const int type = event->type();
        const bool result = QApplication::notify(receiver, event);
        auto& [count, ns] = byType[type];
        ++count;
        const qint64 took = t.nsecsElapsed();
        ns += took;
        longest[type] = std::max(longest[type], took);
        --depth_;
        return result;
    }

    int depth_ = 0;
    int plotsDepth_ = 0;
    qint64 nestedPaintNs_ = 0;
    qint64 nestedBiggest_ = 0;
    std::string nestedWhat_;
};

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// A line of /proc/self/status in kB, such as VmHWM (peak resident) or VmRSS.
long StatusKb(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::size_t n = std::strlen(key);
    while (std::getline(in, line))
        if (line.compare(0, n, key) == 0 && line.size() > n && line[n] == ':')
            return std::stol(line.substr(n + 1));
    return -1;
}

struct Scene {
    const char* name;
    const char* what;
    void (*set)(velmot::MainWindow&);
    std::string example;  // a shipped example's file, opened instead of `set`
};

template <typename T>
T* Find(velmot::MainWindow& w, const char* name) {
    T* widget = w.findChild<T*>(name);
    if (widget == nullptr) {
        std::fprintf(stderr, "no widget %s\n", name);
        std::exit(2);
    }
    return widget;
}

void Click(velmot::MainWindow& w, const char* name) {
    QWidget* widget = Find<QWidget>(w, name);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(6, widget->height() / 2));
}

void Type(velmot::MainWindow& w, const char* box, const char* text) {
    QLineEdit* edit = Find<QLineEdit>(w, box);
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// The electron about the proton with Coulomb's law, its circular orbit filled in by the
// calculator, "line" ticked; NC = 1 from the defaults, so every step is displayed.
void Hydrogen(velmot::MainWindow& w) {
    Click(w, "Option2");
    Click(w, "Option10");
    Click(w, "Check5");
    Click(w, "Command7");
}

// A point of the electron's mass on a spring of 1 N/m, let go at 4E-10 m; with the default
// scales its energies of some 1E-19 J fit the chart.
void Spring(velmot::MainWindow& w) {
    Click(w, "Option9");
    Type(w, "Text3", "1");
    Type(w, "Text8", "4E-10");
    Type(w, "Text4", "0");
}

const Scene kScenes[] = {
    {"hydrogen", "two coordinates, Coulomb, RK4, calculator orbit, line ticked", Hydrogen, {}},
    {"spring", "one coordinate, F= --k*x, k 1, R0 4E-10, RK4", Spring, {}},
};

const char* EventName(int type) {
    switch (type) {
        case QEvent::Timer:
            return "Timer (the steps)";
        case QEvent::UpdateRequest:
            return "UpdateRequest (painting)";
        case QEvent::UpdateLater:
            return "UpdateLater";
        case QEvent::MetaCall:
            return "MetaCall";
        case QEvent::Expose:
            return "Expose";
        case QEvent::MouseButtonPress:
            return "MouseButtonPress";
        case QEvent::MouseButtonRelease:
            return "MouseButtonRelease";
        case QEvent::LayoutRequest:
            return "LayoutRequest";
        default:
            return nullptr;
    }
}

void PrintProfile(ProfilingApplication& app, double elapsed) {
    std::printf("  event loop time by event (outermost deliveries):\n");
    for (const auto& [type, entry] : app.byType) {
        const auto& [count, ns] = entry;
        const char* name = EventName(type);
        std::printf(
            "    %-28s %7ld events %8.1f ms  %6.1f us each  %5.1f %% of wall  longest %.1f ms\n",
            name ? name : std::to_string(type).c_str(), count, ns / 1e6, ns / 1e3 / count,
            100 * ns / 1e9 / elapsed, app.longest[type] / 1e6);
    }
    app.byType.clear();
    app.longest.clear();
}

// The plots window's hold on the event loop during the run: its refreshes (its timer's
// events), its paints, and the longest of any of its events.
void PrintPlotsEvents(ProfilingApplication& app) {
    auto line = [](const char* what, std::vector<qint64> ns) {
        if (ns.empty()) return;
        std::sort(ns.begin(), ns.end());
        std::printf("  plots %-12s %zu, median %.2f ms, longest %.2f ms\n", what, ns.size(),
                    static_cast<double>(ns[ns.size() / 2]) / 1e6,
                    static_cast<double>(ns.back()) / 1e6);
    };
    line("refreshes", app.plotsEvents[QEvent::Timer]);
    line("paints", app.plotsEvents[QEvent::UpdateRequest]);
    line("calls", app.plotsEvents[QEvent::MetaCall]);
    qint64 longest = 0;
    int type = 0;
    long over = 0;  // events that held the loop for more than 8 ms
    for (const auto& [t, ns] : app.plotsEvents)
        for (const qint64 v : ns) {
            if (v > longest) longest = v, type = t;
            over += v > 8'000'000;
        }
    std::printf("  plots over 8 ms    %ld events\n", over);
    std::printf("  plots longest      %.2f ms, an event of type %d to a %s (%.2f ms painting)\n",
                static_cast<double>(longest) / 1e6, type, app.plotsLongestWhat.c_str(),
                static_cast<double>(app.plotsLongestPaint) / 1e6);
}

// Steps the run just started without pause (painting now and then) until its record is full
// and its oldest block has gone, or until it holds `rows` rows, then lets the step timer go on
// with it.
bool FillRecord(velmot::MainWindow& window, std::size_t rows = 0) {
    window.timer().stop();
    const std::size_t cap = velmot::RunRecord::kDefaultBlocks * velmot::RunRecord::kBlockRows;
    QElapsedTimer took;
    took.start();
    for (long step = 1; rows == 0 ? window.record().dropped() == 0 : window.record().size() < rows;
         ++step) {
        window.experiment().SolveStep();
        if (step % 1000 == 0) QCoreApplication::processEvents();
        if (window.record().size() < cap && step > static_cast<long>(2 * cap)) return false;
    }
    std::printf("  record filled      %zu rows in %.1f s\n", window.record().size(),
                static_cast<double>(took.elapsed()) / 1000);
    window.timer().start();
    return window.timer().isActive();
}

bool Run(ProfilingApplication& app, const Scene& scene, int seconds) {
    const velmot::testing::TempDir dir;
    velmot::MainWindow window(dir.File("Velmot.dat"));
    bool failed = false;
    window.messageHook = [&](std::string_view text) {
        std::fprintf(stderr, "%s: message: %.*s\n", scene.name, static_cast<int>(text.size()),
                     text.data());
        failed = true;
    };
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "the window was not exposed\n");
        return false;
    }
    if (!scene.example.empty()) {
        if (!window.OpenSetup(QString::fromStdString(scene.example))) return false;
    } else {
        scene.set(window);
    }
    velmot::PlotsWindow* plots = nullptr;
    if (app.plots) {
        velmot::AttachPlotsWindow(window);
        window.findChild<QAction*>("Plots")->trigger();
        plots = window.findChild<velmot::PlotsWindow*>();
        if (plots == nullptr || !QTest::qWaitForWindowExposed(plots)) {
            std::fprintf(stderr, "the plots window was not shown\n");
            return false;
        }
    }
    if (plots != nullptr && app.preset != 0)
        plots->ApplyPreset(static_cast<velmot::PlotPreset>(app.preset));
    velmot::CompareWindow* compare = nullptr;
    if (app.study) {
        velmot::AttachCompareWindow(window);
        window.findChild<QAction*>("CompareMethods")->trigger();
        compare = window.findChild<velmot::CompareWindow*>();
        if (compare == nullptr || !QTest::qWaitForWindowExposed(compare)) {
            std::fprintf(stderr, "the comparison window was not shown\n");
            return false;
        }
        QLineEdit* span = compare->findChild<QLineEdit*>("Span");
        span->selectAll();
        QTest::keyClicks(span, "20");
    }
    velmot::SceneWindow* sceneWindow = nullptr;
    if (app.scene) {
        velmot::AttachSceneWindow(window);
        window.findChild<QAction*>("Scene")->trigger();
        sceneWindow = window.findChild<velmot::SceneWindow*>();
        if (sceneWindow == nullptr || !QTest::qWaitForWindowExposed(sceneWindow)) {
            std::fprintf(stderr, "the scene was not shown\n");
            return false;
        }
    }
    QTest::qWait(50);
    if (scene.example.empty() && Find<QLineEdit>(window, "Text15")->text() != "1") {
        std::fprintf(stderr, "NC is not 1\n");
        return false;
    }

    velmot::RunState& s = window.experiment().state;
    QElapsedTimer wall;
    const double cpu0 = CpuSeconds();
    Click(window, "Command1");
    if (!window.timer().isActive() || failed) {
        std::fprintf(stderr, "%s: Start did not start the run\n", scene.name);
        return false;
    }
    if ((app.full || app.rows > 0) && !FillRecord(window, app.rows)) return false;
    const long steps0 = static_cast<long>(s.RecCount) - 1;
    wall.start();

    // The studies beside the run, one after another, and the pace of the run during each.
    struct StudyPace {
        double seconds, stepsPerSecond, cyclePerSecond = 0;
    };
    std::vector<StudyPace> studies;
    qint64 studyFrom = 0;
    long studySteps = 0;
    bool studyFailed = false;
    auto startStudy = [&] {
        if (!studies.empty()) {
            // The study before and the second after it, in which a late tick is made up.
            const double took = static_cast<double>(wall.nsecsElapsed() - studyFrom) / 1e9;
            studies.back().cyclePerSecond =
                static_cast<double>(static_cast<long>(s.RecCount) - studySteps) / took;
        }
        studyFrom = wall.nsecsElapsed();
        studySteps = static_cast<long>(s.RecCount);
        compare->StartStudy();
        if (!compare->running()) studyFailed = true;
    };
    if (compare != nullptr) {
        QObject::connect(compare, &velmot::CompareWindow::studyFinished, [&] {
            const double took = static_cast<double>(wall.nsecsElapsed() - studyFrom) / 1e9;
            studies.push_back(
                {took, static_cast<double>(static_cast<long>(s.RecCount) - studySteps) / took});
            if (!compare->result().failure.empty() || compare->result().cancelled)
                studyFailed = true;
            QTimer::singleShot(1000, compare, startStudy);
        });
        QTimer::singleShot(500, compare, startStudy);
    }

    // Halfway through, a click on "+" goes through the event queue like a user's; the time
    // until the button has reacted is the window's answer time.
    QPushButton* faster = Find<QPushButton>(window, "Command9");
    QElapsedTimer answer;
    qint64 answerUs = -1;
    QObject::connect(faster, &QPushButton::clicked,
                     [&] { answerUs = answer.nsecsElapsed() / 1000; });
    QTimer::singleShot(seconds * 500, Qt::PreciseTimer, [&] {
        const QPointF at(6, faster->height() / 2);
        answer.start();
        QCoreApplication::postEvent(
            faster, new QMouseEvent(QEvent::MouseButtonPress, at, faster->mapToGlobal(at),
                                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(
            faster, new QMouseEvent(QEvent::MouseButtonRelease, at, faster->mapToGlobal(at),
                                    Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    });

    // The pace as the experiment sees it: the longest pause between two steps.
    QElapsedTimer sinceStep;
    qint64 longestGapNs = 0;
    long lateSteps = 0;  // steps that came more than 2 ms after the one before
    QObject::connect(&window.timer(), &velmot::StepTimer::tick, [&] {
        if (sinceStep.isValid()) {
            const qint64 gap = sinceStep.nsecsElapsed();
            longestGapNs = std::max(longestGapNs, gap);
            if (gap > 2'000'000) ++lateSteps;
        }
        sinceStep.start();
    });

    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    app.byType.clear();
    app.longest.clear();
    app.stepTimer = &window.timer();
    app.stepNs = 0;
    app.plotsEvents.clear();
    app.plotsLongest = 0;
    app.plotsWindow = plots;
    struct Resizes : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            count += e->type() == QEvent::Resize;
            return false;
        }
    } resizes;
    if (plots != nullptr) plots->findChild<QWidget*>("PlotView")->installEventFilter(&resizes);
    loop.exec();
    app.plotsWindow = nullptr;
    if (plots != nullptr) std::printf("  chart resized      %d times\n", resizes.count);

    const double elapsed = static_cast<double>(wall.nsecsElapsed()) / 1e9;
    const double cpu = CpuSeconds() - cpu0;
    const long steps = static_cast<long>(s.RecCount) - 1 - steps0;
    app.stepTimer = nullptr;
    if (compare != nullptr) {
        compare->close();  // a study going on is stopped
        QObject::disconnect(compare, nullptr, nullptr, nullptr);
    }

    // A real click on "Остановить": the timer stops at once and no step follows.
    Click(window, "Command2");
    const bool stopped = !window.timer().isActive();
    const long atStop = s.RecCount;
    QTest::qWait(100);
    const bool still = s.RecCount == atStop;

    std::printf("%s (%s)%s%s\n", scene.name, scene.what,
                plots != nullptr ? ", plots window open" : "",
                sceneWindow != nullptr ? ", scene open" : "");
    std::printf("  steps              %ld in %.2f s of wall time\n", steps, elapsed);
    std::printf("  steps per second   %.0f\n", static_cast<double>(steps) / elapsed);
    std::printf("  T / h              %.0f\n", s.T.value() / s.h.value());
    std::printf("  step               %.1f us each, display included (the step timer's events)\n",
                static_cast<double>(app.stepNs) / 1e3 / static_cast<double>(steps));
    if (app.full)
        std::printf("  past the cap       %zu rows kept, %zu gone before the timed part\n",
                    window.record().size(), window.record().dropped());
    if (compare != nullptr) {
        // Each study's pace from its start to its end, and to the next one's start a second
        // later (the last one's cycle is cut short by the end of the run).
        std::printf("  during studies     ");
        double least = 1e9;
        for (const StudyPace& p : studies) {
            std::printf("%.0f (%.1f s)  ", p.stepsPerSecond, p.seconds);
            least = std::min(least, p.stepsPerSecond);
        }
        std::printf("\n  with the second after  ");
        double leastCycle = 1e9;
        for (const StudyPace& p : studies) {
            if (p.cyclePerSecond == 0) continue;
            std::printf("%.0f  ", p.cyclePerSecond);
            leastCycle = std::min(leastCycle, p.cyclePerSecond);
        }
        std::printf(
            "\n  studies            %zu on %d threads, least %.0f / %.0f steps a second%s\n",
            studies.size(), std::max(1, static_cast<int>(velmot::UsableCores()) - 1),
            studies.empty() ? 0.0 : least, leastCycle > 1e8 ? 0.0 : leastCycle,
            studyFailed ? " (FAILED: a study failed)" : "");
    }
    std::printf("  CPU                %.2f s (%.0f %% of one core)\n", cpu, 100 * cpu / elapsed);
    std::printf("  peak resident      %ld kB (VmHWM)\n", StatusKb("VmHWM"));
    std::printf("  longest pause      %.1f ms between two steps; %ld pauses over 2 ms\n",
                static_cast<double>(longestGapNs) / 1e6, lateSteps);
    std::printf("  click answered in  %.1f ms\n", static_cast<double>(answerUs) / 1000);
    std::printf("  Stop               %s\n",
                stopped && still ? "timer stopped at once, no step after it" : "FAILED");
    if (plots != nullptr) PrintPlotsEvents(app);
    bool plotted = true;
    if (plots != nullptr) {
        // The plots window followed the run: it stands for every row of it, also those gone
        // from the record once it was full.
        plots->Refresh();
        const velmot::RunRecord& record = window.record();
        plotted =
            plots->data().rows() == record.size() + record.dropped() && plots->data().size() > 0;
        std::printf("  plots window       %zu rows of the run in %zu, %zu points drawn%s\n",
                    plots->data().rows(), plots->data().size(), plots->plot().pointsDrawn(),
                    plotted ? "" : " (FAILED: not every row)");
    }
    bool followed = true;
    if (sceneWindow != nullptr) {
        // The scene followed the run: it took every row of the record.
        sceneWindow->Refresh();
        followed = sceneWindow->data().rows() == window.record().size() + window.record().dropped();
        std::printf("  scene              %zu rows, %zu trail points%s\n",
                    sceneWindow->data().rows(), sceneWindow->data().electron().points().size(),
                    followed ? "" : " (FAILED: not every row)");
    }
    if (app.profile) PrintProfile(app, elapsed);
    std::fflush(stdout);
    const bool studied = compare == nullptr || (!studies.empty() && !studyFailed);
    return !failed && stopped && still && answerUs >= 0 && plotted && studied && followed;
}

// Resident memory over a long run of display steps on the real window: the hydrogen orbit at
// NC = 1 with "Запись" ticked (a record every ten steps), stepped as fast as it goes, painted
// every 16 steps. Once the first steps have settled the caches, no memory may be gained beyond
// the rows that the window keeps for the CSV export (144 bytes a display step, up to its cap).
bool Memory(long total) {
    const velmot::testing::TempDir dir;
    velmot::MainWindow window(dir.File("Velmot.dat"));
    bool failed = false;
    window.messageHook = [&](std::string_view) { failed = true; };
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return false;
    Hydrogen(window);
    Click(window, "Check2");
    Click(window, "Command1");
    window.timer().stop();
    std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));
    std::printf("memory (%s, NC 1, records every 10 steps)\n", kScenes[0].what);
    // VmRSS counts the pages of the libraries' code too, which grow as code runs for the first
    // time; RssAnon is the heap and the stacks, where a leak would show.
    long anon1e4 = -1, anonHalf = -1, anonEnd = -1, rss1e4 = -1, rssEnd = -1;
    long rowsHalf = 0, rowsEnd = 0;  // kB of the export's rows
    auto rowsKb = [&window] {
        return static_cast<long>(window.record().size() * sizeof(velmot::RunRow) / 1024);
    };
    QElapsedTimer wall;
    wall.start();
    for (long step = 1; step <= total && !failed; ++step) {
        window.experiment().SolveStep();
        if (step % 16 == 0) QCoreApplication::processEvents();
        if (step == 10000 || step == 100000 || step == total / 2 || step == total) {
            QCoreApplication::processEvents();
            const long rss = StatusKb("VmRSS"), anon = StatusKb("RssAnon");
            if (step == 10000) {
                rss1e4 = rss;
                anon1e4 = anon;
            }
            if (step == total / 2) {
                anonHalf = anon;
                rowsHalf = rowsKb();
            }
            rssEnd = rss;
            anonEnd = anon;
            rowsEnd = rowsKb();
            std::printf(
                "  after %8ld steps  VmRSS %ld kB  RssAnon %ld kB  export rows %ld kB  (%.0f s)\n",
                step, rss, anon, rowsKb(), static_cast<double>(wall.elapsed()) / 1000);
            std::fflush(stdout);
        }
    }
    const long log =
        static_cast<long>(QFileInfo(QString::fromStdString(dir.File("Velmot.dat"))).size());
    std::printf("  log                %ld bytes\n", log);
    std::printf("  growth after 10^4  VmRSS %+ld kB, RssAnon %+ld kB\n", rssEnd - rss1e4,
                anonEnd - anon1e4);
    // The first steps settle the caches of the toolkit and the allocator (a few pages); a leak
    // keeps growing, and would show over the second half of the run.
    std::printf("  growth over the second half  RssAnon %+ld kB, of which export rows %+ld kB\n",
                anonEnd - anonHalf, rowsEnd - rowsHalf);
    // The rows' blocks start on page boundaries of their own: a page each, at most, beyond them.
    const long blocks =
        static_cast<long>((window.record().size() + velmot::RunRecord::kBlockRows - 1) /
                          velmot::RunRecord::kBlockRows);
    return !failed && anonEnd - rowsEnd <= anonHalf - rowsHalf + 4 * blocks;
}

// Resident memory over method studies one after another (8 by default) in the comparison
// window, each of 20 revolutions of the hydrogen orbit, with no run going in the main window.
// What a study allocates is to be given back when it ends: after the last one the program may
// hold no more than 20 MB above what it held before the first (its results shown, its charts
// made, the allocator's caches settled).
bool Studies(int count) {
    const velmot::testing::TempDir dir;
    velmot::MainWindow window(dir.File("Velmot.dat"));
    bool failed = false;
    window.messageHook = [&](std::string_view) { failed = true; };
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return false;
    Hydrogen(window);
    velmot::AttachCompareWindow(window);
    window.findChild<QAction*>("CompareMethods")->trigger();
    auto* compare = window.findChild<velmot::CompareWindow*>();
    if (compare == nullptr || !QTest::qWaitForWindowExposed(compare)) return false;
    QLineEdit* span = compare->findChild<QLineEdit*>("Span");
    span->selectAll();
    QTest::keyClicks(span, "20");
    QTest::qWait(100);
    std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));
    std::printf("memory over %d studies (20 revolutions of the hydrogen orbit, %d threads)\n",
                count, std::max(1, static_cast<int>(velmot::UsableCores()) - 1));
    const long before = StatusKb("VmRSS");
    std::printf("  before the first   VmRSS %ld kB, RssAnon %ld kB, RssFile %ld kB\n", before,
                StatusKb("RssAnon"), StatusKb("RssFile"));
    long after = before;
    for (int i = 1; i <= count && !failed; ++i) {
        QSignalSpy finished(compare, &velmot::CompareWindow::studyFinished);
        compare->StartStudy();
        if (!finished.wait(300000) || !compare->result().failure.empty()) return false;
        QTest::qWait(100);  // its charts painted
        after = StatusKb("VmRSS");
        std::printf(
            "  after study %2d     VmRSS %ld kB (%+ld kB), RssAnon %ld kB, RssFile %ld kB\n", i,
            after, after - before, StatusKb("RssAnon"), StatusKb("RssFile"));
        std::fflush(stdout);
    }
    constexpr long kBoundKb = 20 * 1024;
    const bool within = after - before <= kBoundKb;
    std::printf("  bound              %+ld kB: %s\n", kBoundKb, within ? "met" : "FAILED");
    return !failed && within;
}

}  // namespace

int main(int argc, char** argv) {
    velmot::KeepTheAllocatorsTrimThreshold();  // as the program's start-up does
    ProfilingApplication app(argc, argv);
    std::vector<const char*> args;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--profile") == 0)
            app.profile = true;
        else if (std::strcmp(argv[i], "--plots") == 0)
            app.plots = true;
        else if (std::strcmp(argv[i], "--preset") == 0 && i + 1 < argc)
            app.preset = std::clamp(std::atoi(argv[++i]), 0, 3);
        else if (std::strcmp(argv[i], "--study") == 0)
            app.study = true;
        else if (std::strcmp(argv[i], "--full") == 0)
            app.full = true;
        else if (std::strcmp(argv[i], "--rows") == 0 && i + 1 < argc)
            app.rows = static_cast<std::size_t>(std::max(0L, std::atol(argv[++i])));
        else if (std::strcmp(argv[i], "--scene") == 0)
            app.scene = true;
        else
            args.push_back(argv[i]);
    }
    const char* which = args.size() > 0 ? args[0] : "all";
    const int seconds = args.size() > 1 ? std::atoi(args[1]) : 10;
    if (seconds < 1) {
        std::fprintf(
            stderr,
            "usage: %s [--profile] [--plots] [--preset N] [--study] [--full] [--rows N] [--scene] "
            "[hydrogen|spring|all|examples|<example>] [seconds]\n",
            argv[0]);
        std::fprintf(stderr, "       %s memory [steps]\n", argv[0]);
        std::fprintf(stderr, "       %s studies [count]\n", argv[0]);
        return 2;
    }
    if (std::strcmp(which, "studies") == 0) {
        const int count = args.size() > 1 ? std::atoi(args[1]) : 8;
        return Studies(std::max(count, 1)) ? 0 : 1;
    }
    if (std::strcmp(which, "memory") == 0) {
        const long steps = args.size() > 1 ? std::atol(args[1]) : 1000000;
        return Memory(steps) ? 0 : 1;
    }
    std::printf("platform %s, %d s per run, TickMs 1, NC 1\n",
                qPrintable(QGuiApplication::platformName()), seconds);
    bool ok = true, any = false;
    std::vector<Scene> scenes(std::begin(kScenes), std::end(kScenes));
    for (const QFileInfo& example : QDir(VELMOT_EXAMPLES_DIR).entryInfoList({"*.velmot"}))
        scenes.push_back({nullptr, "a shipped example", nullptr, example.filePath().toStdString()});
    static std::vector<std::string> names;  // the examples' names, as long as the scenes
    names.reserve(scenes.size());
    for (Scene& scene : scenes) {
        const bool example = !scene.example.empty();
        if (example) {
            names.push_back(
                QFileInfo(QString::fromStdString(scene.example)).completeBaseName().toStdString());
            scene.name = names.back().c_str();
        }
        const bool chosen = std::strcmp(which, scene.name) == 0 ||
                            std::strcmp(which, example ? "examples" : "all") == 0;
        if (!chosen) continue;
        any = true;
        ok = Run(app, scene, seconds) && ok;
    }
    if (!any) {
        std::fprintf(stderr, "unknown scene %s\n", which);
        return 2;
    }
    return ok ? 0 : 1;
}
