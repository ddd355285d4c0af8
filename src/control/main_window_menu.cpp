// The main window's menu bar: set-up files, the ready-made experiments, the export of the run's
// data and pictures, and help. The menu bar sits above the working area, so every control of
// the window keeps its place relative to it.
#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontInfo>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "build_info.h"
#include "control/chart_export.h"
#include "control/main_window.h"
#include "control/setup_apply.h"
#include "control/window_layout.h"
#include "core/messages.h"
#include "core/program_paths.h"
#include "display/picture_box.h"
#include "files/export_date.h"
#include "files/file_filters.h"
#include "files/replace_file.h"
#include "setup/examples.h"
#include "setup/setup_file.h"
#include "setup/setup_messages.h"

namespace velmot {
namespace {

const char* const kNoRunMessage =
    QT_TRANSLATE_NOOP("Messages", "Данных для экспорта ещё нет: нажмите «Начать».");  // a message

// A text of the menus in the interface's language.
QString Tr(const char* text) {
    return QCoreApplication::translate("Form1", text);
}

std::string Utf8(const QString& text) {
    return text.toStdString();
}

// A menu entry named for the tests and the screen reader, with its keys where it has any.
template <typename Handler>
QAction* AddEntry(QObject& window, QMenu* menu, const char* name, const char* text,
                  QKeySequence keys, Handler handler) {
    QAction* action = menu->addAction(Tr(text));
    action->setObjectName(name);
    if (!keys.isEmpty()) action->setShortcut(keys);
    QObject::connect(action, &QAction::triggered, &window, handler);
    return action;
}

// An entry that does what a button of the window does presses the button itself.
void ClickButton(QObject& window, const char* button) {
    window.findChild<QPushButton*>(button)->click();
}

}  // namespace

void MainWindow::BuildMenus() {
    QMenuBar* bar = new QMenuBar(this);
    bar->setObjectName("MenuBar");
    setMenuBar(bar);
    BuildFileMenu(*bar);
    examplesMenu_ = bar->addMenu(Tr(QT_TRANSLATE_NOOP("Form1", "&Примеры")));
    examplesMenu_->setObjectName("ExamplesMenu");
    SetExamplesFolder(QString::fromStdString(ExamplesFolder()));

    AddRunKeys();

    BuildHelpMenu(*bar);
}

// «Файл»: the set-up opened and saved, the run's data, chart and pictures saved, and the exit.
void MainWindow::BuildFileMenu(QMenuBar& bar) {
    // A file entry is a handler like a button's: refused while another handler or its message
    // box runs (a screen reader reaches a menu behind a modal box). Its file dialog comes before
    // the handler proper, so that a run goes on while the user picks a file.
    auto guarded = [this](auto entry) {
        return [this, entry] {
            if (!Busy()) entry();
        };
    };
    auto handle = [this](auto work) { Handle(work); };

    QMenu* file = bar.addMenu(Tr(QT_TRANSLATE_NOOP("Form1", "&Файл")));
    file->setObjectName("FileMenu");
    AddEntry(*this, file, "OpenSetup", QT_TRANSLATE_NOOP("Form1", "Открыть установку…"),
             QKeySequence(Qt::CTRL | Qt::Key_O), guarded([this, handle] {
                 const QString path =
                     AskFile(false, Tr(QT_TRANSLATE_NOOP("Form1", "Открыть установку")),
                             SetupDialogFilter(), {});
                 if (!path.isEmpty()) handle([this, path] { OpenSetup(path); });
             }));
    AddEntry(*this, file, "SaveSetup", QT_TRANSLATE_NOOP("Form1", "Сохранить установку…"),
             QKeySequence(Qt::CTRL | Qt::Key_S), guarded([this, handle] {
                 const QString path =
                     AskFile(true, Tr(QT_TRANSLATE_NOOP("Form1", "Сохранить установку")),
                             SetupDialogFilter(), "velmot");
                 if (!path.isEmpty()) handle([this, path] { SaveSetup(path); });
             }));
    file->addSeparator();
    AddEntry(*this, file, "ExportCsv", QT_TRANSLATE_NOOP("Form1", "Экспорт данных в CSV…"), {},
             guarded([this, handle] {
                 if (!record_.started()) {
                     handle([this] { ShowMessage(kNoRunMessage); });
                     return;
                 }
                 const QString path =
                     AskFile(true, Tr(QT_TRANSLATE_NOOP("Form1", "Экспорт данных в CSV")),
                             DialogFilter("CSV (*.csv)"), "csv");
                 if (!path.isEmpty()) handle([this, path] { ExportCsv(path); });
             }));
    // The chart with its axes in physical units and its legend; the bare pictures follow.
    AddEntry(*this, file, "SaveChart", QT_TRANSLATE_NOOP("Form1", "Сохранить график…"), {},
             guarded([this, handle] {
                 const QString path = AskFile(
                     true, Tr(QT_TRANSLATE_NOOP("Form1", "Сохранить график с подписями как PNG")),
                     DialogFilter("PNG (*.png)"), "png", "chart");
                 if (!path.isEmpty()) handle([this, path] { SaveChart(path); });
             }));
    AddEntry(*this, file, "SavePicture1",
             QT_TRANSLATE_NOOP("Form1", "Сохранить плоскость как PNG…"), {},
             guarded([this, handle] {
                 const QString path =
                     AskFile(true, Tr(QT_TRANSLATE_NOOP("Form1", "Сохранить плоскость как PNG")),
                             DialogFilter("PNG (*.png)"), "png", "plane");
                 if (!path.isEmpty()) handle([this, path] { SavePicture(1, path); });
             }));
    AddEntry(
        *this, file, "SavePicture2", QT_TRANSLATE_NOOP("Form1", "Сохранить осциллограмму как PNG…"),
        {}, guarded([this, handle] {
            const QString path =
                AskFile(true, Tr(QT_TRANSLATE_NOOP("Form1", "Сохранить осциллограмму как PNG")),
                        DialogFilter("PNG (*.png)"), "png", "strip");
            if (!path.isEmpty()) handle([this, path] { SavePicture(2, path); });
        }));
    file->addSeparator();
    // Exit is the button's own action.
    AddEntry(*this, file, "Exit", QT_TRANSLATE_NOOP("Form1", "Выход"),
             QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { ClickButton(*this, "Command4"); });
}

// «Справка»: help and About are the help button's own action.
void MainWindow::BuildHelpMenu(QMenuBar& bar) {
    QMenu* help = bar.addMenu(Tr(QT_TRANSLATE_NOOP("Form1", "&Справка")));
    help->setObjectName("HelpMenu");
    helpMenu_ = help;
    AddEntry(*this, help, "Help", QT_TRANSLATE_NOOP("Form1", "Справка"), QKeySequence(Qt::Key_F1),
             [this] { ClickButton(*this, "Command6"); });
    AddEntry(*this, help, "Keys", QT_TRANSLATE_NOOP("Form1", "Клавиши"), {},
             [this] { ShowKeys(); });
    AddEntry(*this, help, "About", QT_TRANSLATE_NOOP("Form1", "О программе"), {},
             [this] { ClickButton(*this, "Command6"); });
}

void MainWindow::AddRunKeys() {
    // The run's keys press the run's buttons, on the window itself: they work with or without a
    // menu bar, and in the windows beside it that take the window's keys.
    struct RunKey {
        const char* name;
        Qt::Key key;
        const char* button;
    };
    for (const RunKey& k :
         {RunKey{"StartKey", Qt::Key_F5, "Command1"}, RunKey{"StopKey", Qt::Key_F6, "Command2"},
          RunKey{"ContinueKey", Qt::Key_F7, "Command3"},
          RunKey{"OneStepKey", Qt::Key_F8, "Command10"}}) {
        QPushButton* button = findChild<QPushButton*>(k.button);
        auto* action = new QAction(button->text(), this);
        action->setObjectName(k.name);
        action->setShortcut(QKeySequence(k.key));
        addAction(action);
        connect(action, &QAction::triggered, this, [button] { button->click(); });
        //: A button's tooltip: what it does, %1 its key.
        button->setToolTip(
            Tr(QT_TRANSLATE_NOOP("Form1", "%1 (клавиша %2)"))
                .arg(button->text(), action->shortcut().toString(QKeySequence::NativeText)));
    }
}

std::vector<std::pair<QString, QString>> MainWindow::Keys() const {
    std::vector<std::pair<QString, QString>> keys;
    QStringList seen;
    for (const QAction* action : findChildren<QAction*>()) {
        const QString key = action->shortcut().toString(QKeySequence::NativeText);
        if (key.isEmpty() || seen.contains(key)) continue;
        seen << key;
        // The entry's text as it reads, without the mark of its mnemonic or its dots.
        QString what = action->text();
        what.remove(QRegularExpression("&(?!&)")).replace("&&", "&");
        if (what.endsWith(QChar(u'…'))) what.chop(1);
        keys.emplace_back(key, what);
    }
    return keys;
}

void MainWindow::ShowKeys() {
    auto* keys = findChild<QDialog*>("KeysWindow");
    if (keys == nullptr) {
        keys = new QDialog(this);
        keys->setObjectName("KeysWindow");
        keys->setWindowTitle(Tr(QT_TRANSLATE_NOOP("Form1", "Клавиши")));
        auto* layout = new QVBoxLayout(keys);
        auto* table = new QLabel(keys);
        table->setObjectName("KeysTable");
        table->setTextFormat(Qt::RichText);
        table->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        layout->addWidget(table);
        //: Under the list of keys: where the keys work.
        auto* where =
            new QLabel(Tr(QT_TRANSLATE_NOOP("Form1",
                                            "Клавиши работают и в окнах «Графики», «Сцена» и "
                                            "«Сравнение методов».")),
                       keys);
        where->setWordWrap(true);
        layout->addWidget(where);
    }
    QString rows;
    for (const auto& [key, what] : Keys())
        rows += QString("<tr><td><b>%1</b></td><td>&nbsp;&nbsp;%2</td></tr>")
                    .arg(key.toHtmlEscaped(), what.toHtmlEscaped());
    keys->findChild<QLabel*>("KeysTable")->setText("<table>" + rows + "</table>");
    keys->setAccessibleDescription(keys->findChild<QLabel*>("KeysTable")->text());
    keys->show();
    keys->raise();
    keys->activateWindow();
}

QMenu* MainWindow::AddMenuBeforeHelp(const QString& title, const char* name) {
    auto* menu = new QMenu(title, menuBar());
    menu->setObjectName(name);
    menuBar()->insertMenu(helpMenu_->menuAction(), menu);
    return menu;
}

QMenu* MainWindow::RunViewsMenu(const QString& title) {
    if (runViewsMenu_ == nullptr) runViewsMenu_ = AddMenuBeforeHelp(title, "PlotsMenu");
    return runViewsMenu_;
}

void MainWindow::AddSideWindow(QMenu& menu, QAction* action, std::function<void()> open) {
    addAction(action);
    connect(action, &QAction::triggered, this, [this, open = std::move(open)] { Handle(open); });
    menu.addAction(action);
}

void MainWindow::SetExamplesFolder(const QString& folder) {
    examplesFolder_ = folder;
    examplesMenu_->clear();
    const std::vector<ExampleFile> examples = ListExamples(folder);
    for (const ExampleFile& example : examples) {
        // A menu takes an ampersand for the mark of a mnemonic; the title shows as written.
        QAction* action = examplesMenu_->addAction(ExampleText(example.title).replace('&', "&&"));
        action->setObjectName(QFileInfo(example.path).completeBaseName());
        connect(action, &QAction::triggered, this,
                [this, path = example.path] { Handle([this, &path] { OpenSetup(path); }); });
    }
    if (examples.empty())
        examplesMenu_->addAction(Tr(QT_TRANSLATE_NOOP("Form1", "(примеры не найдены)")))
            ->setEnabled(false);
}

QString MainWindow::setupName() const {
    const QString name = QFileInfo(setupFile_).completeBaseName();
    return name.isEmpty() ? QStringLiteral("velmot") : name;
}

QString MainWindow::SuggestedFile(const QString& what, const QString& suffix) const {
    const QString folder = lastFolder_.isEmpty() ? QDir::homePath() : lastFolder_;
    const QString name = what.isEmpty() ? setupName() : setupName() + "-" + what;
    return QDir(folder).filePath(name + "." + suffix);
}

QString MainWindow::AskFile(bool save, const QString& title, const QString& filter,
                            const QString& suffix, const QString& what) {
    if (fileDialogHook) return fileDialogHook(title);
    // Open starts where the last dialog ended, the first time among the examples; a save
    // suggests a name after the set-up.
    QString folder = lastFolder_;
    if (folder.isEmpty() && !save) folder = examplesFolder_;
    QFileDialog dialog(this, title, folder, filter);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!suffix.isEmpty()) dialog.setDefaultSuffix(suffix);
    if (save) dialog.selectFile(SuggestedFile(what, suffix));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString path = dialog.selectedFiles().first();
    lastFolder_ = QFileInfo(path).absolutePath();
    return path;
}

