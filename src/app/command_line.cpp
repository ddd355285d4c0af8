#include "app/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>

#include "app/language.h"
#include "build_info.h"
#include "core/methods.h"
#include "core/work_pool.h"
#include "files/shell_word.h"
#include "plots/plot_choice.h"
#include "setup/message_text.h"

namespace velmot {
namespace {

// The program's options, in the order --help lists them. A name of one letter is written
// "-x", a longer one "--name"; the option is looked up by its first name.
struct OptionRow {
    const char* names[2];  // one name or two, the second null when there is one
    const char* value;     // the value's name in the help, or null when the option takes none
    const char* help;      // its %1 the methods, from their table
};

constexpr OptionRow kOptions[] = {
    {{"h", "help"}, nullptr, QT_TRANSLATE_NOOP("CommandLine", "показать эту справку и выйти")},
    {{"v", "version"}, nullptr, QT_TRANSLATE_NOOP("CommandLine", "показать версию и выйти")},
    {{"compare"},
     "FILE",
     QT_TRANSLATE_NOOP("CommandLine", "сравнить методы интегрирования на установке FILE, в CSV")},
    {{"steps"},
     "N",
     QT_TRANSLATE_NOOP(
         "CommandLine",
         "отрезок сравнения в шагах h; с --batch или --sweep — шаги каждого прогона")},
    {{"periods"},
     "P",
     QT_TRANSLATE_NOOP("CommandLine",
                       "отрезок сравнения в оборотах (периодах) установки (по умолчанию 2)")},
    {{"halvings"},
     "K",
     QT_TRANSLATE_NOOP("CommandLine", "ещё и с шагами h/2, h/4 ... h/2^K (по умолчанию 4)")},
    {{"methods"},
     "LIST",
     QT_TRANSLATE_NOOP("CommandLine", "сравниваемые методы, из %1 (по умолчанию все)")},
    {{"tolerance"},
     "TOL",
     QT_TRANSLATE_NOOP("CommandLine", "допуск dopri5 при шаге h (по умолчанию 1e-06)")},
    {{"repetitions"},
     "R",
     QT_TRANSLATE_NOOP("CommandLine",
                       "сколько раз замерить каждый прогон; его время — медиана (по умолчанию 3)")},
    {{"wide-reference"},
     nullptr,
     QT_TRANSLATE_NOOP("CommandLine",
                       "вести состояние эталонного решения в __float128 (34 цифры)")},
    {{"compensated"},
     nullptr,
     QT_TRANSLATE_NOOP("CommandLine",
                       "суммировать состояние каждого прогона с компенсацией (Кэхэн)")},
    {{"until"},
     "T",
     QT_TRANSLATE_NOOP("CommandLine",
                       "с --batch: остановить каждый прогон, когда время модели T дойдёт до T")},
    {{"batch"},
     nullptr,
     QT_TRANSLATE_NOOP("CommandLine", "выполнить установки FILE без окна (см. ниже)")},
    {{"log"},
     "PATH",
     QT_TRANSLATE_NOOP("CommandLine", "с --batch: журнал прогонов одной установки")},
    {{"log-dir"},
     "DIR",
     QT_TRANSLATE_NOOP("CommandLine",
                       "с --batch: журналы, каждый DIR/<имя файла>.dat (--sweep: DIR/<имя "
                       "BASE>-<строка>.dat)")},
    {{"csv"},
     "PATH",
     QT_TRANSLATE_NOOP("CommandLine", "с --batch: данные прогона в CSV, по ходу прогона")},
    {{"jobs"},
     "J",
     QT_TRANSLATE_NOOP(
         "CommandLine",
         "с --batch или --sweep: сколько прогонов сразу (по умолчанию — число ядер)")},
    {{"sweep"},
     nullptr,
     QT_TRANSLATE_NOOP("CommandLine", "выполнить строки SWEEP.csv над установкой BASE (см. ниже)")},
    {{"vary"},
     "KEY=FIRST:LAST:COUNT[:log]",
     QT_TRANSLATE_NOOP("CommandLine", "с --sweep: строки из диапазона, вместо SWEEP.csv")},
    {{"rows"},
     "A-B",
     QT_TRANSLATE_NOOP("CommandLine", "с --sweep: только строки с A по B (считая с 1)")},
    {{"out"},
     "TABLE.csv",
     QT_TRANSLATE_NOOP(
         "CommandLine",
         "с --sweep или --merge: таблица результатов (по умолчанию — стандартный вывод)")},
    {{"merge"},
     nullptr,
     QT_TRANSLATE_NOOP("CommandLine", "собрать частичные таблицы PART.csv... от --rows в одну")},
    {{"lang"},
     "LANG",
     QT_TRANSLATE_NOOP("CommandLine",
                       "язык интерфейса: ru или en (по умолчанию — выбранный в меню, иначе язык "
                       "рабочего стола)")},
    {{"plot"},
     "X:Y,...",
     QT_TRANSLATE_NOOP("CommandLine",
                       "с --batch: нарисовать Y от X для прогона, например t:x,t:E")},
    {{"png"}, "PATH", QT_TRANSLATE_NOOP("CommandLine", "с --plot: график в картинку PNG")},
    {{"svg"}, "PATH", QT_TRANSLATE_NOOP("CommandLine", "с --plot: график в рисунок SVG")},
};

// The option's names as the parser takes them.
QStringList NamesOf(const OptionRow& row) {
    QStringList names;
    for (const char* name : row.names)
        if (name != nullptr) names << name;
    return names;
}

// The texts said in more than one place.
constexpr char kStepsCount[] =
    QT_TRANSLATE_NOOP("CommandLine", "--steps — целое число шагов, от 0.");
constexpr char kJobsCount[] =
    //: %1 the most jobs.
    QT_TRANSLATE_NOOP("CommandLine", "--jobs — целое число от 1 до %1.");
constexpr char kOutFile[] = QT_TRANSLATE_NOOP("CommandLine", "для --out нужен файл.");
//: An argument no option takes, %1 as given.
constexpr char kUnexpected[] = QT_TRANSLATE_NOOP("CommandLine", "Лишний аргумент «%1».");

// The options QApplication takes out of the command line when it starts. They are read here
// only to be let through: the toolkit applies them.
struct ToolkitOption {
    const char* name;
    bool value;
};
constexpr ToolkitOption kToolkitOptions[] = {
    {"platform", true},      {"platformpluginpath", true},
    {"platformtheme", true}, {"plugin", true},
    {"qmljsdebugger", true}, {"qwindowgeometry", true},
    {"qwindowicon", true},   {"qwindowtitle", true},
    {"reverse", false},      {"session", true},
    {"display", true},       {"geometry", true},
    {"style", true},         {"stylesheet", true},
    {"widgetcount", false},  {"nograb", false},
    {"dograb", false},       {"sync", false},
};

// The argument as it was given, byte for byte, for a name that decodes to text: a file name
// that is not UTF-8 (an old KOI8-R or Latin-1 name) would lose its bytes in the round trip
// through text and name no file. A value given inside its option ("--log=PATH") is re-encoded.
// Each argument is claimed once: two names whose bad bytes decode to the same text keep their
// own bytes each, in the order given.
std::string AsGiven(const QString& decoded, std::vector<std::string>& unclaimed) {
    for (auto it = unclaimed.begin(); it != unclaimed.end(); ++it) {
        if (QString::fromLocal8Bit(*it) != decoded) continue;
        std::string given = std::move(*it);
        unclaimed.erase(it);
        return given;
    }
    return decoded.toLocal8Bit().toStdString();
}

// A count written in decimal digits, at least `least`; nothing when it is not one.
std::optional<std::uint64_t> Count(const QString& text, std::uint64_t least) {
    if (text.isEmpty() || text.size() > 19) return std::nullopt;
    for (const QChar c : text)
        if (c < u'0' || c > u'9') return std::nullopt;
    bool ok = false;
    const std::uint64_t n = text.toULongLong(&ok);
    if (!ok || n < least) return std::nullopt;
    return n;
}

// The threads --jobs asks a batch or a sweep for: 0 (one a usable core) when it is not given,
// nothing when it is not a count from 1 to kMostJobs.
std::optional<unsigned> JobsOf(const QCommandLineParser& parser) {
    if (!parser.isSet("jobs")) return 0u;
    const std::optional<std::uint64_t> jobs = Count(parser.value("jobs"), 1);
    if (!jobs || *jobs > kMostJobs) return std::nullopt;
    return static_cast<unsigned>(*jobs);
}

// The --batch request, or what is wrong with it.
CommandLine BatchLine(const QCommandLineParser& parser, std::vector<std::string>& arguments) {
    CommandLine line;
    line.action = CommandLine::Action::Batch;
    BatchRequest& request = line.batch;
    auto error = [&line](std::string what) {
        line.action = CommandLine::Action::Error;
        line.error = std::move(what);
        return line;
    };
    for (const char* name : {"compare", "periods", "halvings", "methods", "tolerance",
                             "repetitions", "wide-reference", "compensated"})
        if (parser.isSet(name))
            return error(CommandText(
                QT_TRANSLATE_NOOP("CommandLine", "--%1 — не параметр --batch."), {name}));
    for (const QString& file : parser.positionalArguments())
        request.files.push_back(AsGiven(file, arguments));
    if (!parser.isSet("steps"))
        return error(CommandText(QT_TRANSLATE_NOOP("CommandLine", "для --batch нужен --steps N.")));
    const std::optional<std::uint64_t> steps = Count(parser.value("steps"), 0);
    if (!steps) return error(CommandText(kStepsCount));
    request.steps = *steps;
    if (parser.isSet("until")) {
        bool ok = false;
        const double until = parser.value("until").toDouble(&ok);
        if (!ok || !std::isfinite(until))
            return error(CommandText(
                QT_TRANSLATE_NOOP("CommandLine", "--until — время модели в секундах, число.")));
        request.until = until;
    }
    const std::optional<unsigned> jobs = JobsOf(parser);
    if (!jobs) return error(CommandText(kJobsCount, {std::to_string(kMostJobs)}));
    request.jobs = *jobs;
    if (parser.isSet("log")) request.log = AsGiven(parser.value("log"), arguments);
    if (parser.isSet("log-dir")) request.logDir = AsGiven(parser.value("log-dir"), arguments);
    if (parser.isSet("csv")) request.csv = AsGiven(parser.value("csv"), arguments);
    if (parser.isSet("plot")) request.plot = parser.value("plot").toStdString();
    if (parser.isSet("png")) request.png = AsGiven(parser.value("png"), arguments);
    if (parser.isSet("svg")) request.svg = AsGiven(parser.value("svg"), arguments);
    if (const std::optional<std::string> wrong = BatchRequestError(request))
        return error(CommandLineMessage(*wrong));
    if (request.plot)
        if (const std::optional<std::string> wrong = PlotChoiceError(*request.plot))
            return error(CommandLineMessage(*wrong));
    return line;
}

// The --sweep request, or what is wrong with it.
CommandLine SweepLine(const QCommandLineParser& parser, std::vector<std::string>& arguments) {
    CommandLine line;
    line.action = CommandLine::Action::Sweep;
    SweepRequest& request = line.sweep;
    auto error = [&line](std::string what) {
        line.action = CommandLine::Action::Error;
        line.error = std::move(what);
        return line;
    };
    for (const char* name :
         {"compare", "periods", "halvings", "methods", "tolerance", "repetitions", "wide-reference",
          "compensated", "until", "batch", "merge", "log", "csv", "plot", "png", "svg"})
        if (parser.isSet(name))
            return error(CommandText(
                QT_TRANSLATE_NOOP("CommandLine", "--%1 — не параметр --sweep."), {name}));
    const QStringList files = parser.positionalArguments();
    const bool vary = parser.isSet("vary");
    if (files.isEmpty())
        return error(CommandText(
            QT_TRANSLATE_NOOP("CommandLine", "для --sweep нужна базовая установка BASE.velmot.")));
    if (files.size() > (vary ? 1 : 2))
        return error(CommandText(kUnexpected, {files.at(vary ? 1 : 2).toStdString()}));
    if (!vary && files.size() < 2)
        return error(CommandText(
            QT_TRANSLATE_NOOP("CommandLine", "для --sweep нужен SWEEP.csv или --vary.")));
    request.base = AsGiven(files.at(0), arguments);
    if (!vary) request.table = AsGiven(files.at(1), arguments);
    std::string command = "velmot --sweep ";
    command += ShellWord(request.base);
    if (request.table) command += ' ' + ShellWord(*request.table);
    std::size_t rows = 1;
    for (const QString& text : parser.values("vary")) {
        const VaryReading reading = ParseVary(text.toStdString());
        if (!reading.error.empty()) return error(CommandLineMessage(reading.error));
        // A key varied twice would give each row two values for it, and every row would fail.
        for (const VaryAxis& axis : request.axes)
            if (axis.key == reading.axis.key)
                return error(CommandText(
                    QT_TRANSLATE_NOOP("CommandLine", "--vary меняет %1 дважды."), {axis.key}));
        rows *= reading.axis.count;
        if (rows > kMaxVaryRows)
            return error(
                CommandText(QT_TRANSLATE_NOOP("CommandLine", "--vary даёт больше %1 строк."),
                            {std::to_string(kMaxVaryRows)}));
        request.axes.push_back(reading.axis);
        command += " --vary " + ShellWord(text.toStdString());
    }
    if (!parser.isSet("steps"))
        return error(CommandText(QT_TRANSLATE_NOOP("CommandLine", "для --sweep нужен --steps N.")));
    const std::optional<std::uint64_t> steps = Count(parser.value("steps"), 0);
    if (!steps) return error(CommandText(kStepsCount));
    request.steps = *steps;
    command += " --steps " + std::to_string(*steps);
    const std::optional<unsigned> jobs = JobsOf(parser);
    if (!jobs) return error(CommandText(kJobsCount, {std::to_string(kMostJobs)}));
    request.jobs = *jobs;
    if (parser.isSet("rows")) {
        request.rows = ParseRowRange(parser.value("rows").toStdString());
        if (!request.rows)
            return error(CommandText(QT_TRANSLATE_NOOP(
                "CommandLine", "--rows — это A-B, строки с A по B, считая с 1.")));
    }
    if (parser.isSet("log-dir")) {
        if (parser.value("log-dir").isEmpty())
            return error(
                CommandText(QT_TRANSLATE_NOOP("CommandLine", "для --log-dir нужна папка.")));
        request.logDir = AsGiven(parser.value("log-dir"), arguments);
    }
    if (parser.isSet("out")) {
        if (parser.value("out").isEmpty()) return error(CommandText(kOutFile));
        request.out = AsGiven(parser.value("out"), arguments);
    }
    request.command = command;
    return line;
}

// The --merge request, or what is wrong with it.
CommandLine MergeLine(const QCommandLineParser& parser, std::vector<std::string>& arguments) {
    CommandLine line;
    line.action = CommandLine::Action::Merge;
    for (const QString& name : parser.optionNames()) {
        if (name != "merge" && name != "out" && name != "lang") {
            line.action = CommandLine::Action::Error;
            line.error =
                CommandText(QT_TRANSLATE_NOOP("CommandLine", "--%1 — не параметр --merge."),
                            {name.toStdString()});
            return line;
        }
    }
    for (const QString& file : parser.positionalArguments())
        line.merge.push_back(AsGiven(file, arguments));
    if (line.merge.empty()) {
        line.action = CommandLine::Action::Error;
        line.error = CommandText(
            QT_TRANSLATE_NOOP("CommandLine", "для --merge нужны частичные таблицы PART.csv...."));
    }
    if (parser.isSet("out")) line.out = AsGiven(parser.value("out"), arguments);
    if (line.out && line.out->empty()) {
        line.action = CommandLine::Action::Error;
        line.error = CommandText(kOutFile);
    }
    return line;
}

// The options of the runs without the window, each with what to say when it comes without
// a command that takes it.
struct RunOption {
    const char* name;
    const char* owners;  // "--%1 — параметр ...", %1 the option
};
constexpr char kBatchOption[] = QT_TRANSLATE_NOOP("CommandLine", "--%1 — параметр --batch.");
constexpr char kSweepOption[] = QT_TRANSLATE_NOOP("CommandLine", "--%1 — параметр --sweep.");
constexpr char kBatchOrSweepOption[] =
    QT_TRANSLATE_NOOP("CommandLine", "--%1 — параметр --batch или --sweep.");
constexpr char kSweepOrMergeOption[] =
    QT_TRANSLATE_NOOP("CommandLine", "--%1 — параметр --sweep или --merge.");
constexpr RunOption kRunOptions[] = {
    {"log", kBatchOption},         {"log-dir", kBatchOrSweepOption}, {"csv", kBatchOption},
    {"jobs", kBatchOrSweepOption}, {"vary", kSweepOption},           {"rows", kSweepOption},
    {"out", kSweepOrMergeOption},  {"plot", kBatchOption},           {"png", kBatchOption},
    {"svg", kBatchOption},         {"until", kBatchOption},
};

QString Names(const OptionRow& row) {
    QStringList shown;
    for (const QString& name : NamesOf(row)) shown << (name.size() == 1 ? "-" : "--") + name;
    QString text = shown.join(", ");
    if (row.value != nullptr) text += QString(" ") + row.value;
    return text;
}

// The language --lang names, where it names one the program has: read apart from the rest, so
// that the answer to any mistake in the options is in that language too.
std::string GivenLanguage(const std::vector<std::string>& arguments) {
    std::string given;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == "--") break;
        if ((a == "--lang" || a == "-lang") && i + 1 < arguments.size()) given = arguments[++i];
        for (const char* prefix : {"--lang=", "-lang="})
            if (a.rfind(prefix, 0) == 0) given = a.substr(std::string_view(prefix).size());
    }
    return InterfaceLanguages().contains(QString::fromStdString(given)) ? given : std::string();
}

