#include "compare/compare_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QtCharts/QAbstractAxis>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>
#include <fstream>

#include "control/main_window.h"
#include "setup/setup.h"
#include "support/qt_print.h"
#include "support/window_fixture.h"

namespace velmot {
namespace {

// The main window with its way to the comparison, as the program starts it.
class CompareWindowTest : public testing::WindowTest {
  protected:
    void SetUp() override {
        OpenWindow();
        AttachCompareWindow(*window);
        window->show();
    }

    CompareWindow* Open() {
        window->findChild<QAction*>("CompareMethods")->trigger();
        auto* compare = window->findChild<CompareWindow*>();
        EXPECT_NE(compare, nullptr);
        return compare;
    }
    template <typename T = QWidget>
    T* In(QWidget* parent, const char* name) {
        T* w = parent->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // The hydrogen orbit of the calculator, at about 100 steps a revolution.
    void OrbitInWindow() {
        In<QRadioButton>(window.get(), "Option2")->click();
        In<QRadioButton>(window.get(), "Option10")->click();
        In<QPushButton>(window.get(), "Command7")->click();
        Type("Text18", "4E-18");
    }
    // Runs a study to its end; false when it did not end within a generous time.
    bool Compare(CompareWindow* compare) {
        QSignalSpy finished(compare, &CompareWindow::studyFinished);
        In<QPushButton>(compare, "Compare")->click();
        return finished.wait(120000);
    }
    QString Status(CompareWindow* compare) { return In<QLabel>(compare, "Status")->text(); }
    // The labels of a chart's legend that Qt Charts cut short for want of room ("…участка н...").
    static QStringList CutLabels(QChartView* view) {
        std::vector<QGraphicsItem*> items{view->chart()->legend()};
        QStringList cut;
        int labels = 0;
        while (!items.empty()) {
            QGraphicsItem* item = items.back();
            items.pop_back();
            for (QGraphicsItem* child : item->childItems()) items.push_back(child);
            auto* text = dynamic_cast<QGraphicsTextItem*>(item);
            if (text == nullptr || !text->isVisible() || text->toPlainText().isEmpty()) continue;
            ++labels;
            if (text->toPlainText().endsWith("...")) cut << text->toPlainText();
        }
        if (labels == 0) cut << "(no label at all)";
        return cut;
    }
    // A method's name as the window writes it for the reader.
    static QString Caption(Method method) {
        return QCoreApplication::translate("Methods", RowOf(method).caption);
    }
};

TEST_F(CompareWindowTest, CtrlMOpensOneComparisonWindow) {
    // Not while another of the window's handlers runs (its message box open, say).
    window->Handle([this] { window->findChild<QAction*>("CompareMethods")->trigger(); });
    EXPECT_EQ(window->findChild<CompareWindow*>(), nullptr);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_M, Qt::ControlModifier);
    auto* compare = window->findChild<CompareWindow*>();
    ASSERT_NE(compare, nullptr);
    EXPECT_TRUE(compare->isVisible());
    EXPECT_EQ(compare->windowTitle(), QString::fromUtf8("Сравнение методов"));
    QTest::keyClick(window.get(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(window->findChildren<CompareWindow*>().size(), 1);
    // The table is headed before its first study, not numbered 1, 2, …
    auto* table = In<QTableWidget>(compare, "Table");
    ASSERT_EQ(table->columnCount(), CompareWindow::kShadowColumn + 1);
    auto header = [table](int column) {
        const QTableWidgetItem* item = table->horizontalHeaderItem(column);
        return item != nullptr ? item->text() : QString();
    };
    EXPECT_EQ(header(CompareWindow::kMethodColumn), QString::fromUtf8("Метод"));
    EXPECT_EQ(header(CompareWindow::kStepsColumn), QString::fromUtf8("Шагов"));
}

// At twice the density on a screen of 3200 × 2000 pixels (its own entry in the test list) the
// window opens whole on the screen, none of its controls squeezed below its size: every
// method's whole name, «Сравнить», «Отмена», the bar and the buttons under the charts.
TEST_F(CompareWindowTest, FitsTheScreenAtDoubleDensity) {
    const QRect screen = window->screen()->availableGeometry();
    if (window->screen()->devicePixelRatio() != 2 || screen.width() > 1600)
        GTEST_SKIP() << "for a screen of 1600 × 1000 at twice the density";
    CompareWindow* compare = Open();
    QApplication::processEvents();
    EXPECT_TRUE(screen.contains(compare->frameGeometry()))
        << compare->frameGeometry().x() << "," << compare->frameGeometry().y() << " "
        << compare->frameGeometry().width() << "×" << compare->frameGeometry().height();
    EXPECT_GE(compare->width(), compare->minimumSizeHint().width());
    EXPECT_GE(compare->height(), compare->minimumSizeHint().height());
    for (QCheckBox* box : compare->findChildren<QCheckBox*>())
        EXPECT_GE(box->width(), box->sizeHint().width()) << box->text().toStdString();
}

// The menu bar has the entry in a menu of its own, before «Справка».
TEST_F(CompareWindowTest, MenuMethodsOpensTheComparison) {
    auto* bar = qobject_cast<QMenuBar*>(window->menuWidget());
    ASSERT_NE(bar, nullptr);
    QStringList menus;
    for (QAction* a : bar->actions()) menus << a->menu()->objectName();
    EXPECT_EQ(menus, (QStringList{"FileMenu", "ExamplesMenu", "MethodsMenu", "HelpMenu"}));
    QAction* entry = In<QMenu>(window.get(), "MethodsMenu")->actions().value(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), QString::fromUtf8("Сравнение методов…"));
    EXPECT_EQ(entry->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
    entry->trigger();
    ASSERT_NE(window->findChild<CompareWindow*>(), nullptr);
    EXPECT_TRUE(window->findChild<CompareWindow*>()->isVisible());
}

// The study takes the window's set-up as it stands and shows every run; the main window's
// run goes on meanwhile and its set-up is left as it was.
TEST_F(CompareWindowTest, ComparesTheWindowsSetUpWhileItsRunGoesOn) {
    OrbitInWindow();
    In<QPushButton>(window.get(), "Command1")->click();  // a run of the main window's own
    ASSERT_TRUE(messages.empty());
    const velmot::Setup before = CaptureSetup(*window);
    CompareWindow* compare = Open();
    // The span at its default: two revolutions.
    EXPECT_EQ(In<QComboBox>(compare, "SpanUnit")->currentIndex(), 1);
    EXPECT_EQ(In<QLineEdit>(compare, "Span")->text(), "2");
    const double T0 = window->experiment().state.T.value();
    ASSERT_TRUE(Compare(compare));

    const StudyResult& result = compare->result();
    ASSERT_EQ(result.failure, "");
    EXPECT_FALSE(result.exact);
    EXPECT_EQ(result.runs.size(), kMethodCount * 5u);
    EXPECT_EQ(result.runs[0].steps, 203);  // two revolutions of 101 steps of h
    auto* table = In<QTableWidget>(compare, "Table");
    ASSERT_EQ(table->rowCount(), static_cast<int>(kMethodCount * 5));
    // The methods by their names for the reader, their identifiers beside.
    EXPECT_EQ(table->item(0, CompareWindow::kMethodColumn)->text(), QString::fromUtf8("Эйлер"));
    EXPECT_EQ(table->item(5, CompareWindow::kMethodColumn)->text(),
              QString::fromUtf8("Рунге–Кутта 4"));
    EXPECT_EQ(table->item(5, CompareWindow::kMethodColumn)->data(Qt::UserRole).toString(), "rk4");
    // No order on a method's first row; the others always with two decimals.
    EXPECT_TRUE(table->item(5, CompareWindow::kOrderColumn)->text().isEmpty());
    const QString order = table->item(7, CompareWindow::kOrderColumn)->text();
    EXPECT_NEAR(QLocale().toDouble(order), 4, 0.3);
    EXPECT_EQ(order.size() - order.indexOf(QLocale().decimalPoint()), 3) << order.toStdString();
    // dopri5's tolerance in its own column, its h cell its mean step; no other has a tolerance.
    const int dopri = 5 * static_cast<int>(Method::Dopri5);
    EXPECT_EQ(QLocale().toDouble(table->item(dopri, CompareWindow::kToleranceColumn)->text()),
              StudyOptions().tolerance);
    EXPECT_TRUE(table->item(dopri, CompareWindow::kStepColumn)->text().startsWith("≈"));
    EXPECT_TRUE(table->item(5, CompareWindow::kToleranceColumn)->text().isEmpty());
    EXPECT_EQ(In<QProgressBar>(compare, "Progress")->value(), 1000);
    EXPECT_TRUE(Status(compare).contains(QString::fromUtf8("эталонному решению")));
    // Every chart has its lines; the error chart gives each method's slope.
    for (const char* name : {"ErrorChart", "EnergyChart", "PhaseChart"})
        EXPECT_FALSE(In<QChartView>(compare, name)->chart()->series().isEmpty()) << name;
    // The legend gives each method's order over its asymptotic range, or says it has none:
    // over two revolutions RK4's orders climb (4.34, 4.19, 4.10, 4.71), Verlet's stay at 2.
    QStringList legend;
    for (QAbstractSeries* series : In<QChartView>(compare, "ErrorChart")->chart()->series())
        legend << series->name();
    const QString verlet = Caption(Method::Verlet) + ": " + QLocale().toString(2.0, 'f', 2) +
                           QString::fromUtf8(" на h…h/16");
    const QString rk4 = Caption(Method::RK4) + QString::fromUtf8(": асимптотического участка нет");
    EXPECT_TRUE(legend.contains(verlet)) << legend.join(" | ").toStdString();
    EXPECT_TRUE(legend.contains(rk4)) << legend.join(" | ").toStdString();
    // No label of the legend is cut short: a long one goes on two lines.
    QTest::qWait(50);
    for (const char* name : {"ErrorChart", "EnergyChart"})
        EXPECT_EQ(CutLabels(In<QChartView>(compare, name)), QStringList()) << name;
    // The table says the same on each method's first row.
    EXPECT_EQ(Caption(Method::RK4) + ": " + table->item(5, CompareWindow::kFitColumn)->text(), rk4);
    const int verletRow = 5 * static_cast<int>(Method::Verlet);
    EXPECT_EQ(
        Caption(Method::Verlet) + ": " + table->item(verletRow, CompareWindow::kFitColumn)->text(),
        verlet);
    EXPECT_TRUE(table->item(verletRow + 1, CompareWindow::kFitColumn)->text().isEmpty());
    EXPECT_TRUE(table->item(verletRow + 1, CompareWindow::kOrderColumn)->font().bold());
    // Against the work: each method's line through its evaluations, or its wall time.
    auto* against = In<QComboBox>(compare, "ErrorAxis");
    for (int axis : {1, 2}) {
        SCOPED_TRACE(axis);
        against->setCurrentIndex(axis);
        const QLineSeries* rk4 = nullptr;
        for (QAbstractSeries* series : In<QChartView>(compare, "ErrorChart")->chart()->series())
            if (series->name() == Caption(Method::RK4)) rk4 = qobject_cast<QLineSeries*>(series);
        ASSERT_NE(rk4, nullptr);
        ASSERT_EQ(rk4->count(), 5);
        if (axis == 1) {
            EXPECT_EQ(rk4->at(0).x(), 4 * 203);
        } else {
            EXPECT_GT(rk4->at(4).x(), 0);
        }
    }
    against->setCurrentIndex(0);
    // The table and the chart write the error in one unit, the largest or the one at the end.
    for (int measure : {0, 1}) {
        SCOPED_TRACE(measure);
        In<QComboBox>(compare, "ErrorMeasure")->setCurrentIndex(measure);
        QChart* chart = In<QChartView>(compare, "ErrorChart")->chart();
        const QString axis = chart->axes(Qt::Vertical).first()->titleText();
        const QString header = table->horizontalHeaderItem(CompareWindow::kErrorColumn)->text();
        const QString unit = header.mid(header.lastIndexOf(", ") + 2);
        EXPECT_TRUE(axis.endsWith(", " + unit))
            << axis.toStdString() << " / " << unit.toStdString();
        EXPECT_EQ(header.contains(QString::fromUtf8("в конце")), measure == 1);
        const QLineSeries* rk4 = nullptr;
        for (QAbstractSeries* series : chart->series())
            if (series->name().startsWith(Caption(Method::RK4)))
                rk4 = qobject_cast<QLineSeries*>(series);
        ASSERT_NE(rk4, nullptr);
        EXPECT_NEAR(QLocale().toDouble(table->item(5, CompareWindow::kErrorColumn)->text()) /
                        rk4->at(0).y(),
                    1, 1e-3);
    }
    In<QComboBox>(compare, "ErrorMeasure")->setCurrentIndex(0);
    // The angular momentum's error.
    EXPECT_FALSE(table->item(5, CompareWindow::kAngularColumn)->text().isEmpty());
    // The phase portrait has one unit of length on both axes: the orbit's picometres.
    QChart* phase = In<QChartView>(compare, "PhaseChart")->chart();
    EXPECT_EQ(phase->axes(Qt::Horizontal).first()->titleText(), QString::fromUtf8("x, пм"));
    EXPECT_EQ(phase->axes(Qt::Vertical).first()->titleText(), QString::fromUtf8("vx, пм/ас"));
    // The energy chart's legend has room for every method's whole name.
    {
        QChartView* view = In<QChartView>(compare, "EnergyChart");
        view->resize(700, 400);
        QApplication::processEvents();
        EXPECT_EQ(CutLabels(view), QStringList());
    }
    // The energy's error against time on log-log axes.
    In<QCheckBox>(compare, "EnergyLogTime")->setChecked(true);
    QChart* energy = In<QChartView>(compare, "EnergyChart")->chart();
    ASSERT_FALSE(energy->axes(Qt::Horizontal).isEmpty());
    EXPECT_EQ(energy->axes(Qt::Horizontal).first()->type(), QAbstractAxis::AxisTypeLogValue);
    EXPECT_FALSE(energy->series().isEmpty());

    EXPECT_GT(window->experiment().state.T.value(), T0);  // the run went on
    EXPECT_TRUE(window->TimerEnabled());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(CaptureSetup(*window), before);
}

// The table, the legend and the charts' ticks write numbers with the interface's separators.
TEST_F(CompareWindowTest, NumbersReadAlikeInTheTableTheLegendAndTheTicks) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    OrbitInWindow();
    CompareWindow* compare = Open();
    for (QCheckBox* box : compare->findChildren<QCheckBox*>())
        if (box->objectName().startsWith("Method_"))
            box->setChecked(box->objectName() == "Method_verlet");
    In<QSpinBox>(compare, "Halvings")->setValue(2);
    const bool compared = Compare(compare);
    QLocale::setDefault(before);
    ASSERT_TRUE(compared);
    auto* table = In<QTableWidget>(compare, "Table");
    const QString order = table->item(1, CompareWindow::kOrderColumn)->text();
    EXPECT_TRUE(order.contains(',')) << order.toStdString();
    bool legend = false;
    for (QAbstractSeries* series : In<QChartView>(compare, "ErrorChart")->chart()->series())
        legend = legend ||
                 series->name() == Caption(Method::Verlet) + QString::fromUtf8(": 2,00 на h…h/4");
    EXPECT_TRUE(legend);
    for (const char* name : {"ErrorChart", "EnergyChart", "PhaseChart"}) {
        QChart* chart = In<QChartView>(compare, name)->chart();
        EXPECT_TRUE(chart->localizeNumbers()) << name;
        EXPECT_EQ(chart->locale().decimalPoint(), ",") << name;
    }
}

// A study of the orbit over 200 revolutions cancelled a part of the way: its reference went on
// after the runs stopped, with few samples a revolution over its long span, and the phase
// portrait joins none of them by chords across the ellipse.
TEST_F(CompareWindowTest, ACancelledStudyDrawsNoChords) {
    OrbitInWindow();
    CompareWindow* compare = Open();
    In<QComboBox>(compare, "SpanUnit")->setCurrentIndex(1);
    In<QLineEdit>(compare, "Span")->setText("200");
    QSignalSpy finished(compare, &CompareWindow::studyFinished);
    In<QPushButton>(compare, "Compare")->click();
    auto* progress = In<QProgressBar>(compare, "Progress");
    ASSERT_TRUE(QTest::qWaitFor([progress] { return progress->value() >= 300; }, 120000));
    In<QPushButton>(compare, "Cancel")->click();
    ASSERT_TRUE(finished.wait(120000));
    ASSERT_TRUE(compare->result().cancelled);
    QChart* phase = In<QChartView>(compare, "PhaseChart")->chart();
    ASSERT_FALSE(phase->series().isEmpty());
    for (QAbstractSeries* series : phase->series()) {
        auto* line = qobject_cast<QLineSeries*>(series);
        if (line == nullptr) continue;  // points are drawn as themselves
        auto* ax = static_cast<QValueAxis*>(phase->axes(Qt::Horizontal).first());
        auto* ay = static_cast<QValueAxis*>(phase->axes(Qt::Vertical).first());
        double longest = 0;
        for (int i = 1; i < line->count(); ++i)
            longest = std::max(
                longest,
                std::hypot((line->at(i).x() - line->at(i - 1).x()) / (ax->max() - ax->min()),
                           (line->at(i).y() - line->at(i - 1).y()) / (ay->max() - ay->min())));
        EXPECT_LT(longest, 0.05) << line->name().toStdString();
    }
}

// Where no locale is set (C, POSIX), no thousands are grouped: "1,008" steps beside "872.2"
// would read as 1.008 to a reader of the Russian interface.
TEST_F(CompareWindowTest, NoThousandsGroupedWhereNoLocaleIsSet) {
    const QLocale before;
    QLocale none(QLocale::C);  // as the system's locale is under LANG=C.UTF-8
    none.setNumberOptions(QLocale::DefaultNumberOptions);
    ASSERT_EQ(none.toString(1008), "1,008");
    QLocale::setDefault(none);
    OrbitInWindow();
    CompareWindow* compare = Open();
    for (QCheckBox* box : compare->findChildren<QCheckBox*>())
        if (box->objectName().startsWith("Method_"))
            box->setChecked(box->objectName() == "Method_rk4");
    In<QSpinBox>(compare, "Halvings")->setValue(3);
    const bool compared = Compare(compare);
    QLocale::setDefault(before);
    ASSERT_TRUE(compared);
    auto* table = In<QTableWidget>(compare, "Table");
    EXPECT_EQ(table->item(3, CompareWindow::kStepsColumn)->text(), "1624");
    EXPECT_EQ(table->item(3, CompareWindow::kEvaluationsColumn)->text(), "6496");
    EXPECT_TRUE(In<QChartView>(compare, "ErrorChart")->chart()->locale().numberOptions() &
                QLocale::OmitGroupSeparator);
}

// RK4's order above 4 on the orbit is said to come from its energy loss and the ten-digit pi,
// not from the method; on the spring, where the order is 4, nothing of it is said.
TEST_F(CompareWindowTest, SaysWhatLiftsRK4sOrderOnTheOrbit) {
    OrbitInWindow();
    CompareWindow* compare = Open();
    for (QCheckBox* box : compare->findChildren<QCheckBox*>())
        if (box->objectName().startsWith("Method_"))
            box->setChecked(box->objectName() == "Method_rk4");
    In<QComboBox>(compare, "SpanUnit")->setCurrentIndex(1);
    In<QLineEdit>(compare, "Span")->setText("20");
    In<QSpinBox>(compare, "Halvings")->setValue(1);
    ASSERT_TRUE(Compare(compare));
    ASSERT_GT(*compare->result().runs.at(1).order, 4.3);
    EXPECT_TRUE(Status(compare).contains(QString::fromUtf8("π в десять знаков")))
        << Status(compare).toStdString();

    In<QRadioButton>(window.get(), "Option1")->click();
    In<QRadioButton>(window.get(), "Option9")->click();
    In<QComboBox>(compare, "SpanUnit")->setCurrentIndex(0);
    In<QLineEdit>(compare, "Span")->setText("1000");
    ASSERT_TRUE(Compare(compare));
    ASSERT_EQ(compare->result().failure, "");
    EXPECT_FALSE(Status(compare).contains(QString::fromUtf8("π в десять знаков")));
}

// On the spring the symplectic methods' shadow energy is drawn beside their energy and given in
// ulps; «сумма с компенсацией» and «эталон в __float128» go to the study and to the command
// the CSV names.
TEST_F(CompareWindowTest, TheShadowEnergyAndTheSumsOnTheSpring) {
    In<QRadioButton>(window.get(), "Option9")->click();
    Type("Text3", "1");
    Type("Text8", "1");
    Type("Text16", "1");
    Type("Text18", "0.1");
    CompareWindow* compare = Open();
    for (QCheckBox* box : compare->findChildren<QCheckBox*>())
        if (box->objectName().startsWith("Method_"))
            box->setChecked(box->objectName() == "Method_verlet" ||
                            box->objectName() == "Method_rk4");
    In<QSpinBox>(compare, "Halvings")->setValue(1);
    In<QCheckBox>(compare, "Compensated")->setChecked(true);
    In<QCheckBox>(compare, "WideReference")->setChecked(true);
    ASSERT_TRUE(Compare(compare));
    EXPECT_TRUE(compare->result().exact);
    auto* table = In<QTableWidget>(compare, "Table");
    // RK4 first, then Verlet: only Verlet keeps a shadow energy; both have an error growth.
    EXPECT_TRUE(table->item(0, CompareWindow::kShadowColumn)->text().isEmpty());
    EXPECT_FALSE(table->item(2, CompareWindow::kShadowColumn)->text().isEmpty());
    EXPECT_FALSE(table->item(0, CompareWindow::kGrowthColumn)->text().isEmpty());
    table->selectRow(2);
    QStringList names;
    for (QAbstractSeries* series : In<QChartView>(compare, "EnergyChart")->chart()->series())
        names << series->name();
    EXPECT_TRUE(names.contains(Caption(Method::Verlet) + QString::fromUtf8(": теневая энергия")))
        << names.join(" | ").toStdString();
    QString answer = QString::fromStdString(dir.File("sums.csv"));
    compare->fileDialogHook = [&](const QString&) { return answer; };
    In<QPushButton>(compare, "SaveTable")->click();
    std::ifstream csv(answer.toStdString());
    std::string line, command;
    while (std::getline(csv, line) && line.rfind("# ", 0) == 0)
        if (line.rfind("# команда: ", 0) == 0) command = line;
    EXPECT_NE(command.find(" --wide-reference --compensated"), std::string::npos) << command;
}

// Every method's name and every marked cell reads on the table's ground (a contrast of at
// least 4.5 : 1), on a light desktop and on a dark one, where the darker methods' colours would
// vanish into the ground.
TEST_F(CompareWindowTest, EveryColouredTextReadsOnALightAndADarkGround) {
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    In<QRadioButton>(window.get(), "Option9")->click();
    Type("Text18", "0.1");
    CompareWindow* compare = Open();
    In<QSpinBox>(compare, "Halvings")->setValue(1);
    for (const QColor ground : {QColor(255, 255, 255), QColor(30, 30, 32)}) {
        QPalette palette = compare->palette();
        palette.setColor(QPalette::Base, ground);
        palette.setColor(QPalette::Text, ground.lightness() < 128 ? Qt::white : Qt::black);
        compare->setPalette(palette);
        ASSERT_TRUE(Compare(compare));
        auto* table = In<QTableWidget>(compare, "Table");
        int coloured = 0;
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column) {
                const QTableWidgetItem* item = table->item(row, column);
                if (item == nullptr || item->foreground().style() == Qt::NoBrush) continue;
                ++coloured;
                const double l = luminance(item->foreground().color());
                const double g = luminance(ground);
                EXPECT_GE((std::max(l, g) + 0.05) / (std::min(l, g) + 0.05), 4.5)
                    << item->text().toStdString() << " on " << ground.name().toStdString();
            }
        EXPECT_GE(coloured, table->rowCount());  // at least every method's name
    }
}

TEST_F(CompareWindowTest, ChartsAndTableAreSaved) {
    CompareWindow* compare = Open();
    In<QComboBox>(compare, "SpanUnit")->setCurrentIndex(0);  // free flight has no period
    In<QLineEdit>(compare, "Span")->setText("20");
    In<QSpinBox>(compare, "Halvings")->setValue(2);
    ASSERT_TRUE(Compare(compare));  // the window's defaults: free flight, exact
    EXPECT_TRUE(compare->result().exact);
    QString answer;
    compare->fileDialogHook = [&](const QString&) { return answer; };
    const char* buttons[] = {"SaveErrorChart", "SaveEnergyChart", "SavePhaseChart"};
    for (int i = 0; i < 3; ++i) {
        answer = QString::fromStdString(dir.File("chart" + std::to_string(i) + ".png"));
        In<QPushButton>(compare, buttons[i])->click();
        const QImage image(answer);
        EXPECT_GT(image.width(), 100) << buttons[i];
    }
    answer = QString::fromStdString(dir.File("table.csv"));
    In<QPushButton>(compare, "SaveTable")->click();
    std::ifstream csv(answer.toStdString());
    // The set-up and the command in comment lines: the window's set-up has no file of its own.
    std::string header, command;
    while (std::getline(csv, header) && header.rfind("# ", 0) == 0)
        if (header.rfind("# команда: ", 0) == 0) command = header;
    EXPECT_EQ(command.rfind("# команда: velmot --compare setup.velmot --steps 20 --halvings 2 ", 0),
              0u)
        << command;
    EXPECT_EQ(header,
              "method,h [s],steps,evaluations,error [m],energy_error,order,rounding,wall_time [s],"
              "wall_time_spread [s],end_error [m],end_order,end_rounding,angular_momentum_error,"
              "wall_time_runs,wall_time_noisy,fitted_order,in_order_range,reference,"
              "reference_error [m],shadow_energy_ulps,error_growth");
    int rows = 0;
    for (std::string line; std::getline(csv, line);) ++rows;
    EXPECT_EQ(rows, static_cast<int>(kMethodCount) * 3);

    // A file that cannot be written says so and names it.
    answer = QString::fromStdString(dir.File("no-such-folder/table.csv"));
    In<QPushButton>(compare, "SaveTable")->click();
    EXPECT_TRUE(Status(compare).contains("table.csv"));
}

TEST_F(CompareWindowTest, CancelStopsTheStudy) {
    OrbitInWindow();
    Type("Text18", "5E-19");
    CompareWindow* compare = Open();
    In<QComboBox>(compare, "SpanUnit")->setCurrentIndex(1);
    In<QLineEdit>(compare, "Span")->setText("200");
    QSignalSpy finished(compare, &CompareWindow::studyFinished);
    In<QPushButton>(compare, "Compare")->click();
    EXPECT_FALSE(In<QPushButton>(compare, "Compare")->isEnabled());
    In<QPushButton>(compare, "Cancel")->click();
    ASSERT_TRUE(finished.wait(120000));
    EXPECT_TRUE(compare->result().cancelled);
    EXPECT_TRUE(Status(compare).contains(QString::fromUtf8("прервано")));
    // It does not look finished: the bar keeps the share done, and each unfinished run says
    // so where its numbers would be, read from the left of its cells whatever the scroll.
    EXPECT_LT(In<QProgressBar>(compare, "Progress")->value(), 1000);
    auto* table = In<QTableWidget>(compare, "Table");
    table->resize(400, 300);
    table->scrollToTop();
    QTableWidgetItem* said = table->item(0, CompareWindow::kErrorColumn);
    ASSERT_NE(said, nullptr);
    ASSERT_EQ(said->text(), QString::fromUtf8("Прервано"));
    table->horizontalScrollBar()->setValue(0);
    table->scrollToItem(said, QAbstractItemView::PositionAtTop);
    const QRect cell = table->visualItemRect(said);
    const int width = table->fontMetrics().horizontalAdvance(said->text());
    const int left = (said->textAlignment() & Qt::AlignRight) ? cell.right() - width : cell.left();
    EXPECT_GE(left, 0);
    EXPECT_LE(left + width, table->viewport()->width())
        << "cell " << cell.left() << ".." << cell.right() << " in " << table->viewport()->width();
    EXPECT_TRUE(In<QPushButton>(compare, "Compare")->isEnabled());

    // Closed while a study runs: the study stops with the window.
    In<QPushButton>(compare, "Compare")->click();
    EXPECT_TRUE(compare->running());
    compare->close();
    EXPECT_FALSE(compare->running());

    // The main window closed (and deleted, as the program does) while a study runs: the study
    // stops with the comparison window it owns.
    compare->show();
    In<QPushButton>(compare, "Compare")->click();
    EXPECT_TRUE(compare->running());
    window.reset();
}

TEST_F(CompareWindowTest, SaysWhatIsWrongInsteadOfComparing) {
    CompareWindow* compare = Open();
    auto* span = In<QLineEdit>(compare, "Span");
    auto* unit = In<QComboBox>(compare, "SpanUnit");
    struct Case {
        const char* span;
        int unit;
        const char* said;
    };
    // The window's defaults: free flight has no period.
    const Case cases[] = {{"abc", 0, "Промежуток"},
                          {"-3", 0, "Промежуток"},
                          {"5", 1, "нет оборота или периода"},
                          {"1E9", 0, "Слишком много шагов"}};
    for (const Case& c : cases) {
        span->setText(c.span);
        unit->setCurrentIndex(c.unit);
        In<QPushButton>(compare, "Compare")->click();
        EXPECT_FALSE(compare->running()) << c.said;
        EXPECT_TRUE(Status(compare).contains(QString::fromUtf8(c.said))) << c.said;
    }
    span->setText("10");
    unit->setCurrentIndex(0);
    Type("Text16", "abc");  // Start refuses the set-up
    In<QPushButton>(compare, "Compare")->click();
    EXPECT_TRUE(Status(compare).contains(QString::fromUtf8("Введите правильно данные")));

    // A set-up file with a fault names its line.
    const std::string path = dir.File("bad.velmot");
    std::ofstream(path) << "[Velmot]\nCoordinates=Option9\n";
    compare->fileDialogHook = [&](const QString&) { return QString::fromStdString(path); };
    In<QPushButton>(compare, "ChooseFile")->click();
    EXPECT_TRUE(In<QRadioButton>(compare, "FromFile")->isChecked());
    In<QPushButton>(compare, "Compare")->click();
    EXPECT_TRUE(Status(compare).contains("bad.velmot"));
    EXPECT_TRUE(Status(compare).contains("2"));
    EXPECT_FALSE(compare->running());
}

}  // namespace
}  // namespace velmot
