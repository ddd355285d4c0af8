// The menu bar of the main window: set-up files, the examples, the export of data and
// pictures, help and exit.
#include <sys/stat.h>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>

#include "build_info.h"
#include "control/main_window.h"
#include "display/picture_box.h"
#include "setup/setup.h"
#include "support/qt_print.h"
#include "support/window_fixture.h"

namespace velmot {
namespace {

class MainWindowMenuTest : public testing::WindowTest {
  protected:
    void SetUp() override { Open(); }

    void Open() {
        OpenWindow();
        // The file dialogs answer with the next file, and remember their titles.
        window->fileDialogHook = [this](const QString& title) {
            dialogs << title;
            return nextFile;
        };
        window->show();
        QApplication::processEvents();
    }

    void Trigger(const char* action) { Find<QAction>(action)->trigger(); }
    void Choose(const std::string& path) { nextFile = QString::fromStdString(path); }
    void Write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Start, then the steps one by one: the timer is stopped, so that the steps are counted.
    void Run(int steps) {
        Find<QPushButton>("Command1")->click();
        window->timer().stop();
        for (int i = 0; i < steps; ++i) window->experiment().SolveStep();
    }

    QStringList dialogs;
    QString nextFile;
};

TEST_F(MainWindowMenuTest, MenuBarAboveTheWorkingAreaWithTheDesktopShortcuts) {
    QMenuBar* bar = window->menuBar();
    EXPECT_EQ(bar->objectName(), "MenuBar");
    QStringList titles;
    for (QAction* a : bar->actions()) titles << a->text().remove('&');
    EXPECT_EQ(titles, QStringList({"Файл", "Примеры", "Справка"}));
    // The menu bar takes its own row; the controls keep their places in the working area.
    EXPECT_LE(bar->geometry().bottom(), window->centralWidget()->geometry().top());
    EXPECT_TRUE(window->centralWidget()->isAncestorOf(Find("Command1")));

    const struct {
        const char* name;
        const char* text;
        QKeySequence keys;
    } actions[] = {
        {"OpenSetup", "Открыть установку…", QKeySequence("Ctrl+O")},
        {"SaveSetup", "Сохранить установку…", QKeySequence("Ctrl+S")},
        {"ExportCsv", "Экспорт данных в CSV…", {}},
        {"SaveChart", "Сохранить график…", {}},
        {"SavePicture1", "Сохранить плоскость как PNG…", {}},
        {"SavePicture2", "Сохранить осциллограмму как PNG…", {}},
        {"Exit", "Выход", QKeySequence("Ctrl+Q")},
        {"Help", "Справка", QKeySequence("F1")},
        {"About", "О программе", {}},
    };
    for (const auto& a : actions) {
        QAction* action = Find<QAction>(a.name);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromUtf8(a.text)) << a.name;
        EXPECT_EQ(action->shortcut(), a.keys) << a.name;
    }

    // A set-up file names each box by the caption the window shows beside it (the step box is
    // labelled by the step limiter's check box, the wavelength box by the calculator's button).
    int labelled = 0;
    for (const SetupBox& b : SetupBoxes()) {
        const QString name = QString("Text%1").arg(int(b.box));
        const QLineEdit* box = Find<QLineEdit>(qPrintable(name));
        QString caption;
        for (const QLabel* label : window->findChildren<QLabel*>())
            if (label->buddy() == box) caption = label->text();
        if (b.box == Text18) caption = Find<QCheckBox>("Check6")->text();
        if (b.box == Text7) continue;
        EXPECT_EQ(caption, QString::fromUtf8(b.caption)) << qPrintable(name);
        ++labelled;
    }
    EXPECT_EQ(labelled, 17);
}

TEST_F(MainWindowMenuTest, HelpAndExitDoWhatTheirButtonsDo) {
    for (const char* action : {"Help", "About"}) {
        // Closes any help window left open, since the list covers the whole application. Otherwise
        // the window opened by Help would make the check for About pass even if About did nothing.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "Form2") w->close();
        Trigger(action);
        bool shown = false;
        for (QWidget* w : QApplication::topLevelWidgets())
            shown = shown || (w->objectName() == "Form2" && w->isVisible());
        EXPECT_TRUE(shown) << action;
    }
    Run(3);
    Trigger("Exit");
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->timer().isActive());
}