bool MainWindow::OpenSetup(const QString& path) {
    return OpenReading(ReadSetupFile(Utf8(path)), QDir::toNativeSeparators(path));
}

bool MainWindow::OpenSetupFile(const std::string& path) {
    return OpenReading(ReadSetupFile(path), QString::fromLocal8Bit(path));
}

bool MainWindow::OpenReading(const SetupReading& reading, const QString& fileName) {
    // A run that went on would meet the new choices and scales at its next step and fail on
    // them with the display message: a sound set-up stops it first, as «Остановить» does. A file
    // that is refused changes nothing, the run included.
    if (reading.ok()) experiment_.Stop();
    if (!LoadSetup(reading, Utf8(fileName), *this, experiment_)) return false;
    setupOpenedAtRun_ = record_.runs();
    setupOpenedAtT_ = experiment_.state.T.value();
    ShowSetupNote(QFileInfo(fileName).fileName(), QString::fromStdString(reading.note));
    return true;
}

bool MainWindow::SaveSetup(const QString& path) {
    const Setup setup = CaptureSetup(*this);
    // A text that Open would refuse (a pasted tab) is not written: the file could not be
    // opened again. The box keeps its text.
    if (const std::optional<std::string> fault = UnsavableText(setup)) {
        ShowMessage(FillMessage(kSetupNotSaved, {Utf8(QDir::toNativeSeparators(path)), *fault}));
        return false;
    }
    // The note of the set-up opened goes with it, its comment lines after the file's title:
    // opened again, the file shows the note the window shows now.
    std::string bytes = FormatSetup(setup);
    if (!note_.isEmpty()) {
        std::string lines;
        for (const QString& line : note_.split('\n')) lines += "; " + Utf8(line) + "\n";
        bytes.insert(bytes.find('\n') + 1, lines);
    }
    if (WriteFileAtomically(Utf8(path), bytes)) {
        ShowSetupNote(QFileInfo(path).fileName(), note_);
        return true;
    }
    ShowMessage(WriteFailedMessage(Utf8(QDir::toNativeSeparators(path))));
    return false;
}

