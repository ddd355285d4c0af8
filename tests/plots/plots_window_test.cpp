#include "plots/plots_window.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QLogValueAxis>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <fstream>
#include <functional>
#include <span>
#include <sstream>

#include "control/main_window.h"
#include "display/picture_box.h"
#include "plots/curve_layer.h"
#include "plots/plot_view.h"
#include "support/qt_print.h"
#include "support/window_fixture.h"

namespace velmot {
namespace {

template <typename T = QWidget>
T* In(QWidget* parent, const char* name) {
    T* w = parent->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// The main window with its way to the plots, as the program starts it.
class PlotsWindowTest : public testing::WindowTest {
  protected:
    void SetUp() override {
        OpenWindow();
        AttachPlotsWindow(*window);
        window->show();
    }
    PlotsWindow* Open() {
        window->findChild<QAction*>("Plots")->trigger();
        auto* plots = window->findChild<PlotsWindow*>();
        EXPECT_NE(plots, nullptr);
        return plots;
    }
    // The calculator's hydrogen orbit, started.
    void StartOrbit() {
        In<QRadioButton>(window.get(), "Option2")->click();
        In<QRadioButton>(window.get(), "Option10")->click();
        In<QPushButton>(window.get(), "Command7")->click();
        In<QPushButton>(window.get(), "Command1")->click();
        window->timer().stop();  // the steps are taken here, one by one
        ASSERT_TRUE(messages.empty());
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) window->experiment().SolveStep();
    }
    std::vector<QLineSeries*> Series(PlotsWindow* plots) {
        std::vector<QLineSeries*> out;
        for (QAbstractSeries* s : plots->plot().chart()->series())
            out.push_back(static_cast<QLineSeries*>(s));
        return out;
    }
    QString AxisTitle(PlotsWindow* plots, Qt::Orientation o) {
        return plots->plot().chart()->axes(o).value(0)->titleText();
    }
};

TEST_F(PlotsWindowTest, CtrlGAndTheMenuOpenOneWindow) {
    // Not while another of the window's handlers runs (its message box open, say).
    window->Handle([this] { window->findChild<QAction*>("Plots")->trigger(); });
    EXPECT_EQ(window->findChild<PlotsWindow*>(), nullptr);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_G, Qt::ControlModifier);
    auto* plots = window->findChild<PlotsWindow*>();
    ASSERT_NE(plots, nullptr);
    EXPECT_TRUE(plots->isVisible());
    EXPECT_EQ(plots->windowTitle(), QString::fromUtf8("Графики"));
    plots->close();
    QAction* entry = In<QMenu>(window.get(), "PlotsMenu")->actions().value(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
    entry->trigger();
    EXPECT_TRUE(plots->isVisible());
    EXPECT_EQ(window->findChildren<PlotsWindow*>().size(), 1);
    // Its menu stands before «Справка».
    const QList<QAction*> menus = window->menuBar()->actions();
    EXPECT_EQ(menus.back()->menu()->objectName(), "HelpMenu");
    EXPECT_EQ(menus[menus.size() - 2]->menu()->objectName(), "PlotsMenu");
}

// The plots window opens in the next session where the user left it: closed, or still open as
// the main window closes; and nothing of a place is kept before it has been opened.
TEST_F(PlotsWindowTest, TheNextSessionOpensItWhereItWasLeft) {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "velmot", "velmot");
    EXPECT_FALSE(settings.contains("windows/PlotsWindow"));  // each test's settings start empty
    const QRect screen = window->screen()->availableGeometry();
    const QRect left[] = {QRect(screen.topLeft() + QPoint(37, 41), QSize(760, 540)),
                          QRect(screen.topLeft() + QPoint(11, 23), QSize(780, 560))};
    for (const bool closedFirst : {true, false}) {
        const QRect& place = left[closedFirst ? 0 : 1];
        PlotsWindow* plots = Open();
        plots->setGeometry(place);
        QCoreApplication::processEvents();
        if (closedFirst) plots->close();
        window->close();  // the session ends
        window.reset();
        SetUp();
        plots = Open();
        EXPECT_EQ(plots->geometry(), place) << closedFirst;
    }
}

// The energy preset and dE/E0's tooltip call the energy an error only where it should stay:
// a driven point gains energy of itself, and a run from no energy has none to err from.
TEST_F(PlotsWindowTest, TheEnergyIsAnErrorOnlyWhereItShouldStay) {
    PlotsWindow* plots = Open();
    auto* preset = In<QPushButton>(plots, "PresetEnergy");
    auto* ys = In<QListWidget>(plots, "YQuantities");
    const QString change = QString::fromUtf8("Изменение энергии от времени");
    const QString error = QString::fromUtf8("Ошибка энергии от времени");
    EXPECT_EQ(preset->text(), change);  // before any run
    struct Case {
        const char* f0;
        bool orbit;
        const QString& text;
        const char* meaning;
    } cases[] = {
        {"0", false, change, "относительное изменение энергии"},  // from rest: E0 = 0
        {"0", true, error, "относительная ошибка энергии"},
        {"1E-9", true, change, "относительное изменение энергии"},
    };
    for (const Case& c : cases) {
        In<QRadioButton>(window.get(), c.orbit ? "Option2" : "Option1")->click();
        if (c.orbit) {
            In<QRadioButton>(window.get(), "Option10")->click();
            In<QPushButton>(window.get(), "Command7")->click();
        }
        In<QLineEdit>(window.get(), "Text5")->setText(c.f0);
        In<QPushButton>(window.get(), "Command1")->click();
        window->timer().stop();
        ASSERT_TRUE(messages.empty()) << messages.front();
        Steps(5);
        plots->Refresh();
        EXPECT_EQ(preset->text(), c.text) << c.f0 << c.orbit;
        const auto row = static_cast<int>(Quantity::dEE0);
        EXPECT_EQ(ys->item(row)->toolTip(), QString::fromUtf8(c.meaning)) << c.f0 << c.orbit;
        EXPECT_EQ(In<QComboBox>(plots, "XQuantity")->itemData(row, Qt::ToolTipRole).toString(),
                  QString::fromUtf8(c.meaning));
        In<QPushButton>(window.get(), "Command2")->click();  // Stop, for the next Start
    }
}

// Each preset chooses its quantities and titles its axes with their units; the orbit needs a
// run in two coordinates.
TEST_F(PlotsWindowTest, PresetsInBothModes) {
    PlotsWindow* plots = Open();
    EXPECT_EQ(In<QLabel>(plots, "Status")->text(),
              QString::fromUtf8("Данных ещё нет: нажмите «Начать» в главном окне."));
    In<QPushButton>(window.get(), "Command1")->click();  // one coordinate, the defaults
    window->timer().stop();
    Steps(20);
    plots->Refresh();
    EXPECT_FALSE(In<QPushButton>(plots, "PresetOrbit")->isEnabled());
    // The defaults' force F0 is constant: no period of the drive, no section.
    EXPECT_FALSE(In<QPushButton>(plots, "PresetSection")->isEnabled());
    struct Case {
        const char* preset;
        Quantity x;
        std::vector<Quantity> ys;
        const char* xTitle;
    } cases[] = {
        {"PresetCoordinate", Quantity::t, {Quantity::x}, "t, "},
        {"PresetPhase", Quantity::x, {Quantity::vx}, "x, "},
    };
    for (const Case& c : cases) {
        In<QPushButton>(plots, c.preset)->click();
        EXPECT_EQ(plots->choice().x, c.x) << c.preset;
        EXPECT_EQ(plots->choice().ys, c.ys) << c.preset;
        EXPECT_TRUE(AxisTitle(plots, Qt::Horizontal).startsWith(c.xTitle)) << c.preset;
    }
    // The default run starts at rest at 0: no energy, so the error is dE, in joules.
    In<QPushButton>(plots, "PresetEnergy")->click();
    EXPECT_EQ(plots->choice().ys, std::vector{Quantity::dE});
    EXPECT_TRUE(AxisTitle(plots, Qt::Vertical).endsWith(QString::fromUtf8("Дж")))
        << AxisTitle(plots, Qt::Vertical).toStdString();

    StartOrbit();
    Steps(50);
    plots->Refresh();
    In<QPushButton>(plots, "PresetEnergy")->click();
    EXPECT_EQ(plots->choice().ys, std::vector{Quantity::dEE0});
    In<QPushButton>(plots, "PresetCoordinate")->click();
    EXPECT_EQ(plots->choice().ys, (std::vector{Quantity::x, Quantity::y}));
    ASSERT_TRUE(In<QPushButton>(plots, "PresetOrbit")->isEnabled());
    In<QPushButton>(plots, "PresetOrbit")->click();
    EXPECT_EQ(plots->choice().x, Quantity::x);
    EXPECT_EQ(plots->choice().ys, std::vector{Quantity::y});
    EXPECT_EQ(AxisTitle(plots, Qt::Vertical), QString::fromUtf8("y, 10⁻¹² м"));
    // In one scale, so that the circular orbit is round, also once the window is reshaped
    // (within the shift of the plot area as its labels change with the ranges).
    auto metresPerPixel = [plots](Qt::Orientation o) {
        const auto* axis = static_cast<QValueAxis*>(plots->plot().chart()->axes(o)[0]);
        const QSizeF area = plots->plot().chart()->plotArea().size();
        const int power = o == Qt::Horizontal ? plots->plot().powerX() : plots->plot().powerY();
        return (axis->max() - axis->min()) * std::pow(10.0, power) /
               (o == Qt::Horizontal ? area.width() : area.height());
    };
    for (const QSize size : {QSize(1000, 640), QSize(700, 900)}) {
        plots->resize(size);
        QCoreApplication::processEvents();
        EXPECT_NEAR(metresPerPixel(Qt::Horizontal) / metresPerPixel(Qt::Vertical), 1, 0.01)
            << size.width();
    }
    // Back to one coordinate: y is not recorded, and leaves the chart.
    In<QRadioButton>(window.get(), "Option1")->click();
    In<QRadioButton>(window.get(), "Option9")->click();
    In<QPushButton>(window.get(), "Command1")->click();
    window->timer().stop();
    Steps(5);
    plots->Refresh();
    EXPECT_TRUE(plots->choice().ys.empty());
    EXPECT_EQ(plots->choice().x, Quantity::x);
}

// The lists choose any X and several Y; the chart follows the run at its refresh and draws
// thinned series, never a point per step.
TEST_F(PlotsWindowTest, FollowsTheRunWithThinnedSeries) {
    StartOrbit();
    PlotsWindow* plots = Open();
    auto* ys = In<QListWidget>(plots, "YQuantities");
    for (int i = 0; i < ys->count(); ++i)
        if (ys->item(i)->text().startsWith("vx,") || ys->item(i)->text().startsWith("vy,"))
            ys->item(i)->setCheckState(Qt::Checked);
    EXPECT_EQ(plots->choice().ys,
              (std::vector{Quantity::x, Quantity::y, Quantity::vx, Quantity::vy}));
    EXPECT_EQ(Series(plots).size(), 4u);

    Steps(20000);
    // The window's own timer takes the rows.
    QTest::qWait(3 * PlotsWindow::kRefreshMs);
    ASSERT_EQ(plots->data().size(), window->record().size());
    const int width = static_cast<int>(plots->plot().chart()->plotArea().width());
    for (QLineSeries* s : Series(plots)) {
        EXPECT_GT(s->count(), width / 2) << s->name().toStdString();
        EXPECT_LE(s->count(), 4 * (width + 2)) << s->name().toStdString();
    }
    EXPECT_TRUE(In<QLabel>(plots, "Status")->text().contains("20000"));
    // Each point drawn is a row of the run, in the axes' powers of ten.
    const double fx = std::pow(10.0, plots->plot().powerX());
    const double fy = std::pow(10.0, plots->plot().powerY());
    const std::span<const double> t = plots->data().xs();
    for (std::size_t k = 0; k < 4; ++k) {
        const std::span<const double> y = plots->data().ys(k);
        for (const QPointF& p : Series(plots)[k]->points()) {
            const auto it = std::lower_bound(t.begin(), t.end(), p.x() * fx * (1 - 1e-12));
            ASSERT_NE(it, t.end());
            const std::size_t i = static_cast<std::size_t>(it - t.begin());
            ASSERT_NEAR(p.x() * fx, t[i], std::fabs(t[i]) * 1e-12);
            ASSERT_NEAR(p.y() * fy, y[i], std::fabs(y[i]) * 1e-12 + 1e-300) << k;
        }
    }

    // Against time the cursor reads the row under it.
    const QPointF centre = plots->plot().chart()->plotArea().center();
    QMouseEvent move(QEvent::MouseMove, centre, plots->view()->viewport()->mapToGlobal(centre),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(plots->view()->viewport(), &move);
    const QString cursor = In<QLabel>(plots, "CursorValue")->text();
    EXPECT_TRUE(cursor.startsWith("t = ")) << cursor.toStdString();
    EXPECT_TRUE(cursor.contains("vy = ")) << cursor.toStdString();
}

// The stroboscopic section of the driven spring: its preset, on a run whose force is periodic,
// draws the state once each period of the drive as points.
TEST_F(PlotsWindowTest, TheSectionPresetDrawsPointsOnceAPeriod) {
    In<QRadioButton>(window.get(), "Option4")->click();  // F0·sin(w0·T)
    In<QRadioButton>(window.get(), "Option9")->click();
    In<QLineEdit>(window.get(), "Text13")->setText("2");
    In<QPushButton>(window.get(), "Command1")->click();
    window->timer().stop();
    ASSERT_TRUE(messages.empty());
    PlotsWindow* plots = Open();
    Steps(2000);
    plots->Refresh();
    ASSERT_TRUE(In<QPushButton>(plots, "PresetSection")->isEnabled());
    In<QPushButton>(plots, "PresetSection")->click();
    EXPECT_TRUE(plots->choice().section);
    const double period = window->record().head().drivePeriod;
    ASSERT_GT(period, 0);
    // Every period of the drive the run has passed, one point.
    const double last = window->record().row(window->record().size() - 1)[kRowT];
    EXPECT_EQ(plots->data().size(), static_cast<std::size_t>(std::floor(last / period)));
    ASSERT_EQ(plots->plot().chart()->series().size(), 1);
    EXPECT_EQ(plots->plot().chart()->series()[0]->type(), QAbstractSeries::SeriesTypeScatter);
}

// The status line gives the motion's period and amplitude by its events: on the calculator's
// orbit the revolution, and half the range of R between its extremes (none on a circle but the
// method's own wobble); a new run starts them over.
TEST_F(PlotsWindowTest, TheStatusSaysThePeriodByEvents) {
    StartOrbit();
    PlotsWindow* plots = Open();
    Steps(4000);  // about five revolutions of 811 steps
    plots->Refresh();
    const QString status = In<QLabel>(plots, "Status")->text();
    const QRegularExpressionMatch period =
        QRegularExpression(QString::fromUtf8("Период по событиям: ([^ ]+) с")).match(status);
    ASSERT_TRUE(period.hasMatch()) << status.toStdString();
    EXPECT_NEAR(QLocale().toDouble(period.captured(1)) / 4.0553e-16, 1, 1e-4);
    In<QPushButton>(window.get(), "Command1")->click();  // Start again
    window->timer().stop();
    plots->Refresh();
    EXPECT_FALSE(In<QLabel>(plots, "Status")->text().contains(QString::fromUtf8("Период")));
}

// A zoom stays while the run goes on, and is drawn in full detail; «Весь прогон» goes back.
TEST_F(PlotsWindowTest, ZoomStaysUntilReset) {
    StartOrbit();
    PlotsWindow* plots = Open();
    Steps(5000);
    plots->Refresh();
    auto* axisX = static_cast<QValueAxis*>(plots->plot().chart()->axes(Qt::Horizontal)[0]);
    const double wholeMax = axisX->max();
    // The wheel over the plot area, four notches in.
    const QPoint at = plots->plot().chart()->plotArea().center().toPoint();
    QWheelEvent wheel(at, plots->view()->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 480),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(plots->view()->viewport(), &wheel);
    const double zoomedMin = axisX->min(), zoomedMax = axisX->max();
    EXPECT_LT(zoomedMax - zoomedMin, 0.6 * wholeMax);
    EXPECT_TRUE(plots->plot().zoomed());
    Steps(2000);
    plots->Refresh();
    EXPECT_EQ(axisX->min(), zoomedMin);
    EXPECT_EQ(axisX->max(), zoomedMax);
    // The points are chosen for the zoomed view: about as many as before, over the shorter span.
    const auto* x = static_cast<QLineSeries*>(plots->plot().chart()->series()[0]);
    EXPECT_GT(x->count(), 300);
    In<QPushButton>(plots, "ResetView")->click();
    EXPECT_FALSE(plots->plot().zoomed());
    EXPECT_GT(axisX->max(), wholeMax);  // the run went on meanwhile
}

// While the run goes the axes leave room for the rows to come and keep a few round ticks,
// also when the range grows five hundredfold between two refreshes (an axis labels every tick
// at once: given the last interval first, it would make thousands); once no rows come, they fit
// the run.
TEST_F(PlotsWindowTest, AxesFollowTheRunWithFewTicks) {
    StartOrbit();
    PlotsWindow* plots = Open();
    Steps(3);  // t up to 1.5·10⁻¹⁸ s: the axis in units of 10⁻¹⁸ s
    plots->Refresh();
    auto axis = [plots](Qt::Orientation o) {
        return static_cast<QValueAxis*>(plots->plot().chart()->axes(o)[0]);
    };
    double mostTicks = 0;
    for (QValueAxis* a : {axis(Qt::Horizontal), axis(Qt::Vertical)}) {
        auto count = [a, &mostTicks] {
            mostTicks = std::max(mostTicks, (a->max() - a->min()) / a->tickInterval());
        };
        QObject::connect(a, &QValueAxis::rangeChanged, plots, count);
        QObject::connect(a, &QValueAxis::tickIntervalChanged, plots, count);
    }
    Steps(1497);  // up to 7.5·10⁻¹⁶ s, in the same unit
    plots->Refresh();
    ASSERT_EQ(plots->plot().powerX(), -18);
    EXPECT_GT(mostTicks, 3);
    EXPECT_LE(mostTicks, 12);
    const double p = std::pow(10.0, plots->plot().powerX());
    const double last = plots->data().xs().back();
    EXPECT_GT(axis(Qt::Horizontal)->max() * p, 1.15 * last);
    EXPECT_LT(axis(Qt::Horizontal)->min() * p, 0);
    EXPECT_GT(axis(Qt::Horizontal)->min() * p, -0.05 * last);
    // A few more rows within that room: the axes stay, only the new rows are thinned, and
    // each series is what thinning all its rows gives.
    const double before = axis(Qt::Horizontal)->max();
    Steps(20);
    plots->Refresh();
    ASSERT_EQ(axis(Qt::Horizontal)->max(), before);
    const PixelFrame frame = plots->plot().Frame();
    const double fy = std::pow(10.0, plots->plot().powerY());
    for (std::size_t k = 0; k < 2; ++k) {
        std::vector<PlotPoint> expected;
        ThinSeries(plots->data().xs(), plots->data().ys(k), frame, true, expected);
        const QList<QPointF> drawn = Series(plots)[k]->points();
        ASSERT_EQ(static_cast<std::size_t>(drawn.size()), expected.size()) << k;
        for (std::size_t i = 0; i < expected.size(); ++i)
            ASSERT_NEAR(drawn[i].y() * fy, expected[i].y, std::fabs(expected[i].y) * 1e-12) << i;
    }
    plots->Refresh();  // no new rows
    EXPECT_LT(axis(Qt::Horizontal)->max() * p, 1.05 * last);
    EXPECT_GT(axis(Qt::Horizontal)->max() * p, last);

    // A zoom keeps a few ticks over the narrower range.
    const QPoint at = plots->plot().chart()->plotArea().center().toPoint();
    QWheelEvent wheel(at, plots->view()->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 960),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(plots->view()->viewport(), &wheel);
    const QValueAxis* x = axis(Qt::Horizontal);
    EXPECT_GE((x->max() - x->min()) / x->tickInterval(), 3);
}

// The mouse and the keys move and zoom the view about the plot area; each from the whole run.
TEST_F(PlotsWindowTest, MouseAndKeysZoomAndMove) {
    StartOrbit();
    PlotsWindow* plots = Open();
    Steps(3000);
    plots->Refresh();
    QWidget* viewport = plots->view()->viewport();
    const QRect area = plots->plot().chart()->plotArea().toRect();
    const QPoint left(area.left() + area.width() / 4, area.top() + area.height() / 4);
    const QPoint right(area.left() + 3 * area.width() / 4, area.top() + 3 * area.height() / 4);
    auto drag = [viewport](Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint from,
                           QPoint to) {
        QTest::mousePress(viewport, button, mods, from);
        QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, button,
                         mods);
        QCoreApplication::sendEvent(viewport, &move);
        QTest::mouseRelease(viewport, button, mods, to);
    };
    struct Case {
        const char* what;
        std::function<void()> act;
        double width;  // the X range's width after it, of the whole run's
        double shift;  // how far its middle moved, in the whole run's widths
    } cases[] = {
        {"frame with the left button", [&] { drag(Qt::LeftButton, {}, left, right); }, 0.5, 0},
        {"right click", [&] { QTest::mouseClick(viewport, Qt::RightButton, {}, right); }, 2, 0},
        {"middle button drag", [&] { drag(Qt::MiddleButton, {}, right, left); }, 1, 0.5},
        {"Ctrl with the left button",
         [&] { drag(Qt::LeftButton, Qt::ControlModifier, left, right); }, 1, -0.5},
        {"arrow right", [&] { QTest::keyClick(plots->view(), Qt::Key_Right); }, 1, 0.1},
        {"plus", [&] { QTest::keyClick(plots->view(), Qt::Key_Plus); }, 0.8, 0},
        {"minus", [&] { QTest::keyClick(plots->view(), Qt::Key_Minus); }, 1.25, 0},
    };
    auto* x = static_cast<QValueAxis*>(plots->plot().chart()->axes(Qt::Horizontal)[0]);
    for (const Case& c : cases) {
        plots->ResetView();
        const double w = x->max() - x->min(), mid = (x->max() + x->min()) / 2;
        c.act();
        EXPECT_TRUE(plots->plot().zoomed()) << c.what;
        EXPECT_NEAR((x->max() - x->min()) / w, c.width, 0.02) << c.what;
        EXPECT_NEAR(((x->max() + x->min()) / 2 - mid) / w, c.shift, 0.02) << c.what;
    }
}

// On a logarithmic axis only what it can show is drawn: the distance to the proton whole, the
// velocity only where it is positive.
TEST_F(PlotsWindowTest, LogarithmicAxes) {
    StartOrbit();
    PlotsWindow* plots = Open();
    Steps(2000);
    plots->Show({Quantity::t, {Quantity::vx, Quantity::r}});
    In<QCheckBox>(plots, "LogY")->click();
    QChart* chart = plots->plot().chart();
    ASSERT_NE(qobject_cast<QLogValueAxis*>(chart->axes(Qt::Vertical).value(0)), nullptr);
    ASSERT_NE(qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).value(0)), nullptr);
    ASSERT_EQ(plots->choice().ys, (std::vector{Quantity::vx, Quantity::r}));
    // r is one line; vx, below 0 half the time, is broken where it is: a line of its own for
    // each stretch above 0, named once in the legend.
    std::vector<QLineSeries*> vx, r;
    for (QLineSeries* s : Series(plots)) (s->name().startsWith("vx") ? vx : r).push_back(s);
    QApplication::processEvents();  // the legend shows its markers as it is laid out
    ASSERT_EQ(r.size(), 1u);
    ASSERT_GE(vx.size(), 2u);
    int named = 0;
    for (QLineSeries* s : vx) named += chart->legend()->markers(s).value(0)->isVisible();
    EXPECT_EQ(named, 1);
    const int width = static_cast<int>(chart->plotArea().width());
    EXPECT_GT(r[0]->count(), width / 2);
    std::size_t positive = 0;
    const std::span<const double> ts = plots->data().xs(), vs = plots->data().ys(0);
    for (const double v : vs) positive += v > 0;
    EXPECT_GT(positive, 500u);
    EXPECT_LT(positive, plots->data().size() - 500);
    int points = 0;
    const double fx = std::pow(10.0, -plots->plot().powerX());
    for (QLineSeries* s : vx) {
        const QList<QPointF> line = s->points();
        points += line.size();
        for (const QPointF& p : line) ASSERT_GT(p.y(), 0);
        // No piece of the line passes over a row it leaves out.
        for (qsizetype k = 1; k < line.size(); ++k)
            for (std::size_t row = 0; row < ts.size(); ++row)
                if (ts[row] * fx > line[k - 1].x() && ts[row] * fx < line[k].x()) {
                    ASSERT_GT(vs[row], 0) << "a line over the left-out row " << row;
                }
    }
    EXPECT_GT(points, width / 4);
    In<QCheckBox>(plots, "LogY")->click();
    EXPECT_NE(qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0)), nullptr);
    ASSERT_EQ(Series(plots).size(), 2u);  // a linear axis draws every row: one line each

    // The orbit's time, 10^-18 to 10^-15 s, on a logarithmic axis: its numbers are in a power
    // of ten, as on a linear axis, near 1 where the axis can label them.
    In<QCheckBox>(plots, "LogX")->click();
    auto* logX = qobject_cast<QLogValueAxis*>(chart->axes(Qt::Horizontal).value(0));
    ASSERT_NE(logX, nullptr);
    EXPECT_EQ(plots->plot().powerX(), -15);
    EXPECT_GT(logX->min(), 1e-4);
    EXPECT_LT(logX->max(), 1e3);
    EXPECT_TRUE(logX->titleText().contains(QString::fromUtf8("10⁻¹⁵")))
        << logX->titleText().toStdString();
}

