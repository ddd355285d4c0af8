// --plot draws the plots window's chart of a batch run, offscreen: the program itself is run.
#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "plots/plot_chart.h"
#include "support/run_program.h"
#include "support/setups.h"
#include "support/temp_dir.h"

namespace velmot {
namespace {

struct Result {
    int status;
    QString err;
};

// Runs the program; `runtimeFolder` false runs it as a root shell, cron or a cluster node
// would, without XDG_RUNTIME_DIR.
Result RunProgram(const QStringList& args, bool runtimeFolder = true) {
    QProcess p;
    p.setProgram(VELMOT_EXECUTABLE);
    p.setArguments(args);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    // No display: the chart must not need one.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    // A runtime folder of its own, so that Qt has nothing to say of a missing one: standard
    // error holds only the program's own messages.
    const QTemporaryDir runtime;
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    if (!runtimeFolder) env.remove("XDG_RUNTIME_DIR");
    p.setProcessEnvironment(env);
    p.start();
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

QString Example(const char* name) {
    return QString(VELMOT_EXAMPLES_DIR) + "/" + name;
}

// The drawing: every text (a title comes in pieces, joined here) and, by stroke colour, the
// number of line pieces drawn in it.
struct Svg {
    QString text;
    std::map<QString, int> segments;
};

Svg ReadSvg(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    Svg svg;
    QStringList strokes{""};
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString stroke = xml.attributes().value("stroke").toString();
            strokes.push_back(stroke.isEmpty() ? strokes.back() : stroke);
            if (xml.name() == u"text") svg.text += xml.readElementText();
            if (xml.name() == u"polyline") {
                const int points = xml.attributes()
                                       .value("points")
                                       .toString()
                                       .split(' ', Qt::SkipEmptyParts)
                                       .size();
                svg.segments[strokes.back()] += points - 1;
            }
            if (xml.isEndElement()) strokes.pop_back();
        } else if (xml.isEndElement()) {
            strokes.pop_back();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return svg;
}

// The hydrogen orbit for 3000 display steps: x and E against t, in the units of the titles,
// each series thinned to the chart's pixels and still following the run.
TEST(PlotCommand, SvgHasTitlesWithUnitsAndThinnedSeries) {
    const testing::TempDir dir;
    const QString svgPath = QString::fromStdString(dir.File("plot.svg"));
    const Result r = RunProgram({"--batch", Example("hydrogen-n1.velmot"), "--steps", "3000",
                                 "--log", QString::fromStdString(dir.File("l.dat")), "--plot",
                                 "t:x,t:E", "--svg", svgPath});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.err.toStdString(), "");  // nothing of the toolkit's
    const Svg svg = ReadSvg(svgPath);
    // The axes: "t, 10⁻¹⁵ с" below, "×10⁻¹²: x, м; E, Дж" beside.
    const QString text = QString(svg.text).remove(QRegularExpression("\\s"));
    EXPECT_TRUE(text.contains(QString::fromUtf8("t,10⁻¹⁵с"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("x,м;E,Дж"))) << text.toStdString();
    // The legend names both.
    EXPECT_TRUE(text.contains(QString::fromUtf8("x,мE,Дж"))) << text.toStdString();
    for (std::size_t i = 0; i < 2; ++i) {
        const QString colour = SeriesColour(i).name();
        const int drawn = svg.segments.count(colour) ? svg.segments.at(colour) : 0;
        // x swings through four periods: far more than a few points; E is a flat line, and
        // either is thinned well below the 3000 rows of the run.
        EXPECT_GT(drawn, i == 0 ? 500 : 1) << colour.toStdString();
        EXPECT_LT(drawn, 3000) << colour.toStdString();
    }
}

// A run longer than the window's run record (1 048 576 display steps) is drawn whole: its time
// axis begins at 0 s, not where the record's last rows began (some 50 s in, the axis from
// 200 s), and its rows are thinned as the run goes, so that the program holds about what a
// short run holds, not the record's 144 MiB.
TEST(PlotCommand, ARunLongerThanTheRecordIsDrawnWhole) {
    const testing::TempDir dir;
    const std::string svg = dir.File("plot.svg");
    const testing::Answer a =
        testing::RunProgram(dir, VELMOT_EXECUTABLE,
                            {"--batch", Example("spring-rk4-euler.velmot").toStdString(), "--steps",
                             "1100000", "--log", dir.File("l.dat"), "--plot", "t:x", "--svg", svg});
    ASSERT_EQ(a.status, 0) << a.err;
    // The X axis's numbers, after the titles: 0, 200, … 1000 s.
    const QString text =
        ReadSvg(QString::fromStdString(svg)).text.remove(QRegularExpression("\\s"));
    EXPECT_TRUE(text.contains(QString::fromUtf8("м0200400600800"))) << text.toStdString();
#if defined(__SANITIZE_ADDRESS__)
    // Under AddressSanitizer freed memory waits in its quarantine and every block carries its
    // shadow, so the peak says nothing of what the program holds: the plain build checks it.
#else
    EXPECT_LT(a.peakKb, 80 * 1024);
#endif
}

// The PNG has pixels of each series' colour.
TEST(PlotCommand, PngShowsEachSeriesInItsColour) {
    const testing::TempDir dir;
    const QString png = QString::fromStdString(dir.File("plot.png"));
    // Without a runtime folder, as a cluster node runs it: the toolkit still says nothing.
    const Result r = RunProgram(
        {"--batch", Example("spring-rk4-euler.velmot"), "--steps", "2000", "--log",
         QString::fromStdString(dir.File("l.dat")), "--plot", "t:x,t:vx,t:Ek", "--png", png},
        false);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.err.toStdString(), "");
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y) | 0xff000000u];
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_GT(counts[SeriesColour(i).rgb()], 100) << SeriesColour(i).name().toStdString();
}

