#include "control/window_layout.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "display/picture_box.h"

namespace velmot {
namespace {

// The layout in twips. A box's label lies to its left, from the label's left edge to kLabelGap
// before the box, as high as the box unless said otherwise.
constexpr int kBoxHeight = 285;
constexpr int kLabelGap = 30;
constexpr int kRow = 360;  // the rows of the left part are this far apart

// A caption in the interface's language; the tables hold the Russian source texts (those
// without a word, such as "F=0" or "NC=", are the same in every language).
QString Tr(const char* caption) {
    return QCoreApplication::translate(kControlsContext, caption);
}

struct FrameSpec {
    int number;  // Frame1..Frame3, as FrameOf numbers them
    int x, y, w, h;
    int rows;  // its options one above the other, this many in its height; 0: side by side
};
// The width of an option side by side with others, as the description gives it.
struct OptionWidth {
    Option option;
    int w;
};
struct CheckSpec {
    Check check;
    int x, y, w, h;
};
struct ButtonSpec {
    int number;  // its caption is ButtonCaption(number)
    int x, y, w, h;
};
struct BoxSpec {
    Box box;
    int lx;  // the label's left edge, where the box has one
    int x, y, w;
    int labelTop = -1;  // where the label must start lower than the box
};

constexpr FrameSpec kFrames[] = {
    {2, 0, 0, 1665, 890, 3},
    {3, 1680, 0, 4740, 470, 0},
    {1, 1680, 480, 1200, 410, 0},
};

// An option without a width here (a law added to its table) takes the width its caption needs.
constexpr OptionWidth kOptionWidths[] = {
    {Option8, 540},   {Option9, 930}, {Option10, 1455},
    {Option11, 1740}, {Option1, 570}, {Option2, 570},
};
constexpr int WidthOf(Option option) {
    for (const OptionWidth& o : kOptionWidths)
        if (o.option == option) return o.w;
    return 0;
}
// Options start this far inside the frame's edge.
constexpr int kOptionInset = 45;

constexpr CheckSpec kChecks[] = {
    {Check1, 0, 960, 720, 240},    {Check4, 720, 960, 840, 240},   {Check3, 1560, 960, 360, 240},
    {Check2, 6480, 645, 855, 195}, {Check5, 3075, 1935, 480, 255}, {Check6, 0, 4095, 780, 255},
};
constexpr ButtonSpec kButtons[] = {
    {1, 1020, 3000, 795, 300},  {2, 0, 3000, 1005, 300},   {3, 0, 3360, 1005, 300},
    {4, 1020, 3360, 795, 300},  {5, 0, 3720, 1425, 300},   {6, 2580, 1920, 480, 285},
    {7, 1680, 1200, 1245, 285}, {8, 1830, 3000, 450, 300}, {9, 1845, 2640, 435, 300},
    {10, 0, 2640, 1830, 300},
};
constexpr BoxSpec kBoxes[] = {
    // Top rows: the force coefficient, the display and record counts.
    {Text3, 2895, 4200, 480, 1935},
    {Text15, 6435, 6960, 60, 375},
    {Text17, 6435, 6960, 360, 375},
    // Left column.
    {Text5, 0, 435, 1200, 495},
    {Text6, 945, 1290, 1200, 375},
    {Text13, 0, 750, 1560, 1575},
    {Text8, 0, 750, 1920, 1815},
    {Text4, 0, 750, 2280, 1815},
    {Text19, 1440, 1695, 3720, 375},
    {Text18, 0, 810, 4080, 1935},
    // Middle column; the label of Text21 starts under Frame1.
    {Text21, 1935, 3090, 840, 1935, 905},
    {Text7, 0, 2940, 1200, 855},
    {Text1, 3810, 4035, 1200, 375},
    {Text2, 4425, 4620, 1200, 375},
    {Text14, 2340, 3090, 1560, 1935},
    {Text9, 3570, 4500, 1920, 495},
    {Text20, 2580, 3090, 2280, 1935},
    {Text16, 2295, 3090, 2640, 1935},
    {Text12, 2295, 3090, 3000, 1935},
    {Text22, 2295, 3090, 3360, 1935},
    {Text11, 2085, 3090, 3720, 1935},
    {Text10, 2760, 3090, 4080, 1935},
    // Readouts.
    {Text31, 5040, 5400, 840, 1935},
    {Text32, 5040, 5400, 1200, 1935},
    {Text33, 5040, 5400, 1560, 1935},
    {Text34, 5040, 5400, 1920, 1935},
    {Text35, 5040, 5400, 2280, 1935},
    {Text36, 5040, 5400, 2640, 1935},
    {Text37, 5040, 5400, 3000, 1935},
    {Text38, 5040, 5400, 3360, 1935},
    {Text39, 5040, 5400, 3720, 1935},
    {Text40, 5040, 5400, 4080, 1935},
};

struct PictureSpec {
    int x, y, w, h;
};
constexpr PictureSpec kPicture1 = {7440, 0, 4395, 4395};
constexpr PictureSpec kPicture2 = {240, 4440, 11655, 3615};
// The chart's axis labels: the time axis directly under the chart, the heights left of it, their
// boxes reaching under its left border.
constexpr int kTimeLabelTop = 8040, kTimeLabelWidth = 300, kTimeLabelBottom = 8295;
// The strips under the time axis, in lines of kStripLine: the chart's legend on the left, the
// plane view's on the right, the note across the whole width below them.
constexpr int kStripLine = 240, kStripGap = 60;
constexpr int kStripTop = kTimeLabelBottom + kStripGap;
constexpr int kChartLegendLeft = 240, kChartLegendWidth = 7140;
constexpr int kPlaneLegendLeft = 7440, kPlaneLegendWidth = 4395;
constexpr int kHeightLabelLeft = 120, kHeightLabelWidth = 240, kHeightLabelHeight = 240;

// The frames draw their caption on their top line, as a classic frame does: the style's own
// frame puts the caption above the line and leaves no room for a row of options in the heights
// given.
constexpr const char* kFrameStyle =
    "QGroupBox { border: 1px solid palette(mid); margin-top: 0.5em; padding-top: 0.5em; }"
    " QGroupBox::title { subcontrol-origin: margin; left: 0.4em; padding: 0px 1px; }";

// The desktop's font, in its condensed face where one is installed.
QFont LayoutFont(const QFont& desktop) {
    QFont font = desktop;
    const QString condensed = QFontInfo(desktop).family() + QStringLiteral(" Condensed");
    if (QFontDatabase::hasFamily(condensed)) font.setFamily(condensed);
    return font;
}

bool TextFits(const QFont& font, const QString& text, const QRect& room) {
    const QFontMetricsF metrics(font);
    return metrics.horizontalAdvance(text) <= room.width() && metrics.height() <= room.height();
}

// Whether the control's caption fits the room its style leaves for it, and a check mark or an
// option's dot the control.
bool CaptionFits(const QWidget* control) {
    const QStyle* style = control->style();
    if (auto* label = qobject_cast<const QLabel*>(control))
        return TextFits(label->font(), label->text(), label->contentsRect());
    if (auto* button = qobject_cast<const QPushButton*>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        return TextFits(button->font(), button->text(),
                        style->subElementRect(QStyle::SE_PushButtonContents, &option, button));
    }
    const bool check = qobject_cast<const QCheckBox*>(control) != nullptr;
    if (auto* button = qobject_cast<const QAbstractButton*>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect text = style->subElementRect(
            check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, button);
        const QRect mark = style->subElementRect(
            check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &option,
            button);
        return TextFits(button->font(), button->text(), text) && button->rect().contains(mark);
    }
    if (auto* frame = qobject_cast<const QGroupBox*>(control)) {
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.text = frame->title();
        option.lineWidth = 1;
        option.textAlignment = frame->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        // The style sizes the caption's place by the caption itself, its height by the font's
        // whole-pixel line height; the caption fits when that place lies inside the frame's
        // lines and the text's exact width inside the place. Its height is the style's own and
        // grows with no scale: compared with the font's fractional height (15.125 pixels for
        // a 10-point face) it would never fit, and the window would grow to its largest scale.
        const QRect title =
            style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
        const QRect inside = frame->rect().adjusted(1, 0, -1, 0);
        return inside.contains(title) &&
               QFontMetricsF(frame->font()).horizontalAdvance(frame->title()) <=
                   inside.right() - title.left() + 1;
    }
    return true;
}

// A frame is one stop of Tab, at its selected option (the arrow keys move within it); at the
// first option that can take the focus while the selected one is disabled, so that a greyed
// selection never shuts the others out of the keyboard.
class FrameTabStops : public QObject {
  public:
    explicit FrameTabStops(QGroupBox* frame) : QObject(frame), frame_(frame) {
        for (QRadioButton* option : Options()) {
            option->installEventFilter(this);
            connect(option, &QRadioButton::toggled, this, &FrameTabStops::Update);
        }
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::EnabledChange) Update();
        return false;
    }

