#include "about/about_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <functional>
#include <vector>

#include "about/help_text.h"
#include "build_info.h"
#include "core/program_paths.h"

namespace velmot {
namespace {

// Runs the deletions that closed windows have asked for.
void FlushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::vector<QWidget*> Forms() {
    FlushDeletes();
    std::vector<QWidget*> forms;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == "Form2") forms.push_back(widget);
    }
    return forms;
}

QWidget* TheForm() {
    const auto forms = Forms();
    return forms.size() == 1 ? forms.front() : nullptr;
}

QString ShownHelpText() {
    return QString::fromStdString(HelpText()).replace("\r\n", "\n");
}

class AboutWindowTest : public ::testing::Test {
  protected:
    void TearDown() override {
        for (QWidget* form : Forms()) form->close();
        FlushDeletes();
    }
};

TEST_F(AboutWindowTest, LaysOutTheTextAndTheCloseButton) {
    ShowAboutWindow();
    QWidget* form = TheForm();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), "About");
    EXPECT_EQ(form->size(), QSize(6345 / 15, 3495 / 15));
    EXPECT_EQ(form->parentWidget(), nullptr);
    EXPECT_EQ(form->windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    auto* text1 = form->findChild<QPlainTextEdit*>("Text1");
    ASSERT_NE(text1, nullptr);
    EXPECT_EQ(text1->geometry(), QRect(0, 0, 6315 / 15, 2895 / 15));
    EXPECT_EQ(text1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(text1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(text1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_FALSE(text1->isReadOnly());
    EXPECT_EQ(text1->toPlainText(), ShownHelpText());

    auto* command1 = form->findChild<QPushButton*>("Command1");
    ASSERT_NE(command1, nullptr);
    EXPECT_EQ(command1->text(), QString::fromUtf8("Закрыть"));
    EXPECT_EQ(command1->geometry(), QRect(5040 / 15, 3150 / 15, 1215 / 15, 300 / 15));
}

// A larger window shows more of the text; the button keeps to the lower right corner.
TEST_F(AboutWindowTest, TheTextBoxGrowsWithTheWindow) {
    ShowAboutWindow();
    QWidget* form = TheForm();
    ASSERT_NE(form, nullptr);
    auto* text1 = form->findChild<QPlainTextEdit*>("Text1");
    auto* command1 = form->findChild<QPushButton*>("Command1");
    ASSERT_TRUE(text1 != nullptr && command1 != nullptr);
    const QRect text = text1->geometry(), button = command1->geometry();
    form->resize(form->size() + QSize(200, 100));
    EXPECT_EQ(text1->geometry(), text.adjusted(0, 0, 200, 100));
    EXPECT_EQ(command1->geometry(), button.translated(200, 100));
}

// A second press while the window is open brings that same window to the front, edits and all;
// the main window stays usable beside it, and closing the main window leaves it open.
TEST_F(AboutWindowTest, OneWindowHoweverOftenItIsShown) {
    QWidget mainWindow;
    mainWindow.show();
    ShowAboutWindow();
    QWidget* form = TheForm();
    ASSERT_NE(form, nullptr);
    auto* text1 = form->findChild<QPlainTextEdit*>("Text1");
    ASSERT_NE(text1, nullptr);
    text1->setPlainText("edited");

    mainWindow.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow));
    EXPECT_TRUE(mainWindow.isEnabled());
    ShowAboutWindow();
    ShowAboutWindow();
    ASSERT_EQ(Forms().size(), 1u);
    EXPECT_EQ(TheForm(), form);
    EXPECT_EQ(text1->toPlainText(), "edited");
    EXPECT_TRUE(QTest::qWaitForWindowActive(form));

    mainWindow.close();
    EXPECT_TRUE(form->isVisible());
}

// Each way of closing unloads the window; the next opening shows the text afresh, at the top,
// even when it comes before the event loop has deleted the closed window.
TEST_F(AboutWindowTest, ReopeningLoadsTheTextAfresh) {
    const std::vector<std::pair<const char*, std::function<void(QWidget*)>>> closings = {
        {"Закрыть",
         [](QWidget* form) {
             QTest::mouseClick(form->findChild<QPushButton*>("Command1"), Qt::LeftButton);
         }},
        {"window frame", [](QWidget* form) { form->close(); }},
    };
    for (const auto& [how, closeForm] : closings) {
        SCOPED_TRACE(how);
        ShowAboutWindow();
        QWidget* form = TheForm();
        ASSERT_NE(form, nullptr);
        auto* text1 = form->findChild<QPlainTextEdit*>("Text1");
        ASSERT_NE(text1, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        text1->moveCursor(QTextCursor::End);
        QTest::keyClicks(text1, "typed");
        ASSERT_TRUE(text1->toPlainText().endsWith("typed"));
        QScrollBar* bar = text1->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 0);
        bar->setValue(bar->maximum());

        // Opened again before the closed window is deleted: a new one still loads.
        closeForm(form);
        ShowAboutWindow();
        QWidget* again = TheForm();
        ASSERT_NE(again, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(again));
        auto* text = again->findChild<QPlainTextEdit*>("Text1");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->toPlainText(), ShownHelpText());
        EXPECT_EQ(text->verticalScrollBar()->value(), 0);
        EXPECT_EQ(text->textCursor().position(), 0);
        again->close();
    }
}

// Outside the help text, in the free strip left of the button: the version, and where the log
// goes, the home folder read as "~" (what the user finds in any session: the About window of
// the pictures, whose log is in a home of their own, names no folder of the machine), whole in
// the tooltip. Without a log given, the one of this process.
TEST_F(AboutWindowTest, ShowsTheVersionAndWhereTheLogIs) {
    ShowAboutWindow();
    QWidget* form = TheForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->findChild<QLabel*>("VersionLabel")->toolTip(),
              QString::fromStdString(LogPath()));
    form->close();

    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", "/home/anna");
    ShowAboutWindow(Twips::Of(QGuiApplication::primaryScreen()), {},
                    "/home/anna/.local/state/velmot/Velmot.dat");
    qputenv("HOME", home);
    form = TheForm();
    ASSERT_NE(form, nullptr);
    form->resize(form->width() + 1, form->height());  // laid out again, HOME back as it was
    auto* line = form->findChild<QLabel*>("VersionLabel");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(),
              QString("Velmot ") + kVersion + "\nЖурнал: ~/.local/state/velmot/Velmot.dat");
    EXPECT_EQ(line->toolTip(), "/home/anna/.local/state/velmot/Velmot.dat");
    EXPECT_TRUE(QRect(QPoint(0, 0), form->size()).contains(line->geometry()));
    for (const char* control : {"Text1", "Command1"}) {
        EXPECT_FALSE(line->geometry().intersects(form->findChild<QWidget*>(control)->geometry()))
            << control;
    }
    EXPECT_EQ(form->findChild<QPlainTextEdit*>("Text1")->toPlainText(), ShownHelpText());
}

}  // namespace
}  // namespace velmot
