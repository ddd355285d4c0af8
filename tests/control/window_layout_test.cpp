// The window's layout as a user reads it. The suite also runs at one and a half and at twice the
// screen density (the font's and the whole screen's scale): every check holds at each.
#include "control/window_layout.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "control/main_window.h"
#include "setup/examples.h"
#include "support/qt_print.h"
#include "support/temp_dir.h"
#include "support/window_fixture.h"

namespace velmot {
namespace {

// A caption as the window shows it: the Russian source text, or its translation where the
// tests' main loaded one (the layout runs in each language).
QString Shown(const char* caption) {
    return QCoreApplication::translate("Form1", caption);
}

class WindowLayoutTest : public testing::WindowTest {
  protected:
    void SetUp() override {
        OpenWindow();
        window->findChild<QLineEdit*>("Text1")->setText("3");  // the orbit calculator's n
        form = window->findChild<QScrollArea*>()->widget();
    }

    // After the orbit calculator in two coordinates with the Coulomb law and one step, the
    // boxes hold the longest texts the program writes.
    void RunTheOrbitOneStep() {
        MouseClick<QRadioButton>("Option2");
        MouseClick<QRadioButton>("Option10");
        MouseClick<QPushButton>("Command7");
        MouseClick<QPushButton>("Command1");
        MouseClick<QPushButton>("Command2");
        MouseClick<QPushButton>("Command10");
        ASSERT_TRUE(messages.empty());
    }

    // A control by its name, a label by the box it names, an axis label by its text: the first
    // one not seen yet ("4" labels a time and a height).
    QWidget* Control(const char* control, const char* caption,
                     const std::vector<const QWidget*>& seen) {
        const QString name = QString::fromUtf8(control), text = Shown(caption);
        if (!name.isEmpty() && !name.startsWith("Text")) return window->findChild<QWidget*>(name);
        for (QLabel* label : form->findChildren<QLabel*>()) {
            const bool match =
                name.isEmpty() ? label->buddy() == nullptr && label->text() == text
                               : label->buddy() != nullptr && label->buddy()->objectName() == name;
            if (match && std::find(seen.begin(), seen.end(), label) == seen.end()) return label;
        }
        return nullptr;
    }

    QWidget* form = nullptr;
};

QString CaptionOf(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
    return {};
}

// Where the style draws the caption of the control, in the control's coordinates.
QRect CaptionRoom(const QWidget* w) {
    const QStyle* style = w->style();
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->contentsRect();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) {
        QStyleOptionGroupBox option;
        option.initFrom(g);
        option.text = g->title();
        option.lineWidth = 1;
        option.textAlignment = g->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        // From where the style puts the caption to the frame's right line.
        const QRect title =
            style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, g);
        return QRect(title.topLeft(), QPoint(g->width() - 2, title.bottom()));
    }
    QStyleOptionButton option;
    option.initFrom(w);
    option.text = CaptionOf(w);
    const QStyle::SubElement room =
        qobject_cast<const QPushButton*>(w) ? QStyle::SE_PushButtonContents
        : qobject_cast<const QCheckBox*>(w) ? QStyle::SE_CheckBoxContents
                                            : QStyle::SE_RadioButtonContents;
    return style->subElementRect(room, &option, w);
}

// The rectangle the caption's text takes inside its room, in the form's coordinates.
QRect CaptionRect(const QWidget* w, const QWidget* form) {
    const QFontMetrics metrics(w->font());
    const QSize text(metrics.horizontalAdvance(CaptionOf(w)), metrics.height());
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    if (auto* l = qobject_cast<const QLabel*>(w)) align = l->alignment();
    if (qobject_cast<const QPushButton*>(w)) align = Qt::AlignCenter;
    const QRect r = QStyle::alignedRect(w->layoutDirection(), align, text, CaptionRoom(w));
    return QRect(w->mapTo(form, r.topLeft()), r.size());
}