TEST_F(MainWindowMenuTest, SaveThenOpenThroughTheDialogsRoundTripsEveryKey) {
    // Option2 has to come before Option10: the Coulomb law is greyed until two coordinates are
    // chosen, and a click on a disabled button does nothing.
    Find<QRadioButton>("Option2")->click();
    Find<QRadioButton>("Option10")->click();
    Find<QRadioButton>("Option4")->click();
    Find<QCheckBox>("Check3")->setChecked(true);
    Find<QCheckBox>("Check6")->setChecked(true);
    Find<QPushButton>("Command7")->click();  // the calculator fills R0, V0 and k
    // Outer spaces, a comma and an equals sign are what a reader of key=value lines could trim,
    // convert or split at. The text must come back character for character, though it is no
    // number.
    Find<QLineEdit>("Text19")->setText(" 1,5 = x ");
    const velmot::Setup shown = CaptureSetup(*window);

    Choose(dir.File("lab"));  // the dialog adds the suffix; the hook answers as typed
    Trigger("SaveSetup");
    EXPECT_EQ(dialogs.last(), "Сохранить установку");
    ASSERT_TRUE(std::filesystem::exists(dir.File("lab")));

    Open();  // a fresh window, as after a restart
    Trigger("OpenSetup");
    EXPECT_EQ(dialogs.last(), "Открыть установку");
    EXPECT_EQ(CaptureSetup(*window), shown);
    // The captured set-up is compared by its choices and texts; that the button is usable again is
    // checked apart.
    EXPECT_TRUE(Find<QRadioButton>("Option10")->isEnabled());
    EXPECT_TRUE(messages.empty());

    // Cancel changes nothing.
    Choose("");
    // A new text shows whether an empty answer from the dialog is wrongly taken as a file to load.
    Find<QLineEdit>("Text3")->setText("7");
    Trigger("OpenSetup");
    EXPECT_EQ(Find<QLineEdit>("Text3")->text(), "7");
}

// A pasted tab (or any control character) in a box: the set-up is not saved, as Open would
// refuse the file, and the message names the box; the box keeps its text.
TEST_F(MainWindowMenuTest, SaveRefusesATextThatOpenWouldRefuse) {
    Find<QLineEdit>("Text4")->setText("0.5\t7");
    const std::string file = dir.File("lab.velmot");
    Choose(file);
    Trigger("SaveSetup");
    EXPECT_FALSE(std::filesystem::exists(file));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
              "Установка «" + file + "» не сохранена: управляющий символ в тексте Text4.");
    EXPECT_EQ(Find<QLineEdit>("Text4")->text(), "0.5\t7");
}

