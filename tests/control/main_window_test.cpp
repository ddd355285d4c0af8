#include "control/main_window.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QToolTip>
#include <functional>

#include "support/qt_print.h"
#include "support/window_fixture.h"

namespace velmot {
namespace {

// The window as a user meets it: every control found by its name.
class MainWindowTest : public testing::WindowTest {
  protected:
    void SetUp() override { Open(); }

    void Open() {
        OpenWindow();
        window->show();
    }

    QImage Picture(const char* name) { return Find(name)->grab().toImage(); }
    // The mouse comes to rest on the widget.
    static void Hover(QWidget* w) {
        const QPointF at(2, 2);
        QEnterEvent enter(at, at, w->mapToGlobal(at));
        QApplication::sendEvent(w, &enter);
    }

    // Rows of a picture column that hold the colour.
    static std::vector<int> RowsWith(const QImage& image, int x, QRgb colour) {
        std::vector<int> rows;
        for (int y = 0; y < image.height(); ++y)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) rows.push_back(y);
        return rows;
    }
};

TEST_F(MainWindowTest, AfterLoad) {
    EXPECT_EQ(window->objectName(), "Form1");
    EXPECT_EQ(window->windowTitle(), "Velmot2");
    for (const char* selected : {"Option1", "Option6", "Option8"})
        EXPECT_TRUE(Find<QRadioButton>(selected)->isChecked()) << selected;
    EXPECT_FALSE(Find<QRadioButton>("Option10")->isEnabled());
    EXPECT_EQ(Find<QRadioButton>("Option9")->text(), "F= --k*x");
    EXPECT_EQ(Find<QRadioButton>("Option11")->text(), "F= --sgn(x)*k*x^2");
    for (int c = 1; c <= 6; ++c)
        EXPECT_FALSE(Find<QCheckBox>(qPrintable(QString("Check%1").arg(c)))->isChecked());
    const std::pair<const char*, const char*> texts[] = {
        {"Text1", "1"},       {"Text2", "2"},       {"Text3", "1"},       {"Text4", "0"},
        {"Text5", "0"},       {"Text6", "0"},       {"Text7", "Text7"},   {"Text8", "0"},
        {"Text9", "0"},       {"Text10", "Text10"}, {"Text11", "5E-16"},  {"Text12", "10"},
        {"Text13", "1"},      {"Text14", "0"},      {"Text15", "1"},      {"Text16", "9.1095E-31"},
        {"Text17", "10"},     {"Text18", "5E-19"},  {"Text19", "0"},      {"Text20", "1.6E-19"},
        {"Text21", "Text21"}, {"Text22", "2E-19"},  {"Text31", "Text31"}, {"Text32", "Text32"},
        {"Text33", "Text33"}, {"Text34", "Text34"}, {"Text35", "Text35"}, {"Text36", "Text36"},
        {"Text37", "Text37"}, {"Text38", "Text38"}, {"Text39", "Text39"}, {"Text40", "Text40"},
    };
    for (const auto& [box, text] : texts) EXPECT_EQ(Text(box), QString::fromUtf8(text)) << box;
    EXPECT_FALSE(window->timer().isActive());
    EXPECT_EQ(window->timer().objectName(), "Timer1");
    EXPECT_EQ(window->timer().timerType(), Qt::PreciseTimer);

    // Both grids are drawn: the plane's grey axes cross in its centre, black lines around.
    const QImage plane = Picture("Picture1");
    EXPECT_FALSE(RowsWith(plane, plane.width() / 4, qRgb(200, 200, 200)).empty());
    EXPECT_GE(RowsWith(plane, plane.width() / 4 + 3, qRgb(1, 0, 0)).size(), 10u);
    const QImage chart = Picture("Picture2");
    EXPECT_GE(RowsWith(chart, chart.width() / 25 + 3, qRgb(1, 0, 0)).size(), 9u);
}

TEST_F(MainWindowTest, InputBoxesAreTheBuddiesOfTheirLabels) {
    const std::pair<const char*, const char*> named[] = {
        {"Text5", "F0, н="}, {"Text12", "Mx, м/см"}, {"Text38", " dEp"}, {"Text18", "шаг,с"}};
    for (const auto& [box, name] : named)
        EXPECT_EQ(Find<QLineEdit>(box)->accessibleName(), QString::fromUtf8(name)) << box;
    int buddies = 0;
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->buddy() != nullptr) ++buddies;
    EXPECT_EQ(buddies, 30);  // every box but the step box and the wavelength box
}

