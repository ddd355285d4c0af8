#pragma once
#include <array>
#include <cstdint>

#include "core/batch_panel.h"
#include "core/failure_phase.h"
#include "core/panel.h"
#include "core/run_state.h"
#include "runlog/run_log.h"

namespace velmot {

class RunObserver;

// The main window's run state and its handlers. Everything here works on the run state and
// the panel; the Qt window only implements the panel and routes its events here.
class Experiment {
  public:
    Experiment(Panel& panel, RunLog& log)
        : panel_(panel), batchPanel_(dynamic_cast<BatchPanel*>(&panel)), log_(log) {}

    RunState state;

    void Load();          // the window's load sequence
    void Option1Click();  // one coordinate: the Coulomb law cannot be chosen
    void Option2Click();  // two coordinates: it can
    void Start();         // Command1 "Начать"
    void SolveStep();     // one solution step with its three failure phases
    void Tick();          // Timer1
    void OneStep();       // Command10 "Сделать 1 шаг решения"
    void Stop();          // Command2 "Остановить"
    void Continue();      // Command3 "Продолжить"
    void Slower();        // Command8 "--"
    void Faster();        // Command9 "+"
    void ClearPlots();    // Command5 "Очистить графики"
    void Calculate();     // Command7 "L0, нм=f(n,k)="
    // The click of CommandN among the buttons above, the window's and the page's alike; false
    // for a button that is the window's own (Command4 "Выход", Command6 "О программе").
    bool Command(int n);

    // Start's own checks and sums, up to the run's beginning: every box read and converted,
    // the run state set for the first step, the grids and the one-coordinate preview drawn.
    // Throws the failure where Start shows its message. The observer, the timer and the log
    // are left alone, so a set-up can be tried without starting a run (the comparison does).
    void PrepareStart();

    // The scales the next Start sets, converted from the boxes as Start converts them: Mt, Mx
    // (in two coordinates R0/3), ME, MF and dY into `scales`, nothing else. False, with
    // `scales` as it may then stand, when one of their boxes does not convert.
    bool NextStartScales(RunState& scales);

    // True while a handler runs; a tick that falls due then (for example while a failure
    // message is open) starts no step.
    bool busy() const { return busy_; }

    // Told of every Start and display step (core/run_observer.h); none by default.
    void SetObserver(RunObserver* observer) { observer_ = observer; }

  private:
    // The step cycle's reads are compiled for the panel's class: on a window-less panel they
    // inline, on the window they are the Panel's virtual calls.
    template <typename P>
    Real ReadReal(Box box, P& panel);
    // A box's value, by the conversion the table of boxes gives it.
    template <Box B, typename P>
    auto Read(P& panel);
    template <Box B>
    auto Read() {
        return Read<B>(panel_);
    }
    void StartBody();
    void StepBody(FailurePhase& phase);
    template <typename P>
    void StepOn(P& panel, FailurePhase& phase);
    template <typename P>
    void StepLimiter(P& panel);
    void DisplayStep(bool twoCoordinates, FailurePhase& phase);

    Panel& panel_;
    BatchPanel* const batchPanel_;  // the same panel when it has no window, else null
    RunLog& log_;
    bool busy_ = false;
    RunObserver* observer_ = nullptr;
    // The value of each box as last converted, with the panel's change counts at that moment:
    // while neither has moved, the text is the same and converts to the same value. A text
    // that fails to convert is never kept, so it fails at every read.
    struct BoxValue {
        std::uint64_t textChanges = 0, localeChanges = 0;
        Real value;
        bool valid = false;
    };
    std::array<BoxValue, kBoxSlots> boxValues_{};
};

}  // namespace velmot