// An orbit that has wound round many times fills a ring: it is painted without antialiasing
// (four times cheaper), and with it again once the curve is a few turns, or against time.
TEST_F(PlotsWindowTest, ATangledCurveIsPaintedWithoutAntialiasing) {
    StartOrbit();
    PlotsWindow* plots = Open();
    auto antialiased = [plots] {
        return plots->view()->renderHints().testFlag(QPainter::Antialiasing);
    };
    Steps(1000);
    In<QPushButton>(plots, "PresetOrbit")->click();
    EXPECT_TRUE(antialiased());
    Steps(20000);  // some 25 turns
    plots->Refresh();
    EXPECT_TRUE(plots->plot().tangled());
    EXPECT_FALSE(antialiased());
    In<QPushButton>(plots, "PresetCoordinate")->click();
    plots->Refresh();
    EXPECT_TRUE(antialiased());
}

// The window's lines are painted off the event loop, into an image, with the series' own
// pens: a refresh leaves the painting to the pool, the series keep their points but are not
// painted, and the image shows the pixels the series would paint.
TEST_F(PlotsWindowTest, TheLinesArePaintedOffTheLoopAsTheSeriesPaintThem) {
    StartOrbit();
    PlotsWindow* plots = Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(plots));
    auto& chart = const_cast<PlotChart&>(plots->plot());
    auto grab = [plots] {
        return plots->view()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    for (const char* preset : {"PresetCoordinate", "PresetPhase", "PresetOrbit"}) {
        SCOPED_TRACE(preset);
        In<QPushButton>(plots, preset)->click();
        Steps(3000);
        plots->Refresh();
        ASSERT_TRUE(chart.paintsOffTheLoop());
        EXPECT_TRUE(chart.layer()->painting());
        QApplication::processEvents();  // the legend shows its markers as it is laid out
        for (QLineSeries* s : Series(plots)) {
            EXPECT_FALSE(s->isVisible());
            EXPECT_GT(s->count(), 100);
            EXPECT_TRUE(chart.chart()->legend()->markers(s).value(0)->isVisible());
        }
        chart.layer()->Finish();
        const QImage layered = grab();
        chart.PaintOffTheLoop(false);
        const QImage painted = grab();
        chart.PaintOffTheLoop(true);
        ASSERT_EQ(layered.size(), painted.size());
        int coloured = 0, apart = 0;
        for (int y = 0; y < painted.height(); ++y)
            for (int x = 0; x < painted.width(); ++x) {
                const QColor a = layered.pixelColor(x, y), b = painted.pixelColor(x, y);
                coloured += b.rgb() == SeriesColour(0).rgb();
                apart += std::abs(a.red() - b.red()) > 40 || std::abs(a.green() - b.green()) > 40 ||
                         std::abs(a.blue() - b.blue()) > 40;
            }
        EXPECT_GT(coloured, 200);
        EXPECT_LE(apart, 20);
    }
}

