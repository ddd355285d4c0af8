#pragma once
#include <QBasicTimer>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QStringEncoder>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "control/experiment.h"
#include "control/run_record.h"
#include "control/step_timer.h"
#include "core/panel.h"
#include "display/legend.h"
#include "runlog/run_log.h"

class QCheckBox;
class QMenu;
class QMenuBar;
class QLineEdit;
class QRadioButton;
class QPushButton;
class QScrollArea;

namespace velmot {

class PictureBox;
struct SetupReading;
class WindowLayout;

// Form1, the main window: it implements the panel with real widgets and routes every click and
// tick to the experiment's handlers.
class MainWindow : public QMainWindow, public Panel {
    Q_OBJECT
  public:
    explicit MainWindow(std::string logPath = RunLog::DefaultPath());
    ~MainWindow() override;

    Experiment& experiment() { return experiment_; }
    RunLog& log() { return log_; }
    StepTimer& timer() { return timer_; }
    const WindowLayout& layout() const { return *layout_; }

    // Tests may take the messages instead of a modal box; the hook runs where the box would.
    std::function<void(std::string_view)> messageHook;
    // Tests may answer the file dialogs: given the dialog's title, the file chosen (empty for
    // Cancel).
    std::function<QString(const QString& title)> fileDialogHook;

    // The actions of the «Файл» menu once a file is chosen. Each says in a message box what
    // failed, naming the file, and returns whether it succeeded. A set-up opened (from the
    // menu, «Примеры» or the command line) stops a run that goes on before it is applied.
    bool OpenSetup(const QString& path);
    bool OpenSetupFile(const std::string& path);  // the name's bytes as the system has them
    bool SaveSetup(const QString& path);
    bool ExportCsv(const QString& path);
    bool SavePicture(int picture, const QString& path);  // Picture1 or Picture2, as retained
    bool SaveChart(const QString& path);  // the chart with its axes and its legend strip
    const RunRecord& record() const { return record_; }

    // The legend strips say what the pictures show: the traces, their offsets and scales, dY,
    // the time and length scales. Written again whenever one of them has changed, after every
    // handler and when the mode or the restoring law is selected.
    void ShowLegend(bool always = false);
    // The note of the set-up last opened (its comment lines), under the chart; the window's
    // title names its file.
    void ShowSetupNote(const QString& fileName, const QString& note);
    // Fills «Примеры» with the set-up files of the folder.
    void SetExamplesFolder(const QString& folder);

    // Every handler of the window's controls and of its timer runs through here. While one
    // runs, its message box included, no other starts: a press that still reaches the window
    // then (a screen reader can press a button behind a modal box) is refused. Returns whether
    // the handler ran.
    template <typename Handler>
    bool Handle(Handler&& handler);

    // The places in this window's menus that the windows beside it (the method comparison, the
    // plots, the scene) and the language menu take; their Attach functions join through these
    // and look no menu up by its name.
    //
    // A menu of its own, `title`, named `name` for the tests and the screen reader: before
    // «Справка», after the menus added before it.
    QMenu* AddMenuBeforeHelp(const QString& title, const char* name);
    // The menu of the windows that show the run (the plots, the scene), "PlotsMenu": the first to
    // ask adds it before «Справка» with its `title`; the ones after it join it.
    QMenu* RunViewsMenu(const QString& title);
    // An entry that opens a window beside this one: `action` goes on this window, so that its
    // shortcut works with or without a menu bar, and into `menu`. Triggered, it runs `open` as a
    // handler runs: refused behind an open message box or while a handler runs.
    void AddSideWindow(QMenu& menu, QAction* action, std::function<void()> open);

    // Where a window beside this one of that inner size opens: beside its controls where the
    // screen has room, else over its chart, never over its boxes and buttons (as About opens).
    QRect SideWindowPlace(QSize inner) const { return AboutPlace(inner); }
    // The name of the set-up last opened or saved, without its folder and suffix ("velmot"
    // before any): the file dialogs suggest names after it.
    QString setupName() const;
    // What a save dialog suggests: the last folder a dialog ended in (else the home folder),
    // and the set-up's name with `what` after it: "driven-resonance-chart.png".
    QString SuggestedFile(const QString& what, const QString& suffix) const;

    // Every key of the window and of the windows beside it, with what it does, as Help →
    // «Клавиши» lists them: ("F5", "Начать").
    std::vector<std::pair<QString, QString>> Keys() const;
    void ShowKeys();

