// The ready-made experiments: each loads like any set-up, runs ten thousand steps without a
// message, stays in view, and shows what its comment says.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <string>

#include "control/setup_apply.h"
#include "display/colours.h"
#include "setup/examples.h"
#include "setup/setup_file.h"
#include "support/temp_dir.h"
#include "support/test_panel.h"

namespace velmot {
namespace {

namespace fs = std::filesystem;
using Kind = RecordingSurface::Kind;

// What a run went through, step by step.
struct Trace {
    double minR = INFINITY, maxR = -INFINITY, minH = INFINITY, maxProton = 0, maxMc = 0;
};

class Example {
  public:
    explicit Example(const std::string& name)
        : path_(std::string(VELMOT_EXAMPLES_DIR) + "/" + name),
          log_(dir_.File("Velmot.dat")),
          exp_(panel_, log_) {
        exp_.Load();
        loaded_ = LoadSetup(ReadSetupFile(path_), name, panel_, exp_);
    }

    bool loaded() const { return loaded_; }
    TestPanel& panel() { return panel_; }
    Experiment& exp() { return exp_; }
    const RunState& s() const { return exp_.state; }

    // Start and the steps, as the window would run them; the marks are checked as they come.
    Trace Run(int steps) {
        Trace t;
        exp_.Start();
        EXPECT_TRUE(panel_.timerEnabled);
        for (int i = 0; i < steps && panel_.messages.empty(); ++i) {
            exp_.SolveStep();
            const RunState& s = exp_.state;
            t.minR = std::min(t.minR, s.R.value());
            t.maxR = std::max(t.maxR, s.R.value());
            t.minH = std::min(t.minH, s.h.value());
            t.maxProton = std::max(t.maxProton, std::hypot(s.Xp.value(), s.Yp.value()));
            t.maxMc = std::max(t.maxMc, s.mc.value());
            InView(panel_.picture1, true);
            InView(panel_.picture2, false);
        }
        EXPECT_EQ(outOfView_, 0) << "marks outside the pictures";
        return t;
    }

  private:
    // Counts the marks of the run's traces that fall outside their picture: the plane spans
    // -5..5 both ways, the chart -5..5 upwards (erasing marks do not count).
    void InView(RecordingSurface& surface, bool plane) {
        auto out = [](float v) { return !(std::fabs(v) <= 5); };
        for (const RecordingSurface::Op& op : surface.ops) {
            if (op.colour == kEraseColour || op.kind == Kind::Scale) continue;
            bool bad = out(op.b) || (plane && out(op.a));
            if (op.kind == Kind::Line) bad = bad || out(op.d) || (plane && out(op.c));
            outOfView_ += bad;
        }
        surface.ops.clear();
    }

    testing::TempDir dir_;
    std::string path_;
    TestPanel panel_;
    RunLog log_;
    Experiment exp_;
    bool loaded_ = false;
    int outOfView_ = 0;
};

std::vector<std::string> ShippedExamples() {
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(VELMOT_EXAMPLES_DIR))
        if (e.path().extension() == ".velmot") names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Examples, EachLoadsCompleteSaysWhatToWatchAndRunsTenThousandStepsWithoutAMessage) {
    const std::vector<std::string> names = ShippedExamples();
    EXPECT_GE(names.size(), 6u);
    EXPECT_LE(names.size(), 10u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string bytes = testing::ReadFile(std::string(VELMOT_EXAMPLES_DIR) + "/" + name);
        // A title, then what to watch, before the section.
        ASSERT_EQ(bytes.rfind("; ", 0), 0u);
        const std::size_t watch = bytes.find("\n; Смотрите: ");
        EXPECT_LT(watch, bytes.find("\n[Velmot]\n"));

        // Every choice is given, so an example shows the same whatever the window showed.
        const SetupReading reading = ParseSetup(bytes);
        ASSERT_TRUE(reading.ok()) << reading.error->Message(name);
        EXPECT_TRUE(reading.setup.decimalSeparator && reading.setup.coordinates &&
                    reading.setup.externalForce && reading.setup.restoringForce);
        for (const SetupCheck& c : SetupChecks()) EXPECT_TRUE(reading.setup.checks[c.check]);

        Example example(name);
        ASSERT_TRUE(example.loaded());
        example.Run(10000);
        EXPECT_TRUE(example.panel().messages.empty());
        EXPECT_GT(example.s().T.value(), 0);
    }
}

// The experiment that each comment line describes.
// A FIFO or a device among the examples is left out at once; it never holds the window.
TEST(Examples, OnlyRegularFilesAreListedAndNoneIsWaitedOn) {
    testing::TempDir dir;
    std::ofstream(dir.File("a.velmot")) << "; The spring\n[Velmot]\n";
    const std::string fifo = dir.File("b.velmot");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir.File("c.velmot"));
    fs::create_symlink(dir.File("a.velmot"), dir.File("d.velmot"));
    auto listing = std::async(std::launch::async, [&] {
        return ListExamples(QString::fromStdString(dir.path().string()));
    });
    if (listing.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);  // lets the reader go
        ADD_FAILURE() << "the listing waited on the FIFO";
        if (fd >= 0) ::close(fd);
    }
    const std::vector<ExampleFile> examples = listing.get();
    ASSERT_EQ(examples.size(), 2u);
    EXPECT_EQ(examples[0].title, "The spring");
    EXPECT_EQ(examples[1].title, "The spring");  // the link to it
}