struct Caption {
    const char* control;  // its name, the box a label names, or empty for an axis label
    const char* caption;
};
constexpr Caption kCaptions[] = {
    {"Frame1", "к-во координат"},
    {"Frame2", "внешнее воздейст"},
    {"Frame3", "удерживающая сила Fk относительно начала координат"},
    {"Option1", "1"},
    {"Option2", "2"},
    {"Option4", "Fw=F0*Sin(w0*T)"},
    {"Option5", "Fw=F0*Cos(w0*T)"},
    {"Option6", "Fw=F0"},
    {"Option8", "F=0"},
    {"Option9", "F= --k*x"},
    {"Option10", "F=kq*qe*qp/R^2"},
    {"Option11", "F= --sgn(x)*k*x^2"},
    {"Check1", "Эйлер"},
    {"Check2", "Запись"},
    {"Check3", "p"},
    {"Check4", "Лоренц"},
    {"Check5", "line"},
    {"Check6", "шаг,с"},
    {"Command1", "Начать"},
    {"Command2", "Остановить"},
    {"Command3", "Продолжить"},
    {"Command4", "Выход"},
    {"Command5", "Очистить графики"},
    {"Command6", "About"},
    {"Command7", "L0, нм=f(n,k)="},
    {"Command8", "--"},
    {"Command9", "+"},
    {"Command10", "Сделать 1 шаг решения"},
    {"Text5", "F0, н="},
    {"Text6", "*10^"},
    {"Text13", "w0, рад/с"},
    {"Text8", "R0, м="},
    {"Text4", "V0, м/с="},
    {"Text3", "k, н/м (н/м^2)="},
    {"Text20", "qe, к="},
    {"Text16", "m, кг="},
    {"Text12", "Mx, м/см"},
    {"Text22", "ME, Дж/см"},
    {"Text11", "Mt, с/см"},
    {"Text19", "dY"},
    {"Text15", "NC="},
    {"Text17", "NCfile"},
    {"Text1", "n"},
    {"Text2", "k"},
    {"Text9", "Alfa, град"},
    {"Text10", "T, с"},
    {"Text14", "wv, рад/с="},
    {"Text21", "wk,рад/с="},
    {"Text31", "X"},
    {"Text32", "Y"},
    {"Text33", "wT"},
    {"Text34", "R"},
    {"Text35", "V"},
    {"Text36", "mc"},
    {"Text37", "FkX"},
    {"Text38", " dEp"},
    {"Text39", " dEk"},
    {"Text40", " dE"},
    {"", "0"},
    {"", "2"},
    {"", "4"},
    {"", "6"},
    {"", "8"},
    {"", "10"},
    {"", "12"},
    {"", "14"},
    {"", "16"},
    {"", "18"},
    {"", "20"},
    {"", "22"},
    {"", "T/Mt, см"},
    {"", "4"},
    {"", "3"},
    {"", "2"},
    {"", "1"},
    {"", "0"},
    {"", "-1"},
    {"", "-2"},
    {"", "-3"},
    {"", "-4"},
};

