#include "core/run_state.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velmot {
namespace {

TEST(RunState, StartsAllZero) {
    const RunState s;
    EXPECT_EQ(s.TickMs, 0);
    EXPECT_EQ(s.mc.value(), 0.0);
    EXPECT_EQ(s.NC, 0);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(s.Y[i].value(), 0.0);
}

TEST(RunState, ConstantsAreTheLoadTimeProducts) {
    RunState s;
    SetConstants(s);
    EXPECT_EQ(s.TickMs, 1);
    EXPECT_EQ(s.Vc.value(), 2.9978 * std::pow(10.0, 8));
    EXPECT_EQ(s.RL.value(), std::pow(10.0, 7) * 1.09677);
    EXPECT_EQ(s.qe.value(), 1.6 * std::pow(10.0, -19));
    EXPECT_EQ(s.qp.value(), s.qe.value());
    EXPECT_EQ(s.kq.value(), 9e9);
    EXPECT_EQ(s.kqq.value(), 9e9 * s.qe.value() * s.qe.value());
    EXPECT_EQ(s.Pi.value(), 3.141592654);
    EXPECT_EQ(s.m.value(), std::pow(10.0, -31) * 9.1095);
    EXPECT_EQ(s.mp.value(), std::pow(10.0, -27) * 1.6726);
    EXPECT_NEAR(s.kqq.value(), 2.304e-28, 1e-40);
}

}  // namespace
}  // namespace velmot
