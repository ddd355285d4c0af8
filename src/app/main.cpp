#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/language.h"
#include "app/process_setup.h"
#include "batch/batch_command.h"
#include "build_info.h"
#include "compare/compare_window.h"
#include "control/main_window.h"
#include "core/program_paths.h"
#include "plots/plot_render.h"
#include "plots/plots_window.h"
#include "sweep/sweep_command.h"

namespace {

// Writes an answer and reports whether it got out (a full disk, a closed pipe).
bool Print(std::FILE* stream, const std::string& text) {
    return std::fputs(text.c_str(), stream) >= 0 && std::fflush(stream) == 0;
}

// A batch run with --plot: the run as any batch run, then its chart drawn offscreen. A run
// that stopped with a message is drawn as far as it went.
int PlotCommand(const velmot::BatchRequest& request, int argc, char** argv) {
    velmot::RunRecord record;
    const int status = velmot::RunBatchCommand(request, &record);
    if (status == 2) return status;
    // The chart needs the application object, never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::string error =
        velmot::RenderPlot(record, *velmot::ParsePlotChoice(*request.plot, nullptr),
                           request.png.value_or(""), request.svg.value_or(""));
    if (error.empty()) return status;
    Print(stderr, "Velmot: " + error + "\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    velmot::SetUpProcess();
    using velmot::CommandLine;
    const std::vector<std::string> arguments(argv, argv + argc);
    const std::string program = velmot::ProgramName(argc > 0 ? argv[0] : "");
    // The answers that need no window come before the application object, which would need a
    // display.
    const CommandLine line = velmot::ParseCommandLine(arguments);
    switch (line.action) {
        case CommandLine::Action::Help:
            return Print(stdout, velmot::UsageText(program, velmot::ChooseLogPath())) ? 0 : 1;
        case CommandLine::Action::Version:
            return Print(stdout, velmot::VersionText()) ? 0 : 1;
        case CommandLine::Action::Batch:
            if (line.batch.plot) return PlotCommand(line.batch, argc, argv);
            return velmot::RunBatchCommand(line.batch);
        case CommandLine::Action::Sweep:
            return velmot::RunSweepCommand(line.sweep);
        case CommandLine::Action::Merge:
            return velmot::RunMergeCommand(line.merge, line.out);
        case CommandLine::Action::Error:
            Print(stderr, program + ": " + line.error + "\nTry '" + program + " --help'.\n");
            return 2;
        case CommandLine::Action::Compare:
            return velmot::RunCompareCommand(line.compare, stdout, stderr);
        case CommandLine::Action::Window:
            break;
    }

    QApplication app(argc, argv);
    // The interface's language, chosen before any text is made; the numbers keep the locale's
    // separators whatever it is.
    const QString language = velmot::InterfaceLanguage(QString::fromStdString(line.language));
    velmot::InstallTranslations(app, language);
    // The desktop entry's name, so that the desktop shows the entry's icon and name for the
    // window; the icon from the program itself for desktops that do not look it up.
    QGuiApplication::setDesktopFileName(velmot::kAppId);
    QIcon icon;
    for (const char* size : {"48", "128", "256"})
        icon.addFile(QString(":/icons/velmot-%1.png").arg(size));
    QApplication::setWindowIcon(icon);
    // Exit closes the main window with its timer and run state; an About window that is open
    // stays until it is closed, and the program ends with the last window.
    // Where the log goes is decided here, once; the About window shows the same path.
    auto* window = new velmot::MainWindow(velmot::LogPath());
    window->setAttribute(Qt::WA_DeleteOnClose);
    velmot::AttachCompareWindow(*window);  // Ctrl+M: «Сравнение методов»
    velmot::AttachLanguageMenu(*window, language);
    velmot::AttachPlotsWindow(*window);  // Ctrl+G: «Графики»
    window->showMaximized();
    // A set-up named on the command line is opened as «Открыть установку…» opens it; a bad one
    // says so and leaves the window as it opened.
    if (!line.setupFile.empty()) window->OpenSetupFile(line.setupFile);
    return app.exec();
}