// Every caption is whole inside the room its style gives it, and no other control covers it.
// The frames' captions are on their lines; their options lie inside the lines and under the
// caption. The one overlap is meant: the chart's axis labels reach under the chart's border.
TEST_F(WindowLayoutTest, EveryCaptionFitsItsControlAndNothingCoversIt) {
    window->show();
    RunTheOrbitOneStep();
    std::vector<const QWidget*> seen;
    for (const Caption& c : kCaptions) {
        const QString caption = Shown(c.caption);
        QWidget* control = Control(c.control, c.caption, seen);
        ASSERT_NE(control, nullptr) << c.control << " " << c.caption;
        seen.push_back(control);
        SCOPED_TRACE(control->objectName().toStdString() + " \"" + c.caption + "\"");
        EXPECT_EQ(CaptionOf(control), caption);
        if (auto* frame = qobject_cast<QGroupBox*>(control)) {
            // Drawn with room to spare, the caption stops short of the frame's right line:
            // from that line on its band holds only the plain top line, as at the far right.
            const int w = frame->width();
            frame->resize(w + 300, frame->height());
            const QImage wide = frame->grab().toImage();
            frame->resize(w, frame->height());
            const double dpr = wide.devicePixelRatio();  // the grab is in device pixels
            const int band = static_cast<int>(frame->contentsRect().top() * dpr);
            const int plain = static_cast<int>((w + 290) * dpr);
            for (int x = static_cast<int>((w - 1) * dpr); x < plain; ++x) {
                for (int y = 0; y < band; ++y) {
                    ASSERT_EQ(wide.pixel(x, y), wide.pixel(plain, y)) << x << "," << y;
                }
            }
            continue;
        }
        const QFontMetricsF metrics(control->font());
        const QRect room = CaptionRoom(control);
        EXPECT_LE(metrics.horizontalAdvance(caption), room.width());
        EXPECT_LE(metrics.height(), room.height());
        EXPECT_TRUE(control->rect().contains(room)) << room.x() << "," << room.width();
        if (auto* button = qobject_cast<QAbstractButton*>(control);
            button != nullptr && qobject_cast<QPushButton*>(control) == nullptr) {
            QStyleOptionButton option;
            option.initFrom(button);
            const bool check = qobject_cast<QCheckBox*>(control) != nullptr;
            EXPECT_TRUE(button->rect().contains(button->style()->subElementRect(
                check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &option,
                button)));
        }
    }
    EXPECT_EQ(seen.size(), std::size(kCaptions));

    // The controls on the form lie side by side; an axis label may reach under the chart's
    // border, but not with its text, and the border lies over it.
    const QWidget* chart = Find("Picture2")->parentWidget();
    const QList<QWidget*> controls = form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (int i = 0; i < controls.size(); ++i) {
        for (int j = i + 1; j < controls.size(); ++j) {
            const QWidget* a = controls[i];
            const QWidget* b = controls[j];
            if (!a->geometry().intersects(b->geometry())) continue;
            const QWidget* label = a == chart ? b : b == chart ? a : nullptr;
            ASSERT_TRUE(label != nullptr && qobject_cast<const QLabel*>(label) != nullptr)
                << a->objectName().toStdString() << " overlaps " << b->objectName().toStdString();
            EXPECT_FALSE(CaptionRect(label, form).intersects(chart->geometry()))
                << qPrintable(CaptionOf(label));
            const QRect under = label->geometry().intersected(chart->geometry());
            EXPECT_NE(form->childAt(under.center()), label) << qPrintable(CaptionOf(label));
        }
    }
    for (const char* name : {"Frame1", "Frame2", "Frame3"}) {
        const auto* frame = Find<QGroupBox>(name);
        const QRect title = CaptionRoom(frame);
        for (const QRadioButton* option : frame->findChildren<QRadioButton*>()) {
            EXPECT_TRUE(frame->contentsRect().contains(option->geometry()))
                << qPrintable(option->objectName());
            EXPECT_FALSE(option->geometry().intersects(title)) << qPrintable(option->objectName());
        }
    }
}

// The strips under the chart show their whole text: the legends after the orbit's Start, whose
// numbers are the longest the scales take, and the note of every example.
TEST_F(WindowLayoutTest, TheStripsShowTheirWholeText) {
    window->show();
    RunTheOrbitOneStep();
    auto whole = [](const QLabel* strip) {
        SCOPED_TRACE(strip->objectName().toStdString() + ": " + strip->text().toStdString());
        EXPECT_FALSE(strip->text().isEmpty());
        // The strips wrap their lines: the height the text needs at the strip's width.
        EXPECT_LE(strip->heightForWidth(strip->width()), strip->height());
    };
    whole(Find<QLabel>("ChartLegend"));
    whole(Find<QLabel>("PlaneLegend"));
    const std::vector<ExampleFile> examples = ListExamples(VELMOT_EXAMPLES_DIR);
    ASSERT_FALSE(examples.empty());
    for (const ExampleFile& example : examples) {
        ASSERT_TRUE(window->OpenSetup(example.path));
        whole(Find<QLabel>("SetupNote"));
    }
}