  private:
    QList<QRadioButton*> Options() const {
        return frame_->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    }
    void Update() {
        const QList<QRadioButton*> options = Options();
        QRadioButton* stop = nullptr;
        for (QRadioButton* option : options)
            if (option->isChecked() && option->isEnabled()) stop = option;
        for (QRadioButton* option : options)
            if (stop == nullptr && option->isEnabled()) stop = option;
        for (QRadioButton* option : options) {
            const Qt::FocusPolicy policy = option->focusPolicy();
            option->setFocusPolicy(option == stop ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                                  : Qt::FocusPolicy(policy & ~Qt::TabFocus));
        }
    }

    QGroupBox* frame_;
};

}  // namespace

std::vector<WindowLayout::FrameOptions> WindowLayout::TableOptions() {
    std::vector<FrameOptions> frames;
    for (const OptionFrame& frame : OptionFrames()) {
        frames.push_back({frame.number, {}});
        for (Option o : frame.options) frames.back().options.push_back(OptionRowOf(o));
    }
    return frames;
}

WindowLayout::WindowLayout(QWidget* form, const NumberLocale& locale,
                           const std::vector<FrameOptions>& frameOptions)
    : form_(form) {
    Create(locale, frameOptions);
    SetTabOrder();
}

// The controls are made in the order they are stacked: what is made later lies over what is
// made before it where they meet (the axis labels under the chart's border).
void WindowLayout::Create(const NumberLocale& locale,
                          const std::vector<FrameOptions>& frameOptions) {
    form_->setFont(LayoutFont(form_->font()));
    int labelNumber = 0;  // the labels are named Label1, Label2, … in the order they are made
    CreateFrames(frameOptions);
    CreateChecks();
    CreateBoxes(locale, labelNumber);
    CreateButtons();
    CreateAxisLabels(labelNumber);
    CreatePictures();
}

