// The derived quantities of a display step, pinned bit for bit against values worked out apart
// from the program by ../core/equations_pins.py (which also proves that the case tells the
// described order of the Lorentz term from a reordered one).
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "display/derived.h"
#include "support/test_panel.h"

namespace velmot {
namespace {

TEST(DeriveQuantities2Pinned, AFastElectronAboutARecoilingProton) {
    RunState s;
    SetConstants(s);
    TestPanel panel;
    panel.Select(Option2);
    panel.Select(Option10);  // Coulomb
    panel.Tick(Check3);      // recoiling proton
    panel.Tick(Check4);      // Lorentz mass
    const double y[] = {0, 1.5e-13, -2.5e-13, 5.29e-11, 2e-11, 120.5, -2800.25, -6.2e7, 1.7e8};
    for (int i = 1; i <= 8; ++i) s.Y[i] = y[i];
    s.Ek0 = 1e-14;
    s.R0 = 5.3e-11;
    s.k = 2.304e-28;
    DeriveQuantities2(s, panel);

    const struct {
        const char* name;
        Real value;
        std::uint64_t bits;
    } pins[] = {
        {"R", s.R, 0x3DCF102297B80D8B},      // 5.650331848661634e-11
        {"Ve", s.Ve, 0x41A5923F91291A81},    // 180953032.58028033
        {"mc", s.mc, 0x39B72CA121342746},    // 1.1425828635253928e-30
        {"dEk", s.dEk, 0x3D039AE1E85517A5},  // 8.706373211543887e-15
        {"wk", s.wk, 0x4364FF6917152624},    // 4.728261086499254e+16
        {"dEp", s.dEp, 0x3C13E35696DF6E56},  // 2.6953320216170654e-19
        {"dE", s.dE, 0x3D039B09AF024564},    // 8.70664274474605e-15
    };
    for (const auto& pin : pins)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(pin.value.value()), pin.bits)
            << pin.name << " = " << pin.value.value();
}

}  // namespace
}  // namespace velmot
