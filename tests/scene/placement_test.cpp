// The windows beside the main one open where a user looks: beside its controls where the screen
// has room, else over its chart, never over its boxes and buttons, and keep the place they were
// left at; the file dialogs suggest a name after the set-up and start where the user was.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "compare/compare_window.h"
#include "control/main_window.h"
#include "control/side_window.h"
#include "plots/plots_window.h"
#include "scene/scene_window.h"
#include "scene/side_windows_fixture.h"

namespace velmot {
namespace {

class PlacementTest : public testing::SideWindowsTest {
  protected:
    void SetUp() override {
        OpenWithSideWindows();
        window->SetExamplesFolder(VELMOT_EXAMPLES_DIR);
    }
    // The main window's boxes and buttons the side window covers.
    QStringList Covered(const QWidget* side) {
        QStringList covered;
        const QRect over = side->frameGeometry();
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (w->window() != window.get() || !w->isVisible()) continue;
            if (qobject_cast<QLineEdit*>(w) == nullptr &&
                qobject_cast<QAbstractButton*>(w) == nullptr)
                continue;
            if (QRect(w->mapToGlobal(QPoint(0, 0)), w->size()).intersects(over))
                covered << w->objectName();
        }
        return covered;
    }
};

TEST_F(PlacementTest, SideWindowsOpenBesideTheControlsOrOverTheChart) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Maximized: no room beside it, the windows go over the chart.
    window->setGeometry(screen);
    window->show();
    QApplication::processEvents();
    for (const auto& [action, name] :
         {std::pair{"Scene", "SceneWindow"}, std::pair{"Plots", "PlotsWindow"},
          std::pair{"CompareMethods", "CompareWindow"}}) {
        SCOPED_TRACE(name);
        QWidget* side = Opened(action, name);
        ASSERT_NE(side, nullptr);
        EXPECT_TRUE(Covered(side).isEmpty()) << Covered(side).join(" ").toStdString();
        // Its corner on the screen; a screen smaller than the window's least size leaves the
        // rest beyond it.
        EXPECT_TRUE(screen.contains(side->frameGeometry().topLeft()));
        // Moved and closed, it opens again where it was left.
        side->move(side->pos() + QPoint(-10, -10));
        const QPoint left = side->pos();
        side->close();
        window->findChild<QAction*>(action)->trigger();
        EXPECT_EQ(side->pos(), left);
        side->close();
    }
}

TEST_F(PlacementTest, BesideTheMainWindowWhereTheScreenHasRoom) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    window->show();
    window->setGeometry(screen.left(), screen.top(), window->minimumSizeHint().width(),
                        screen.height());
    QApplication::processEvents();
    // A wide screen: the scene goes right of the main window's controls.
    QWidget* scene = Opened("Scene", "SceneWindow");
    EXPECT_TRUE(Covered(scene).isEmpty()) << Covered(scene).join(" ").toStdString();
}

// A save suggests "<set-up>-<what>.png" in the last folder; Open starts among the examples.
TEST_F(PlacementTest, FileDialogsSuggestANameAndAFolder) {
    window->show();
    ASSERT_TRUE(window->OpenSetup(VELMOT_EXAMPLES_DIR "/driven-resonance.velmot"));
    EXPECT_EQ(window->setupName(), "driven-resonance");
    EXPECT_EQ(window->SuggestedFile("chart", "png"),
              QDir(QDir::homePath()).filePath("driven-resonance-chart.png"));

    QString selected, folder;
    auto answer = [&] {
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            selected = dialog->selectedFiles().value(0);
            folder = dialog->directory().absolutePath();
            dialog->reject();
        });
    };
    answer();
    window->findChild<QAction*>("SaveChart")->trigger();
    EXPECT_TRUE(selected.endsWith("/driven-resonance-chart.png")) << selected.toStdString();
    answer();
    window->findChild<QAction*>("SavePicture1")->trigger();
    EXPECT_TRUE(selected.endsWith("/driven-resonance-plane.png")) << selected.toStdString();
    // The plots name the quantities they show; the scene itself.
    auto* plots = static_cast<PlotsWindow*>(Opened("Plots", "PlotsWindow"));
    plots->ApplyPreset(PlotPreset::CoordinateTime);
    answer();
    plots->findChild<QPushButton*>("SavePng")->click();
    EXPECT_TRUE(selected.endsWith("/driven-resonance-x-t.png")) << selected.toStdString();
    QWidget* scene = Opened("Scene", "SceneWindow");
    answer();
    scene->findChild<QPushButton*>("SaveSvg")->click();
    EXPECT_TRUE(selected.endsWith("/driven-resonance-scene.svg")) << selected.toStdString();
    answer();
    window->findChild<QAction*>("OpenSetup")->trigger();
    EXPECT_EQ(folder, QDir(VELMOT_EXAMPLES_DIR).absolutePath());
    EXPECT_TRUE(messages.empty());
}

// Where the room beside the main window is narrower than the window asks for but holds it at
// its least size (the Russian scene beside a main window at its own size on a screen of 1920),
// it opens there, as wide as the room, rather than small over the chart.
TEST(SidePlace, BesideAtItsLeastSizeWhereTheRoomHoldsThat) {
    const QRect screen(0, 0, 1920, 1200), main(0, 0, 814, 653);
    // As the main window places a size: right of it when that fits the screen, else over its
    // chart, shrunk to it.
    const QRect chart(23, 425, 1026, 430);
    auto placeFor = [&](QSize size) {
        const QRect right(QPoint(818, 0), size);
        return screen.contains(right) ? right
                                      : QRect(chart.topLeft(), size.boundedTo(chart.size()));
    };
    EXPECT_EQ(SidePlace({1190, 710}, {1026, 430}, main, screen, placeFor),
              QRect(818, 0, 1102, 710));
    // Room for the asked size: it has it; no room even at the least size: over the chart.
    EXPECT_EQ(SidePlace({1000, 640}, {900, 430}, main, screen, placeFor), QRect(818, 0, 1000, 640));
    EXPECT_EQ(SidePlace({1435, 695}, {1200, 500}, main, screen, placeFor),
              QRect(23, 425, 1026, 430));
}

}  // namespace
}  // namespace velmot
