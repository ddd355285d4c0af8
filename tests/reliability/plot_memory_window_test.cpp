// A display failure leaves the plot memory beyond what a picture box can address: the mark
// that failed was never drawn. The next run's first display step must not fail on erasing it
// (there is nothing visible to erase); only a new mark beyond the limit fails. Each case runs
// on the real window: a run that fails on the display, then a run with sane values, against a
// fresh window given the same sane values.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "control/main_window.h"
#include "core/messages.h"
#include "display/colours.h"
#include "reliability/run_state_fields.h"
#include "support/temp_dir.h"

namespace velmot {
namespace {

// A mark that reached a picture box.
struct Mark {
    enum Kind { Scale, Clear, Point, Line, Circle } kind;
    float a = 0, b = 0, c = 0, d = 0;
    Rgb colour = 0;
    bool operator==(const Mark&) const = default;
};
void PrintTo(const Mark& m, std::ostream* os) {
    *os << "{" << m.kind << " " << m.a << " " << m.b << " " << m.c << " " << m.d << " #" << std::hex
        << m.colour << std::dec << "}";
}

// Passes every mark on to the picture box and keeps those the box drew.
class MarkLog : public Surface {
  public:
    explicit MarkLog(Surface& box) : box_(box) {}
    void SetScale(float x1, float y1, float x2, float y2) override {
        box_.SetScale(x1, y1, x2, y2);
        marks.push_back({Mark::Scale, x1, y1, x2, y2});
    }
    void Clear() override {
        box_.Clear();
        marks.push_back({Mark::Clear});
    }
    void Point(float x, float y, Rgb colour) override {
        box_.Point(x, y, colour);
        marks.push_back({Mark::Point, x, y, 0, 0, colour});
    }
    void Line(float x1, float y1, float x2, float y2, Rgb colour) override {
        box_.Line(x1, y1, x2, y2, colour);
        marks.push_back({Mark::Line, x1, y1, x2, y2, colour});
    }
    void Circle(float x, float y, float radius, Rgb colour) override {
        box_.Circle(x, y, radius, colour);
        marks.push_back({Mark::Circle, x, y, radius, 0, colour});
    }
    std::vector<Mark> marks;

  private:
    Surface& box_;
};

// The real window, its picture boxes seen through mark logs.
class MarkedWindow : public MainWindow {
  public:
    explicit MarkedWindow(const std::string& logPath)
        : MainWindow(logPath), plane(MainWindow::Picture1()), chart(MainWindow::Picture2()) {
        messageHook = [this](std::string_view text) { messages.emplace_back(text); };
    }
    Surface& Picture1() override { return plane; }
    Surface& Picture2() override { return chart; }

    template <typename T>
    T* Find(const std::string& name) {
        T* w = findChild<T*>(QString::fromStdString(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void Type(const std::vector<std::pair<std::string, std::string>>& texts) {
        for (const auto& [box, text] : texts)
            Find<QLineEdit>(box)->setText(QString::fromStdString(text));
    }
    void Click(const std::string& name) { Find<QAbstractButton>(name)->click(); }
    // Start, then the timer stopped, so that the steps are taken one by one.
    void StartStopped() {
        Click("Command1");
        Click("Command2");
    }
    std::vector<std::string> BoxTexts() {
        std::vector<std::string> texts;
        for (QLineEdit* box : findChildren<QLineEdit*>())
            texts.push_back((box->objectName() + " " + box->text()).toStdString());
        return texts;
    }

    MarkLog plane, chart;
    std::vector<std::string> messages;
};

struct Case {
    const char* name;
    std::vector<std::string> clicks;  // options and check boxes, before the runs
    // The inputs of the failing run, and those that the sane run changes.
    std::vector<std::pair<std::string, std::string>> failing, sane;
    int skipped;  // erase marks of the first display step that fall on the remembered marks
};
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class PlotMemory : public ::testing::TestWithParam<Case> {
  protected:
    void Prepare(MarkedWindow& w) {
        for (const std::string& name : GetParam().clicks) w.Click(name);
        w.Type({{"Text17", "3"}});  // a record every third step
        w.Click("Check2");
    }
    testing::TempDir dirA, dirB;
};

TEST_P(PlotMemory, SaneRunAfterADisplayFailureRunsAsInAFreshWindow) {
    const Case& c = GetParam();
    constexpr int kSteps = 20;
    const std::string logA = dirA.File("Velmot.dat"), logB = dirB.File("Velmot.dat");

    MarkedWindow a(logA);
    Prepare(a);
    a.Type(c.failing);
    a.StartStopped();
    a.Click("Command10");
    ASSERT_EQ(a.messages, std::vector<std::string>{kDisplayMessage});
    a.messages.clear();
    a.Type(c.sane);
    a.Click("Command5");
    const std::size_t logged = testing::ReadFile(logA).size();
    a.plane.marks.clear();
    a.chart.marks.clear();
    a.StartStopped();
    for (int i = 0; i < kSteps; ++i) a.Click("Command10");

    MarkedWindow b(logB);
    Prepare(b);
    b.Type(c.failing);
    b.Type(c.sane);
    b.plane.marks.clear();
    b.chart.marks.clear();
    b.StartStopped();
    const std::size_t started = b.plane.marks.size();
    b.Click("Command10");
    const std::size_t firstStep = b.plane.marks.size();
    for (int i = 1; i < kSteps; ++i) b.Click("Command10");

    EXPECT_TRUE(a.messages.empty());
    EXPECT_TRUE(b.messages.empty());
    EXPECT_EQ(testing::ReadFile(logA).substr(logged), testing::ReadFile(logB));
    EXPECT_EQ(a.BoxTexts(), b.BoxTexts());
    EXPECT_EQ(testing::ChangedFields(a.experiment().state, b.experiment().state),
              std::vector<std::string>{});
    EXPECT_EQ(a.chart.marks, b.chart.marks);
    // The fresh window remembers its marks at the origin and erases them there; the other
    // window remembers them beyond the limit and erases nothing there. All else is the same.
    std::vector<Mark> expected = b.plane.marks;
    int erasedAtOrigin = 0;
    for (std::size_t i = firstStep; i-- > started;) {
        const Mark& m = expected[i];
        if (m.kind == Mark::Circle && m.colour == kEraseColour && m.a == 0 && m.b == 0) {
            expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(i));
            ++erasedAtOrigin;
        }
    }
    EXPECT_EQ(erasedAtOrigin, c.skipped);
    EXPECT_EQ(a.plane.marks, expected);
}

INSTANTIATE_TEST_SUITE_P(DisplayFailure, PlotMemory,
                         ::testing::Values(
                             // The spring: the point's mark a hundred thousand units out.
                             Case{"PointOfOneCoordinate",
                                  {"Option9"},
                                  {{"Text3", "1"},
                                   {"Text16", "1"},
                                   {"Text18", "0.01"},
                                   {"Text11", "1"},
                                   {"Text12", "1"},
                                   {"Text22", "1"},
                                   {"Text8", "100000"}},
                                  {{"Text8", "1"}},
                                  1},
                             // The calculator's hydrogen orbit with a movable proton, thrown far by
                             // one long step: the proton's mark and the orbit circle around it.
                             Case{"ProtonOfTwoCoordinates",
                                  {"Option2", "Option10", "Check3", "Command7"},
                                  {{"Text18", "1E-8"}},
                                  {{"Text18", "5E-19"}},
                                  2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmot
