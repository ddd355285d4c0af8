#include "scene/scene_window.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "control/main_window.h"
#include "plots/plots_window.h"
#include "support/window_fixture.h"

namespace velmot {
namespace {

class SceneWindowTest : public testing::WindowTest {
  protected:
    void SetUp() override {
        OpenWindow();
        AttachPlotsWindow(*window);
        AttachSceneWindow(*window);
        window->show();
    }
    SceneWindow* Open() {
        window->findChild<QAction*>("Scene")->trigger();
        return window->findChild<SceneWindow*>();
    }
    // The driven spring of the examples, started; its steps are taken here.
    void StartResonance() {
        ASSERT_TRUE(window->OpenSetup(VELMOT_EXAMPLES_DIR "/driven-resonance.velmot"));
        Click("Command1");
        window->timer().stop();
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) window->experiment().SolveStep();
        ASSERT_TRUE(messages.empty());
    }
};

TEST_F(SceneWindowTest, CtrlEAndTheGraphsMenuOpenOneWindow) {
    window->Handle([this] { window->findChild<QAction*>("Scene")->trigger(); });
    EXPECT_EQ(window->findChild<SceneWindow*>(), nullptr);  // not while a handler runs
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_E, Qt::ControlModifier);
    auto* scene = window->findChild<SceneWindow*>();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->isVisible());
    EXPECT_EQ(scene->windowTitle(), QString::fromUtf8("Сцена"));
    scene->close();
    // In the menu «Графики», after «Графики…».
    const QList<QAction*> entries = window->findChild<QMenu*>("PlotsMenu")->actions();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[1]->objectName(), "Scene");
    EXPECT_EQ(entries[1]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
    entries[1]->trigger();
    EXPECT_TRUE(scene->isVisible());
    EXPECT_EQ(window->findChildren<SceneWindow*>().size(), 1);
}

// The window is a window to a screen reader, its picture is named and described by the run in
// words, and the description follows the run at most once a second.
TEST_F(SceneWindowTest, AScreenReaderHearsTheRunInWords) {
    SceneWindow* scene = Open();
    QAccessibleInterface* w = QAccessible::queryAccessibleInterface(scene);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->role(), QAccessible::Window);
    EXPECT_EQ(w->text(QAccessible::Name), QString::fromUtf8("Сцена"));
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(scene->view());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->text(QAccessible::Name), QString::fromUtf8("Сцена движения"));

    StartResonance();
    Steps(1000);
    QTest::qWait(SceneWindow::kDescribeMs + 50);
    scene->Refresh();
    const QString first = view->text(QAccessible::Description);
    EXPECT_TRUE(first.startsWith(QString::fromUtf8("T = 10 с, X = "))) << first.toStdString();
    for (const char* part : {", V = ", " м/с, E = ", " Дж, dE = ", ", A = "})
        EXPECT_TRUE(first.contains(QString::fromUtf8(part))) << part << first.toStdString();
    EXPECT_EQ(first, scene->Description());
    Steps(100);
    scene->Refresh();  // within the second: the words stay
    EXPECT_EQ(view->text(QAccessible::Description), first);
    QTest::qWait(SceneWindow::kDescribeMs + 50);
    scene->Refresh();
    EXPECT_TRUE(view->text(QAccessible::Description).startsWith(QString::fromUtf8("T = 11 с")));
    // Every box says what it holds; a combo box, whose name is its value on this desktop, is
    // labelled by the label of what it chooses.
    for (QWidget* control : scene->findChildren<QWidget*>()) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(control);
        if (qobject_cast<QLineEdit*>(control) != nullptr) {
            EXPECT_FALSE(a->text(QAccessible::Name).isEmpty())
                << control->objectName().toStdString();
        }
        if (qobject_cast<QComboBox*>(control) == nullptr) continue;
        const auto labels = a->relations(QAccessible::Label);
        ASSERT_EQ(labels.size(), 1) << control->objectName().toStdString();
        EXPECT_EQ(labels[0].first->text(QAccessible::Name), QString::fromUtf8("След:"));
    }
}

