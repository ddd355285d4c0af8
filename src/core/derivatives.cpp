#include "core/derivatives.h"

#include "core/derivative_formulas.h"

namespace velmot {
namespace {

using namespace derivative_formulas;

template <typename P>
void TwoCoordinates(RunState& s, const P& panel) {
    derivative_formulas::TwoCoordinates<false>(s, s, panel);
}

}  // namespace

void Diffur1(RunState& s, const Panel& panel) {
    OneCoordinate(s, panel);
}
void Diffur2(RunState& s, const Panel& panel) {
    TwoCoordinates(s, panel);
}
void Diffur1(RunState& s, const BatchPanel& panel) {
    OneCoordinate(s, panel);
}
void Diffur2(RunState& s, const BatchPanel& panel) {
    TwoCoordinates(s, panel);
}
void Diffur2Stage(RunState& s, const BatchPanel& panel) {
    // Only Dif and the angle are left, the angle because the next evaluation keeps it on the
    // vertical through the proton.
    StageQuantities<Real> q;
    q.Alfa = s.Alfa;
    derivative_formulas::TwoCoordinates<true>(s, q, panel);
    s.Alfa = q.Alfa;
}

}  // namespace velmot
