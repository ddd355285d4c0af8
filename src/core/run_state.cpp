#include "core/run_state.h"

namespace velmot {

void SetConstants(RunState& s) {
    s.TickMs = 1;
    // Mantissa times a power of ten, formed at load as that product.
    s.Vc = Real(2.9978) * Power(10, 8);
    s.RL = Power(10, 7) * 1.09677;
    s.qe = Real(1.6) * Power(10, -19);
    s.qp = s.qe;
    s.kq = Power(10, 9) * 9;
    s.kqq = s.kq * s.qe * s.qe;
    s.Pi = 3.141592654;
    s.m = Power(10, -31) * 9.1095;
    s.mp = Power(10, -27) * 1.6726;
}

}  // namespace velmot