QLabel* WindowLayout::NewLabel(int& labelNumber, const QString& text, Qt::Alignment align) {
    auto* l = new QLabel(text, form_);
    l->setObjectName(QString("Label%1").arg(++labelNumber));
    l->setAlignment(align);
    captions_.push_back(l);
    return l;
}

// The frames, each with its options.
void WindowLayout::CreateFrames(const std::vector<FrameOptions>& frameOptions) {
    for (const FrameSpec& f : kFrames) {
        auto* frame = new QGroupBox(Tr(Frame(f.number).caption), form_);
        frame->setObjectName(QString("Frame%1").arg(f.number));
        frame->setStyleSheet(kFrameStyle);
        frames_.push_back(frame);
        captions_.push_back(frame);
    }
    for (std::size_t f = 0; f < std::size(kFrames); ++f) {
        frameOptions_.emplace_back();
        for (const FrameOptions& given : frameOptions) {
            if (given.frame != kFrames[f].number) continue;
            for (const OptionRow& o : given.options) {
                auto* b = new QRadioButton(Tr(o.caption), frames_[f]);
                b->setObjectName(QString("Option%1").arg(int(o.option)));
                options[o.option] = b;
                frameOptions_[f].push_back(o.option);
                captions_.push_back(b);
            }
        }
    }
    for (QGroupBox* frame : frames_) new FrameTabStops(frame);  // owned by the frame
    options[Option10]->setEnabled(false);
}