bool MainWindow::ExportCsv(const QString& path) {
    if (!record_.started()) {
        ShowMessage(kNoRunMessage);
        return false;
    }
    const bool written = ReplaceFile(path, [this](QIODevice& file) {
        return record_.WriteCsv(kVersion, ExportDate(), [&file](std::string_view piece) {
            return file.write(piece.data(), static_cast<qint64>(piece.size())) ==
                   static_cast<qint64>(piece.size());
        });
    });
    if (!written) ShowMessage(WriteFailedMessage(Utf8(QDir::toNativeSeparators(path))));
    return written;
}

bool MainWindow::SaveChart(const QString& path) {
    // The strip's font at the size the screen shows it.
    QFont font = layout_->chartLegend->font();
    font.setPixelSize(QFontInfo(font).pixelSize());
    // T and Tchart advance together, so their difference is the time the sweep began.
    const RunState& s = experiment_.state;
    // The axes are those of the traces drawn: the run's, also once a set-up opened over it has
    // put the next Start's scales into the strips.
    Legend drawn = legend_;
    if (legend_.nextStart) {
        const RunHead& head = record_.head();
        drawn = MakeLegend(s, head.twoCoordinates, head.setup.restoringForce == Option8, true);
    }
    const LabelledChart chart =
        MakeLabelledChart(picture2_->image(), drawn, locale_, font, s.T.value() - s.Tchart.value());
    const bool written =
        ReplaceFile(path, [&chart](QIODevice& file) { return chart.image.save(&file, "PNG"); });
    if (!written) ShowMessage(WriteFailedMessage(Utf8(QDir::toNativeSeparators(path))));
    return written;
}

bool MainWindow::SavePicture(int which, const QString& path) {
    const PictureBox* picture = which == 1 ? picture1_ : picture2_;
    const bool written = ReplaceFile(
        path, [picture](QIODevice& file) { return picture->image().save(&file, "PNG"); });
    if (!written) ShowMessage(WriteFailedMessage(Utf8(QDir::toNativeSeparators(path))));
    return written;
}

}  // namespace velmot
