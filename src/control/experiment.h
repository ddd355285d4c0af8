#pragma once
#include <array>
#include <string>

#include "core/failure_phase.h"
#include "core/panel.h"
#include "core/run_state.h"
#include "runlog/run_log.h"

namespace velmot {

// The main window's run state and its handlers. Everything here works on the run state and
// the panel; the Qt window only implements the panel and routes its events here.
class Experiment {
  public:
    Experiment(Panel& panel, RunLog& log) : panel_(panel), log_(log) {}

    RunState s;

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

    // True while a handler runs; a tick that falls due then (for example while a failure
    // message is open) starts no step.
    bool busy() const { return busy_; }

  private:
    Real ReadReal(Box box);
    void StartBody();
    void StepBody(FailurePhase& phase);
    void Integrate();
    void StepLimiter();
    void DisplayStep(bool twoCoordinates, FailurePhase& phase);

    Panel& panel_;
    RunLog& log_;
    bool busy_ = false;
    // The last text of each box that converted, with its value: the step cycle re-reads five
    // boxes on every step, and a text that has not changed under the same locale need not be
    // converted again. The box is still read every time, and a bad text is never kept, so it
    // fails at every read.
    struct LastRead {
        std::string text;
        Real value;
        bool valid = false;
    };
    std::array<LastRead, kBoxSlots> lastRead_{};
    NumberLocale lastReadLocale_;  // the locale of every valid entry
};

// The messages of the handlers, exactly as the window shows them.
extern const char* const kStartMessage;
extern const char* const kSolveMessage;
extern const char* const kDisplayMessage;
extern const char* const kFileMessage;

}  // namespace velmot