TEST(Examples, ShowWhatTheirCommentsSay) {
    using Check = std::function<void(Example&, const Trace&)>;
    const std::map<std::string, Check> checks = {
        {"spring-rk4-euler.velmot",
         [](Example& e, const Trace&) {
             EXPECT_LT(std::fabs(e.s().dE.value()), 1e-9);  // RK4 keeps the energy
             e.panel().SetTicked(Check1, true);
             e.Run(10000);
             EXPECT_GT(e.s().dE.value(), 4e-3);  // Euler lets it grow, about 1 % in 10 s
         }},
        {"driven-resonance.velmot",
         [](Example& e, const Trace&) {
             // x = F0/(2 m w) (sin(w t)/w - t cos(w t)) at resonance, from rest at 0.
             const double t = e.s().T.value();
             EXPECT_NEAR(e.s().Xe.value(), 0.05 * (std::sin(t) - t * std::cos(t)), 1e-6);
             EXPECT_GT(e.s().dE.value(), 10);
         }},
        {"free-fall.velmot",
         [](Example& e, const Trace&) {
             const double t = e.s().T.value();
             EXPECT_NEAR(e.s().Xe.value(), t * t / 2, 1e-9);
             // The exact curve is drawn on the chart before the run.
             EXPECT_NEAR(t, 10, 1e-9);
         }},
        {"quadratic-law.velmot",
         [](Example& e, const Trace& t) {
             EXPECT_LT(std::fabs(e.s().dE.value()), 1e-9);
             EXPECT_NEAR(t.maxR, 1, 1e-6);
             EXPECT_NEAR(t.minR, -1, 1e-6);
         }},
        {"hydrogen-n1.velmot",
         [](Example& e, const Trace& t) {
             // The orbit is the calculator's: pressing it writes the same texts.
             TestPanel& p = e.panel();
             const std::string r0 = p.Text(Text8), v0 = p.Text(Text4), k = p.Text(Text3);
             e.exp().Calculate();
             EXPECT_EQ(p.Text(Text8), r0);
             EXPECT_EQ(p.Text(Text4), v0);
             EXPECT_EQ(p.Text(Text3), k);
             EXPECT_NEAR(e.s().wT.value() / e.s().wv.value(), 1, 1e-4);
             EXPECT_NEAR(t.maxR / t.minR, 1, 1e-6);
         }},
        {"moving-proton.velmot",
         [](Example& e, const Trace& t) {
             const double r0 = e.s().R0.value();
             EXPECT_GT(t.maxProton, 0.9 * r0);  // the proton circles the centre, R0/2 away
             EXPECT_NEAR(t.maxR / t.minR, 1, 1e-4);
             (void)e;
         }},
        {"lorentz-orbit.velmot",
         [](Example& e, const Trace& t) {
             EXPECT_GT(t.maxMc, 1.09 * e.s().m.value());
             EXPECT_GT(t.maxR / e.s().R0.value(), 1.15);  // the rosette opens
         }},
        // The comparison's set-ups run in the window as its own experiments too.
        {"compare-spring.velmot",
         [](Example& e, const Trace& t) {
             EXPECT_NEAR(t.maxR, 1, 1e-3);  // RK4 at 63 steps a period barely loses energy
             EXPECT_LT(std::fabs(e.s().dE.value()), 1e-4);
         }},
        {"compare-hydrogen.velmot",
         [](Example& e, const Trace& t) {
             // About 99 revolutions at 101 steps each: RK4's orbit shrinks, slowly.
             EXPECT_NEAR(t.maxR / t.minR, 1, 1e-4);
             EXPECT_LT(e.s().dE.value(), 0);
         }},
        {"step-limiter.velmot",
         [](Example& e, const Trace& t) {
             EXPECT_EQ(t.minH, 5e-22);
             EXPECT_LT(t.minR, 6e-13);
             EXPECT_LT(std::fabs(e.s().dE.value()), 1e-21);
             EXPECT_LT(t.maxR, 1.01 * e.s().R0.value());  // it does not fly off
         }},
    };
    for (const std::string& name : ShippedExamples()) {
        SCOPED_TRACE(name);
        const auto check = checks.find(name);
        ASSERT_NE(check, checks.end()) << "an example without its check";
        Example example(name);
        ASSERT_TRUE(example.loaded());
        const Trace trace = example.Run(10000);
        check->second(example, trace);
        EXPECT_TRUE(example.panel().messages.empty());
    }
}

}  // namespace
}  // namespace velmot
