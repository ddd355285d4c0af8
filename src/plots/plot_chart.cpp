#include "plots/plot_chart.h"

#include <QCoreApplication>
#include <QList>
#include <QPointF>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QLogValueAxis>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/units.h"
#include "plots/curve_layer.h"
#include "setup/unit_text.h"

namespace velmot {
namespace {

// A range with room around it, so that no line runs along the frame; a single value gets a
// span of its own.
ValueRange Padded(ValueRange r, bool log) {
    if (!r.valid) return log ? ValueRange{1, 10, true} : ValueRange{0, 1, true};
    if (log) {
        if (r.hi <= r.lo) return {r.lo / 2, r.hi * 2, true};
        const double f = std::pow(r.hi / r.lo, 0.03);
        return {r.lo / f, r.hi * f, true};
    }
    if (r.hi <= r.lo) {
        const double d = r.lo != 0 ? std::fabs(r.lo) * 0.1 : 1;
        return {r.lo - d, r.hi + d, true};
    }
    const double d = (r.hi - r.lo) * 0.03;
    return {r.lo - d, r.hi + d, true};
}

// The range an axis keeps while a run goes on: the one it shows, as long as the data stay
// inside it and fill most of it. Otherwise the padded range of the data, with a quarter of
// their span more beyond each edge that the data passed, so that a growing run moves the axes
// (and their labels, which take most of a chart's drawing) now and then instead of at every
// refresh.
ValueRange Following(ValueRange shown, ValueRange data, ValueRange padded, bool log) {
    if (!shown.valid || !data.valid) return padded;
    auto to = [log](double v) { return log ? std::log10(v) : v; };
    auto from = [log](double v) { return log ? std::pow(10.0, v) : v; };
    const double slo = to(shown.lo), shi = to(shown.hi), plo = to(padded.lo), phi = to(padded.hi);
    const double span = phi - plo;
    const bool below = to(data.lo)<slo, above = to(data.hi)> shi;
    if (!(span > 0)) return padded;
    if (!below && !above && shi - slo <= 2 * span) return shown;
    return {from(below ? plo - span / 4 : plo), from(above ? phi + span / 4 : phi), true};
}

// Whether X and every Y are coordinates of the plane: drawn in one scale, a circular orbit is
// round.
bool InThePlane(const PlotChoice& choice) {
    auto plane = [](Quantity q) {
        return q == Quantity::x || q == Quantity::y || q == Quantity::xp || q == Quantity::yp;
    };
    return plane(choice.x) && !choice.ys.empty() &&
           std::all_of(choice.ys.begin(), choice.ys.end(), plane);
}

// Widens one range about its middle so that a pixel is as long along x as along y.
void OneScale(ValueRange& x, ValueRange& y, QSizeF area) {
    if (area.width() < 1 || area.height() < 1) return;
    const double perPixel = std::max((x.hi - x.lo) / area.width(), (y.hi - y.lo) / area.height());
    auto widen = [perPixel](ValueRange& r, double pixels) {
        const double middle = (r.lo + r.hi) / 2, half = perPixel * pixels / 2;
        r = {middle - half, middle + half, true};
    };
    widen(x, area.width());
    widen(y, area.height());
}

// "10⁻¹⁵", the factor of an axis's numbers.
QString PowerOfTen(int power) {
    static const char16_t* digits = u"⁰¹²³⁴⁵⁶⁷⁸⁹";
    QString text = "10";
    if (power < 0) text += QChar(u'⁻');
    for (const QChar c : QString::number(std::abs(power))) text += QChar(digits[c.digitValue()]);
    return text;
}

// The power of ten, a multiple of three, that brings the larger end of a range near 1; none
// for numbers that read well as they are.
int PowerFor(ValueRange r) {
    const double m = std::max(std::fabs(r.lo), std::fabs(r.hi));
    if (!r.valid || m == 0 || (m >= 1e-2 && m < 1e4)) return 0;
    return 3 * static_cast<int>(std::floor(std::log10(m) / 3));
}

// The power of an axis's numbers; on a logarithmic axis only one that leaves both its ends
// numbers it can take.
int AxisPower(ValueRange r, bool log) {
    const int power = PowerFor(r);
    if (log && !std::isnormal(r.lo * std::pow(10.0, -power))) return 0;
    return power;
}

// Whether a value can be drawn on an axis: finite, and above 0 on a logarithmic one.
bool Drawable(double v, bool log) {
    return std::isfinite(v) && (!log || v > 0);
}

QAbstractAxis* MakeAxis(bool log) {
    if (log) {
        auto* a = new QLogValueAxis;
        a->setLabelFormat("%.3g");
        a->setBase(10);
        a->setMinorTickCount(-1);
        return a;
    }
    auto* a = new QValueAxis;
    a->setLabelFormat("%.6g");
    a->setTickType(QValueAxis::TicksDynamic);
    // Ticks on multiples of the interval, zero among them.
    a->setTickAnchor(0);
    return a;
}

// Sets the range (in the axis's numbers) with ticks on round numbers, about eight of them. The
// axis makes a label for every tick at once: a wide range is never given the narrow interval
// of the one before (a thousand labels, some 50 ms), nor a fine interval the wide range.
void SetRange(QAbstractAxis* axis, double lo, double hi) {
    auto* value = qobject_cast<QValueAxis*>(axis);
    if (value == nullptr) {
        axis->setRange(lo, hi);
        return;
    }
    const double raw = (hi - lo) / 8;
    const double magnitude = std::pow(10, std::floor(std::log10(raw)));
    double step = magnitude;
    for (const double m : {1.0, 2.0, 5.0, 10.0}) {
        step = m * magnitude;
        if (step >= raw) break;
    }
    if (!std::isfinite(step) || step <= 0) {
        value->setRange(lo, hi);
        return;
    }
    if (step >= value->tickInterval()) {
        value->setTickInterval(step);
        value->setRange(lo, hi);
    } else {
        value->setRange(lo, hi);
        value->setTickInterval(step);
    }
}

double Lower(const QAbstractAxis* axis) {
    if (auto* v = qobject_cast<const QValueAxis*>(axis)) return v->min();
    return static_cast<const QLogValueAxis*>(axis)->min();
}
double Upper(const QAbstractAxis* axis) {
    if (auto* v = qobject_cast<const QValueAxis*>(axis)) return v->max();
    return static_cast<const QLogValueAxis*>(axis)->max();
}

}  // namespace

// The series' lines, and those of a series dense with a long run's swings.
constexpr double kPenWidth = 1.5, kDensePenWidth = 1.0;

QColor SeriesColour(std::size_t i) {
    // Told apart also by readers who do not see red against green.
    static const QColor colours[] = {QColor(0, 90, 200),  QColor(210, 40, 30),  QColor(0, 150, 60),
                                     QColor(230, 130, 0), QColor(130, 50, 170), QColor(0, 160, 170),
                                     QColor(120, 80, 30), QColor(200, 50, 150)};
    return colours[i % std::size(colours)];
}

QString QuantityTitle(Quantity q, int power) {
    const QuantityInfo& info = Info(q);
    QString title = QString::fromUtf8(info.key);
    const QString unit =
        info.unit[0] == '\0' ? QString() : QCoreApplication::translate(kUnitContext, info.unit);
    if (power != 0) return AxisTitle(title, PowerOfTen(power) + (unit.isEmpty() ? "" : " " + unit));
    return AxisTitle(title, unit);
}

PlotChart::PlotChart() : chart_(new QChart) {
    chart_->legend()->setAlignment(Qt::AlignBottom);
    chart_->setMargins(QMargins(4, 4, 4, 4));
}

void PlotChart::Choose(const PlotChoice& choice, bool logX, bool logY) {
    choice_ = choice;
    logX_ = logX;
    logY_ = logY;
    zoomed_ = false;
    drawing_ = true;
    chart_->removeAllSeries();
    series_.clear();
    thinned_.clear();
    pending_.clear();
    more_.clear();
    for (QAbstractAxis* axis : chart_->axes()) {
        chart_->removeAxis(axis);
        delete axis;
    }
    powerX_ = powerY_ = 0;
    ranged_ = false;
    axisX_ = MakeAxis(logX);
    axisY_ = MakeAxis(logY);
    SetTitles();
    chart_->addAxis(axisX_, Qt::AlignBottom);
    chart_->addAxis(axisY_, Qt::AlignLeft);
    // A range the chart did not set itself is the user's zoom or move; its ticks follow it.
    for (QAbstractAxis* axis : {axisX_, axisY_}) {
        auto changed = [this, axis] {
            if (drawing_) return;
            zoomed_ = true;
            drawing_ = true;
            SetRange(axis, Lower(axis), Upper(axis));
            drawing_ = false;
            if (onUserRange) onUserRange();
        };
        if (auto* v = qobject_cast<QValueAxis*>(axis))
            QObject::connect(v, &QValueAxis::rangeChanged, chart_, changed);
        else
            QObject::connect(static_cast<QLogValueAxis*>(axis), &QLogValueAxis::rangeChanged,
                             chart_, changed);
    }
    for (std::size_t i = 0; i < choice.ys.size(); ++i) {
        // A section is points, one each period of the drive, not a curve through them.
        QXYSeries* series = nullptr;
        if (choice.section) {
            auto* dots = new QScatterSeries;
            dots->setMarkerSize(5);
            dots->setColor(SeriesColour(i));
            series = dots;
        } else {
            series = new QLineSeries;
        }
        series->setName(QuantityTitle(choice.ys[i]));
        QPen pen(SeriesColour(i));
        pen.setWidthF(kPenWidth);
        series->setPen(pen);
        chart_->addSeries(series);
        series->attachAxis(axisX_);
        series->attachAxis(axisY_);
        series_.push_back(series);
    }
    chart_->legend()->setVisible(!series_.empty());
    drawing_ = false;
    PaintOffTheLoop(wantOffTheLoop_);
}

void PlotChart::SetTitles() {
    axisX_->setTitleText(QuantityTitle(choice_.x, powerX_));
    if (choice_.ys.size() == 1) {
        axisY_->setTitleText(QuantityTitle(choice_.ys[0], powerY_));
        return;
    }
    QStringList titles;
    for (const Quantity y : choice_.ys) titles << QuantityTitle(y);
    QString text = titles.join("; ");
    if (powerY_ != 0) text = "×" + PowerOfTen(powerY_) + ": " + text;
    axisY_->setTitleText(text);
}

void PlotChart::SetRanges(const PlotData& data, bool tight) {
    const ValueRange dataX = data.range(0, logX_);
    ValueRange dataY;
    for (std::size_t i = 0; i < series_.size() && i < data.choice().ys.size(); ++i) {
        const ValueRange r = data.range(i + 1, logY_);
        if (!r.valid) continue;
        dataY =
            dataY.valid ? ValueRange{std::min(dataY.lo, r.lo), std::max(dataY.hi, r.hi), true} : r;
    }
    ValueRange x = Padded(dataX, logX_), y = Padded(dataY, logY_);
    tight_ = tight || !ranged_;
    if (!tight_) {
        const PixelFrame shown = Frame();
        x = Following({shown.x0, shown.x1, true}, dataX, x, logX_);
        y = Following({shown.y0, shown.y1, true}, dataY, y, logY_);
    }
    if (!logX_ && !logY_ && InThePlane(choice_)) OneScale(x, y, chart_->plotArea().size());
    ranged_ = true;
    powerX_ = AxisPower(x, logX_);
    powerY_ = AxisPower(y, logY_);
    const double fx = std::pow(10.0, -powerX_), fy = std::pow(10.0, -powerY_);
    drawing_ = true;
    SetTitles();
    SetRange(axisX_, x.lo * fx, x.hi * fx);
    SetRange(axisY_, y.lo * fy, y.hi * fy);
    drawing_ = false;
}

PixelFrame PlotChart::Frame() const {
    PixelFrame frame;
    const double fx = std::pow(10.0, powerX_), fy = std::pow(10.0, powerY_);
    frame.x0 = Lower(axisX_) * fx;
    frame.x1 = Upper(axisX_) * fx;
    frame.y0 = Lower(axisY_) * fy;
    frame.y1 = Upper(axisY_) * fy;
    const QRectF area = chart_->plotArea();
    frame.width = std::max(1, static_cast<int>(std::ceil(area.width())));
    frame.height = std::max(1, static_cast<int>(std::ceil(area.height())));
    frame.logX = logX_;
    frame.logY = logY_;
    return frame;
}

void PlotChart::Draw(const PlotData& data, bool tight) {
    if (axisX_ == nullptr) return;
    if (!zoomed_) SetRanges(data, tight);
    const PixelFrame frame = Frame();
    const double fx = std::pow(10.0, -powerX_), fy = std::pow(10.0, -powerY_);
    pointsDrawn_ = 0;
    tangled_ = false;
    thinned_.resize(series_.size());
    pending_.resize(series_.size());
    more_.resize(series_.size());
    rowsThinned_ = 0;
    left_ = false;
    for (std::size_t i = 0; i < series_.size() && i < data.choice().ys.size(); ++i) {
        Thin(data, i, frame);
        const Thinned& t = thinned_[i];
        DrawStretches(i, thinned_[i], fx, fy);
        if (!data.monotonicX() && std::max(t.state.step, t.closedStep) > 2) tangled_ = true;
    }
    ShowCurves();
}

// The series' lines to the layer, as the series would paint them.
void PlotChart::ShowCurves() {
    if (!offTheLoop_ || layer_ == nullptr || axisX_ == nullptr) return;
    std::vector<Curve> curves;
    for (std::size_t i = 0; i < series_.size(); ++i) {
        curves.push_back({series_[i]->points(), series_[i]->pen()});
        if (i < more_.size())
            for (QXYSeries* more : more_[i]) curves.push_back({more->points(), more->pen()});
    }
    const CurveFrame frame{Lower(axisX_), Upper(axisX_), Lower(axisY_),     Upper(axisY_),
                           logX_,         logY_,         chart_->plotArea()};
    layer_->Show(std::move(curves), frame, !tangled_);
}

// A series shown by the chart, or hidden with its lines painted by the layer; its legend
// marker stays where it names the quantity.
void PlotChart::ShowSeries(QXYSeries* series, bool named) {
    series->setVisible(!offTheLoop_);
    for (QLegendMarker* marker : chart_->legend()->markers(series)) marker->setVisible(named);
}

void PlotChart::PaintOffTheLoop(bool on) {
    wantOffTheLoop_ = on;
    // A section's dots are few: the chart paints them.
    on = on && !choice_.section;
    if (on && layer_ == nullptr) {
        layer_ = new CurveLayer(chart_);
        // Over the plot area and its grid, under the legend.
        layer_->setZValue(4.5);
        // The legend or the axes' labels took another room: the lines follow the plot area.
        QObject::connect(chart_, &QChart::plotAreaChanged, layer_, [this] { ShowCurves(); });
    }
    offTheLoop_ = on;
    if (layer_ != nullptr) layer_->setVisible(on);
    for (std::size_t i = 0; i < series_.size(); ++i) {
        ShowSeries(series_[i], true);
        if (i < more_.size())
            for (QXYSeries* more : more_[i]) ShowSeries(more, false);
    }
    ShowCurves();
}

// Whether a thinning is one of these columns in this frame, to be gone on with.
bool PlotChart::Fits(const Thinned& t, const PlotData& data, std::size_t i,
                     const PixelFrame& frame) const {
    return t.monotonic == data.monotonicX() && t.generation == data.generation() &&
           t.frame == frame && t.scanned <= std::min(data.xs().size(), data.ys(i).size());
}

void PlotChart::Restart(Thinned& t, const PlotData& data, const PixelFrame& frame,
                        double step) const {
    t = Thinned{};
    t.state.step = t.step = step;
    t.frame = frame;
    t.generation = data.generation();
    t.begun = data.begun();
    t.monotonic = data.monotonicX();
}

// How many times more points than its chart's pixels call for a curve keeps, or will keep
// once it has all n rows at the pace it has gone so far (the points grow with the rows, and
// shrink as the step grows); 0 against time and once the step is as coarse as it gets.
double PlotChart::Crowding(const Thinned& t, std::size_t n) const {
    if (t.monotonic || t.step > 1e6 || t.scanned == 0) return 0;
    std::size_t points = t.points.size();
    for (const std::vector<PlotPoint>& c : t.closed) points += c.size();
    const double most = 8.0 * (t.frame.width + t.frame.height);
    return static_cast<double>(points) * static_cast<double>(n) / static_cast<double>(t.scanned) /
           most;
}

namespace {

// The step that brings a curve of this crowding within its points: a power of two coarser.
double Coarser(double step, double crowding) {
    return step * std::exp2(std::max(1.0, std::ceil(std::log2(crowding))));
}

}  // namespace

// Takes the rows of series i on: into the thinning shown while it fits, else into one for
// this frame, which is shown once it has every row. Columns begun again (another choice, a
// Start, rows gone) leave nothing worth showing meanwhile.
void PlotChart::Thin(const PlotData& data, std::size_t i, const PixelFrame& frame) {
    Thinned& t = thinned_[i];
    std::optional<Thinned>& p = pending_[i];
    const std::size_t n = std::min(data.xs().size(), data.ys(i).size());
    if (!Fits(t, data, i, frame)) {
        // The points shown are rows of these columns still, after they were thinned too.
        const bool keep =
            rowsPerDraw_ > 0 && t.begun == data.begun() && t.monotonic == data.monotonicX();
        if (!keep) {
            Restart(t, data, frame, 1);
            p.reset();
        } else if (!p || !Fits(*p, data, i, frame)) {
            Restart(p.emplace(), data, frame, 1);
        }
    }
    spent_ = 0;
    if (Fits(t, data, i, frame)) ThinStretches(data, i, frame, t);
    if (p) ThinStretches(data, i, frame, *p);
    // A curve past its points' budget is thinned again at a coarser step: at once when every
    // row is thinned at a draw; else, as far as the draw's rows go, beside the one shown, or in
    // its place while it has not yet every row (a prefix of the run is all it shows).
    if (rowsPerDraw_ == 0) return;  // each stretch was given its step as it was thinned
    while (true) {
        Thinned* coarser = nullptr;
        if (p && Crowding(*p, n) > 1) {
            Restart(*p, data, frame, Coarser(p->step, Crowding(*p, n)));
            coarser = &*p;
        } else if (!p && Crowding(t, n) > 1 && t.scanned < n) {
            Restart(t, data, frame, Coarser(t.step, Crowding(t, n)));
            coarser = &t;
        } else if (!p && Crowding(t, n) > 1) {
            Restart(p.emplace(), data, frame, Coarser(t.step, Crowding(t, n)));
            coarser = &*p;
        } else {
            break;
        }
        if (spent_ >= rowsPerDraw_) break;  // thinned at the next draws
        ThinStretches(data, i, frame, *coarser);
    }
    if (p && p->scanned == n && Fits(*p, data, i, frame) && Crowding(*p, n) <= 1) {
        t = std::move(*p);
        p.reset();
    }
    left_ = left_ || p || t.scanned < n;
}

bool PlotChart::behind() const {
    return left_;
}

// Thins the rows the series gained, stretch by stretch: a row that cannot be drawn ends the
// stretch before it, and the next drawable row begins a new one.
void PlotChart::ThinStretches(const PlotData& data, std::size_t i, const PixelFrame& frame,
                              Thinned& t) {
    const std::span<const double> xs = data.xs(), ys = data.ys(i);
    const std::size_t all = std::min(xs.size(), ys.size());
    const std::size_t room = rowsPerDraw_ - std::min(spent_, rowsPerDraw_);
    const std::size_t n = rowsPerDraw_ == 0 ? all : std::min(all, t.scanned + room);
    rowsThinned_ += n - t.scanned;
    spent_ += n - t.scanned;
    // Drawn a bounded number of rows at a time, a curve's step is chosen here, over the whole
    // series; all at once, for each stretch as it is thinned.
    const std::size_t most = rowsPerDraw_ == 0 ? 0 : std::numeric_limits<std::size_t>::max();
    const auto thin = [&](std::size_t end) {
        const auto x = xs.subspan(t.start, end - t.start), y = ys.subspan(t.start, end - t.start);
        if (data.monotonicX())
            ThinMonotonicFrom(x, y, frame, t.state, t.points);
        else
            ThinCurveFrom(x, y, frame, most, t.state, t.points);
    };
    for (; t.scanned < n; ++t.scanned) {
        const bool drawable =
            Drawable(xs[t.scanned], frame.logX) && Drawable(ys[t.scanned], frame.logY);
        if (drawable && !t.open) {
            t.open = true;
            t.start = t.scanned;
        } else if (!drawable && t.open) {
            thin(t.scanned);
            t.closed.push_back(std::move(t.points));
            t.closedStep = std::max(t.closedStep, t.state.step);
            t.points.clear();
            t.state = ThinState{.step = t.step};
            t.open = false;
        }
    }
    if (t.open) thin(n);
}

// Puts the stretches into the series and the series of their own, made or dropped as their
// number changes; a stretch of a lone point shows as a marker, as a line of one point is none.
void PlotChart::DrawStretches(std::size_t i, Thinned& t, double fx, double fy) {
    std::vector<const std::vector<PlotPoint>*> stretches;
    for (const std::vector<PlotPoint>& c : t.closed)
        if (!c.empty()) stretches.push_back(&c);
    if (!t.points.empty()) stretches.push_back(&t.points);
    const std::size_t wanted = std::max<std::size_t>(stretches.size(), 1) - 1;
    std::vector<QXYSeries*>& more = more_[i];
    while (more.size() > wanted) {
        chart_->removeSeries(more.back());
        delete more.back();
        more.pop_back();
    }
    while (more.size() < wanted) {
        auto* series = new QLineSeries;
        series->setName(series_[i]->name());
        series->setPen(series_[i]->pen());
        chart_->addSeries(series);
        series->attachAxis(axisX_);
        series->attachAxis(axisY_);
        more.push_back(series);
        ShowSeries(series, false);
    }
    // A line against time that runs up and down through most pixel columns (a long run) fills
    // a band; drawn thinner it is painted three times faster, and looks the same.
    std::size_t points = 0;
    for (const std::vector<PlotPoint>* stretch : stretches) points += stretch->size();
    const bool dense = t.monotonic && points > 5 * static_cast<std::size_t>(t.frame.width) / 2;
    const double width = dense ? kDensePenWidth : kPenWidth;
    pointsDrawn_ += points;
    for (std::size_t k = 0; k <= wanted; ++k) {
        QXYSeries* series = k == 0 ? series_[i] : more[k - 1];
        QList<QPointF> points;  // shared by the series and the layer's painting
        if (k < stretches.size()) {
            points.reserve(static_cast<qsizetype>(stretches[k]->size()));
            for (const PlotPoint& p : *stretches[k]) points.append(QPointF(p.x * fx, p.y * fy));
        }
        series->replace(points);
        if (series->pointsVisible() != (points.size() == 1))
            series->setPointsVisible(points.size() == 1);
        if (series->pen().widthF() != width) {
            QPen pen = series->pen();
            pen.setWidthF(width);
            series->setPen(pen);
        }
    }
}

void PlotChart::ResetView(const PlotData& data) {
    zoomed_ = false;
    Draw(data, true);
}

void PlotChart::Settle(const PlotData& data) {
    if (!zoomed_ && !tight_) Draw(data, true);
}

}  // namespace velmot
