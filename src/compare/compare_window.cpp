#include "compare/compare_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QLogValueAxis>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "compare/compare_command.h"
#include "control/main_window.h"
#include "control/side_window.h"
#include "core/units.h"
#include "files/file_filters.h"
#include "files/replace_file.h"
#include "setup/message_text.h"
#include "setup/setup.h"
#include "setup/setup_file.h"
#include "setup/unit_text.h"

namespace velmot {
namespace {

// A label that names a control for a screen reader without showing: its text is the control's
// accessible name, and the control is its buddy.
void AddHiddenLabel(QWidget* control, QWidget* parent) {
    auto* label = new QLabel(control->accessibleName(), parent);
    label->setBuddy(control);
    label->hide();
}

// A chart in words, for a screen reader: its title, its axes' titles and its series' names.
void DescribeChart(QChartView* view) {
    QStringList parts{view->chart()->title()};
    for (const QAbstractAxis* axis : view->chart()->axes()) parts << axis->titleText();
    for (const QAbstractSeries* series : view->chart()->series())
        if (!series->name().isEmpty()) parts << series->name();
    parts.removeAll(QString());
    view->setAccessibleDescription(parts.join("; "));
}

// A chart's legend beside it gets at most 0.4 of the chart's width, and Qt Charts cuts a longer
// label short; a label that would be cut is broken into lines, so that
// "Рунге–Кутта 4: асимптотического участка нет" is read whole. The series keep their names as
// they are (a screen reader reads them); the labels follow the chart's width as it changes.
void WrapLongLegendLabels(QChartView* view) {
    QLegend* legend = view->chart()->legend();
    if (legend->alignment() != Qt::AlignRight) return;  // under the chart a label has its width
    const QFontMetricsF metrics(legend->font());
    const qreal room = 0.4 * view->width() - 4 * metrics.height();  // less its box and margins
    for (QLegendMarker* marker : legend->markers()) {
        const QString label = marker->series()->name();
        if (metrics.horizontalAdvance(label) <= room) {
            if (marker->label() != label) marker->setLabel(label);
            continue;
        }
        // Best between the method and what is said of it, else between any words.
        const qsizetype colon = label.indexOf(": ");
        QStringList lines{label.left(colon + 1), label.mid(colon + 2)};
        if (colon < 0 || metrics.horizontalAdvance(lines[0]) > room ||
            metrics.horizontalAdvance(lines[1]) > room)
            lines.clear();
        for (const QString& word : lines.isEmpty() ? label.split(' ') : QStringList()) {
            if (!lines.isEmpty() && metrics.horizontalAdvance(lines.back() + ' ' + word) <= room)
                lines.back() += ' ' + word;
            else
                lines << word;
        }
        for (QString& line : lines) line = line.toHtmlEscaped();
        // Set again only when changed: a label set lays the legend out again, at each resize.
        const QString wrapped = lines.join("<br>");
        if (marker->label() != wrapped) marker->setLabel(wrapped);
    }
}

// A chart that may shrink to 240 × 120 on a small screen and asks for 200 in height where there
// is room, so that a larger window shares its height between the charts and the table as it
// always did.
class ChartView : public QChartView {
  public:
    using QChartView::QChartView;
    QSize sizeHint() const override { return QChartView::sizeHint().expandedTo({240, 200}); }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QChartView::resizeEvent(event);
        WrapLongLegendLabels(this);
    }
};

// One colour a method, the same in every chart; the true motion in grey.
QColor MethodColour(Method method) {
    const Rgb c = RowOf(method).colour;
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}
const QColor kTruthColour(120, 120, 120);

// The relative luminance of a colour, as contrast between a text and its ground is reckoned.
double Luminance(const QColor& c) {
    const auto linear = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

// A coloured text as it reads on the table's ground: the colour itself where it stands out
// enough (a contrast of 4.5 : 1, as for any text), else made lighter on a dark ground or darker
// on a light one until it does, so that a dark desktop theme loses no method's name.
QColor ReadableOn(const QColor& colour, const QColor& ground) {
    const double g = Luminance(ground);
    const bool darkGround = g < 0.18;
    QColor c = colour;
    for (int i = 0; i < 20; ++i) {
        const double l = Luminance(c);
        const double contrast = (std::max(l, g) + 0.05) / (std::min(l, g) + 0.05);
        if (contrast >= 4.5) break;
        // Past full brightness lighter() takes saturation away, towards white.
        c = darkGround ? c.lighter(120) : c.darker(120);
    }
    return c;
}

const char* const kChartTitles[] = {QT_TRANSLATE_NOOP("velmot::CompareWindow", "График ошибки"),
                                    QT_TRANSLATE_NOOP("velmot::CompareWindow", "График энергии"),
                                    QT_TRANSLATE_NOOP("velmot::CompareWindow", "Фазовый портрет")};

const char* const kRoundingTip = QT_TRANSLATE_NOOP(
    "velmot::CompareWindow",
    "Ошибка не больше %1·ε·размер·√шагов: столько оставляет одно округление чисел, и порядок "
    "по ней не определить");

//: The tooltip of a wall time marked *: %1 the share of the median, in per cent.
const char* const kNoisyTip =
    QT_TRANSLATE_NOOP("velmot::CompareWindow",
                      "Разброс замеров больше %1 % медианы: это время — шум, а не свойство метода");
const QColor kNoisyColour(190, 90, 0);
//: Where no steps of a method have errors that fall as a power of the step.
const char* const kNoRangeText =
    QT_TRANSLATE_NOOP("velmot::CompareWindow", "асимптотического участка нет");

// A text of the window in the interface's language, for the helpers outside the class.
QString Tr(const char* text) {
    return QCoreApplication::translate("velmot::CompareWindow", text);
}

// The identifier, as the command line and the CSV write it.
QString Name(Method method) {
    return QString::fromUtf8(MethodName(method).data(), int(MethodName(method).size()));
}

// The method's name for the reader, in the interface's language.
QString Caption(Method method) {
    return QCoreApplication::translate("Methods", RowOf(method).caption);
}

// The locale the window writes its numbers in: the user's, except that where no locale is set
// (C, POSIX) it groups no thousands, as the C library does there; "1,008" steps beside
// "872.2" would read as 1.008 to a reader of the Russian interface.
QLocale ShownLocale() {
    QLocale locale;
    if (locale.language() == QLocale::C)
        locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale;
}

// An order, always with its two decimals: "4.00" beside "3.98", never "4".
QString OrderText(double order) {
    return ShownLocale().toString(order, 'f', 2);
}

// A method's order over its asymptotic range, "4,00 на h…h/16", or that it has none.
QString FitText(const OrderFit& fit) {
    if (!fit.order) return Tr(kNoRangeText);
    //: %1 the fitted order, %2 and %3 the steps the range runs from and to: "h/4", "h/32".
    return Tr(QT_TRANSLATE_NOOP("velmot::CompareWindow", "%1 на %2…%3"))
        .arg(OrderText(*fit.order), QString::fromStdString(StepName(fit.from)),
             QString::fromStdString(StepName(fit.to)));
}

QString Num(double value, int digits = 4) {
    return ShownLocale().toString(value, 'g', digits);
}

// A number of the table, in the unit that factor turns it into; empty where there is none.
QString Optional(const std::optional<double>& v, int digits, double factor = 1) {
    return v ? Num(*v * factor, digits) : QString();
}

// A number typed in the user's locale, or with a full stop.
bool ReadNumber(const QString& text, double& value) {
    // The user's locale is tried first, so 1,5 is one and a half where the comma is the decimal
    // sign, and 1.5 is then taken by the second attempt. Infinity and NaN count as unreadable. The
    // value is written even on failure, so a caller must look at the answer first.
    bool ok = false;
    value = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok) value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(value);
}

// The range of a log axis that holds values lo..hi with some room, and no higher than top (a
// run that came apart would otherwise squeeze every other line to the bottom). Over more than
// eight decades a label every second one.
void LogRange(QLogValueAxis* axis, double lo, double hi,
              double top = std::numeric_limits<double>::infinity()) {
    hi = std::min(hi, top);
    // When no point was plotted lo is still infinity and hi is 0. Such a range, like one with a
    // NaN in it, has no logarithmic extent, and the axis gets a fixed one.
    if (!(lo > 0) || !(hi > 0) || !(lo < hi)) {
        axis->setRange(1e-3, 1);
        return;
    }
    // For 1e-12..1 the span is 12 decades, so the base is 100 and the range becomes 5e-13..2. A
    // factor of 2 at either end is the same distance on a log axis whatever the values are.
    axis->setBase(std::log10(hi / lo) > 8 ? 100 : 10);
    axis->setMinorTickCount(0);
    axis->setRange(lo / 2, hi * 2);
}

// A value axis cannot span less than 1e-12 (Qt Charts takes such a range for none), and the
// orbit's seconds and metres are far below that: the axes show SI multiples, chosen so that
// the largest value lies between 1 and 1000.
struct Unit {
    double factor;  // multiply a value by it
    QString name;
};
Unit ScaledUnit(double largest, const QString& unit) {
    // The SI prefix as the interface's language writes it ("мк" is "µ" in English).
    const SiPrefix prefix = PrefixFor(largest);
    const QString written =
        prefix.power == 0 ? QString() : QCoreApplication::translate(kUnitContext, prefix.prefix);
    return {std::pow(10.0, -prefix.power), written + unit};
}

// The unit of a speed in a chart whose lengths are in `length`: the same length over the
// second, or over the multiple of it (ms, µs, … as) that brings the largest speed to 1..1000,
// so that the chart has one unit of length ("пм" and "пм/ас", never "м" and "мм/с").
Unit SpeedUnit(const Unit& length, double largest) {
    const double inLength = largest * length.factor;  // length units per second
    // The seconds of the time unit: a power of ten of at most 1, so that a slow point keeps
    // its length unit per second.
    const double tau = std::min(ScaledUnit(inLength, QString()).factor, 1.0);
    const QString second = tau < 1 ? ScaledUnit(tau, UnitText(kSecond)).name : UnitText(kSecond);
    return {length.factor * tau, length.name + "/" + second};
}

// A single value with the prefix that suits it: "4 ас", "1,563 мс".
QString Quantity(double value, const QString& unit) {
    const Unit u = ScaledUnit(std::fabs(value), unit);
    return Num(value * u.factor) + " " + u.name;
}

// A value in a unit chosen for others beside it.
QString InUnit(double value, const Unit& unit) {
    return Num(value * unit.factor) + " " + unit.name;
}

// The units a study's table and its error chart share: the step, the error and the wall time
// each with the prefix that puts its largest value between 1 and 1000.
struct StudyUnits {
    Unit step, error, time;
};
StudyUnits UnitsOf(const StudyResult& r, bool atEnd) {
    double step = 0, error = 0, time = 0;
    for (const RunResult& run : r.runs) {
        step = std::max({step, run.meanStep, run.method == Method::Dopri5 ? 0.0 : run.h});
        const std::optional<double>& e = atEnd ? run.endError : run.error;
        if (e) error = std::max(error, *e);
        if (run.seconds) time = std::max(time, *run.seconds);
    }
    return {ScaledUnit(step, UnitText(kSecond)), ScaledUnit(error, UnitText(kMetre)),
            ScaledUnit(time, UnitText(kSecond))};
}

// A value axis over lo..hi with its ticks on round multiples (1, 2 or 5 times a power of ten)
// of about a quarter of the range, anchored at 0.
void RoundTicks(QValueAxis* axis, double lo, double hi) {
    // For 0..10 the rough step is 2.5 and its power of ten 1; the ratio 2.5 lies between 1.5 and
    // 3.5, so the ticks stand 2 apart. The range is set before the check below, so it holds even
    // where no step can be worked out.
    axis->setRange(lo, hi);
    const double rough = (hi - lo) / 4;
    if (!(rough > 0) || !std::isfinite(rough)) return;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    const double step = rough / power < 1.5 ? power : rough / power < 3.5 ? 2 * power : 5 * power;
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(step);
}

void ReplaceChart(QChartView* view, QChart* chart) {
    QChart* old = view->chart();
    view->setChart(chart);
    delete old;
    WrapLongLegendLabels(view);
}

QChart* NewChart(const QString& title) {
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    // Tick labels with the interface's separators, as the table and the legend write numbers.
    chart->setLocale(ShownLocale());
    chart->setLocalizeNumbers(true);
    return chart;
}

// Qt Charts attaches an axis only to a series that is already in the chart, and only if the chart
// has that axis too. Callers therefore add both axes before the first line, and here addSeries
// precedes attachAxis. The points go in with one replace before that, so the chart does not update
// for every point.
QLineSeries* AddLine(QChart* chart, const QString& name, const QColor& colour,
                     const QList<QPointF>& points, QAbstractAxis* x, QAbstractAxis* y,
                     Qt::PenStyle style = Qt::SolidLine) {
    auto* line = new QLineSeries;
    line->setName(name);
    line->setPen(QPen(colour, 2, style));
    line->replace(points);
    chart->addSeries(line);
    line->attachAxis(x);
    line->attachAxis(y);
    return line;
}

// What a run spent for its error, the error chart's abscissa: 0 its (mean) step, 1 its
// evaluations of the derivative function, 2 its wall time.
double Work(const RunResult& run, int against) {
    if (against == 1) return static_cast<double>(run.evaluations);
    if (against == 2) return run.seconds.value_or(0);
    return run.meanStep;
}

// The methods of a study, in the order of their first runs.
std::vector<Method> MethodsInOrder(const StudyResult& r) {
    std::vector<Method> order;
    for (const RunResult& run : r.runs)
        if (std::find(order.begin(), order.end(), run.method) == order.end())
            order.push_back(run.method);
    return order;
}

// The lowest and highest coordinates of the points a chart shows, for its axes' ranges.
struct Bounds {
    double xlo = std::numeric_limits<double>::infinity(), xhi = 0;
    double ylo = std::numeric_limits<double>::infinity(), yhi = 0;
    void Take(const QPointF& p) {
        xlo = std::min(xlo, p.x());
        xhi = std::max(xhi, p.x());
        ylo = std::min(ylo, p.y());
        yhi = std::max(yhi, p.y());
    }
};

// A method's points on the error chart, the error against the work in the chart's units: of
// its runs that ended without a message, with an error and work above 0. Against the wall
// time, the points whose time is noise also apart.
struct ErrorPoints {
    QList<QPointF> points, noisy;
};
ErrorPoints ErrorPointsOf(const StudyResult& r, Method method, bool atEnd, int against,
                          const Unit& xUnit, const Unit& metres, Bounds& bounds) {
    ErrorPoints out;
    for (const RunResult& run : r.runs) {
        const std::optional<double>& error = atEnd ? run.endError : run.error;
        if (run.method != method || !run.failure.empty() || !error || !(*error > 0) ||
            !(Work(run, against) > 0))
            continue;
        const QPointF p(Work(run, against) * xUnit.factor, *error * metres.factor);
        out.points.append(p);
        if (against == 2 && run.timeNoisy) out.noisy.append(p);
        bounds.Take(p);
    }
    return out;
}

// A method's points as dots on its line; against the wall time, a time that is noise is an
// empty circle. The dots have no entry in the legend: the line has.
void AddDots(QChart* chart, const ErrorPoints& p, const QColor& colour, QAbstractAxis* x,
             QAbstractAxis* y) {
    for (const bool hollow : {false, true}) {
        const QList<QPointF>& list = hollow ? p.noisy : p.points;
        if (list.isEmpty()) continue;
        auto* dots = new QScatterSeries;
        dots->setColor(hollow ? QColor(Qt::white) : colour);
        dots->setBorderColor(colour);
        dots->setMarkerSize(hollow ? 9 : 7);
        dots->replace(list);
        chart->addSeries(dots);
        dots->attachAxis(x);
        dots->attachAxis(y);
        chart->legend()->markers(dots).first()->setVisible(false);
    }
}

// A logarithmic axis on the chart's side, with its title and the format of its labels.
QLogValueAxis* AddLogAxis(QChart* chart, Qt::Alignment side, const QString& title,
                          const char* format) {
    auto* axis = new QLogValueAxis;
    axis->setTitleText(title);
    axis->setLabelFormat(format);
    chart->addAxis(axis, side);
    return axis;
}

}  // namespace

