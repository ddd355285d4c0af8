// The run's keys work from the main window and from every window beside it, Help → «Клавиши»
// lists every key the window has, and the README's table names each of them.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <fstream>
#include <map>
#include <sstream>

#include "compare/compare_window.h"
#include "control/main_window.h"
#include "plots/plots_window.h"
#include "scene/scene_window.h"
#include "scene/side_windows_fixture.h"

namespace velmot {
namespace {

// Sends key clicks to shown windows and checks the run's response against the main window's state.
// The first test reads the run record, the timer and the model time after each key, whichever
// window received it. The second takes the list from Keys() as its reference and looks for those
// entries in the help dialog and the README text. SetUp shows the main window because a window
// must be visible before it can be activated for shortcuts.
class KeysTest : public testing::SideWindowsTest {
  protected:
    void SetUp() override {
        OpenWithSideWindows();
        window->show();
    }
};

TEST_F(KeysTest, RunKeysWorkInEveryWindow) {
    QWidget* windows[] = {window.get(), Opened("Scene", "SceneWindow"),
                          Opened("Plots", "PlotsWindow"),
                          Opened("CompareMethods", "CompareWindow")};
    // Counts across the loop, not per window: F5 adds a run to the one shared record, so the four
    // windows expect 1, 2, 3 and 4.
    std::uint64_t runs = 0;
    for (QWidget* w : windows) {
        SCOPED_TRACE(w->objectName().toStdString());
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w, Qt::Key_F5);  // «Начать»
        EXPECT_EQ(window->record().runs(), ++runs);
        EXPECT_TRUE(window->TimerEnabled());
        QTest::keyClick(w, Qt::Key_F6);  // «Остановить»
        EXPECT_FALSE(window->TimerEnabled());
        QTest::keyClick(w, Qt::Key_F7);  // «Продолжить»
        EXPECT_TRUE(window->TimerEnabled());
        // Stops the timer before T is read, so that the growth checked below comes from F8 and not
        // from a tick.
        QTest::keyClick(w, Qt::Key_F6);
        const double t = window->experiment().state.T.value();
        QTest::keyClick(w, Qt::Key_F8);  // «Сделать 1 шаг решения»
        EXPECT_GT(window->experiment().state.T.value(), t);
        EXPECT_FALSE(window->TimerEnabled());
    }
    // The other windows' keys too: Ctrl+E from the plots window raises the scene.
    windows[2]->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(windows[2]));
    // Hidden first, so that being visible afterwards proves the key worked.
    windows[1]->hide();
    QTest::keyClick(windows[2], Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(windows[1]->isVisible());
    EXPECT_TRUE(messages.empty());
}

TEST_F(KeysTest, HelpListsEveryKeyAndSoDoesTheReadme) {
    const auto keys = window->Keys();
    std::map<QString, QString> by(keys.begin(), keys.end());
    const std::pair<const char*, const char*> expected[] = {
        {"F5", "Начать"},
        {"F6", "Остановить"},
        {"F7", "Продолжить"},
        {"F8", "Сделать 1 шаг решения"},
        {"F1", "Справка"},
        {"Ctrl+E", "Сцена"},
        {"Ctrl+G", "Графики"},
        {"Ctrl+M", "Сравнение методов"},
        {"Ctrl+O", "Открыть установку"},
    };
    // A key missing from the list yields an empty string here and fails the comparison. An extra
    // key passes, but the loops below still demand it in the dialog and the README.
    for (const auto& [key, what] : expected) EXPECT_EQ(by[key], QString::fromUtf8(what)) << key;

    window->findChild<QAction*>("Keys")->trigger();
    auto* list = window->findChild<QDialog*>("KeysWindow");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    const QString table = list->findChild<QLabel*>("KeysTable")->text();
    for (const auto& [key, what] : keys) {
        EXPECT_TRUE(table.contains(key)) << key.toStdString();
        // The label holds HTML, so the name is sought in its escaped form.
        EXPECT_TRUE(table.contains(what.toHtmlEscaped())) << what.toStdString();
    }

    // If the file can't be opened the text stays empty and the key checks below fail.
    std::ifstream in(VELMOT_README);
    std::stringstream readme;
    readme << in.rdbuf();
    const QString text = QString::fromStdString(readme.str());
    // The cell borders are part of the match, so "F1" mentioned in running text doesn't count.
    for (const auto& [key, what] : keys)
        EXPECT_TRUE(text.contains("| " + key + " |")) << key.toStdString();
}

// «+» and «--» say by how much they change the pace; the run's buttons name their keys.
TEST_F(KeysTest, ButtonsSayWhatTheyDo) {
    EXPECT_TRUE(window->findChild<QPushButton*>("Command8")->toolTip().contains("500 мс дольше"));
    EXPECT_TRUE(window->findChild<QPushButton*>("Command9")->toolTip().contains("500 мс меньше"));
    EXPECT_EQ(window->findChild<QPushButton*>("Command1")->toolTip(),
              QString::fromUtf8("Начать (клавиша F5)"));
}

}  // namespace
}  // namespace velmot
