#include "core/run_state.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace velmot {
namespace {

TEST(RunState, StartsAllZero) {
    const RunState s;
    EXPECT_EQ(s.TickMs, 0);
    EXPECT_EQ(s.mc.value(), 0.0);
    EXPECT_EQ(s.NC, 0);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(s.Y[i].value(), 0.0);
}

// The constants are formed at load as a mantissa times a power of ten, which is not always the
// double nearest to the decimal (the charge lies one ulp above 1.6E-19). The bits are worked
// out apart from the program by equations_pins.py beside this file.
TEST(RunState, ConstantsHaveTheBitsOfTheLoadTimeProducts) {
    RunState s;
    SetConstants(s);
    const struct {
        const char* name;
        Real value;
        std::uint64_t bits;
    } constants[] = {
        {"Vc", s.Vc, 0x41B1DE47A0000000},    // 299780000.0
        {"RL", s.RL, 0x4164EB5280000000},    // 10967700.0
        {"qe", s.qe, 0x3C079CA10C924224},    // 1.6000000000000002e-19
        {"qp", s.qp, 0x3C079CA10C924224},    // 1.6000000000000002e-19
        {"kq", s.kq, 0x4200C388D0000000},    // 9000000000.0
        {"kqq", s.kqq, 0x3A324111323A9591},  // 2.3040000000000006e-28
        {"Pi", s.Pi, 0x400921FB54524550},    // 3.141592654
        {"m", s.m, 0x39B279EC3E258979},      // 9.1095e-31
        {"mp", s.mp, 0x3A60908B7737FEC6},    // 1.6726e-27
    };
    for (const auto& c : constants)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(c.value.value()), c.bits) << c.name;
    EXPECT_EQ(s.TickMs, 1);
}

}  // namespace
}  // namespace velmot
