// The interface in the desktop's language, as a user meets it: every window, menu, box, tooltip
// and dialog reached from the menus, read through the accessibility interface as a screen reader
// reads it. The test runs under several desktop settings (LANG, LANGUAGE; see the CMake file),
// each saying which language it expects.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QtCharts/QAbstractAxis>
#include <QtCharts/QChartView>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/language.h"
#include "compare/compare_window.h"
#include "control/main_window.h"
#include "core/units.h"
#include "plots/plots_window.h"
#include "scene/scene_window.h"
#include "setup/unit_text.h"
#include "support/temp_dir.h"

namespace velmot {
namespace {

const QRegularExpression kCyrillic("[\\x{0400}-\\x{04FF}]");

// The language menu names itself and each language in both, so that either reader finds it.
bool BilingualOnPurpose(const QString& text) {
    return text == QString::fromUtf8("Язык / Language") || text == QString::fromUtf8("Русский");
}

// Every text of the interface under iface: names, descriptions (tooltips), values, help.
void Collect(QAccessibleInterface* iface, QStringList& texts, int depth = 0) {
    if (iface == nullptr || !iface->isValid() || depth > 64) return;
    for (const QAccessible::Text t :
         {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help}) {
        const QString text = iface->text(t);
        if (!text.isEmpty()) texts << text;
    }
    for (int i = 0; i < iface->childCount(); ++i) Collect(iface->child(i), texts, depth + 1);
}

// What the accessibility interface gives for a window, with the tooltips and actions of its
// widgets, which it reads only when asked.
QStringList TextsOf(QWidget* window) {
    QStringList texts;
    Collect(QAccessible::queryAccessibleInterface(window), texts);
    texts << window->windowTitle();
    for (QWidget* w : window->findChildren<QWidget*>()) {
        texts << w->toolTip() << w->whatsThis() << w->accessibleName();
        if (auto* edit = qobject_cast<QLineEdit*>(w)) texts << edit->placeholderText();
    }
    for (QAction* a : window->findChildren<QAction*>()) texts << a->text() << a->toolTip();
    return texts;
}

QStringList Russian(const QStringList& texts) {
    QStringList found;
    for (const QString& text : texts)
        if (text.contains(kCyrillic) && !BilingualOnPurpose(text)) found << text;
    found.removeDuplicates();
    return found;
}

// The comment lines of a set-up file before its [Velmot], without their "; ".
QStringList CommentLines(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QStringList lines;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        if (line == "[Velmot]") break;
        if (line.startsWith("; ")) lines << line.mid(2);
    }
    return lines;
}

// Runs `open`, which shows a modal dialog and waits for it; the dialog's texts are read, then it
// is closed. `kind` is the dialog's class.
QStringList ModalTexts(const std::function<void()>& open, QString* kind = nullptr) {
    QStringList texts;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) return;
        poll.stop();
        texts = TextsOf(modal);
        if (kind) *kind = modal->metaObject()->className();
        for (auto* b : modal->findChildren<QPushButton*>()) texts << b->text();
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    });
    poll.start();
    open();
    return texts;
}

class InterfaceLanguageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // As main() chooses it: --lang (given to the test), else the desktop's (the settings
        // are in a folder that holds none).
        std::vector<std::string> arguments;
        for (const QString& a : QCoreApplication::arguments()) arguments.push_back(a.toStdString());
        language = InterfaceLanguage(QString::fromStdString(ParseCommandLine(arguments).language));
        ASSERT_EQ(language.toStdString(), qgetenv("VELMOT_EXPECTED_LANGUAGE").toStdString())
            << "LANG=" << qgetenv("LANG").toStdString()
            << " LANGUAGE=" << qgetenv("LANGUAGE").toStdString();
        ASSERT_TRUE(InstallTranslations(translations, language));
        // As main() builds it.
        window = std::make_unique<MainWindow>(dir.File("Velmot.dat"));
        AttachCompareWindow(*window);
        AttachLanguageMenu(*window, language);
        AttachPlotsWindow(*window);
        AttachSceneWindow(*window);
        window->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != window.get()) w->close();
        window.reset();
        QApplication::processEvents();
    }
    QAction* Action(const char* name) {
        QAction* a = window->findChild<QAction*>(name);
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    // The main window with every menu and each window and dialog its menus open.
    QStringList EverythingFromTheMenus() {
        QStringList texts = TextsOf(window.get());
        for (QAction* entry : window->menuBar()->actions()) {
            QMenu* menu = entry->menu();
            if (menu == nullptr) continue;
            menu->popup(QPoint(0, 0));
            QApplication::processEvents();
            texts << TextsOf(menu);
            menu->hide();
        }
        Action("About")->trigger();
        Action("CompareMethods")->trigger();
        Action("Plots")->trigger();
        QApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != window.get() && w->isVisible()) texts << TextsOf(w);
        // A message box, and the file dialogs of the «Файл» menu.
        texts << ModalTexts([this] { Action("ExportCsv")->trigger(); });
        for (const char* entry :
             {"OpenSetup", "SaveSetup", "SaveChart", "SavePicture1", "SavePicture2"})
            texts << ModalTexts([this, entry] { Action(entry)->trigger(); });
        return texts;
    }

    QString language;
    QObject translations;
    testing::TempDir dir;
    std::unique_ptr<MainWindow> window;
};