// PNG and SVG hold the picture with its legend; an arrow switched off leaves both.
TEST_F(SceneWindowTest, ExportsWithItsLegend) {
    SceneWindow* scene = Open();
    scene->resize(900, 700);
    StartResonance();
    Steps(500);
    scene->Refresh();
    // The trail, the arrows in the order of their check boxes, the bars.
    const QStringList lines = scene->view()->LegendLines();
    ASSERT_EQ(lines.size(), 6);
    const char* const starts[] = {"синий: тело",        "фиолетовая стрелка v",
                                  "зелёная стрелка Fw", "оранжевая стрелка Fk",
                                  "красная стрелка F",  "столбики"};
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(lines[i].startsWith(QString::fromUtf8(starts[i]))) << lines[i].toStdString();
    const std::string png = dir.File("scene.png"), svg = dir.File("scene.svg");
    ASSERT_TRUE(scene->SavePng(QString::fromStdString(png)));
    ASSERT_TRUE(scene->SaveSvg(QString::fromStdString(svg)));
    const QImage image(QString::fromStdString(png));
    EXPECT_EQ(image.size(), scene->view()->size() * scene->view()->devicePixelRatio());
    QFile file(QString::fromStdString(svg));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The text goes in runs of one script each.
    EXPECT_TRUE(text.contains(QString::fromUtf8("столбики:")));
    EXPECT_TRUE(text.contains(QString::fromUtf8("фиолетовая стрелка")));

    scene->findChild<QCheckBox*>("ArrowV")->setChecked(false);
    EXPECT_EQ(scene->view()->LegendLines().size(), 5);
    ASSERT_TRUE(scene->SaveSvg(QString::fromStdString(svg)));
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(QString::fromUtf8(file.readAll()).contains(QString::fromUtf8("фиолетовая")));

    EXPECT_FALSE(scene->SavePng(QString::fromStdString(dir.File("no/such/scene.png"))));
    EXPECT_TRUE(scene->findChild<QLabel*>("Status")->text().contains("no/such"));
}

// Off by default, the stop at a model time leaves the run alone; ticked, it stops the run as
// «Остановить» does, at the first step that reaches the time, once.
TEST_F(SceneWindowTest, StopsTheRunAtAModelTimeWhenAsked) {
    SceneWindow* scene = Open();
    ASSERT_TRUE(window->OpenSetup(VELMOT_EXAMPLES_DIR "/driven-resonance.velmot"));
    Click("Command1");
    auto tick = [this](int n) {
        for (int i = 0; i < n && window->TimerEnabled(); ++i) emit window->timer().tick();
    };
    tick(600);
    scene->Refresh();
    EXPECT_TRUE(window->TimerEnabled());
    scene->findChild<QLineEdit*>("StopTime")->setText("6.5");
    scene->findChild<QCheckBox*>("StopAt")->setChecked(true);
    tick(49);  // T = 6.49 s
    EXPECT_TRUE(window->TimerEnabled());
    tick(1000);
    EXPECT_FALSE(window->TimerEnabled());
    const double t = window->experiment().state.T.value();
    EXPECT_GE(t, 6.5);
    EXPECT_LT(t, 6.5 + 0.01 * 1.5);  // within the step that reached it
    EXPECT_FALSE(scene->findChild<QCheckBox*>("StopAt")->isChecked());
    Click("Command3");  // «Продолжить» goes on
    tick(10);
    EXPECT_TRUE(window->TimerEnabled());
    window->timer().stop();
    EXPECT_TRUE(messages.empty());
}

// The trail's length: none, the last N seconds of model time (a bad N is said), the whole run.
TEST_F(SceneWindowTest, TrailLengthIsChosen) {
    SceneWindow* scene = Open();
    StartResonance();
    Steps(2000);
    scene->Refresh();
    const std::size_t whole = scene->data().electron().points().size();
    auto* trail = scene->findChild<QComboBox*>("Trail");
    auto* seconds = scene->findChild<QLineEdit*>("TrailSeconds");
    seconds->setText("abc");
    trail->setCurrentIndex(1);
    EXPECT_FALSE(scene->findChild<QLabel*>("Status")->text().isEmpty());
    EXPECT_EQ(scene->data().trailLength(), TrailLength::WholeRun);
    seconds->setText("5");
    emit seconds->editingFinished();
    EXPECT_EQ(scene->data().trailLength(), TrailLength::LastSeconds);
    EXPECT_LT(scene->data().electron().points().size(), whole);
    for (const TrailPoint& p : scene->data().electron().points()) EXPECT_GE(p.t, 15 - 1e-9);
    trail->setCurrentIndex(0);
    EXPECT_TRUE(scene->data().electron().points().empty());
}