TEST_F(MainWindowTest, CommaLocaleDefaults) {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    Open();
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(Text("Text20"), "1,6E-19");
    EXPECT_EQ(Text("Text16"), "9,1095E-31");
    EXPECT_EQ(Text("Text11"), "5E-16");
}

// The coordinate buttons answer every way the user selects them: the mouse, the arrow keys, the
// button's own setChecked and a screen reader's action.
TEST_F(MainWindowTest, CoordinateButtonsEnableAndGreyTheCoulombLawHoweverSelected) {
    const std::pair<const char*, std::function<void(QRadioButton*)>> means[] = {
        {"mouse", [](QRadioButton* b) { QTest::mouseClick(b, Qt::LeftButton); }},
        {"arrow key",
         [](QRadioButton* b) {
             // From the other button of the frame, which has the focus.
             const bool second = b->objectName() == "Option2";
             QWidget* other =
                 b->parentWidget()->findChild<QRadioButton*>(second ? "Option1" : "Option2");
             other->setFocus();
             QTest::keyClick(other, second ? Qt::Key_Right : Qt::Key_Left);
         }},
        {"setChecked", [](QRadioButton* b) { b->setChecked(true); }},
        {"accessibility action",
         [](QRadioButton* b) {
             QAccessibleInterface* button = QAccessible::queryAccessibleInterface(b);
             ASSERT_NE(button, nullptr);
             ASSERT_NE(button->actionInterface(), nullptr);
             button->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
         }},
    };
    for (const auto& [how, select] : means) {
        SCOPED_TRACE(how);
        Open();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        select(Find<QRadioButton>("Option2"));
        ASSERT_TRUE(Find<QRadioButton>("Option2")->isChecked());
        EXPECT_TRUE(Find<QRadioButton>("Option10")->isEnabled());
        MouseClick<QRadioButton>("Option10");
        select(Find<QRadioButton>("Option1"));
        ASSERT_TRUE(Find<QRadioButton>("Option1")->isChecked());
        EXPECT_FALSE(Find<QRadioButton>("Option10")->isEnabled());
        EXPECT_TRUE(Find<QRadioButton>("Option10")->isChecked());
    }
}

// The status line tells what an input box's text will be read as, in the window's locale, as the
// user types; Start then reads just that.
TEST_F(MainWindowTest, AnInputBoxTellsWhatItsTextReadsAs) {
    const struct Case {
        const char* box;
        const char* typed;
        const char* tip;
    } cases[] = {
        {"Text5", "0,5", "Читается как 5"},  // a full stop locale: the comma groups thousands
        {"Text13", " 2.50", "Читается как 2.5"},
        {"Text3", "abc", "Не читается как число"},
        {"Text12", "1E400", "Не читается как число"},
        {"Text15", "2.5", "Читается как 2"},  // to the even integer
        {"Text15", "40000", "Не читается как число от -32768 до 32767"},
        {"Text17", "1,000", "Читается как 1000"},
        {"Text17", "3E9", "Не читается как число от -2147483648 до 2147483647"},
    };
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        QLineEdit* box = Find<QLineEdit>(c.box);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::fromUtf8(c.typed));
        EXPECT_EQ(window->statusBar()->currentMessage(), QString::fromUtf8(c.tip));
        EXPECT_FALSE(QToolTip::isVisible());
    }
    Type("Text13", "1");
    Type("Text15", "1");
    Type("Text3", "1");
    Type("Text12", "10");
    Type("Text17", "10");
    Click("Command1");
    ASSERT_TRUE(messages.empty());
    EXPECT_EQ(window->experiment().state.F0.value(), 5);

    // What the program writes into a box is told when the mouse rests on it; the output boxes
    // read nothing and tell nothing.
    window->timer().stop();
    MouseClick<QRadioButton>("Option2");
    MouseClick<QRadioButton>("Option10");
    Click("Command7");
    for (const char* name : {"Text8", "Text31"}) {
        QLineEdit* box = Find<QLineEdit>(name);
        Hover(box);
        const QString expected = name == std::string("Text8") ? "Читается как " + box->text() : "";
        EXPECT_EQ(window->statusBar()->currentMessage(), expected) << name;
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(box, &leave);
    }
}

