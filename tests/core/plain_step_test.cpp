#include "core/plain_step.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "core/integrate_step.h"
#include "reliability/run_state_fields.h"
#include "support/test_panel.h"

namespace velmot {
namespace {

// Set-ups of the window-less step: clean ones, and ones whose guarded step fails at operations
// of every kind, among them operations whose results the step then never reads.
struct Case {
    const char* name;
    Option coordinates, restoring, external;
    bool proton, lorentz;
    double h, T, m, F0, w0, Xe, Ye, VXe, VYe;
    bool fails;
};

const double kHuge = std::ldexp(1.0, 1000);

const Case kCases[] = {
    {"an orbit", Option2, Option10, Option6, false, false, 5e-19, 0, 9.1e-31, 0, 1, 1e-10, 0, 0,
     1.5e6, false},
    {"an orbit, the proton recoiling, the Lorentz mass", Option2, Option10, Option4, true, true,
     5e-19, 1e-17, 9.1e-31, 1e-12, 1e15, 1e-10, 2e-11, 3e5, 1.5e6, false},
    {"from the vertical through the proton", Option2, Option9, Option5, false, false, 1e-3, 0, 2, 1,
     3, 0, 1, 1, 0, false},
    {"a quadratic spring", Option1, Option11, Option5, false, false, 0.01, 0, 2, 1, 1.7, -0.3, 0, 1,
     0, false},
    {"a spring", Option1, Option9, Option4, false, false, 0.01, 0, 2, 1, 1.7, 0.3, 0, 1, 0, false},
    {"no mass, one coordinate", Option1, Option9, Option6, false, false, 0.01, 0, 0, 1, 1, 0.3, 0,
     0, 0, true},
    {"no mass, two coordinates", Option2, Option10, Option6, false, false, 5e-19, 0, 0, 0, 1, 1e-10,
     0, 0, 1.5e6, true},
    {"at the proton, Coulomb's law", Option2, Option10, Option6, false, false, 5e-19, 0, 9.1e-31, 0,
     1, 0, 0, 0, 0, true},
    {"at the speed of light", Option2, Option10, Option6, false, true, 5e-19, 0, 9.1e-31, 0, 1,
     1e-10, 0, 0, 299792458.0 * 1.5, true},
    // The phase w0 * Tc of a constant force, which nothing reads, overflows.
    {"the phase of a constant force", Option2, Option10, Option6, false, false, 5e-19, kHuge,
     9.1e-31, 0, kHuge, 1e-10, 0, 0, 1.5e6, true},
    {"the phase of a constant force, one coordinate", Option1, Option9, Option6, false, false, 0.01,
     kHuge, 1, 1, kHuge, 0.3, 0, 0, 0, true},
    // The square of the speed overflows without the Lorentz mass, which alone reads it.
    {"the speed's square", Option2, Option10, Option6, false, false, 1e-300, 0, 1, 0, 1, 1e-10, 0,
     kHuge, 0, true},
    // The same at the first evaluation only: a stage's speed, which the step never reads.
    {"the speed's square at the first evaluation", Option2, Option8, Option6, false, false, 1, 0,
     1, -1.3e154, 1, 1, 0, 1.35e154, 0, true},
    // The distance overflows with no restoring force, which alone reads it.
    {"the distance", Option2, Option8, Option6, false, false, 1e-3, 0, 1, 0, 1, kHuge, kHuge, 0, 0,
     true},
    {"the distance at the first evaluation", Option2, Option8, Option6, false, false, 1, 0, 1, 0,
     1, 1.4e154, 0, -1e154, 0, true},
    {"an increment", Option2, Option8, Option6, false, false, kHuge, 0, 1, kHuge, 1, 1e-10, 0, 0, 0,
     true},
    {"the stage time", Option1, Option9, Option4, false, false, DBL_MAX, DBL_MAX, 1, 1, 1e-300, 0.3,
     0, 0, 0, true},
};

// The run state of a case as an earlier step left it, and its panel.
struct Start {
    TestPanel panel;
    RunState s;

