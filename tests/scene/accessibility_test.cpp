// What a screen reader hears of the pictures and the windows, through Qt's accessibility
// interface: every picture is named and described by its legend (or the run's state), the
// windows beside the main one are windows, every save button names its chart and every combo
// box is labelled by what it chooses.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QtCharts/QChartView>

#include "compare/compare_window.h"
#include "control/main_window.h"
#include "display/picture_box.h"
#include "plots/plots_window.h"
#include "scene/scene_window.h"
#include "scene/side_windows_fixture.h"

namespace velmot {
namespace {

class AccessibilityTest : public testing::SideWindowsTest {
  protected:
    void SetUp() override {
        OpenWithSideWindows();
        window->show();
    }
    static QString Text(QObject* o, QAccessible::Text t) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(o);
        return a != nullptr ? a->text(t) : QString();
    }
};

TEST_F(AccessibilityTest, EveryPictureIsNamedAndDescribed) {
    window->findChild<QPushButton*>("Command1")->click();  // the defaults' run
    window->findChild<QPushButton*>("Command2")->click();
    QWidget* side[] = {Opened("Plots", "PlotsWindow"), Opened("CompareMethods", "CompareWindow"),
                       Opened("Scene", "SceneWindow")};
    std::vector<QWidget*> pictures{window->findChild<PictureBox*>("Picture1"),
                                   window->findChild<PictureBox*>("Picture2")};
    for (QWidget* w : side) {
        for (QChartView* v : w->findChildren<QChartView*>()) pictures.push_back(v);
        SCOPED_TRACE(w->objectName().toStdString());
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        EXPECT_EQ(a->role(), QAccessible::Window);
        EXPECT_EQ(a->text(QAccessible::Name), w->windowTitle());
    }
    auto* scene = static_cast<SceneWindow*>(side[2]);
    scene->Refresh();
    pictures.push_back(scene->view());
    ASSERT_EQ(pictures.size(), 7u);  // the plane and the chart, the plots', three, the scene
    QSet<QString> names;
    for (QWidget* p : pictures) {
        SCOPED_TRACE(p->objectName().toStdString());
        const QString name = Text(p, QAccessible::Name);
        EXPECT_FALSE(name.isEmpty());
        EXPECT_FALSE(Text(p, QAccessible::Description).isEmpty());
        names << name;
    }
    EXPECT_EQ(names.size(), 7);
    // The main window's pictures are described by their strips.
    EXPECT_EQ(Text(pictures[0], QAccessible::Description),
              Text(window->findChild<QWidget*>("PlaneLegend"), QAccessible::Name));
    EXPECT_EQ(Text(pictures[1], QAccessible::Description),
              Text(window->findChild<QWidget*>("ChartLegend"), QAccessible::Name));
}

TEST_F(AccessibilityTest, SaveButtonsNameTheirChartsAndComboBoxesTheirChoice) {
    QWidget* windows[] = {window.get(), Opened("Plots", "PlotsWindow"),
                          Opened("CompareMethods", "CompareWindow"),
                          Opened("Scene", "SceneWindow")};
    QSet<QString> saves;
    int count = 0;
    for (QWidget* w : windows) {
        for (QPushButton* b : w->findChildren<QPushButton*>()) {
            const QString name = Text(b, QAccessible::Name);
            if (b->window() != w || !name.startsWith(QString::fromUtf8("Сохранить"))) continue;
            saves << name;
            ++count;
        }
        for (QComboBox* c : w->findChildren<QComboBox*>()) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c);
            const auto labels = a->relations(QAccessible::Label);
            EXPECT_GE(labels.size(), 1)
                << w->objectName().toStdString() << " " << c->objectName().toStdString();
            if (!labels.empty()) {
                EXPECT_FALSE(labels[0].first->text(QAccessible::Name).isEmpty())
                    << c->objectName().toStdString();
            }
        }
    }
    EXPECT_EQ(count, 9);             // the plots' three, the comparison's four, the scene's two
    EXPECT_EQ(saves.size(), count);  // no two alike
}

// A note that says which window to open has it one click away: a click on the note opens it,
// and a screen reader hears so.
TEST_F(AccessibilityTest, AClickOnTheNoteShowsTheViewItNames) {
    window->show();
    const std::pair<const char*, const char*> notes[] = {{"lorentz-orbit", "SceneWindow"},
                                                         {"moving-proton", "SceneWindow"},
                                                         {"compare-spring", "CompareWindow"},
                                                         {"hydrogen-n1", ""}};
    for (const auto& [example, view] : notes) {
        SCOPED_TRACE(example);
        ASSERT_TRUE(window->OpenSetup(QString(VELMOT_EXAMPLES_DIR) + "/" + example + ".velmot"));
        auto* note = window->findChild<QLabel*>("SetupNote");
        QTest::mouseClick(note, Qt::LeftButton);
        if (*view == '\0') {
            EXPECT_TRUE(window->noteView().isEmpty());
            EXPECT_TRUE(Text(note, QAccessible::Description).isEmpty());
            continue;
        }
        QWidget* shown = window->findChild<QWidget*>(view);
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_TRUE(Text(note, QAccessible::Description).startsWith(QString::fromUtf8("Щелчок")));
        shown->close();
    }
    EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace velmot
