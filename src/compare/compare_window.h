#pragma once
#include <QColor>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "compare/study.h"
#include "core/methods.h"
#include "core/panel.h"

class QCheckBox;
class QChart;
class QChartView;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QTableWidgetItem;

namespace velmot {

class MainWindow;

// «Сравнение методов»: the study of the main window's set-up (or of a set-up file) with several
// methods over halved steps, shown as the error against the step on log-log axes with each
// method's fitted slope, the relative energy error against time, the phase portrait of the
// chosen run and the table. The study runs on worker threads on copies of the set-up; this
// window only starts it, shows its progress, and shows its results when it has ended. The
// main window and a run going on in it are not touched.
class CompareWindow : public QWidget {
    Q_OBJECT
  public:
    // source is the main window, read (on this thread) when a study starts.
    explicit CompareWindow(Panel& source, QWidget* parent = nullptr);
    ~CompareWindow() override;

    // Tests answer the file dialogs here instead: the title in, the chosen path out.
    std::function<QString(const QString& title)> fileDialogHook;

    bool running() const { return worker_.joinable(); }

    // The columns of the table. A method's cell holds its name for the reader; its identifier
    // (as on the command line) is the cell's Qt::UserRole data.
    enum TableColumn {
        kMethodColumn,
        kStepColumn,
        kToleranceColumn,
        kStepsColumn,
        kEvaluationsColumn,
        kErrorColumn,
        kEnergyColumn,
        kOrderColumn,
        kFitColumn,  // the method's order over its asymptotic range, on its first row
        kAngularColumn,
        kTimeColumn,
        kSpreadColumn,
        kGrowthColumn,  // the slope of the position error's growth with time
        kShadowColumn,  // the drift of a symplectic method's shadow energy, in ulps
    };
    const StudyResult& result() const { return result_; }

    void StartStudy();   // «Сравнить»
    void CancelStudy();  // «Отмена»
    // Saves a chart (0: the error against the step or the work, as chosen under it, 1: energy,
    // 2: phase portrait) or the table.
    bool SaveChart(int chart, const QString& path);
    bool SaveTable(const QString& path);

  signals:
    void studyFinished();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildControls();
    QWidget* BuildSetupBox();
    QWidget* BuildStudyBox();
    void AddStudyOptions(QGridLayout& grid);
    void AddMethodRows(QGridLayout& grid);
    void AddStudyButtons(QGridLayout& grid);
    QWidget* BuildChartColumn(int i);
    void AddErrorChoices(QHBoxLayout& buttons, QWidget* column);
    QWidget* BuildTableColumn();
    std::optional<Setup> StudiedSetup();
    std::optional<SetupFacts> ShowSetupFacts(const Setup& setup);
    std::optional<StudyOptions> ReadStudyOptions(const SetupFacts& facts);
    void LaunchStudy(const Setup& setup, const StudyOptions& options);
    void Poll();
    void ShowResult();
    void DrawChartsInTurn(std::uint64_t shown, int chart);
    QString ReferenceText() const;
    void FillTable();
    QTableWidgetItem* Cell(int row, int column, const QString& text);
    QColor Ground() const;  // the table's ground, on which its coloured texts must read
    void FillMeasures(int row, bool atEnd, double errorFactor);
    void FillTiming(int row, double timeFactor);
    void DrawErrorChart();
    void DrawEnergyChart();
    void DrawPhaseChart();
    void SelectRun(int row);
    void Say(const QString& text, bool fault);
    QString AskFile(const QString& title, const QString& filter, const QString& suffix, bool save);
    void StopWorker();

    Panel& source_;
    std::unique_ptr<Study> study_;
    std::thread worker_;
    std::atomic<bool> done_{false};
    bool cancelling_ = false;  // «Отмена» was pressed during the study running
    StudyResult pending_;      // written by the worker, read once done_ is set
    StudyResult result_;
    // What a study was made from, for the comment lines of its CSV: the one running, and the
    // one whose result is shown.
    struct Source {
        Setup setup;
        StudyOptions options;
        QString file;  // empty: the main window's set-up
    };
    Source pendingSource_, shown_;
    int selected_ = -1;               // the row of the chosen run
    std::uint64_t shownResults_ = 0;  // results shown: a chart still to come is of the last
    QTimer poll_;

    QRadioButton* fromWindow_ = nullptr;
    QRadioButton* fromFile_ = nullptr;
    QLineEdit* file_ = nullptr;
    QLineEdit* span_ = nullptr;
    QComboBox* spanUnit_ = nullptr;
    QSpinBox* halvings_ = nullptr;
    QLineEdit* tolerance_ = nullptr;
    QSpinBox* repetitions_ = nullptr;
    QComboBox* errorAxis_ = nullptr;     // the error chart's abscissa: step, evaluations, time
    QComboBox* errorMeasure_ = nullptr;  // the largest error over a run, or at its end
    QCheckBox* energyLogTime_ = nullptr;
    QCheckBox* methods_[kMethodCount] = {};
    QCheckBox* alwaysReference_ = nullptr;
    QCheckBox* wideReference_ = nullptr;
    QCheckBox* compensated_ = nullptr;
    QPushButton* run_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* facts_ = nullptr;
    QChartView* views_[3] = {};
    QTableWidget* table_ = nullptr;
};

// Gives the main window its way to the comparison: Ctrl+M, and «Сравнение методов…» in a menu
// «Методы» of its menu bar when it has one. The comparison window is made on first use, a window
// of its own that the main window owns. Opening it is one of the main window's handlers, refused
// while another runs or its message box is open.
void AttachCompareWindow(MainWindow& window);

}  // namespace velmot