// What a typed text reads as shows where it covers nothing: a digit typed into NC, a click into
// NCfile at once (as the window system delivers it, to the window under the pointer) and a digit
// typed then go into NCfile. No window the program raises lies over a control.
TEST_F(MainWindowTest, TheReadingOfATypedTextCoversNoControlAndTakesNoClick) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QLineEdit* nc = Find<QLineEdit>("Text15");
    QLineEdit* ncFile = Find<QLineEdit>("Text17");
    auto clickAt = [](QWidget* control) {
        const QPoint at = control->mapToGlobal(control->rect().center());
        QWidget* under = QApplication::widgetAt(at);
        ASSERT_NE(under, nullptr);
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFromGlobal(at));
    };
    auto typeHere = [](const QString& keys) { QTest::keyClicks(QApplication::focusWidget(), keys); };

    clickAt(nc);
    nc->selectAll();
    typeHere("1");
    EXPECT_EQ(window->statusBar()->currentMessage(), QString::fromUtf8("Читается как 1"));
    for (QWidget* raised : QApplication::topLevelWidgets()) {
        if (raised == window.get() || !raised->isVisible()) continue;
        for (QWidget* control : window->findChildren<QWidget*>()) {
            if (!control->isVisible() || qobject_cast<QLabel*>(control) != nullptr ||
                control->focusPolicy() == Qt::NoFocus)
                continue;
            const QRect place(control->mapToGlobal(QPoint(0, 0)), control->size());
            EXPECT_FALSE(raised->frameGeometry().intersects(place))
                << raised->metaObject()->className() << " over " << control->objectName().toStdString();
        }
    }
    clickAt(ncFile);
    ncFile->selectAll();
    typeHere("5");
    EXPECT_EQ(nc->text(), "1");
    EXPECT_EQ(ncFile->text(), "5");
    EXPECT_EQ(window->statusBar()->currentMessage(), QString::fromUtf8("Читается как 5"));
}

TEST_F(MainWindowTest, AnInputBoxReadsInTheUsersLocale) {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    Open();
    QLocale::setDefault(QLocale::c());
    QLineEdit* box = Find<QLineEdit>("Text5");
    box->setText("0,5");
    Hover(box);
    EXPECT_EQ(window->statusBar()->currentMessage(), QString::fromUtf8("Читается как 0,5"));
}

TEST_F(MainWindowTest, StartWithDefaultsDrawsThePreviewAndRunsTheTimer) {
    Click("Command1");
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(window->timer().isActive());
    EXPECT_EQ(window->timer().interval(), 1);
    window->timer().stop();
    const QImage chart = Picture("Picture2");
    const int h = chart.height();
    // Red along y = 0 (the middle row), green along y = -4 (a tenth above the bottom), across
    // the whole width.
    for (int x : {5, chart.width() / 3, chart.width() - 3}) {
        const auto red = RowsWith(chart, x, qRgb(250, 0, 0));
        ASSERT_FALSE(red.empty()) << x;
        EXPECT_NEAR(red.front(), h / 2, 1) << x;
        const auto green = RowsWith(chart, x, qRgb(0, 200, 0));
        ASSERT_FALSE(green.empty()) << x;
        EXPECT_NEAR(green.front(), h * 9 / 10, 1) << x;
    }
}

TEST_F(MainWindowTest, StartWithBadTextShowsItsMessageAndLeavesTheTimer) {
    const char* boxes[] = {"Text3",  "Text4",  "Text5",  "Text6",  "Text8",
                           "Text11", "Text12", "Text13", "Text15", "Text16",
                           "Text17", "Text18", "Text19", "Text20", "Text22"};
    for (const char* box : boxes) {
        for (const char* bad : {"", "abc", "1.2.3", "1E400", "E5"}) {
            const QString good = Text(box);
            messages.clear();
            Type(box, bad);
            Click("Command1");
            ASSERT_EQ(messages.size(), 1u) << box << " " << bad;
            EXPECT_EQ(messages[0], "Введите правильно данные");
            EXPECT_FALSE(window->timer().isActive()) << box;
            Type(box, good);
        }
    }
    // A run that goes on keeps going after a bad Start.
    Click("Command1");
    ASSERT_TRUE(window->timer().isActive());
    Type("Text13", "abc");
    Click("Command1");
    EXPECT_TRUE(window->timer().isActive());
}

TEST_F(MainWindowTest, AnEmptiedTimeScaleStopsTheRunningExperiment) {
    Click("Command1");
    // Waits are for an event, never for a fixed time: a loaded machine ticks late.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->experiment().state.T.value() > 0; }, 10000));
    Type("Text11", "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.empty(); }, 10000));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Ошибка решения уравнений");
    EXPECT_FALSE(window->timer().isActive());
    const double stopped = window->experiment().state.T.value();
    QTest::qWait(10);
    EXPECT_EQ(window->experiment().state.T.value(), stopped);
}