CompareWindow::CompareWindow(Panel& source, QWidget* parent)
    : QWidget(parent, Qt::Window), source_(source) {
    MarkSideWindow(this);  // a window to a screen reader, before anything asks for it
    setObjectName("CompareWindow");
    setWindowTitle(tr("Сравнение методов"));
    BuildControls();
    FillTable();  // its headers, before the first study
    poll_.setInterval(100);
    connect(&poll_, &QTimer::timeout, this, &CompareWindow::Poll);
    // Large enough for the charts to be read, never larger than the screen.
    const QSize room = screen()->availableGeometry().size() * 0.95;
    resize(QSize(1500, 950).boundedTo(room));
}

// Destroying a thread that is still joinable ends the program, and the worker uses members of this
// object, so it has to be stopped before they go.
CompareWindow::~CompareWindow() {
    StopWorker();
}

// The window from top to bottom: where the set-up comes from, what is compared, the study's
// status, then the charts and the table. Each group is built whole in its turn, as the tab
// order follows the order the controls are made in.
void CompareWindow::BuildControls() {
    auto* top = new QVBoxLayout(this);
    top->addWidget(BuildSetupBox());
    top->addWidget(BuildStudyBox());

    status_ = new QLabel;
    status_->setObjectName("Status");
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    top->addWidget(status_);

    // Two rows of two: the charts of error and energy, then the phase portrait and the table.
    auto* upper = new QSplitter(Qt::Horizontal);
    auto* lower = new QSplitter(Qt::Horizontal);
    for (int i = 0; i < 3; ++i) {
        (i < 2 ? upper : lower)->addWidget(BuildChartColumn(i));
        DescribeChart(views_[i]);
    }
    lower->addWidget(BuildTableColumn());
    lower->setStretchFactor(0, 2);
    lower->setStretchFactor(1, 3);
    auto* split = new QSplitter(Qt::Vertical);
    split->addWidget(upper);
    split->addWidget(lower);
    top->addWidget(split, 1);
}

