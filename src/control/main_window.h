#pragma once
#include <QBasicTimer>
#include <QElapsedTimer>
#include <QMainWindow>
#include <array>
#include <functional>
#include <string>

#include "control/experiment.h"
#include "control/step_timer.h"
#include "core/panel.h"
#include "runlog/run_log.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QPushButton;

namespace velmot {

class PictureBox;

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

    // Tests may take the messages instead of a modal box; the hook runs where the box would.
    std::function<void(std::string_view)> messageHook;

    // Panel
    bool Selected(Option option) const override;
    void Select(Option option) override;
    bool Ticked(Check box) const override;
    void SetTicked(Check box, bool ticked) override;
    void SetEnabled(Option option, bool enabled) override;
    std::string_view GetText(Box box) override;
    void SetText(Box box, std::string_view utf8) override;
    const NumberLocale& Locale() const override { return locale_; }
    Surface& Picture1() override;
    Surface& Picture2() override;
    bool TimerEnabled() const override { return timer_.isActive(); }
    void SetTimerEnabled(bool enabled) override;
    int TimerInterval() const override { return timer_.interval(); }
    void SetTimerInterval(int ms) override;
    void ShowMessage(std::string_view utf8) override;

    // The window is painted at most this often; its boxes and pictures may change at every
    // step, but the screen needs them only at its refresh rate.
    static constexpr int kRefreshMs = 16;

  protected:
    bool event(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildControls();
    void ReadLocale();

    RunLog log_;
    Experiment experiment_;
    NumberLocale locale_;
    StepTimer timer_;
    std::array<QRadioButton*, 12> options_{};
    std::array<QCheckBox*, 7> checks_{};
    std::array<QLineEdit*, kBoxSlots> boxes_{};
    // The UTF-8 of each box as last read or written, and the box's text it was made from: while
    // the box holds that very string (shared, not a copy), it is not converted again. The buffers
    // keep their capacity, so reads allocate nothing.
    std::array<std::string, kBoxSlots> boxText_;
    std::array<QString, kBoxSlots> boxSource_;
    QElapsedTimer sincePaint_;
    QBasicTimer refresh_;
    PictureBox* picture1_ = nullptr;
    PictureBox* picture2_ = nullptr;
};

}  // namespace velmot