// The step cycle converts a box again only when the window has counted a change of its text or
// of the locale: every way the text can change must reach the very next step.
TEST_F(MainWindowTest, EveryChangeOfAScaleBoxReachesTheNextStep) {
    Click("Command1");
    window->timer().stop();
    QLineEdit* mx = Find<QLineEdit>("Text12");
    const struct {
        const char* how;
        std::function<void()> change;
        double mx;
    } edits[] = {
        {"written", [&] { mx->setText("20"); }, 20},
        {"typed",
         [&] {
             mx->end(false);  // a written text shows from its start: type at its end
             QTest::keyClicks(mx, "5");
         },
         205},
        {"deleted", [&] { QTest::keyClick(mx, Qt::Key_Backspace); }, 20},
        {"undone", [&] { mx->undo(); }, 205},
        {"retyped whole",
         [&] {
             mx->selectAll();
             QTest::keyClicks(mx, "7.5");
         },
         7.5},
        {"inserted",
         [&] {
             mx->setCursorPosition(0);
             mx->insert("1");
         },
         17.5},
    };
    for (const auto& edit : edits) {
        Click("Command10");  // converts the box as it stands
        edit.change();
        Click("Command10");
        EXPECT_EQ(window->experiment().state.Mx.value(), edit.mx) << edit.how;
    }
    ASSERT_TRUE(messages.empty());
    // In a comma locale "17.5" is no number: the step after the change of locale fails.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(window.get(), &change);
    QLocale::setDefault(QLocale::c());
    Click("Command10");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Ошибка решения уравнений");
}

TEST_F(MainWindowTest, StepLimiterWritesTheStepBack) {
    MouseClick<QRadioButton>("Option2");
    MouseClick<QRadioButton>("Option10");
    Type("Text8", "3E-12");
    Type("Text4", "0");
    Type("Text3", "2.304E-28");
    Click("Command1");
    window->timer().stop();
    Find<QCheckBox>("Check6")->setChecked(true);
    Click("Command10");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Text("Text18"), "5E-22");
}

TEST_F(MainWindowTest, SpeedStopAndOneStepButtons) {
    for (int i = 0; i < 19; ++i) Click("Command8");
    EXPECT_EQ(window->experiment().state.TickMs, 9001);
    for (int i = 0; i < 19; ++i) Click("Command9");
    EXPECT_EQ(window->experiment().state.TickMs, 1);

    Click("Command1");
    Click("Command2");
    EXPECT_FALSE(window->timer().isActive());
    const double t = window->experiment().state.T.value();
    Click("Command10");
    EXPECT_EQ(window->experiment().state.T.value(), t + 5e-19);
    EXPECT_FALSE(window->timer().isActive());
    Click("Command3");
    EXPECT_TRUE(window->timer().isActive());
}

TEST_F(MainWindowTest, TicksWhileTheFailureMessageIsOpenStartNoStep) {
    window->messageHook = nullptr;  // the real modal box
    Click("Command1");
    Type("Text12", "0");  // a zero length scale fails the next plot
    QString shown;
    double tWhileOpen = -1, tAfterWait = -2;
    QTimer closer;
    closer.setInterval(5);
    int polls = 0;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        if (++polls == 1) {
            shown = box->text();
            tWhileOpen = window->experiment().state.T.value();
            EXPECT_TRUE(window->timer().isActive());  // still running while the box is open
            return;
        }
        if (polls == 10) {
            tAfterWait = window->experiment().state.T.value();
            box->accept();
        }
    });
    closer.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return polls >= 10 && !window->timer().isActive(); }, 10000));
    closer.stop();
    EXPECT_TRUE(shown.startsWith("                Несовместимость параметров"));
    EXPECT_EQ(tWhileOpen, tAfterWait);
    EXPECT_FALSE(window->timer().isActive());
}

TEST_F(MainWindowTest, CalculatorThenStartRunsTheOrbitWithItsTrack) {
    MouseClick<QRadioButton>("Option2");
    MouseClick<QRadioButton>("Option10");
    Find<QCheckBox>("Check5")->setChecked(true);
    Click("Command7");
    ASSERT_TRUE(messages.empty());
    Click("Command1");
    window->timer().stop();
    for (int i = 0; i < 300; ++i) Click("Command10");
    ASSERT_TRUE(messages.empty());
    // The electron started at distance R with speed V0 along y and keeps the radius.
    EXPECT_NEAR(window->experiment().state.R.value(), 1.0175516e-10, 1e-12);
    const QImage plane = Picture("Picture1");
    int red = 0;
    for (int y = 0; y < plane.height(); ++y)
        for (int x = 0; x < plane.width(); ++x) red += plane.pixel(x, y) == qRgb(250, 0, 0);
    // On a circular orbit the orbit circle is erased and redrawn over the track at every
    // display step, so only the newest red segments show.
    EXPECT_GT(red, 0);
}

}  // namespace
}  // namespace velmot