void WindowLayout::CreateChecks() {
    for (const CheckSpec& c : kChecks) {
        auto* box = new QCheckBox(Tr(CheckRowOf(c.check).caption), form_);
        box->setObjectName(QString("Check%1").arg(int(c.check)));
        checks[c.check] = box;
        captions_.push_back(box);
    }
}

// The boxes of the table of boxes, each with its label where it has one.
void WindowLayout::CreateBoxes(const NumberLocale& locale, int& labelNumber) {
    for (const BoxSpec& b : kBoxes) {
        const BoxRow& row = BoxRowOf(b.box);
        auto* edit = new QLineEdit(form_);
        edit->setObjectName(QString("Text%1").arg(int(b.box)));
        // A box holds a number in Latin letters, which needs no shaping: without it the text
        // is laid out about twice as fast at every display step.
        QFont plain = edit->font();
        plain.setStyleStrategy(QFont::PreferNoShaping);
        edit->setFont(plain);
        ShowFromStart(edit);
        edit->setText(edit->objectName());  // a box shows its name until something writes it
        if (IsInput(row)) ShowReading(edit, row.reading, locale);
        boxes[b.box] = edit;
        QLabel* l = nullptr;
        if (row.labelled) {
            l = NewLabel(labelNumber, Tr(row.caption), Qt::AlignRight | Qt::AlignVCenter);
            l->setBuddy(edit);
            edit->setAccessibleName(l->text());
        }
        boxLabels_.push_back(l);
    }
    // The step box is labelled by the step limiter's check box beside it.
    boxes[Text18]->setAccessibleName(checks[Check6]->text());
    boxes[Text7]->setAccessibleName(Tr(controls::BoxName(BoxRowOf(Text7))));
}

// The command buttons, and what the pace buttons do.
void WindowLayout::CreateButtons() {
    for (const ButtonSpec& b : kButtons) {
        auto* button = new QPushButton(Tr(ButtonCaption(b.number)), form_);
        button->setObjectName(QString("Command%1").arg(b.number));
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::StrongFocus);
        buttons[b.number] = button;
        captions_.push_back(button);
    }
    // What the pace buttons change, which their captions do not say: the timer's interval
    // between two steps, TickMs, from the next step on.
    //: The tooltip of the button «--».
    buttons[8]->setToolTip(
        Tr(QT_TRANSLATE_NOOP("Form1",
                             "Медленнее: между шагами решения на 500 мс дольше (TickMs + 500 мс, "
                             "не больше 9001 мс), со следующего шага")));
    //: The tooltip of the button «+».
    buttons[9]->setToolTip(Tr(QT_TRANSLATE_NOOP(
        "Form1",
        "Быстрее: между шагами решения на 500 мс меньше (TickMs − 500 мс, не меньше "
        "1 мс — около 1000 шагов в секунду), со следующего шага")));
}

void WindowLayout::CreateAxisLabels(int& labelNumber) {
    // The axis labels lie under the chart's border, so they are made before it.
    for (int u = 0; u <= 22; u += 2)
        timeLabels_.push_back(NewLabel(labelNumber, QString::number(u), Qt::AlignCenter));
    timeLabels_.push_back(NewLabel(labelNumber, Tr(QT_TRANSLATE_NOOP("Form1", "T/Mt, см")),
                                   Qt::AlignRight | Qt::AlignVCenter));
    for (int v = 4; v >= -4; --v)
        heightLabels_.push_back(
            NewLabel(labelNumber, QString::number(v), Qt::AlignRight | Qt::AlignVCenter));
}