    Start(const Case& c, bool euler) {
        panel.Select(c.coordinates);
        panel.Select(c.restoring);
        panel.Select(c.external);
        panel.Tick(Check1, euler);
        panel.Tick(Check3, c.proton);
        panel.Tick(Check4, c.lorentz);
        SetConstants(s);
        s.kqq = s.kq * s.qe * s.qp;
        s.k = 1;
        s.h = c.h;
        s.T = c.T;
        s.m = c.m;
        s.mc = c.m;
        s.F0 = c.F0;
        s.w0 = c.w0;
        s.Y[3] = c.Xe;
        s.Y[4] = c.Ye;
        s.Y[7] = c.VXe;
        s.Y[8] = c.VYe;
        s.Alfa = 1;
        for (Real* field : {&s.Xe, &s.Rx, &s.Rf, &s.Ve, &s.Fk, &s.Fw, &s.FkX, &s.FkY}) *field = 7;
        for (Real* array : {s.K1, s.K2, s.K3, s.K4, s.Y0, s.Dif})
            for (int i = 1; i <= 8; ++i) array[i] = 7 + i;
    }
};

// Whether the step fails; s is left as the step leaves it.
template <typename Step>
bool Fails(Step step) {
    try {
        step();
        return false;
    } catch (const Failure&) {
        return true;
    }
}

// The processor's exception flags cleared: a failed guarded step leaves its flag raised.
void ClearFlags() {
    std::feclearexcept(FE_ALL_EXCEPT);
}

// The guarded step's outcome from the same start: whether it fails, and what it leaves.
struct Outcome {
    bool failed;
    RunState s;
};
Outcome Guarded(const Start& start) {
    Outcome o{false, start.s};
    o.failed = Fails([&] { GuardedStep(o.s, start.panel); });
    return o;
}

// The step on plain doubles is clean exactly where the guarded step succeeds, and then leaves
// what it leaves to the bit; the step cycle's integration, plain first, fails where the guarded
// step fails and leaves what it leaves, over three steps of each set-up, by Euler and by RK4.
TEST(PlainStep, CleanExactlyWhereTheGuardedStepSucceeds) {
    ASSERT_TRUE(plain_step::kFlagsReadable) << "the step is never taken on plain doubles here";
    for (const Case& c : kCases) {
        for (bool euler : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (euler ? ", Euler" : ", RK4"));
            Start start(c, euler);
            bool failed = false;
            for (int step = 0; step < 3 && !failed; ++step) {
                SCOPED_TRACE(step);
                const Outcome guarded = Guarded(start);
                RunState plain = start.s;
                ClearFlags();
                EXPECT_EQ(PlainStep(plain, start.panel), !guarded.failed);
                if (!guarded.failed)
                    EXPECT_EQ(testing::ChangedFields(guarded.s, plain), std::vector<std::string>{});
                else
                    EXPECT_EQ(testing::ChangedFields(start.s, plain), std::vector<std::string>{});
                failed = Fails([&] { IntegrateStep(start.s, start.panel); });
                ASSERT_EQ(failed, guarded.failed);
                EXPECT_EQ(testing::ChangedFields(guarded.s, start.s), std::vector<std::string>{});
                if (!failed) start.s.T = start.s.T + start.s.h;
            }
            EXPECT_EQ(failed, c.fails);
        }
    }
}

// Raises a flag into the processor's exception flags, as a failing operation would; underflow
// and inexact must not count.
enum class Raise { Invalid, DivideByZero, Overflow, Underflow };
void RaiseFlag(Raise raise) {
    volatile double zero = 0, one = 1, big = DBL_MAX, tiny = DBL_MIN;
    switch (raise) {
        case Raise::Invalid:
            zero = zero / zero;
            break;
        case Raise::DivideByZero:
            zero = one / zero;
            break;
        case Raise::Overflow:
            big = big * big;
            break;
        case Raise::Underflow:
            tiny = tiny * tiny;
            break;
    }
}

// Plain's arithmetic, counting its operations and raising a flag at the one chosen: the step on
// plain doubles as it would run if that operation gave an infinity or a not-a-number.
class FlagAt {
  public:
    static inline int count = 0, target = 0;
    static inline Raise raise = Raise::Invalid;

    constexpr FlagAt() = default;
    constexpr FlagAt(double v) : v_(v) {}
    constexpr double value() const { return v_; }
    static FlagAt Finite(double v) { return v; }

