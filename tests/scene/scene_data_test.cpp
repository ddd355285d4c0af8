#include "scene/scene_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "control/experiment.h"
#include "core/units.h"
#include "support/temp_dir.h"
#include "support/test_panel.h"

namespace velmot {
namespace {

TEST(SceneScales, NiceStepsAndPrefixes) {
    const std::pair<double, double> steps[] = {
        {0.7, 1}, {1, 1}, {1.01, 2}, {3, 5}, {7, 10}, {0.013, 0.02}, {4e-15, 5e-15}, {2.5e8, 5e8}};
    for (const auto& [value, step] : steps) EXPECT_DOUBLE_EQ(NiceStep(value), step) << value;
    const std::pair<double, const char*> prefixes[] = {
        {1.756e-14, "ф"}, {1e-10, "п"}, {0.5, "м"},   {1, ""},     {999, ""},
        {1.2e8, "М"},     {0, ""},      {1e-40, "и"}, {1e40, "И"}, {2e-6, "мк"}};
    for (const auto& [value, prefix] : prefixes)
        EXPECT_STREQ(PrefixFor(value).prefix, prefix) << value;
    EXPECT_EQ(PrefixFor(1.756e-14).power, -15);
}

// The energy axis moves out at once, so that no bar leaves it, and back in only after the
// values have kept small for a while.
TEST(SceneScales, EnergyAxisGrowsAtOnceAndShrinksSlowly) {
    SlowAxis axis;
    axis.Follow(-0.3, 1.1, 0);
    EXPECT_LE(axis.lo(), -0.3);
    EXPECT_GE(axis.hi(), 1.1);
    EXPECT_LT(axis.hi(), 2.5);
    const double hi = axis.hi();
    axis.Follow(0, 7, 10);  // out at once
    EXPECT_GE(axis.hi(), 7);
    axis.Follow(0, 0.1, 20);  // small now: the axis stays for kShrinkMs
    EXPECT_GE(axis.hi(), 7);
    axis.Follow(0, 0.1, 20 + SlowAxis::kShrinkMs - 1);
    EXPECT_GE(axis.hi(), 7);
    axis.Follow(0, 0.1, 20 + SlowAxis::kShrinkMs);
    EXPECT_LT(axis.hi(), hi);
    EXPECT_GE(axis.hi(), 0.1);
}

TEST(SceneScales, PaceIsMeasuredOverAWallSecond) {
    Pace pace;
    EXPECT_FALSE(pace.Follow(0, 0));
    EXPECT_FALSE(pace.Follow(5, 999));
    EXPECT_TRUE(pace.Follow(10, 1000));
    EXPECT_DOUBLE_EQ(pace.perSecond(), 10);
    EXPECT_TRUE(pace.Follow(13, 3000));
    EXPECT_DOUBLE_EQ(pace.perSecond(), 1.5);
    EXPECT_FALSE(pace.Follow(1, 4000));  // a new run begins the measure again
    EXPECT_FALSE(pace.known());
}

// A trail keeps a point once the body has moved 1/400 of the extent; the whole run's
// trail halves its detail beyond its room and keeps its newest point; the last seconds' trail
// drops the older ones.
TEST(SceneTrail, ThinsHalvesAndForgets) {
    Trail trail;
    trail.Clear();
    for (int i = 0; i < 100; ++i) trail.Take(i, i * 2.5e-4, 0, 1);  // a tenth of the spacing
    EXPECT_EQ(trail.points().size(), 10u);
    trail.Clear();
    const int n = static_cast<int>(Trail::kMaxPoints) + 1;
    for (int i = 0; i < n; ++i) trail.Take(i, i, 0, 1);
    EXPECT_EQ(trail.points().size(), (Trail::kMaxPoints + 1) / 2 + 1);
    EXPECT_EQ(trail.points().back().t, n - 1);
    trail.DropBefore(n - 100);
    for (const TrailPoint& p : trail.points()) EXPECT_GE(p.t, n - 100);
}

// The scene follows a real run: the driven spring's trail grows with the rows, the work of Fw
// by the trapezoid rule matches the energy gained (E = E0 + work), a new Start begins again.
class SceneDataTest : public ::testing::Test {
  protected:
    SceneDataTest() : log(dir.File("Velmot.dat")), exp(panel, log) {
        exp.Load();
        exp.SetObserver(&record);
        panel.Select(Option9);  // a unit mass on a unit spring, driven at resonance
        panel.Select(Option4);
        panel.SetText(Text5, "1");
        panel.SetText(Text6, "-1");
        panel.SetText(Text16, "1");
        panel.SetText(Text18, "0.001");
        panel.SetText(Text11, "4");
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) exp.SolveStep();
        ASSERT_TRUE(panel.messages.empty());
    }

    testing::TempDir dir;
    TestPanel panel;
    RunLog log;
    Experiment exp;
    RunRecord record;
    SceneData data;
};

TEST_F(SceneDataTest, FollowsTheRunAndItsWork) {
    EXPECT_FALSE(data.Follow(record));  // no run yet
    exp.Start();
    Steps(10000);
    EXPECT_TRUE(data.Follow(record));
    EXPECT_FALSE(data.Follow(record));  // nothing new
    EXPECT_EQ(data.rows(), record.size());
    EXPECT_EQ(data.last(), record.row(record.size() - 1));
    EXPECT_TRUE(data.driven());
    const double gained = data.E() - data.head().E0;
    EXPECT_GT(gained, 0.01);
    EXPECT_NEAR(data.work(), gained, gained * 1e-5);
    EXPECT_GT(data.electron().points().size(), 100u);
    EXPECT_DOUBLE_EQ(data.bounds().xlo, std::min(0.0, data.bounds().xlo));

    data.SetTrail(TrailLength::LastSeconds, 2);
    for (const TrailPoint& p : data.electron().points()) EXPECT_GE(p.t, data.last()[kRowT] - 2);
    data.SetTrail(TrailLength::None, 2);
    EXPECT_TRUE(data.electron().points().empty());
    data.SetTrail(TrailLength::WholeRun, 0);

    exp.Start();
    Steps(10);
    EXPECT_TRUE(data.Follow(record));
    EXPECT_EQ(data.rows(), 10u);
    EXPECT_LT(data.work(), gained / 100);
}

}  // namespace
}  // namespace velmot