// The two pictures in their borders, and the strips of text beside them.
void WindowLayout::CreatePictures() {
    // Each picture sits in a sunken border of its own, which frames the chart where its grid
    // leaves the edges open.
    for (QFrame*& border : borders_) {
        border = new QFrame(form_);
        border->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    }
    picture1 = new PictureBox(borders_[0]);
    picture1->setObjectName("Picture1");
    picture2 = new PictureBox(borders_[1]);
    picture2->setObjectName("Picture2");

    for (QLabel** strip : {&chartLegend, &planeLegend, &note}) {
        *strip = new QLabel(form_);
        (*strip)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        (*strip)->setWordWrap(true);
        (*strip)->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    chartLegend->setObjectName("ChartLegend");
    chartLegend->setTextFormat(Qt::RichText);
    planeLegend->setObjectName("PlaneLegend");
    planeLegend->setTextFormat(Qt::PlainText);
    note->setObjectName("SetupNote");
    note->setTextFormat(Qt::PlainText);
}

// Tab goes through the controls row by row, each row left to right; a box counts from its
// label, a frame with its options in their order.
void WindowLayout::SetTabOrder() {
    struct Stop {
        int row, left, top;
        std::vector<QWidget*> widgets;
    };
    std::vector<Stop> stops;
    auto add = [&](int left, int top, std::vector<QWidget*> widgets) {
        stops.push_back({top / kRow, left, top, std::move(widgets)});
    };
    for (int f = 0; f < static_cast<int>(std::size(kFrames)); ++f) {
        std::vector<QWidget*> inFrame;
        for (Option o : frameOptions_[f]) inFrame.push_back(options[o]);
        add(kFrames[f].x, kFrames[f].y, inFrame);
    }
    for (const CheckSpec& c : kChecks) add(c.x, c.y, {checks[c.check]});
    for (const BoxSpec& b : kBoxes) add(BoxRowOf(b.box).labelled ? b.lx : b.x, b.y, {boxes[b.box]});
    for (const ButtonSpec& b : kButtons) add(b.x, b.y, {buttons[b.number]});
    std::stable_sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) {
        return std::tie(a.row, a.left, a.top) < std::tie(b.row, b.left, b.top);
    });
    QWidget* previous = nullptr;
    for (const Stop& stop : stops) {
        for (QWidget* w : stop.widgets) {
            if (previous != nullptr) QWidget::setTabOrder(previous, w);
            previous = w;
        }
    }
}

void WindowLayout::Arrange(const QScreen* screen) {
    form_->ensurePolished();  // the frames' margins come from their style sheet
    for (int step = 0;; ++step) {
        const double scale = 1 + step / 60.0;
        Place(Twips::Of(screen, scale));
        if (CaptionsFit() || scale >= kMaxScale) break;
    }
}

bool WindowLayout::CaptionsFit() const {
    return std::all_of(captions_.begin(), captions_.end(), CaptionFits) && StripsFit();
}

void WindowLayout::ShowNote(const QString& text) {
    auto fits = [this] { return note->heightForWidth(note->width()) <= note->height(); };
    note->setText(text);
    note->setAccessibleName(text);
    note->setToolTip(QString());
    if (fits()) return;
    note->setToolTip(text);
    // Word by word from the end, the break before each word a candidate.
    const QString ellipsis = QStringLiteral("\u2026");
    QString shown = text;
    for (;;) {
        const auto space = shown.lastIndexOf(QRegularExpression(QStringLiteral("\\s")));
        shown = space > 0 ? shown.left(space).trimmed() : QString();
        note->setText(shown + ellipsis);
        if (shown.isEmpty() || fits()) return;
    }
}

// Every line of a strip has the height of a line of its font.
bool WindowLayout::StripsFit() const {
    auto fits = [](const QLabel* strip, int lines) {
        return QFontMetrics(strip->font()).lineSpacing() * lines <= strip->contentsRect().height();
    };
    return fits(chartLegend, kChartLegendLines) && fits(planeLegend, 1) && fits(note, kNoteLines);
}