// A command line that says what is wrong with it.
CommandLine ErrorLine(std::string what) {
    CommandLine line;
    line.action = CommandLine::Action::Error;
    line.error = std::move(what);
    return line;
}

// Declares the program's options and the toolkit's to the parser.
void AddOptions(QCommandLineParser& parser) {
    // Qt's options are single words after one dash ("-platform"), so every option is read as a
    // word, never as a cluster of one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const OptionRow& row : kOptions) {
        parser.addOption(row.value != nullptr
                             ? QCommandLineOption(NamesOf(row), row.help, row.value)
                             : QCommandLineOption(NamesOf(row), row.help));
    }
    for (const ToolkitOption& option : kToolkitOptions) {
        parser.addOption(option.value ? QCommandLineOption(option.name, "", "value")
                                      : QCommandLineOption(option.name, ""));
    }
}

// What is wrong with the values given, whatever the command: an empty value, a language the
// program does not have.
std::optional<std::string> ValueError(const QCommandLineParser& parser) {
    // An empty value is no value: "--csv ''" would otherwise run with no CSV, and "--log-dir ''"
    // would put the logs into the root folder.
    for (const OptionRow& row : kOptions) {
        if (row.value == nullptr || !parser.isSet(row.names[0])) continue;
        const QStringList values = parser.values(row.names[0]);
        if (std::any_of(values.begin(), values.end(),
                        [](const QString& v) { return v.isEmpty(); })) {
            return CommandText(QT_TRANSLATE_NOOP("CommandLine", "Пустое значение после «--%1»."),
                               {row.names[0]});
        }
    }
    if (parser.isSet("lang") && !InterfaceLanguages().contains(parser.value("lang"))) {
        //: %1 the languages, "ru, en".
        return CommandText(QT_TRANSLATE_NOOP("CommandLine", "--lang — один из языков: %1."),
                           {InterfaceLanguages().join(", ").toStdString()});
    }
    return std::nullopt;
}

