/*
 * Writes the figures of a run state into the panel's output boxes as text in the panel's locale.
 * The two functions serve the two display modes and share nearly all boxes, so whichever runs last
 * decides what a box shows. The run state is only read.
 */
#include "display/readouts.h"

#include "core/number_text.h"

namespace velmot {

void ShowReadouts2(const RunState& s, Panel& panel) {
    // ShowReadouts1 has no line for Text9, so an angle put here stays until something else
    // overwrites it.
    const NumberLocale& locale = panel.Locale();
    // The angle is cut to one decimal, not rounded: 2.37 degrees shows 2.3.
    panel.SetText(Text9, FormatReal(Truncate(10 * s.AlfaDeg) / 10, locale));
    panel.SetText(Text10, FormatReal(s.Tc, locale));
    panel.SetText(Text21, FormatReal(s.wk, locale));
    panel.SetText(Text31, FormatReal(s.Xe, locale));
    panel.SetText(Text32, FormatReal(s.Ye, locale));
    panel.SetText(Text33, FormatReal(s.wT, locale));
    panel.SetText(Text34, FormatReal(s.R, locale));
    panel.SetText(Text35, FormatReal(s.Ve, locale));
    panel.SetText(Text36, FormatReal(s.mc, locale));
    panel.SetText(Text37, FormatReal(s.FkX, locale));
    panel.SetText(Text38, FormatReal(s.dEp, locale));
    panel.SetText(Text39, FormatReal(s.dEk, locale));
    panel.SetText(Text40, FormatReal(s.dE, locale));
}

void ShowReadouts1(const RunState& s, Panel& panel) {
    const NumberLocale& locale = panel.Locale();
    // Formatted once for the three boxes that have no figure in this mode; writing it replaces the
    // Ye, wT and R that ShowReadouts2 may have left there.
    const NumberText zero = FormatInt16(0);
    panel.SetText(Text10, FormatReal(s.Tc, locale));
    // The mass box shows the effective mass, which the next Start reads as the rest mass.
    panel.SetText(Text16, FormatReal(s.mc, locale));
    panel.SetText(Text21, FormatReal(s.wk, locale));
    panel.SetText(Text31, FormatReal(s.Xe, locale));
    panel.SetText(Text32, zero);
    panel.SetText(Text33, zero);
    panel.SetText(Text34, zero);
    panel.SetText(Text35, FormatReal(s.VXe, locale));
    panel.SetText(Text36, FormatReal(s.mc, locale));
    panel.SetText(Text37, FormatReal(s.Fk, locale));
    panel.SetText(Text38, FormatReal(s.dEp, locale));
    panel.SetText(Text39, FormatReal(s.dEk, locale));
    panel.SetText(Text40, FormatReal(s.dE, locale));
}

}  // namespace velmot