TEST_F(InterfaceLanguageTest, EveryTextIsInTheDesktopsLanguage) {
    const QStringList texts = EverythingFromTheMenus();
    ASSERT_GT(texts.size(), 300);  // the walk reached the windows
    const QStringList russian = Russian(texts);
    if (language == "en") {
        EXPECT_TRUE(russian.isEmpty()) << russian.join("\n| ").toStdString();
    } else {
        // The window's own texts, and Qt's dialogs in Russian too.
        for (const char* text :
             {"Начать", "О программе", "Данных для экспорта ещё нет: нажмите «Начать».",
              "Открыть установку", "Справка", "Готовые графики"})
            EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    }
}

// An axis names its quantity and unit as the language does, in every window that has axes:
// "x, м" in Russian, "x (m)" in English.
TEST_F(InterfaceLanguageTest, AxesNameTheQuantityAndItsUnitAsTheLanguageDoes) {
    const QString x = language == "en" ? "x (m)" : QString::fromUtf8("x, м");
    EXPECT_EQ(AxisTitle("x", UnitText(kMetre)), x);
    EXPECT_EQ(AxisTitle("dE/E0", {}), "dE/E0");
    Action("Plots")->trigger();
    auto* quantities = window->findChild<QComboBox*>("XQuantity");
    ASSERT_NE(quantities, nullptr);
    EXPECT_GE(quantities->findText(x), 0);

    Action("CompareMethods")->trigger();
    auto* compare = window->findChild<CompareWindow*>();
    ASSERT_NE(compare, nullptr);
    compare->findChild<QComboBox*>("SpanUnit")->setCurrentIndex(0);  // free flight, no period
    compare->findChild<QLineEdit*>("Span")->setText("20");
    QSignalSpy finished(compare, &CompareWindow::studyFinished);
    compare->StartStudy();
    ASSERT_TRUE(finished.wait(120000));
    QChart* phase = compare->findChild<QChartView*>("PhaseChart")->chart();
    ASSERT_FALSE(phase->axes(Qt::Horizontal).isEmpty());
    EXPECT_EQ(phase->axes(Qt::Horizontal).first()->titleText(), x);
}

// The ready-made experiments keep their titles and notes in their files, in Russian. The
// English interface shows every title of the examples' menu and every note in English; the
// Russian one shows each as its file has it. Saving a set-up writes its file's own note in either.
TEST_F(InterfaceLanguageTest, TheExamplesTitlesAndNotesAreInTheInterfacesLanguage) {
    window->SetExamplesFolder(VELMOT_EXAMPLES_DIR);
    const QList<QAction*> entries = window->findChild<QMenu*>("ExamplesMenu")->actions();
    ASSERT_EQ(entries.size(),
              QDir(VELMOT_EXAMPLES_DIR).entryList({"*.velmot"}, QDir::Files).size());
    auto* note = window->findChild<QLabel*>("SetupNote");
    ASSERT_NE(note, nullptr);
    const QString saved = QString::fromStdString(dir.File("saved.velmot"));
    for (QAction* entry : entries) {
        SCOPED_TRACE(entry->objectName().toStdString());
        const QStringList lines =
            CommentLines(QString(VELMOT_EXAMPLES_DIR) + "/" + entry->objectName() + ".velmot");
        ASSERT_GE(lines.size(), 2);  // a title and what to watch
        entry->trigger();
        // The whole note, as a screen reader has it; the strip may show only its beginning.
        const QString whole = note->accessibleName();
        if (language == "en") {
            for (const QString& shown : {entry->text(), whole, note->text(), note->toolTip()})
                EXPECT_FALSE(shown.contains(kCyrillic)) << shown.toStdString();
            EXPECT_EQ(whole.split('\n').size(), lines.size()) << whole.toStdString();
        } else {
            EXPECT_EQ(entry->text(), lines.first());
            EXPECT_EQ(whole, lines.join('\n'));
        }
        ASSERT_TRUE(window->SaveSetup(saved));
        EXPECT_EQ(CommentLines(saved), QStringList{QString::fromUtf8("Установка Velmot")} + lines);
    }
}

