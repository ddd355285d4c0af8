// Drives the real window through a scene and saves a picture of the screen, for the README.
// Usage: velmot_screenshot [--dark] [--lang en] <start|orbit|reading|about|fail|file-dialog|compare-orbit|
//                           compare-spring|compare-brouwer|file-menu|examples-menu|example|
//                           example-chart|example-plots|plots-coordinate|plots-energy|plots-phase|
//                           plots-orbit|scene-resonance|scene-lorentz|scene-proton|
//                           legend-next> <out.png>
// The interface is Russian, the program's own, or the language --lang names. --dark shows it
// in a dark palette, as a desktop with a dark theme shows it.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEnterEvent>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyleFactory>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <utility>

#include "app/language.h"
#include "compare/compare_window.h"
#include "control/main_window.h"
#include "core/program_paths.h"
#include "plots/plots_window.h"
#include "scene/scene_window.h"

namespace {

// A dark desktop theme's palette: light text on dark windows and boxes.
void UseDarkPalette() {
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(45, 45, 48));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(30, 30, 32));
    dark.setColor(QPalette::AlternateBase, QColor(50, 50, 54));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Button, QColor(55, 55, 60));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    dark.setColor(QPalette::ToolTipBase, QColor(30, 30, 32));
    dark.setColor(QPalette::ToolTipText, QColor(230, 230, 230));
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::PlaceholderText, QColor(150, 150, 150));
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 120, 120));
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(120, 120, 120));
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
    QApplication::setPalette(dark);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const char* program = argv[0];
    if (argc > 1 && std::strcmp(argv[1], "--dark") == 0) {
        UseDarkPalette();
        argv += 1;
        argc -= 1;
    }
    QString language = velmot::kSourceLanguage;
    if (argc == 5 && std::strcmp(argv[1], "--lang") == 0) {
        language = argv[2];
        argv += 2;
        argc -= 2;
    }
    if (argc != 3 || !velmot::InterfaceLanguages().contains(language)) {
        std::fprintf(
            stderr,
            "usage: %s [--dark] [--lang en] <start|orbit|reading|about|fail|file-dialog|compare-orbit|"
            "compare-spring|compare-brouwer|file-menu|examples-menu|example|example-chart|"
            "example-plots|plots-coordinate|plots-energy|plots-phase|plots-orbit|"
            "scene-resonance|scene-lorentz|scene-proton|legend-next> <out.png>\n",
            program);
        return 2;
    }
    velmot::InstallTranslations(app, language);
    const QString scene = argv[1];
    QTemporaryDir dir;
    // The user's settings of a folder of its own: a place the user left a window beside the main
    // one at does not move it in the pictures, and the pictures' windows leave no place behind.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    // The run log where the installed program's goes, in a home of the pictures' own: the About
    // window names it as every user finds it, "~/.local/state/velmot/Velmot.dat", whoever takes
    // the pictures and from whichever folder.
    qputenv("HOME", dir.path().toUtf8());
    qunsetenv("XDG_STATE_HOME");
    velmot::MakeFolders(velmot::StateFolder());
    velmot::MainWindow window(velmot::StateFolder() + "/Velmot.dat");
    // The menu bar as the program has it, the comparison's menu included.
    velmot::AttachCompareWindow(window);
    velmot::AttachPlotsWindow(window);
    velmot::AttachSceneWindow(window);
    velmot::AttachLanguageMenu(window, language);
    window.showMaximized();
    // Without a window manager nothing maximizes the window: give it the whole screen.
    window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    QTest::qWait(300);
    auto click = [&](const char* name) { window.findChild<QAbstractButton*>(name)->click(); };
    if (scene == "start") {
        click("Command1");
        QTest::qWait(1500);
        click("Command2");
    } else if (scene == "orbit" || scene == "reading") {
        click("Option2");
        click("Option10");
        window.findChild<QCheckBox*>("Check5")->setChecked(true);
        click("Command7");
        click("Command1");
        QTest::qWait(1500);
        click("Command2");
        if (scene == "reading") {
            // What a box reads as, in the status line: the whole number its box may be too
            // narrow to show. As the mouse resting on the box asks for it.
            QLineEdit* box = window.findChild<QLineEdit*>("Text7");
            const QPointF at = box->rect().center();
            QEnterEvent enter(at, at, box->mapToGlobal(at));
            QApplication::sendEvent(box, &enter);
            QTest::qWait(500);
        }
    } else if (scene == "file-menu" || scene == "examples-menu") {
        const char* menu = scene == "file-menu" ? "FileMenu" : "ExamplesMenu";
        window.menuBar()->setActiveAction(window.findChild<QMenu*>(menu)->menuAction());
    } else if (scene == "example" || scene == "example-plots" || scene == "example-chart") {
        // A ready-made experiment from «Примеры», run for a while.
        window.findChild<QAction*>("driven-resonance")->trigger();
        click("Command1");
        QTest::qWait(8000);
        click("Command2");
        // Instead of the screen, the chart as «Сохранить график…» writes it: held in layout
        // pixels, it is the same at every density.
        if (scene == "example-chart") return window.SaveChart(argv[2]) ? 0 : 1;
        if (scene == "example-plots") {
            // «Графики» over the right half of the screen, on the coordinate against time.
            window.findChild<QAction*>("Plots")->trigger();
            auto* plots = window.findChild<velmot::PlotsWindow*>();
            const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
            plots->setGeometry(screen.adjusted(screen.width() / 2, screen.height() / 4, 0, 0));
            plots->ApplyPreset(velmot::PlotPreset::CoordinateTime);
            QTest::qWait(500);
        }
    } else if (scene.startsWith("plots-")) {
        // «Графики» on the whole screen with one of its presets, over a run of an example taken
        // step by step: the driven spring's swing growing in time and winding out in the phase
        // plane, the spring's energy error with Euler's method, the Lorentz mass's rosette.
        struct PlotScene {
            const char* name;
            const char* example;
            bool euler;
            int steps;
            velmot::PlotPreset preset;
        };
        const PlotScene scenes[] = {
            {"plots-coordinate", "driven-resonance", false, 5000,
             velmot::PlotPreset::CoordinateTime},
            {"plots-energy", "spring-rk4-euler", true, 20000, velmot::PlotPreset::EnergyErrorTime},
            {"plots-phase", "driven-resonance", false, 5000, velmot::PlotPreset::PhasePortrait},
            {"plots-orbit", "lorentz-orbit", false, 20000, velmot::PlotPreset::Orbit},
        };
        const PlotScene* chosen = nullptr;
        for (const PlotScene& s : scenes)
            if (scene == s.name) chosen = &s;
        if (chosen == nullptr) return 2;
        window.findChild<QAction*>(chosen->example)->trigger();
        if (chosen->euler) window.findChild<QCheckBox*>("Check1")->setChecked(true);
        click("Command1");
        window.timer().stop();
        for (int i = 0; i < chosen->steps; ++i) window.experiment().SolveStep();
        window.findChild<QAction*>("Plots")->trigger();
        auto* plots = window.findChild<velmot::PlotsWindow*>();
        plots->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        plots->ApplyPreset(chosen->preset);
        QTest::qWait(500);
        plots->Refresh();  // no rows since: the axes fit the run
        QTest::qWait(300);
    } else if (scene == "legend-next") {
        // A set-up opened over a stopped run: the old traces stay, the strips give the new
        // set-up's scales for the next Start.
        window.findChild<QAction*>("driven-resonance")->trigger();
        click("Command1");
        window.timer().stop();
        for (int i = 0; i < 3000; ++i) window.experiment().SolveStep();
        click("Command2");
        window.findChild<QAction*>("hydrogen-n1")->trigger();
    } else if (scene.startsWith("scene-")) {
        // «Сцена» on the whole screen over a run of an example taken step by step: the driven
        // spring swinging out, the Lorentz mass's rosette, the two bodies round their centre.
        struct SceneShot {
            const char* name;
            const char* example;
            int steps;
        };
        const SceneShot shots[] = {{"scene-resonance", "driven-resonance", 3000},
                                   {"scene-lorentz", "lorentz-orbit", 60000},
                                   {"scene-proton", "moving-proton", 1100}};
        const SceneShot* chosen = nullptr;
        for (const SceneShot& s : shots)
            if (scene == s.name) chosen = &s;
        if (chosen == nullptr) return 2;
        window.findChild<QAction*>(chosen->example)->trigger();
        click("Command1");
        window.timer().stop();
        for (int i = 0; i < chosen->steps; ++i) window.experiment().SolveStep();
        window.findChild<QAction*>("Scene")->trigger();
        auto* sceneWindow = window.findChild<velmot::SceneWindow*>();
        sceneWindow->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        QTest::qWait(500);
        sceneWindow->Refresh();
        QTest::qWait(300);
    } else if (scene == "about") {
        click("Command6");
    } else if (scene == "compare-orbit" || scene == "compare-spring") {
        // The method comparison, opened with Ctrl+M on the window's set-up: the hydrogen orbit
        // at about 100 steps a revolution over 20 revolutions, or the spring over 3 periods.
        auto text = [&](const char* name, const char* value) {
            window.findChild<QLineEdit*>(name)->setText(QString::fromUtf8(value));
        };
        if (scene == "compare-orbit") {
            click("Option2");
            click("Option10");
            click("Command7");
            text("Text18", "4E-18");
        } else {
            click("Option9");
            text("Text3", "1");
            text("Text8", "1");
            text("Text16", "1");
            text("Text18", "0.1");
        }
        // The window is not active without a window manager, so Ctrl+M's action is triggered
        // directly.
        window.findChild<QAction*>("CompareMethods")->trigger();
        auto* compare = window.findChild<velmot::CompareWindow*>();
        compare->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        compare->findChild<QComboBox*>("SpanUnit")->setCurrentIndex(1);
        compare->findChild<QLineEdit*>("Span")->setText(scene == "compare-orbit" ? "20" : "3");
        QSignalSpy finished(compare, &velmot::CompareWindow::studyFinished);
        compare->findChild<QPushButton*>("Compare")->click();
        if (!finished.wait(120000)) return 1;
        // The phase portrait of Euler's run at h: the orbit that comes apart, the spring that
        // winds outwards.
        compare->findChild<QTableWidget*>("Table")->selectRow(0);
        QTest::qWait(500);
        if (argc == 3) {
            const QString stem = QString(argv[2]).chopped(4);
            compare->SaveChart(0, stem + "-error.png");
            compare->SaveChart(1, stem + "-energy.png");
            compare->SaveChart(2, stem + "-phase.png");
            // The work–precision charts: the error against evaluations and against time.
            auto* against = compare->findChild<QComboBox*>("ErrorAxis");
            against->setCurrentIndex(1);
            QTest::qWait(200);
            compare->SaveChart(0, stem + "-work.png");
            against->setCurrentIndex(2);
            QTest::qWait(200);
            compare->SaveChart(0, stem + "-time.png");
            against->setCurrentIndex(0);
        }
    } else if (scene == "compare-brouwer") {
        // Brouwer's law: Verlet on the spring at h = T/100 over 10^6 steps, its energy and its
        // shadow energy against time on log-log axes, summed plainly (left) and with
        // compensation (right): the comparison's own energy charts, side by side.
        click("Option9");
        for (const auto& [name, value] : {std::pair{"Text3", "1"},
                                          {"Text8", "1"},
                                          {"Text16", "1"},
                                          {"Text18", "0.06283185307179587"}})
            window.findChild<QLineEdit*>(name)->setText(QString::fromUtf8(value));
        window.findChild<QAction*>("CompareMethods")->trigger();
        auto* compare = window.findChild<velmot::CompareWindow*>();
        compare->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        compare->findChild<QComboBox*>("SpanUnit")->setCurrentIndex(0);
        compare->findChild<QLineEdit*>("Span")->setText("1000000");
        compare->findChild<QSpinBox*>("Halvings")->setValue(0);
        for (QCheckBox* box : compare->findChildren<QCheckBox*>())
            if (box->objectName().startsWith("Method_"))
                box->setChecked(box->objectName() == "Method_verlet");
        compare->findChild<QCheckBox*>("EnergyLogTime")->setChecked(true);
        QImage halves[2];
        for (int compensated = 0; compensated < 2; ++compensated) {
            compare->findChild<QCheckBox*>("Compensated")->setChecked(compensated == 1);
            QSignalSpy finished(compare, &velmot::CompareWindow::studyFinished);
            compare->findChild<QPushButton*>("Compare")->click();
            if (!finished.wait(120000)) return 1;
            QTest::qWait(300);
            const QString half = QDir(dir.path()).filePath(QString("half%1.png").arg(compensated));
            if (!compare->SaveChart(1, half) || !halves[compensated].load(half)) return 1;
        }
        QImage both(halves[0].width() + halves[1].width(),
                    std::max(halves[0].height(), halves[1].height()), QImage::Format_RGB32);
        both.fill(Qt::white);
        QPainter painter(&both);
        painter.drawImage(0, 0, halves[0]);
        painter.drawImage(halves[0].width(), 0, halves[1]);
        // Which is which, as the check box reads: "[ ]" off on the left, "[x]" on the right,
        // in the lower corner, clear of the chart's title and axes.
        const QString box = compare->findChild<QCheckBox*>("Compensated")->text();
        painter.setPen(Qt::black);
        const int baseline = both.height() - 12;
        painter.drawText(12, baseline, "[ ] " + box);
        painter.drawText(halves[0].width() + 12, baseline, "[x] " + box);
        painter.end();
        return both.save(argv[2]) ? 0 : 1;
    } else if (scene == "file-dialog") {
        // «Открыть установку…»: Qt's own file dialog, in the interface's language, taken while
        // it is open.
        QTimer::singleShot(800, [&] {
            QGuiApplication::primaryScreen()->grabWindow(0).save(argv[2]);
            QApplication::activeModalWidget()->close();
        });
        window.findChild<QAction*>("OpenSetup")->trigger();
        return 0;
    } else if (scene == "fail") {
        // The display message: a zero scale cannot be plotted. The shot is taken while the
        // modal box is open.
        click("Command1");
        window.findChild<QLineEdit*>("Text12")->setText("0");
        QTimer::singleShot(500, [&] {
            QGuiApplication::primaryScreen()->grabWindow(0).save(argv[2]);
            QApplication::activeModalWidget()->close();
        });
        QTest::qWait(1000);
        return 0;
    }
    QTest::qWait(300);
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
    return shot.save(argv[2]) ? 0 : 1;
}
