#include "calculator/orbit_calculator.h"

#include <string>
#include <vector>

#include "core/failure.h"
#include "core/controls.h"
#include "core/laws.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/real.h"

namespace velmot {
namespace {

// A box text that the calculator writes once the whole calculation has gone through.
struct PendingText {
    Box box;
    std::string text;
};

class Calculation {
  public:
    Calculation(RunState& s, Panel& panel) : s_(s), panel_(panel) {}

    // Fails at the statement that cannot be computed; `s_` and the queued texts are then
    // half-done and must be thrown away.
    void Run() {
        RunState& s = s_;
        s.n = ParseInt16(panel_.GetText(Text1), panel_.Locale());
        s.kLevel = ParseInt16(panel_.GetText(Text2), panel_.Locale());
        s.m = ParseReal(panel_.GetText(Text16), panel_.Locale());

        if (panel_.Selected(Option2)) {
            if (s.n != 0) {
                const Real n = s.n;
                const Real kLevel = s.kLevel;
                s.L0 = 1 / s.RL / (1 / n / n - 1 / kLevel / kLevel);
                Write(Text7, Power(10, 9) * s.L0);
            } else {
                // A typed wavelength in nanometres; the box keeps what was typed.
                s.L0 = ParseReal(panel_.GetText(Text7), panel_.Locale()) / Power(10, 9);
            }
            s.wv = 2 * s.Pi * s.Vc / s.L0;
            // The exponent is the literal 0.333333333, not 1/3, and the rest mass enters: the
            // circle on which kqq / R^2 equals m * wv^2 * R.
            s.R = Power(s.kqq / s.wv / s.wv / s.m, 0.333333333);
            s.V0 = s.wv * s.R;
            s.kw = 2 * s.kqq / s.R / s.R / s.R;
            s.k = s.kqq;
            // The Lorentz mass at the orbital speed, whether or not "Лоренц" is ticked.
            s.mc = LorentzMassDividingTwice(s.m, s.V0, s.Vc);
            RowOf(SelectedRestoringLaw(panel_)).orbit(s.k, s.kw, s.wv, s.mc, s.R);
            s.wk = Power(s.kw / s.mc, 0.5);
            Write(Text3, s.k);
            Write(Text4, s.V0);
            Write(Text8, s.R);
            Write(Text14, s.wv);
            Write(Text21, s.wk);
        } else {
            if (!RowOf(SelectedRestoringLaw1(panel_)).calculatedInOne) return;
            s.k = ParseReal(panel_.GetText(Text3), panel_.Locale());
            s.kw = s.k;
            s.mc = s.m;
            s.wk = Power(s.kw / s.mc, 0.5);
            Write(Text21, s.wk);
        }
    }

    const std::vector<PendingText>& texts() const { return texts_; }

  private:
    void Write(Box box, Real value) {
        texts_.push_back({box, FormatReal(value, panel_.Locale()).str()});
    }

    RunState& s_;
    Panel& panel_;
    std::vector<PendingText> texts_;
};

}  // namespace

void CalculateOrbit(RunState& s, Panel& panel) {
    // All or nothing: an input that cannot be computed leaves every box and every field as it
    // was, so a run going on is not disturbed by a half-finished calculation.
    RunState work = s;
    Calculation calculation(work, panel);
    try {
        calculation.Run();
    } catch (const Failure&) {
        panel.ShowMessage(kInputMessage);
        return;
    }
    s = work;
    for (const PendingText& t : calculation.texts()) panel.SetText(t.box, t.text);
}

}  // namespace velmot