// The frames with their options. A frame given more options than it holds makes room for them:
// a frame of options side by side grows to the right by what its row lacks, and what stands to
// its right moves right as far; the stacked frame grows downward by rows as high as its own,
// and what stands under it moves down as far (Shift). With the tables' options every frame
// holds them at its given size.
void WindowLayout::PlaceFrames(const Twips& t) {
    std::vector<std::vector<QRect>> places(frames_.size());
    growth_.assign(frames_.size(), QSize(0, 0));
    for (std::size_t f = 0; f < frames_.size(); ++f) {
        const FrameSpec& spec = kFrames[f];
        frames_[f]->setGeometry(t.Rect(spec.x, spec.y, spec.w, spec.h));
        // The options share the room inside the frame's line and under its caption.
        const QRect inside = frames_[f]->contentsRect().adjusted(t(kOptionInset), 0, 0, 0);
        places[f] = OptionPlaces(f, inside, t, growth_[f]);
    }
    for (std::size_t f = 0; f < frames_.size(); ++f) {
        const FrameSpec& spec = kFrames[f];
        const QRect given = t.Rect(spec.x, spec.y, spec.w, spec.h);
        frames_[f]->setGeometry(
            QRect(given.topLeft() + Shift(spec.x, spec.y), given.size() + growth_[f]));
        for (std::size_t i = 0; i < places[f].size(); ++i)
            options[frameOptions_[f][i]]->setGeometry(places[f][i]);
    }
}

// Where the options of kFrames[f] go inside it. In the stacked frame one above the other, each
// as high as the rows of its given height; in the others side by side, each at its given
// width, an option without one (a law added to its table) at the width its caption needs (its
// size hint measures the caption in whole pixels: a pixel more holds the fraction), after the
// options with a given width (those the description places always fit, clipped to the frame's
// line where its pixels fall short, as before). `growth` is how much the frame must grow to
// hold them.
std::vector<QRect> WindowLayout::OptionPlaces(std::size_t f, const QRect& inside, const Twips& t,
                                              QSize& growth) const {
    const FrameSpec& spec = kFrames[f];
    std::vector<QRect> places;
    int across = 0, next = inside.left(), end = inside.right();
    for (Option o : frameOptions_[f]) {
        QRect r = inside;
        if (spec.rows > 0) {
            const int row = static_cast<int>(places.size());
            r.setTop(inside.top() + inside.height() * row / spec.rows);
            r.setBottom(inside.top() + inside.height() * (row + 1) / spec.rows - 1);
        } else if (const int given = WidthOf(o); given > 0) {
            r.setLeft(inside.left() + t(across));
            across += given;
            r.setRight(std::min(inside.right(), inside.left() + t(across) - 1));
            next = inside.left() + t(across);
        } else {
            r.setLeft(next);
            next += options[o]->sizeHint().width() + 1;
            r.setRight(next - 1);
            end = std::max(end, r.right());
        }
        places.push_back(r);
    }
    const int rows = static_cast<int>(places.size());
    if (spec.rows > 0 && rows > spec.rows)
        growth.setHeight(inside.height() * rows / spec.rows - inside.height());
    growth.setWidth(end - inside.right());
    return places;
}

// How far a control at (x, y) (in twips as given) moves: right by the growth in width of every
// frame that ends left of it, down by the growth in height of every frame that ends above it.
QPoint WindowLayout::Shift(int x, int y) const {
    QPoint shift;
    for (std::size_t f = 0; f < growth_.size(); ++f) {
        if (kFrames[f].x + kFrames[f].w <= x) shift.rx() += growth_[f].width();
        if (kFrames[f].y + kFrames[f].h <= y) shift.ry() += growth_[f].height();
    }
    return shift;
}

QSize WindowLayout::grown() const {
    const QPoint all = Shift(kExtentWidth, kExtentHeight);
    return QSize(all.x(), all.y());
}

