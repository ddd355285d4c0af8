#include "compare/compare_window.h"

#include <QCoreApplication>

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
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
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtCharts/QChartView>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QLogValueAxis>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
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

// One colour a method, the same in every chart; the true motion in grey.
QColor MethodColour(Method method) {
    const Rgb c = RowOf(method).colour;
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}
const QColor kTruthColour(120, 120, 120);

const char* const kChartTitles[] = {QT_TRANSLATE_NOOP("velmot::CompareWindow", "График ошибки"),
                                    QT_TRANSLATE_NOOP("velmot::CompareWindow", "График энергии"),
                                    QT_TRANSLATE_NOOP("velmot::CompareWindow", "Фазовый портрет")};

const char* const kRoundingTip = QT_TRANSLATE_NOOP(
    "velmot::CompareWindow",
    "Ошибка не больше %1·ε·размер·√шагов: столько оставляет одно округление чисел, и порядок "
    "по ней не определить");

// A text of the window in the interface's language, for the helpers outside the class.
QString Tr(const char* text) {
    return QCoreApplication::translate("velmot::CompareWindow", text);
}

QString Name(Method method) {
    return QString::fromUtf8(MethodName(method).data(), int(MethodName(method).size()));
}

QString Num(double value, int digits = 4) {
    return QLocale().toString(value, 'g', digits);
}

// A number typed in the user's locale, or with a full stop.
bool ReadNumber(const QString& text, double& value) {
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
    if (!(lo > 0) || !(hi > 0) || !(lo < hi)) {
        axis->setRange(1e-3, 1);
        return;
    }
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
QString UnitText(const char* unit) {
    return QCoreApplication::translate(kUnitContext, unit);
}
Unit ScaledUnit(double largest, const QString& unit) {
    // The SI prefixes, as the interface's language writes them ("мк" is "µ" in English).
    static const char* const kPrefixes[] = {QT_TRANSLATE_NOOP("SI prefix", "и"),
                                            QT_TRANSLATE_NOOP("SI prefix", "з"),
                                            QT_TRANSLATE_NOOP("SI prefix", "а"),
                                            QT_TRANSLATE_NOOP("SI prefix", "ф"),
                                            QT_TRANSLATE_NOOP("SI prefix", "п"),
                                            QT_TRANSLATE_NOOP("SI prefix", "н"),
                                            QT_TRANSLATE_NOOP("SI prefix", "мк"),
                                            QT_TRANSLATE_NOOP("SI prefix", "м"),
                                            "",
                                            QT_TRANSLATE_NOOP("SI prefix", "к"),
                                            QT_TRANSLATE_NOOP("SI prefix", "М"),
                                            QT_TRANSLATE_NOOP("SI prefix", "Г"),
                                            QT_TRANSLATE_NOOP("SI prefix", "Т"),
                                            QT_TRANSLATE_NOOP("SI prefix", "П"),
                                            QT_TRANSLATE_NOOP("SI prefix", "Э"),
                                            QT_TRANSLATE_NOOP("SI prefix", "З"),
                                            QT_TRANSLATE_NOOP("SI prefix", "И")};
    int power = 0;  // a multiple of 3, from -24 to 24
    if (largest > 0 && std::isfinite(largest))
        power = std::clamp(static_cast<int>(std::floor(std::log10(largest) / 3)) * 3, -24, 24);
    return {std::pow(10.0, -power),
            (power == 0 ? QString()
                        : QCoreApplication::translate("SI prefix", kPrefixes[power / 3 + 8])) +
                unit};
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
}

QChart* NewChart(const QString& title) {
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    // Tick labels with the interface's separators, as the table and the legend write numbers.
    chart->setLocale(QLocale());
    chart->setLocalizeNumbers(true);
    return chart;
}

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

}  // namespace

