/*
 * Runs a window that shows a recorded run as a moving picture. A repeating timer, going only
 * between show and hide, pulls new rows from the run record into the scene data; the view draws
 * from that data by reference and is told when to refit its ranges, which pace to show and which
 * arrows to draw. One elapsed clock times the view, the pace and the spoken description. The stop
 * at a model time works apart from this, on the main window's step timer. Saving a PNG or SVG
 * repeats the view's own rendering onto another paint device.
 */
#include "scene/scene_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtSvg/QSvgGenerator>
#include <algorithm>
#include <cmath>

#include "control/main_window.h"
#include "control/side_window.h"
#include "control/window_layout.h"
#include "core/failure.h"
#include "core/number_text.h"
#include "core/units.h"
#include "files/file_filters.h"
#include "files/replace_file.h"
#include "setup/message_text.h"

namespace velmot {
namespace {

// Translates at the moment of the call, in the units' own context instead of this class's; Qt
// gives back the source text when it has no translation.
QString Unit(const char* text) {
    return QCoreApplication::translate(kUnitContext, text);
}

}  // namespace

SceneWindow::SceneWindow(const RunRecord& record, MainWindow* main, QWidget* parent)
    : QWidget(parent, Qt::Window), record_(record), main_(main) {
    MarkSideWindow(this);  // before anything asks for its interface
    setObjectName("SceneWindow");
    setWindowTitle(tr("Сцена"));
    //: The name a screen reader gives the scene's window.
    setAccessibleName(tr("Сцена"));
    BuildControls();
    refresh_.setInterval(kRefreshMs);
    // The timer is only wired here; showEvent starts it, so a window that was never shown does no
    // periodic work.
    connect(&refresh_, &QTimer::timeout, this, &SceneWindow::Refresh);
    clock_.start();
}

// Builds the row of controls, the view and the status line. The signal handlers use view_, which
// is made near the end, so nothing before that may emit a connected signal.
void SceneWindow::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    auto* controls = new QHBoxLayout;
    //: The scene's choice of how long a trail the body leaves.
    auto* trailLabel = new QLabel(tr("&След:"), this);
    trail_ = new QComboBox(this);
    trail_->setObjectName("Trail");
    trail_->addItem(tr("нет"));
    trail_->addItem(tr("последние N с"));
    trail_->addItem(tr("весь прогон"));
    // Chosen before the signal is connected: otherwise TrailFromControls would run here while
    // view_ is still null.
    trail_->setCurrentIndex(2);
    trailLabel->setBuddy(trail_);
    trail_->setAccessibleName(tr("След"));
    trailSeconds_ = new QLineEdit(this);
    trailSeconds_->setObjectName("TrailSeconds");
    //: The trail's length in seconds of model time, when the last N seconds are chosen.
    trailSeconds_->setPlaceholderText(tr("N, с"));
    trailSeconds_->setAccessibleName(tr("Длина следа N, с модельного времени"));
    trailSeconds_->setMaximumWidth(110);
    controls->addWidget(trailLabel);
    controls->addWidget(trail_);
    controls->addWidget(trailSeconds_);
    connect(trail_, &QComboBox::currentIndexChanged, this, [this] { TrailFromControls(); });
    connect(trailSeconds_, &QLineEdit::editingFinished, this, [this] { TrailFromControls(); });

    const char* const names[kArrows] = {"ArrowV", "ArrowFw", "ArrowFk", "ArrowF"};
    const char* const texts[kArrows] = {"v", "Fw", "Fk", "F = Fw + Fk"};
    const char* const tips[kArrows] = {
        QT_TR_NOOP("Стрелка скорости тела"), QT_TR_NOOP("Стрелка внешней силы Fw"),
        QT_TR_NOOP("Стрелка удерживающей силы Fk"), QT_TR_NOOP("Стрелка равнодействующей Fw + Fk")};
    // The index doubles as the SceneArrow value, so the three tables above must keep the enum's
    // order: box 1 is "Fw" and switches kArrowFw.
    for (int i = 0; i < kArrows; ++i) {
        auto* box = new QCheckBox(texts[i], this);
        box->setObjectName(names[i]);
        // Ticked before toggled is connected, and matching the view's own start, where the four
        // arrows are on.
        box->setChecked(true);
        box->setToolTip(tr(tips[i]));
        box->setAccessibleName(tr(tips[i]));
        connect(box, &QCheckBox::toggled, this,
                [this, i](bool on) { view_->SetArrow(static_cast<SceneArrow>(i), on); });
        arrows_[i] = box;
        controls->addWidget(box);
    }
    //: A run may stop by itself at this model time.
    stopAt_ = new QCheckBox(tr("Остановить при T ="), this);
    stopAt_->setObjectName("StopAt");
    stopTime_ = new QLineEdit(this);
    stopTime_->setObjectName("StopTime");
    stopTime_->setMaximumWidth(110);
    stopTime_->setAccessibleName(tr("Остановить прогон при модельном времени T, с"));
    // Ticked, the stop is looked at after every step of the main window's timer, so that the
    // run stops at the first step that reaches the time; unticked, nothing of it runs.
    connect(stopAt_, &QCheckBox::toggled, this, [this](bool on) {
        // Dropping the old connection first means there is at most one; on the first tick of the
        // box the handle is still empty and the call does nothing.
        disconnect(stopWatch_);
        if (on)
            stopWatch_ =
                connect(&main_->timer(), &StepTimer::tick, this, [this] { StopWhenDue(); });
    });
    controls->addWidget(stopAt_);
    controls->addWidget(stopTime_);
    controls->addStretch();
    auto* png = new QPushButton(tr("Сохранить сцену как PNG…"), this);
    png->setObjectName("SavePng");
    auto* svg = new QPushButton(tr("Сохранить сцену как SVG…"), this);
    svg->setObjectName("SaveSvg");
    controls->addWidget(png);
    controls->addWidget(svg);
    connect(png, &QPushButton::clicked, this, [this] {
        const QString path = AskFile(tr("Сохранить сцену как PNG"), "PNG (*.png)", "png");
        if (!path.isEmpty()) SavePng(path);
    });
    connect(svg, &QPushButton::clicked, this, [this] {
        const QString path = AskFile(tr("Сохранить сцену как SVG"), "SVG (*.svg)", "svg");
        if (!path.isEmpty()) SaveSvg(path);
    });
    layout->addLayout(controls);
    view_ = new SceneView(data_, this);
    layout->addWidget(view_, 1);
    status_ = new QLabel(this);
    status_->setObjectName("Status");
    layout->addWidget(status_);
}

