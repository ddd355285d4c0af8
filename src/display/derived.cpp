#include "display/derived.h"

#include "core/controls.h"
#include "core/laws.h"

namespace velmot {

void TrackRevolution(RunState& s) {
    s.AlfaDeg = s.Alfa * 180 / s.Pi;
    if (s.AlfaDeg > 5) return;
    // The previous step lay in the window exactly when this step's time is that step's time
    // plus the same h; a changed h therefore also counts as a new entry.
    const Real expected = s.TPrev5 + s.h;
    if (expected != s.T) {
        s.wT = 2 * s.Pi / (s.T - s.TRev);
        s.TRev = s.T;
    }
    s.TPrev5 = s.T;
}

void DeriveQuantities2(RunState& s, const Panel& panel) {
    s.Xp = s.Y[1];
    s.Yp = s.Y[2];
    s.Xe = s.Y[3];
    s.Ye = s.Y[4];
    s.VXp = s.Y[5];
    s.VYp = s.Y[6];
    s.VXe = s.Y[7];
    s.VYe = s.Y[8];

    s.Rx = s.Xe - s.Xp;
    s.Ry = s.Ye - s.Yp;
    s.R = Sqrt(s.Rx * s.Rx + s.Ry * s.Ry);
    s.Ve = Sqrt(s.VXe * s.VXe + s.VYe * s.VYe);

    // At or above the speed of light the mass of the last display step is shown on.
    if (panel.Ticked(Check4) && s.Ve < s.Vc) s.mc = LorentzMass(s.m, s.Ve * s.Ve, s.Vc);

    s.dEk = s.mc * s.Ve * s.Ve / 2 - s.Ek0;
    if (panel.Ticked(Check3)) {
        s.Vp = Sqrt(s.VXp * s.VXp + s.VYp * s.VYp);
        s.dEk = s.mp * s.Vp * s.Vp / 2 + s.dEk;  // the proton keeps its rest mass
    }

    // With no restoring force wk and dEp keep the values of the last law that set them. The
    // Coulomb law's frequency uses kqq, its energy the typed coefficient k, which the orbit
    // calculator fills with the same product.
    if (const RestoringLaw law = SelectedRestoringLaw(panel); law != RestoringLaw::None) {
        s.wk = NaturalFrequency(law, s.k, s.kqq, s.mc, s.R);
        s.dEp = PotentialChange2(law, s.k, s.R, s.R0);
    }

    s.dE = s.dEk + s.dEp;
}

void DeriveQuantities1(RunState& s, const Panel& panel) {
    s.Xe = s.Y[3];
    s.R = s.Xe;
    s.VXe = s.Y[7];

    // The only place where the one-coordinate mass follows the speed. There is no guard here:
    // at |VXe| >= Vc the half power of 0 or of a negative number fails the step.
    if (panel.Ticked(Check4)) s.mc = LorentzMass(s.m, s.VXe * s.VXe, s.Vc);

    s.dEk = s.mc * s.VXe * s.VXe / 2 - s.Ek0;

    s.dEp = 0;
    s.wk = 0;
    if (const RestoringLaw law = SelectedRestoringLaw1(panel); law != RestoringLaw::None) {
        s.wk = NaturalFrequency(law, s.k, s.kqq, s.mc, s.R);
        s.dEp = PotentialChange1(law, s.k, s.R, s.R0);
    }

    s.dE = s.dEk + s.dEp;
}

}  // namespace velmot
