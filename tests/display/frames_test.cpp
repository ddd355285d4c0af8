#include "display/frames.h"

#include <gtest/gtest.h>

#include <QImage>

#include "core/batch_panel.h"
#include "display/picture_box.h"

namespace velmot {
namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kGridBlack = qRgb(1, 0, 0);  // colour 1
const QRgb kAxisGrey = qRgb(200, 200, 200);

// The two pictures as picture boxes on a white background, ten pixels a unit: the plane
// spans -5..5 on 101 x 101 pixels, the chart 0..25 by -5..5 on 251 x 101.
class PicturePanel : public BatchPanel {
  public:
    PicturePanel() {
        plane.resize(101, 101);
        chart.resize(251, 101);
        plane.Clear();
        chart.Clear();
    }
    Surface& Picture1() override { return plane; }
    Surface& Picture2() override { return chart; }
    PictureBox plane;
    PictureBox chart;
};

// Every pixel of a picture as the grid should leave it: black on the lines, grey on the
// axes, white elsewhere.
void ExpectGrid(const QImage& image, bool (*line)(int x, int y), bool (*axis)(int x, int y)) {
    int wrong = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb want = axis(x, y) ? kAxisGrey : line(x, y) ? kGridBlack : kWhite;
            const QRgb got = image.pixel(x, y) & 0xFFFFFF;
            if (got != (want & 0xFFFFFF) && ++wrong <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << got;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(DrawPlaneGrid, ElevenBlackLinesEachWayAndTheGreyAxesOverWhatIsThere) {
    PicturePanel panel;
    panel.plane.SetScale(-5, 5, 5, -5);
    panel.plane.Point(0.55f, 0.55f, RGB(0, 0, 250));  // an earlier mark, between the lines
    DrawPlaneGrid(panel);
    EXPECT_EQ(panel.plane.image().pixel(56, 44), qRgb(0, 0, 250));  // kept: nothing is cleared
    panel.plane.Point(0.55f, 0.55f, RGB(255, 255, 255));
    ExpectGrid(
        panel.plane.image(), [](int x, int y) { return x % 10 == 0 || y % 10 == 0; },
        [](int x, int y) { return x == 50 || y == 50; });
    // The chart is not touched.
    EXPECT_EQ(panel.chart.image().pixel(20, 50), kWhite);
}

TEST(DrawChartGrid, NineLinesAcrossAndTwelveUpInsideTheBorder) {
    PicturePanel panel;
    DrawChartGrid(panel);
    ExpectGrid(
        panel.chart.image(),
        [](int x, int y) {
            const bool across = y % 10 == 0 && y != 0 && y != 100;  // y = -4 .. 4
            const bool up = x % 20 == 0 && x != 0 && x <= 240;      // x = 2, 4, .. 24
            return across || up;
        },
        [](int, int) { return false; });
    EXPECT_EQ(panel.plane.image().pixel(50, 50), kWhite);
}

}  // namespace
}  // namespace velmot
