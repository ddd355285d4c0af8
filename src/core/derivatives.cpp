#include "core/derivatives.h"

#include "core/equations_of_motion.h"

namespace velmot {
namespace {

// The evaluations outside an RK4 step's stages on the window-less panel: on the run state's
// own Y (the electron's velocity as handed over, which Y holds), Tc and Dif, leaving every
// quantity in the run state.
template <typename P>
void OneCoordinate(RunState& s, const P& panel) {
    equations::OneCoordinate<false>(s, s.Y, s.Tc, s.Dif, s, panel);
}
template <bool Paired = false, typename P>
ElectronAcceleration TwoCoordinates(RunState& s, const P& panel, Real vxe, Real vye) {
    return equations::TwoCoordinates<Paired>(s, s.Y, vxe, vye, s.Tc, s.Dif, s, panel);
}

}  // namespace

void Diffur1(RunState& s, const Panel& panel) {
    OneCoordinate(s, panel);
}
void Diffur2(RunState& s, const Panel& panel) {
    TwoCoordinates(s, panel, s.Y[7], s.Y[8]);
}
void Diffur1(RunState& s, const BatchPanel& panel) {
    OneCoordinate(s, panel);
}
void Diffur2(RunState& s, const BatchPanel& panel) {
    TwoCoordinates(s, panel, s.Y[7], s.Y[8]);
}
ElectronAcceleration Diffur2At(RunState& s, const BatchPanel& panel, Real vxe, Real vye) {
    return TwoCoordinates<true>(s, panel, vxe, vye);
}
ElectronAcceleration Diffur2StageAt(RunState& s, const BatchPanel& panel, Real vxe, Real vye) {
    // Only Dif and the angle are left, the angle because the next evaluation keeps it on the
    // vertical through the proton.
    equations::Quantities2 q;
    q.Alfa = s.Alfa;
    const ElectronAcceleration a =
        equations::TwoCoordinates<true>(s, s.Y, vxe, vye, s.Tc, s.Dif, q, panel);
    s.Alfa = q.Alfa;
    return a;
}

}  // namespace velmot