    friend FlagAt operator+(FlagAt a, FlagAt b) { return Op(a.v_ + b.v_); }
    friend FlagAt operator-(FlagAt a, FlagAt b) { return Op(a.v_ - b.v_); }
    friend FlagAt operator*(FlagAt a, FlagAt b) { return Op(a.v_ * b.v_); }
    friend FlagAt operator/(FlagAt a, FlagAt b) { return Op(a.v_ / b.v_); }
    FlagAt operator-() const { return Op(-v_); }
    friend bool operator==(FlagAt a, FlagAt b) { return a.v_ == b.v_; }
    friend std::partial_ordering operator<=>(FlagAt a, FlagAt b) { return a.v_ <=> b.v_; }

    friend FlagAt Sqrt(FlagAt x) { return Op(std::sqrt(x.v_)); }
    friend FlagAt Sin(FlagAt x) { return Op(std::sin(x.v_)); }
    friend FlagAt Cos(FlagAt x) { return Op(std::cos(x.v_)); }
    friend FlagAt Atan(FlagAt x) { return Op(std::atan(x.v_)); }
    friend FlagAt Abs(FlagAt x) { return Op(std::fabs(x.v_)); }
    friend FlagAt TimesUnit(FlagAt x, FlagAt unit) { return Op(x.v_ * unit.v_); }
    friend FlagAt Sgn(FlagAt x) { return Op(x.v_ > 0 ? 1.0 : x.v_ < 0 ? -1.0 : 0.0); }
    friend FlagAt Power(FlagAt x, FlagAt y) { return Op(std::pow(x.v_, y.v_)); }
    friend void Formed(FlagAt) {}

  private:
    static FlagAt Op(double v) {
        if (++count == target) RaiseFlag(raise);
        return v;
    }
    double v_ = 0;
};

// A flag raised at any one operation of a clean step sends the step to the guarded code, from
// its start: what it leaves is the guarded step's to the bit, whichever operation it was, and
// whichever of the three flags. Underflow raised there changes nothing: the step stays plain.
TEST(PlainStep, AFlagAtAnyOperationLeavesWhatTheGuardedStepLeaves) {
    for (const Case& c : kCases) {
        if (c.fails) continue;
        for (bool euler : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (euler ? ", Euler" : ", RK4"));
            const Start start(c, euler);
            const Outcome guarded = Guarded(start);
            ASSERT_FALSE(guarded.failed);
            RunState counted = start.s;
            FlagAt::count = FlagAt::target = 0;
            ClearFlags();
            ASSERT_TRUE(PlainStep<FlagAt>(counted, start.panel));
            const int operations = FlagAt::count;
            ASSERT_GT(operations, euler ? 10 : 40);
            for (int at = 1; at <= operations; ++at) {
                for (Raise raise :
                     {Raise::Invalid, Raise::DivideByZero, Raise::Overflow, Raise::Underflow}) {
                    SCOPED_TRACE(at);
                    SCOPED_TRACE(static_cast<int>(raise));
                    FlagAt::count = 0;
                    FlagAt::target = at;
                    FlagAt::raise = raise;
                    RunState s = start.s;
                    EXPECT_EQ(PlainStep<FlagAt>(s, start.panel), raise == Raise::Underflow);
                    s = start.s;
                    FlagAt::count = 0;
                    IntegrateStep<FlagAt>(s, start.panel);
                    EXPECT_EQ(testing::ChangedFields(guarded.s, s), std::vector<std::string>{});
                }
            }
        }
    }
}

// A flag left raised by other work between two steps sends one step to the guarded code,
// which takes it as it would have been taken; the flags are clear again after it, so the next
// step is plain.
TEST(PlainStep, AFlagLeftFromBeforeCostsOneGuardedStep) {
    const Start start(kCases[0], false);
    const Outcome guarded = Guarded(start);
    ClearFlags();
    RaiseFlag(Raise::Overflow);
    RunState s = start.s;
    EXPECT_FALSE(PlainStep(s, start.panel));
    EXPECT_EQ(testing::ChangedFields(start.s, s), std::vector<std::string>{});
    EXPECT_TRUE(PlainStep(s, start.panel));
    EXPECT_EQ(testing::ChangedFields(guarded.s, s), std::vector<std::string>{});
}

}  // namespace
}  // namespace velmot