// A new Start is drawn at its own scale at once, not at the last run's.
TEST_F(SceneWindowTest, ANewRunIsFittedAfresh) {
    SceneWindow* scene = Open();
    scene->resize(900, 700);
    StartResonance();
    Steps(3000);  // a swing of more than a metre
    scene->Refresh();
    const QPointF far = scene->view()->ToWidget(1, 0) - scene->view()->ToWidget(0, 0);
    const double energies = scene->view()->energyAxis().hi();
    ASSERT_TRUE(window->OpenSetup(VELMOT_EXAMPLES_DIR "/spring-rk4-euler.velmot"));
    window->findChild<QLineEdit*>("Text8")->setText("0.01");  // a swing of a centimetre
    Click("Command1");
    window->timer().stop();
    Steps(100);
    scene->Refresh();
    const QPointF near = scene->view()->ToWidget(1, 0) - scene->view()->ToWidget(0, 0);
    EXPECT_GT(near.x(), far.x() * 20);
    // The bars too, at once rather than after the axis's slow way in.
    EXPECT_LT(scene->view()->energyAxis().hi(), energies / 1000);
}

// Over the driven spring, the Lorentz orbit and the moving proton, in a small window and a large
// one: every arrow ends inside the plane, whose edge would cut it; no arrow's name covers
// another's (the resultant's "F" where it points as Fk does); no number of the axes covers
// another (the corner's numbers of x and y).
TEST_F(SceneWindowTest, ArrowsAndNumbersStayInsideThePictureAndApart) {
    SceneWindow* scene = Open();
    for (const char* example : {"driven-resonance", "lorentz-orbit", "moving-proton"}) {
        ASSERT_TRUE(window->OpenSetup(QString(VELMOT_EXAMPLES_DIR) + "/" + example + ".velmot"));
        Click("Command1");
        window->timer().stop();
        for (int round = 0; round < 24; ++round) {
            Steps(250);
            for (const QSize size : {QSize(640, 480), QSize(1600, 1000)}) {
                SCOPED_TRACE(std::string(example) + " after " + std::to_string(round * 250 + 250) +
                             " steps at " + std::to_string(size.width()));
                scene->resize(size);
                scene->Refresh();
                const SceneView& view = *scene->view();
                const QRectF plane = view.planeRect();
                const QFontMetricsF fm(view.font());
                std::vector<QRectF> names;
                for (const SceneView::ArrowShape& a : view.ArrowShapes(plane, fm)) {
                    if (!a.shown) continue;
                    EXPECT_TRUE(plane.contains(a.line.p2()));
                    // The run's longest arrow is two and a half cells: none is longer.
                    EXPECT_LE(a.line.length(), 2.5 * view.gridPixels(plane) + 0.5);
                    for (const QRectF& other : names) EXPECT_FALSE(other.intersects(a.label));
                    names.push_back(a.label);
                }
                const auto ticks = view.TickLabels(plane, fm);
                EXPECT_GE(ticks.size(), 4u);
                for (std::size_t i = 0; i < ticks.size(); ++i) {
                    const QRectF inked = fm.boundingRect(
                        ticks[i].box, static_cast<int>(ticks[i].align), ticks[i].text);
                    for (std::size_t j = i + 1; j < ticks.size(); ++j)
                        EXPECT_FALSE(inked.intersects(fm.boundingRect(
                            ticks[j].box, static_cast<int>(ticks[j].align), ticks[j].text)))
                            << ticks[i].text.toStdString() << " over "
                            << ticks[j].text.toStdString();
                }
            }
        }
    }
}

}  // namespace
}  // namespace velmot
