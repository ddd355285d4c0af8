#include "control/experiment.h"

#include "calculator/orbit_calculator.h"
#include "core/derivatives.h"
#include "core/integrator.h"
#include "core/number_text.h"
#include "display/derived.h"
#include "display/frames.h"
#include "display/plotting.h"
#include "display/readouts.h"

namespace velmot {

const char* const kStartMessage = "Введите правильно данные";
const char* const kSolveMessage = "Ошибка решения уравнений";
const char* const kDisplayMessage =
    "                Несовместимость параметров\r\n"
    "Быстрее всего получились слишком большие ускорения\r\n"
    "    и следоватедьно скорости и координаты, что при\r\n"
    "заданных масштабах не позволяет вывести их на зкран";
const char* const kFileMessage = "Ошибка записи в файл";

namespace {

// Handlers do not overlap: the flag is held for the whole handler, message box included.
class BusyScope {
  public:
    explicit BusyScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~BusyScope() { flag_ = false; }

  private:
    bool& flag_;
};

// The limiter's thresholds and scale, a mantissa times a power of ten.
struct LimiterBands {
    Real r1 = Power(10, -11) * 2;
    Real r2 = Power(10, -12) * 4;
    Real r3 = Power(10, -13) * 5;
    Real r4 = Power(10, -14) * 5;
    Real r5 = Power(10, -14) * 1;
    Real nearMx = Power(10, -13) * 4;
};
const LimiterBands kBands;

}  // namespace

Real Experiment::ReadReal(Box box) {
    const std::string_view text = panel_.GetText(box);
    const NumberLocale& locale = panel_.Locale();
    if (locale.decimal != lastReadLocale_.decimal || locale.group != lastReadLocale_.group) {
        for (LastRead& entry : lastRead_) entry.valid = false;
        lastReadLocale_.decimal.assign(locale.decimal);
        lastReadLocale_.group.assign(locale.group);
    }
    LastRead& last = lastRead_[box];
    if (last.valid && last.text == text) return last.value;
    const Real value = ParseReal(text, locale);
    // The string keeps its capacity, so a changed text of no greater length allocates nothing.
    last.text.assign(text);
    last.value = value;
    last.valid = true;
    return value;
}

void Experiment::Load() {
    panel_.Select(Option1);
    panel_.Select(Option6);
    panel_.Select(Option8);
    panel_.Picture1().Clear();
    panel_.Picture2().Clear();
    SetConstants(s);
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
    real(Text11, Power(10, -16) * 5);
    integer(Text12, 10);
    integer(Text13, 1);
    integer(Text14, 0);
    integer(Text15, 1);
    real(Text16, s.m);
    integer(Text17, 10);
    real(Text18, Power(10, -19) * 5);
    integer(Text19, 0);
    real(Text20, s.qe);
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
        panel_.ShowMessage(kStartMessage);
    }
}