// Carries the trail's choice and length from the controls to the data, then lets the view follow.
// It runs both on a new choice and when the length has been edited.
void SceneWindow::TrailFromControls() {
    const int index = trail_->currentIndex();
    TrailLength length = index == 0   ? TrailLength::None
                         : index == 1 ? TrailLength::LastSeconds
                                      : TrailLength::WholeRun;
    // The length in force is kept for the other two choices, so that the text box is read only
    // when the last N seconds are asked for.
    double seconds = data_.trailSeconds();
    if (length == TrailLength::LastSeconds) {
        try {
            seconds = ParseReal(trailSeconds_->text().toStdString(), main_->Locale()).value();
            // Written as a negation so that NaN is refused along with zero and negative numbers;
            // the throw leads to the same message as unreadable text.
            if (!(seconds > 0)) throw Failure();
            Say({});
        } catch (const Failure&) {
            //: The trail's length box holds no positive number.
            Say(tr("Длина следа N — положительное число секунд модельного времени."));
            // The data keeps its previous trail until a valid length is entered.
            return;
        }
    }
    data_.SetTrail(length, seconds);
    view_->Follow(clock_.elapsed());
}

void SceneWindow::Say(const QString& text) {
    status_->setText(text);
}

// One turn of the window: new rows into the data, then the view, the pace and the description,
// each only as far as it is due.
void SceneWindow::Refresh() {
    // A picture that takes long to paint (a long trail) is painted less often, so that it takes
    // no more than a tenth of the time from the run.
    refresh_.setInterval(std::clamp(static_cast<int>(view_->lastPaintMs() * 10), kRefreshMs, 1000));
    const bool was = data_.hasRow();
    const bool changed = data_.Follow(record_);
    const std::int64_t now = clock_.elapsed();
    // Going from no row to a row, or back, also counts as a change, whatever Follow reported.
    if (changed || was != data_.hasRow()) view_->Follow(now);
    if (!data_.hasRow()) {
        // Compared first, so that an idle window does not announce the same description to
        // assistive technology at every refresh.
        if (view_->accessibleDescription() != Description())
            view_->setAccessibleDescription(Description());
        return;
    }
    // The pace is measured afresh whenever the run goes again.
    const bool running = main_->TimerEnabled();
    if (!running) pace_.Reset();
    const bool measured = pace_.Follow(data_.last()[kRowT], now);
    if (measured || running != view_->running())
        view_->SetPace(running, pace_.known(), pace_.perSecond());
    // described_ starts at minus one interval, so the first row is described at once: even at 0
    // ms, 0 + 1000 reaches the limit.
    if (now - described_ >= kDescribeMs) {
        described_ = now;
        view_->setAccessibleDescription(Description());
    }
}

// Called at the main window's timer ticks while the box is ticked. The time is parsed afresh at
// each, so an edit counts from the next tick, and text that is no number stops nothing.
void SceneWindow::StopWhenDue() {
    if (!stopAt_->isChecked() || !main_->TimerEnabled()) return;
    double at = 0;
    try {
        at = ParseReal(stopTime_->text().toStdString(), main_->Locale()).value();
    } catch (const Failure&) {
        return;
    }
    const double now = main_->experiment().state.T.value();
    // The run stops at the first step at or past the time, not exactly on it: with T = 5 and steps
    // ending at 4.8 and 5.1, it stops at 5.1.
    if (now < at) return;
    // As «Остановить» stops it, refused while the main window is busy (its message box open).
    main_->layout().buttons[2]->click();
    //: The run was stopped at the model time the user asked for; %1 the time it stopped at.
    Say(tr("Прогон остановлен при T = %1.").arg(WithPrefix(now, kSecond)));
    // Unticking fires toggled, which disconnects the watch; a run continued beyond T is therefore
    // not stopped again at its next step.
    stopAt_->setChecked(false);
}