// A box whose text is wider than the box shows its first character: it looks just as the same
// text does with the cursor at the start. The readouts hold a whole 15-digit number.
TEST_F(WindowLayoutTest, EveryBoxShowsItsTextFromTheFirstCharacter) {
    window->show();
    RunTheOrbitOneStep();
    ASSERT_TRUE(Find<QLineEdit>("Text14")->text().startsWith('-'));
    ASSERT_TRUE(Find<QLineEdit>("Text7")->text().startsWith('-'));
    auto looks = [&](const QLineEdit* box, int cursor) {
        QLineEdit same(box->text(), form);
        same.setFont(box->font());
        same.setGeometry(box->geometry());
        same.setCursorPosition(cursor < 0 ? box->text().size() : cursor);
        return same.grab().toImage();
    };
    int longer = 0;
    for (QLineEdit* box : form->findChildren<QLineEdit*>()) {
        SCOPED_TRACE(box->objectName().toStdString() + " " + box->text().toStdString());
        const QImage shown = box->grab().toImage();
        EXPECT_EQ(shown, looks(box, 0));
        const bool whole = looks(box, 0) == looks(box, -1);
        longer += !whole;
        if (box->width() >= Find("Text8")->width()) {
            EXPECT_TRUE(whole);
        }
    }
    EXPECT_GT(longer, 0);  // Text7 holds more than it can show
}

// Focus starts on "Начать"; Tab goes through the rows from the top, each left to right (of the
// options of a frame, the selected one takes the focus), and comes back round.
TEST_F(WindowLayoutTest, TabGoesRowByRowLeftToRight) {
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "Command1");

    const std::vector<QString> rows = {
        "Option6",  "Option8",  "Text15",    "Option1",  "Text3",    "Text17",   "Check2",
        "Check1",   "Check4",   "Check3",    "Text21",   "Text31",   "Text5",    "Text6",
        "Command7", "Text7",    "Text1",     "Text2",    "Text32",   "Text13",   "Text14",
        "Text33",   "Text8",    "Command6",  "Check5",   "Text9",    "Text34",   "Text4",
        "Text20",   "Text35",   "Command10", "Command9", "Text16",   "Text36",   "Command2",
        "Command1", "Command8", "Text12",    "Text37",   "Command3", "Command4", "Text22",
        "Text38",   "Command5", "Text19",    "Text11",   "Text39",   "Check6",   "Text18",
        "Text10",   "Text40",
    };
    const auto start = std::find(rows.begin(), rows.end(), "Command1");
    std::vector<QString> expected(start + 1, rows.end());
    expected.insert(expected.end(), rows.begin(), start + 1);
    std::vector<QString> visited;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget()->objectName());
    }
    EXPECT_EQ(visited, expected);

    // With the Coulomb law selected and greyed, Tab still reaches the restoring-force laws.
    MouseClick<QRadioButton>("Option2");
    MouseClick<QRadioButton>("Option10");
    MouseClick<QRadioButton>("Option1");
    ASSERT_FALSE(Find("Option10")->isEnabled());
    Find("Option6")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "Option8");
}

