#include "app/language.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <fstream>
#include <memory>

#include "app/command_line.h"
#include "compare/compare_window.h"
#include "compare/study_messages.h"
#include "control/main_window.h"
#include "core/messages.h"
#include "files/replace_file.h"
#include "setup/message_text.h"
#include "setup/setup.h"
#include "setup/setup_file.h"
#include "support/setups.h"
#include "support/temp_dir.h"
#include "sweep/sweep_messages.h"

namespace velmot {
namespace {

// The settings of these tests live in a folder of their own (XDG_CONFIG_HOME, set by the test's
// CMake), never in the user's.
class LanguageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(qEnvironmentVariable("XDG_CONFIG_HOME").contains("language_test"));
        QSettings("velmot", "velmot").clear();
    }
    void TearDown() override { QSettings("velmot", "velmot").clear(); }
};

TEST_F(LanguageTest, TheDesktopsLanguageIsTheFirstTheProgramHas) {
    struct Case {
        QStringList uiLanguages;
        const char* language;
    };
    const Case cases[] = {
        {{"ru-RU", "ru-Cyrl-RU", "ru"}, "ru"},
        {{"en-US", "en-Latn-US", "en"}, "en"},
        {{"C"}, "ru"},  // no language set: the program's own
        {{"POSIX"}, "ru"},
        {{}, "ru"},
        // qaa, a code kept for local use, stands for a language without a translation, which
        // a language added to the program's list never is.
        {{"qaa-QA", "qaa"}, "en"},       // no translation: English
        {{"qaa", "ru", "ru-RU"}, "ru"},  // LANGUAGE=qaa:ru
        {{"en", "ru"}, "en"},            // LANGUAGE=en before a Russian LANG
        {{"en_GB"}, "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.uiLanguages.join(",")));
        EXPECT_EQ(DesktopLanguage(c.uiLanguages), c.language);
    }
}

TEST_F(LanguageTest, CommandLineBeforeTheMenusChoiceBeforeTheDesktop) {
    const QString desktop = DesktopLanguage(QLocale::system().uiLanguages());
    EXPECT_EQ(InterfaceLanguage(""), desktop);
    const QString other = desktop == "ru" ? "en" : "ru";
    RememberLanguage(other);
    EXPECT_EQ(RememberedLanguage(), other);
    EXPECT_EQ(InterfaceLanguage(""), other);
    EXPECT_EQ(InterfaceLanguage(desktop), desktop);
    // A setting the program cannot show is passed over.
    QSettings("velmot", "velmot").setValue("interface/language", "xx");
    EXPECT_EQ(RememberedLanguage(), std::nullopt);
    EXPECT_EQ(InterfaceLanguage(""), desktop);
}

TEST_F(LanguageTest, CommandLineTakesOnlyALanguageItHas) {
    EXPECT_EQ(ParseCommandLine({"velmot", "--lang", "en"}).language, "en");
    EXPECT_EQ(ParseCommandLine({"velmot", "--lang=ru", "a.velmot"}).language, "ru");
    ASSERT_EQ(InterfaceLanguages().mid(0, 2), QStringList({"ru", "en"}));
    const std::string languages = InterfaceLanguages().join(", ").toStdString();
    for (const char* wrong : {"qaa", "EN"}) {
        const CommandLine line = ParseCommandLine({"velmot", "--lang", wrong});
        EXPECT_EQ(line.action, CommandLine::Action::Error) << wrong;
        EXPECT_EQ(line.error, "--lang — один из языков: " + languages + ".");
    }
}

// The translations are built into the program, and Qt's own follow the language: standard
// buttons in Russian for the Russian interface, the program's texts in English for the English.
TEST_F(LanguageTest, InstallsTheProgramsAndQtsTranslations) {
    const char* const own = "Выбор вступит в силу при следующем запуске";
    {
        QObject owner;
        EXPECT_TRUE(InstallTranslations(owner, "ru"));
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Отмена");
        EXPECT_EQ(QCoreApplication::translate("Language", own), own);
    }
    {
        QObject owner;
        EXPECT_TRUE(InstallTranslations(owner, "en"));
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
        EXPECT_EQ(QCoreApplication::translate("Language", own),
                  "The choice takes effect at the next start");
    }
    // Gone with their owner.
    EXPECT_EQ(QCoreApplication::translate("Language", own), own);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
}

TEST_F(LanguageTest, TheMenuRemembersTheChoiceAndStandsBeforeHelp) {
    MainWindow window;
    AttachLanguageMenu(window, "ru");
    const QList<QAction*> menus = window.menuBar()->actions();
    const auto at = [&menus](const char* name) {
        for (qsizetype i = 0; i < menus.size(); ++i)
            if (menus[i]->menu() && menus[i]->menu()->objectName() == name) return i;
        return qsizetype(-1);
    };
    ASSERT_GE(at("LanguageMenu"), 0);
    EXPECT_EQ(at("LanguageMenu") + 1, at("HelpMenu"));
    QMenu* menu = menus[at("LanguageMenu")]->menu();
    EXPECT_EQ(menu->title(), "Язык / Language");
    auto* russian = menu->findChild<QAction*>("Language_ru");
    auto* english = menu->findChild<QAction*>("Language_en");
    ASSERT_TRUE(russian && english);
    EXPECT_TRUE(russian->isChecked());
    EXPECT_FALSE(english->isChecked());
    english->trigger();
    EXPECT_TRUE(english->isChecked());
    EXPECT_FALSE(russian->isChecked());
    EXPECT_EQ(RememberedLanguage(), "en");
    russian->trigger();
    EXPECT_EQ(RememberedLanguage(), "ru");
}

// The plain modules' messages are Russian texts, made from templates; the window shows them in
// the interface's language, the parts that are the user's own (a file name, a value) as they are,
// a value the message quotes in the interface's quotation marks.
TEST_F(LanguageTest, MessagesAreTranslatedWithTheirPartsKept) {
    const std::string setupError =
        ParseSetup("[Velmot]\nCoordinates=Option3\n").error->Message("лаб %1 строка 2: x.velmot");
    const std::string unknownKey = ParseSetup("[Velmot]\nCheck1=2\n").error->Message("a.velmot");
    struct Case {
        std::string message;
        const char* english;
    };
    const Case cases[] = {
        {kInputMessage, "Enter the data correctly"},
        {WriteFailedMessage("/tmp/отчёт.csv"), "The file “/tmp/отчёт.csv” could not be written."},
        {setupError,
         "The set-up “лаб %1 строка 2: x.velmot” was not loaded: line 2: “Option3” is not an "
         "option of Coordinates (Option1 or Option2)."},
        {unknownKey, "The set-up “a.velmot” was not loaded: line 2: Check1 can only be 0 or 1."},
        {FillMessage(kMergePartNotRead, {"часть 1.csv", FillMessage(kMergeNoNumber, {"x,ok"})}),
         "The part 'часть 1.csv' was not read: a line without a row number: x,ok."},
        // The comparison's failures: where a run gave up, and the reference run's.
        {FillMessage(kStudyWhere,
                     {"Итерации gl4 не сошлись: шаг слишком велик для этих сил", "12", "0.5"}),
         "gl4's iterations did not converge: the step size is too large for these forces (step "
         "12, t = 0.5 s)"},
        {FillMessage(kStudyReference, {FillMessage(kStudyWhere, {kSolveMessage, "3", "1E-15"})}),
         "Reference solution: Error solving the equations (step 3, t = 1E-15 s)"},
        {FillMessage(kSweepNotRead, {"s.csv", FillMessage(kSweepKeyTwice, {"Text13"})}),
         "The sweep table 's.csv' was not read: the key 'Text13' appears twice."},
        {"Не сообщение программы", "Не сообщение программы"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(TranslateMessage(c.message), QString::fromStdString(c.message));  // Russian
        QObject english;
        InstallTranslations(english, "en");
        EXPECT_EQ(TranslateMessage(c.message), QString::fromUtf8(c.english));
    }
}

// A translation keeps every part of its template, so no file name or value is lost.
TEST_F(LanguageTest, EveryTemplatesTranslationKeepsItsParts) {
    QObject english;
    InstallTranslations(english, "en");
    const QRegularExpression part("%[1-9]");
    auto parts = [&part](const QString& text) {
        QStringList found;
        for (auto it = part.globalMatch(text); it.hasNext();) found << it.next().captured();
        found.sort();
        return found;
    };
    for (const char* source : MessageTemplates::All()) {
        const QString translated = QCoreApplication::translate("Messages", source);
        EXPECT_NE(translated, QString::fromUtf8(source));
        EXPECT_EQ(parts(translated), parts(QString::fromUtf8(source))) << source;
    }
}

// The files the window writes are the same bytes whatever the interface's language: the run
// log, the set-up and the CSV export (but for the moment of the export it names).
TEST_F(LanguageTest, TheWindowsFilesAreTheSameInEveryLanguage) {
    struct Files {
        std::string log, setup, csv;
        QString start;  // the caption of «Начать», to know the language was in force
    };
    const auto run = [](const char* language) {
        QObject owner;
        EXPECT_TRUE(InstallTranslations(owner, language));
        testing::TempDir dir;
        { std::ofstream(dir.File("spring.velmot"), std::ios::binary) << testing::kShownSpringFile; }
        MainWindow window(dir.File("Velmot.dat"));
        window.messageHook = [](std::string_view text) { ADD_FAILURE() << text; };
        EXPECT_TRUE(window.OpenSetupFile(dir.File("spring.velmot")));
        auto* start = window.findChild<QPushButton*>("Command1");
        start->click();
        window.timer().stop();
        for (int i = 0; i < 300; ++i) window.experiment().SolveStep();
        EXPECT_TRUE(window.SaveSetup(QString::fromStdString(dir.File("saved.velmot"))));
        EXPECT_TRUE(window.ExportCsv(QString::fromStdString(dir.File("run.csv"))));
        Files files{testing::ReadFile(dir.File("Velmot.dat")),
                    testing::ReadFile(dir.File("saved.velmot")),
                    testing::ReadFile(dir.File("run.csv")), start->text()};
        const std::size_t date = files.csv.find("\r\n# дата: ");
        EXPECT_NE(date, std::string::npos);
        if (date != std::string::npos)
            files.csv.erase(date, files.csv.find("\r\n", date + 2) - date);
        return files;
    };
    const Files russian = run("ru"), english = run("en");
    EXPECT_EQ(russian.start, QString::fromUtf8("Начать"));
    EXPECT_EQ(english.start, "Start");
    EXPECT_GT(russian.log.size(), 1000u);
    EXPECT_EQ(english.log, russian.log);
    EXPECT_NE(russian.setup.find("Text18=0.01"), std::string::npos) << russian.setup;
    EXPECT_EQ(english.setup, russian.setup);
    EXPECT_GT(russian.csv.size(), 10000u);
    EXPECT_EQ(english.csv, russian.csv);
}

// A count shown in the window takes its plural form: the comparison's hydrogen orbit at
// 4E-18 s takes 101 steps a revolution, "101 шаг h" (Russian's form for 1, 21, 101, …).
TEST_F(LanguageTest, TheComparisonSaysACountInItsPluralForm) {
    for (const auto& [language, says] :
         {std::pair{"ru", "= 101 шаг h"}, std::pair{"en", "= 101 steps"}}) {
        SCOPED_TRACE(language);
        QObject owner;
        ASSERT_TRUE(InstallTranslations(owner, language));
        testing::TempDir dir;
        MainWindow window(dir.File("Velmot.dat"));
        window.messageHook = [](std::string_view text) { ADD_FAILURE() << text; };
        AttachCompareWindow(window);
        window.findChild<QRadioButton*>("Option2")->click();
        window.findChild<QRadioButton*>("Option10")->click();
        window.findChild<QPushButton*>("Command7")->click();
        window.findChild<QLineEdit*>("Text18")->setText("4E-18");
        window.findChild<QAction*>("CompareMethods")->trigger();
        auto* compare = window.findChild<CompareWindow*>();
        ASSERT_NE(compare, nullptr);
        for (QCheckBox* box : compare->findChildren<QCheckBox*>())
            if (box->objectName().startsWith("Method_"))
                box->setChecked(box->objectName() == "Method_rk4");
        compare->findChild<QComboBox*>("SpanUnit")->setCurrentIndex(1);
        compare->findChild<QLineEdit*>("Span")->setText("1");
        compare->findChild<QSpinBox*>("Halvings")->setValue(0);
        QSignalSpy finished(compare, &CompareWindow::studyFinished);
        compare->findChild<QPushButton*>("Compare")->click();
        ASSERT_TRUE(finished.wait(60000));
        const QString facts = compare->findChild<QLabel*>("SetupFacts")->text();
        EXPECT_TRUE(facts.contains(QString::fromUtf8(says))) << facts.toStdString();
    }
}

}  // namespace
}  // namespace velmot