// Whether an option of the method comparison is given.
bool StudyOptionGiven(const QCommandLineParser& parser) {
    return parser.isSet("steps") || parser.isSet("periods") || parser.isSet("halvings") ||
           parser.isSet("methods") || parser.isSet("tolerance") || parser.isSet("repetitions") ||
           parser.isSet("wide-reference") || parser.isSet("compensated");
}

// The --compare request as typed, its values checked when the study reads them; or that it
// lacks its file or has an argument too many.
CommandLine CompareLine(const QCommandLineParser& parser, std::vector<std::string>& arguments) {
    CommandLine line;
    line.action = CommandLine::Action::Compare;
    if (!parser.isSet("compare")) {
        line.action = CommandLine::Action::Error;
        line.error = CommandText(
            QT_TRANSLATE_NOOP("CommandLine", "Для сравнения методов нужен --compare FILE."));
    } else if (!parser.positionalArguments().isEmpty()) {
        line.action = CommandLine::Action::Error;
        line.error = CommandText(kUnexpected, {parser.positionalArguments().first().toStdString()});
    }
    line.compare.file = AsGiven(parser.value("compare"), arguments);
    line.compare.steps = parser.value("steps").toStdString();
    line.compare.halvings = parser.value("halvings").toStdString();
    line.compare.methods = parser.value("methods").toStdString();
    line.compare.tolerance = parser.value("tolerance").toStdString();
    line.compare.periods = parser.value("periods").toStdString();
    line.compare.repetitions = parser.value("repetitions").toStdString();
    line.compare.wideReference = parser.isSet("wide-reference");
    line.compare.compensated = parser.isSet("compensated");
    return line;
}

