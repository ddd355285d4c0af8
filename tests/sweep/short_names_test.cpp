// A sweep's header and --vary name a number box by the short name of its caption as well as by
// TextN; the set-up a row makes is the same either way.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/controls.h"
#include "setup/setup.h"
#include "sweep/sweep_table.h"

namespace velmot {
namespace {

TEST(ShortBoxNames, NameEachNumberBoxOfASetUpOnce) {
    std::set<std::string> names;
    std::set<int> boxes;
    for (const ShortBoxName& n : ShortBoxNames()) {
        EXPECT_TRUE(names.insert(n.name).second) << n.name;
        EXPECT_TRUE(boxes.insert(int(n.box)).second) << n.name;
        EXPECT_TRUE(IsSetupKey(SetupKeyOf(n.name))) << n.name;
    }
    // Every box a set-up holds has one.
    for (const SetupBox& b : SetupBoxes()) EXPECT_EQ(boxes.count(int(b.box)), 1u) << int(b.box);
    const std::pair<const char*, const char*> some[] = {
        {"w0", "Text13"}, {"F0", "Text5"},     {"R0", "Text8"}, {"V0", "Text4"},
        {"k", "Text3"},   {"m", "Text16"},     {"h", "Text18"}, {"Text13", "Text13"},
        {"W0", "W0"},     {"Check1", "Check1"}};
    for (const auto& [given, key] : some) EXPECT_EQ(SetupKeyOf(given), key) << given;
}

TEST(ShortBoxNames, VaryAndTheHeaderTakeThem) {
    const VaryReading w0 = ParseVary("w0=0.5:1.5:3");
    ASSERT_EQ(w0.error, "");
    EXPECT_EQ(w0.axis.key, "Text13");
    EXPECT_EQ(ParseVary("h=1e-3:1e-1:3:log").axis.key, "Text18");
    EXPECT_NE(ParseVary("wk=1:2:2").error, "");  // an output box is no input

    const SweepReading reading = ParseSweep("w0,h,RestoringForce\n0.5,0.01,Option9\n");
    ASSERT_FALSE(reading.error);
    EXPECT_EQ(reading.sweep.keys, (std::vector<std::string>{"Text13", "Text18", "RestoringForce"}));
    const SweepReading twice = ParseSweep("w0,Text13\n1,2\n");
    ASSERT_TRUE(twice.error);
    EXPECT_NE(twice.error->what.find("Text13"), std::string::npos) << twice.error->what;
    const SweepReading unknown = ParseSweep("w1\n1\n");
    ASSERT_TRUE(unknown.error);
    EXPECT_NE(unknown.error->what.find("«w1»"), std::string::npos) << unknown.error->what;
}

}  // namespace
}  // namespace velmot