// What the command line does with "Velmot FILE": the window opens the file before anything
// else happens.
TEST_F(MainWindowMenuTest, ASetupOpensWithExactlyItsChoicesAndTextsAndNothingStarted) {
    const std::string file = dir.File("orbit.velmot");
    // The file has a comment line, \r\n line ends and numbers of 15 significant digits. A stray \r
    // or a conversion to a number and back could alter the texts compared below.
    Write(file,
          "; two coordinates, Coulomb, long numbers\r\n[Velmot]\r\nDecimalSeparator=.\r\n"
          "Coordinates=Option2\r\nExternalForce=Option5\r\nRestoringForce=Option10\r\n"
          "Check1=0\r\nCheck2=0\r\nCheck3=0\r\nCheck4=0\r\nCheck5=1\r\nCheck6=0\r\n"
          "Text3=2.30400000000001E-28\r\nText4=1576579.12327462\r\n"
          "Text8=1.01755155356081E-10\r\nText11=5.00000000000001E-16\r\nText18=4.99999999999999E-"
          "19\r\n");
    ASSERT_TRUE(window->OpenSetup(QString::fromStdString(file)));
    for (const char* on : {"Option2", "Option5", "Option10"})
        EXPECT_TRUE(Find<QRadioButton>(on)->isChecked()) << on;
    EXPECT_TRUE(Find<QRadioButton>("Option10")->isEnabled());
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(Find<QCheckBox>(qPrintable(QString("Check%1").arg(c)))->isChecked(), c == 5);
    const std::pair<const char*, const char*> texts[] = {
        {"Text3", "2.30400000000001E-28"},  {"Text4", "1576579.12327462"},
        {"Text8", "1.01755155356081E-10"},  {"Text11", "5.00000000000001E-16"},
        {"Text18", "4.99999999999999E-19"}, {"Text12", "10"},  // absent: as loaded
    };
    for (const auto& [box, text] : texts) EXPECT_EQ(Find<QLineEdit>(box)->text(), text) << box;
    EXPECT_FALSE(window->timer().isActive());
    EXPECT_EQ(window->experiment().state.T.value(), 0);
    EXPECT_EQ(window->experiment().state.h.value(), 0);  // no Start read the boxes
    // This is the path the window was constructed with; opening a set-up must not create that
    // file.
    EXPECT_FALSE(std::filesystem::exists(dir.File("Velmot.dat")));
    EXPECT_TRUE(messages.empty());
}

TEST_F(MainWindowMenuTest, ABadSetupChangesNoBoxAndNamesTheLine) {
    const velmot::Setup before = CaptureSetup(*window);
    const std::string file = dir.File("bad.velmot");
    Write(file, "[Velmot]\nText3=99\nCoordinates=Option8\n");
    Choose(file);
    Trigger("OpenSetup");
    EXPECT_EQ(CaptureSetup(*window), before);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("«" + file + "»"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("строка 3: «Option8»"), std::string::npos) << messages[0];
}

// A set-up opened while a run goes on stops it first, as «Остановить» does, whichever way it is
// opened: the old run takes none of the new choices and scales, and no step of it fails on them.
// A file that cannot be opened changes nothing, the run included.
TEST_F(MainWindowMenuTest, OpeningASetupDuringARunStopsTheRunFirst) {
    const std::string hydrogen = std::string(VELMOT_EXAMPLES_DIR) + "/hydrogen-n1.velmot";
    const std::string bad = dir.File("bad.velmot");
    Write(bad, "[Velmot]\nCoordinates=Option8\n");
    const struct Way {
        const char* name;
        std::function<void()> open;
        bool opens;
    } ways[] = {
        {"the examples menu", [this] { Trigger("hydrogen-n1"); }, true},
        {"the file menu", [&, this] { Choose(hydrogen); Trigger("OpenSetup"); }, true},
        {"the command line", [&, this] { window->OpenSetupFile(hydrogen); }, true},
        {"a bad file", [&, this] { Choose(bad); Trigger("OpenSetup"); }, false},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Open();
        messages.clear();
        window->SetExamplesFolder(VELMOT_EXAMPLES_DIR);
        Trigger("spring-rk4-euler");
        Find<QPushButton>("Command1")->click();
        const RunState& state = window->experiment().state;
        ASSERT_TRUE(QTest::qWaitFor([&] { return state.T.value() > 0; }, 10000));
        way.open();
        EXPECT_EQ(Find<QRadioButton>("Option2")->isChecked(), way.opens);
        EXPECT_EQ(window->timer().isActive(), !way.opens);
        if (!way.opens) {
            ASSERT_EQ(messages.size(), 1u);
            messages.clear();
            Find<QPushButton>("Command2")->click();
        }
        const double t = state.T.value();
        QTest::qWait(100);
        EXPECT_EQ(state.T.value(), t);
        EXPECT_TRUE(messages.empty()) << messages.front();
    }
}