// «Установка»: the main window's set-up as it stands, or one read from a file, and what it is.
QWidget* CompareWindow::BuildSetupBox() {
    auto* setupBox = new QGroupBox(tr("Установка"));
    auto* setupRow = new QHBoxLayout(setupBox);
    fromWindow_ = new QRadioButton(tr("главного окна, как она сейчас"));
    fromWindow_->setObjectName("FromWindow");
    fromWindow_->setChecked(true);
    fromFile_ = new QRadioButton(tr("из файла:"));
    fromFile_->setObjectName("FromFile");
    file_ = new QLineEdit;
    file_->setObjectName("SetupFile");
    file_->setReadOnly(true);
    file_->setPlaceholderText(tr("файл не выбран"));
    file_->setAccessibleName(tr("Файл установки"));
    auto* choose = new QPushButton(tr("Выбрать…"));
    choose->setObjectName("ChooseFile");
    connect(choose, &QPushButton::clicked, this, [this] {
        const QString path = AskFile(tr("Файл установки"), SetupDialogFilter(), {}, false);
        if (path.isEmpty()) return;
        file_->setText(path);
        fromFile_->setChecked(true);
    });
    facts_ = new QLabel;
    facts_->setObjectName("SetupFacts");
    setupRow->addWidget(fromWindow_);
    setupRow->addWidget(fromFile_);
    setupRow->addWidget(file_, 1);
    setupRow->addWidget(choose);
    setupRow->addWidget(facts_, 1);
    return setupBox;
}

// «Сравнение»: the study's options in the first row of its grid, the methods and how the runs
// are measured and summed below them, and the buttons and the progress at the right.
QWidget* CompareWindow::BuildStudyBox() {
    auto* studyBox = new QGroupBox(tr("Сравнение"));
    auto* grid = new QGridLayout(studyBox);
    AddStudyOptions(*grid);
    AddMethodRows(*grid);
    AddStudyButtons(*grid);
    return studyBox;
}

// The span, the step's halvings, dopri5's tolerance and the timing's repetitions, each after
// its label, in the grid's first row.
void CompareWindow::AddStudyOptions(QGridLayout& grid) {
    auto label = [](const char* text, QWidget* buddy) {
        auto* l = new QLabel(tr(text));
        l->setBuddy(buddy);
        return l;
    };
    span_ = new QLineEdit(QLocale().toString(kDefaultPeriods));
    span_->setObjectName("Span");
    spanUnit_ = new QComboBox;
    spanUnit_->setObjectName("SpanUnit");
    spanUnit_->addItem(tr("шагов h"));
    spanUnit_->addItem(tr("оборотов (периодов)"));
    spanUnit_->setCurrentIndex(1);
    spanUnit_->setAccessibleName(tr("Единица промежутка"));
    halvings_ = new QSpinBox;
    halvings_->setObjectName("Halvings");
    halvings_->setRange(0, 12);
    halvings_->setValue(4);
    tolerance_ = new QLineEdit(QLocale().toString(StudyOptions().tolerance));
    tolerance_->setObjectName("Tolerance");
    grid.addWidget(label(QT_TR_NOOP("&Промежуток:"), span_), 0, 0);
    grid.addWidget(span_, 0, 1);
    grid.addWidget(spanUnit_, 0, 2);
    grid.addWidget(label(QT_TR_NOOP("&Делений шага K:"), halvings_), 0, 3);
    grid.addWidget(halvings_, 0, 4);
    grid.addWidget(label(QT_TR_NOOP("Допуск dopri5 при h:"), tolerance_), 0, 5);
    grid.addWidget(tolerance_, 0, 6);
    repetitions_ = new QSpinBox;
    repetitions_->setObjectName("Repetitions");
    repetitions_->setRange(1, 100);
    repetitions_->setValue(StudyOptions().repetitions);
    repetitions_->setToolTip(
        tr("Каждый прогон столько раз идёт ещё раз без замеров ошибки; его время — медиана"));
    grid.addWidget(label(QT_TR_NOOP("&Повторов замера времени:"), repetitions_), 0, 7);
    grid.addWidget(repetitions_, 0, 8);
}