// Whether `name` is one of the captions; a Russian note declines it («на „Сцене“»): its last
// letter may differ.
bool Names(const QStringList& captions, const QString& name) {
    for (const QString& c : captions)
        if (c == name || (name.contains(kCyrillic) && name.size() > 3 && c.size() == name.size() &&
                          c.startsWith(name.chopped(1))))
            return true;
    return false;
}

// A note names the controls by the texts the window shows in its language: each name it
// quotes is the caption of a button, box, menu or menu item of the main window or of a window
// beside it.
TEST_F(InterfaceLanguageTest, TheExamplesNotesQuoteTheWindowsCaptions) {
    window->SetExamplesFolder(VELMOT_EXAMPLES_DIR);
    QStringList captions;
    for (const char* side : {"Scene", "Plots", "CompareMethods"}) Action(side)->trigger();
    for (QWidget* top : QApplication::topLevelWidgets()) {
        for (QAction* a : top->findChildren<QAction*>()) captions << a->text();
        for (auto* b : top->findChildren<QAbstractButton*>()) captions << b->text();
        for (auto* l : top->findChildren<QLabel*>()) captions << l->text();
        for (auto* g : top->findChildren<QGroupBox*>()) captions << g->title();
    }
    for (QString& c : captions) c.remove('&');
    // A menu item is named without the "…" that says it opens a window.
    for (const QString& c : QStringList(captions))
        if (c.endsWith(QString::fromUtf8("…"))) captions << c.chopped(1);
    const QRegularExpression quoted(language == "en" ? QString::fromUtf8("“([^”]*)”")
                                                     : QString::fromUtf8("«([^»]*)»"));
    auto* note = window->findChild<QLabel*>("SetupNote");
    for (QAction* entry : window->findChild<QMenu*>("ExamplesMenu")->actions()) {
        SCOPED_TRACE(entry->objectName().toStdString());
        entry->trigger();
        for (const auto& m : quoted.globalMatch(note->accessibleName()))
            EXPECT_TRUE(Names(captions, m.captured(1))) << m.captured(1).toStdString();
    }
}

// Qt's own dialogs follow the interface: the file dialog's buttons are Russian in the Russian
// interface and English in the English one.
TEST_F(InterfaceLanguageTest, TheFileDialogsButtonsFollowTheInterface) {
    QString kind;
    const QStringList texts = ModalTexts([this] { Action("OpenSetup")->trigger(); }, &kind);
    ASSERT_EQ(kind, "QFileDialog");
    const QString cancel = language == "en" ? "Cancel" : QString::fromUtf8("Отмена");
    EXPECT_TRUE(texts.contains(cancel)) << texts.join(" | ").toStdString();
    const QString open = language == "en" ? "&Open" : QString::fromUtf8("&Открыть");
    EXPECT_TRUE(texts.contains(open)) << texts.join(" | ").toStdString();
}

// The language of the texts is not the locale of the numbers: an English interface on a Russian
// desktop reads and writes "0,5".
TEST_F(InterfaceLanguageTest, NumbersKeepTheLocalesSeparators) {
    const QString decimal = QLocale::system().decimalPoint();
    auto* box = window->findChild<QLineEdit*>("Text5");
    ASSERT_NE(box, nullptr);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "0" + decimal + "5");  // typed, as the status line follows typing
    const QString readsAs = language == "en" ? "Reads as 0" : QString::fromUtf8("Читается как 0");
    EXPECT_EQ(window->statusBar()->currentMessage(), readsAs + decimal + "5");
    // A Russian desktop's numbers have the comma, whatever the texts' language.
    if (QLocale::system().language() == QLocale::Russian) {
        EXPECT_EQ(decimal, ",");
    }
}

}  // namespace
}  // namespace velmot
