#pragma once
// «Графики»: any recorded quantity of the main window's run against any other, while the run
// goes. The window reads the run record at its own refresh rate and never touches the main
// window or its run: with the window closed nothing of it runs.
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "display/events.h"
#include "plots/plot_chart.h"
#include "plots/plot_data.h"

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace velmot {

class MainWindow;
class PlotView;

// The presets: the quantities a student looks at first.
enum class PlotPreset { CoordinateTime, EnergyErrorTime, PhasePortrait, Orbit, Section };

class PlotsWindow : public QWidget {
    Q_OBJECT
  public:
    // How often the chart follows a run at most, in milliseconds; slower when drawing takes long,
    // so that the run keeps its pace.
    static constexpr int kRefreshMs = 40;
    // The rows of each series a refresh thins at most (about half a millisecond of the event
    // loop): a view of a longer run is thinned over the next refreshes.
    static constexpr std::size_t kRowsPerRefresh = std::size_t{1} << 16;

    explicit PlotsWindow(const RunRecord& record, QWidget* parent = nullptr);

    // Tests answer the file dialogs here instead: the title in, the chosen path out.
    std::function<QString(const QString& title)> fileDialogHook;
    // What a save dialog suggests for a file named `what` with this suffix ("x-t", "png"): the
    // main window's set-up after it, in its last folder. Without it, nothing.
    std::function<QString(const QString& what, const QString& suffix)> suggestFile;
    // The quantities shown, as a file's name says them: "x-t", "E-dE-t".
    QString ChoiceName() const;

    void ApplyPreset(PlotPreset preset);
    // Shows these quantities (those the run does not record are left out).
    void Show(const PlotChoice& choice);
    const PlotChoice& choice() const { return data_.choice(); }
    // Takes the record's new rows and draws them now.
    void Refresh();
    void ResetView();

    bool SavePng(const QString& path);
    bool SaveSvg(const QString& path);
    bool SaveCsv(const QString& path);

    PlotView* view() const { return view_; }
    const PlotChart& plot() const { return chart_; }
    const PlotData& data() const { return data_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void BuildControls();
    QWidget* BuildPresets();
    QWidget* BuildAxes();
    void AddSaveButtons(QVBoxLayout& side);
    void AddChart(QHBoxLayout& top);
    void ChoiceFromControls();
    void ControlsFromChoice();
    void ShowCursor(QPointF value, bool inside);
    void Say(const QString& text);
    void Describe();
    QString AskFile(const QString& title, const QString& filter, const QString& suffix);
    bool twoCoordinates() const;
    // Whether the run shown (or, before any, the one to come) changes its energy of itself.
    bool energyChanges() const;
    QString EnergyPresetText() const;
    QString FollowEvents();

    const RunRecord& record_;
    PlotData data_;
    PlotChart chart_;
    PlotView* view_ = nullptr;
    QTimer refresh_{this};        // its child, so that its events are the window's
    std::uint64_t seenRuns_ = 0;  // the record's Starts the lists were set for
    bool redraw_ = false;         // the view changed: the points are to be chosen again
    bool updating_ = false;       // the controls are being set from the choice
    QString lastFolder_;
    // The motion's events over the record's rows, for the period and the amplitude the status
    // line gives: the rows taken, of which run and from which first row.
    MotionEvents events_{false};
    std::size_t eventRows_ = 0, eventDropped_ = 0;
    std::uint64_t eventRuns_ = 0;

    QComboBox* x_ = nullptr;
    QListWidget* ys_ = nullptr;
    QCheckBox* logX_ = nullptr;
    QCheckBox* logY_ = nullptr;
    QPushButton* presets_[5] = {};
    QLabel* cursor_ = nullptr;
    QLabel* status_ = nullptr;
};

// Gives the main window its way to the plots: Ctrl+G, and «Графики…» in a menu «Графики» of
// its menu bar when it has one. The window is made on first use, a window of its own that the
// main window owns. Opening it is one of the main window's handlers, refused while another runs
// or its message box is open.
void AttachPlotsWindow(MainWindow& window);

}  // namespace velmot