// A check box for every row of the methods' table, and below them what the runs are measured
// against and how their increments are summed.
void CompareWindow::AddMethodRows(QGridLayout& grid) {
    auto* methodRow = new QHBoxLayout;
    methodRow->addWidget(new QLabel(tr("Методы:")));
    for (std::size_t i = 0; i < kMethodCount; ++i) {
        const Method method = kMethods[i].method;
        methods_[i] = new QCheckBox(Caption(method));
        methods_[i]->setObjectName("Method_" + Name(method));
        //: The tooltip of a method's check box: its name on the command line and in the CSV.
        methods_[i]->setToolTip(tr("%1 в командной строке и в CSV").arg(Name(method)));
        methods_[i]->setChecked(true);
        methodRow->addWidget(methods_[i]);
    }
    alwaysReference_ = new QCheckBox(tr("эталон RK4 и при точном решении"));
    alwaysReference_->setObjectName("AlwaysReference");
    // What the runs are measured against and how they sum: a row of their own, so that the
    // methods' names have the width of the window.
    auto* sumRow = new QHBoxLayout;
    sumRow->addWidget(alwaysReference_);
    compensated_ = new QCheckBox(tr("сумма с компенсацией"));
    compensated_->setObjectName("Compensated");
    compensated_->setToolTip(
        tr("Каждый метод с постоянным шагом суммирует приращения состояния с компенсацией "
           "(Кэхэн): то, что теряет округление сложения, возвращается на следующем шаге, и "
           "ошибка округления растёт как √t (закон Брауэра)"));
    sumRow->addWidget(compensated_);
    wideReference_ = new QCheckBox(tr("эталон в __float128"));
    wideReference_->setObjectName("WideReference");
    wideReference_->setToolTip(
        tr("Состояние эталонного решения ведётся в __float128 (34 цифры), а не суммируется в "
           "double с компенсацией"));
    sumRow->addWidget(wideReference_);
    sumRow->addStretch(1);
    methodRow->addStretch(1);
    grid.addLayout(methodRow, 1, 0, 1, 9);
    grid.addLayout(sumRow, 2, 0, 1, 9);
}

// «Сравнить» and «Отмена» at the right of the options, and the study's progress beside them.
void CompareWindow::AddStudyButtons(QGridLayout& grid) {
    run_ = new QPushButton(tr("&Сравнить"));
    run_->setObjectName("Compare");
    cancel_ = new QPushButton(tr("Отмена"));
    cancel_->setObjectName("Cancel");
    cancel_->setEnabled(false);
    progress_ = new QProgressBar;
    progress_->setObjectName("Progress");
    progress_->setRange(0, 1000);
    progress_->setValue(0);
    grid.addWidget(run_, 0, 9);
    grid.addWidget(cancel_, 1, 9);
    grid.addWidget(progress_, 0, 10, 3, 1);
    grid.setColumnStretch(10, 1);
    connect(run_, &QPushButton::clicked, this, &CompareWindow::StartStudy);
    connect(cancel_, &QPushButton::clicked, this, &CompareWindow::CancelStudy);
}

// Chart i (error, energy, phase portrait) over its row of controls: what the chart shows, where
// there is a choice, and its save button.
QWidget* CompareWindow::BuildChartColumn(int i) {
    const char* names[] = {"ErrorChart", "EnergyChart", "PhaseChart"};
    const char* saveNames[] = {"SaveErrorChart", "SaveEnergyChart", "SavePhaseChart"};
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    views_[i] = new ChartView(NewChart(tr(kChartTitles[i])));
    views_[i]->setObjectName(names[i]);
    views_[i]->setRenderHint(QPainter::Antialiasing);
    // Low enough that the window fits over the main window's chart on a screen of 1600 ×
    // 1000 (3200 × 2000 at twice the density); the splitters give the charts the room.
    views_[i]->setMinimumSize(240, 120);
    views_[i]->setAccessibleName(tr(kChartTitles[i]));
    auto* save = new QPushButton(tr("Сохранить PNG…"));
    save->setObjectName(saveNames[i]);
    //: What a screen reader says of a chart's save button: %1 the chart's title.
    save->setAccessibleName(tr("Сохранить PNG: %1").arg(tr(kChartTitles[i])));
    connect(save, &QPushButton::clicked, this, [this, i] {
        const QString path = AskFile(tr(kChartTitles[i]), DialogFilter("PNG (*.png)"), "png", true);
        if (!path.isEmpty()) SaveChart(i, path);
    });
    layout->addWidget(views_[i], 1);
    auto* buttons = new QHBoxLayout;
    if (i == 0) {
        AddErrorChoices(*buttons, column);
    } else if (i == 1) {
        // Bounded, linear and random-walk growth are straight lines of slope 0, 1 and 1/2
        // on log-log axes.
        energyLogTime_ = new QCheckBox(tr("логарифмическая шкала времени"));
        energyLogTime_->setObjectName("EnergyLogTime");
        connect(energyLogTime_, &QCheckBox::toggled, this, &CompareWindow::DrawEnergyChart);
        buttons->addWidget(energyLogTime_);
    }
    buttons->addStretch(1);
    buttons->addWidget(save);
    layout->addLayout(buttons);
    return column;
}

// The error chart's two choices: what the error is drawn against, and which error.
void CompareWindow::AddErrorChoices(QHBoxLayout& buttons, QWidget* column) {
    // What the error is drawn against: the step, or the work it cost.
    errorAxis_ = new QComboBox;
    errorAxis_->setObjectName("ErrorAxis");
    errorAxis_->setAccessibleName(tr("Ошибка в зависимости от"));
    // Where a combo box is named by its value (AT-SPI), a label names what it chooses;
    // the chart says it already, so the label is for the screen reader only.
    AddHiddenLabel(errorAxis_, column);
    errorAxis_->addItem(tr("от шага h"));
    errorAxis_->addItem(tr("от числа вычислений правой части"));
    errorAxis_->addItem(tr("от времени счёта"));
    connect(errorAxis_, &QComboBox::currentIndexChanged, this, &CompareWindow::DrawErrorChart);
    buttons.addWidget(errorAxis_);
    // Which error: the largest over the run, or the one at its end.
    errorMeasure_ = new QComboBox;
    errorMeasure_->setObjectName("ErrorMeasure");
    errorMeasure_->setAccessibleName(tr("Какая ошибка"));
    AddHiddenLabel(errorMeasure_, column);
    errorMeasure_->addItem(tr("наибольшая за прогон"));
    errorMeasure_->addItem(tr("в конце прогона"));
    connect(errorMeasure_, &QComboBox::currentIndexChanged, this, [this] {
        FillTable();
        DrawErrorChart();
    });
    buttons.addWidget(errorMeasure_);
}

// The table of the runs, one row a run, which picks the run the phase portrait shows, and its
// save button.
QWidget* CompareWindow::BuildTableColumn() {
    auto* tableColumn = new QWidget;
    auto* tableLayout = new QVBoxLayout(tableColumn);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    table_ = new QTableWidget(0, kShadowColumn + 1);
    table_->setObjectName("Table");
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->setVisible(false);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    connect(table_, &QTableWidget::itemSelectionChanged, this, [this] {
        const QList<QTableWidgetItem*> items = table_->selectedItems();
        if (!items.isEmpty()) SelectRun(items.first()->row());
    });
    auto* saveTable = new QPushButton(tr("Сохранить таблицу CSV…"));
    saveTable->setObjectName("SaveTable");
    connect(saveTable, &QPushButton::clicked, this, [this] {
        const QString path = AskFile(tr("Таблица"), DialogFilter("CSV (*.csv)"), "csv", true);
        if (!path.isEmpty()) SaveTable(path);
    });
    tableLayout->addWidget(table_, 1);
    tableLayout->addWidget(saveTable, 0, Qt::AlignRight);
    return tableColumn;
}