// A law added to its table gets its option button with no word of the layout. The restoring
// force's frame, whose options stand side by side, grows to the right by the new button, and
// what stands to its right moves right as far; the external force's, whose options stand one
// above the other, grows downward by a row as high as its others, and what stands under it moves
// down as far. What stands above or left of a grown frame keeps its place (a box's label moves
// with its box); every caption still fits at the same scale, and no control covers another.
// Options 3 and 7, which no frame holds, stand for the new laws.
TEST(WindowLayoutRoomTest, AFrameWithMoreOptionsGrowsAndMovesWhatStandsBesideOrUnderIt) {
    struct Case {
        const char* name;
        bool external, restoring;  // whether the frame gets a law more
    } cases[] = {{"restoring", false, true}, {"external", true, false}, {"both", true, true}};
    const NumberLocale locale;
    QWidget given;
    WindowLayout table(&given, locale);
    table.Arrange(given.screen());
    const QList<QWidget*> before = given.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    const QRect frame2 = given.findChild<QGroupBox*>("Frame2")->geometry();
    const QRect frame3 = given.findChild<QGroupBox*>("Frame3")->geometry();
    const Option last2 = Frame(2).options.back(), last3 = Frame(3).options.back();
    const QPoint chartWas = given.findChild<QWidget*>("Picture2")->parentWidget()->pos();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<WindowLayout::FrameOptions> frames = WindowLayout::TableOptions();
        for (WindowLayout::FrameOptions& frame : frames) {
            if (frame.frame == 2 && c.external) frame.options.push_back({Option3, "Fw=F0*T"});
            if (frame.frame == 3 && c.restoring) frame.options.push_back({Option7, "F= --k*x^3"});
        }
        QWidget form;
        WindowLayout more(&form, locale, frames);
        more.Arrange(form.screen());
        EXPECT_EQ(more.twips().scale(), table.twips().scale());
        EXPECT_TRUE(more.CaptionsFit());

        const QRect grown2 = form.findChild<QGroupBox*>("Frame2")->geometry();
        const QRect grown3 = form.findChild<QGroupBox*>("Frame3")->geometry();
        const int down = grown2.height() - frame2.height();
        const int right = grown3.width() - frame3.width();
        EXPECT_EQ(grown2.width(), frame2.width());
        EXPECT_EQ(grown3.height(), frame3.height());
        EXPECT_EQ(down > 0, c.external);
        EXPECT_EQ(right > 0, c.restoring);
        EXPECT_EQ(more.grown(), table.grown() + QSize(right, down));
        EXPECT_EQ(form.size(), given.size() + QSize(right, down));
        if (c.external) {
            const QRect option = more.options[Option3]->geometry(),
                        above = more.options[last2]->geometry();
            EXPECT_TRUE(form.findChild<QGroupBox*>("Frame2")->contentsRect().contains(option));
            EXPECT_GT(option.top(), above.bottom());
            EXPECT_NEAR(option.height(), above.height(), 1);  // the rows share the pixels
            EXPECT_EQ(option.left(), above.left());
        }
        if (c.restoring) {
            const QRect option = more.options[Option7]->geometry(),
                        left = more.options[last3]->geometry();
            EXPECT_TRUE(form.findChild<QGroupBox*>("Frame3")->contentsRect().contains(option));
            EXPECT_GT(option.left(), left.right());
            EXPECT_EQ(option.top(), left.top());
            EXPECT_EQ(option.height(), left.height());
        }
        for (int f : {1, 2, 3})
            for (Option o : Frame(f).options)
                EXPECT_EQ(more.options[o]->geometry(), table.options[o]->geometry()) << int(o);

        const QList<QWidget*> after = form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        ASSERT_EQ(after.size(), before.size());
        for (qsizetype i = 0; i < after.size(); ++i) {
            const QRect was = before[i]->geometry();
            const auto* label = qobject_cast<const QLabel*>(before[i]);
            const QWidget* box = label != nullptr ? label->buddy() : nullptr;
            // The chart's axis labels are placed by the chart.
            const bool axis =
                label != nullptr && box == nullptr && label->objectName().startsWith("Label");
            const QPoint at = box != nullptr ? box->pos() : axis ? chartWas : was.topLeft();
            const QPoint moved(at.x() > frame3.right() ? right : 0,
                               at.y() > frame2.bottom() ? down : 0);
            SCOPED_TRACE(before[i]->objectName().toStdString());
            EXPECT_EQ(after[i]->pos(), was.topLeft() + moved);
            if (qobject_cast<QGroupBox*>(after[i]) == nullptr) {
                EXPECT_EQ(after[i]->size(), was.size());
            }
        }
        // The one overlap is meant: the chart's axis labels reach under its border.
        const QWidget* chart = form.findChild<QWidget*>("Picture2")->parentWidget();
        for (qsizetype i = 0; i < after.size(); ++i) {
            for (qsizetype j = i + 1; j < after.size(); ++j) {
                if (!after[i]->geometry().intersects(after[j]->geometry())) continue;
                const QWidget* other = after[i] == chart ? after[j] : after[i];
                EXPECT_TRUE((after[i] == chart || after[j] == chart) &&
                            qobject_cast<const QLabel*>(other) != nullptr)
                    << after[i]->objectName().toStdString() << " overlaps "
                    << after[j]->objectName().toStdString();
            }
        }
    }
}