// The command the options ask for, their values sound: an answer, a run without the window,
// or the window with the set-up file it opens.
CommandLine CommandOf(const QCommandLineParser& parser, std::vector<std::string>& arguments) {
    CommandLine line;
    if (parser.isSet("help")) {
        line.action = CommandLine::Action::Help;
        return line;
    }
    if (parser.isSet("version")) {
        line.action = CommandLine::Action::Version;
        return line;
    }
    if (parser.isSet("sweep")) return SweepLine(parser, arguments);
    if (parser.isSet("merge")) return MergeLine(parser, arguments);
    if (parser.isSet("batch")) {
        for (const char* name : {"vary", "rows", "out"})
            if (parser.isSet(name)) return ErrorLine(CommandText(kSweepOption, {name}));
        return BatchLine(parser, arguments);
    }
    // An option of a run without the window, given without the command that takes it.
    if (const auto runOption =
            std::find_if(std::begin(kRunOptions), std::end(kRunOptions),
                         [&parser](const RunOption& option) { return parser.isSet(option.name); });
        runOption != std::end(kRunOptions))
        return ErrorLine(CommandText(runOption->owners, {runOption->name}));
    if (parser.isSet("compare") || StudyOptionGiven(parser)) return CompareLine(parser, arguments);
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) return ErrorLine(CommandText(kUnexpected, {files.at(1).toStdString()}));
    if (!files.isEmpty()) line.setupFile = AsGiven(files.first(), arguments);
    return line;
}

