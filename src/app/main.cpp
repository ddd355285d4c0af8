#include <QApplication>

#include "control/main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    velmot::MainWindow window;
    window.showMaximized();
    return app.exec();
}
