#include <QApplication>

#include "control/main_window.h"
#include "runlog/process_setup.h"

int main(int argc, char** argv) {
    velmot::SetUpProcess();
    QApplication app(argc, argv);
    // Exit closes the main window with its timer and run state; an About window that is open
    // stays until it is closed, and the program ends with the last window.
    auto* window = new velmot::MainWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->showMaximized();
    return app.exec();
}