TEST_F(MainWindowMenuTest, ExamplesMenuListsTheShippedExperimentsAndLoadsThem) {
    window->SetExamplesFolder(VELMOT_EXAMPLES_DIR);
    QMenu* menu = Find<QMenu>("ExamplesMenu");
    const QList<QAction*> examples = menu->actions();
    EXPECT_EQ(examples.size(), 10);
    for (QAction* a : examples) {
        std::ifstream in(std::string(VELMOT_EXAMPLES_DIR) + "/" + a->objectName().toStdString() +
                         ".velmot");
        std::string first;
        std::getline(in, first);
        EXPECT_EQ("; " + a->text().toStdString(), first);
    }
    Trigger("free-fall");
    EXPECT_TRUE(Find<QRadioButton>("Option8")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>("Option6")->isChecked());
    EXPECT_EQ(Find<QLineEdit>("Text5")->text(), "1");
    EXPECT_FALSE(window->timer().isActive());
    EXPECT_TRUE(messages.empty());

    window->SetExamplesFolder(QString::fromStdString(dir.File("none")));
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_FALSE(menu->actions()[0]->isEnabled());
}

// A title shows as its file has it: an ampersand is no mnemonic there.
TEST_F(MainWindowMenuTest, AnExamplesTitleShowsItsAmpersand) {
    std::filesystem::create_directory(dir.File("examples"));
    Write(dir.File("examples/chase.velmot"), "; Tom & Jerry\n[Velmot]\nText5=2\n");
    window->SetExamplesFolder(QString::fromStdString(dir.File("examples")));
    QMenu* menu = Find<QMenu>("ExamplesMenu");
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(menu);
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->childCount(), 1);
    EXPECT_EQ(shown->child(0)->text(QAccessible::Name), "Tom & Jerry");
    Trigger("chase");
    EXPECT_EQ(Find<QLineEdit>("Text5")->text(), "2");
}

TEST_F(MainWindowMenuTest, PicturesAreSavedExactlyAsRetained) {
    window->OpenSetup(QString(VELMOT_EXAMPLES_DIR) + "/hydrogen-n1.velmot");
    Run(300);
    for (int picture : {1, 2}) {
        const std::string file = dir.File("picture" + std::to_string(picture) + ".png");
        Choose(file);
        Trigger(picture == 1 ? "SavePicture1" : "SavePicture2");
        const QImage saved(QString::fromStdString(file));
        const PictureBox* box = Find<PictureBox>(picture == 1 ? "Picture1" : "Picture2");
        ASSERT_FALSE(saved.isNull());
        // Both images are brought to one format first: QImage counts images of different formats
        // as unequal, and a loaded PNG need not have the format of the retained picture.
        EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32),
                  box->image().convertToFormat(QImage::Format_RGB32));
    }
    EXPECT_TRUE(messages.empty());
}