void Experiment::StartBody() {
    const NumberLocale& loc = panel_.Locale();
    s.k = ReadReal(Text3);
    s.VYe = ReadReal(Text4);
    const Real mantissa = ReadReal(Text5);  // Text5 is converted before Text6
    s.F0 = mantissa * Power(10, ReadReal(Text6));
    s.h0 = ReadReal(Text18);

    s.MF = 2 * s.F0;
    if (s.F0 == 0) s.MF = 1;

    s.R0 = ReadReal(Text8);
    s.Mt = ReadReal(Text11);
    s.Mx = ReadReal(Text12);
    s.w0 = ReadReal(Text13);
    s.NC = ParseInt16(panel_.GetText(Text15), loc);
    s.m = ReadReal(Text16);
    s.NCfile = ParseInt32(panel_.GetText(Text17), loc);
    s.h = ReadReal(Text18);
    s.dY = ReadReal(Text19);
    s.qe = ReadReal(Text20);
    s.ME = ReadReal(Text22);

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
        if (panel_.Ticked(Check4)) s.mc = s.m / Power(1 - s.VYe * s.VYe / (s.Vc * s.Vc), 0.5);
        s.Ek0 = s.mc * s.VYe * s.VYe / 2;
        if (panel_.Ticked(Check3)) {
            // The proton takes the opposite momentum, with the electron's rest mass.
            s.VYp = -s.VYe * s.m / s.mp;
            s.Ek0 = s.mp * s.VYp * s.VYp / 2 + s.Ek0;
        }
        // The initial orbit lies three units from the centre of the plane view.
        s.Mx = s.Xe / 3;
        panel_.SetText(Text12, FormatReal(s.Mx, loc));
        s.PXe0 = s.Xe / s.Mx;
        s.PYe0 = s.Ye / s.Mx;
        s.PXe = s.Xe / s.Mx;
        s.PYe = s.Ye / s.Mx;
    } else {
        if (panel_.Selected(Option8)) {
            // The exact free motion from rest, across one sweep of the chart, for comparison
            // with the numerical solution that follows.
            Surface& chart = panel_.Picture2();
            const bool cosine = panel_.Selected(Option5);
            const bool constant = panel_.Selected(Option6);
            for (int i = 1; i <= 2000; ++i) {
                s.Tchart = 25 * s.Mt * i / 2000;
                if (cosine) {
                    s.Xe = s.F0 / s.m / s.w0 / s.w0 * (1 - Cos(s.w0 * s.Tchart));
                    s.Fw = Cos(s.w0 * s.Tchart) * s.F0;
                } else if (constant) {
                    s.Xe = s.Tchart * s.Tchart / 2 * s.F0 / s.m;
                    s.Fw = s.F0;
                } else {
                    s.Xe = s.F0 / s.m / s.w0 * (s.Tchart - Sin(s.w0 * s.Tchart) / s.w0);
                    s.Fw = Sin(s.w0 * s.Tchart) * s.F0;
                }
                chart.Point(Coord(s.Tchart / s.Mt), Coord(s.Xe / s.Mx + s.dY), RGB(250, 0, 0));
                chart.Point(Coord(s.Tchart / s.Mt), Coord(s.Fw / s.MF - 4 + s.dY), RGB(0, 200, 0));
            }
        }
        s.Xe = s.R0;
        s.VXe = s.VYe;  // V0 along x
        if (panel_.Ticked(Check4)) s.mc = s.m / Power(1 - s.VYe * s.VYe / (s.Vc * s.Vc), 0.5);
        s.Ek0 = s.mc * s.VYe * s.VYe / 2;
    }

    if (s.NC < 1) s.NC = 1;
    if (s.NCfile < 1) s.NCfile = 1;
    s.ShowCount = 1;
    s.RecCount = 1;
    s.T = 0;
    s.TRev = -s.h;
    s.Tchart = 0;
    s.Y[1] = s.Xp;
    s.Y[2] = s.Yp;
    s.Y[3] = s.Xe;
    s.Y[4] = s.Ye;
    s.Y[5] = s.VXp;
    s.Y[6] = s.VYp;
    s.Y[7] = s.VXe;
    s.Y[8] = s.VYe;
    panel_.SetTimerEnabled(true);
    panel_.SetTimerInterval(s.TickMs);
    WriteRunHeader(s, loc, log_);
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
    // The step is integrated with the h it begins with; T and Tchart advance by the h read
    // afterwards.
    Integrate();

    s.dY = ReadReal(Text19);
    s.Mt = ReadReal(Text11);
    s.Mx = ReadReal(Text12);
    s.ME = ReadReal(Text22);
    s.h = ReadReal(Text18);

    if (panel_.Ticked(Check6)) StepLimiter();

    s.Tchart = s.Tchart + s.h;
    if (!(25 * s.Mt > s.Tchart)) {
        s.Tchart = 0;
        panel_.Picture2().Clear();
        DrawChartGrid(panel_);
    }

    if (panel_.Selected(Option2)) {
        TrackRevolution(s);
        if (s.ShowCount >= s.NC) DisplayStep(true, phase);
    } else if (s.ShowCount >= s.NC) {
        DisplayStep(false, phase);
    }

    s.T = s.T + s.h;
    Increment(s.ShowCount);
    Increment(s.RecCount);
    panel_.SetTimerInterval(s.TickMs);
}

void Experiment::Integrate() {
    // The method is chosen once a step; the force laws are read at every evaluation.
    const auto equations = [this](RunState& state) { Evaluate(state, panel_); };
    if (panel_.Ticked(Check1))
        EulerStep(s, equations);
    else
        Rk4Step(s, equations);
}

void Experiment::StepLimiter() {
    // Near the proton the equations run away with the typed step; the smallest band that
    // holds Rf decides. Mx is set for this step only: Text12 keeps its text.
    s.h = s.h0;
    if (kBands.r1 > s.Rf) s.h = 5E-21;
    if (kBands.r2 > s.Rf) s.h = 5E-22;
    if (kBands.r3 > s.Rf) {
        s.h = 5E-24;
        s.Mx = kBands.nearMx;
    }
    if (kBands.r4 > s.Rf) s.h = 5E-25;
    if (kBands.r5 > s.Rf) s.h = 5E-27;
    panel_.SetText(Text18, FormatReal(s.h, panel_.Locale()));
}

void Experiment::DisplayStep(bool twoCoordinates, FailurePhase& phase) {
    s.ShowCount = 0;
    if (twoCoordinates) {
        DeriveQuantities2(s, panel_);
        phase = FailurePhase::Display;
        PlotStep2(s, panel_);
        ShowReadouts2(s, panel_);
    } else {
        DeriveQuantities1(s, panel_);
        phase = FailurePhase::Display;
        PlotStep1(s, panel_);
        ShowReadouts1(s, panel_);
    }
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
    if (busy_) return;
    SolveStep();
}

void Experiment::Stop() {
    panel_.SetTimerEnabled(false);
}
void Experiment::Continue() {
    panel_.SetTimerEnabled(true);
}

void Experiment::Slower() {
    if (s.TickMs < 9000) s.TickMs = s.TickMs + 500;
}

void Experiment::Faster() {
    if (s.TickMs > 500) s.TickMs = s.TickMs - 500;
}

void Experiment::ClearPlots() {
    panel_.Picture1().Clear();
    panel_.Picture2().Clear();
    DrawPlaneGrid(panel_);
    DrawChartGrid(panel_);
}

void Experiment::Calculate() {
    BusyScope busy(busy_);
    CalculateOrbit(s, panel_);
}

}  // namespace velmot