// Gives the chosen path, or an empty string when the user cancels, which callers take as a reason
// to do nothing. A hook, when set, answers in place of the dialog and sees only the title.
QString CompareWindow::AskFile(const QString& title, const QString& filter, const QString& suffix,
                               bool save) {
    if (fileDialogHook) return fileDialogHook(title);
    QFileDialog dialog(this, title, {}, filter);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The suffix is added to a typed name that has none, so a saved chart or table gets its usual
    // ending.
    if (!suffix.isEmpty()) dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

void CompareWindow::Say(const QString& text, bool fault) {
    status_->setStyleSheet(fault ? "color: rgb(180, 0, 0);" : "");
    status_->setText(text);
}

// The set-up to study: the file's, or the main window's as it is at this moment; nothing when
// there is none, said under the buttons.
std::optional<Setup> CompareWindow::StudiedSetup() {
    if (!fromFile_->isChecked()) {
        // Nothing of the main window's set-up is read later.
        return CaptureSetup(source_);
    }
    if (file_->text().isEmpty()) {
        Say(tr("Выберите файл установки."), true);
        return std::nullopt;
    }
    const SetupReading reading = ReadSetupFile(file_->text().toStdString());
    if (!reading.ok()) {
        Say(TranslateMessage(
                reading.error->Message(QFileInfo(file_->text()).fileName().toStdString())),
            true);
        return std::nullopt;
    }
    return reading.setup;
}

// The set-up's step and period, shown over the options; nothing when it cannot be studied,
// said under the buttons.
std::optional<SetupFacts> CompareWindow::ShowSetupFacts(const Setup& setup) {
    const SetupFacts facts = ExamineSetup(setup);
    if (!facts.failure.empty()) {
        Say(TranslateMessage(facts.failure), true);
        return std::nullopt;
    }
    QString factsText = tr("h = %1").arg(Quantity(facts.h, UnitText(kSecond)));
    if (facts.period) {
        // The steps a period takes, said with the plural form of their count where it fits
        // an int, as the locale writes it.
        const double steps = std::round(*facts.period / facts.h);
        //: %1 the period with its unit, %2 the steps of h it takes, said with its count below.
        factsText += tr(", оборот (период) %1 = %2")
                         .arg(Quantity(*facts.period, UnitText(kSecond)),
                              steps <= 1e9 ? tr("%Ln шагов h", "", static_cast<int>(steps))
                                           : tr("%1 шагов h").arg(Num(steps, 10)));
    }
    facts_->setText(factsText);
    return facts;
}

// The study's options as the window's boxes give them; nothing when one is wrong, said under
// the buttons.
std::optional<StudyOptions> CompareWindow::ReadStudyOptions(const SetupFacts& facts) {
    StudyOptions options;
    double span = 0;
    if (!ReadNumber(span_->text(), span) || !(span > 0)) {
        Say(tr("Промежуток должен быть числом больше нуля."), true);
        return std::nullopt;
    }
    if (spanUnit_->currentIndex() == 1) {
        const std::optional<std::int64_t> steps = StepsOfPeriods(facts, span);
        if (!steps) {
            Say(tr("У этой установки нет оборота или периода: задайте промежуток в шагах h."),
                true);
            return std::nullopt;
        }
        options.steps = *steps;
    } else {
        options.steps = span < 1e15 ? std::llround(span) : std::numeric_limits<std::int64_t>::max();
    }
    options.halvings = halvings_->value();
    if (!ReadNumber(tolerance_->text(), options.tolerance)) options.tolerance = 0;
    options.methods.clear();
    for (std::size_t i = 0; i < kMethodCount; ++i)
        if (methods_[i]->isChecked()) options.methods.push_back(kMethods[i].method);
    options.alwaysReference = alwaysReference_->isChecked();
    options.wideReference = wideReference_->isChecked();
    options.compensated = compensated_->isChecked();
    options.repetitions = repetitions_->value();
    // One of the cores the process may use stays with the windows, and the study's threads
    // give way to the window's, so that the main window and its run keep their pace.
    options.threads = std::max(1, static_cast<int>(UsableCores()) - 1);
    options.priority = WorkPriority::Background;
    if (const std::string wrong = CheckStudyOptions(options); !wrong.empty()) {
        Say(TranslateMessage(wrong), true);
        return std::nullopt;
    }
    return options;
}

// Starts the study on its worker thread and says what it runs; Poll shows its progress.
void CompareWindow::LaunchStudy(const Setup& setup, const StudyOptions& options) {
    pendingSource_ = {setup, options, fromFile_->isChecked() ? file_->text() : QString()};
    study_ = std::make_unique<Study>(setup, options);
    done_ = false;
    cancelling_ = false;
    worker_ = std::thread([this] {
        LowerThreadPriority();  // what it does after the runs gives way to the windows too
        pending_ = study_->Run();
        // What the study allocated and has freed (its reference run's samples, its threads'
        // arenas) goes back to the system, so that studies one after another do not keep
        // raising the program's memory.
        ReturnFreeMemory();
        done_.store(true);
    });
    run_->setEnabled(false);
    cancel_->setEnabled(true);
    progress_->setValue(0);
    // The counts are small: the steps were checked before (4194304 at most).
    //: %1 the steps of h, %2 the methods, %3 the steps (h, h/2, …) each method runs at, each
    //: said with its count below.
    Say(tr("Идёт сравнение: %1, %2, %3…")
            .arg(tr("%n шагов h", "", static_cast<int>(options.steps)),
                 tr("%n методов", "", static_cast<int>(options.methods.size())),
                 tr("%n шагов каждый", "", options.halvings + 1)),
        false);
    poll_.start();
}

void CompareWindow::StartStudy() {
    if (running()) return;
    const std::optional<Setup> setup = StudiedSetup();
    if (!setup) return;
    const std::optional<SetupFacts> facts = ShowSetupFacts(*setup);
    if (!facts) return;
    if (const std::optional<StudyOptions> options = ReadStudyOptions(*facts))
        LaunchStudy(*setup, *options);
}

void CompareWindow::CancelStudy() {
    if (!running()) return;
    study_->Cancel();
    cancelling_ = true;
    Say(tr("Сравнение прерывается…"), false);
}

// Unlike CancelStudy this waits for the worker. Cancel comes before join, as otherwise the wait
// would last for the rest of the study, and the timer is stopped so that no later tick takes the
// ended worker for a running one.
void CompareWindow::StopWorker() {
    if (!running()) return;
    study_->Cancel();
    worker_.join();
    poll_.stop();
}

void CompareWindow::closeEvent(QCloseEvent* event) {
    // A closed window has no use for a study going on.
    if (running()) {
        StopWorker();
        ++shownResults_;  // the charts still to come were of the result before
        result_ = std::move(pending_);
        shown_ = pendingSource_;
        study_.reset();
        run_->setEnabled(true);
        cancel_->setEnabled(false);
    }
    QWidget::closeEvent(event);
}

void CompareWindow::Poll() {
    if (!study_) return;
    // Once cancelled, the bar keeps the share that was done: the runs that stop count as ended.
    if (!cancelling_) progress_->setValue(static_cast<int>(study_->Progress() * 1000));
    if (!done_.load()) return;
    worker_.join();
    poll_.stop();
    result_ = std::move(pending_);
    shown_ = pendingSource_;
    study_.reset();
    run_->setEnabled(true);
    cancel_->setEnabled(false);
    if (!cancelling_) progress_->setValue(1000);
    ShowResult();
}

// What the errors are measured against, over which span, and how good the reference is.
QString CompareWindow::ReferenceText() const {
    const StudyResult& r = result_;
    QString text;
    if (r.exact) {
        text = tr("Ошибки — по точному решению");
    } else {
        text = tr("Ошибки — по эталонному решению RK4 с шагом h/2^%1 = %2 в те же моменты "
                  "времени")
                   .arg(r.halvings + 4)
                   .arg(Quantity(std::ldexp(r.h, -(r.halvings + 4)), UnitText(kSecond)));
    }
    text += tr(", на промежутке %1.").arg(Quantity(r.span, UnitText(kSecond)));
    if (r.referenceError) {
        //: %1 how the reference's state is summed, %2 its estimated error with its unit.
        text += tr(" Состояние эталона %1, оценка его ошибки %2.")
                    .arg(r.wideReference ? tr("в __float128") : tr("в double с компенсацией"),
                         Quantity(*r.referenceError, UnitText(kMetre)));
        if (!ReferenceFarBelow(r)) {
            text +=
                tr(" Она не намного меньше наименьшей ошибки методов: ошибки ниже неё "
                   "измерены неверно.");
        }
    }
    return text;
}

void CompareWindow::ShowResult() {
    const StudyResult& r = result_;
    if (!r.failure.empty()) {
        Say(TranslateMessage(r.failure), true);
        emit studyFinished();
        return;
    }
    QString text = ReferenceText();
    if (r.stepLimiterLeftOut)
        text +=
            tr(" «шаг,с» отмечен, но в сравнении каждый прогон идёт своим шагом, без "
               "ограничителя.");
    int failed = 0;
    for (const RunResult& run : r.runs) failed += !run.failure.empty();
    bool fault = false;
    if (r.cancelled) {
        text += tr(" Сравнение прервано: неоконченные прогоны без чисел.");
        fault = true;
    } else if (failed > 0) {
        text += tr(" Прогонов с ошибкой: %1 (сообщение в таблице).").arg(failed);
        fault = true;
    }
    if (!r.referenceFailure.empty()) {
        text += " " + TranslateMessage(r.referenceFailure);
        fault = true;
    }
    int atRounding = 0;
    for (const RunResult& run : r.runs) atRounding += run.atRounding;
    if (atRounding > 0)
        text += tr(" Прогонов с ошибкой на уровне округления чисел: %1 («округление» в таблице); "
                   "порядок по ним не определяется.")
                    .arg(atRounding);
    int noisy = 0;
    for (const RunResult& run : r.runs) noisy += run.timeNoisy;
    if (noisy > 0)
        //: %1 how many wall times are marked, %2 the share of the median, in per cent.
        text += tr(" Времён счёта с разбросом больше %2 % медианы: %1 (отмечены * в таблице и "
                   "пустыми кружками на графике): это шум.")
                    .arg(noisy)
                    .arg(std::lround(kNoisySpread * 100));
    // What lifts RK4's order on the orbit, so that a student does not take it for the method's.
    bool rk4AboveFour = false;
    for (const RunResult& run : r.runs)
        rk4AboveFour = rk4AboveFour || (run.method == Method::RK4 && run.order && *run.order > 4.3);
    if (r.twoCoordinates && rk4AboveFour)
        text +=
            tr(" Порядок RK4 здесь выше 4: на длинном промежутке к ошибке фазы (h^4) добавляется "
               "сдвиг от убыли его энергии (h^5·t²), а при самых малых шагах — ошибка первого "
               "порядка от π в десять знаков в формуле угла (направление силы скачет примерно на "
               "4E-10 рад, где орбита пересекает ось).");
    Say(text, fault);
    selected_ = -1;
    FillTable();
    // The first run of RK4 if there is one, else the first run.
    int row = 0;
    for (std::size_t i = 0; i < r.runs.size(); ++i)
        if (r.runs[i].method == Method::RK4) {
            row = static_cast<int>(i);
            break;
        }
    if (!r.runs.empty()) {
        const QSignalBlocker quiet(table_);  // its charts are drawn below, once
        table_->selectRow(row);
        selected_ = row;
    }
    const std::uint64_t shown = ++shownResults_;
    QTimer::singleShot(0, this, [this, shown] { DrawChartsInTurn(shown, 0); });
}

// Each chart in a pass of the event loop of its own, laid out and painted before the next is
// made: made at once, the three held the loop for a tenth of a second, and the main window's
// run lost its steps meanwhile. Once another result is shown (a study ended, the window
// closed) the charts still to come are of that one and these stop.
void CompareWindow::DrawChartsInTurn(std::uint64_t shown, int chart) {
    if (shown != shownResults_) return;
    if (chart == 0) DrawErrorChart();
    if (chart == 1) DrawEnergyChart();
    if (chart == 2) DrawPhaseChart();
    if (chart == 2 || selected_ < 0) {
        // The charts and the table of the result before are gone: their memory goes back too
        // (under a millisecond).
        ReturnFreeMemory();
        emit studyFinished();
        return;
    }
    QTimer::singleShot(0, this, [this, shown, chart] { DrawChartsInTurn(shown, chart + 1); });
}

void CompareWindow::FillTable() {
    const StudyResult& r = result_;
    const bool atEnd = errorMeasure_ != nullptr && errorMeasure_->currentIndex() == 1;
    // The units of the error chart, so that a number reads the same in both.
    const StudyUnits units = UnitsOf(r, atEnd);
    QStringList headers;
    headers
        << tr("Метод") << tr("h, %1").arg(units.step.name) << tr("Допуск dopri5") << tr("Шагов")
        << tr("Вычислений")
        << (atEnd ? tr("Ошибка в конце, %1") : tr("Наибольшая ошибка, %1")).arg(units.error.name)
        << tr("Ошибка энергии") << tr("Порядок") << tr("Порядок на асимптотике")
        << tr("Ошибка момента импульса") << tr("Время (медиана), %1").arg(units.time.name)
        << tr("Разброс времени, %1").arg(units.time.name)
        //: The slope p of the position error's growth with time, error ∝ t^p.
        << tr("Рост ошибки, t^p") << tr("Теневая энергия, ulp");
    table_->setColumnCount(static_cast<int>(headers.size()));
    table_->setHorizontalHeaderLabels(headers);
    // The columns fit their contents once the table is whole: fitted at every cell, each cell
    // would lay out every text of its column again (a third of a second for a full table, with
    // the main window's run waiting).
    QHeaderView* header = table_->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    table_->clearSpans();
    table_->setRowCount(static_cast<int>(r.runs.size()));
    for (int row = 0; row < static_cast<int>(r.runs.size()); ++row) {
        const RunResult& run = r.runs[row];
        QTableWidgetItem* method = Cell(row, kMethodColumn, Caption(run.method));
        method->setForeground(ReadableOn(MethodColour(run.method), Ground()));
        method->setData(Qt::UserRole, Name(run.method));
        method->setToolTip(Name(run.method));
        if (run.method == Method::Dopri5) {
            // dopri5 chooses its own steps: the h column has its mean step, marked as such.
            if (run.meanStep > 0)
                Cell(row, kStepColumn, "≈ " + Num(run.meanStep * units.step.factor, 4))
                    ->setToolTip(tr("Средний шаг dopri5"));
            else
                Cell(row, kStepColumn, {});
            Cell(row, kToleranceColumn, Num(run.h, 6));
        } else {
            Cell(row, kStepColumn, Num(run.h * units.step.factor, 6));
            Cell(row, kToleranceColumn, {});
        }
        Cell(row, kStepsColumn, ShownLocale().toString(static_cast<qlonglong>(run.steps)));
        Cell(row, kEvaluationsColumn,
             ShownLocale().toString(static_cast<qlonglong>(run.evaluations)));
        FillMeasures(row, atEnd, units.error.factor);
        FillTiming(row, units.time.factor);
        Cell(row, kGrowthColumn, run.errorGrowth ? OrderText(*run.errorGrowth) : QString());
        Cell(row, kShadowColumn, Optional(run.shadowEnergyUlps, 4));
    }
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
}

QColor CompareWindow::Ground() const {
    return table_->palette().color(QPalette::Base);
}

QTableWidgetItem* CompareWindow::Cell(int row, int column, const QString& text) {
    auto* item = new QTableWidgetItem(text);
    if (column > kMethodColumn) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    table_->setItem(row, column, item);
    return item;
}

// The errors and orders of a row's run, or the message that ended it across their cells;
// errorFactor turns metres into the table's unit.
void CompareWindow::FillMeasures(int row, bool atEnd, double errorFactor) {
    const StudyResult& r = result_;
    const RunResult& run = r.runs[row];
    if (!run.failure.empty()) {
        // From the left of the cells it spans, where it is read whatever the table's scroll.
        QTableWidgetItem* message = Cell(row, kErrorColumn, TranslateMessage(run.failure));
        message->setForeground(ReadableOn(QColor(180, 0, 0), Ground()));
        message->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        for (int column = kErrorColumn + 1; column <= kAngularColumn; ++column)
            Cell(row, column, {});
        table_->setSpan(row, kErrorColumn, 1, kAngularColumn - kErrorColumn + 1);
        return;
    }
    Cell(row, kErrorColumn, Optional(atEnd ? run.endError : run.error, 4, errorFactor));
    Cell(row, kEnergyColumn, Optional(run.energyError, 4));
    const std::optional<double>& order = atEnd ? run.endOrder : run.order;
    if (atEnd ? run.endAtRounding : run.atRounding)
        Cell(row, kOrderColumn, tr("округление"))
            ->setToolTip(Tr(kRoundingTip).arg(kRoundingFactor));
    else
        Cell(row, kOrderColumn, order ? OrderText(*order) : QString());
    // The orders the fit takes in bold; the fit itself on the method's first row.
    const OrderFit& fit = FitOf(r, run.method, atEnd);
    QFont font = table_->font();
    font.setBold(fit.Holds(run.level));
    table_->item(row, kOrderColumn)->setFont(font);
    const bool first = row == 0 || r.runs[row - 1].method != run.method;
    Cell(row, kFitColumn, first ? FitText(fit) : QString());
    Cell(row, kAngularColumn, Optional(run.angularError, 4));
}

// A row's wall time and its spread; timeFactor turns seconds into the table's unit.
void CompareWindow::FillTiming(int row, double timeFactor) {
    const RunResult& run = result_.runs[row];
    QTableWidgetItem* time = Cell(row, kTimeColumn, Optional(run.seconds, 3, timeFactor));
    if (run.timeNoisy) {
        // A time that is mostly noise is marked, never left to pass for a measurement.
        time->setText(time->text() + " *");
        time->setForeground(ReadableOn(kNoisyColour, Ground()));
        time->setToolTip(Tr(kNoisyTip).arg(std::lround(kNoisySpread * 100)));
    } else if (run.seconds) {
        time->setToolTip(tr("Каждый замер — %n прогонов подряд", "",
                            static_cast<int>(std::min<std::int64_t>(run.timingRuns, INT_MAX))));
    }
    Cell(row, kSpreadColumn, Optional(run.spread, 2, timeFactor));
}

// The check covers the row -1 and an empty result, so the draw methods can index the runs with
// selected_. The error chart does not depend on the selection and is left alone.
void CompareWindow::SelectRun(int row) {
    if (row < 0 || row >= static_cast<int>(result_.runs.size())) return;
    selected_ = row;
    DrawEnergyChart();
    DrawPhaseChart();
}

void CompareWindow::DrawErrorChart() {
    const StudyResult& r = result_;
    // 0: against the step, the order as the slope; 1 and 2: against the work, evaluations of
    // the derivative function or wall time, where a line to the lower left gives more accuracy
    // for the same work.
    const int against = errorAxis_ != nullptr ? errorAxis_->currentIndex() : 0;
    const bool atEnd = errorMeasure_ != nullptr && errorMeasure_->currentIndex() == 1;
    const std::vector<int>& roundingRuns = atEnd ? r.endRoundingRuns : r.roundingRuns;
    static const char* const kTitles[] = {
        QT_TR_NOOP("Ошибка в зависимости от шага; у каждого метода — наклон (порядок)"),
        QT_TR_NOOP("Точность и работа: ошибка в зависимости от числа вычислений правой части"),
        QT_TR_NOOP("Точность и работа: ошибка в зависимости от времени счёта (медиана)")};
    QChart* chart = NewChart(tr(kTitles[against]));
    chart->legend()->setAlignment(Qt::AlignRight);
    const StudyUnits units = UnitsOf(r, atEnd);
    const Unit xUnit = against == 1 ? Unit{1, QString()} : against == 2 ? units.time : units.step;
    const Unit& metres = units.error;
    QString xTitle;
    if (against == 0)
        xTitle = tr("шаг h, %1 (dopri5: средний шаг)").arg(xUnit.name);
    else if (against == 1)
        xTitle = tr("вычислений правой части за прогон");
    else
        xTitle = tr("время счёта прогона, %1 (медиана повторов)").arg(xUnit.name);
    QLogValueAxis* x = AddLogAxis(chart, Qt::AlignBottom, xTitle, against == 1 ? "%.0f" : "%.3g");
    QLogValueAxis* y = AddLogAxis(
        chart, Qt::AlignLeft,
        (atEnd ? tr("ошибка в конце, %1") : tr("наибольшая ошибка, %1")).arg(metres.name), "%.0e");
    Bounds bounds;
    const std::vector<Method> order = MethodsInOrder(r);
    for (std::size_t m = 0; m < order.size(); ++m) {
        const ErrorPoints points =
            ErrorPointsOf(r, order[m], atEnd, against, xUnit, metres, bounds);
        if (points.points.isEmpty()) continue;
        QString name = Caption(order[m]);
        if (against == 0) {
            // The order where the error is asymptotic, and over which steps; a method with
            // every run at rounding has none to fit.
            const int rounding = m < roundingRuns.size() ? roundingRuns[m] : 0;
            const bool allRounding =
                rounding > 0 && rounding == static_cast<int>(points.points.size());
            name += ": " +
                    (allRounding ? tr("на уровне округления") : FitText(FitOf(r, order[m], atEnd)));
        }
        AddLine(chart, name, MethodColour(order[m]), points.points, x, y);
        AddDots(chart, points, MethodColour(order[m]), x, y);
    }
    LogRange(x, bounds.xlo, bounds.xhi);
    LogRange(y, bounds.ylo, bounds.yhi);
    ReplaceChart(views_[0], chart);
    DescribeChart(views_[0]);
}

void CompareWindow::DrawEnergyChart() {
    const StudyResult& r = result_;
    if (selected_ < 0) return;
    const int level = r.runs[selected_].level;
    const Unit step = UnitsOf(r, false).step;
    auto StepText = [&step](double v) { return InUnit(v, step); };
    //: %1 the step: "h", "h/2", "h/4", …; %2 its value in seconds.
    QChart* chart =
        NewChart(tr("Относительная ошибка энергии при шаге %1 = %2")
                     .arg("h" + (level > 0 ? "/" + QString::number(1 << level) : QString()),
                          StepText(std::ldexp(r.h, -level))));
    // Beside the chart, one line a method, as the error chart has it: in a row under it the
    // longer names were cut short.
    chart->legend()->setAlignment(Qt::AlignRight);
    // Time in revolutions (periods) where the set-up has them.
    const QString periods = r.twoCoordinates ? tr("оборотов") : tr("периодов");
    const Unit time =
        r.period ? Unit{1 / *r.period, periods} : ScaledUnit(r.span, UnitText(kSecond));
    // On log-log axes bounded, linear and random-walk growth are lines of slope 0, 1 and 1/2.
    const bool logTime = energyLogTime_ != nullptr && energyLogTime_->isChecked();
    QAbstractAxis* x = nullptr;
    if (logTime) {
        auto* axis = new QLogValueAxis;
        axis->setLabelFormat("%.3g");
        x = axis;
    } else {
        auto* axis = new QValueAxis;
        axis->setLabelFormat("%.3g");
        RoundTicks(axis, 0, r.span * time.factor);
        x = axis;
    }
    x->setTitleText(AxisTitle("t", time.name));
    chart->addAxis(x, Qt::AlignBottom);
    QLogValueAxis* y =
        AddLogAxis(chart, Qt::AlignLeft, QString::fromUtf8("|E − E0| / |E0|"), "%.0e");
    double lo = std::numeric_limits<double>::infinity(), hi = 0;
    double tlo = lo, thi = 0;
    // The energy's relative error, or with shadow the shadow energy's.
    auto points = [&](const std::vector<TracePoint>& trace, bool shadow = false) {
        QList<QPointF> list;
        for (const TracePoint& p : trace) {
            const double e = shadow ? p.shadowError : p.energyError;
            // A log axis has no zero.
            if (!(e > 0) || (logTime && !(p.t > 0))) continue;
            list.append(QPointF(p.t * time.factor, e));
            tlo = std::min(tlo, p.t * time.factor);
            thi = std::max(thi, p.t * time.factor);
            lo = std::min(lo, e);
            hi = std::max(hi, e);
        }
        return list;
    };
    for (const RunResult& run : r.runs) {
        if (run.level != level) continue;
        const QList<QPointF> list = points(run.trace);
        if (!list.isEmpty())
            AddLine(chart, Caption(run.method), MethodColour(run.method), list, x, y);
        // The shadow energy a symplectic method keeps on the spring: rounding alone moves it.
        if (!run.shadowEnergyUlps) continue;
        const QList<QPointF> shadow = points(run.trace, true);
        if (!shadow.isEmpty())
            AddLine(chart, tr("%1: теневая энергия").arg(Caption(run.method)),
                    MethodColour(run.method), shadow, x, y, Qt::DotLine);
    }
    const QList<QPointF> truth = points(r.truth);
    if (!truth.isEmpty())
        AddLine(chart, r.exact ? tr("точное решение: E − E0") : tr("эталон: его E − E0"),
                kTruthColour, truth, x, y, Qt::DashLine);
    // A relative energy error above 10 means the orbit has come apart.
    LogRange(y, lo, hi, 10);
    if (logTime) LogRange(static_cast<QLogValueAxis*>(x), tlo, thi);
    ReplaceChart(views_[1], chart);
    DescribeChart(views_[1]);
}

void CompareWindow::DrawPhaseChart() {
    const StudyResult& r = result_;
    if (selected_ < 0) return;
    const RunResult& run = r.runs[selected_];
    const Unit step = UnitsOf(r, false).step;
    auto StepText = [&step](double v) { return InUnit(v, step); };
    QChart* chart = NewChart(
        (run.method == Method::Dopri5 ? tr("Фазовый портрет: %1, h = %2 (допуск)")
                                      : tr("Фазовый портрет: %1, h = %2"))
            .arg(Caption(run.method), run.method == Method::Dopri5 ? Num(run.h) : StepText(run.h)));
    double largestX = 0, largestV = 0;
    for (const std::vector<TracePoint>* trace : {&r.truth, &run.trace})
        for (const TracePoint& p : *trace) {
            largestX = std::max(largestX, std::fabs(p.x));
            largestV = std::max(largestV, std::fabs(p.vx));
        }
    const Unit metres = ScaledUnit(largestX, UnitText(kMetre));
    const Unit speed = SpeedUnit(metres, largestV);
    // Four digits: the padded range can reach a tick of 1000 in the chosen unit, which three
    // digits would print as 1e+03.
    auto* x = new QValueAxis;
    x->setTitleText(AxisTitle("x", metres.name));
    x->setLabelFormat("%.4g");
    auto* y = new QValueAxis;
    y->setTitleText(AxisTitle("vx", speed.name));
    y->setLabelFormat("%.4g");
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    double xlo = std::numeric_limits<double>::infinity(), xhi = -xlo, ylo = xlo, yhi = -xlo;
    auto points = [&](const std::vector<TracePoint>& trace) {
        QList<QPointF> list;
        for (const TracePoint& tp : trace) {
            const TracePoint p{tp.t, tp.x * metres.factor, tp.vx * speed.factor, 0};
            list.append(QPointF(p.x, p.vx));
            xlo = std::min(xlo, p.x);
            xhi = std::max(xhi, p.x);
            ylo = std::min(ylo, p.vx);
            yhi = std::max(yhi, p.vx);
        }
        return list;
    };
    // A trace whose samples lie more than a fiftieth of a revolution apart (a long span, or a
    // study cancelled early, whose reference went on) is drawn as its points: a line would join
    // them by chords across the ellipse that no motion took.
    auto coarse = [&r](const std::vector<TracePoint>& trace) {
        if (!r.period) return false;
        for (std::size_t i = 1; i < trace.size(); ++i)
            if (trace[i].t - trace[i - 1].t > *r.period / 50) return true;
        return false;
    };
    auto draw = [&](const std::vector<TracePoint>& trace, const QString& name, const QColor& colour,
                    Qt::PenStyle style) {
        const QList<QPointF> list = points(trace);
        if (list.isEmpty()) return;
        if (!coarse(trace)) {
            AddLine(chart, name, colour, list, x, y, style);
            return;
        }
        auto* dots = new QScatterSeries;
        dots->setName(name);
        dots->setColor(colour);
        dots->setBorderColor(colour);
        dots->setMarkerSize(4);
        dots->replace(list);
        chart->addSeries(dots);
        dots->attachAxis(x);
        dots->attachAxis(y);
    };
    draw(r.truth, r.exact ? tr("точное решение") : tr("эталон"), kTruthColour, Qt::DashLine);
    draw(run.trace, Caption(run.method), MethodColour(run.method), Qt::SolidLine);
    if (xlo < xhi && ylo < yhi) {
        const double dx = (xhi - xlo) * 0.05, dy = (yhi - ylo) * 0.05;
        RoundTicks(x, xlo - dx, xhi + dx);
        RoundTicks(y, ylo - dy, yhi + dy);
    }
    ReplaceChart(views_[2], chart);
    DescribeChart(views_[2]);
}

bool CompareWindow::SaveChart(int chart, const QString& path) {
    const QPixmap picture = views_[chart]->grab();
    const bool saved =
        ReplaceFile(path, [&picture](QIODevice& file) { return picture.save(&file, "PNG"); });
    if (!saved)
        Say(TranslateMessage(WriteFailedMessage(QFileInfo(path).fileName().toStdString())), true);
    return saved;
}

bool CompareWindow::SaveTable(const QString& path) {
    // A set-up from the main window has no file of its own: the command names the one that the
    // comment lines above it make.
    const std::string file = shown_.file.isEmpty() ? "setup.velmot" : shown_.file.toStdString();
    const bool saved = WriteFileAtomically(
        path.toStdString(), StudyCsv(result_, shown_.setup, StudyCommand(file, shown_.options)));
    if (!saved)
        Say(TranslateMessage(WriteFailedMessage(QFileInfo(path).fileName().toStdString())), true);
    return saved;
}

void AttachCompareWindow(MainWindow& window) {
    auto* action =
        new QAction(Tr(QT_TRANSLATE_NOOP("velmot::CompareWindow", "Сравнение методов…")), &window);
    action->setObjectName("CompareMethods");
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    QMenu* menu = window.AddMenuBeforeHelp(
        Tr(QT_TRANSLATE_NOOP("velmot::CompareWindow", "&Методы")), "MethodsMenu");
    window.AddSideWindow(*menu, action, [&window] {
        auto* compare = window.findChild<CompareWindow*>();
        if (compare == nullptr) {
            compare = new CompareWindow(window, &window);
            TakeMainWindowKeys(compare, window);
            PlaceBesideMainWindow(compare, window);
        }
        compare->show();
        compare->raise();
        compare->activateWindow();
    });
}

}  // namespace velmot