// Python's csv module reads the CSV of a ten-thousand-step run: the documented columns, a row
// per display step, the last row equal to the readouts.
TEST_F(MainWindowMenuTest, CsvOfATenThousandStepRunReadsBackInPython) {
    // The columns depend on the example: the spring run has 12, without the Y and the p columns,
    // and the hydrogen run has 19.
    struct Case {
        const char* example;
        QStringList columns;
        std::vector<std::pair<const char*, const char*>> readouts;  // column, box
    } cases[] = {
        {"spring-rk4-euler",
         {"T [s]", "Xe [m]", "VXe [m/s]", "R [m]", "V [m/s]", "mc [kg]", "Fw [N]", "FkX [N]",
          "dEp [J]", "dEk [J]", "dE [J]", "dE/E0"},
         {{"T [s]", "Text10"},
          {"Xe [m]", "Text31"},
          {"V [m/s]", "Text35"},
          {"mc [kg]", "Text36"},
          {"FkX [N]", "Text37"},
          {"dEp [J]", "Text38"},
          {"dEk [J]", "Text39"},
          {"dE [J]", "Text40"}}},
        {"hydrogen-n1",
         {"T [s]", "Xe [m]", "Ye [m]", "VXe [m/s]", "VYe [m/s]", "Xp [m]", "Yp [m]", "VXp [m/s]",
          "VYp [m/s]", "R [m]", "V [m/s]", "mc [kg]", "Fw [N]", "FkX [N]", "FkY [N]", "dEp [J]",
          "dEk [J]", "dE [J]", "dE/E0"},
         {{"T [s]", "Text10"},
          {"Xe [m]", "Text31"},
          {"Ye [m]", "Text32"},
          {"R [m]", "Text34"},
          {"V [m/s]", "Text35"},
          {"mc [kg]", "Text36"},
          {"FkX [N]", "Text37"},
          {"dEp [J]", "Text38"},
          {"dEk [J]", "Text39"},
          {"dE [J]", "Text40"}}},
    };
    // Both cases use the same window, so the second Start must begin the data anew: 10000 rows are
    // expected again, not 20000.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.example);
        ASSERT_TRUE(window->OpenSetup(QString(VELMOT_EXAMPLES_DIR) + "/" + c.example + ".velmot"));
        Run(10000);  // NC = 1: every step is a display step
        ASSERT_TRUE(messages.empty());

        const std::string csv = dir.File(std::string(c.example) + ".csv");
        Choose(csv);
        Trigger("ExportCsv");
        ASSERT_TRUE(messages.empty());

        QJsonObject readouts;
        for (const auto& [column, box] : c.readouts)
            readouts[column] = Find<QLineEdit>(box)->text();
        // The readouts go over as the texts shown in the boxes, so the script also gets the
        // decimal sign needed to read them.
        const QJsonObject expected{{"columns", QJsonArray::fromStringList(c.columns)},
                                   {"rows", 10000},
                                   {"version", kVersion},
                                   {"readouts", readouts},
                                   {"decimal", QString::fromStdString(window->Locale().decimal)}};
        const std::string json = dir.File("expected.json");
        Write(json, QJsonDocument(expected).toJson().toStdString());

        QProcess python;
        python.start(VELMOT_PYTHON,
                     {VELMOT_CHECK_CSV, QString::fromStdString(csv), QString::fromStdString(json)});
        // False if Python cannot be started or takes longer than 60 seconds.
        ASSERT_TRUE(python.waitForFinished(60000));
        EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardOutput().toStdString()
                                        << python.readAllStandardError().toStdString();
    }
}

TEST_F(MainWindowMenuTest, AFailedWriteNamesTheFileAndKeepsWhatWasThere) {
    Run(20000);  // a CSV of about 3 MB
    // Files may grow to 64 KiB only: every write here fails part way.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 1 << 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

    const std::string file = dir.File("kept.csv");
    Write(file, "what was there");
    Choose(file);
    Trigger("ExportCsv");
    setrlimit(RLIMIT_FSIZE, &old);

    EXPECT_TRUE(testing::ReadFile(file) == "what was there");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Не удалось записать файл «" + file + "».");

    // A folder that does not exist, for each kind of file.
    messages.clear();
    const std::string missing = dir.File("no/such/file");
    Choose(missing);
    for (const char* action :
         {"SaveSetup", "ExportCsv", "SaveChart", "SavePicture1", "SavePicture2"})
        Trigger(action);
    ASSERT_EQ(messages.size(), 5u);
    for (const std::string& m : messages) EXPECT_NE(m.find(missing), std::string::npos) << m;

    // A FIFO (as a device) is not replaced by a file of that name: each write fails and says so.
    messages.clear();
    const std::string fifo = dir.File("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    Choose(fifo);
    for (const char* action :
         {"SaveSetup", "ExportCsv", "SaveChart", "SavePicture1", "SavePicture2"})
        Trigger(action);
    ASSERT_EQ(messages.size(), 5u);
    for (const std::string& m : messages) EXPECT_NE(m.find(fifo), std::string::npos) << m;
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

TEST_F(MainWindowMenuTest, ExportBeforeAnyStartSaysThereIsNoData) {
    Choose(dir.File("empty.csv"));
    Trigger("ExportCsv");
    // The check for data comes before the file dialog: no title was recorded, so the chosen path
    // was not even asked for.
    EXPECT_TRUE(dialogs.isEmpty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(dir.File("empty.csv")));
}

}  // namespace
}  // namespace velmot