// A run of one display step is drawn as a marker, where a line of one point shows nothing.
TEST(PlotCommand, ALonePointIsDrawnAsAMarker) {
    const testing::TempDir dir;
    { std::ofstream(dir.File("spring.velmot")) << testing::kShownSpringFile; }  // NC = 3
    const QString svgPath = QString::fromStdString(dir.File("plot.svg"));
    const Result r = RunProgram({"--batch", QString::fromStdString(dir.File("spring.velmot")),
                                 "--steps", "3", "--log", QString::fromStdString(dir.File("l.dat")),
                                 "--plot", "t:x", "--svg", svgPath});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    QFile file(svgPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The marker: a circle filled in the series' colour.
    const QString svg = QString::fromUtf8(file.readAll());
    const QRegularExpression marker("<g fill=\"" + SeriesColour(0).name() + "\"[^>]*>\\s*<circle ");
    EXPECT_TRUE(marker.match(svg).hasMatch());
}

// A picture's name that is not UTF-8 (KOI8-R, as a command line may give it) is the file's
// name, byte for byte.
TEST(PlotCommand, PicturesKeepTheNamesBytes) {
    const testing::TempDir dir, answers;
    const std::string png = dir.File("\xEC\xC1\xC2.png"), svg = dir.File("\xEC\xC1\xC2.svg");
    const testing::Answer a = testing::RunProgram(
        answers, VELMOT_EXECUTABLE,
        {"--batch", Example("spring-rk4-euler.velmot").toStdString(), "--steps", "10", "--log",
         dir.File("l.dat"), "--plot", "t:x", "--png", png, "--svg", svg});
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_FALSE(testing::ReadFile(png).empty());
    EXPECT_FALSE(testing::ReadFile(svg).empty());
    // The log and the two pictures, nothing under another name.
    using Entries = std::filesystem::directory_iterator;
    EXPECT_EQ(std::distance(Entries(dir.path()), Entries()), 3);
}

// What cannot be drawn says why and gives status 2; a run that fails is drawn as far as it went.
// What is known before the run (the options, the set-up's mode) refuses it unrun: no log.
TEST(PlotCommand, Refusals) {
    const testing::TempDir dir;
    const QString log = QString::fromStdString(dir.File("l.dat"));
    const QString png = QString::fromStdString(dir.File("p.png"));
    struct Case {
        QStringList args;
        const char* says;
        bool runs;
    } cases[] = {
        {{"--plot", "t:x"}, "--png PATH или --svg PATH", false},
        {{"--png", png}, "нужен --plot", false},
        {{"--plot", "t:nothing", "--png", png}, "«nothing»", false},
        {{"--plot", "t:y", "--png", png},
         "Velmot: --plot: прогон по одной координате не записывает y.",
         false},  // a run in one coordinate
        {{"--plot", "t:x", "--png", dir.File("no/such/folder/p.png").c_str()}, "p.png", true},
    };
    for (const Case& c : cases) {
        QFile::remove(log);
        // In the program's own language, whatever the desktop's.
        const Result r =
            RunProgram(QStringList{"--lang", "ru", "--batch", Example("spring-rk4-euler.velmot"),
                                   "--steps", "10", "--log", log} +
                       c.args);
        EXPECT_EQ(r.status, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
        EXPECT_EQ(QFile::exists(log), c.runs) << c.args.join(' ').toStdString();
        EXPECT_EQ(QFile::exists(png), false) << c.args.join(' ').toStdString();
    }
}

}  // namespace
}  // namespace velmot