CompareWindow::CompareWindow(Panel& source, QWidget* parent)
    : QWidget(parent, Qt::Window), source_(source) {
    MarkSideWindow(this);  // a window to a screen reader, before anything asks for it
    setObjectName("CompareWindow");
    setWindowTitle(tr("Сравнение методов"));
    BuildControls();
    poll_.setInterval(100);
    connect(&poll_, &QTimer::timeout, this, &CompareWindow::Poll);
    // Large enough for the charts to be read, never larger than the screen.
    const QSize room = screen()->availableGeometry().size() * 0.95;
    resize(QSize(1500, 950).boundedTo(room));
}

CompareWindow::~CompareWindow() {
    StopWorker();
}

void CompareWindow::BuildControls() {
    auto* top = new QVBoxLayout(this);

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
    top->addWidget(setupBox);

    auto* studyBox = new QGroupBox(tr("Сравнение"));
    auto* grid = new QGridLayout(studyBox);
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
    grid->addWidget(label(QT_TR_NOOP("&Промежуток:"), span_), 0, 0);
    grid->addWidget(span_, 0, 1);
    grid->addWidget(spanUnit_, 0, 2);
    grid->addWidget(label(QT_TR_NOOP("&Делений шага K:"), halvings_), 0, 3);
    grid->addWidget(halvings_, 0, 4);
    grid->addWidget(label(QT_TR_NOOP("Допуск dopri5 при h:"), tolerance_), 0, 5);
    grid->addWidget(tolerance_, 0, 6);
    repetitions_ = new QSpinBox;
    repetitions_->setObjectName("Repetitions");
    repetitions_->setRange(1, 100);
    repetitions_->setValue(StudyOptions().repetitions);
    repetitions_->setToolTip(
        tr("Каждый прогон столько раз идёт ещё раз без замеров ошибки; его время — медиана"));
    grid->addWidget(label(QT_TR_NOOP("&Повторов замера времени:"), repetitions_), 0, 7);
    grid->addWidget(repetitions_, 0, 8);
    auto* methodRow = new QHBoxLayout;
    methodRow->addWidget(new QLabel(tr("Методы:")));
    for (std::size_t i = 0; i < kMethodCount; ++i) {
        const Method method = kMethods[i].method;
        methods_[i] = new QCheckBox(Name(method));
        methods_[i]->setObjectName("Method_" + Name(method));
        methods_[i]->setToolTip(QCoreApplication::translate("Methods", kMethods[i].caption));
        methods_[i]->setChecked(true);
        methodRow->addWidget(methods_[i]);
    }
    alwaysReference_ = new QCheckBox(tr("эталон RK4 и при точном решении"));
    alwaysReference_->setObjectName("AlwaysReference");
    methodRow->addWidget(alwaysReference_);
    methodRow->addStretch(1);
    grid->addLayout(methodRow, 1, 0, 1, 9);
    run_ = new QPushButton(tr("&Сравнить"));
    run_->setObjectName("Compare");
    cancel_ = new QPushButton(tr("Отмена"));
    cancel_->setObjectName("Cancel");
    cancel_->setEnabled(false);
    progress_ = new QProgressBar;
    progress_->setObjectName("Progress");
    progress_->setRange(0, 1000);
    progress_->setValue(0);
    grid->addWidget(run_, 0, 9);
    grid->addWidget(cancel_, 1, 9);
    grid->addWidget(progress_, 0, 10, 2, 1);
    grid->setColumnStretch(10, 1);
    connect(run_, &QPushButton::clicked, this, &CompareWindow::StartStudy);
    connect(cancel_, &QPushButton::clicked, this, &CompareWindow::CancelStudy);
    top->addWidget(studyBox);

    status_ = new QLabel;
    status_->setObjectName("Status");
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    top->addWidget(status_);

    // Two rows of two: the charts of error and energy, then the phase portrait and the table.
    auto* upper = new QSplitter(Qt::Horizontal);
    auto* lower = new QSplitter(Qt::Horizontal);
    const char* names[] = {"ErrorChart", "EnergyChart", "PhaseChart"};
    const char* saveNames[] = {"SaveErrorChart", "SaveEnergyChart", "SavePhaseChart"};
    for (int i = 0; i < 3; ++i) {
        auto* column = new QWidget;
        auto* layout = new QVBoxLayout(column);
        layout->setContentsMargins(0, 0, 0, 0);
        views_[i] = new QChartView(NewChart(tr(kChartTitles[i])));
        views_[i]->setObjectName(names[i]);
        views_[i]->setRenderHint(QPainter::Antialiasing);
        views_[i]->setMinimumSize(240, 200);
        views_[i]->setAccessibleName(tr(kChartTitles[i]));
        auto* save = new QPushButton(tr("Сохранить PNG…"));
        save->setObjectName(saveNames[i]);
        //: What a screen reader says of a chart's save button: %1 the chart's title.
        save->setAccessibleName(tr("Сохранить PNG: %1").arg(tr(kChartTitles[i])));
        connect(save, &QPushButton::clicked, this, [this, i] {
            const QString path =
                AskFile(tr(kChartTitles[i]), DialogFilter("PNG (*.png)"), "png", true);
            if (!path.isEmpty()) SaveChart(i, path);
        });
        layout->addWidget(views_[i], 1);
        auto* buttons = new QHBoxLayout;
        if (i == 0) {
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
            connect(errorAxis_, &QComboBox::currentIndexChanged, this,
                    &CompareWindow::DrawErrorChart);
            buttons->addWidget(errorAxis_);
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
            buttons->addWidget(errorMeasure_);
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
        (i < 2 ? upper : lower)->addWidget(column);
        DescribeChart(views_[i]);
    }

    auto* tableColumn = new QWidget;
    auto* tableLayout = new QVBoxLayout(tableColumn);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    table_ = new QTableWidget(0, 10);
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

    lower->addWidget(tableColumn);
    lower->setStretchFactor(0, 2);
    lower->setStretchFactor(1, 3);
    auto* split = new QSplitter(Qt::Vertical);
    split->addWidget(upper);
    split->addWidget(lower);
    top->addWidget(split, 1);
}

QString CompareWindow::AskFile(const QString& title, const QString& filter, const QString& suffix,
                               bool save) {
    if (fileDialogHook) return fileDialogHook(title);
    QFileDialog dialog(this, title, {}, filter);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!suffix.isEmpty()) dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

void CompareWindow::Say(const QString& text, bool fault) {
    status_->setStyleSheet(fault ? "color: rgb(180, 0, 0);" : "");
    status_->setText(text);
}

void CompareWindow::StartStudy() {
    if (running()) return;
    Setup setup;
    if (fromFile_->isChecked()) {
        if (file_->text().isEmpty()) {
            Say(tr("Выберите файл установки."), true);
            return;
        }
        const SetupReading reading = ReadSetupFile(file_->text().toStdString());
        if (!reading.ok()) {
            Say(TranslateMessage(
                    reading.error->Message(QFileInfo(file_->text()).fileName().toStdString())),
                true);
            return;
        }
        setup = reading.setup;
    } else {
        // The main window's set-up as it is at this moment; nothing of it is read later.
        setup = CaptureSetup(source_);
    }

    const SetupFacts facts = ExamineSetup(setup);
    if (!facts.failure.empty()) {
        Say(TranslateMessage(facts.failure), true);
        return;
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

    StudyOptions options;
    double span = 0;
    if (!ReadNumber(span_->text(), span) || !(span > 0)) {
        Say(tr("Промежуток должен быть числом больше нуля."), true);
        return;
    }
    if (spanUnit_->currentIndex() == 1) {
        const std::optional<std::int64_t> steps = StepsOfPeriods(facts, span);
        if (!steps) {
            Say(tr("У этой установки нет оборота или периода: задайте промежуток в шагах h."),
                true);
            return;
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
    options.repetitions = repetitions_->value();
    // One core stays with the windows, so that the main window and its run keep their pace.
    options.threads = std::max(1, static_cast<int>(std::thread::hardware_concurrency()) - 1);
    if (const std::string wrong = CheckStudyOptions(options); !wrong.empty()) {
        Say(TranslateMessage(wrong), true);
        return;
    }

    pendingSource_ = {setup, options, fromFile_->isChecked() ? file_->text() : QString()};
    study_ = std::make_unique<Study>(setup, options);
    done_ = false;
    worker_ = std::thread([this] {
        pending_ = study_->Run();
        done_.store(true);
    });
    run_->setEnabled(false);
    cancel_->setEnabled(true);
    progress_->setValue(0);
    // The counts are small: the steps were checked above (4194304 at most).
    //: %1 the steps of h, %2 the methods, %3 the steps (h, h/2, …) each method runs at, each
    //: said with its count below.
    Say(tr("Идёт сравнение: %1, %2, %3…")
            .arg(tr("%n шагов h", "", static_cast<int>(options.steps)),
                 tr("%n методов", "", static_cast<int>(options.methods.size())),
                 tr("%n шагов каждый", "", options.halvings + 1)),
        false);
    poll_.start();
}

void CompareWindow::CancelStudy() {
    if (!running()) return;
    study_->Cancel();
    Say(tr("Сравнение прерывается…"), false);
}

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
    progress_->setValue(static_cast<int>(study_->Progress() * 1000));
    if (!done_.load()) return;
    worker_.join();
    poll_.stop();
    result_ = std::move(pending_);
    shown_ = pendingSource_;
    study_.reset();
    run_->setEnabled(true);
    cancel_->setEnabled(false);
    progress_->setValue(1000);
    ShowResult();
    emit studyFinished();
}

void CompareWindow::ShowResult() {
    const StudyResult& r = result_;
    if (!r.failure.empty()) {
        Say(TranslateMessage(r.failure), true);
        return;
    }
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
    DrawErrorChart();
    // The first run of RK4 if there is one, else the first run.
    int row = 0;
    for (std::size_t i = 0; i < r.runs.size(); ++i)
        if (r.runs[i].method == Method::RK4) {
            row = static_cast<int>(i);
            break;
        }
    if (!r.runs.empty()) table_->selectRow(row);
    SelectRun(row);
}

void CompareWindow::FillTable() {
    const StudyResult& r = result_;
    const bool atEnd = errorMeasure_ != nullptr && errorMeasure_->currentIndex() == 1;
    // The units of the error chart, so that a number reads the same in both.
    const StudyUnits units = UnitsOf(r, atEnd);
    table_->setHorizontalHeaderLabels(
        {tr("Метод"), tr("h, %1 (dopri5: допуск)").arg(units.step.name), tr("Шагов"),
         tr("Вычислений"),
         (atEnd ? tr("Ошибка в конце, %1") : tr("Наибольшая ошибка, %1")).arg(units.error.name),
         tr("Ошибка энергии"), tr("Порядок"), tr("Ошибка момента импульса"),
         tr("Время (медиана), %1").arg(units.time.name),
         tr("Разброс времени, %1").arg(units.time.name)});
    table_->clearSpans();
    table_->setRowCount(static_cast<int>(r.runs.size()));
    auto cell = [this](int row, int column, const QString& text) {
        auto* item = new QTableWidgetItem(text);
        if (column > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table_->setItem(row, column, item);
        return item;
    };
    auto optional = [](const std::optional<double>& v, int digits, double factor = 1) {
        return v ? Num(*v * factor, digits) : QString();
    };
    for (int row = 0; row < static_cast<int>(r.runs.size()); ++row) {
        const RunResult& run = r.runs[row];
        cell(row, 0, Name(run.method))->setForeground(MethodColour(run.method));
        cell(row, 1, Num(run.method == Method::Dopri5 ? run.h : run.h * units.step.factor, 6));
        cell(row, 2, QLocale().toString(static_cast<qlonglong>(run.steps)));
        cell(row, 3, QLocale().toString(static_cast<qlonglong>(run.evaluations)));
        if (run.failure.empty()) {
            cell(row, 4, optional(atEnd ? run.endError : run.error, 4, units.error.factor));
            cell(row, 5, optional(run.energyError, 4));
            if (atEnd ? run.endAtRounding : run.atRounding)
                cell(row, 6, tr("округление"))->setToolTip(Tr(kRoundingTip).arg(kRoundingFactor));
            else
                cell(row, 6, optional(atEnd ? run.endOrder : run.order, 3));
            cell(row, 7, optional(run.angularError, 4));
        } else {
            cell(row, 4, TranslateMessage(run.failure))->setForeground(QColor(180, 0, 0));
            for (int column = 5; column <= 7; ++column) cell(row, column, {});
            table_->setSpan(row, 4, 1, 4);
        }
        cell(row, 8, optional(run.seconds, 3, units.time.factor));
        cell(row, 9, optional(run.spread, 2, units.time.factor));
    }
}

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
    auto errorOf = [atEnd](const RunResult& run) { return atEnd ? run.endError : run.error; };
    const std::vector<std::optional<double>>& slopes = atEnd ? r.endSlopes : r.slopes;
    const std::vector<int>& roundingRuns = atEnd ? r.endRoundingRuns : r.roundingRuns;
    static const char* const kTitles[] = {
        QT_TR_NOOP("Ошибка в зависимости от шага; у каждого метода — наклон (порядок)"),
        QT_TR_NOOP("Точность и работа: ошибка в зависимости от числа вычислений правой части"),
        QT_TR_NOOP("Точность и работа: ошибка в зависимости от времени счёта (медиана)")};
    QChart* chart = NewChart(tr(kTitles[against]));
    chart->legend()->setAlignment(Qt::AlignRight);
    auto work = [against](const RunResult& run) -> double {
        if (against == 1) return static_cast<double>(run.evaluations);
        if (against == 2) return run.seconds.value_or(0);
        return run.meanStep;
    };
    const StudyUnits units = UnitsOf(r, atEnd);
    const Unit xUnit = against == 1 ? Unit{1, QString()} : against == 2 ? units.time : units.step;
    const Unit& metres = units.error;
    auto* x = new QLogValueAxis;
    if (against == 0)
        x->setTitleText(tr("шаг h, %1 (dopri5: средний шаг)").arg(xUnit.name));
    else if (against == 1)
        x->setTitleText(tr("вычислений правой части за прогон"));
    else
        x->setTitleText(tr("время счёта прогона, %1 (медиана повторов)").arg(xUnit.name));
    x->setLabelFormat(against == 1 ? "%.0f" : "%.3g");
    auto* y = new QLogValueAxis;
    y->setTitleText(
        (atEnd ? tr("ошибка в конце, %1") : tr("наибольшая ошибка, %1")).arg(metres.name));
    y->setLabelFormat("%.0e");
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    double xlo = std::numeric_limits<double>::infinity(), xhi = 0, ylo = xlo, yhi = 0;
    std::vector<Method> order;
    for (const RunResult& run : r.runs)
        if (std::find(order.begin(), order.end(), run.method) == order.end())
            order.push_back(run.method);
    for (std::size_t m = 0; m < order.size(); ++m) {
        QList<QPointF> points;
        for (const RunResult& run : r.runs) {
            const std::optional<double> error = errorOf(run);
            if (run.method != order[m] || !run.failure.empty() || !error || !(*error > 0) ||
                !(work(run) > 0))
                continue;
            const QPointF p(work(run) * xUnit.factor, *error * metres.factor);
            points.append(p);
            xlo = std::min(xlo, p.x());
            xhi = std::max(xhi, p.x());
            ylo = std::min(ylo, p.y());
            yhi = std::max(yhi, p.y());
        }
        if (points.isEmpty()) continue;
        QString name = Name(order[m]);
        if (against == 0) {
            const double* slope = m < slopes.size() && slopes[m] ? &*slopes[m] : nullptr;
            const int rounding = m < roundingRuns.size() ? roundingRuns[m] : 0;
            name += ": ";
            if (slope == nullptr) {
                name += rounding > 0 ? tr("на уровне округления") : QString("—");
            } else {
                name += QLocale().toString(*slope, 'f', 2);
                //: After a method's fitted order: how many of its points lie at rounding level.
                if (rounding > 0) name += tr(" (без %n на уровне округления)", "", rounding);
            }
        }
        AddLine(chart, name, MethodColour(order[m]), points, x, y);
        auto* dots = new QScatterSeries;
        dots->setColor(MethodColour(order[m]));
        dots->setBorderColor(MethodColour(order[m]));
        dots->setMarkerSize(7);
        dots->replace(points);
        chart->addSeries(dots);
        dots->attachAxis(x);
        dots->attachAxis(y);
        chart->legend()->markers(dots).first()->setVisible(false);
    }
    LogRange(x, xlo, xhi);
    LogRange(y, ylo, yhi);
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
    x->setTitleText(QString::fromUtf8("t, ") + time.name);
    auto* y = new QLogValueAxis;
    y->setTitleText(QString::fromUtf8("|E − E0| / |E0|"));
    y->setLabelFormat("%.0e");
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    double lo = std::numeric_limits<double>::infinity(), hi = 0;
    double tlo = lo, thi = 0;
    auto points = [&](const std::vector<TracePoint>& trace) {
        QList<QPointF> list;
        for (const TracePoint& p : trace) {
            // A log axis has no zero.
            if (!(p.energyError > 0) || (logTime && !(p.t > 0))) continue;
            list.append(QPointF(p.t * time.factor, p.energyError));
            tlo = std::min(tlo, p.t * time.factor);
            thi = std::max(thi, p.t * time.factor);
            lo = std::min(lo, p.energyError);
            hi = std::max(hi, p.energyError);
        }
        return list;
    };
    for (const RunResult& run : r.runs) {
        if (run.level != level) continue;
        const QList<QPointF> list = points(run.trace);
        if (!list.isEmpty()) AddLine(chart, Name(run.method), MethodColour(run.method), list, x, y);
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
            .arg(Name(run.method), run.method == Method::Dopri5 ? Num(run.h) : StepText(run.h)));
    double largestX = 0, largestV = 0;
    for (const std::vector<TracePoint>* trace : {&r.truth, &run.trace})
        for (const TracePoint& p : *trace) {
            largestX = std::max(largestX, std::fabs(p.x));
            largestV = std::max(largestV, std::fabs(p.vx));
        }
    const Unit metres = ScaledUnit(largestX, UnitText(kMetre));
    const Unit speed = ScaledUnit(largestV, UnitText(kMetrePerSecond));
    // Four digits: the padded range can reach a tick of 1000 in the chosen unit, which three
    // digits would print as 1e+03.
    auto* x = new QValueAxis;
    x->setTitleText(QString::fromUtf8("x, ") + metres.name);
    x->setLabelFormat("%.4g");
    auto* y = new QValueAxis;
    y->setTitleText(QString::fromUtf8("vx, ") + speed.name);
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
    const QList<QPointF> truth = points(r.truth);
    if (!truth.isEmpty())
        AddLine(chart, r.exact ? tr("точное решение") : tr("эталон"), kTruthColour, truth, x, y,
                Qt::DashLine);
    const QList<QPointF> mine = points(run.trace);
    if (!mine.isEmpty()) AddLine(chart, Name(run.method), MethodColour(run.method), mine, x, y);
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
    window.AddSideWindow(Tr(QT_TRANSLATE_NOOP("velmot::CompareWindow", "&Методы")), "MethodsMenu",
                         action, [&window] {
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
