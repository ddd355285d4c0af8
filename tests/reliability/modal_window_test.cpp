// Presses that reach the window while a failure message is open. The box is modal, so a mouse
// cannot reach the window behind it, but a screen reader can: it presses a button through the
// accessibility interface, as these tests do. While a handler or its message box runs no other
// handler may start, and the window may not be deleted under it; Exit closes the window once the
// box is closed. The window is made as the program makes it, deleted when it closes.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "control/main_window.h"
#include "core/messages.h"
#include "support/qt_print.h"
#include "support/temp_dir.h"

namespace velmot {
namespace {

// A screen reader's press: the button's own accessible action (the button is clicked a moment
// later, as a mouse click would animate it).
void Press(QAbstractButton* button) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(accessible, nullptr);
    ASSERT_NE(accessible->actionInterface(), nullptr);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

class ModalWindowTest : public ::testing::Test {
  protected:
    ModalWindowTest() : window(new MainWindow(dir.File("Velmot.dat"))) {
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    }
    ~ModalWindowTest() override { delete window.data(); }

    QAbstractButton* Button(const char* name) {
        auto* button = window->findChild<QAbstractButton*>(name);
        EXPECT_NE(button, nullptr) << name;
        return button;
    }
    std::vector<QString> BoxTexts() {
        std::vector<QString> texts;
        for (QLineEdit* box : window->findChildren<QLineEdit*>())
            texts.push_back(box->objectName() + " " + box->text());
        return texts;
    }
    // The message box open right now, if any.
    static QMessageBox* OpenBox() {
        return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    }

    // Continue before any Start: the step fails and its message box opens. While it is open,
    // the buttons are pressed and clicked one after the other; then whileOpen runs and the box
    // is closed. Returns the texts of every message box seen.
    std::vector<QString> FailWithMessageAndPress(const std::vector<const char*>& names,
                                                 const std::function<void()>& whileOpen) {
        std::vector<QString> texts;
        std::size_t pressed = 0;
        int settled = 0;
        bool clicked = true;
        QMetaObject::Connection onClick;
        QMessageBox* seen = nullptr;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QMessageBox* box = OpenBox();
            if (box == nullptr) return;
            if (box != seen) texts.push_back(box->text()), seen = box;
            if (!clicked) return;
            if (pressed < names.size()) {
                QAbstractButton* button = Button(names[pressed++]);
                QObject::disconnect(onClick);
                clicked = false;
                onClick =
                    QObject::connect(button, &QAbstractButton::clicked, [&] { clicked = true; });
                Press(button);
                return;
            }
            // A few passes of the box's event loop, for anything the presses set going.
            if (++settled < 10) return;
            whileOpen();
            box->accept();
            poll.stop();
        });
        poll.start();
        Press(Button("Command3"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !poll.isActive(); }, 20000));
        poll.stop();
        QObject::disconnect(onClick);
        return texts;
    }

    testing::TempDir dir;
    QPointer<MainWindow> window;
};

TEST_F(ModalWindowTest, ExitWhileTheMessageIsOpenClosesTheWindowOnceTheBoxIsClosed) {
    bool aliveWhileOpen = false;
    const std::vector<QString> texts = FailWithMessageAndPress(
        {"Command4"}, [&] { aliveWhileOpen = !window.isNull() && window->isVisible(); });
    EXPECT_EQ(texts, std::vector<QString>{QString::fromUtf8(kSolveMessage)});
    EXPECT_TRUE(aliveWhileOpen);
    // Closed and deleted, as Exit does.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 10000));
}

TEST_F(ModalWindowTest, NoOtherHandlerRunsWhileTheMessageIsOpen) {
    const std::vector<const char*> others = {"Command1", "Command10", "Command3", "Command5",
                                             "Command6", "Command7",  "Command9", "Command8",
                                             "Command2", "Option2"};
    const double t = window->experiment().state.T.value();
    const std::vector<QString> boxes = BoxTexts();
    bool coulombWhileOpen = true;
    const std::vector<QString> texts = FailWithMessageAndPress(others, [&] {
        coulombWhileOpen = window->findChild<QRadioButton*>("Option10")->isEnabled();
    });
    // One message, and nothing else ran: no Start with its header, no step, no pace change,
    // no calculator result, no About window, and the timer stopped by the failure.
    EXPECT_EQ(texts, std::vector<QString>{QString::fromUtf8(kSolveMessage)});
    EXPECT_FALSE(std::filesystem::exists(dir.File("Velmot.dat")));
    EXPECT_EQ(window->experiment().state.T.value(), t);
    EXPECT_EQ(window->experiment().state.TickMs, 1);
    EXPECT_EQ(BoxTexts(), boxes);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->objectName() == "Form2" && w->isVisible());
    EXPECT_FALSE(window->timer().isActive());
    // The coordinate option, selected while the box was open, has its handler run once the box
    // is closed: the Coulomb law becomes available with two coordinates.
    EXPECT_FALSE(coulombWhileOpen);
    EXPECT_TRUE(window->findChild<QRadioButton*>("Option2")->isChecked());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return window->findChild<QRadioButton*>("Option10")->isEnabled(); }, 10000));
}

TEST_F(ModalWindowTest, NoMenuEntryRunsWhileTheMessageIsOpen) {
    // Every entry that a file dialog would answer gets a set-up that changes a box, or a place
    // to write to.
    const std::string setup = dir.File("other.velmot");
    std::ofstream(setup) << "[Velmot]\nText4=12345\n";
    std::vector<QString> asked;
    window->fileDialogHook = [&](const QString& title) {
        asked.push_back(title);
        return title.contains(QString::fromUtf8("Открыть"))
                   ? QString::fromStdString(setup)
                   : QString::fromStdString(dir.File("out"));
    };
    window->SetExamplesFolder(QString::fromStdString(dir.path().string()));
    const std::vector<QString> boxes = BoxTexts();
    std::vector<QString> nested;
    const std::vector<QString> texts = FailWithMessageAndPress({}, [&] {
        // A box that an entry opened over the message is noted and closed, so the test goes on.
        QMessageBox* first = OpenBox();
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (QMessageBox* box = OpenBox(); box != nullptr && box != first) {
                nested.push_back(box->text());
                box->accept();
            }
        });
        closer.start(20);
        // A screen reader triggers a menu entry through the menu's accessible actions.
        for (QAction* action : window->findChildren<QAction*>()) {
            const QString name = action->objectName();
            if (name == "Exit" || name.isEmpty() || action->menu() != nullptr) continue;
            action->trigger();
        }
    });
    EXPECT_EQ(texts, std::vector<QString>{QString::fromUtf8(kSolveMessage)});
    EXPECT_EQ(nested, std::vector<QString>{});
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(BoxTexts(), boxes);
    EXPECT_FALSE(std::filesystem::exists(dir.File("out")));
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->objectName() == "Form2" && w->isVisible());

    // Once the box is closed the entries work.
    window->findChild<QAction*>("OpenSetup")->trigger();
    EXPECT_EQ(window->findChild<QLineEdit*>("Text4")->text(), "12345");
    window->findChild<QAction*>("other")->trigger();  // the example of that folder
    EXPECT_EQ(asked.size(), 1u);
}

}  // namespace
}  // namespace velmot