// A draw thins a bounded number of rows, however long the run: a chart of 300 000 rows is
// thinned over several draws to the points one draw of every row keeps, and a chart whose
// axes moved shows its points until the new ones have every row.
TEST(PlotChartDraws, ABoundedNumberOfRowsAtADraw) {
    RunHead head;
    head.twoCoordinates = true;
    auto add = [](PlotData& data, int from, int to) {
        for (int i = from; i < to; ++i) {
            RunRow r{};
            const double a = i * 7.7e-3;
            r[kRowT] = i * 5e-19;
            r[kRowXe] = 5.3e-11 * std::cos(a) * (1 + 1e-6 * i);
            r[kRowVXe] = -2.2e6 * std::sin(a);
            data.Add(r);
        }
    };
    for (const PlotChoice& choice :
         {PlotChoice{Quantity::t, {Quantity::x}}, PlotChoice{Quantity::x, {Quantity::vx}}}) {
        SCOPED_TRACE(Info(choice.x).key);
        PlotData data;
        data.Choose(choice);
        data.Begin(head);
        add(data, 0, 300000);
        struct Chart {
            PlotChart plot;
            QChartView view{plot.chart()};
            QList<QPointF> points() const {
                return static_cast<QXYSeries*>(plot.chart()->series().value(0))->points();
            }
        };
        auto make = [&choice](Chart& c, std::size_t rows) {
            c.view.resize(800, 500);
            c.plot.chart()->resize(800, 500);
            c.plot.Choose(choice, false, false);
            QApplication::processEvents();
            c.plot.SetRowsPerDraw(rows);
        };
        // Draws until every row is thinned; the draws it took. No draw shows many more points
        // than the chart's pixels call for (8 for each of its 800 + 500 pixels).
        auto follow = [&data](Chart& c, std::size_t rows) {
            int draws = 0;
            do {
                c.plot.Draw(data, true);
                EXPECT_LE(c.plot.rowsThinned(), rows);
                EXPECT_LE(c.points().size(), 2 * 8 * (800 + 500));
                ++draws;
            } while (c.plot.behind() && draws < 100);
            return draws;
        };
        Chart whole, bounded;
        make(whole, 0);
        make(bounded, 1 << 15);
        EXPECT_EQ(follow(whole, data.size()), 1);
        const int draws = follow(bounded, 1 << 15);
        EXPECT_GE(draws, 300000 / (1 << 15));
        EXPECT_LT(draws, 40);
        EXPECT_EQ(bounded.points(), whole.points());

        // The run goes on past the axes: the next draw moves them, and shows the points it had.
        const QList<QPointF> before = bounded.points();
        add(data, 300000, 400000);
        bounded.plot.Draw(data, true);
        EXPECT_EQ(bounded.points(), before);
        EXPECT_TRUE(bounded.plot.behind());
        follow(bounded, 1 << 15);
        follow(whole, data.size());
        EXPECT_EQ(bounded.points(), whole.points());
    }
}

