// The integrator against the statements it stands for: a plain guarded Euler and RK4 step,
// written out here as the steps are described, on run states, modes and force laws decoded from
// the input. The step cycle's integration is held to it through the window's panel and through
// the window-less one, whose RK4 step passes its stages in registers in one coordinate and
// whose stage evaluations leave out what the last one forms again in two. The two must agree bit
// for bit on every field of the run state, and fail at the same statement: a failing step
// leaves the same partly formed state in both.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/derivatives.h"
#include "core/integrate_step.h"
#include "core/failure.h"
#include "fuzz/handler_session.h"
#include "reliability/run_state_fields.h"
#include "support/test_panel.h"
#include "support/window_step.h"

namespace {

using namespace velmot;

void ReferenceStep(RunState& s, const Panel& panel) {
    if (panel.Ticked(Check1)) {
        s.Tc = s.T;
        Evaluate(s, panel);
        for (int i = 1; i <= 8; ++i) s.Y[i] = s.h * s.Dif[i] + s.Y[i];
        return;
    }
    s.Tc = s.T;
    for (int i = 1; i <= 8; ++i) s.Y0[i] = s.Y[i];
    Evaluate(s, panel);
    for (int i = 1; i <= 8; ++i) {
        s.K1[i] = s.h * s.Dif[i];
        s.Y[i] = s.K1[i] / 2 + s.Y0[i];
    }
    s.Tc = s.h / 2 + s.T;
    Evaluate(s, panel);
    for (int i = 1; i <= 8; ++i) {
        s.K2[i] = s.h * s.Dif[i];
        s.Y[i] = s.K2[i] / 2 + s.Y0[i];
    }
    Evaluate(s, panel);
    for (int i = 1; i <= 8; ++i) {
        s.K3[i] = s.h * s.Dif[i];
        s.Y[i] = s.Y0[i] + s.K3[i];
    }
    s.Tc = s.T + s.h;
    Evaluate(s, panel);
    for (int i = 1; i <= 8; ++i) s.K4[i] = s.h * s.Dif[i];
    for (int i = 1; i <= 8; ++i)
        s.Y[i] = (2 * s.K2[i] + s.K1[i] + 2 * s.K3[i] + s.K4[i]) / 6 + s.Y0[i];
}

// A value on the scales the program meets (1E-40 to 1E+40), zero, or any finite double.
Real Value(fuzzing::Input& in) {
    const std::uint8_t kind = in.Byte();
    if (kind % 8 == 0) return 0;
    if (kind % 8 == 1) {
        double raw = 0;
        const std::string bytes = in.Bytes(sizeof raw);
        std::memcpy(&raw, bytes.data(), bytes.size());
        return std::isfinite(raw) ? raw : 0;
    }
    const int mantissa = static_cast<std::int16_t>(in.Byte() | in.Byte() << 8);
    return mantissa / 1000.0 * std::pow(10.0, static_cast<int>(in.Byte() % 81) - 40);
}

// The step cycle's integration on the window-less panel (core/batch_rk4.h in one coordinate,
// stage evaluations that leave out what the last one forms again in two).
void WindowlessStep(RunState& s, const Panel& panel) {
    IntegrateStep(s, static_cast<const TestPanel&>(panel));
}

bool Step(void (*step)(RunState&, const Panel&), RunState& s, const Panel& panel) {
    try {
        step(s, panel);
        return true;
    } catch (const Failure&) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::Input in(data, size);
    TestPanel panel;
    const std::uint8_t modes = in.Byte();
    panel.Tick(Check1, modes & 1);
    panel.Select(modes & 2 ? Option2 : Option1);
    static constexpr Option kLaws[] = {Option8, Option9, Option10, Option11};
    panel.Select(kLaws[modes >> 2 & 3]);
    static constexpr Option kForces[] = {Option4, Option5, Option6, Option4};
    panel.Select(kForces[modes >> 4 & 3]);
    panel.Tick(Check3, modes & 64);
    panel.Tick(Check4, modes & 128);

    RunState s;
    SetConstants(s);
    Real* const fields[] = {&s.h,    &s.T,    &s.Y[1], &s.Y[2], &s.Y[3], &s.Y[4],
                            &s.Y[5], &s.Y[6], &s.Y[7], &s.Y[8], &s.m,    &s.mc,
                            &s.k,    &s.F0,   &s.w0,   &s.kqq,  &s.Alfa, &s.Vc};
    for (Real* field : fields)
        if (in.Byte() % 2) *field = Value(in);

    const int steps = 1 + in.Byte() % 8;
    RunState reference = s, windowless = s;
    for (int i = 0; i < steps; ++i) {
        const bool referenceDone = Step(ReferenceStep, reference, panel);
        bool done = true;
        for (const auto& [step, state] : {std::pair{&WindowStep<Panel>, &s},
                                          std::pair{&WindowlessStep, &windowless}}) {
            done = Step(step, *state, panel);
            if (referenceDone != done) {
                std::fprintf(stderr, "integrator fault: %s where the plain step %s\n",
                             done ? "done" : "failed", referenceDone ? "is done" : "fails");
                std::abort();
            }
            const std::vector<std::string> differ = testing::ChangedFields(reference, *state);
            if (!differ.empty()) {
                std::fprintf(stderr,
                             "integrator fault: %s differs from the plain step after step %d\n",
                             differ.front().c_str(), i + 1);
                std::abort();
            }
        }
        if (!done) break;
    }
    return 0;
}