// A desktop font whose line is not a whole number of pixels high (most sizes of most faces) grows
// the layout only as far as its captions need: the frames' captions, whose place the style makes
// a whole number of pixels high, fit as soon as they are wide enough.
TEST(WindowLayoutFontTest, AFractionalLineHeightGrowsTheLayoutOnlyAsFarAsItsCaptionsNeed) {
    const QFont desktop = QApplication::font();
    QFont font = desktop;
    int size = 8;
    for (; size <= 16; ++size) {
        font.setPointSize(size);
        QFont condensed = font;
        condensed.setFamily(QFontInfo(font).family() + QStringLiteral(" Condensed"));
        const QFont& shown = QFontDatabase::hasFamily(condensed.family()) ? condensed : font;
        if (QFontMetricsF(shown).height() > QFontMetrics(shown).height()) break;
    }
    ASSERT_LE(size, 16)
        << "no size of the desktop's face from 8 to 16 points has a fractional line";
    QApplication::setFont(font);
    testing::TempDir dir;
    {
        MainWindow window(dir.File("Velmot.dat"));
        window.show();
        EXPECT_TRUE(window.layout().CaptionsFit()) << "at " << size << " points";
        EXPECT_LT(window.layout().twips().scale(), WindowLayout::kMaxScale);
    }
    QApplication::setFont(desktop);
}

// The window at its restored size is smaller than the controls: the scroll bars reach the rest.
TEST_F(WindowLayoutTest, AWindowSmallerThanItsControlsScrolls) {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const Twips& twips = window->layout().twips();
    EXPECT_EQ(window->size(),
              twips.Size(WindowLayout::kRestoredWidth, WindowLayout::kRestoredHeight));
    auto* scroll = window->findChild<QScrollArea*>();
    EXPECT_EQ(form->size(), twips.Size(WindowLayout::kExtentWidth, WindowLayout::kExtentHeight) +
                                window->layout().grown());
    QScrollBar* across = scroll->horizontalScrollBar();
    QScrollBar* down = scroll->verticalScrollBar();
    ASSERT_TRUE(across->isVisible());
    ASSERT_TRUE(down->isVisible());
    across->setValue(across->maximum());
    down->setValue(down->maximum());
    // The far corner of the chart's border comes into view.
    const QWidget* chart = Find("Picture2")->parentWidget();
    const QPoint corner =
        chart->mapTo(scroll->viewport(), QPoint(chart->width() - 1, chart->height() - 1));
    EXPECT_TRUE(scroll->viewport()->rect().contains(corner));
}

// Maximized on a screen of 1600 × 1000 under a window manager (a title bar of up to 24 pixels;
// openbox's is 19) the window shows all its controls without a scroll bar, in either language:
// a caption that needs a larger scale in one language would grow the form past the screen.
TEST_F(WindowLayoutTest, AMaximizedWindowOnA1600By1000ScreenNeedsNoScrollBar) {
    if (qEnvironmentVariableIsSet("QT_FONT_DPI")) GTEST_SKIP() << "a denser font needs more room";
    constexpr int kTitleBar = 24;
    window->setGeometry(0, kTitleBar, 1600, 1000 - kTitleBar);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QCoreApplication::processEvents();
    auto* scroll = window->findChild<QScrollArea*>();
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible())
        << form->height() << " px of controls in " << scroll->viewport()->height();
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible())
        << form->width() << " px of controls in " << scroll->viewport()->width();
}

}  // namespace
}  // namespace velmot
