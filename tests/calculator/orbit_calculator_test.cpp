/*
 * Checks CalculateOrbit from both sides, the numbers it leaves in a RunState and the traffic it
 * has with the panel's boxes. A test picks the options and types the texts, then calls Press,
 * which takes a snapshot and runs the calculation. The results are compared with fixed numbers to
 * eight digits, and the snapshot shows whether anything outside the expected fields and boxes
 * moved. Inputs that cannot be computed must give one message and leave state and boxes as they
 * were.
 */
#include "calculator/orbit_calculator.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/number_text.h"
#include "support/test_panel.h"

namespace velmot {
namespace {

// The failure test compares the whole message list with this one text, so a second message would
// fail it as well.
const std::string kBadInput = "Введите правильно данные";

static_assert(std::is_trivially_copyable_v<RunState>,
              "the failure tests compare the run state byte for byte");

// Every field of the run state, for comparing two states field by field.
#define SCALAR_FIELDS(X)                                                                           \
    X(TickMs)                                                                                      \
    X(Vc)                                                                                          \
    X(RL)                                                                                          \
    X(qe)                                                                                          \
    X(qp)                                                                                          \
    X(kq)                                                                                          \
    X(kqq) X(Pi) X(m) X(mp) X(k) X(F0) X(w0) X(R0) X(h0) X(h) X(Mt) X(Mx) X(ME) X(MF) X(dY) X(NC)  \
        X(NCfile) X(Xp) X(Yp) X(Xe) X(Ye) X(VXp) X(VYp) X(VXe) X(VYe) X(Fw) X(Fk) X(FkX) X(FkY)    \
            X(Rx) X(Ry) X(Rf) X(R) X(Alfa) X(AlfaDeg) X(Ve) X(Vp) X(V0) X(mc) X(Ek0) X(dEk) X(dEp) \
                X(dE) X(wT) X(wk) X(wv) X(kw) X(L0) X(n) X(kLevel) X(T) X(Tc) X(Tchart) X(TRev)    \
                    X(TPrev5) X(ShowCount) X(RecCount) X(PXp) X(PYp) X(PXe) X(PYe) X(PXe0) X(PYe0)
// Each array here must hold at least ten elements, because COMPARE_ARRAY walks indexes 0 to 9.
#define ARRAY_FIELDS(X) X(Y) X(Dif) X(Y0) X(K1) X(K2) X(K3) X(K4)

// Expands to "+sizeof(...)", so the lists, which have no separators, become one long sum that
// starts from the 0 in the assertion.
#define ADD_SIZE(f) +sizeof(RunState::f)
// A field missing from the lists leaves a gap wider than the record's padding.
static_assert(sizeof(RunState) - (0 SCALAR_FIELDS(ADD_SIZE) ARRAY_FIELDS(ADD_SIZE)) < 16);

// Comparing bit patterns lets a NaN equal itself and tells -0 from 0, which == on the values would
// not.
std::uint64_t Bits(Real v) {
    return std::bit_cast<std::uint64_t>(v.value());
}
// Takes the integer fields. Both overloads return the same type, so COMPARE_SCALAR works on a
// field without knowing its kind.
std::uint64_t Bits(std::int64_t v) {
    return static_cast<std::uint64_t>(v);
}

// The names of the fields whose values differ (bit for bit for the reals).
std::set<std::string> ChangedFields(const RunState& a, const RunState& b) {
    std::set<std::string> changed;
// The key is the field's own spelling, so the sets of allowed names in the tests must use the
// names as RunState declares them.
#define COMPARE_SCALAR(f) \
    if (Bits(a.f) != Bits(b.f)) changed.insert(#f);
// Array elements are reported one at a time, under names such as "Y[3]".
#define COMPARE_ARRAY(f)         \
    for (int i = 0; i < 10; ++i) \
        if (Bits(a.f[i]) != Bits(b.f[i])) changed.insert(#f "[" + std::to_string(i) + "]");
    SCALAR_FIELDS(COMPARE_SCALAR)
    ARRAY_FIELDS(COMPARE_ARRAY)
    return changed;
}

// A state in which every field holds its own value, so that any stray write shows.
RunState DistinctState() {
    RunState s;
    // One counter runs through all fields. A Real filled when it stands at 100 gets 125 and the
    // next Real 126.25; an integer gets the counter itself.
    int next = 100;
    auto fill = [&next](auto& field) {
        using T = std::remove_reference_t<decltype(field)>;
        if constexpr (std::is_same_v<T, Real>)
            field = Real(next++ * 1.25);
        else
            field = static_cast<T>(next++);
    };
#define FILL_SCALAR(f) fill(s.f);
#define FILL_ARRAY(f) \
    for (Real & x : s.f) fill(x);
    // The fill must come before SetConstants, or the filler numbers would overwrite whatever
    // constants it puts in the state.
    SCALAR_FIELDS(FILL_SCALAR)
    ARRAY_FIELDS(FILL_ARRAY)
    SetConstants(s);
    return s;
}

// The seven-digit mantissa in which a value is quoted to eight significant digits.
std::string EightDigits(double v) {
    char text[32];
    // Both sides of a comparison go through this rounding: 437.36417 becomes "4.3736417e+02". The
    // longest result, with a sign and a three-digit exponent, takes 16 bytes with its terminator.
    std::snprintf(text, sizeof text, "%.7e", v);
    return text;
}

// A panel that also remembers which boxes were read and written, in order.
class TracingPanel : public TestPanel {
  public:
    // Records the box, then lets TestPanel do the work, so tracing does not alter what the
    // calculation sees.
    std::string_view GetText(Box box) override {
        reads.push_back(box);
        return TestPanel::GetText(box);
    }
    void SetText(Box box, std::string_view utf8) override {
        writes.push_back(box);
        TestPanel::SetText(box, utf8);
    }
    std::vector<Box> reads, writes;
};

class OrbitCalculator : public ::testing::Test {
  protected:
    // The state is built before the body runs, since Text16 is filled from its mass.
    OrbitCalculator() : s(DistinctState()) {
        // The load defaults of the main window.
        panel.Select(Option1);
        panel.Select(Option6);
        panel.Select(Option8);
        panel.SetText(Text1, "1");
        panel.SetText(Text2, "2");
        panel.SetText(Text3, "1");
        panel.SetText(Text4, "0");
        panel.SetText(Text8, "0");
        panel.SetText(Text14, "0");
        panel.SetText(Text16, FormatReal(s.m, panel.Locale()).str());
    }

    // Clearing the traces here drops the reads and writes made while the test was being set up.
    // The messages are not cleared, so they pile up over several presses unless the test empties
    // them.
    void Press() {
        before = s;
        beforeTexts = panel.Texts();
        panel.reads.clear();
        panel.writes.clear();
        CalculateOrbit(s, panel);
    }

    // The mass is expected to be what the text parses to, since formatting may have dropped digits
    // of the original.
    Real Text16Mass() const { return ParseReal(panel.Text(Text16), panel.Locale()); }

    // Every field outside `allowed` is as it was.
    void ExpectOnlyChanged(const std::set<std::string>& allowed) const {
        for (const std::string& f : ChangedFields(before, s))
            EXPECT_TRUE(allowed.count(f)) << "field " << f << " changed";
    }

    // The boxes in `written` changed; all others are as they were.
    void ExpectOtherTextsKept(const std::set<Box>& written) const {
        // The box value itself serves as the index into beforeTexts, which is why that array has
        // 41 elements for boxes up to Text40.
        for (int box = Text1; box <= Text40; ++box) {
            if (!written.count(static_cast<Box>(box))) {
                EXPECT_EQ(panel.Text(static_cast<Box>(box)), beforeTexts[box]) << "Text" << box;
            }
        }
    }

    std::string Shown(Real v) const { return FormatReal(v, panel.Locale()).str(); }

    RunState s;
    RunState before;
    std::array<std::string, 41> beforeTexts;
    TracingPanel panel;
};

// What a two-coordinate calculation may write. The check permits these changes but does not demand
// them, so the values need their own expectations.
const std::set<std::string> kOrbitFields = {"n",  "kLevel", "m", "L0", "wv", "R",
                                            "V0", "kw",     "k", "mc", "wk"};

struct LawCase {
    const char* name;
    Option law;
    double k, kw, wk;  // k = 0: the Coulomb product kqq itself
};

TEST_F(OrbitCalculator, LymanAlphaForEachRestoringForce) {
    // The numbers hang together: kw is k for the linear law, 2·k/R³ for Coulomb and 2·k·R for the
    // quadratic one (2 × 2.1491307e12 × 1.0175516e-10 ≈ 437.370). In each row wk is the root of
    // kw/mc.
    const LawCase cases[] = {
        {"Coulomb", Option10, 0, 437.36417, 2.1911461e16},
        {"linear", Option9, 218.68513, 218.68513, 1.5493850e16},
        {"none", Option8, 218.68513, 218.68513, 1.5493850e16},
        {"quadratic", Option11, 2.1491307e12, 437.37025, 2.1911613e16},
    };
    for (const LawCase& c : cases) {
        // The same numbers are expected with Check4 off and on: mc is above m either way,
        // 9.1096260e-31 against 9.1095e-31.
        for (bool lorentz : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (lorentz ? ", Lorentz ticked" : ""));
            // Starts from fresh filler, as fields still holding the last round's results could
            // hide a write.
            s = DistinctState();
            panel.SetText(Text7, "Text7");
            panel.Select(Option2);
            panel.Select(c.law);
            panel.Tick(Check4, lorentz);
            Press();

            EXPECT_TRUE(panel.messages.empty());
            EXPECT_EQ(s.n, 1);
            EXPECT_EQ(s.kLevel, 2);
            EXPECT_EQ(Bits(s.m), Bits(Text16Mass()));
            EXPECT_EQ(EightDigits(s.L0.value()), EightDigits(1.2156909e-7));
            EXPECT_EQ(EightDigits(s.wv.value()), EightDigits(1.5493850e16));
            EXPECT_EQ(EightDigits(s.R.value()), EightDigits(1.0175516e-10));
            EXPECT_EQ(EightDigits(s.V0.value()), EightDigits(1576579.1));
            EXPECT_EQ(EightDigits(s.mc.value()), EightDigits(9.1096260e-31));
            if (c.k == 0) {
                EXPECT_EQ(Bits(s.k), Bits(s.kqq));
            } else {
                EXPECT_EQ(EightDigits(s.k.value()), EightDigits(c.k));
            }
            EXPECT_EQ(EightDigits(s.kw.value()), EightDigits(c.kw));
            EXPECT_EQ(EightDigits(s.wk.value()), EightDigits(c.wk));
            ExpectOnlyChanged(kOrbitFields);

            // Text7 at once after the wavelength, the rest at the end in their order.
            EXPECT_EQ(panel.reads, (std::vector<Box>{Text1, Text2, Text16}));
            EXPECT_EQ(panel.writes, (std::vector<Box>{Text7, Text3, Text4, Text8, Text14, Text21}));
            EXPECT_TRUE(panel.Text(Text7).starts_with("121.56909")) << panel.Text(Text7);
            // The box shows nanometres while the state holds metres.
            EXPECT_EQ(panel.Text(Text7), Shown(Power(10, 9) * s.L0));
            EXPECT_EQ(panel.Text(Text3), Shown(s.k));
            EXPECT_EQ(panel.Text(Text4), Shown(s.V0));
            EXPECT_EQ(panel.Text(Text8), Shown(s.R));
            EXPECT_EQ(panel.Text(Text14), Shown(s.wv));
            EXPECT_EQ(panel.Text(Text21), Shown(s.wk));
            ExpectOtherTextsKept({Text7, Text3, Text4, Text8, Text14, Text21});
        }
    }
}

TEST_F(OrbitCalculator, RadiusUsesTheTenDigitExponentNotAThird) {
    panel.Select(Option2);
    Press();
    // Uses m, not mc; the heavier mass would shift the root by about 5e-6, far beyond the
    // tolerance below.
    const double base = (s.kqq / s.wv / s.wv / s.m).value();
    // An exponent of 0.333333333 falls short of a third by 3.3e-10. With a base near 1.05e-30,
    // whose logarithm is about -69, that raises the result by 69 × 3.3e-10 ≈ 2.3e-8. An exact cube
    // root would give 0 and fail.
    EXPECT_NEAR(s.R.value() / std::cbrt(base) - 1, 2.3e-8, 0.05e-8);
}

// The inverse wavelength goes with 1/n² - 1/kLevel². That is 3/4 for levels 1 and 2 and 5/36 for 2
// and 3, so the wavelength grows 5.4 times, from 121.569 to 656.473 nm.
TEST_F(OrbitCalculator, BalmerAlphaFromTheLevels) {
    panel.Select(Option2);
    panel.SetText(Text1, "2");
    panel.SetText(Text2, "3");
    Press();
    EXPECT_EQ(EightDigits(s.L0.value() * 1e9), EightDigits(656.47310));
    EXPECT_EQ(EightDigits(ParseReal(panel.Text(Text7), panel.Locale()).value()),
              EightDigits(656.47310));
}

// With n = 0 the wavelength comes from Text7, read after the mass, and the box is not written
// back. An upper level of 0 is accepted here, though it is refused when n is not 0.
TEST_F(OrbitCalculator, TypedWavelengthWhenTheLowerLevelIsZero) {
    panel.Select(Option2);
    panel.SetText(Text1, "0");
    panel.SetText(Text2, "0");  // not used with a typed wavelength
    panel.SetText(Text7, "656.3");
    Press();
    EXPECT_TRUE(panel.messages.empty());
    EXPECT_DOUBLE_EQ(s.L0.value(), 6.563e-7);
    EXPECT_EQ(panel.Text(Text7), "656.3");
    EXPECT_EQ(panel.reads, (std::vector<Box>{Text1, Text2, Text16, Text7}));
    EXPECT_EQ(panel.writes, (std::vector<Box>{Text3, Text4, Text8, Text14, Text21}));
    EXPECT_EQ(s.n, 0);
    EXPECT_EQ(s.kLevel, 0);
    EXPECT_GT(s.wv.value(), 0);
    ExpectOnlyChanged(kOrbitFields);
}

// 1/9 - 1/4 is negative, and the sign passes to the frequency and the speed. The radius stays
// positive because the frequency enters it squared.
TEST_F(OrbitCalculator, LowerLevelAboveTheUpperGivesNegativeWavelengthFrequencyAndSpeed) {
    panel.Select(Option2);
    panel.SetText(Text1, "3");
    panel.SetText(Text2, "2");
    Press();
    EXPECT_TRUE(panel.messages.empty());
    EXPECT_EQ(EightDigits(s.L0.value() * 1e9), EightDigits(-656.47310));
    EXPECT_LT(s.wv.value(), 0);
    EXPECT_LT(s.V0.value(), 0);
    EXPECT_GT(s.R.value(), 0);
    EXPECT_EQ(EightDigits(ParseReal(panel.Text(Text7), panel.Locale()).value()),
              EightDigits(-656.47310));
    EXPECT_EQ(panel.Text(Text14), Shown(s.wv));
    EXPECT_EQ(panel.Text(Text4), Shown(s.V0));
}

// 2.5 must become 2; rounding up to 3 would equal the upper level and be refused. 3.5 becomes 4,
// so both directions of the rule are covered.
TEST_F(OrbitCalculator, LevelTextsRoundHalfToEven) {
    panel.Select(Option2);
    panel.SetText(Text1, "2.5");
    panel.SetText(Text2, "3");
    Press();
    EXPECT_EQ(s.n, 2);
    EXPECT_EQ(EightDigits(s.L0.value() * 1e9), EightDigits(656.47310));

    panel.SetText(Text1, "3.5");
    panel.SetText(Text2, "2");
    Press();
    EXPECT_EQ(s.n, 4);
    EXPECT_LT(s.L0.value(), 0);
    EXPECT_TRUE(panel.messages.empty());
}

TEST_F(OrbitCalculator, ReadsAndWritesInTheUsersLocale) {
    panel.SetLocale({",", " "});
    // The fixture wrote the mass in the earlier locale, so it is typed again with a decimal comma.
    panel.SetText(Text16, "9,1095E-31");
    panel.Select(Option2);
    Press();
    ASSERT_TRUE(panel.messages.empty());
    EXPECT_EQ(EightDigits(s.m.value()), EightDigits(9.1095e-31));
    EXPECT_TRUE(panel.Text(Text7).starts_with("121,56909")) << panel.Text(Text7);
    EXPECT_EQ(panel.Text(Text8), Shown(s.R));
    EXPECT_NE(panel.Text(Text8).find(','), std::string::npos);
}

// k is the 1 typed in Text3, so wk is the root of 1/9.1095e-31, or 1.0477381e15. No orbit speed is
// worked out, so mc equals m exactly.
TEST_F(OrbitCalculator, OneCoordinateLinearForceGivesTheNaturalFrequencyOnly) {
    panel.Select(Option9);
    Press();
    EXPECT_TRUE(panel.messages.empty());
    EXPECT_EQ(s.k.value(), 1);
    EXPECT_EQ(s.kw.value(), 1);
    EXPECT_EQ(Bits(s.mc), Bits(s.m));
    EXPECT_EQ(Bits(s.m), Bits(Text16Mass()));
    EXPECT_EQ(EightDigits(s.wk.value()), EightDigits(1.0477381e15));
    ExpectOnlyChanged({"n", "kLevel", "m", "k", "kw", "mc", "wk"});
    EXPECT_EQ(panel.reads, (std::vector<Box>{Text1, Text2, Text16, Text3}));
    EXPECT_EQ(panel.writes, (std::vector<Box>{Text21}));
    EXPECT_EQ(panel.Text(Text21), Shown(s.wk));
    ExpectOtherTextsKept({Text21});
}

TEST_F(OrbitCalculator, OneCoordinateOtherForcesTakeOnlyTheLevelsAndMass) {
    for (Option law : {Option8, Option10, Option11}) {
        SCOPED_TRACE(law);
        s = DistinctState();
        panel.Select(law);
        // Text that cannot be parsed proves the box is left alone: reading it would bring up the
        // message.
        panel.SetText(Text3, "abc");  // not read
        Press();
        EXPECT_TRUE(panel.messages.empty());
        EXPECT_EQ(s.n, 1);
        EXPECT_EQ(s.kLevel, 2);
        EXPECT_EQ(Bits(s.m), Bits(Text16Mass()));
        ExpectOnlyChanged({"n", "kLevel", "m"});
        EXPECT_EQ(panel.reads, (std::vector<Box>{Text1, Text2, Text16}));
        EXPECT_TRUE(panel.writes.empty());
        ExpectOtherTextsKept({});
    }
}

// One refused input: texts are laid over the usual ones, and state can spoil a field that no box
// supplies, such as kqq.
struct BadInput {
    const char* name;
    Option coordinates, law;
    std::vector<std::pair<Box, const char*>> texts;
    std::function<void(RunState&)> state;
};

TEST_F(OrbitCalculator, InputThatCannotBeComputedChangesNothing) {
    const auto keep = [](RunState&) {};
    // Some rows sit on an edge: 32768 is one past the largest signed 16-bit number, and levels 2
    // and -2 have equal squares, so the inverse wavelength is 0. A wavelength of 1E-5 nm gives a
    // frequency near 1.9e23 and a radius near 1.9e-15, hence a speed of about 3.6e8 m/s, above
    // that of light.
    const BadInput cases[] = {
        {"Text1 not a number", Option2, Option8, {{Text1, "abc"}}, keep},
        {"Text1 beyond 16 bits", Option2, Option8, {{Text1, "32768"}}, keep},
        {"Text2 empty", Option2, Option8, {{Text2, ""}}, keep},
        {"Text16 not a number", Option2, Option8, {{Text16, "9.1095E-31kg"}}, keep},
        {"Text16 not a number, one coordinate", Option1, Option8, {{Text16, "m"}}, keep},
        {"Text7 not a number with n = 0", Option2, Option8, {{Text1, "0"}}, keep},
        {"Text3 not a number, one coordinate linear", Option1, Option9, {{Text3, "1.0.0"}}, keep},
        {"kLevel = 0", Option2, Option10, {{Text2, "0"}}, keep},
        {"n = kLevel", Option2, Option8, {{Text1, "2"}, {Text2, "2"}}, keep},
        {"n = -kLevel", Option2, Option8, {{Text1, "2"}, {Text2, "-2"}}, keep},
        {"wavelength 0", Option2, Option8, {{Text1, "0"}, {Text7, "0"}}, keep},
        {"m = 0", Option2, Option8, {{Text16, "0"}}, keep},
        {"negative m", Option2, Option11, {{Text16, "-9.1095E-31"}}, keep},
        {"kqq = 0, Coulomb", Option2, Option10, {}, [](RunState& s) { s.kqq = 0; }},
        {"kqq = 0, linear", Option2, Option9, {}, [](RunState& s) { s.kqq = 0; }},
        {"negative kqq", Option2, Option10, {}, [](RunState& s) { s.kqq = -2.304e-28; }},
        {"speed of light reached", Option2, Option8, {{Text1, "0"}, {Text7, "1E-5"}}, keep},
        {"one coordinate linear, m = 0", Option1, Option9, {{Text16, "0"}}, keep},
        {"one coordinate linear, k/m < 0", Option1, Option9, {{Text3, "-1"}}, keep},
    };
    for (const BadInput& c : cases) {
        SCOPED_TRACE(c.name);
        s = DistinctState();
        c.state(s);
        panel.Select(c.coordinates);
        panel.Select(c.law);
        // The boxes are typed anew for each case, because the case before may have spoilt one of
        // them; the case's own texts must follow.
        panel.SetText(Text1, "1");
        panel.SetText(Text2, "2");
        panel.SetText(Text3, "1");
        panel.SetText(Text7, "Text7");
        panel.SetText(Text16, Shown(Power(10, -31) * 9.1095));
        for (const auto& [box, text] : c.texts) panel.SetText(box, text);
        panel.messages.clear();

        // Raw bytes are kept besides the before copy, since copying a struct by assignment need
        // not carry its padding over and memcmp looks at that too.
        std::array<unsigned char, sizeof(RunState)> bytes;
        std::memcpy(bytes.data(), &s, sizeof s);
        Press();

        EXPECT_EQ(panel.messages, std::vector<std::string>{kBadInput});
        EXPECT_EQ(std::memcmp(bytes.data(), &s, sizeof s), 0);
        // Adds nothing to the byte check when it passes, but on a failure it names the fields that
        // moved.
        EXPECT_EQ(ChangedFields(before, s), std::set<std::string>{});
        EXPECT_TRUE(panel.writes.empty());
        ExpectOtherTextsKept({});
    }
}

}  // namespace
}  // namespace velmot
