#pragma once
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "control/main_window.h"
#include "support/temp_dir.h"

namespace velmot::testing {

// The main window as the window tests drive it: its log in a folder of the test's own, and the
// messages a user would read in a box kept in `messages` instead.
class WindowTest : public ::testing::Test {
  protected:
    // A fresh window, not yet shown: a test opens it again to see what a restart keeps.
    void OpenWindow() {
        window = std::make_unique<MainWindow>(dir.File("Velmot.dat"));
        window->messageHook = [this](std::string_view text) { messages.emplace_back(text); };
    }

    // A widget of the window by its name; a missing one fails the test.
    template <typename T = QWidget>
    T* Find(const QString& name) {
        T* w = window->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QString Text(const QString& box) { return Find<QLineEdit>(box)->text(); }
    void Type(const QString& box, const QString& text) { Find<QLineEdit>(box)->setText(text); }
    // A button pressed the way a program presses it, or with the mouse, as a user does.
    template <typename T = QAbstractButton>
    void Click(const QString& button) {
        Find<T>(button)->click();
    }
    template <typename T = QAbstractButton>
    void MouseClick(const QString& button) {
        QTest::mouseClick(Find<T>(button), Qt::LeftButton);
    }

    TempDir dir;
    std::unique_ptr<MainWindow> window;
    std::vector<std::string> messages;
};

}  // namespace velmot::testing