    // Panel
    bool Selected(Option option) const override;
    void Select(Option option) override;
    bool Ticked(Check box) const override;
    void SetTicked(Check box, bool ticked) override;
    void SetEnabled(Option option, bool enabled) override;
    std::string_view GetText(Box box) override;
    void SetText(Box box, std::string_view utf8) override;
    std::uint64_t TextChanges(Box box) const override { return textChanges_[box]; }
    const NumberLocale& Locale() const override { return locale_; }
    std::uint64_t LocaleChanges() const override { return localeChanges_; }
    Surface& Picture1() override;
    Surface& Picture2() override;
    bool TimerEnabled() const override { return timer_.isActive(); }
    void SetTimerEnabled(bool enabled) override;
    int TimerInterval() const override { return timer_.interval(); }
    void SetTimerInterval(int ms) override;
    void ShowMessage(std::string_view utf8) override;

    // The window beside this one that the set-up's note tells the user to open (its action's
    // name: "Scene", "Plots", "CompareMethods"), empty when it names none. A click on the note
    // opens it.
    const QString& noteView() const { return noteView_; }

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildControls();
    void BuildMenus();
    void BuildFileMenu(QMenuBar& bar);
    void BuildHelpMenu(QMenuBar& bar);
    // F5 to F8: the run's buttons, by keys that work in the windows beside this one too.
    void AddRunKeys();
    // `what` names the file a save dialog suggests after the set-up ("chart"; empty: the
    // set-up's own name).
    QString AskFile(bool save, const QString& title, const QString& filter, const QString& suffix,
                    const QString& what = {});
    void ReadLocale();
    bool OpenReading(const SetupReading& reading, const QString& fileName);
    // A handler, or a message box outside one, is running.
    bool Busy() const { return handling_ || messageOpen_; }
    // The strips say the scales of the Start to come: before the first, and after a set-up
    // opened over a run until that run goes on.
    bool ScalesToCome() const;
    // Runs what was asked for while the window was busy, on the next pass of the event loop.
    void AfterBusy();
    // One of the coordinate options was selected: its handler, or later if the window is busy.
    void CoordinateClicked();
    // Where a newly opened About window of this inner size hides nothing the user needs: the
    // place of its frame, and its inner size there.
    QRect AboutPlace(QSize inner) const;
    // Where About opens: centred over the chart, whole on the screen (the place of its frame and
    // its inner size there).
    QRect AboutCentre(QSize inner) const;

    bool handling_ = false;
    bool messageOpen_ = false;
    bool closePending_ = false;       // a close asked for while busy
    bool coordinatePending_ = false;  // a coordinate option selected while busy

    RunLog log_;
    Experiment experiment_;
    RunRecord record_;  // the rows of the present run, for the export
    QMenu* examplesMenu_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    QMenu* runViewsMenu_ = nullptr;  // RunViewsMenu, once a window asked for it
    QString lastFolder_;             // where the last file dialog ended
    QString examplesFolder_;         // where Open starts before any dialog has ended
    NumberLocale locale_;
    StepTimer timer_;
    std::unique_ptr<WindowLayout> layout_;
    QScrollArea* scroll_ = nullptr;
    // Set while the program itself selects an option: the option handlers answer the user.
    bool selecting_ = false;
    std::array<QRadioButton*, kOptionSlots> options_{};
    std::array<QCheckBox*, 7> checks_{};
    std::array<QLineEdit*, kBoxSlots> boxes_{};
    // Every change of a box's text counts (textChanged), and so does every change of the
    // locale. The UTF-8 of a box is converted again only when its count has moved since; the
    // buffers keep their capacity, so reads allocate nothing.
    std::array<std::uint64_t, kBoxSlots> textChanges_{};
    std::uint64_t localeChanges_ = 0;
    std::array<std::string, kBoxSlots> boxUtf8_;
    std::array<std::uint64_t, kBoxSlots> boxUtf8Changes_{};  // the count boxUtf8_ was made at
    QStringEncoder utf8_{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
    QElapsedTimer sincePaint_;
    QBasicTimer refresh_;
    PictureBox* picture1_ = nullptr;
    PictureBox* picture2_ = nullptr;
    Legend legend_;
    bool legendShown_ = false;
    // The record's count of Starts when a set-up was last opened; none yet: no count is this.
    std::uint64_t setupOpenedAtRun_ = ~std::uint64_t{0};
    double setupOpenedAtT_ = 0;  // and the model time then
    QString note_;               // the whole note, as its strip may show only its beginning
    QString noteView_;
    QString setupFile_;  // the set-up's file name, as the title gives it
};

template <typename Handler>
bool MainWindow::Handle(Handler&& handler) {
    if (Busy()) return false;
    struct Done {
        MainWindow& window;
        ~Done() {
            window.handling_ = false;
            window.AfterBusy();
        }
    };
    handling_ = true;
    const Done done{*this};
    handler();
    return true;
}

}  // namespace velmot