void WindowLayout::Place(const Twips& t) {
    twips_ = t;
    PlaceFrames(t);
    form_->resize(t.Size(kExtentWidth, kExtentHeight) + grown());
    // Everything else at its place, moved as far as the frames before it have grown.
    auto at = [&](int x, int y, int w, int h) {
        return t.Rect(x, y, w, h).translated(Shift(x, y));
    };

    for (const CheckSpec& c : kChecks) checks[c.check]->setGeometry(at(c.x, c.y, c.w, c.h));

    for (std::size_t i = 0; i < std::size(kBoxes); ++i) {
        const BoxSpec& b = kBoxes[i];
        boxes[b.box]->setGeometry(at(b.x, b.y, b.w, kBoxHeight));
        if (QLabel* l = boxLabels_[i]) {
            const int top = b.labelTop >= 0 ? b.labelTop : b.y;
            l->setGeometry(t.Rect(b.lx, top, b.x - kLabelGap - b.lx, b.y + kBoxHeight - top)
                               .translated(Shift(b.x, b.y)));  // with its box
        }
    }

    for (const ButtonSpec& b : kButtons) buttons[b.number]->setGeometry(at(b.x, b.y, b.w, b.h));

    const PictureSpec* pictures[] = {&kPicture1, &kPicture2};
    PictureBox* shown[] = {picture1, picture2};
    for (int i = 0; i < 2; ++i) {
        borders_[i]->setGeometry(
            at(pictures[i]->x, pictures[i]->y, pictures[i]->w, pictures[i]->h));
        shown[i]->setGeometry(borders_[i]->contentsRect());
    }
    PlaceAxisLabels(t);

    chartLegend->setGeometry(
        at(kChartLegendLeft, kStripTop, kChartLegendWidth, kChartLegendLines * kStripLine));
    planeLegend->setGeometry(
        at(kPlaneLegendLeft, kStripTop, kPlaneLegendWidth, kChartLegendLines * kStripLine));
    const int noteTop = kStripTop + kChartLegendLines * kStripLine + kStripGap;
    note->setGeometry(
        at(kChartLegendLeft, noteTop, kExtentWidth - kChartLegendLeft, kNoteLines * kStripLine));
}

// Each label is centred on its grid line. The user coordinates of the chart map onto the centres
// of its outermost pixels, so a line lies at the centre of the pixel nearest to it.
void WindowLayout::PlaceAxisLabels(const Twips& t) {
    const QRect border = borders_[1]->geometry();
    const QRect chart(border.topLeft() + picture2->pos(), picture2->size());
    auto lineX = [&](double u) {
        return chart.left() + std::lround(u / 25 * (chart.width() - 1)) + 0.5;
    };
    auto lineY = [&](double v) {
        return chart.top() + std::lround((5 - v) / 10 * (chart.height() - 1)) + 0.5;
    };

    const int top = t(kTimeLabelTop) + Shift(0, kTimeLabelTop).y();
    const int height = t(kTimeLabelBottom) - t(kTimeLabelTop);
    const double half = t(kTimeLabelWidth) / 2.0;
    for (int i = 0; i < 12; ++i) {
        const int left = static_cast<int>(std::lround(lineX(2 * i) - half));
        timeLabels_[i]->setGeometry(left, top, t(kTimeLabelWidth), height);
    }
    // The unit fills the rest of the axis up to the chart's right end.
    const int unitLeft = timeLabels_[11]->geometry().right() + 1 + t(kLabelGap);
    timeLabels_[12]->setGeometry(unitLeft, top, border.right() + 1 - unitLeft, height);

    const int left = t(kHeightLabelLeft), right = t(kHeightLabelLeft + kHeightLabelWidth);
    const double halfHeight = t(kHeightLabelHeight) / 2.0;
    for (int i = 0; i < 9; ++i) {
        QLabel* l = heightLabels_[i];
        const int labelTop = static_cast<int>(std::lround(lineY(4 - i) - halfHeight));
        l->setGeometry(left, labelTop, right - left, t(kHeightLabelHeight));
        // The part under the border is hidden: the number ends where the border begins.
        l->setContentsMargins(0, 0, std::max(0, right - border.left()), 0);
    }
}

}  // namespace velmot