namespace velmot {
namespace {

TEST_F(MainWindowTest, AboutOpensOneModelessWindowBesideARunningExperiment) {
    Click("Command1");
    Click("Command6");
    Click("Command6");
    int forms = 0;
    QWidget* about = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "Form2" && w->isVisible()) ++forms, about = w;
    ASSERT_EQ(forms, 1);
    EXPECT_FALSE(about->isModal());
    const double t = window->experiment().state.T.value();
    // The run goes on behind it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->experiment().state.T.value() > t; }, 10000));
    about->close();
}

// The About window names the log its main window writes, wherever that is.
TEST_F(MainWindowTest, AboutNamesTheLogOfItsWindow) {
    Click("Command6");
    QLabel* line = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "Form2" && w->isVisible())
            line = w->findChild<QLabel*>("VersionLabel");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->toolTip().toStdString(), window->log().path());
    EXPECT_TRUE(line->text().endsWith("Velmot.dat")) << line->text().toStdString();
    line->window()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The About window opens where it hides no control of the main window: beside it where the
// screen has room, else over the end of the chart.
TEST_F(MainWindowTest, AboutOpensWhereItHidesNoControl) {
    const QRect screen = window->screen()->availableGeometry();
    const struct Case {
        const char* name;
        QRect window;
        bool beside;
    } cases[] = {
        {"a small window at the top", QRect(screen.topLeft(), QSize(300, 200)), true},
        {"a window over the whole screen", screen, false},
        // The part of the chart in view is lower than the About window: it is made lower. The
        // status line below the working area takes its own height.
        {"a window that shows the chart's top",
         QRect(screen.topLeft(), QSize(screen.width(), 620 + window->statusBar()->sizeHint().height())),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->setGeometry(c.window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        Click("Command6");
        QWidget* about = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "Form2" && w->isVisible()) about = w;
        ASSERT_NE(about, nullptr);
        const QRect shown = about->frameGeometry();
        EXPECT_TRUE(screen.contains(shown));
        if (c.beside) {
            EXPECT_FALSE(shown.intersects(window->frameGeometry()));
        }

        auto* scroll = window->findChild<QScrollArea*>();
        const QRect seen(scroll->viewport()->mapToGlobal(QPoint(0, 0)), scroll->viewport()->size());
        const QWidget* chart = Find("Picture2")->parentWidget();
        std::vector<QWidget*> controls = {scroll->horizontalScrollBar(),
                                          scroll->verticalScrollBar()};
        for (QWidget* w : scroll->widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w != chart) controls.push_back(w);
        for (const QWidget* w : controls) {
            if (!w->isVisible()) continue;
            QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
            if (w->parentWidget() == scroll->widget()) r = r.intersected(seen);
            EXPECT_FALSE(r.intersects(shown)) << qPrintable(w->objectName());
        }
        about->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// About opens centred on the part of the chart in view, the middle of the window that no box
// or button takes, and whole on the screen also where the window reaches beyond its edge.
TEST_F(MainWindowTest, AboutOpensCentredOverTheChartAndWholeOnTheScreen) {
    const QRect screen = window->screen()->availableGeometry();
    auto* scroll = window->findChild<QScrollArea*>();
    auto plotSeen = [&] {
        const QWidget* chart = Find("Picture2");
        const QRect seen(scroll->viewport()->mapToGlobal(QPoint(0, 0)), scroll->viewport()->size());
        return QRect(chart->mapToGlobal(QPoint(0, 0)), chart->size())
            .intersected(seen)
            .intersected(screen);
    };
    auto openAbout = [&] {
        Click("Command6");
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "Form2" && w->isVisible()) return w;
        return static_cast<QWidget*>(nullptr);
    };
    window->setGeometry(screen);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QWidget* about = openAbout();
    ASSERT_NE(about, nullptr);
    const QPoint off = about->frameGeometry().center() - plotSeen().center();
    EXPECT_LE(off.manhattanLength(), 2) << off.x() << " " << off.y();
    about->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The window reaches beyond the screen's right edge, with a strip of its chart still on it.
    const QPoint chartAt = Find("Picture2")->mapTo(window.get(), QPoint(0, 0));
    window->move(screen.right() - chartAt.x() - 120, screen.top());
    QCoreApplication::processEvents();
    about = openAbout();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(screen.contains(about->frameGeometry()))
        << about->frameGeometry().x() << "+" << about->frameGeometry().width();
    about->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(MainWindowTest, ExitClosesTheWindowAndStopsItsRun) {
    Click("Command1");
    Click("Command4");
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->timer().isActive());
}

}  // namespace
}  // namespace velmot