// Nothing the main window shows or writes changes with the plots window open and drawing.
TEST_F(PlotsWindowTest, MainWindowIsTheSameWithThePlotsOpen) {
    struct Outcome {
        QImage plane, chart;
        std::string log, boxes;
    };
    auto run = [this](bool withPlots) {
        window = std::make_unique<MainWindow>(dir.File(withPlots ? "b.dat" : "a.dat"));
        AttachPlotsWindow(*window);
        window->show();
        In<QCheckBox>(window.get(), "Check2")->click();  // «Запись»
        PlotsWindow* plots = withPlots ? Open() : nullptr;
        StartOrbit();
        for (int i = 0; i < 30; ++i) {
            Steps(100);
            // What its timer does, at every hundredth step here.
            if (plots != nullptr) plots->Refresh();
            QCoreApplication::processEvents();
        }
        Outcome o;
        o.plane = In<PictureBox>(window.get(), "Picture1")->image();
        o.chart = In<PictureBox>(window.get(), "Picture2")->image();
        std::ifstream in(dir.File(withPlots ? "b.dat" : "a.dat"), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        o.log = bytes.str();
        for (QLineEdit* box : window->findChildren<QLineEdit*>())
            o.boxes += box->objectName().toStdString() + "=" + box->text().toStdString() + "\n";
        return o;
    };
    const Outcome without = run(false);
    const Outcome with = run(true);
    ASSERT_EQ(window->findChild<PlotsWindow*>()->data().size(), 3000u);
    EXPECT_TRUE(with.plane == without.plane);
    EXPECT_TRUE(with.chart == without.chart);
    EXPECT_EQ(with.log.size(), without.log.size());
    EXPECT_TRUE(with.log == without.log);
    EXPECT_EQ(with.boxes, without.boxes);
    EXPECT_TRUE(messages.empty());
}

// PNG and SVG of the chart, and the shown quantities as CSV.
TEST_F(PlotsWindowTest, Exports) {
    PlotsWindow* plots = Open();
    EXPECT_FALSE(plots->SaveCsv(QString::fromStdString(dir.File("none.csv"))));
    StartOrbit();
    Steps(500);
    In<QPushButton>(plots, "PresetOrbit")->click();
    QStringList asked;
    plots->fileDialogHook = [&](const QString& title) {
        asked << title;
        return QString::fromStdString(dir.File("orbit." + std::to_string(asked.size())));
    };
    for (const char* button : {"SavePng", "SaveSvg", "SaveCsv"})
        In<QPushButton>(plots, button)->click();
    ASSERT_EQ(asked.size(), 3);
    const QImage png(QString::fromStdString(dir.File("orbit.1")), "PNG");
    ASSERT_FALSE(png.isNull());
    int blue = 0;
    for (int y = 0; y < png.height(); ++y)
        for (int x = 0; x < png.width(); ++x)
            blue += (png.pixel(x, y) | 0xff000000u) == SeriesColour(0).rgb();
    EXPECT_GT(blue, 100);
    QFile svg(QString::fromStdString(dir.File("orbit.2")));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svg.readAll().contains("<svg"));
    QFile csv(QString::fromStdString(dir.File("orbit.3")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csv.readAll().split('\n');
    int header = 0;
    while (header < lines.size() && lines[header].startsWith("# ")) ++header;
    ASSERT_LT(header, lines.size());
    EXPECT_EQ(lines[header], "Xe [m],Ye [m]\r");
    EXPECT_EQ(lines.size() - header - 2, static_cast<int>(window->record().size()));
    // A file that cannot be written says so in the window.
    EXPECT_FALSE(plots->SavePng(QString::fromStdString(dir.File("no/such/dir/p.png"))));
    EXPECT_TRUE(In<QLabel>(plots, "Status")->text().contains("p.png"));
}

// A CSV cut short (by a full disk; here by the file-size limit) is a failure that says so and
// keeps the file that was there: its last bytes, which leave only when the file is put in place,
// are the ones most easily lost.
TEST_F(PlotsWindowTest, ACsvCutShortKeepsTheOldFile) {
    PlotsWindow* plots = Open();
    StartOrbit();
    Steps(20);
    const std::string path = dir.File("cut.csv");
    std::ofstream(path) << "old";
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = limit;
    small.rlim_cur = 256;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = plots->SaveCsv(QString::fromStdString(path));
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(In<QLabel>(plots, "Status")->text().contains("cut.csv"));
    std::ifstream in(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
    // Without the limit the same export is whole.
    ASSERT_TRUE(plots->SaveCsv(QString::fromStdString(path)));
    std::ifstream whole(path);
    const std::string text(std::istreambuf_iterator<char>(whole), {});
    EXPECT_GT(text.size(), 256u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

}  // namespace
}  // namespace velmot