// The command line as it is read, but for the language.
CommandLine ReadCommandLine(const std::vector<std::string>& arguments) {
    QCommandLineParser parser;
    AddOptions(parser);
    QStringList list;
    for (const std::string& argument : arguments) list << QString::fromLocal8Bit(argument);
    // The arguments after the program's name, each to be claimed once by the name it gives.
    std::vector<std::string> unclaimed(arguments.begin() + (arguments.empty() ? 0 : 1),
                                       arguments.end());
    if (!parser.parse(list)) return ErrorLine(parser.errorText().toStdString());
    if (const std::optional<std::string> wrong = ValueError(parser)) return ErrorLine(*wrong);
    return CommandOf(parser, unclaimed);
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line = ReadCommandLine(arguments);
    line.language = GivenLanguage(arguments);
    return line;
}

namespace {

// The options, each with its help, in a column as wide as the longest names.
std::string OptionList() {
    int width = 0;
    for (const OptionRow& row : kOptions) width = std::max(width, int(Names(row).size()));
    std::string options;
    for (const OptionRow& row : kOptions) {
        options += "  " + Names(row).leftJustified(width + 2).toStdString() +
                   CommandText(row.help, {MethodNames(",")}) + "\n";
    }
    return options;
}

// The first line of the help and the ways to start the program, each under the one before.
std::string WaysToStart(std::string_view program) {
    const std::string name(program);
    //: The first word of the help, before the ways to start the program.
    const QString usage =
        QString::fromStdString(CommandText(QT_TRANSLATE_NOOP("CommandLine", "Запуск:")));
    // The other ways stand under the first.
    const std::string indent(static_cast<std::size_t>(usage.size()) + 1, ' ');
    return usage.toStdString() + " " + name + " [OPTION]... [FILE]\n" + indent + name +
           " --batch FILE... --steps N [--log PATH | --log-dir DIR] [--csv PATH] [--jobs J]\n" +
           indent + name +
           " --sweep BASE.velmot SWEEP.csv --steps N [--rows A-B] [--jobs J] [--log-dir DIR]\n" +
           indent + "      [--out TABLE.csv]\n" + indent + name +
           " --sweep BASE.velmot --vary KEY=FIRST:LAST:COUNT[:log]... --steps N [...]\n" + indent +
           name + " --merge PART.csv... [--out TABLE.csv]\n" + indent + name +
           " --batch FILE --steps N --plot X:Y[,X:Y...] [--png PATH] [--svg PATH]\n";
}

}  // namespace

