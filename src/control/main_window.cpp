#include "control/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <algorithm>

#include "about/about_window.h"
#include "control/legend_strip.h"
#include "control/window_layout.h"
#include "core/note_views.h"
#include "display/picture_box.h"
#include "setup/examples.h"
#include "setup/message_text.h"
#include "setup/user_locale.h"

namespace velmot {
namespace {

QString ToQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace

MainWindow::MainWindow(std::string logPath) : log_(std::move(logPath)), experiment_(*this, log_) {
    setObjectName("Form1");
    setWindowTitle("Velmot2");
    ReadLocale();
    BuildControls();
    BuildMenus();
    // Below the working area: what the text of the box in use reads as (control/text_boxes.h).
    auto* status = new QStatusBar(this);
    status->setObjectName("StatusBar");
    setStatusBar(status);
    experiment_.SetObserver(&record_);
    resize(layout_->twips().Size(WindowLayout::kRestoredWidth, WindowLayout::kRestoredHeight));

    timer_.setObjectName("Timer1");
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(1);
    connect(&timer_, &StepTimer::tick, this, [this] { Handle([this] { experiment_.Tick(); }); });

    // A box's UTF-8 is made at its first read; from then on it follows the box's count.
    boxUtf8Changes_.fill(~std::uint64_t{0});
    for (int box = Text1; box <= Text40; ++box) {
        if (boxes_[box] == nullptr) continue;
        connect(boxes_[box], &QLineEdit::textChanged, this, [this, box] { ++textChanges_[box]; });
    }
    // Until the first Start (and after a set-up opened over a run, until the next) the strips
    // follow the boxes of the scales as they are typed
    // (after their change counts, which the reading goes by).
    for (Box box : {Text5, Text6, Text8, Text11, Text12, Text19, Text22}) {
        connect(boxes_[box], &QLineEdit::textChanged, this, [this] {
            if (ScalesToCome() && !Busy()) ShowLegend();
        });
    }

    experiment_.Load();
    ShowLegend(true);
}

MainWindow::~MainWindow() = default;

bool MainWindow::ScalesToCome() const {
    return !record_.started() ||
           (setupOpenedAtRun_ == record_.runs() && setupOpenedAtT_ == experiment_.state.T.value());
}

void MainWindow::ShowLegend(bool always) {
    // Before the first Start no picture has its scales yet: the strips say those the boxes
    // give the Start to come, as it reads them.
    // So do they once a set-up has been opened over a run: the traces on the chart are then
    // the old run's, in its mode, and the strips say the new set-up's scales as the next
    // Start's, never the old scales under the new quantities; until the run goes on (Continue,
    // one step), whose steps take the boxes' scales.
    const bool toCome = ScalesToCome();
    bool scaled = !toCome;
    const RunState* scales = &experiment_.state;
    RunState next;
    if (toCome) {
        scaled = experiment_.NextStartScales(next);
        scales = &next;
    }
    Legend legend = MakeLegend(*scales, Selected(Option2), Selected(Option8), scaled);
    legend.nextStart = toCome && record_.started();
    if (!always && legendShown_ && legend == legend_) return;
    legend_ = legend;
    legendShown_ = true;
    layout_->chartLegend->setText(ChartLegendLines(legend, locale_, true).join("<br>"));
    const QString words = ChartLegendLines(legend, locale_, false).join("; ");
    layout_->chartLegend->setAccessibleName(words);
    const QString plane = PlaneLegendText(legend, locale_);
    layout_->planeLegend->setText(plane);
    layout_->planeLegend->setAccessibleName(plane);
    // A screen reader hears each picture described by its strip.
    picture1_->setAccessibleDescription(plane);
    picture2_->setAccessibleDescription(words);
}

void MainWindow::ShowSetupNote(const QString& fileName, const QString& note) {
    setWindowTitle(QStringLiteral("Velmot2 \u2014 ") + fileName);
    setupFile_ = fileName;
    note_ = note;  // as its file has it, which saving the set-up writes
    layout_->ShowNote(ExampleText(note));
    // The view the note names, as the notes name them in their own language: a click on the
    // note shows it.
    noteView_.clear();
    for (const auto& [named, action] : kNoteViews) {
        if (note.contains(QString::fromUtf8(named)) && findChild<QAction*>(action) != nullptr) {
            noteView_ = action;
            break;
        }
    }
    QLabel* strip = layout_->note;
    if (noteView_.isEmpty()) {
        strip->unsetCursor();
        strip->setAccessibleDescription({});
        return;
    }
    strip->setCursor(Qt::PointingHandCursor);
    QString view = findChild<QAction*>(noteView_)->text();
    if (view.endsWith(QChar(u'…'))) view.chop(1);
    //: What a screen reader says of the note's strip when the note names a window: %1 it.
    strip->setAccessibleDescription(
        QCoreApplication::translate("Form1", "Щелчок по заметке открывает «%1».").arg(view));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == layout_->note && event->type() == QEvent::MouseButtonRelease &&
        !noteView_.isEmpty()) {
        if (auto* action = findChild<QAction*>(noteView_)) action->trigger();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::BuildControls() {
    // The controls keep their size: a window smaller than they are scrolls.
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setFocusPolicy(Qt::NoFocus);
    auto* form = new QWidget;
    layout_ = std::make_unique<WindowLayout>(form, locale_);
    layout_->Arrange(screen());
    scroll_->setWidget(form);
    setCentralWidget(scroll_);
    options_ = layout_->options;
    checks_ = layout_->checks;
    boxes_ = layout_->boxes;
    picture1_ = layout_->picture1;
    picture2_ = layout_->picture2;
    // Whatever size the screen gives them, the pictures refuse the marks that pictures of the
    // usual density refuse: a run fails at the same step on every screen and without one.
    layout_->note->installEventFilter(this);  // a click on the note shows the view it names
    picture1_->SetLimitSize(kPicture1Pixels);
    picture2_->SetLimitSize(kPicture2Pixels);
    //: The name a screen reader gives the plane view (Picture1).
    picture1_->setAccessibleName(QCoreApplication::translate("Form1", "Плоскость"));
    //: The name a screen reader gives the strip chart (Picture2).
    picture2_->setAccessibleName(QCoreApplication::translate("Form1", "Осциллограмма"));

    // The coordinate handlers answer every way the user selects an option: a click, a key, an
    // accessibility action. The program's own selections (Select) run no handler.
    for (Option option : {Option1, Option2}) {
        connect(options_[option], &QRadioButton::toggled, this, [this](bool on) {
            if (on && !selecting_) CoordinateClicked();
        });
    }
    // With one coordinate and F=0 the chart draws circles over the exact motion.
    connect(options_[Option8], &QRadioButton::toggled, this, [this] { ShowLegend(); });

    for (int n = 1; n <= 10; ++n) {
        connect(layout_->buttons[n], &QPushButton::clicked, this, [this, n] {
            // Exit asks for the close even while the window is busy: the close then waits.
            if (n == 4) {
                close();
                return;
            }
            Handle([this, n] {
                if (n == 6)
                    ShowAboutWindow(
                        layout_->twips(), [this](QSize inner) { return AboutCentre(inner); },
                        log_.path());
                else
                    experiment_.Command(n);
            });
        });
    }
    layout_->buttons[1]->setFocus();  // the window opens ready to start
}

void MainWindow::ReadLocale() {
    const NumberLocale n = NumberLocaleOf(QLocale());
    if (n.decimal != locale_.decimal || n.group != locale_.group) ++localeChanges_;
    locale_ = n;
}

bool MainWindow::event(QEvent* event) {
    // Qt asks for a paint of the window after every change, that is after every display step:
    // a request that comes sooner than kRefreshMs after the last paint is put off until then,
    // and everything that changed meanwhile is painted together.
    if (event->type() == QEvent::UpdateRequest) {
        const qint64 wait = sincePaint_.isValid() ? kRefreshMs - sincePaint_.elapsed() : 0;
        if (wait > 0) {
            if (!refresh_.isActive()) refresh_.start(static_cast<int>(wait), this);
            return true;
        }
        refresh_.stop();
        sincePaint_.start();
    }
    return QMainWindow::event(event);
}

void MainWindow::timerEvent(QTimerEvent* event) {
    if (event->timerId() != refresh_.timerId()) {
        QMainWindow::timerEvent(event);
        return;
    }
    refresh_.stop();
    QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

void MainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        ReadLocale();
        ShowLegend(true);
    }
    QMainWindow::changeEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing deletes the window, and inside a message box's event loop the box with it: while
    // the window is busy the close waits, and takes effect once the handler is done.
    if (Busy()) {
        closePending_ = true;
        event->ignore();
        return;
    }
    timer_.stop();  // the run ends with its window
    QMainWindow::closeEvent(event);
}

void MainWindow::CoordinateClicked() {
    // The option is selected before its handler runs; a handler that has to wait follows the
    // selection as it then stands.
    const bool ran = Handle([this] {
        if (Selected(Option2))
            experiment_.Option2Click();
        else
            experiment_.Option1Click();
    });
    if (!ran) coordinatePending_ = true;
}

void MainWindow::AfterBusy() {
    if (Busy()) return;
    ShowLegend();
    if (coordinatePending_) {
        coordinatePending_ = false;
        QMetaObject::invokeMethod(
            this, [this] { CoordinateClicked(); }, Qt::QueuedConnection);
    }
    if (closePending_) {
        closePending_ = false;
        QMetaObject::invokeMethod(
            this, [this] { close(); }, Qt::QueuedConnection);
    }
}

bool MainWindow::Selected(Option option) const {
    const QRadioButton* b = options_[option];
    return b != nullptr && b->isChecked();
}

void MainWindow::Select(Option option) {
    if (options_[option] == nullptr) return;
    const QScopedValueRollback<bool> programs(selecting_, true);
    options_[option]->setChecked(true);
}

bool MainWindow::Ticked(Check box) const {
    return checks_[box]->isChecked();
}

void MainWindow::SetTicked(Check box, bool ticked) {
    checks_[box]->setChecked(ticked);
}

void MainWindow::SetEnabled(Option option, bool enabled) {
    if (options_[option] != nullptr) options_[option]->setEnabled(enabled);
}

std::string_view MainWindow::GetText(Box box) {
    std::string& out = boxUtf8_[box];
    if (boxes_[box] == nullptr) {
        out.clear();
        return out;
    }
    if (boxUtf8Changes_[box] != textChanges_[box]) {
        const QString text = boxes_[box]->text();
        out.resize(static_cast<std::size_t>(utf8_.requiredSpace(text.size())));
        const char* end = utf8_.appendToBuffer(out.data(), text);
        out.resize(static_cast<std::size_t>(end - out.data()));
        boxUtf8Changes_[box] = textChanges_[box];
    }
    return out;
}

void MainWindow::SetText(Box box, std::string_view utf8) {
    QLineEdit* edit = boxes_[box];
    if (edit == nullptr) return;
    // Writing the text it already holds would change nothing but cost a layout.
    if (GetText(box) == utf8) return;
    edit->setText(ToQString(utf8));
}

Surface& MainWindow::Picture1() {
    return *picture1_;
}
Surface& MainWindow::Picture2() {
    return *picture2_;
}

void MainWindow::SetTimerEnabled(bool enabled) {
    if (enabled && !timer_.isActive()) timer_.start();
    if (!enabled) timer_.stop();
}

void MainWindow::SetTimerInterval(int ms) {
    // setInterval restarts a running timer: only a changed value may reach it, or every step
    // would stretch the tick by its own length.
    if (timer_.interval() != ms) timer_.setInterval(ms);
}

void MainWindow::ShowMessage(std::string_view utf8) {
    if (messageHook) {
        messageHook(utf8);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, "Velmot", TranslateMessage(utf8), QMessageBox::Ok, this);
    box.setObjectName("Message");
    // The box runs an event loop of its own, in which the window's handlers must not start.
    messageOpen_ = true;
    box.exec();
    messageOpen_ = false;
    AfterBusy();
}

// Beside the controls where the screen has room for the About window, else over the visible
// part of the chart, at its right end: it then hides the end of the plot, never a control or a
// scroll bar. Where that part is smaller than the window, the window is made smaller to fit it,
// down to half its size; only a screen smaller still makes it cover the lowest controls.
QRect MainWindow::AboutPlace(QSize inner) const {
    const QRect frame = frameGeometry(), window = geometry();
    const QSize decoration = frame.size() - window.size();
    const QRect screenArea = screen()->availableGeometry();
    const int gap = layout_->twips()(60);

    // What the user sees of the window: its frame down to the visible part of the controls, or
    // all of it while a scroll bar shows.
    const QWidget* viewport = scroll_->viewport();
    const QRect seen(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
    const QWidget* form = scroll_->widget();
    const QRect controls = QRect(form->mapToGlobal(QPoint(0, 0)), form->size()).intersected(seen);
    const bool scrolls =
        scroll_->horizontalScrollBar()->isVisible() || scroll_->verticalScrollBar()->isVisible();
    const QRect used = scrolls ? frame : QRect(frame.topLeft(), controls.bottomRight());
    for (const QPoint at : {QPoint(used.right() + 1 + gap, used.top()),
                            QPoint(used.left(), used.bottom() + 1 + gap)}) {
        if (screenArea.contains(QRect(at, inner + decoration))) return QRect(at, inner);
    }

    const QRect chart = QRect(picture2_->mapToGlobal(QPoint(0, 0)), picture2_->size());
    const QRect plot = chart.intersected(seen).intersected(screenArea);
    const QSize fits = QSize(plot.width(), plot.bottom() + 1 - plot.top()) - decoration;
    const QSize size = inner.boundedTo(fits).expandedTo(inner / 2);
    const QSize outer = size + decoration;
    const int right = std::min(screenArea.right(), seen.right()) + 1;
    const int x = std::max({right - outer.width(), plot.left(), screenArea.left()});
    const int bottom = screenArea.bottom() + 1 - outer.height();
    const int y = std::max(std::min(plot.top(), bottom), screenArea.top());
    return QRect(QPoint(x, y), size);
}

// Centred on the part of the chart in view, which is as near the main window's centre as it can
// be without covering a box or a button (the boxes and buttons take the window's left and top,
// so its centre lies on them). Made smaller to fit that part, down to half its size; always
// whole on the screen. With too little of the chart in view it opens beside the controls where
// the screen has room, else over what there is of the chart.
QRect MainWindow::AboutCentre(QSize inner) const {
    const QSize decoration = frameGeometry().size() - geometry().size();
    const QRect screenArea = screen()->availableGeometry();
    const QWidget* viewport = scroll_->viewport();
    const QRect seen(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
    const QRect chart = QRect(picture2_->mapToGlobal(QPoint(0, 0)), picture2_->size());
    const QRect plot = chart.intersected(seen).intersected(screenArea);
    const QSize least = inner / 2 + decoration;
    QRect outer;
    if (plot.width() >= least.width() && plot.height() >= least.height()) {
        const QSize size = inner.boundedTo(plot.size() - decoration).expandedTo(inner / 2);
        outer = QRect(QPoint(), size + decoration);
        outer.moveCenter(plot.center());
    } else {
        const QRect beside = AboutPlace(inner);
        outer = QRect(beside.topLeft(), beside.size() + decoration);
    }
    // Whole on the screen: a window partly beyond its edge cannot be read or moved.
    outer.setSize(outer.size().boundedTo(screenArea.size()));
    outer.moveLeft(
        std::clamp(outer.left(), screenArea.left(), screenArea.right() + 1 - outer.width()));
    outer.moveTop(
        std::clamp(outer.top(), screenArea.top(), screenArea.bottom() + 1 - outer.height()));
    return QRect(outer.topLeft(), outer.size() - decoration);
}

}  // namespace velmot
