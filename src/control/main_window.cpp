#include "control/main_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "about/about_window.h"
#include "display/picture_box.h"

namespace velmot {
namespace {

// The layout is given in twips; 15 twips make one device-independent pixel, so the window
// scales with the screen's density.
int Px(int twips) {
    return (twips + 7) / 15;
}
QRect Tw(int x, int y, int w, int h) {
    return QRect(Px(x), Px(y), Px(w), Px(h));
}

QString ToQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

struct OptionSpec {
    Option option;
    const char* caption;
    int x, y, w, h;  // inside the frame
};
struct FrameSpec {
    const char* name;
    const char* caption;
    int x, y, w, h;
};
struct CheckSpec {
    Check check;
    const char* caption;
    int x, y, w, h;
};
struct ButtonSpec {
    int number;
    const char* caption;
    int x, y, w, h;
};
// A box with the label on its left; an empty label caption means none.
struct BoxSpec {
    Box box;
    const char* label;
    int lx, ly, lw;  // label
    int x, y, w;     // box, 285 twips high
};

constexpr FrameSpec kFrames[] = {
    {"Frame2", "внешнее воздейст", 0, 0, 1665, 890},
    {"Frame3", "удерживающая сила Fk относительно начала координат", 1680, 0, 4740, 470},
    {"Frame1", "к-во координат", 1680, 480, 1200, 410},
};
constexpr OptionSpec kFrame2Options[] = {
    {Option4, "Fw=F0*Sin(w0*T)", 60, 195, 1590, 225},
    {Option5, "Fw=F0*Cos(w0*T)", 60, 420, 1590, 225},
    {Option6, "Fw=F0", 60, 645, 1590, 225},
};
constexpr OptionSpec kFrame3Options[] = {
    {Option8, "F=0", 60, 210, 540, 240},
    {Option9, "F= --k*x", 600, 210, 930, 240},
    {Option10, "F=kq*qe*qp/R^2", 1530, 210, 1455, 240},
    {Option11, "F= --sgn(x)*k*x^2", 2985, 210, 1740, 240},
};
constexpr OptionSpec kFrame1Options[] = {
    {Option1, "1", 90, 165, 480, 225},
    {Option2, "2", 630, 165, 480, 225},
};
constexpr CheckSpec kChecks[] = {
    {Check1, "Эйлер", 0, 960, 720, 255},    {Check4, "Лоренц", 720, 960, 840, 255},
    {Check3, "p", 1560, 960, 420, 255},     {Check2, "Запись", 6480, 640, 900, 255},
    {Check5, "line", 3165, 1935, 540, 255}, {Check6, "шаг,с", 0, 4080, 810, 255},
};
constexpr ButtonSpec kButtons[] = {
    {1, "Начать", 1020, 3000, 800, 300},
    {2, "Остановить", 0, 3000, 1005, 300},
    {3, "Продолжить", 0, 3360, 1005, 300},
    {4, "Выход", 1020, 3360, 800, 300},
    {5, "Очистить графики", 0, 3720, 1425, 300},
    {6, "About", 2520, 1920, 600, 285},
    {7, "L0, нм=f(n,k)=", 1680, 1200, 1200, 285},
    {8, "--", 1830, 3000, 450, 300},
    {9, "+", 1845, 2640, 435, 300},
    {10, "Сделать 1 шаг решения", 0, 2640, 1830, 300},
};
constexpr BoxSpec kBoxes[] = {
    // Top rows: the force coefficient, the display and record counts.
    {Text3, "k, н/м (н/м^2)=", 2895, 510, 1290, 4200, 480, 1935},
    {Text15, "NC=", 6480, 90, 465, 6960, 60, 375},
    {Text17, "NCfile", 6480, 390, 465, 6960, 360, 375},
    // Left column.
    {Text5, "F0, н=", 0, 1230, 480, 480, 1200, 495},
    {Text6, "*10^", 990, 1230, 300, 1290, 1200, 375},
    {Text13, "w0, рад/с", 0, 1590, 735, 750, 1560, 1575},
    {Text8, "R0, м=", 0, 1950, 735, 750, 1920, 1815},
    {Text4, "V0, м/с=", 0, 2310, 735, 750, 2280, 1815},
    {Text19, "dY", 1440, 3750, 240, 1695, 3720, 375},
    {Text18, "", 0, 0, 0, 810, 4080, 1935},
    // Middle column.
    {Text21, "wk,рад/с=", 2010, 870, 1065, 3090, 840, 1935},
    {Text7, "", 0, 0, 0, 2895, 1200, 855},
    {Text1, "n", 3780, 1230, 150, 3945, 1200, 375},
    {Text2, "k", 4380, 1230, 150, 4545, 1200, 375},
    {Text14, "wv, рад/с=", 2250, 1590, 825, 3090, 1560, 1935},
    {Text9, "Alfa, град", 3780, 1950, 750, 4530, 1920, 495},
    {Text20, "qe, к=", 2520, 2310, 555, 3090, 2280, 1935},
    {Text16, "m, кг=", 2520, 2670, 555, 3090, 2640, 1935},
    {Text12, "Mx, м/см", 2325, 3030, 750, 3090, 3000, 1935},
    {Text22, "ME, Дж/см", 2325, 3390, 750, 3090, 3360, 1935},
    {Text11, "Mt, с/см", 2325, 3750, 750, 3090, 3720, 1935},
    {Text10, "T, с", 2520, 4110, 555, 3090, 4080, 1935},
    // Readouts.
    {Text31, "X", 5040, 870, 345, 5400, 840, 1935},
    {Text32, "Y", 5040, 1230, 345, 5400, 1200, 1935},
    {Text33, "wT", 5040, 1590, 345, 5400, 1560, 1935},
    {Text34, "R", 5040, 1950, 345, 5400, 1920, 1935},
    {Text35, "V", 5040, 2310, 345, 5400, 2280, 1935},
    {Text36, "mc", 5040, 2670, 345, 5400, 2640, 1935},
    {Text37, "FkX", 5040, 3030, 345, 5400, 3000, 1935},
    {Text38, " dEp", 5040, 3390, 345, 5400, 3360, 1935},
    {Text39, " dEk", 5040, 3750, 345, 5400, 3720, 1935},
    {Text40, " dE", 5040, 4110, 345, 5400, 4080, 1935},
};

}  // namespace

MainWindow::MainWindow(std::string logPath) : log_(std::move(logPath)), experiment_(*this, log_) {
    setObjectName("Form1");
    setWindowTitle("Velmot2");
    ReadLocale();
    // The rows are 360 twips (24 pixels) apart: a compact font keeps every caption readable.
    setStyleSheet(
        "* { font-size: 10px; } QPushButton { padding: 0px 1px; }"
        " QRadioButton, QCheckBox { spacing: 2px; }");
    BuildControls();
    resize(Px(8880), Px(7170));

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

    experiment_.Load();
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildControls() {
    auto* central = new QWidget(this);
    setCentralWidget(central);
    int labelNumber = 0;
    auto label = [&](const QString& text, QRect rect, Qt::Alignment align = Qt::AlignLeft) {
        auto* l = new QLabel(text, central);
        l->setObjectName(QString("Label%1").arg(++labelNumber));
        // A caption wider than its place grows away from its box, never over it.
        QFont compact = l->font();
        compact.setPixelSize(10);
        const int need = QFontMetrics(compact).horizontalAdvance(text) + 2;
        if (align & Qt::AlignRight && need > rect.width())
            rect.setLeft(std::max(0, rect.right() + 1 - need));
        l->setGeometry(rect);
        l->setAlignment(align | Qt::AlignVCenter);
        return l;
    };

    for (const FrameSpec& f : kFrames) {
        auto* frame = new QGroupBox(QString::fromUtf8(f.caption), central);
        frame->setObjectName(f.name);
        frame->setGeometry(Tw(f.x, f.y, f.w, f.h));
        const std::string_view name = f.name;
        auto place = [&](const auto& specs) {
            for (const OptionSpec& o : specs) {
                auto* b = new QRadioButton(QString::fromUtf8(o.caption), frame);
                b->setObjectName(QString("Option%1").arg(int(o.option)));
                b->setGeometry(Tw(o.x, o.y, o.w, o.h));
                options_[o.option] = b;
            }
        };
        if (name == "Frame2") place(kFrame2Options);
        if (name == "Frame3") place(kFrame3Options);
        if (name == "Frame1") place(kFrame1Options);
    }
    options_[Option10]->setEnabled(false);
    connect(options_[Option1], &QRadioButton::clicked, this, [this] { CoordinateClicked(); });
    connect(options_[Option2], &QRadioButton::clicked, this, [this] { CoordinateClicked(); });

    for (const CheckSpec& c : kChecks) {
        auto* box = new QCheckBox(QString::fromUtf8(c.caption), central);
        box->setObjectName(QString("Check%1").arg(int(c.check)));
        box->setGeometry(Tw(c.x, c.y, c.w, c.h));
        checks_[c.check] = box;
    }

    for (const BoxSpec& b : kBoxes) {
        auto* edit = new QLineEdit(central);
        edit->setObjectName(QString("Text%1").arg(int(b.box)));
        edit->setText(edit->objectName());  // a box shows its name until something writes it
        edit->setGeometry(Tw(b.x, b.y, b.w, 285));
        // A box holds a number in Latin letters, which needs no shaping: without it the text
        // is laid out about twice as fast at every display step.
        QFont plain = edit->font();
        plain.setStyleStrategy(QFont::PreferNoShaping);
        edit->setFont(plain);
        boxes_[b.box] = edit;
        if (b.label[0] != '\0') {
            QLabel* l =
                label(QString::fromUtf8(b.label), Tw(b.lx, b.ly - 30, b.lw, 285), Qt::AlignRight);
            l->setBuddy(edit);
            edit->setAccessibleName(l->text());
        }
    }
    // The step box is labelled by the step limiter's check box beside it.
    boxes_[Text18]->setAccessibleName(checks_[Check6]->text());
    boxes_[Text7]->setAccessibleName(QString::fromUtf8("L0, нм"));

    for (const ButtonSpec& b : kButtons) {
        auto* button = new QPushButton(QString::fromUtf8(b.caption), central);
        button->setObjectName(QString("Command%1").arg(b.number));
        button->setGeometry(Tw(b.x, b.y, b.w, b.h));
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::StrongFocus);
        connect(button, &QPushButton::clicked, this, [this, n = b.number] {
            // Exit asks for the close even while the window is busy: the close then waits.
            if (n == 4) {
                close();
                return;
            }
            Handle([this, n] {
                switch (n) {
                    case 1:
                        experiment_.Start();
                        break;
                    case 2:
                        experiment_.Stop();
                        break;
                    case 3:
                        experiment_.Continue();
                        break;
                    case 5:
                        experiment_.ClearPlots();
                        break;
                    case 6:
                        ShowAboutWindow();
                        break;
                    case 7:
                        experiment_.Calculate();
                        break;
                    case 8:
                        experiment_.Slower();
                        break;
                    case 9:
                        experiment_.Faster();
                        break;
                    case 10:
                        experiment_.OneStep();
                        break;
                }
            });
        });
    }

    // The plane view takes the colour of a window's working area, which is the palette's Base
    // (QPalette::Window is the face of dialogs and buttons).
    picture1_ = new PictureBox(QPalette::Base, central);
    picture1_->setObjectName("Picture1");
    picture1_->setGeometry(Tw(7440, 0, 4395, 4395));
    picture2_ = new PictureBox(QPalette::HighlightedText, central);
    picture2_->setObjectName("Picture2");
    picture2_->setGeometry(Tw(240, 4440, 11655, 3615));

    // Axis labels of the chart: the time numbers under the grid lines 0, 2, ..., 22, the unit
    // at the right end, and the heights on the left, each centred on its line.
    const double unitX = 11655.0 / 25, unitY = 3615.0 / 10;
    for (int u = 0; u <= 22; u += 2) {
        const int centre = 240 + static_cast<int>(u * unitX);
        label(QString::number(u), Tw(centre - 150, 8040, 300, 240), Qt::AlignHCenter);
    }
    label(QString::fromUtf8("T/Mt, см"), Tw(240 + static_cast<int>(23.3 * unitX), 8040, 900, 240));
    for (int v = 4; v >= -4; --v) {
        const int centre = 4440 + static_cast<int>((5 - v) * unitY);
        label(QString::number(v), Tw(120, centre - 120, 240, 240))->raise();
    }
}

void MainWindow::ReadLocale() {
    const QLocale locale;
    NumberLocale n;
    n.decimal = locale.decimalPoint().toStdString();
    n.group = locale.groupSeparator().toStdString();
    // A separator the number texts cannot hold falls back to the plain ones (assigned as
    // strings: GCC 12 warns falsely of an overlap when a literal is assigned here).
    if (n.decimal.empty() || n.decimal.size() > kMaxSeparatorBytes) n.decimal = std::string(".");
    if (n.group.size() > kMaxSeparatorBytes || n.group == n.decimal)
        n.group = std::string(n.decimal == "," ? "" : ",");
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
    if (event->type() == QEvent::LocaleChange) ReadLocale();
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
    if (options_[option] != nullptr) options_[option]->setChecked(true);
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
    QMessageBox box(QMessageBox::NoIcon, "Velmot", ToQString(utf8), QMessageBox::Ok, this);
    box.setObjectName("Message");
    // The box runs an event loop of its own, in which the window's handlers must not start.
    messageOpen_ = true;
    box.exec();
    messageOpen_ = false;
    AfterBusy();
}

}  // namespace velmot
