#include "display/readouts.h"

#include "core/number_text.h"

namespace velmot {

void ShowReadouts2(const RunState& s, Panel& panel) {
    // The angle is cut to one decimal, not rounded: 2.37 degrees shows 2.3.
    panel.SetNumber(Text9, Truncate(10 * s.AlfaDeg) / 10);
    panel.SetNumber(Text10, s.Tc);
    panel.SetHalfPower(Text21, s.wk);
    panel.SetNumber(Text31, s.Xe);
    panel.SetNumber(Text32, s.Ye);
    panel.SetNumber(Text33, s.wT);
    panel.SetNumber(Text34, s.R);
    panel.SetNumber(Text35, s.Ve);
    panel.SetNumber(Text36, s.mc);
    panel.SetNumber(Text37, s.FkX);
    panel.SetNumber(Text38, s.dEp);
    panel.SetNumber(Text39, s.dEk);
    panel.SetNumber(Text40, s.dE);
}

void ShowReadouts1(const RunState& s, Panel& panel) {
    const NumberText zero = FormatInt16(0);
    panel.SetNumber(Text10, s.Tc);
    // The mass box shows the effective mass, which the next Start reads as the rest mass.
    panel.SetNumber(Text16, s.mc);
    panel.SetHalfPower(Text21, s.wk);
    panel.SetNumber(Text31, s.Xe);
    panel.SetText(Text32, zero);
    panel.SetText(Text33, zero);
    panel.SetText(Text34, zero);
    panel.SetNumber(Text35, s.VXe);
    panel.SetNumber(Text36, s.mc);
    panel.SetNumber(Text37, s.Fk);
    panel.SetNumber(Text38, s.dEp);
    panel.SetNumber(Text39, s.dEk);
    panel.SetNumber(Text40, s.dE);
}

}  // namespace velmot
