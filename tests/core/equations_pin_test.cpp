// The equations of motion and the steppers, pinned bit for bit. The expected bits are worked
// out apart from the program by equations_pins.py beside this file (Python's doubles round
// every operation once, so a formula written in the described order gives the described bits);
// that script also proves that each case tells the described order of its formula from a
// reordered one, which a comparison within a few ulp would forgive.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <map>
#include <string>

#include "core/derivatives.h"
#include "core/integrator.h"
#include "support/test_panel.h"

namespace velmot {
namespace {

struct Pin {
    const char* evaluation;
    const char* field;
    std::uint64_t bits;
};

// Printed by equations_pins.py.
constexpr Pin kPins[] = {
    {"Diffur2", "Ve", 0x41A5923F91291A81},             // 180953032.58028033
    {"Diffur2", "Rf", 0x3DCF102297B80D8B},             // 5.650331848661634e-11
    {"Diffur2", "mc", 0x39B72CA121342746},             // 1.1425828635253928e-30
    {"Diffur2", "Alfa", 0x3FD7755DF02C829A},           // 0.3665385098884514
    {"Diffur2", "Fk", 0x3E735F3B578ADCF0},             // 7.216632081750912e-08
    {"Diffur2", "Fw", 0x3E08DCE2DB9E9DF9},             // 7.236037804010629e-10
    {"Diffur2", "FkX", 0xBE7215CEACB452AC},            // -6.737256368447275e-08
    {"Diffur2", "FkY", 0xBE5BC5471079986D},            // -2.586340122484499e-08
    {"Diffur2", "Dif[5]", 0x440147F699A443A9},         // 3.9847518775601865e+19
    {"Diffur2", "Dif[6]", 0x43EAD2F2B78A5383},         // 1.546299248167224e+19
    {"Diffur2", "Dif[7]", 0xC4A8B459C64BD2D4},         // -5.833183923171142e+22
    {"Diffur2", "Dif[8]", 0xC4932C6157F0D70E},         // -2.2635908563379394e+22
    {"Diffur1", "Fk", 0x40018CC25072085C},             // 2.1937300000000004
    {"Diffur1", "Fw", 0x3FC769FEC655211F},             // 0.18292221721845522
    {"Diffur1", "Dif[7]", 0x3FFD40485D9A14F8},         // 1.8281940132449659
    {"Rk4Step spring", "Y[3]", 0x3FEAB8DDB50F18FE},    // 0.8350666557605846
    {"Rk4Step spring", "Y[7]", 0x3FE43890829193DD},    // 0.631904845253867
    {"Rk4Step spring", "Tc", 0x3FD0000000000000},      // 0.25
    {"EulerStep spring", "Y[3]", 0x3FEAD4FDF3B645A2},  // 0.8385
    {"EulerStep spring", "Y[7]", 0x3FE44C1876CBDFBF},  // 0.6342890091173031
    {"Rk4Step atom", "Y[1]", 0x3D451E96A31A1435},      // 1.5006297388700637e-13
    {"Rk4Step atom", "Y[2]", 0xBD51B0C6EBE2D614},      // -2.5139762698444664e-13
    {"Rk4Step atom", "Y[3]", 0x3DB8132DFBC176E2},      // 2.189601255060378e-11
    {"Rk4Step atom", "Y[4]", 0x3DDCDC75F7DC528D},      // 1.0499634318681417e-10
    {"Rk4Step atom", "Y[5]", 0x406007ACD5EACB55},      // 128.2398480974031
    {"Rk4Step atom", "Y[6]", 0xC0A5CD257C4FBEAA},      // -2790.5732140465016
    {"Rk4Step atom", "Y[7]", 0xC18D91BE1204ED01},      // -62011330.252405174
    {"Rk4Step atom", "Y[8]", 0x41A4438E546FAD92},      // 169985834.2181211
};

// The inputs of the script's cases, from the same decimal literals.
void Atom(RunState& s, TestPanel& panel) {
    SetConstants(s);
    panel.Select(Option2);
    panel.Select(Option10);  // Coulomb
    panel.Select(Option4);   // sine force
    panel.Tick(Check3);      // recoiling proton
    panel.Tick(Check4);      // Lorentz mass
    s.F0 = 2e-9;
    s.w0 = 3e15;
    s.Tc = 1.234e-16;
    s.h = 5e-19;
    s.T = 1.25e-16;
    const double y[] = {0, 1.5e-13, -2.5e-13, 5.29e-11, 2e-11, 120.5, -2800.25, -6.2e7, 1.7e8};
    for (int i = 1; i <= 8; ++i) s.Y[i] = y[i];
}

void Quadratic(RunState& s, TestPanel& panel) {
    panel.Select(Option1);
    panel.Select(Option11);  // -sgn(x) * k * x^2
    panel.Select(Option5);   // cosine force
    s.F0 = 0.25;
    s.w0 = 2.5;
    s.Tc = 0.3;
    s.k = 3.7;
    s.mc = 1.3;
    s.Y[3] = -0.77;
    s.Y[7] = 0.4;
}

void Spring(RunState& s, TestPanel& panel) {
    panel.Select(Option1);
    panel.Select(Option9);  // -k * x
    panel.Select(Option4);  // sine force
    s.F0 = 0.3;
    s.w0 = 1.7;
    s.T = 0.2;
    s.h = 0.05;
    s.k = 2.5;
    s.mc = 0.7;
    s.Y[3] = 0.8;
    s.Y[7] = 0.77;
}

// The run state after the evaluation or step the pins name.
RunState Evaluated(const std::string& evaluation) {
    RunState s;
    TestPanel panel;
    const auto equations = [&panel](RunState& state) { Evaluate(state, panel); };
    if (evaluation == "Diffur2") {
        Atom(s, panel);
        Diffur2(s, panel);
    } else if (evaluation == "Diffur1") {
        Quadratic(s, panel);
        Diffur1(s, panel);
    } else if (evaluation == "Rk4Step spring") {
        Spring(s, panel);
        Rk4Step(s, equations);
    } else if (evaluation == "EulerStep spring") {
        Spring(s, panel);
        EulerStep(s, equations);
    } else if (evaluation == "Rk4Step atom") {
        Atom(s, panel);
        Rk4Step(s, equations);
    }
    return s;
}

double Field(const RunState& s, const std::string& name) {
    const std::map<std::string, Real> named = {
        {"Ve", s.Ve},        {"Rf", s.Rf},         {"mc", s.mc},         {"Alfa", s.Alfa},
        {"Fk", s.Fk},        {"Fw", s.Fw},         {"FkX", s.FkX},       {"FkY", s.FkY},
        {"Tc", s.Tc},        {"Dif[5]", s.Dif[5]}, {"Dif[6]", s.Dif[6]}, {"Dif[7]", s.Dif[7]},
        {"Dif[8]", s.Dif[8]}};
    if (name.starts_with("Y[")) return s.Y[name[2] - '0'].value();
    return named.at(name).value();
}

TEST(EquationsPinned, EveryValueHasTheBitsOfTheDescribedOrder) {
    for (const Pin& pin : kPins) {
        const RunState s = Evaluated(pin.evaluation);
        const double value = Field(s, pin.field);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(value), pin.bits)
            << pin.evaluation << " " << pin.field << " = " << value;
    }
}

}  // namespace
}  // namespace velmot
