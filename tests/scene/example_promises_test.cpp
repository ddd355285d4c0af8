// Every shipped example shows what its note promises: each is opened in the real window, run
// for the span its note names, and judged by what the note says to watch, in the scene (its
// trail as data and as the picture a student sees), the run record or the readouts.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <QFile>
#include <QRegularExpression>

#include "compare/study.h"
#include "control/main_window.h"
#include "core/methods.h"
#include "core/number_text.h"
#include "plots/plots_window.h"
#include "scene/scene_window.h"
#include "setup/setup_file.h"
#include "support/window_fixture.h"

namespace velmot {
namespace {

class ExamplePromises : public testing::WindowTest {
  protected:
    void SetUp() override {
        OpenWindow();
        AttachPlotsWindow(*window);
        AttachSceneWindow(*window);
        window->show();
    }
    void Open(const char* example) {
        ASSERT_TRUE(window->OpenSetup(QString(VELMOT_EXAMPLES_DIR) + "/" + example + ".velmot"));
    }
    void Start() {
        Click("Command1");
        window->timer().stop();  // the steps are taken here, one by one
        ASSERT_TRUE(messages.empty()) << messages.front();
    }
    void Steps(int n, const std::function<void()>& after = {}) {
        for (int i = 0; i < n && messages.empty(); ++i) {
            window->experiment().SolveStep();
            if (after) after();
        }
        ASSERT_TRUE(messages.empty()) << messages.front();
    }
    double Box(const char* name) {
        const QString text = window->findChild<QLineEdit*>(name)->text();
        return ParseReal(text.toStdString(), window->Locale()).value();
    }
    SceneWindow* Scene() {
        window->findChild<QAction*>("Scene")->trigger();
        auto* scene = window->findChild<SceneWindow*>();
        scene->resize(1000, 800);
        scene->Refresh();
        return scene;
    }
    // The scene as the student sees it.
    QImage Picture(SceneWindow* scene) {
        QImage image(scene->view()->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        scene->view()->Render(painter, QRectF(scene->view()->rect()));
        return image;
    }
    std::vector<RunRow> Rows() {
        std::vector<RunRow> rows;
        for (std::size_t i = 0; i < window->record().size(); ++i)
            rows.push_back(window->record().row(i));
        return rows;
    }
};

// The trail's points, in sectors of direction round a centre: for each sector the least and
// the greatest distance of a point in it (0 and 0 when it holds none).
struct Sectors {
    std::vector<double> near, far;
    std::vector<int> count;
};
Sectors RoundTheCentre(const Trail& trail, double cx, double cy, int sectors) {
    Sectors s{std::vector<double>(sectors, 0), std::vector<double>(sectors, 0),
              std::vector<int>(sectors, 0)};
    for (const TrailPoint& p : trail.points()) {
        const double a = std::atan2(p.y - cy, p.x - cx), r = std::hypot(p.x - cx, p.y - cy);
        int k = static_cast<int>(std::floor((a + M_PI) / (2 * M_PI) * sectors));
        k = std::clamp(k, 0, sectors - 1);
        s.near[k] = s.count[k] == 0 ? r : std::min(s.near[k], r);
        s.far[k] = std::max(s.far[k], r);
        ++s.count[k];
    }
    return s;
}

// The pixels of a colour's hue (its blend with white) in each sector of the picture round a
// point of the plane, between two distances in metres.
std::vector<int> PixelsRound(const QImage& image, const SceneView& view, double cx, double cy,
                             double from, double to, int sectors,
                             const std::function<bool(QRgb)>& hue) {
    std::vector<int> count(sectors, 0);
    const QPointF centre = view.ToWidget(cx, cy);
    const double outer = view.ToWidget(cx + to, cy).x() - centre.x();
    const double inner = outer * from / to;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const double dx = x + 0.5 - centre.x(), dy = centre.y() - (y + 0.5);
            const double r = std::hypot(dx, dy);
            if (r < inner || r > outer || !hue(image.pixel(x, y))) continue;
            int k =
                static_cast<int>(std::floor((std::atan2(dy, dx) + M_PI) / (2 * M_PI) * sectors));
            ++count[std::clamp(k, 0, sectors - 1)];
        }
    return count;
}

bool Bluish(QRgb c) {
    return qBlue(c) > qRed(c) + 60 && qBlue(c) > qGreen(c) + 60;
}
bool Greyish(QRgb c) {
    return qRed(c) < 230 && std::abs(qRed(c) - qGreen(c)) < 8 && std::abs(qRed(c) - qBlue(c)) < 8;
}

// «Релятивистская (Лоренц) масса на быстрой орбите»: the orbit opens into a rosette, R between
// R0 and R0·1.17. The trail covers every direction round the proton, both at the inner and at
// the outer edge of that band, and the picture shows it so: no moving mark has erased it.
TEST_F(ExamplePromises, LorentzOrbitOpensIntoARosette) {
    Open("lorentz-orbit");
    Start();
    Steps(60000);
    SceneWindow* scene = Scene();
    const double r0 = 1.756e-14;
    const Sectors s = RoundTheCentre(scene->data().electron(), 0, 0, 24);
    for (int k = 0; k < 24; ++k) {
        SCOPED_TRACE(k);
        ASSERT_GT(s.count[k], 0);
        EXPECT_LT(s.near[k], r0 * 1.03);
        EXPECT_GT(s.far[k], r0 * 1.13);
        EXPECT_GE(s.near[k], r0 * 0.995);
        EXPECT_LE(s.far[k], r0 * 1.19);
    }
    const QImage image = Picture(scene);
    const std::vector<int> inner =
        PixelsRound(image, *scene->view(), 0, 0, r0 * 0.99, r0 * 1.04, 24, Bluish);
    const std::vector<int> outer =
        PixelsRound(image, *scene->view(), 0, 0, r0 * 1.12, r0 * 1.19, 24, Bluish);
    for (int k = 0; k < 24; ++k) {
        EXPECT_GT(inner[k], 3) << "inner edge, sector " << k;
        EXPECT_GT(outer[k], 3) << "outer edge, sector " << k;
    }
}

// «Подвижный протон»: both bodies circle the common centre of mass on circles of R0/2, each
// opposite the other; the proton's trail shows as well as the electron's.
TEST_F(ExamplePromises, MovingProtonAndElectronCircleTheirCentre) {
    Open("moving-proton");
    Start();
    Steps(1300);  // a little more than a revolution
    SceneWindow* scene = Scene();
    const RunRow& first = window->record().row(0);
    const double cx = (first[kRowXe] + first[kRowXp]) / 2, cy = (first[kRowYe] + first[kRowYp]) / 2;
    const double half = 0.5e-10;
    for (const Trail* trail : {&scene->data().electron(), &scene->data().proton()}) {
        const Sectors s = RoundTheCentre(*trail, cx, cy, 12);
        for (int k = 0; k < 12; ++k) {
            ASSERT_GT(s.count[k], 0) << k;
            EXPECT_NEAR(s.near[k], half, half * 0.02) << k;
            EXPECT_NEAR(s.far[k], half, half * 0.02) << k;
        }
    }
    for (const RunRow& r : Rows()) {
        ASSERT_NEAR(r[kRowXe] - cx, -(r[kRowXp] - cx), half * 1e-6);
        ASSERT_NEAR(r[kRowYe] - cy, -(r[kRowYp] - cy), half * 1e-6);
    }
    const QImage image = Picture(scene);
    const std::vector<int> grey =
        PixelsRound(image, *scene->view(), cx, cy, half * 0.97, half * 1.03, 12, Greyish);
    for (int k = 0; k < 12; ++k) EXPECT_GT(grey[k], 3) << "the proton's trail, sector " << k;
}

// «Вынужденные колебания в резонансе»: the swing grows in proportion to time, the energy as its
// square; the energy bars show E = E0 + the work of Fw.
TEST_F(ExamplePromises, ResonanceSwingGrowsFromSwingToSwing) {
    Open("driven-resonance");
    Start();
    Steps(3000);  // 30 s, nearly five periods of 2π s
    SceneWindow* scene = Scene();
    // The largest |x| of the trail in each half period.
    std::vector<double> swings(9, 0);
    for (const TrailPoint& p : scene->data().electron().points()) {
        const int k = static_cast<int>(p.t / M_PI);
        if (k < 9) swings[k] = std::max(swings[k], std::fabs(p.x));
    }
    for (int k = 1; k < 9; ++k) EXPECT_GT(swings[k], swings[k - 1] * 1.05) << k;
    // In proportion to time: F0·t/(2·m·wk) = 0.05·t at its peaks.
    EXPECT_NEAR(swings[8] / swings[4], (8.5 / 4.5), 0.25);
    const std::vector<RunRow> rows = Rows();
    const double e15 = rows[1499][kRowDE], e30 = rows.back()[kRowDE];
    EXPECT_NEAR(e30 / e15, 4, 1.2);
    const SceneData& d = scene->data();
    EXPECT_TRUE(d.driven());
    EXPECT_NEAR(d.head().E0 + d.work(), d.E(), std::fabs(d.E()) * 1e-3);
}

// «Пружина: RK4 против Эйлера»: with RK4 dE stays on zero and the swing keeps its size; with
// Euler the energy grows with every period.
TEST_F(ExamplePromises, SpringKeepsItsEnergyWithRk4AndGainsItWithEuler) {
    Open("spring-rk4-euler");
    Start();
    Steps(20000);
    double most = 0;
    for (const RunRow& r : Rows()) {
        ASSERT_LT(std::fabs(r[kRowDE]), 1e-9);
        most = std::max(most, std::fabs(r[kRowXe]));
    }
    EXPECT_NEAR(most, 1, 1e-9);
    window->findChild<QCheckBox*>("Check1")->setChecked(true);
    Start();
    Steps(3 * 6284);
    const std::vector<RunRow> rows = Rows();
    double before = 0;
    for (int period = 1; period <= 3; ++period) {
        const double e = rows[period * 6283 - 1][kRowDE];
        EXPECT_GT(e, before * 1.5) << period;
        before = e;
    }
}

// «Падение под постоянной силой»: the numerical solution lies on X = F0·T²/(2·m) with RK4; with
// Euler at the step of 1 s the note names, a circle each step, and the scene's stop at
// T = 8 s, the circles lag behind the red curve by F0·T·h/(2·m), 4 m at T = 8 s, which the
// chart's scale shows as a gap of pixels that stays on it once the run has stopped.
TEST_F(ExamplePromises, FreeFallLagsBehindTheExactCurveWithEuler) {
    Open("free-fall");
    Start();
    Steps(2000);
    for (const RunRow& r : Rows())
        ASSERT_NEAR(r[kRowXe], r[kRowT] * r[kRowT] / 2, 1e-12 + r[kRowXe] * 1e-12);
    window->findChild<QCheckBox*>("Check1")->setChecked(true);
    window->findChild<QLineEdit*>("Text18")->setText("1");
    window->findChild<QLineEdit*>("Text15")->setText("1");
    SceneWindow* scene = Scene();
    scene->findChild<QLineEdit*>("StopTime")->setText("8");
    scene->findChild<QCheckBox*>("StopAt")->setChecked(true);
    Click("Command1");
    for (int i = 0; i < 1000 && window->TimerEnabled(); ++i) emit window->timer().tick();
    ASSERT_FALSE(window->TimerEnabled());
    ASSERT_TRUE(messages.empty()) << messages.front();
    // The record gives an Euler step's state at the time it began (the readout's T); the chart
    // draws it at the time it ended, where it is behind the curve by the same distance.
    for (const RunRow& r : Rows()) {
        const double t = r[kRowT] + 1;
        ASSERT_NEAR(t * t / 2 - r[kRowXe], t / 2, 1e-9) << t;
    }
    // On the chart: 0…25 cells across for 0…10 s, -5…5 cells up for X = -40…60 m. In the
    // column of T = 8 s the red curve is above the blue circle by 0.4 cells.
    const QString png = QString::fromStdString(dir.File("chart.png"));
    ASSERT_TRUE(window->SavePicture(2, png));
    const QImage chart(png);
    const int column = static_cast<int>(std::lround(chart.width() * 20.0 / 25));
    const double cell = chart.height() / 10.0;
    auto lowest = [&](const std::function<bool(QRgb)>& hue) {
        int found = -1;
        for (int y = 0; y < chart.height(); ++y)
            if (hue(chart.pixel(column, y))) found = y;
        return found;
    };
    const int red = lowest([](QRgb c) { return qRed(c) > 150 && qGreen(c) < 80 && qBlue(c) < 80; });
    const int blue = lowest(Bluish);
    ASSERT_GE(red, 0);
    ASSERT_GE(blue, 0);
    // The circle's lowest pixel is its radius below its centre.
    EXPECT_GE(blue - red, std::max(8.0, 0.35 * cell));
    EXPECT_LE(blue - red, 0.4 * cell + 4);
    // The readouts as the note says them: X = 28 m, Euler's at T = 8 s where the curve is at
    // 32 m, beside the time its last step began.
    EXPECT_EQ(Box("Text31"), 28);
    EXPECT_EQ(Box("Text10"), 7);
}

// «Квадратичный закон»: the period is about 6.87 s from X0 = 1 m (4·(3/2)^½·B(1/3, 1/2)/3) and
// half that from X0 = 4 m, as the period goes with the swing to the power -1/2.
TEST_F(ExamplePromises, QuadraticLawPeriodDependsOnTheSwing) {
    for (const auto& [r0, period] : {std::pair{"1", 6.87}, std::pair{"4", 6.87 / 2}}) {
        SCOPED_TRACE(r0);
        Open("quadratic-law");
        window->findChild<QLineEdit*>("Text8")->setText(r0);
        Start();
        Steps(13000);
        // The times x falls through zero.
        std::vector<double> crossings;
        const std::vector<RunRow> rows = Rows();
        for (std::size_t i = 1; i < rows.size(); ++i)
            if (rows[i - 1][kRowXe] > 0 && rows[i][kRowXe] <= 0) {
                const double u = rows[i - 1][kRowXe] / (rows[i - 1][kRowXe] - rows[i][kRowXe]);
                crossings.push_back(rows[i - 1][kRowT] + u * (rows[i][kRowT] - rows[i - 1][kRowT]));
            }
        ASSERT_GE(crossings.size(), 2u);
        EXPECT_NEAR(crossings[1] - crossings[0], period, 0.03);
        EXPECT_LT(std::fabs(rows.back()[kRowDE]), window->record().head().E0 * 1e-9);
    }
}

// «Атом водорода»: after the first revolution wT equals wv to four digits, R keeps its size and
// dE stays about 1E-25 J.
TEST_F(ExamplePromises, HydrogenOrbitKeepsItsFrequencyAndRadius) {
    Open("hydrogen-n1");
    Click("Command7");  // the calculator shows wv
    const double wv = window->experiment().state.wv.value();
    Start();
    Steps(2000);
    EXPECT_NEAR(window->experiment().state.wT.value() / wv, 1, 1e-4);
    const double r0 = 1.01755155356081e-10;
    for (const RunRow& r : Rows()) {
        ASSERT_NEAR(r[kRowR], r0, r0 * 1e-6);
        ASSERT_LT(std::fabs(r[kRowDE]), 1e-24);
    }
}

// «Ограничитель шага у протона»: the step shrinks near the proton to about 5E-22 s and comes back
// to 5E-19 s; the energy is kept.
TEST_F(ExamplePromises, StepLimiterShortensTheStepNearTheProton) {
    Open("step-limiter");
    Start();
    double shortest = 1;
    bool back = false;  // the typed step again after the shortest
    Steps(20000, [&] {
        const double h = window->experiment().state.h.value();
        if (h < shortest) back = false;
        shortest = std::min(shortest, h);
        if (shortest < 1e-21 && h == 5e-19) back = true;
    });
    const RunState& s = window->experiment().state;
    EXPECT_EQ(shortest, 5e-22);
    EXPECT_TRUE(back);
    const double e0 = window->record().head().E0;
    EXPECT_LT(std::fabs(s.dE.value()), std::fabs(e0) * 1e-3);
    // Without the limiter the large step gains energy at the proton: the electron flies off.
    window->findChild<QCheckBox*>("Check6")->setChecked(false);
    window->findChild<QLineEdit*>("Text18")->setText("5E-19");
    Start();
    Steps(2000);
    EXPECT_GT(window->record().head().E0 + s.dE.value(), 0);  // no longer bound
    EXPECT_GT(s.R.value(), 1e-9);
}

// A note names the boxes by the captions a student reads, never by their internal names.
TEST(ExampleNotes, NameBoxesByTheirCaptions) {
    const QStringList names = QDir(VELMOT_EXAMPLES_DIR).entryList({"*.velmot"});
    ASSERT_GE(names.size(), 6);
    for (const QString& name : names) {
        QFile file(QString(VELMOT_EXAMPLES_DIR) + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        const QString notes = text.left(text.indexOf("[Velmot]"));
        EXPECT_FALSE(notes.contains(QRegularExpression("Text\\d"))) << name.toStdString();
    }
}

// «Пружина для сравнения методов»: over two periods the slope of each error line is the
// method's order: 1 for Euler and the semi-implicit Euler, 2 for Verlet and RK2, 4 for RK4,
// Yoshida and Gauss–Legendre, about 5 for dopri5. (The hydrogen orbit's comparison has its
// own test with the study's.)
TEST(ExampleStudies, CompareSpringShowsEachMethodsOrder) {
    const SetupReading reading =
        ReadSetupFile(std::string(VELMOT_EXAMPLES_DIR) + "/compare-spring.velmot");
    ASSERT_TRUE(reading.ok());
    StudyOptions options;
    options.steps = StepsOfPeriods(ExamineSetup(reading.setup), kDefaultPeriods).value();
    const StudyResult result = Study(reading.setup, options).Run();
    ASSERT_EQ(result.failure, "");
    int slopes = 0;
    for (std::size_t m = 0; m < options.methods.size(); ++m) {
        const Method method = options.methods[m];
        SCOPED_TRACE(MethodName(method));
        const double order = RowOf(method).order;
        // A fast method's line reaches rounding at the finest steps: its slope is read off
        // the steps before.
        if (!result.slopes[m]) continue;
        EXPECT_NEAR(*result.slopes[m], order, order >= 4 ? 0.5 : 0.15);
        ++slopes;
    }
    EXPECT_GE(slopes, 6);
}

}  // namespace
}  // namespace velmot
