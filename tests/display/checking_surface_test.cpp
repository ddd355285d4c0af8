// The surface of the runs without a window refuses exactly the marks that the window's picture
// boxes refuse, whatever size the screen gives them; and the window has the boxes that the batch
// runs print.
#include "display/checking_surface.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <cmath>
#include <functional>
#include <limits>
#include <set>

#include "batch/batch_run.h"
#include "control/main_window.h"
#include "core/failure.h"
#include "display/picture_box.h"

namespace velmot {
namespace {

bool Fails(const std::function<void()>& mark) {
    try {
        mark();
    } catch (const Failure&) {
        return true;
    }
    return false;
}

struct Picture {
    const char* name;
    PixelSize size;
    float x1, y1, x2, y2;  // the scale the grids set
};
constexpr Picture kPictures[] = {
    {"Picture1", kPicture1Pixels, -5, 5, 5, -5},
    {"Picture2", kPicture2Pixels, 0, 5, 25, -5},
};

// Floats on both sides of where a coordinate's pixel reaches the limit, and the values that
// are no finite float.
std::vector<float> NearTheLimit(float first, double pixelsPerUnit) {
    std::vector<float> values = {
        0, std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::max()};
    for (const double sign : {1.0, -1.0}) {
        // The user coordinate whose pixel lies kMaxPixel from the origin, either way.
        const double edge = sign * PixelMap::kMaxPixel / std::fabs(pixelsPerUnit) + first;
        float v = static_cast<float>(edge);
        for (int i = 0; i < 40; ++i) v = std::nextafter(v, -INFINITY);
        for (int i = 0; i < 80; ++i, v = std::nextafter(v, INFINITY)) values.push_back(v);
    }
    return values;
}

void RefusesWhatTheBoxRefuses(PictureBox& box, const Picture& p) {
    CheckingSurface check(p.size);
    Surface* both[] = {&box, &check};
    for (Surface* s : both) s->SetScale(p.x1, p.y1, p.x2, p.y2);

    const double sx = (p.size.width - 1) / (double(p.x2) - p.x1);
    const double sy = (p.size.height - 1) / (double(p.y2) - p.y1);
    int refused = 0, taken = 0;
    auto same = [&](const char* what, float v, const std::function<void(Surface&)>& mark) {
        const bool boxFails = Fails([&] { mark(box); });
        EXPECT_EQ(Fails([&] { mark(check); }), boxFails) << p.name << " " << what << " " << v;
        (boxFails ? refused : taken) += 1;
    };
    for (const float x : NearTheLimit(p.x1, sx)) {
        same("point x", x, [x](Surface& s) { s.Point(x, 0, 0); });
        same("line end x", x, [x](Surface& s) { s.Line(0, 0, x, 1, 0); });
        same("circle x", x, [x](Surface& s) { s.Circle(x, 0, 1, 0); });
    }
    for (const float y : NearTheLimit(p.y1, sy)) {
        same("point y", y, [y](Surface& s) { s.Point(1, y, 0); });
        same("line start y", y, [y](Surface& s) { s.Line(0, y, 1, 1, 0); });
        same("circle y", y, [y](Surface& s) { s.Circle(1, y, 0.5f, 0); });
    }
    // A radius is measured along x from nothing.
    for (const float r : NearTheLimit(0, sx))
        same("radius", r, [r](Surface& s) { s.Circle(0, 0, r, 0); });
    for (const float c : {p.x1, p.y2, std::numeric_limits<float>::quiet_NaN()})
        same("scale", c, [&](Surface& s) { s.SetScale(p.x1, p.y1, c, p.y2); });
    // Both sides of every limit were met.
    EXPECT_GT(refused, 100) << p.name;
    EXPECT_GT(taken, 100) << p.name;
}

// At the size the window's layout gives them on this screen, and at a size the layout could give
// them on a denser one.
TEST(CheckingSurface, RefusesWhatTheWindowsPicturesRefuse) {
    MainWindow window(std::string{});
    for (const double stretch : {0.0, 2.5}) {
        for (const Picture& p : kPictures) {
            auto& box = *window.findChild<PictureBox*>(p.name);
            if (stretch != 0) box.resize(int(p.size.width * stretch), int(p.size.height * stretch));
            RefusesWhatTheBoxRefuses(box, p);
        }
    }
}

TEST(BatchRun, PrintsTheBoxesTheWindowHas) {
    MainWindow window(std::string{});
    std::set<std::string> windowBoxes, batchBoxes;
    for (const QLineEdit* edit : window.findChildren<QLineEdit*>())
        if (edit->objectName().startsWith("Text"))
            windowBoxes.insert(edit->objectName().toStdString());
    for (const Box box : WindowBoxes()) batchBoxes.insert("Text" + std::to_string(int(box)));
    EXPECT_EQ(batchBoxes, windowBoxes);
}

}  // namespace
}  // namespace velmot
