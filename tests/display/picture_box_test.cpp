#include "display/picture_box.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <limits>

#include "display/plotting.h"
#include "support/test_panel.h"

namespace velmot {
namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kErase = qRgb(250, 250, 250);

// A box of the given pixel size, spanning -5..5 both ways.
void Prepare(PictureBox& box, int w, int h) {
    box.resize(w, h);
    box.Clear();
    box.SetScale(-5, 5, 5, -5);
}

int Count(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
    return n;
}

// The bounding box of the pixels of one colour.
QRect Extent(const QImage& image, QRgb colour) {
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour) r |= QRect(x, y, 1, 1);
    return r;
}

// A dark desktop palette leaves the pictures white: on a dark ground the grid of colour 1
// would vanish and every mark erased in the near-white erase colour would leave a white band.
TEST(PictureBox, TheGroundStaysWhiteWhateverThePalette) {
    PictureBox box;
    QPalette dark = box.palette();
    for (const QPalette::ColorRole role :
         {QPalette::Window, QPalette::Base, QPalette::HighlightedText, QPalette::Highlight})
        dark.setColor(role, QColor(30, 30, 30));
    box.setPalette(dark);
    box.resize(30, 20);
    EXPECT_EQ(Count(box.image(), kWhite), 30 * 20);  // the first image, before any Clear
    box.Point(0.5f, 0.5f, RGB(250, 0, 0));
    box.Clear();
    EXPECT_EQ(box.image().size(), QSize(30, 20));
    EXPECT_EQ(box.image().format(), QImage::Format_RGB32);
    EXPECT_EQ(Count(box.image(), kWhite), 30 * 20);
    box.resize(40, 30);  // what a resize adds
    EXPECT_EQ(Count(box.image(), kWhite), 40 * 30);
}

TEST(PictureBox, MarksLandOnTheirPixelsWithYUpwards) {
    PictureBox box;
    Prepare(box, 101, 101);  // ten pixels a unit, the origin at pixel (50, 50)
    box.Point(1, 2, RGB(250, 0, 0));
    EXPECT_EQ(box.image().pixel(60, 30), qRgb(250, 0, 0));
    EXPECT_EQ(box.PixelAt(1, 2), qRgb(250, 0, 0));
    EXPECT_EQ(Count(box.image(), qRgb(250, 0, 0)), 1);

    // Lines at the corner values lie on the box edges.
    box.Line(-5, -5, 5, -5, RGB(0, 0, 250));
    box.Line(-5, -5, -5, 5, RGB(0, 0, 250));
    for (int i = 0; i <= 100; ++i) {
        EXPECT_EQ(box.image().pixel(i, 100), qRgb(0, 0, 250)) << i;
        EXPECT_EQ(box.image().pixel(0, i), qRgb(0, 0, 250)) << i;
    }

    box.Circle(-2, 1, 1, RGB(0, 250, 0));
    const QImage& image = box.image();
    EXPECT_EQ(Extent(image, qRgb(0, 250, 0)), QRect(20, 30, 21, 21));
    for (const QPoint p : {QPoint(40, 40), QPoint(20, 40), QPoint(30, 30), QPoint(30, 50)})
        EXPECT_EQ(image.pixel(p), qRgb(0, 250, 0)) << p.x() << "," << p.y();
    EXPECT_EQ(image.pixel(30, 40), kWhite);  // an outline, not filled

    // With the upper value the smaller one, y grows downwards.
    box.SetScale(-5, -5, 5, 5);
    box.Point(1, 2, RGB(0, 0, 1));
    EXPECT_EQ(box.image().pixel(60, 70), qRgb(0, 0, 1));
}

TEST(PictureBox, ACircleIsRoundOnABoxWhoseUnitsAreWiderThanHigh) {
    PictureBox box;
    Prepare(box, 777, 241);
    box.SetScale(0, 5, 25, -5);
    for (const float r : {0.05f, 1.f}) {
        box.Clear();
        box.Circle(12.5f, 0, r, RGB(0, 0, 250));
        const QRect extent = Extent(box.image(), qRgb(0, 0, 250));
        ASSERT_FALSE(extent.isEmpty()) << r;
        EXPECT_EQ(extent.width(), extent.height()) << r;
        // The radius is measured along x: 776 pixels for 25 units.
        EXPECT_EQ(extent.width(), 2 * std::lround(r * 776 / 25) + 1) << r;
        EXPECT_EQ(extent.center(), box.PixelOf(12.5f, 0)) << r;
    }
}

TEST(PictureBox, TheImageSurvivesARepaintAndAResize) {
    PictureBox box;
    Prepare(box, 101, 101);
    box.Line(-5, 0, 5, 0, RGB(250, 0, 0));
    const QImage before = box.image();
    EXPECT_EQ(box.grab().toImage().convertToFormat(QImage::Format_RGB32), before);
    box.repaint();
    EXPECT_EQ(box.image(), before);

    // Larger: the old content at the top left, background elsewhere; the coordinates span the
    // new size.
    box.resize(201, 151);
    const QImage& grown = box.image();
    ASSERT_EQ(grown.size(), QSize(201, 151));
    EXPECT_EQ(grown.copy(0, 0, 101, 101), before);
    EXPECT_EQ(Count(grown, qRgb(250, 0, 0)), 101);
    EXPECT_EQ(grown.pixel(150, 120), kWhite);
    EXPECT_EQ(box.PixelOf(5, -5), QPoint(200, 150));
    box.Point(0, 0, RGB(0, 0, 250));
    EXPECT_EQ(box.image().pixel(100, 75), qRgb(0, 0, 250));

    // Smaller: cut, not scaled.
    box.resize(60, 60);
    EXPECT_EQ(box.image().copy(0, 0, 60, 60), before.copy(0, 0, 60, 60));
}

