// The legend strips and the set-up's note as a user, or a screen reader, reads them.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "control/legend_strip.h"
#include "control/main_window.h"
#include "display/picture_box.h"
#include "support/qt_print.h"
#include "support/window_fixture.h"

namespace velmot {
namespace {

class LegendStripTest : public testing::WindowTest {
  protected:
    void SetUp() override {
        OpenWindow();
        window->show();
    }
    // What a screen reader reads of a strip.
    QString Read(const char* strip) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(Find(strip));
        EXPECT_NE(a, nullptr);
        return a != nullptr ? a->text(QAccessible::Name) : QString();
    }
    QString Number(double v) { return LegendNumber(v, window->Locale()); }
};

TEST_F(LegendStripTest, SaysTheScalesOfEachStartAndOfEveryStep) {
    // One coordinate, the spring pushed by F0 = 1.5 N: MF is 2 F0.
    MouseClick("Option9");
    Type("Text5", "1.5");
    Type("Text8", "1");
    Type("Text16", "1");
    Type("Text18", "0.01");
    Type("Text12", "2");
    Type("Text22", "5");
    Type("Text11", "4");
    MouseClick("Command1");
    MouseClick("Command2");  // the steps go one by one from here
    ASSERT_TRUE(messages.empty());
    EXPECT_EQ(Read("ChartLegend"),
              QString::fromUtf8("синий: X, 1 см = 2 м; красный: dE, 1 см = 5 Дж; зелёный: Fw на "
                                "\u22124 см, 1 см = 3 Н; время: 1 см = 4 с; все кривые сдвинуты "
                                "на dY = 0 см"));
    EXPECT_EQ(Read("PlaneLegend"), QString::fromUtf8("Плоскость: 1 см = 2 м"));

    // Scales typed during the run count from the next step on, as the pictures take them.
    Type("Text11", "0.125");
    Type("Text12", "0.5");
    Type("Text19", "-1.5");
    EXPECT_TRUE(Read("ChartLegend").contains(QString::fromUtf8("1 см = 4 с")));
    MouseClick("Command10");
    EXPECT_EQ(Read("ChartLegend"),
              QString::fromUtf8("синий: X, 1 см = 0.5 м; красный: dE, 1 см = 5 Дж; зелёный: Fw "
                                "на \u22124 см, 1 см = 3 Н; время: 1 см = 0.125 с; все кривые "
                                "сдвинуты на dY = -1.5 см"));
    EXPECT_EQ(Read("PlaneLegend"), QString::fromUtf8("Плоскость: 1 см = 0.5 м"));

    // F=0: circles over the exact motion and its force that Start draws for the first sweep.
    MouseClick("Option8");
    EXPECT_TRUE(Read("ChartLegend")
                    .startsWith(QString::fromUtf8("синий: X, кружки, 1 см = 0.5 м; красный: "
                                                  "точное X (первая развёртка), 1 см = 0.5 м; "
                                                  "зелёный: Fw (первая развёртка) на \u22124 см")));

    // Two coordinates: the distance, the energy 3 cm up; Start sets Mx so that the orbit lies
    // 3 cm from the centre, and the strips say the Mx that Start set.
    MouseClick("Option2");
    MouseClick("Option10");
    MouseClick("Command7");
    MouseClick("Command1");
    MouseClick("Command2");
    ASSERT_TRUE(messages.empty()) << messages.front();
    const QString Mx = Number(window->experiment().state.Mx.value());
    EXPECT_EQ(Find<QLineEdit>("Text12")->text().left(6), Mx.left(6));
    EXPECT_EQ(Read("ChartLegend"),
              QString::fromUtf8("синий: R, 1 см = %1 м; красный: dE на +3 см, 1 см = 5 Дж; "
                                "зелёный: Fw на \u22124 см, 1 см = 3 Н; время: 1 см = 0.125 с; "
                                "все кривые сдвинуты на dY = -1.5 см")
                  .arg(Mx));
    EXPECT_EQ(Read("PlaneLegend"), QString::fromUtf8("Плоскость: 1 см = %1 м").arg(Mx));
}

// Before the first Start the strips say the scales the boxes give it, as they are typed: in
// two coordinates the Mx that Start will set from R0, and what Start then sets, unchanged.
TEST_F(LegendStripTest, BeforeTheFirstStartTheStripsSayTheScalesToCome) {
    EXPECT_EQ(Read("ChartLegend"),
              QString::fromUtf8("синий: X, кружки, 1 см = 10 м; красный: точное X (первая "
                                "развёртка), 1 см = 10 м; зелёный: Fw (первая развёртка) на "
                                "\u22124 см, 1 см = 1 Н; "
                                "время: 1 см = 5E-16 с; все кривые сдвинуты на dY = 0 см"));
    EXPECT_EQ(Read("PlaneLegend"), QString::fromUtf8("Плоскость: 1 см = 10 м"));

    MouseClick("Option9");
    Type("Text5", "1.5");
    Type("Text6", "1");
    Type("Text11", "4");
    Type("Text19", "-0.5");
    Type("Text22", "5");
    EXPECT_EQ(Read("ChartLegend"),
              QString::fromUtf8("синий: X, 1 см = 10 м; красный: dE, 1 см = 5 Дж; зелёный: Fw на "
                                "\u22124 см, 1 см = 30 Н; время: 1 см = 4 с; все кривые сдвинуты "
                                "на dY = -0.5 см"));

    // A box that does not read as a number leaves the scales' names, as Start would fail.
    Type("Text11", "x");
    EXPECT_TRUE(Read("ChartLegend").contains(QString::fromUtf8("время: 1 см = Mt с")));
    Type("Text11", "4");

    MouseClick("Option2");
    MouseClick("Option10");
    MouseClick("Command7");  // the calculator's orbit: R0 in Text8
    const QString before = Read("ChartLegend"), plane = Read("PlaneLegend");
    EXPECT_TRUE(before.startsWith(QString::fromUtf8("синий: R, 1 см = ")));
    MouseClick("Command1");
    MouseClick("Command2");
    ASSERT_TRUE(messages.empty()) << messages.front();
    EXPECT_EQ(Read("PlaneLegend"), QString::fromUtf8("Плоскость: 1 см = %1 м")
                                       .arg(Number(window->experiment().state.Mx.value())));
    EXPECT_EQ(Read("ChartLegend"), before);
    EXPECT_EQ(Read("PlaneLegend"), plane);

    // From then on the strips say the pictures' scales: typing after Stop changes nothing.
    Type("Text11", "2");
    EXPECT_EQ(Read("ChartLegend"), before);
}

// Six significant digits in the locale's decimal separator, the exponent as the boxes write it.
TEST(LegendNumber, AsTheBoxesWriteNumbers) {
    const NumberLocale comma{",", "\xC2\xA0"};
    const std::pair<double, const char*> cases[] = {
        {2, "2"},        {0.125, "0,125"}, {3.3918386666666667e-11, "3,39184E-11"},
        {1e20, "1E+20"}, {-1.5, "-1,5"},   {123456789, "1,23457E+8"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(LegendNumber(value, comma), text) << value;
}

// The saved chart's axes: the model time at the vertical grid lines, from the present sweep's
// beginning on, the first trace's metres at the horizontal ones with dY taken off; without
// scales the window's own labels.
TEST(ChartAxes, InThePhysicalUnitsOfTheScales) {
    RunState s;
    s.Mt = 4;
    s.Mx = 2;
    s.dY = -1.5;
    const NumberLocale point{".", ","};
    const ChartAxes one = MakeChartAxes(MakeLegend(s, false, false, true), point, 0);
    EXPECT_EQ(one.timeTitle, "T, с");
    EXPECT_EQ(one.times, QStringList({"0", "8", "16", "24", "32", "40", "48", "56", "64", "72",
                                      "80", "88", "96"}));
    EXPECT_EQ(one.heightTitle, "X, м");
    EXPECT_EQ(one.heights, QStringList({"11", "9", "7", "5", "3", "1", "-1", "-3", "-5"}));

    // The second sweep of 100 s, begun when T and Tchart parted by a rounding.
    const ChartAxes second =
        MakeChartAxes(MakeLegend(s, false, false, true), point, 100.00000000002502);
    EXPECT_EQ(second.times.front() + " " + second.times[1] + " " + second.times.back(),
              "100 108 196");
    // Late in a long run as many digits as keep the lines apart.
    const ChartAxes late = MakeChartAxes(MakeLegend(s, false, false, true), point, 4e7);
    ASSERT_EQ(late.times.size(), 13);
    EXPECT_EQ(late.times.front() + " " + late.times[1] + " " + late.times.back(),
              "40000000 40000008 40000096");

    s.Mt = 0.1;
    const ChartAxes two = MakeChartAxes(MakeLegend(s, true, false, true), point, 0);
    EXPECT_EQ(two.heightTitle, "R, м");
    EXPECT_EQ(two.times[3], "0.6");  // 6 × 0.1, not 0.6000000000000001

    const ChartAxes before = MakeChartAxes(MakeLegend(s, false, false, false), point, 0);
    EXPECT_EQ(before.timeTitle, "T/Mt, см");
    EXPECT_EQ(before.times.front() + " " + before.times.back(), "0 24");
    EXPECT_EQ(before.heights.front() + " " + before.heights.back(), "4 -4");
}

// «Сохранить график…» writes the retained chart unchanged inside a picture that adds its axis
// labels, left of and under it, and the legend's swatches in the traces' colours below.
TEST_F(LegendStripTest, TheSavedChartHoldsThePictureItsLabelsAndItsLegend) {
    ASSERT_TRUE(window->OpenSetup(VELMOT_EXAMPLES_DIR "/driven-resonance.velmot"));
    MouseClick("Command1");
    for (int i = 0; i < 200; ++i) MouseClick("Command10");
    const QString file = QString::fromStdString(dir.File("chart.png"));
    ASSERT_TRUE(window->SaveChart(file));
    ASSERT_TRUE(messages.empty());
    const QImage saved = QImage(file).convertToFormat(QImage::Format_RGB32);
    const QImage chart =
        Find<PictureBox>("Picture2")->image().convertToFormat(QImage::Format_RGB32);
    ASSERT_GT(saved.width(), chart.width());
    ASSERT_GT(saved.height(), chart.height());

    QRect place;
    for (int y = 0; y <= saved.height() - chart.height() && place.isNull(); ++y)
        for (int x = 0; x <= saved.width() - chart.width() && place.isNull(); ++x)
            if (saved.copy(x, y, chart.width(), chart.height()) == chart)
                place = QRect(x, y, chart.width(), chart.height());
    ASSERT_FALSE(place.isNull()) << "the chart is not in the saved picture as retained";

    auto inked = [&](const QRect& area, QRgb colour) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += (saved.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
        return n;
    };
    const QRect left(0, place.top(), place.left(), place.height());
    const QRect under(0, place.bottom() + 1, saved.width(), saved.height() - place.bottom() - 1);
    EXPECT_GT(left.width() * left.height() - inked(left, qRgb(255, 255, 255)), 0);
    EXPECT_GT(under.width() * under.height() - inked(under, qRgb(255, 255, 255)), 0);
    for (QRgb trace : {qRgb(0, 0, 250), qRgb(250, 0, 0), qRgb(0, 200, 0)})
        EXPECT_GT(inked(under, trace), 4) << std::hex << trace;
    // The heights are the blue trace's: its swatch beside their title, over the chart.
    const QRect over(0, 0, place.left(), place.top());
    EXPECT_GT(inked(over, qRgb(0, 0, 250)), 4);
    EXPECT_EQ(inked(over, qRgb(250, 0, 0)) + inked(over, qRgb(0, 200, 0)), 0);
}

// An example's note shows under the chart for the whole run, and the title names its file; a
// set-up saved from the window keeps the note, one written from the defaults has none.
TEST_F(LegendStripTest, TheSetUpsNoteStaysInViewAndTheTitleNamesItsFile) {
    ASSERT_TRUE(window->OpenSetup(VELMOT_EXAMPLES_DIR "/driven-resonance.velmot"));
    EXPECT_TRUE(window->windowTitle().contains("driven-resonance.velmot"));
    const QString note = Read("SetupNote");
    EXPECT_TRUE(note.startsWith(QString::fromUtf8("Вынужденные колебания в резонансе\nСмотрите:")))
        << qPrintable(note);
    MouseClick("Command1");
    for (int i = 0; i < 20; ++i) MouseClick("Command10");
    EXPECT_EQ(Read("SetupNote"), note);
    const QLabel* shown = Find<QLabel>("SetupNote");
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->text(), note);

    const QString saved = QString::fromStdString(dir.File("mine.velmot"));
    ASSERT_TRUE(window->SaveSetup(saved));
    EXPECT_TRUE(window->windowTitle().contains("mine.velmot"));
    ASSERT_TRUE(window->OpenSetup(saved));
    EXPECT_EQ(Read("SetupNote"), note);
    EXPECT_EQ(shown->text(), note);

    MainWindow fresh(dir.File("Fresh.dat"));
    const QString plain = QString::fromStdString(dir.File("plain.velmot"));
    ASSERT_TRUE(fresh.SaveSetup(plain));
    ASSERT_TRUE(window->OpenSetup(plain));
    EXPECT_EQ(Read("SetupNote"), QString());
}

// A note longer than its strip shows whole lines up to "…"; the tooltip and a screen reader
// have it whole.
TEST_F(LegendStripTest, ALongNoteEndsWhereItsStripDoes) {
    std::ifstream example(VELMOT_EXAMPLES_DIR "/driven-resonance.velmot");
    std::string section((std::istreambuf_iterator<char>(example)), {});
    section = section.substr(section.find("[Velmot]"));
    std::string note = "Раскачка";
    for (int i = 1; i <= 8; ++i)
        note += "\nСтрока " + std::to_string(i) +
                ": что смотреть и зачем, длинная строка заметки, "
                "чтобы занять под графиком место шире окна и не одну строку.";
    const std::string path = dir.File("long.velmot");
    std::ofstream file(path);
    std::string comments = note;
    for (std::size_t at = 0; at != std::string::npos; at = comments.find('\n', at + 3))
        comments.insert(at == 0 ? 0 : at + 1, "; ");
    file << comments << "\n" << section;
    file.close();

    ASSERT_TRUE(window->OpenSetup(QString::fromStdString(path)));
    const QLabel* strip = Find<QLabel>("SetupNote");
    const QString whole = QString::fromStdString(note);
    ASSERT_EQ(Read("SetupNote"), whole);
    EXPECT_EQ(strip->toolTip(), whole);
    EXPECT_LE(strip->heightForWidth(strip->width()), strip->height());
    EXPECT_TRUE(strip->text().endsWith(QChar(0x2026)));
    EXPECT_TRUE(whole.startsWith(strip->text().chopped(1)));
    EXPECT_GT(strip->text().size(), 40);

    // A note that fits is shown as it is, with no tooltip.
    ASSERT_TRUE(window->OpenSetup(VELMOT_EXAMPLES_DIR "/driven-resonance.velmot"));
    EXPECT_EQ(strip->text(), Read("SetupNote"));
    EXPECT_TRUE(strip->toolTip().isEmpty());
}

// A set-up opened over a stopped run: the strips name the new mode's quantities with the new
// set-up's scales, as the next Start's, never the old run's scales; once the run goes on or
// starts again they are the chart's again. The saved chart keeps the axes of the traces drawn.
TEST_F(LegendStripTest, AfterASetUpOpenedOverARunTheStripsSayTheNextStartsScales) {
    ASSERT_TRUE(window->OpenSetup(VELMOT_EXAMPLES_DIR "/driven-resonance.velmot"));
    MouseClick("Command1");
    for (int i = 0; i < 50; ++i) MouseClick("Command10");
    // As «Примеры» opens it: a handler of the window.
    window->Handle([this] { window->OpenSetup(VELMOT_EXAMPLES_DIR "/hydrogen-n1.velmot"); });
    const QString strip = Read("ChartLegend");
    EXPECT_TRUE(strip.startsWith(QString::fromUtf8("синий: R, 1 см = 3.39184E-11 м")))
        << qPrintable(strip);
    EXPECT_FALSE(strip.contains(QString::fromUtf8("1 см = 2 м"))) << qPrintable(strip);
    EXPECT_TRUE(strip.endsWith(QString::fromUtf8(" — для следующего «Начать»")));
    EXPECT_EQ(Read("PlaneLegend"), QString::fromUtf8("Плоскость: 1 см = 3.39184E-11 м"));

    // «Сохранить график…» labels the driven spring's traces it holds: X in metres at 2 m a cm.
    const QString file = QString::fromStdString(dir.File("chart.png"));
    ASSERT_TRUE(window->SaveChart(file));
    EXPECT_TRUE(messages.empty());

    Type("Text11", "1E-15");  // typed before the next Start: the strips follow
    EXPECT_TRUE(Read("ChartLegend").contains(QString::fromUtf8("время: 1 см = 1E-15 с")));
    MouseClick("Command1");  // the hydrogen orbit's own run
    EXPECT_FALSE(Read("ChartLegend").contains(QString::fromUtf8("следующего")));
    EXPECT_TRUE(Read("ChartLegend").startsWith(QString::fromUtf8("синий: R, 1 см = ")));
}

// The saved chart gives every trace its values in its own quantity and unit: X (or R) left of
// the chart, dE and Fw each in a column of its own right of it.
TEST(ChartAxes, EachTraceHasItsOwnColumn) {
    RunState s;
    s.Mt = 4;
    s.Mx = 2;
    s.ME = 5;
    s.MF = 0.2;
    s.dY = 0;
    const NumberLocale point{".", ","};
    const ChartAxes axes = MakeChartAxes(MakeLegend(s, false, false, true), point, 0);
    EXPECT_EQ(axes.heightTitle, QString::fromUtf8("X, м"));
    ASSERT_EQ(axes.others.size(), 2u);
    EXPECT_EQ(axes.others[0].title, QString::fromUtf8("dE, Дж"));
    EXPECT_EQ(axes.others[0].labels.front() + " " + axes.others[0].labels.back(), "20 -20");
    EXPECT_EQ(axes.others[1].title, QString::fromUtf8("Fw, Н"));
    // Fw is drawn 4 cm below the middle line: the line 4 cm up is 8 cm of force above it.
    EXPECT_EQ(axes.others[1].labels.front() + " " + axes.others[1].labels.back(), "1.6 0");
    EXPECT_TRUE(MakeChartAxes(MakeLegend(s, false, false, false), point, 0).others.empty());
}

}  // namespace
}  // namespace velmot