QString SceneWindow::Description() const {
    if (!data_.hasRow()) return tr("Прогона ещё нет.");
    const RunRow& r = data_.last();
    auto part = [](const char* name, double v, const char* unit) {
        return QString("%1 = %2 %3").arg(name, Short(v), Unit(unit));
    };
    QStringList parts{part("T", r[kRowT], kSecond), part("X", r[kRowXe], kMetre)};
    // Y and R are told only for motion in two coordinates, and the work A below only for a driven
    // run.
    if (data_.twoCoordinates())
        parts << part("Y", r[kRowYe], kMetre) << part("R", r[kRowR], kMetre);
    parts << part("V", r[kRowV], kMetrePerSecond) << part("E", data_.E(), kJoule)
          << part("dE", r[kRowDE], kJoule);
    if (data_.driven()) parts << part("A", data_.work(), kJoule);
    return parts.join(", ");
}

QString SceneWindow::AskFile(const QString& title, const QString& filter, const QString& suffix) {
    // The hook's answer is returned as it is, without a dialog and without touching the remembered
    // folder.
    if (fileDialogHook) return fileDialogHook(title);
    QFileDialog dialog(this, title, lastFolder_, DialogFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    // A name after the set-up: "driven-resonance-scene.png", where the last dialog ended.
    const QString suggested = main_->SuggestedFile("scene", suffix);
    dialog.selectFile(lastFolder_.isEmpty()
                          ? suggested
                          : QDir(lastFolder_).filePath(QFileInfo(suggested).fileName()));
    // An empty path means the user cancelled; the callers then save nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString path = dialog.selectedFiles().first();
    lastFolder_ = QFileInfo(path).absolutePath();
    return path;
}

bool SceneWindow::SavePng(const QString& path) {
    const qreal ratio = view_->devicePixelRatioF();
    // The image has the screen's pixels: a 900 by 600 view at ratio 1.5 becomes 1350 by 900. With
    // the ratio set on the image, Render still works in the widget's coordinates.
    QImage image((QSizeF(view_->size()) * ratio).toSize(), QImage::Format_ARGB32);
    image.setDevicePixelRatio(ratio);
    // A new QImage holds uninitialised pixels, so it must be filled before painting.
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is encoded.
        QPainter painter(&image);
        view_->Render(painter, QRectF(view_->rect()));
    }
    const bool saved =
        ReplaceFile(path, [&image](QIODevice& file) { return image.save(&file, "PNG"); });
    if (!saved) Say(TranslateMessage(WriteFailedMessage(path.toStdString())));
    return saved;
}

bool SceneWindow::SaveSvg(const QString& path) {
    const bool saved = ReplaceFile(path, [this](QIODevice& file) {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(view_->size());
        // The view box equals the size, so one SVG unit is one widget pixel.
        svg.setViewBox(view_->rect());
        svg.setTitle(windowTitle());
        svg.setDescription(Description());
        QPainter painter(&svg);
        view_->Render(painter, QRectF(view_->rect()));
        // Ending the painter completes the SVG document, so it has to happen here, while the file
        // is still open, and its result decides the success of the write.
        return painter.end();
    });
    if (!saved) Say(TranslateMessage(WriteFailedMessage(path.toStdString())));
    return saved;
}

void SceneWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Catches up with rows recorded while the window was hidden, without waiting for the first
    // timeout.
    Refresh();
    refresh_.start();
}

void SceneWindow::hideEvent(QHideEvent* event) {
    // Only the drawing pauses; the stop at a model time stays connected while the window is
    // hidden.
    refresh_.stop();
    QWidget::hideEvent(event);
}

void AttachSceneWindow(MainWindow& window) {
    //: The menu entry that opens the scene of the motion.
    auto* action = new QAction(SceneWindow::tr("Сцена…"), &window);
    action->setObjectName("Scene");
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    auto open = [&window] {
        // Looked up among the main window's children at each call, so an existing scene is raised
        // again with its settings and no second one is made.
        auto* scene = window.findChild<SceneWindow*>();
        if (scene == nullptr) {
            scene = new SceneWindow(window.record(), &window, &window);
            TakeMainWindowKeys(scene, window);
            PlaceBesideMainWindow(scene, window);
        }
        scene->show();
        scene->raise();
        scene->activateWindow();
    };
    // In the plots' menu: the plots and the scene both show the run.
    window.AddSideWindow(*window.RunViewsMenu(SceneWindow::tr("&Графики")), action, open);
}

}  // namespace velmot
