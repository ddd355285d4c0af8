/*
 * Turns the run state's scales and the selected mode into plain legend data, pairing each trace
 * with the colour, offset and divisor that the plotting uses for it.
 */
#include "display/legend.h"

#include "display/colours.h"

namespace velmot {

Legend MakeLegend(const RunState& s, bool twoCoordinates, bool noRestoringForce, bool scaled) {
    Legend legend;
    legend.twoCoordinates = twoCoordinates;
    legend.scaled = scaled;
    if (scaled) {
        legend.Mt = s.Mt.value();
        legend.dY = s.dY.value();
        legend.Mx = s.Mx.value();
    }
    // Before a run has set the scales these stay 0 and s is not read, so a 0 here means "not set"
    // and must not be divided by.
    const double Mx = legend.Mx, ME = scaled ? s.ME.value() : 0, MF = scaled ? s.MF.value() : 0;
    using Q = TraceQuantity;
    using U = TraceUnit;
    // Two coordinates take precedence: noRestoringForce then has no effect.
    if (twoCoordinates) {
        // The offsets must match PlotStep2: with dY = 1, zero energy change lies at 3 + 1 = 4 and
        // zero force at -4 + 1 = -3.
        legend.traces = {{{kBlue, Q::Distance, 0, Mx, U::Metre, false},
                          {kRed, Q::EnergyChange, kEnergyOffset2, ME, U::Joule, false},
                          {kForceGreen, Q::Force, kForceOffset, MF, U::Newton, false}}};
    } else if (noRestoringForce) {
        // The numerical coordinate as circles over the exact motion that Start drew for the
        // first sweep, with its force: the steps draw no force.
        legend.traces = {{{kBlue, Q::Coordinate, 0, Mx, U::Metre, true},
                          {kRed, Q::ExactCoordinate, 0, Mx, U::Metre, false},
                          {kForceGreen, Q::ExactForce, kForceOffset, MF, U::Newton, false}}};
    } else {
        // Here the energy change has no offset of its own, as in PlotStep1, so it shares its zero
        // line with X.
        legend.traces = {{{kBlue, Q::Coordinate, 0, Mx, U::Metre, false},
                          {kRed, Q::EnergyChange, 0, ME, U::Joule, false},
                          {kForceGreen, Q::Force, kForceOffset, MF, U::Newton, false}}};
    }
    legend.count = 3;
    return legend;
}

}  // namespace velmot
