/*
 * Drives a run: box texts become a run state, a timer tick or button press integrates it by one
 * step, and every NC-th step is drawn and, when due, logged. Load comes first, since Start uses
 * constants in the state that it does not set itself. Each step converts the scales and the step
 * length again, so they can be edited during a run. Failures travel as exceptions up to Start or
 * SolveStep, which turn them into messages, and a shared busy flag keeps ticks out while those
 * handlers run.
 */
#include "control/experiment.h"

#include "calculator/orbit_calculator.h"
#include "core/derivatives.h"
#include "core/integrate_step.h"
#include "core/controls.h"
#include "core/laws.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/run_observer.h"
#include "display/derived.h"
#include "display/frames.h"
#include "display/plotting.h"
#include "display/readouts.h"

namespace velmot {

namespace {

// Handlers do not overlap: the flag is held for the whole handler, message box included.
class BusyScope {
  public:
    // The end of a scope clears the flag instead of restoring its former value, so scopes must not
    // nest: after the inner one the rest of the outer handler would run unguarded.
    explicit BusyScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~BusyScope() { flag_ = false; }

  private:
    bool& flag_;
};

// The step limiter's distances and its scale near the proton, each a mantissa times a power of
// ten, named by their values.
struct LimiterBands {
    Real Rf2E11 = Power(10, -11) * 2;
    Real Rf4E12 = Power(10, -12) * 4;
    Real Rf5E13 = Power(10, -13) * 5;
    Real Rf5E14 = Power(10, -14) * 5;
    Real Rf1E14 = Power(10, -14) * 1;
    Real Mx4E13 = Power(10, -13) * 4;
};
const LimiterBands kBands;

// The external force's trace: twice the force's amplitude to a centimetre of plot, 1 N without
// a force.
Real ForceScale(Real F0) {
    Real MF = 2 * F0;
    if (F0 == 0) MF = 1;
    return MF;
}

// In two coordinates the initial orbit lies three units from the centre of the plane view.
Real OrbitScale(Real R0) {
    return R0 / 3;
}

}  // namespace

template <typename P>
Real Experiment::ReadReal(Box box, P& panel) {
    BoxValue& read = boxValues_[box];
    const std::uint64_t textChanges = panel.TextChanges(box);
    const std::uint64_t localeChanges = panel.LocaleChanges();
    if (read.valid && read.textChanges == textChanges && read.localeChanges == localeChanges)
        return read.value;
    // Converted before the counts are stored: if this throws, the entry keeps the old counts
    // beside the old value, so the failing text does not match at the next read and is converted
    // again.
    read.value = ParseReal(panel.GetText(box), panel.Locale());
    read.textChanges = textChanges;
    read.localeChanges = localeChanges;
    read.valid = true;
    return read.value;
}

template <Box B, typename P>
auto Experiment::Read(P& panel) {
    constexpr BoxReading reading = BoxRowOf(B).reading;
    static_assert(reading != BoxReading::None, "an output box is never read");
    if constexpr (reading == BoxReading::Real)
        return ReadReal(B, panel);
    else if constexpr (reading == BoxReading::Int16)
        return ParseInt16(panel.GetText(B), panel.Locale());
    else
        return ParseInt32(panel.GetText(B), panel.Locale());
}

void Experiment::Load() {
    panel_.Select(Option1);
    panel_.Select(Option6);
    panel_.Select(Option8);
    panel_.Picture1().Clear();
    panel_.Picture2().Clear();
    SetConstants(state);
    DrawPlaneGrid(panel_);
    DrawChartGrid(panel_);

    const NumberLocale& loc = panel_.Locale();
    auto integer = [this](Box box, std::int16_t v) { panel_.SetText(box, FormatInt16(v)); };
    auto real = [this, &loc](Box box, Real v) { panel_.SetText(box, FormatReal(v, loc)); };
    integer(Text1, 1);
    integer(Text2, 2);
    integer(Text3, 1);
    integer(Text4, 0);
    integer(Text5, 0);
    integer(Text6, 0);
    integer(Text8, 0);
    integer(Text9, 0);
    // With Text18 at 5E-19 s this 5E-16 s to a centimetre makes 1000 steps a centimetre, so a
    // sweep of 25 cm takes about 25000 steps.
    real(Text11, Power(10, -16) * 5);
    integer(Text12, 10);
    integer(Text13, 1);
    integer(Text14, 0);
    integer(Text15, 1);
    real(Text16, state.m);
    integer(Text17, 10);
    real(Text18, Power(10, -19) * 5);
    integer(Text19, 0);
    real(Text20, state.qe);
    real(Text22, Power(10, -19) * 2);
}

void Experiment::Option1Click() {
    panel_.SetEnabled(Option10, false);
}
void Experiment::Option2Click() {
    panel_.SetEnabled(Option10, true);
}

void Experiment::Start() {
    BusyScope busy(busy_);
    try {
        StartBody();
    } catch (const Failure&) {
        // Nothing is undone, and the timer stays as it was unless the header failed.
        panel_.ShowMessage(kInputMessage);
    }
}

// A box that does not convert throws before the observer, the timer or the log is touched. The
// header is written last, so when that fails the timer is already running.
void Experiment::StartBody() {
    PrepareStart();
    if (observer_) observer_->RunStarted(state, panel_);
    panel_.SetTimerEnabled(true);
    panel_.SetTimerInterval(state.TickMs);
    WriteRunHeader(state, panel_.Locale(), log_);
}

void Experiment::PrepareStart() {
    RunState& s = state;
    const NumberLocale& loc = panel_.Locale();
    s.k = Read<Text3>();
    s.VYe = Read<Text4>();
    const Real mantissa = Read<Text5>();  // Text5 is converted before Text6
    s.F0 = mantissa * Power(10, Read<Text6>());
    // The step as typed is kept apart from h, which the limiter changes during the run and derives
    // afresh from h0 each time.
    s.h0 = Read<Text18>();

    s.MF = ForceScale(s.F0);

    s.R0 = Read<Text8>();
    s.Mt = Read<Text11>();
    s.Mx = Read<Text12>();
    s.w0 = Read<Text13>();
    s.NC = Read<Text15>();
    s.m = Read<Text16>();
    s.NCfile = Read<Text17>();
    s.h = Read<Text18>();
    s.dY = Read<Text19>();
    s.qe = Read<Text20>();
    s.ME = Read<Text22>();

    s.kqq = s.kq * s.qe * s.qp;
    s.mc = s.m;
    s.R = s.R0;
    s.Xe = s.R0;

    DrawPlaneGrid(panel_);
    DrawChartGrid(panel_);

    if (panel_.Selected(Option2)) {
        // The electron at (R0, 0) moving along y; the proton at the origin.
        s.Ye = 0;
        s.Xp = 0;
        s.Yp = 0;
        s.VXe = 0;
        s.VXp = 0;
        s.VYp = 0;
        if (panel_.Ticked(Check4)) s.mc = LorentzMass(s.m, s.VYe * s.VYe, s.Vc);
        s.Ek0 = s.mc * s.VYe * s.VYe / 2;
        if (panel_.Ticked(Check3)) {
            // The proton takes the opposite momentum, with the electron's rest mass.
            s.VYp = -s.VYe * s.m / s.mp;
            s.Ek0 = s.mp * s.VYp * s.VYp / 2 + s.Ek0;
        }
        // Replaces the Mx read from Text12, and goes back into that box because each step reads Mx
        // from there again. An R0 of 3E-10 gives 1E-10 m to a centimetre and puts the electron at
        // PXe = 3.
        s.Mx = OrbitScale(s.Xe);
        panel_.SetText(Text12, FormatReal(s.Mx, loc));
        s.PXe0 = s.Xe / s.Mx;
        s.PYe0 = s.Ye / s.Mx;
        s.PXe = s.Xe / s.Mx;
        s.PYe = s.Ye / s.Mx;
    } else {
        if (panel_.Selected(Option8)) PlotExactSolution1(s, panel_);
        s.Xe = s.R0;
        s.VXe = s.VYe;  // V0 along x
        if (panel_.Ticked(Check4)) s.mc = LorentzMass(s.m, s.VYe * s.VYe, s.Vc);
        s.Ek0 = s.mc * s.VYe * s.VYe / 2;
    }

    // ShowCount starts at 1; a display zeroes it and the end of the step increments it, so NC = 10
    // displays steps 10, 20, 30, and NC = 1 each step. Zero and negative counts are taken as 1.
    if (s.NC < 1) s.NC = 1;
    if (s.NCfile < 1) s.NCfile = 1;
    s.ShowCount = 1;
    s.RecCount = 1;
    s.T = 0;
    s.TRev = -s.h;
    s.Tchart = 0;
    // Used from index 1: coordinates in 1 to 4, the proton's before the electron's, then the
    // velocities in the same order, four places on.
    s.Y[1] = s.Xp;
    s.Y[2] = s.Yp;
    s.Y[3] = s.Xe;
    s.Y[4] = s.Ye;
    s.Y[5] = s.VXp;
    s.Y[6] = s.VYp;
    s.Y[7] = s.VXe;
    s.Y[8] = s.VYe;
}

// Uses the same conversions and scale functions as Start, so the two agree. In two coordinates
// Text12 is not read here, but Start still converts it: true does not promise that Start will
// succeed.
bool Experiment::NextStartScales(RunState& scales) {
    try {
        const Real mantissa = Read<Text5>();
        scales.MF = ForceScale(mantissa * Power(10, Read<Text6>()));
        scales.Mt = Read<Text11>();
        scales.Mx = panel_.Selected(Option2) ? OrbitScale(Read<Text8>()) : Read<Text12>();
        scales.dY = Read<Text19>();
        scales.ME = Read<Text22>();
        return true;
    } catch (const Failure&) {
        return false;
    }
}

void Experiment::SolveStep() {
    BusyScope busy(busy_);
    FailurePhase phase = FailurePhase::Solve;
    try {
        StepBody(phase);
    } catch (const Failure&) {
        switch (phase) {
            case FailurePhase::Solve:
                panel_.ShowMessage(kSolveMessage);
                break;
            case FailurePhase::Display:
                panel_.ShowMessage(kDisplayMessage);
                break;
            case FailurePhase::File:
                panel_.ShowMessage(kFileMessage);
                break;
        }
        panel_.SetTimerEnabled(false);
    }
}

void Experiment::StepBody(FailurePhase& phase) {
    if (batchPanel_)
        StepOn(*batchPanel_, phase);
    else
        StepOn(panel_, phase);
}

template <typename P>
void Experiment::StepOn(P& panel, FailurePhase& phase) {
    RunState& s = state;
    // The step is integrated with the h it begins with; T and Tchart advance by the h read
    // afterwards.
    IntegrateStep(s, panel);

    s.dY = Read<Text19>(panel);
    s.Mt = Read<Text11>(panel);
    s.Mx = Read<Text12>(panel);
    s.ME = Read<Text22>(panel);
    s.h = Read<Text18>(panel);

    if (panel.Ticked(Check6)) StepLimiter(panel);

    s.Tchart = s.Tchart + s.h;
    // The end of a sweep, 1.25E-14 s at Mt = 5E-16. Any excess is dropped and the next sweep
    // begins at exactly 0. With Mt at 0 and a positive h the chart is cleared at each step.
    if (!(25 * s.Mt > s.Tchart)) {
        s.Tchart = 0;
        panel.Picture2().Clear();
        DrawChartGrid(panel);
    }

    if (panel.Selected(Option2)) {
        TrackRevolution(s);
        if (s.ShowCount >= s.NC) DisplayStep(true, phase);
    } else if (s.ShowCount >= s.NC) {
        DisplayStep(false, phase);
    }

    // T advances after the display, Tchart before it: a display at the first step of a run sees T
    // = 0 but Tchart already at h.
    s.T = s.T + s.h;
    Increment(s.ShowCount);
    Increment(s.RecCount);
    panel.SetTimerInterval(s.TickMs);
}

template <typename P>
void Experiment::StepLimiter(P& panel) {
    RunState& s = state;
    // Near the proton the equations run away with the typed step; the smallest band that
    // holds Rf decides. Mx is set for this step only: Text12 keeps its text.
    s.h = s.h0;
    // The tests run from the widest band to the narrowest and later ones overwrite: Rf = 3E-14
    // passes the first four and ends with h = 5E-25, keeping the Mx set by the third.
    if (kBands.Rf2E11 > s.Rf) s.h = 5E-21;
    if (kBands.Rf4E12 > s.Rf) s.h = 5E-22;
    if (kBands.Rf5E13 > s.Rf) {
        s.h = 5E-24;
        s.Mx = kBands.Mx4E13;
    }
    if (kBands.Rf5E14 > s.Rf) s.h = 5E-25;
    if (kBands.Rf1E14 > s.Rf) s.h = 5E-27;
    panel.SetText(Text18, FormatReal(s.h, panel.Locale()));
}

void Experiment::DisplayStep(bool twoCoordinates, FailurePhase& phase) {
    RunState& s = state;
    s.ShowCount = 0;
    if (twoCoordinates) {
        DeriveQuantities2(s, panel_);
        // Moved on between the calls, so a failure while deriving the quantities is reported as
        // one of the solution, and one while drawing as one of the display.
        phase = FailurePhase::Display;
        PlotStep2(s, panel_);
        ShowReadouts2(s, panel_);
    } else {
        DeriveQuantities1(s, panel_);
        phase = FailurePhase::Display;
        PlotStep1(s, panel_);
        ShowReadouts1(s, panel_);
    }
    if (observer_) observer_->DisplayStepShown(s, panel_);
    if (const std::optional<LogLine> record = DueStateRecord(s, panel_)) {
        phase = FailurePhase::File;
        log_.AppendLogLine(record->view());
    }
}

void Experiment::Tick() {
    if (busy_) return;
    SolveStep();
}

void Experiment::OneStep() {
    Tick();  // the button takes a step as a tick does
}

void Experiment::Stop() {
    panel_.SetTimerEnabled(false);
}
void Experiment::Continue() {
    panel_.SetTimerEnabled(true);
}

void Experiment::Slower() {
    // Raised only from below 9000, so a click never takes it past 9499 ms. The timer gets the new
    // value at the next Start or at the end of the next step.
    if (state.TickMs < 9000) state.TickMs = state.TickMs + 500;
}

void Experiment::Faster() {
    if (state.TickMs > 500) state.TickMs = state.TickMs - 500;
}

void Experiment::ClearPlots() {
    panel_.Picture1().Clear();
    panel_.Picture2().Clear();
    DrawPlaneGrid(panel_);
    DrawChartGrid(panel_);
}

void Experiment::Calculate() {
    BusyScope busy(busy_);
    CalculateOrbit(state, panel_);
}

bool Experiment::Command(int n) {
    switch (n) {
        case 1:
            Start();
            return true;
        case 2:
            Stop();
            return true;
        case 3:
            Continue();
            return true;
        case 5:
            ClearPlots();
            return true;
        case 7:
            Calculate();
            return true;
        case 8:
            Slower();
            return true;
        case 9:
            Faster();
            return true;
        case 10:
            OneStep();
            return true;
    }
    return false;
}

}  // namespace velmot
