// Drives the real window through a scene and saves a picture of the screen, for the README.
// Usage: velmot_screenshot <start|orbit|about|fail> <out.png>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "control/main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <start|orbit|about|fail> <out.png>\n", argv[0]);
        return 2;
    }
    const QString scene = argv[1];
    QTemporaryDir dir;
    velmot::MainWindow window(QDir(dir.path()).filePath("Velmot.dat").toStdString());
    window.showMaximized();
    // Without a window manager nothing maximizes the window: give it the whole screen.
    window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    QTest::qWait(300);
    auto click = [&](const char* name) { window.findChild<QAbstractButton*>(name)->click(); };
    if (scene == "start") {
        click("Command1");
        QTest::qWait(1500);
        click("Command2");
    } else if (scene == "orbit") {
        click("Option2");
        click("Option10");
        window.findChild<QCheckBox*>("Check5")->setChecked(true);
        click("Command7");
        click("Command1");
        QTest::qWait(1500);
        click("Command2");
    } else if (scene == "about") {
        click("Command6");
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
