#include "scene/scene_view.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "core/units.h"
#include "setup/unit_text.h"

namespace velmot {
namespace {

QString Unit(const char* text) {
    return QCoreApplication::translate(kUnitContext, text);
}

// The arrows' names, as the legend and the check boxes say them.
const char* const kArrowNames[kArrows] = {"v", "Fw", "Fk", "F"};

// A number of an axis already divided by its power of ten.
QString Tick(double value) {
    if (std::fabs(value) < 1e-9) value = 0;
    return QLocale().toString(value, 'g', 4);
}

// The grid line positions of [lo, hi] at multiples of step.
template <typename F>
void EachLine(double lo, double hi, double step, F&& f) {
    if (!(step > 0) || !(hi > lo) || (hi - lo) / step > 200) return;
    for (double v = std::ceil(lo / step) * step; v <= hi + step * 1e-9; v += step) f(v);
}

struct LegendEntry {
    QColor colour;
    QString text;
};

}  // namespace

QColor SceneColours::Arrow(SceneArrow a) {
    switch (a) {
        case kArrowV:
            return {130, 0, 170};
        case kArrowFw:
            return {0, 200, 0};  // the chart's Fw
        case kArrowFk:
            return {230, 120, 0};
        default:
            return {200, 0, 0};
    }
}

QString Short(double value) {
    if (value == 0) return "0";
    const double a = std::fabs(value);
    if (a >= 1e-3 && a < 1e4) return QLocale().toString(value, 'g', 3);
    int exponent = static_cast<int>(std::floor(std::log10(a)));
    double mantissa = value / std::pow(10.0, exponent);
    if (std::fabs(std::round(mantissa * 10) / 10) >= 10) {
        mantissa /= 10;
        ++exponent;
    }
    return QLocale().toString(mantissa, 'f', 1) + "E" + QString::number(exponent);
}

QString WithPrefix(double value, const char* unit) {
    const SiPrefix p = PrefixFor(std::fabs(value));
    const double scaled = value / std::pow(10.0, p.power);
    return QLocale().toString(scaled, 'g', 3) + " " + Unit(p.prefix) + Unit(unit);
}

SceneView::SceneView(const SceneData& data, QWidget* parent) : QWidget(parent), data_(data) {
    setObjectName("SceneView");
    setMinimumSize(480, 360);
    //: The name a screen reader gives the scene's picture.
    setAccessibleName(tr("Сцена движения"));
}

void SceneView::SetArrow(SceneArrow arrow, bool shown) {
    arrows_[arrow] = shown;
    update();
}

void SceneView::SetPace(bool running, bool known, double perSecond) {
    running_ = running;
    paceKnown_ = known;
    pace_ = perSecond;
    update();
}

void SceneView::Follow(std::int64_t nowMs) {
    if (!data_.hasRow()) {
        planeFitted_ = false;
        energy_.Reset();
        update();
        return;
    }
    if (data_.run() != fittedRun_) {
        // A new run is fitted afresh, whatever the last one's ranges were.
        fittedRun_ = data_.run();
        planeFitted_ = false;
        energy_.Reset();
    }
    FitPlane();
    double lo = std::min({data_.Ek(), data_.Ep(), data_.E()});
    double hi = std::max({data_.Ek(), data_.Ep(), data_.E()});
    if (data_.driven()) {
        const double withWork = data_.head().E0 + data_.work();
        lo = std::min({lo, data_.work(), withWork, data_.head().E0});
        hi = std::max({hi, data_.work(), withWork, data_.head().E0});
    }
    energy_.Follow(lo, hi, nowMs);
    update();
}

void SceneView::FitPlane() {
    const PlaneBounds& b = data_.bounds();
    const double midX = (b.xlo + b.xhi) / 2;
    const double spanX = b.xhi - b.xlo;
    const bool two = data_.twoCoordinates();
    const double span = two ? std::max(spanX, b.yhi - b.ylo) : spanX;
    double half = span / 2;
    if (!(half > 0))
        half = std::max(std::fabs(b.xhi), std::fabs(b.yhi)) > 0
                   ? std::max(std::fabs(b.xhi), std::fabs(b.yhi))
                   : 1;
    const bool outside =
        b.xlo < cx_ - hx_ || b.xhi > cx_ + hx_ || (two && (b.ylo < cy_ - hy_ || b.yhi > cy_ + hy_));
    if (!planeFitted_ || outside || half < 0.3 * hx_) {
        // Fitted again only when the run has left the plane shown or fills little of it, so
        // that the grid's labels stay while the body moves.
        gridX_ = NiceStep(half * 2.3 / 8);
        cx_ = std::round(midX / gridX_) * gridX_;
        double reach = std::max(std::fabs(b.xhi - cx_), std::fabs(cx_ - b.xlo));
        if (two) {
            cy_ = std::round((b.ylo + b.yhi) / 2 / gridX_) * gridX_;
            reach = std::max({reach, std::fabs(b.yhi - cy_), std::fabs(cy_ - b.ylo)});
        }
        hx_ = std::max(std::ceil(reach * 1.1 / gridX_), 1.0) * gridX_;
        planeFitted_ = true;
    }
    if (two) {
        hy_ = hx_;
        gridY_ = gridX_;
        return;
    }
    // One coordinate: time runs down the plane, the present at its top.
    const double now = data_.last()[kRowT];
    double spanT = 0;
    if (data_.trailLength() == TrailLength::LastSeconds) spanT = data_.trailSeconds();
    if (data_.trailLength() == TrailLength::WholeRun && !data_.electron().points().empty())
        spanT = now - data_.electron().points().front().t;
    if (!(spanT > 0)) spanT = 1;
    hy_ = spanT / 2 * 1.05;
    cy_ = now - spanT / 2 + spanT * 0.025;
    gridY_ = NiceStep(spanT / 6);
}

SceneView::Layout SceneView::Lay(QRectF area) const {
    const QFontMetricsF fm(font());
    const double line = fm.height() * 1.25;
    Layout l;
    l.header = QRectF(area.left(), area.top(), area.width(), line * 1.4);
    const double legendHeight =
        line * static_cast<double>(LegendLines({1, 1, 1, 1}).size()) + line * 0.4;
    l.legend = QRectF(area.left(), area.bottom() - legendHeight, area.width(), legendHeight);
    const double barsWidth = std::min(260.0, area.width() * 0.3);
    const QRectF rest(area.left(), l.header.bottom(), area.width() - barsWidth,
                      l.legend.top() - l.header.bottom());
    l.bars = QRectF(rest.right(), rest.top(), barsWidth, rest.height());
    // Room for the tick labels left of and under the plane.
    const QRectF inner =
        rest.adjusted(fm.horizontalAdvance("-00.00") + 12, 8, -12, -fm.height() * 2.4);
    if (data_.twoCoordinates()) {
        const double side = std::max(10.0, std::min(inner.width(), inner.height()));
        l.plane = QRectF(inner.left() + (inner.width() - side) / 2, inner.top(), side, side);
    } else {
        l.plane = inner;
    }
    return l;
}

QRectF SceneView::planeRect() const {
    return Lay(QRectF(rect())).plane;
}

QPointF SceneView::Map(QRectF plane, double x, double y) const {
    return {plane.center().x() + (x - cx_) / hx_ * plane.width() / 2,
            plane.center().y() - (y - cy_) / hy_ * plane.height() / 2};
}

QPointF SceneView::ToWidget(double x, double y) const {
    return Map(planeRect(), x, y);
}

void SceneView::paintEvent(QPaintEvent*) {
    QElapsedTimer cost;
    cost.start();
    QPainter painter(this);
    Render(painter, QRectF(rect()));
    painter.end();
    lastPaintMs_ = static_cast<double>(cost.nsecsElapsed()) / 1e6;
}

void SceneView::Render(QPainter& p, QRectF area) const {
    p.save();
    p.setFont(font());
    p.fillRect(area, Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    const Layout l = Lay(area);
    DrawHeader(p, l.header);
    DrawPlane(p, l.plane);
    DrawBars(p, l.bars);
    DrawLegend(p, l.legend, ArrowCells(l.plane));
    p.restore();
}

void SceneView::DrawHeader(QPainter& p, QRectF r) const {
    p.setPen(Qt::black);
    QString text;
    if (!data_.hasRow()) {
        text = tr("Прогона ещё нет: нажмите «Начать» в главном окне.");
    } else {
        //: The scene's clock: the model time of the state shown.
        text = tr("T = %1").arg(WithPrefix(data_.last()[kRowT], kSecond));
        if (!running_)
            //: Beside the scene's clock while the main window's run does not go.
            text += "    " + tr("прогон стоит");
        else if (paceKnown_)
            //: The pace: %1 how many times faster than real time the model runs, %2 the model
            //: time that passes in one second of the clock on the wall.
            text += "    " + tr("темп: × %1 реального времени (%2 за 1 с)")
                                 .arg(Short(pace_), WithPrefix(pace_, kSecond));
    }
    p.drawText(r.adjusted(8, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
}

void SceneView::DrawPlane(QPainter& p, QRectF r) const {
    p.fillRect(r, Qt::white);
    if (!data_.hasRow()) {
        p.setPen(QColor(200, 200, 200));
        p.drawRect(r);
        return;
    }
    const bool two = data_.twoCoordinates();
    const QFontMetricsF fm(p.font());
    const SiPrefix px = PrefixFor(hx_);
    // The grid, its axes through the origin a shade darker, its numbers in the prefix's unit.
    EachLine(cx_ - hx_, cx_ + hx_, gridX_, [&](double v) {
        const double x = Map(r, v, 0).x();
        p.setPen(
            QPen(std::fabs(v) < gridX_ * 1e-9 ? QColor(150, 150, 150) : QColor(225, 225, 225), 1));
        p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
    });
    const SiPrefix py = two ? px : PrefixFor(std::max(std::fabs(cy_ + hy_), hy_));
    EachLine(cy_ - hy_, cy_ + hy_, gridY_, [&](double v) {
        const double y = Map(r, 0, v).y();
        p.setPen(QPen(
            two && std::fabs(v) < gridY_ * 1e-9 ? QColor(150, 150, 150) : QColor(225, 225, 225),
            1));
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    });
    p.setPen(Qt::black);
    for (const TickLabel& t : TickLabels(r, fm))
        p.drawText(t.box, static_cast<int>(t.align), t.text);
    p.setPen(Qt::black);
    p.drawText(QRectF(r.left(), r.bottom() + fm.height() + 2, r.width(), fm.height()),
               Qt::AlignHCenter, AxisTitle("x", Unit(px.prefix) + Unit(kMetre)));
    p.drawText(QRectF(r.left() + 4, r.top() + 2, r.width(), fm.height()), Qt::AlignLeft,
               AxisTitle(two ? "y" : "T", Unit(py.prefix) + Unit(two ? kMetre : kSecond)));

    p.save();
    p.setClipRect(r);
    // The trails first, each on its own, then the bodies and the arrows over them: the marks
    // that move are never drawn into the trail.
    // The proton's in dashes over the electron's, so that both show where they lie together
    // (two equal masses round their centre).
    DrawTrail(p, r, data_.electron(), SceneColours::Electron());
    if (two) DrawTrail(p, r, data_.proton(), SceneColours::Proton());
    const RunRow& row = data_.last();
    if (two) {
        p.setPen(Qt::NoPen);
        p.setBrush(SceneColours::Proton());
        p.drawEllipse(Map(r, row[kRowXp], row[kRowYp]), 6, 6);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(SceneColours::Electron());
    p.drawEllipse(Map(r, row[kRowXe], two ? row[kRowYe] : row[kRowT]), 5, 5);
    p.restore();
    DrawArrows(p, r);
    p.setPen(QColor(150, 150, 150));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
}

std::vector<SceneView::TickLabel> SceneView::TickLabels(QRectF r, const QFontMetricsF& fm) const {
    std::vector<TickLabel> labels;
    if (!data_.hasRow()) return labels;
    const bool two = data_.twoCoordinates();
    const double fx = std::pow(10.0, PrefixFor(hx_).power);
    const double fy = std::pow(
        10.0, (two ? PrefixFor(hx_) : PrefixFor(std::max(std::fabs(cy_ + hy_), hy_))).power);
    // Under the plane, each number centred on its line but kept right of the plane's left edge
    // (where the numbers of y end) and clear of the number before it: a dense grid shows every
    // other one.
    double end = r.left() - 1e9;
    EachLine(cx_ - hx_, cx_ + hx_, gridX_, [&](double v) {
        const QString text = Tick(v / fx);
        const double w = fm.horizontalAdvance(text) + 2;
        const double left = std::max(Map(r, v, 0).x() - w / 2, r.left());
        if (left < end + fm.horizontalAdvance(' ')) return;
        labels.push_back({QRectF(left, r.bottom() + 2, w, fm.height()), text, Qt::AlignHCenter});
        end = left + w;
    });
    // Left of the plane, each number centred on its line but kept above the plane's bottom
    // edge (where the numbers of x begin) and clear of the one below it.
    double top = r.bottom() + 1e9;
    EachLine(cy_ - hy_, cy_ + hy_, gridY_, [&](double v) {
        const QString text = Tick(v / fy);
        const double y = std::min(Map(r, 0, v).y() + fm.height() / 2, r.bottom()) - fm.height();
        if (y + fm.height() > top) return;
        labels.push_back(
            {QRectF(r.left() - 204, y, 200, fm.height()), text, Qt::AlignRight | Qt::AlignVCenter});
        top = y;
    });
    return labels;
}

void SceneView::DrawTrail(QPainter& p, QRectF r, const Trail& trail, QColor colour) const {
    const auto& points = trail.points();
    if (points.empty()) return;
    const bool two = data_.twoCoordinates();
    auto at = [&](const TrailPoint& t) { return Map(r, t.x, two ? t.y : t.t); };
    const RunRow& row = data_.last();
    const QPointF now = two && &trail == &data_.proton()
                            ? Map(r, row[kRowXp], row[kRowYp])
                            : Map(r, row[kRowXe], two ? row[kRowYe] : row[kRowT]);
    // Older parts paler: eight pieces, from a fifth of the colour to the whole of it.
    constexpr int kPieces = 8;
    const std::size_t n = points.size();
    for (int k = 0; k < kPieces; ++k) {
        const std::size_t from = n * static_cast<std::size_t>(k) / kPieces;
        const std::size_t to = n * static_cast<std::size_t>(k + 1) / kPieces;
        if (to <= from) continue;
        QPolygonF line;
        line.reserve(static_cast<qsizetype>(to - from + 2));
        if (from > 0) line << at(points[from - 1]);
        for (std::size_t i = from; i < to; ++i) line << at(points[i]);
        if (k == kPieces - 1) line << now;
        // Faded towards white, not made transparent: a trail drawn over another (the
        // proton's over the electron's) keeps its own colour.
        const double f = 0.2 + 0.8 * (k + 1) / kPieces;
        const QColor c =
            QColor::fromRgbF(1 - f * (1 - colour.redF()), 1 - f * (1 - colour.greenF()),
                             1 - f * (1 - colour.blueF()));
        const bool proton = &trail == &data_.proton();
        // A pen of one pixel: a long trail that crosses itself many times (a spring's swings
        // over a whole run) draws fast, as a wide pen with joins does not.
        // The proton's, wider and dashed, shows round the electron's where they lie together.
        // One pixel of the layout is as many of the device at a higher density.
        const double pixel = p.device() != nullptr ? p.device()->devicePixelRatioF() : 1;
        QPen pen(c, proton ? 2 * pixel : pixel, proton ? Qt::DashLine : Qt::SolidLine, Qt::FlatCap,
                 Qt::MiterJoin);
        pen.setCosmetic(true);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(line);
    }
}

QPointF SceneView::ArrowValue(SceneArrow a) const {
    const RunRow& row = data_.last();
    const bool two = data_.twoCoordinates();
    switch (a) {
        case kArrowV:
            return {row[kRowVXe], two ? row[kRowVYe] : 0};
        case kArrowFw:
            return {row[kRowFw], 0};
        case kArrowFk:
            return {row[kRowFkX], two ? row[kRowFkY] : 0};
        default:
            return {row[kRowFw] + row[kRowFkX], two ? row[kRowFkY] : 0};
    }
}

double SceneView::ArrowCell(SceneArrow a) const {
    // The longest arrow of the run so far is at most two and a half grid cells.
    const double most = a == kArrowV ? data_.maxSpeed() : data_.maxForce();
    return NiceStep(most > 0 ? most / 2.5 : 1);
}

QPointF SceneView::ArrowStart(QRectF r, SceneArrow a) const {
    const bool two = data_.twoCoordinates();
    const RunRow& row = data_.last();
    const QPointF from = Map(r, row[kRowXe], two ? row[kRowYe] : row[kRowT]);
    // In one coordinate the arrows lie along x, one under another.
    return two ? from : from + QPointF(0, 12.0 * (a + 1));
}

QPointF SceneView::ArrowPixels(QRectF r, SceneArrow a, double cell) const {
    const QPointF v = ArrowValue(a);
    const double cellPixels = gridPixels(r);
    return {v.x() / cell * cellPixels, -v.y() / cell * cellPixels};
}

std::array<double, kArrows> SceneView::ArrowCells(QRectF r) const {
    std::array<double, kArrows> cells{};
    for (int i = 0; i < kArrows; ++i) cells[i] = ArrowCell(static_cast<SceneArrow>(i));
    if (!data_.hasRow()) return cells;
    // How many times too long the longest arrow of each unit is for the room the plane leaves
    // it (the speed's, the forces'), a few pixels kept for the arrowhead.
    double over[2] = {1, 1};
    const QRectF room = r.adjusted(3, 3, -3, -3);
    for (int i = 0; i < kArrows; ++i) {
        const auto a = static_cast<SceneArrow>(i);
        if (!arrows_[a]) continue;
        const QPointF start = ArrowStart(r, a), d = ArrowPixels(r, a, cells[a]);
        if (!room.contains(start)) continue;
        double& o = over[a == kArrowV ? 0 : 1];
        if (d.x() > 0) o = std::max(o, d.x() / (room.right() - start.x()));
        if (d.x() < 0) o = std::max(o, -d.x() / (start.x() - room.left()));
        if (d.y() > 0) o = std::max(o, d.y() / (room.bottom() - start.y()));
        if (d.y() < 0) o = std::max(o, -d.y() / (start.y() - room.top()));
    }
    for (int i = 0; i < kArrows; ++i) {
        const double o = over[i == kArrowV ? 0 : 1];
        if (o > 1) cells[i] = NiceStep(cells[i] * o);
    }
    return cells;
}

std::array<SceneView::ArrowShape, kArrows> SceneView::ArrowShapes(QRectF r,
                                                                  const QFontMetricsF& fm) const {
    std::array<ArrowShape, kArrows> shapes{};
    if (!data_.hasRow()) return shapes;
    const std::array<double, kArrows> cells = ArrowCells(r);
    std::vector<QRectF> taken;
    // The resultant first: its name keeps the place beyond its tip; a force that points the
    // same way has its name put beside it instead of over it.
    for (int i : {kArrowF, kArrowV, kArrowFw, kArrowFk}) {
        const auto a = static_cast<SceneArrow>(i);
        const QPointF start = ArrowStart(r, a), d = ArrowPixels(r, a, cells[a]);
        const double length = std::hypot(d.x(), d.y());
        if (!arrows_[a] || length < 1) continue;
        ArrowShape& s = shapes[a];
        s.shown = true;
        s.line = QLineF(start, start + d);
        const QPointF u = d / length, n(-u.y(), u.x());
        const QSizeF size(fm.horizontalAdvance(kArrowNames[a]) + 2, fm.height());
        // Beyond the tip, then to either side of it, further out each time.
        QRectF label;
        for (int k = 0; k < 12; ++k) {
            const double side = k == 0 ? 0 : ((k + 1) / 2) * fm.height() * (k % 2 ? 1 : -1);
            const QPointF centre = s.line.p2() + u * (size.width() / 2 + 4) + n * side;
            label = QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size);
            if (std::none_of(taken.begin(), taken.end(),
                             [&](const QRectF& t) { return t.intersects(label); }))
                break;
        }
        taken.push_back(label);
        s.label = label;
    }
    return shapes;
}

void SceneView::DrawArrows(QPainter& p, QRectF r) const {
    const std::array<ArrowShape, kArrows> shapes = ArrowShapes(r, QFontMetricsF(p.font()));
    for (int i : {kArrowF, kArrowV, kArrowFw, kArrowFk}) {
        const ArrowShape& s = shapes[i];
        if (!s.shown) continue;
        const QColor c = SceneColours::Arrow(static_cast<SceneArrow>(i));
        // The resultant wider, under the others, so that where it is one of the forces (no
        // Fw) both show.
        const bool under = i == kArrowF;
        p.setPen(QPen(c, under ? 5 : 2));
        p.setBrush(c);
        p.drawLine(s.line);
        const QPointF tip = s.line.p2(), u = (tip - s.line.p1()) / s.line.length(),
                      n(-u.y(), u.x());
        const double head = std::min(under ? 13.0 : 9.0, s.line.length() / 2);
        p.drawPolygon(
            QPolygonF{tip, tip - u * head + n * head * 0.45, tip - u * head - n * head * 0.45});
        p.drawText(s.label, Qt::AlignCenter, kArrowNames[i]);
    }
}

void SceneView::DrawBars(QPainter& p, QRectF r) const {
    if (!data_.hasRow()) return;
    const QFontMetricsF fm(p.font());
    const SiPrefix pe = PrefixFor(std::max(std::fabs(energy_.lo()), std::fabs(energy_.hi())));
    const double fe = std::pow(10.0, pe.power);
    const QRectF axis =
        r.adjusted(fm.horizontalAdvance("-000.0") + 10, fm.height() * 1.5, -8, -fm.height() * 2);
    auto y = [&](double e) {
        return axis.bottom() - (e - energy_.lo()) / (energy_.hi() - energy_.lo()) * axis.height();
    };
    p.setPen(Qt::black);
    p.drawText(QRectF(r.left(), r.top(), r.width(), fm.height()), Qt::AlignHCenter,
               AxisTitle("E", Unit(pe.prefix) + Unit(kJoule)));
    EachLine(energy_.lo(), energy_.hi(), energy_.step(), [&](double v) {
        p.setPen(QPen(
            std::fabs(v) < energy_.step() * 1e-9 ? QColor(120, 120, 120) : QColor(225, 225, 225),
            1));
        p.drawLine(QPointF(axis.left(), y(v)), QPointF(axis.right(), y(v)));
        p.setPen(Qt::black);
        p.drawText(
            QRectF(r.left(), y(v) - fm.height() / 2, axis.left() - r.left() - 4, fm.height()),
            Qt::AlignRight | Qt::AlignVCenter, Tick(v / fe));
    });
    struct Bar {
        const char* name;
        double from, to;
        QColor colour;
        double from2 = 0, to2 = 0;  // a second piece stacked on it
        QColor colour2 = {};
    };
    std::vector<Bar> bars{{"Ek", 0, data_.Ek(), SceneColours::Ek()},
                          {"Ep", 0, data_.Ep(), SceneColours::Ep()},
                          {"E", 0, data_.E(), SceneColours::E()}};
    if (data_.driven()) {
        const double e0 = data_.head().E0;
        bars.push_back({"A", 0, data_.work(), SceneColours::Work()});
        bars.push_back(
            {"E0+A", 0, e0, SceneColours::E0(), e0, e0 + data_.work(), SceneColours::Work()});
    }
    const double slot = axis.width() / static_cast<double>(bars.size());
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const Bar& b = bars[i];
        const double left = axis.left() + slot * static_cast<double>(i) + slot * 0.15;
        auto piece = [&](double from, double to, QColor c) {
            p.fillRect(QRectF(QPointF(left, y(std::max(from, to))),
                              QPointF(left + slot * 0.7, y(std::min(from, to)))),
                       c);
        };
        piece(b.from, b.to, b.colour);
        if (b.colour2.isValid()) piece(b.from2, b.to2, b.colour2);
        p.setPen(Qt::black);
        p.drawText(QRectF(left - slot * 0.15, axis.bottom() + 2, slot, fm.height()),
                   Qt::AlignHCenter, b.name);
    }
}

QStringList SceneView::LegendLines() const {
    return LegendLines(ArrowCells(planeRect()));
}

QStringList SceneView::LegendLines(const std::array<double, kArrows>& cells) const {
    QStringList lines;
    if (!data_.hasRow()) return lines;
    const bool two = data_.twoCoordinates();
    QString trail;
    switch (data_.trailLength()) {
        case TrailLength::None:
            trail = tr("без следа");
            break;
        case TrailLength::LastSeconds:
            //: The trail's length, %1 the model time it covers.
            trail = tr("след за последние %1").arg(WithPrefix(data_.trailSeconds(), kSecond));
            break;
        case TrailLength::WholeRun:
            trail = tr("след за весь прогон");
            break;
    }
    if (two)
        //: The scene's legend: the electron's colour and its trail; %1 how long the trail is.
        lines << tr("синий: электрон, %1, старое бледнее; серый пунктир: протон и его след")
                     .arg(trail);
    else
        lines << tr("синий: тело на оси x, %1, время идёт вниз, старое бледнее").arg(trail);
    const char* const meaning[kArrows] = {
        QT_TR_NOOP("фиолетовая стрелка v: скорость %1, 1 клетка = %2"),
        QT_TR_NOOP("зелёная стрелка Fw: внешняя сила %1, 1 клетка = %2"),
        QT_TR_NOOP("оранжевая стрелка Fk: удерживающая сила %1, 1 клетка = %2"),
        QT_TR_NOOP("красная стрелка F = Fw + Fk: равнодействующая %1, 1 клетка = %2"),
    };
    for (int i = 0; i < kArrows; ++i) {
        const auto a = static_cast<SceneArrow>(i);
        if (!arrows_[a]) continue;
        const QPointF v = ArrowValue(a);
        const char* unit = a == kArrowV ? kMetrePerSecond : kNewton;
        lines << tr(meaning[i])
                     .arg(WithPrefix(std::hypot(v.x(), v.y()), unit), WithPrefix(cells[a], unit));
    }
    QString energy = tr("столбики: Ek = %1, Ep = %2, E = E0 + dE = %3")
                         .arg(WithPrefix(data_.Ek(), kJoule), WithPrefix(data_.Ep(), kJoule),
                              WithPrefix(data_.E(), kJoule));
    if (data_.driven())
        //: The work of the external force Fw since Start; E0 + A should equal E.
        energy += tr("; A — работа силы Fw = %1, E0 + A = %2")
                      .arg(WithPrefix(data_.work(), kJoule),
                           WithPrefix(data_.head().E0 + data_.work(), kJoule));
    lines << energy;
    return lines;
}

void SceneView::DrawLegend(QPainter& p, QRectF r, const std::array<double, kArrows>& cells) const {
    const QStringList lines = LegendLines(cells);
    const QFontMetricsF fm(p.font());
    const double line = fm.height() * 1.25;
    // The swatches: the electron's for the trail, each shown arrow's, the kinetic energy's for
    // the bars.
    int arrow = 0, k = 0;
    for (const QString& text : lines) {
        QColor c = SceneColours::Electron();
        if (k > 0 && k < lines.size() - 1) {
            while (arrow < kArrows && !arrows_[arrow]) ++arrow;
            c = SceneColours::Arrow(static_cast<SceneArrow>(arrow++));
        } else if (k > 0) {
            c = SceneColours::Ek();
        }
        const double top = r.top() + line * k + line * 0.2;
        p.fillRect(QRectF(r.left() + 8, top + line * 0.25, 14, line * 0.5), c);
        p.setPen(Qt::black);
        p.drawText(QRectF(r.left() + 28, top, r.width() - 36, line),
                   Qt::AlignLeft | Qt::AlignVCenter, text);
        ++k;
    }
}

}  // namespace velmot
