#include <QApplication>
#include <QIcon>
#include <clocale>
#include <cstdio>
#include <optional>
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
#include "scene/scene_window.h"
#include "setup/message_text.h"
#include "sweep/sweep_command.h"

namespace {

// Writes an answer and reports whether it got out (a full disk, a closed pipe).
bool Print(std::FILE* stream, const std::string& text) {
    return std::fputs(text.c_str(), stream) >= 0 && std::fflush(stream) == 0;
}

// The help or the version on standard output; one that did not get out (a full disk, a closed
// pipe) is said and fails, as every other answer does.
int Answer(const std::string& text) {
    if (Print(stdout, text)) return 0;
    Print(stderr, "Velmot: " + velmot::CommandText(velmot::kStdoutFailed) + "\n");
    return 2;
}

// Whether the window can have a screen: a platform named (QT_QPA_PLATFORM, -platform) is the
// toolkit's to open; without one the toolkit looks for a display, and where there is none at
// all (a terminal over ssh, a cluster node) it aborts with a word about reinstalling.
bool HasScreen(const std::vector<std::string>& arguments) {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return true;
    for (const std::string& a : arguments)
        if (a == "-platform" || a == "--platform" || a.rfind("-platform=", 0) == 0 ||
            a.rfind("--platform=", 0) == 0)
            return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// Qt says on standard error that XDG_RUNTIME_DIR is not set (a root shell, cron, a cluster
// node), or that the folder it names is not private, and takes a folder of its own; the chart
// needs none, and standard error holds only the program's own messages. Every other message of
// the toolkit goes on as it would.
QtMessageHandler toolkitMessages = nullptr;
void WithoutRuntimeFolderNote(QtMsgType type, const QMessageLogContext& context,
                              const QString& text) {
    if (text.startsWith(QLatin1String("QStandardPaths: "))) return;
    if (toolkitMessages != nullptr) toolkitMessages(type, context, text);
}

// A batch run with --plot: the run as any batch run, then its chart drawn offscreen. A run
// that stopped with a message is drawn as far as it went; a quantity the set-up's mode does not
// record is refused before the run.
// The core's application object gives way to the one the chart needs, in the same language.
int PlotCommand(const velmot::BatchRequest& request, int argc, char** argv,
                std::optional<QCoreApplication>& core, const QString& language) {
    const velmot::PlotChoice choice = *velmot::ParsePlotChoice(*request.plot, nullptr);
    velmot::PlotFollower follower(choice);
    const int status = velmot::RunBatchCommand(request, &follower, [&](bool twoCoordinates) {
        return velmot::PlotRefusal(choice, twoCoordinates);
    });
    if (status == 2) return status;
    // The chart needs the application object, never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    toolkitMessages = qInstallMessageHandler(WithoutRuntimeFolderNote);
    core.reset();
    QApplication app(argc, argv);
    velmot::InstallTranslations(app, language);
    const std::string error =
        velmot::RenderPlot(follower.data(), request.png.value_or(""), request.svg.value_or(""));
    if (error.empty()) return status;
    Print(stderr, "Velmot: " + velmot::CommandLineMessage(error) + "\n");
    return 2;
}

// The answers without the window, in the interface's language: the help, the version, the runs
// without the window, a mistake in the options; and the window asked for where there is no
// screen.
int AnswerWithoutWindow(const velmot::CommandLine& line, const std::string& program, int argc,
                        char** argv, std::optional<QCoreApplication>& core,
                        const QString& language) {
    using velmot::CommandLine;
    switch (line.action) {
        case CommandLine::Action::Help:
            return Answer(velmot::UsageText(program, velmot::ChooseLogPath()));
        case CommandLine::Action::Version:
            return Answer(velmot::VersionText());
        case CommandLine::Action::Batch:
            if (line.batch.plot) return PlotCommand(line.batch, argc, argv, core, language);
            return velmot::RunBatchCommand(line.batch);
        case CommandLine::Action::Sweep:
            return velmot::RunSweepCommand(line.sweep);
        case CommandLine::Action::Merge:
            return velmot::RunMergeCommand(line.merge, line.out);
        case CommandLine::Action::Error:
            //: After a mistake in the options, %1 the program's name.
            Print(stderr,
                  program + ": " + line.error + "\n" +
                      velmot::CommandText(QT_TRANSLATE_NOOP("CommandLine", "Справка: «%1 --help»."),
                                          {program}) +
                      "\n");
            return 2;
        case CommandLine::Action::Compare:
            return velmot::RunCompareCommand(line.compare, stdout, stderr);
        case CommandLine::Action::Window:
            break;
    }
    //: The window asked for where there is no display, %1 the program's name.
    Print(stderr,
          program + ": " +
              velmot::CommandText(
                  QT_TRANSLATE_NOOP("CommandLine",
                                    "для окна нужен экран, а его нет (не задан DISPLAY или "
                                    "WAYLAND_DISPLAY). Без окна работают --batch, --sweep, --merge "
                                    "и --compare; справка: «%1 --help»."),
                  {program}) +
              "\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    velmot::SetUpProcess();
    using velmot::CommandLine;
    const std::vector<std::string> arguments(argv, argv + argc);
    const std::string program = velmot::ProgramName(argc > 0 ? argv[0] : "");
    // The answers that need no window have an application object of the core only, which needs
    // no display: it holds the translations, since they speak the interface's language too
    // (--lang, else the one chosen in the menu, else the desktop's). The C library's locale
    // stays as the program started with it, so that nothing they write changes with it.
    CommandLine line = velmot::ParseCommandLine(arguments);
    // Only the program's name (none when it was started without one) goes to the core's object.
    int coreArgc = argc > 0 ? 1 : 0;
    char* coreArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
    std::optional<QCoreApplication> core;
    QString language;
    const bool onScreen = line.action == CommandLine::Action::Window && HasScreen(arguments);
    if (!onScreen) {
        const std::string cLocale = std::setlocale(LC_ALL, nullptr);
        core.emplace(coreArgc, coreArgv);
        std::setlocale(LC_ALL, cLocale.c_str());
        language = velmot::InterfaceLanguage(QString::fromStdString(line.language));
        velmot::InstallTranslations(*core, language);
        line = velmot::ParseCommandLine(arguments);  // again, its texts now in that language
        return AnswerWithoutWindow(line, program, argc, argv, core, language);
    }

    QApplication app(argc, argv);
    // The interface's language, chosen before any text is made; the numbers keep the locale's
    // separators whatever it is.
    language = velmot::InterfaceLanguage(QString::fromStdString(line.language));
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
    velmot::AttachSceneWindow(*window);  // Ctrl+E: «Сцена», in the same menu
    window->showMaximized();
    // A set-up named on the command line is opened as «Открыть установку…» opens it; a bad one
    // says so and leaves the window as it opened.
    if (!line.setupFile.empty()) window->OpenSetupFile(line.setupFile);
    return app.exec();
}
