#include "plots/plots_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <QtCharts/QAbstractAxis>
#include <QtCharts/QAbstractSeries>
#include <algorithm>
#include <cmath>

#include "build_info.h"
#include "control/main_window.h"
#include "control/side_window.h"
#include "files/export_date.h"
#include "files/file_filters.h"
#include "files/replace_file.h"
#include "plots/plot_render.h"
#include "plots/plot_view.h"
#include "setup/message_text.h"

namespace velmot {
namespace {

QString Number(double v) {
    return QLocale().toString(v, 'g', 6);
}

// The row whose X is nearest to x, in X that never decreases or never increases.
std::size_t NearestRow(std::span<const double> xs, double x) {
    const bool up = xs.front() <= xs.back();
    auto before = [up](double a, double b) { return up ? a < b : a > b; };
    const auto it = std::lower_bound(xs.begin(), xs.end(), x, before);
    std::size_t i = static_cast<std::size_t>(it - xs.begin());
    if (i == xs.size()) return i - 1;
    if (i > 0 && std::fabs(xs[i - 1] - x) < std::fabs(xs[i] - x)) --i;
    return i;
}

}  // namespace

PlotsWindow::PlotsWindow(const RunRecord& record, QWidget* parent)
    : QWidget(parent, Qt::Window), record_(record) {
    MarkSideWindow(this);  // a window to a screen reader, before anything asks for it
    setObjectName("PlotsWindow");
    setWindowTitle(tr("Графики"));
    BuildControls();
    chart_.onUserRange = [this] {
        redraw_ = true;
        // The points of the new view come at once, not with the next rows.
        if (!refresh_.isActive() || data_.size() == 0) return;
        QTimer::singleShot(0, this, [this] {
            if (redraw_) Refresh();
        });
    };
    chart_.PaintOffTheLoop(true);
    chart_.SetRowsPerDraw(kRowsPerRefresh);
    refresh_.setInterval(kRefreshMs);
    connect(&refresh_, &QTimer::timeout, this, &PlotsWindow::Refresh);
    ApplyPreset(PlotPreset::CoordinateTime);
    resize(1000, 640);
}

// The window: at the left the ready-made plots, the axes and the save buttons, at the right the
// chart with the cursor's value and the hint and status under it. Each group is built whole in
// its turn, as the tab order follows the order the controls are made in.
void PlotsWindow::BuildControls() {
    auto* top = new QHBoxLayout(this);
    auto* side = new QVBoxLayout;
    top->addLayout(side, 0);
    side->addWidget(BuildPresets());
    side->addWidget(BuildAxes(), 1);
    AddSaveButtons(*side);
    AddChart(*top);
}

// «Готовые графики»: a button for every ready-made plot.
QWidget* PlotsWindow::BuildPresets() {
    auto* presets = new QGroupBox(tr("Готовые графики"));
    auto* presetLayout = new QVBoxLayout(presets);
    const char* presetNames[] = {"PresetCoordinate", "PresetEnergy", "PresetPhase", "PresetOrbit",
                                 "PresetSection"};
    const QString presetTexts[] = {tr("Координата от времени"), EnergyPresetText(),
                                   tr("Фазовый портрет (vx от x)"), tr("Орбита (y от x)"),
                                   //: vx against x once each period of the external force.
                                   tr("Стробоскопическое сечение (раз в период силы)")};
    for (int i = 0; i < 5; ++i) {
        presets_[i] = new QPushButton(presetTexts[i]);
        presets_[i]->setObjectName(presetNames[i]);
        connect(presets_[i], &QPushButton::clicked, this,
                [this, i] { ApplyPreset(static_cast<PlotPreset>(i)); });
        presetLayout->addWidget(presets_[i]);
    }
    return presets;
}

// «Оси»: the quantity along X, the quantities along Y, and whether each axis is logarithmic;
// any change of them is the plot's new choice.
QWidget* PlotsWindow::BuildAxes() {
    auto* axes = new QGroupBox(tr("Оси"));
    auto* axesLayout = new QVBoxLayout(axes);
    auto* xLabel = new QLabel(tr("&X:"));
    x_ = new QComboBox;
    x_->setObjectName("XQuantity");
    xLabel->setBuddy(x_);
    auto* yLabel = new QLabel(tr("&Y (можно несколько):"));
    ys_ = new QListWidget;
    ys_->setObjectName("YQuantities");
    yLabel->setBuddy(ys_);
    for (const QuantityInfo& info : Quantities()) {
        const QString title = QuantityTitle(info.id);
        x_->addItem(title, static_cast<int>(info.id));  // its tooltip follows the run's kind
        auto* item = new QListWidgetItem(title, ys_);
        item->setData(Qt::UserRole, static_cast<int>(info.id));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }
    logX_ = new QCheckBox(tr("логарифмическая ось X"));
    logX_->setObjectName("LogX");
    logY_ = new QCheckBox(tr("логарифмическая ось Y"));
    logY_->setObjectName("LogY");
    axesLayout->addWidget(xLabel);
    axesLayout->addWidget(x_);
    axesLayout->addWidget(yLabel);
    axesLayout->addWidget(ys_, 1);
    axesLayout->addWidget(logX_);
    axesLayout->addWidget(logY_);
    connect(x_, &QComboBox::currentIndexChanged, this, [this] { ChoiceFromControls(); });
    connect(ys_, &QListWidget::itemChanged, this, [this] { ChoiceFromControls(); });
    connect(logX_, &QCheckBox::toggled, this, [this] { ChoiceFromControls(); });
    connect(logY_, &QCheckBox::toggled, this, [this] { ChoiceFromControls(); });

    return axes;
}

// Back to the whole run, and the chart saved as a picture or as its numbers.
void PlotsWindow::AddSaveButtons(QVBoxLayout& side) {
    auto* reset = new QPushButton(tr("Весь прогон"));
    reset->setObjectName("ResetView");
    reset->setToolTip(tr("Показать весь прогон снова (Home)"));
    connect(reset, &QPushButton::clicked, this, &PlotsWindow::ResetView);
    side.addWidget(reset);
    auto* exports = new QHBoxLayout;
    struct Export {
        const char* name;
        const char* text;
        bool (PlotsWindow::*save)(const QString&);
        const char* filter;
        const char* suffix;
    };
    const Export kExports[] = {
        {"SavePng", QT_TR_NOOP("PNG…"), &PlotsWindow::SavePng, "PNG (*.png)", "png"},
        {"SaveSvg", QT_TR_NOOP("SVG…"), &PlotsWindow::SaveSvg, "SVG (*.svg)", "svg"},
        {"SaveCsv", QT_TR_NOOP("CSV…"), &PlotsWindow::SaveCsv, "CSV (*.csv)", "csv"},
    };
    for (const Export& e : kExports) {
        auto* button = new QPushButton(tr(e.text));
        button->setObjectName(e.name);
        //: What a screen reader says of a save button of the plots window: %1 "PNG", "SVG", "CSV".
        button->setAccessibleName(
            tr("Сохранить график как %1").arg(QString(e.name).mid(4).toUpper()));
        connect(button, &QPushButton::clicked, this, [this, e] {
            const QString path = AskFile(tr("Сохранить график"), e.filter, e.suffix);
            if (!path.isEmpty()) (this->*e.save)(path);
        });
        exports->addWidget(button);
    }
    auto* exportLabel = new QLabel(tr("Сохранить:"));
    side.addWidget(exportLabel);
    side.addLayout(exports);
}

// The chart, the value under the cursor, how the chart is moved and the status below it.
void PlotsWindow::AddChart(QHBoxLayout& top) {
    auto* right = new QVBoxLayout;
    top.addLayout(right, 1);
    view_ = new PlotView(chart_.chart());
    view_->setObjectName("PlotView");
    view_->setMinimumSize(360, 260);
    //: The name a screen reader gives the plots window's chart.
    view_->setAccessibleName(tr("График"));
    right->addWidget(view_, 1);
    cursor_ = new QLabel(" ");
    cursor_->setObjectName("CursorValue");
    cursor_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    right->addWidget(cursor_);
    auto* hint = new QLabel(
        tr("Рамка левой кнопкой — увеличить, правая кнопка — уменьшить, колесо — масштаб у "
           "курсора, средняя кнопка или Ctrl с левой — сдвиг, стрелки — сдвиг, Home — весь "
           "прогон."));
    hint->setWordWrap(true);
    right->addWidget(hint);
    status_ = new QLabel;
    status_->setObjectName("Status");
    status_->setWordWrap(true);
    right->addWidget(status_);
    connect(view_, &PlotView::cursorAt, this, &PlotsWindow::ShowCursor);
    auto* home = new QShortcut(QKeySequence(Qt::Key_Home), this);
    connect(home, &QShortcut::activated, this, &PlotsWindow::ResetView);
}

bool PlotsWindow::energyChanges() const {
    return !record_.started() || EnergyChanges(record_.head());
}

// The energy a driven oscillator gains, or one that starts with none, is no error.
QString PlotsWindow::EnergyPresetText() const {
    return energyChanges() ? tr("Изменение энергии от времени") : tr("Ошибка энергии от времени");
}

bool PlotsWindow::twoCoordinates() const {
    return !record_.started() || record_.head().twoCoordinates;
}

void PlotsWindow::ApplyPreset(PlotPreset preset) {
    const bool two = record_.started() && record_.head().twoCoordinates;
    PlotChoice choice;
    switch (preset) {
        case PlotPreset::CoordinateTime:
            choice = {Quantity::t,
                      two ? std::vector{Quantity::x, Quantity::y} : std::vector{Quantity::x}};
            break;
        case PlotPreset::EnergyErrorTime:
            // Relative to E0 when there is one; a run that starts at zero energy has only dE.
            choice = {
                Quantity::t,
                {record_.started() && record_.head().E0 == 0 ? Quantity::dE : Quantity::dEE0}};
            break;
        case PlotPreset::PhasePortrait:
            choice = {Quantity::x, {Quantity::vx}};
            break;
        case PlotPreset::Orbit:
            choice = {Quantity::x, {Quantity::y}};
            break;
        case PlotPreset::Section:
            choice = SectionChoice();
            break;
    }
    {
        const QSignalBlocker bx(logX_), by(logY_);
        logX_->setChecked(false);
        logY_->setChecked(false);
    }
    Show(choice);
}

void PlotsWindow::Show(const PlotChoice& wanted) {
    PlotChoice choice{wanted.x, {}, wanted.section};
    const bool two = twoCoordinates();
    for (const Quantity y : wanted.ys)
        if (Recorded(y, two) && std::find(choice.ys.begin(), choice.ys.end(), y) == choice.ys.end())
            choice.ys.push_back(y);
    if (!Recorded(choice.x, two)) choice.x = Quantity::t;
    data_.Choose(choice);
    chart_.Choose(choice, logX_->isChecked(), logY_->isChecked());
    ControlsFromChoice();
    Refresh();
}

void PlotsWindow::ControlsFromChoice() {
    updating_ = true;
    const PlotChoice& choice = data_.choice();
    const bool two = twoCoordinates();
    x_->setCurrentIndex(x_->findData(static_cast<int>(choice.x)));
    for (int i = 0; i < ys_->count(); ++i) {
        QListWidgetItem* item = ys_->item(i);
        const auto q = static_cast<Quantity>(item->data(Qt::UserRole).toInt());
        const bool shown = std::find(choice.ys.begin(), choice.ys.end(), q) != choice.ys.end();
        item->setCheckState(shown ? Qt::Checked : Qt::Unchecked);
        Qt::ItemFlags flags = Qt::ItemIsUserCheckable | Qt::ItemIsSelectable;
        if (Recorded(q, two)) flags |= Qt::ItemIsEnabled;
        item->setFlags(flags);
    }
    presets_[static_cast<int>(PlotPreset::EnergyErrorTime)]->setText(EnergyPresetText());
    const bool changes = energyChanges();
    for (int i = 0; i < ys_->count(); ++i) {
        const auto q = static_cast<Quantity>(ys_->item(i)->data(Qt::UserRole).toInt());
        const QString meaning = QCoreApplication::translate("Quantity", Meaning(q, changes));
        ys_->item(i)->setToolTip(meaning);
        x_->setItemData(i, meaning, Qt::ToolTipRole);
    }
    presets_[static_cast<int>(PlotPreset::Orbit)]->setEnabled(two);
    // A section needs a drive with a period, in one coordinate.
    presets_[static_cast<int>(PlotPreset::Section)]->setEnabled(!two && record_.started() &&
                                                                record_.head().drivePeriod > 0);
    updating_ = false;
}

void PlotsWindow::ChoiceFromControls() {
    if (updating_) return;
    PlotChoice choice;
    choice.x = static_cast<Quantity>(x_->currentData().toInt());
    for (int i = 0; i < ys_->count(); ++i)
        if (ys_->item(i)->checkState() == Qt::Checked)
            choice.ys.push_back(static_cast<Quantity>(ys_->item(i)->data(Qt::UserRole).toInt()));
    Show(choice);
}

void PlotsWindow::Refresh() {
    bool newRun = false;
    if (record_.runs() != seenRuns_) {
        // A new run: the lists follow its mode, a quantity it does not record leaves the
        // chart, and the view goes back to the whole run.
        seenRuns_ = record_.runs();
        const PlotChoice& c = data_.choice();
        const bool two = twoCoordinates();
        const bool fits =
            Recorded(c.x, two) &&
            std::all_of(c.ys.begin(), c.ys.end(), [two](Quantity q) { return Recorded(q, two); });
        if (!fits) {
            Show(c);  // comes back here with the run seen
            return;
        }
        ControlsFromChoice();
        newRun = true;
    }
    QElapsedTimer cost;
    cost.start();
    const bool changed = data_.Follow(record_);
    if (newRun) {
        redraw_ = false;
        chart_.ResetView(data_);
    } else if (changed || redraw_) {
        redraw_ = false;
        chart_.Draw(data_);
    } else if (chart_.behind()) {
        chart_.CatchUp(data_);
    } else {
        chart_.Settle(data_);
    }
    Describe();
    if (view_->renderHints().testFlag(QPainter::Antialiasing) == chart_.tangled())
        view_->setRenderHint(QPainter::Antialiasing, !chart_.tangled());

    // A chart that takes long to draw (a very long run) is drawn less often, so that it takes
    // no more than a tenth of the time from the run: its points here, its paint after.
    const double ms = static_cast<double>(cost.nsecsElapsed()) / 1e6 + view_->lastPaintMs();
    refresh_.setInterval(std::clamp(static_cast<int>(ms * 10), kRefreshMs, 2000));

    if (!record_.started()) {
        Say(tr("Данных ещё нет: нажмите «Начать» в главном окне."));
    } else {
        // The steps the chart stands for: the whole run, also once the record is full.
        QString text = tr("Шагов показа в записи: %1; на графике точек: %2.")
                           .arg(data_.rows())
                           .arg(chart_.pointsDrawn());
        if (data_.missing() > 0)
            text += " " + tr("Первые %n шагов показа не хранятся.", "",
                             static_cast<int>(data_.missing()));
        Say(text + FollowEvents());
    }
}

// The record's new rows into the motion's events, and what they measure so far: the period
// from the crossings of the axis, the amplitude from the extremes, each with its drift.
QString PlotsWindow::FollowEvents() {
    const bool two = twoCoordinates();
    if (record_.runs() != eventRuns_ || record_.dropped() != eventDropped_) {
        eventRuns_ = record_.runs();
        eventDropped_ = record_.dropped();
        eventRows_ = 0;
        events_ = MotionEvents(two);
    }
    for (; eventRows_ < record_.size(); ++eventRows_) {
        const RunRow& row = record_.row(eventRows_);
        MotionSample p;
        p.t = row[kRowT];
        p.x = row[kRowXe] - (two ? row[kRowXp] : 0);
        p.vx = row[kRowVXe] - (two ? row[kRowVXp] : 0);
        if (two) {
            p.y = row[kRowYe] - row[kRowYp];
            p.vy = row[kRowVYe] - row[kRowVYp];
        }
        events_.Add(p);
    }
    QString text;
    auto number = [](double v) { return QLocale().toString(v, 'g', 10); };
    if (const std::optional<double> period = events_.Period()) {
        //: %1 the period in seconds, measured between crossings of the axis.
        text += " " + tr("Период по событиям: %1 с").arg(number(*period));
        if (const std::optional<double> drift = events_.PeriodDrift())
            //: %1 how much the last period is longer than the first, in seconds.
            text += tr(" (изменился на %1 с)").arg(number(*drift));
        text += ".";
    }
    if (const std::optional<double> amplitude = events_.Amplitude()) {
        text += " " + tr("Амплитуда по событиям: %1 м").arg(number(*amplitude));
        if (const std::optional<double> drift = events_.AmplitudeDrift())
            text += tr(" (изменилась на %1 м)").arg(number(*drift));
        text += ".";
    }
    return text;
}

void PlotsWindow::ResetView() {
    chart_.ResetView(data_);
}

void PlotsWindow::ShowCursor(QPointF value, bool inside) {
    if (!inside) {
        cursor_->setText(" ");
        return;
    }
    const PlotChoice& choice = data_.choice();
    value = QPointF(value.x() * std::pow(10.0, chart_.powerX()),
                    value.y() * std::pow(10.0, chart_.powerY()));
    // Against time (or any X that only grows) the values of the row under the cursor; otherwise
    // the point of the axes the cursor is at.
    if (data_.monotonicX() && data_.size() > 0) {
        const std::size_t i = NearestRow(data_.xs(), value.x());
        QStringList parts{QString::fromUtf8(Info(choice.x).key) + " = " + Number(data_.xs()[i])};
        for (std::size_t k = 0; k < choice.ys.size(); ++k)
            parts << QString::fromUtf8(Info(choice.ys[k]).key) + " = " + Number(data_.ys(k)[i]);
        cursor_->setText(parts.join("    "));
        return;
    }
    QString y = choice.ys.size() == 1 ? QString::fromUtf8(Info(choice.ys[0]).key) : "Y";
    cursor_->setText(QString::fromUtf8(Info(choice.x).key) + " = " + Number(value.x()) + "    " +
                     y + " = " + Number(value.y()));
}

void PlotsWindow::Describe() {
    // The chart in words for a screen reader: its axes' titles and its series' names, its
    // legend.
    QStringList parts;
    for (const QAbstractAxis* axis : chart_.chart()->axes()) parts << axis->titleText();
    for (const QAbstractSeries* series : chart_.chart()->series()) parts << series->name();
    parts.removeAll(QString());
    const QString words = parts.join("; ");
    if (words != view_->accessibleDescription()) view_->setAccessibleDescription(words);
}

void PlotsWindow::Say(const QString& text) {
    status_->setText(text);
}

QString PlotsWindow::ChoiceName() const {
    QStringList names;
    for (const Quantity q : data_.choice().ys) names << QString::fromUtf8(Info(q).key);
    names << QString::fromUtf8(Info(data_.choice().x).key);
    // A name of a file holds no slash: dE/E0 is "dE_E0".
    return names.join('-').replace('/', '_');
}

QString PlotsWindow::AskFile(const QString& title, const QString& filter, const QString& suffix) {
    if (fileDialogHook) return fileDialogHook(title);
    QFileDialog dialog(this, title, lastFolder_, DialogFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    if (suggestFile) {
        const QString suggested = suggestFile(ChoiceName(), suffix);
        dialog.selectFile(lastFolder_.isEmpty()
                              ? suggested
                              : QDir(lastFolder_).filePath(QFileInfo(suggested).fileName()));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString path = dialog.selectedFiles().first();
    lastFolder_ = QFileInfo(path).absolutePath();
    return path;
}

// A picture saved is the chart as its series paint it, as --plot draws it.
bool PlotsWindow::SavePng(const QString& path) {
    chart_.PaintOffTheLoop(false);
    const bool saved = SaveChartPng(*view_, path);
    chart_.PaintOffTheLoop(true);
    if (!saved) Say(TranslateMessage(WriteFailedMessage(path.toStdString())));
    return saved;
}

bool PlotsWindow::SaveSvg(const QString& path) {
    chart_.PaintOffTheLoop(false);
    const bool saved = SaveChartSvg(*view_, path);
    chart_.PaintOffTheLoop(true);
    if (!saved) Say(TranslateMessage(WriteFailedMessage(path.toStdString())));
    return saved;
}

bool PlotsWindow::SaveCsv(const QString& path) {
    if (!record_.started()) {
        Say(tr("Данных ещё нет: нажмите «Начать» в главном окне."));
        return false;
    }
    const bool saved = ReplaceFile(path, [this](QIODevice& file) {
        return WritePlotCsv(
            record_, data_.choice(), kVersion, ExportDate(), [&file](std::string_view piece) {
                return file.write(piece.data(), static_cast<qint64>(piece.size())) ==
                       static_cast<qint64>(piece.size());
            });
    });
    if (!saved) Say(TranslateMessage(WriteFailedMessage(path.toStdString())));
    return saved;
}

void PlotsWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Refresh();
    refresh_.start();
}

void PlotsWindow::hideEvent(QHideEvent* event) {
    refresh_.stop();
    QWidget::hideEvent(event);
}

void PlotsWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The plot area has a new size in pixels: its points are chosen again for it.
    redraw_ = true;
    QTimer::singleShot(0, this, [this] {
        if (redraw_) Refresh();
    });
}

void AttachPlotsWindow(MainWindow& window) {
    auto* action = new QAction(PlotsWindow::tr("Графики…"), &window);
    action->setObjectName("Plots");
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    window.AddSideWindow(*window.RunViewsMenu(PlotsWindow::tr("&Графики")), action, [&window] {
        auto* plots = window.findChild<PlotsWindow*>();
        if (plots == nullptr) {
            plots = new PlotsWindow(window.record(), &window);
            plots->suggestFile = [&window](const QString& what, const QString& suffix) {
                return window.SuggestedFile(what, suffix);
            };
            TakeMainWindowKeys(plots, window);
            // Its own size: its chart's zoom keeps the proportions it was made for.
            PlaceBesideMainWindow(plots, window, true);
        }
        plots->show();
        plots->raise();
        plots->activateWindow();
    });
}

}  // namespace velmot