TEST(PictureBox, AnUnaddressableCoordinateFailsAndDrawsNothing) {
    PictureBox box;
    Prepare(box, 101, 101);
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float far = 1e5f + 1;  // 1e6 pixels and ten more from the origin's 50
    const QImage before = box.image();
    EXPECT_THROW(box.Point(nan, 0, 1), Failure);
    EXPECT_THROW(box.Point(0, inf, 1), Failure);
    EXPECT_THROW(box.Line(0, 0, -inf, 0, 1), Failure);
    EXPECT_THROW(box.Line(0, 0, far, 0, 1), Failure);
    EXPECT_THROW(box.Line(0, 1e30f, 0, 0, 1), Failure);
    EXPECT_THROW(box.Circle(0, 0, nan, 1), Failure);
    EXPECT_THROW(box.Circle(0, 0, 1e5f + 1, 1), Failure);
    EXPECT_THROW(box.Circle(far, 0, 1, 1), Failure);
    EXPECT_THROW(box.SetScale(1, 5, 1, -5), Failure);
    EXPECT_EQ(box.image(), before);

    // Within the limit a mark outside the box is simply not visible.
    box.Line(-9e4f, 9e4f, 9e4f, 9e4f, 1);
    box.Circle(0, 0, 9e4f, 1);
    box.Point(-6, 0, 1);
    EXPECT_EQ(box.image(), before);
}

// A panel whose pictures are picture boxes, for the plots' pixels.
class BoxPanel : public TestPanel {
  public:
    BoxPanel() {
        Prepare(plane, 201, 201);  // twenty pixels a unit
        Prepare(chart, 251, 101);
        chart.SetScale(0, 5, 25, -5);
    }
    Surface& Picture1() override { return plane; }
    Surface& Picture2() override { return chart; }
    PictureBox plane;
    PictureBox chart;
};

TEST(PictureBox, TheTrackStaysAndUntickingLineRemovesOnlyTheNewestSegment) {
    BoxPanel panel;
    RunState s;
    s.Mx = s.Mt = s.ME = s.MF = 1;
    s.R0 = 1;
    // Start put the electron's memory at its initial place.
    s.PXe = s.PXe0 = -4;
    s.PYe = s.PYe0 = 3;
    s.Ye = 3;
    panel.Tick(Check5);
    for (const double x : {-2.0, 0.0}) {
        s.Xe = x;
        PlotStep2(s, panel);
    }
    const QImage& track = panel.plane.image();
    EXPECT_EQ(track.pixel(panel.plane.PixelOf(-3, 3)), qRgb(250, 0, 0));
    EXPECT_EQ(track.pixel(panel.plane.PixelOf(-1, 3)), qRgb(250, 0, 0));
    EXPECT_EQ(track.pixel(panel.plane.PixelOf(0, 1)), qRgb(0, 250, 0));  // the orbit circle

    panel.Tick(Check5, false);
    s.Xe = 2;
    PlotStep2(s, panel);
    const QImage& after = panel.plane.image();
    EXPECT_EQ(after.pixel(panel.plane.PixelOf(-3, 3)), qRgb(250, 0, 0));
    // The erased segment leaves its faint trace on the white background.
    EXPECT_EQ(after.pixel(panel.plane.PixelOf(-1, 3)), kErase);
    EXPECT_EQ(after.pixel(panel.plane.PixelOf(1, 3)), kWhite);
    EXPECT_EQ(after.pixel(panel.plane.PixelOf(2.1f, 3)), qRgb(0, 0, 250));  // the electron
    EXPECT_EQ(after.pixel(panel.plane.PixelOf(-1.9f, 3)), kErase);          // its old mark
}

TEST(PictureBox, TheOrbitCircleFollowsTheProton) {
    BoxPanel panel;
    RunState s;
    s.Mx = s.Mt = s.ME = s.MF = 1;
    s.R0 = 2;
    s.Xe = 2;
    PlotStep2(s, panel);
    const QImage& first = panel.plane.image();
    EXPECT_EQ(first.pixel(panel.plane.PixelOf(-2, 0)), qRgb(0, 250, 0));
    s.Xp = 1;  // the proton recoils one unit to the right
    s.Xe = 3;
    PlotStep2(s, panel);
    const QImage& moved = panel.plane.image();
    EXPECT_EQ(moved.pixel(panel.plane.PixelOf(-1, 0)), qRgb(0, 250, 0));
    EXPECT_EQ(moved.pixel(panel.plane.PixelOf(1, 2)), qRgb(0, 250, 0));
    // The old circle is painted over in the erase colour where nothing new covers it.
    EXPECT_EQ(moved.pixel(panel.plane.PixelOf(-2, 0)), kErase);
}

}  // namespace
}  // namespace velmot