std::string UsageText(std::string_view program, std::string_view logPath) {
    const std::string options = OptionList();
    const std::string log =
        logPath.empty()
            ? CommandText(QT_TRANSLATE_NOOP("CommandLine", "(нигде: для него не нашлось папки)"))
            : std::string(logPath);
    return WaysToStart(program) +
           CommandText(QT_TRANSLATE_NOOP(
               "CommandLine",
               "Численные эксперименты с движением материальной точки: осциллятор по одной\n"
               "координате или электрон, обращающийся вокруг протона в плоскости. Без\n"
               "параметров открывается окно; с FILE, файлом установки (*.velmot), окно\n"
               "открывается с его вариантами, флажками и текстами, и ничего не запущено.\n")) +
           "\n" + options + "\n" +
           CommandText(QT_TRANSLATE_NOOP(
               "CommandLine",
               "С --batch каждый файл установки FILE загружается так, как его загружает окно,\n"
               "запускается и проходит N шагов решения так быстро, как позволяет машина, по\n"
               "нескольку сразу; экран не нужен. Затем каждое окно ввода и вывода печатается\n"
               "как TextN=текст (после строки [FILE], когда файлов несколько), а каждое\n"
               "сообщение, которое показало бы окно, идёт со своим шагом в стандартный поток\n"
               "ошибок; в имени файла обратная косая черта пишется \\\\, а управляющий знак —\n"
               "\\n, \\r, \\t или \\xHH. --csv записывает шаги показа прогона так же, как\n"
               "экспорт окна, строку за строкой по ходу прогона. Код выхода: 0 без сообщений,\n"
               "1 с сообщением, 2 при ошибке в параметрах, при файле установки, который не\n"
               "загружается, или при CSV, который не записывается.\n")) +
           "\n" +
           CommandText(QT_TRANSLATE_NOOP(
               "CommandLine",
               "С --sweep каждая строка SWEEP.csv (заголовок из ключей установки, таких как\n"
               "Text13 или RestoringForce, затем по строке на прогон, каждое значение так, как\n"
               "его пишет файл установки) накладывается на установку BASE и проходит так, как\n"
               "--batch проводит файл; --vary составляет строки из COUNT значений от FIRST до\n"
               "LAST (несколько --vary перемножаются). В таблице результатов по строке на\n"
               "прогон: его параметры, чем он кончился, последние показания и, за весь прогон,\n"
               "крайние значения x, r и dE/E0 и амплитуда последнего полного периода. --rows\n"
               "проводит часть строк; --merge собирает части в целую таблицу. Код выхода: 0 без\n"
               "сообщений, 1, если у прогона было сообщение, 2 при плохой строке или ошибке в\n"
               "параметрах.\n")) +
           "\n" +
           CommandText(QT_TRANSLATE_NOOP(
               "CommandLine",
               "--plot рисует для прогона график окна «Графики», без экрана: каждую Y от одной\n"
               "X, в названные PNG и SVG; картинка, которую не удаётся записать, даёт код\n"
               "выхода 2. Величины (y, vy, FkY и xp, yp, vxp, vyp протона — только при двух\n"
               "координатах):\n")) +
           PlotQuantityKeys() + "\n" +
           CommandText(QT_TRANSLATE_NOOP(
               "CommandLine",
               "В заголовке SWEEP.csv и в --vary числовое окно можно назвать и кратким именем\n"
               "по его подписи:\n")) +
           ShortBoxNameList() + "\n" +
           //: %1 the run log's path, on a line of its own.
           CommandText(QT_TRANSLATE_NOOP(
                           "CommandLine",
                           "Журнал прогонов дописывается в\n"
                           "  %1\n"
                           "Он лежит рядом с программой, когда в её папку можно писать и это не\n"
                           "папка установленной программы, иначе в $XDG_STATE_HOME/velmot (по\n"
                           "умолчанию ~/.local/state/velmot).\n"),
                       {log}) +
           "\n" +
           CommandText(QT_TRANSLATE_NOOP(
               "CommandLine",
               "Собственные параметры Qt, такие как -platform и -style, передаются "
               "ему.\n"));
}

std::string VersionText() {
    return std::string("Velmot ") + kVersion + "\n";
}

std::string ProgramName(std::string_view argument0) {
    const std::size_t slash = argument0.rfind('/');
    std::string name(slash == std::string_view::npos ? argument0 : argument0.substr(slash + 1));
    return name.empty() ? "velmot" : name;
}

}  // namespace velmot
