#include "app/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>

#include "app/language.h"
#include "build_info.h"
#include "core/methods.h"
#include "plots/plot_choice.h"

namespace velmot {
namespace {

// The program's options, in the order --help lists them. A name of one letter is written
// "-x", a longer one "--name".
struct OptionRow {
    QStringList names;
    const char* value;  // the value's name in the help, or null when the option takes none
    const char* help;
};

// The methods from their table, so that a new one is listed as soon as it is there.
const std::string& MethodsHelp() {
    static const std::string help =
        "methods to compare, of " + MethodNames(",") + " (default: all)";
    return help;
}

const std::vector<OptionRow>& Options() {
    static const std::vector<OptionRow> rows = {
        {{"h", "help"}, nullptr, "show this help and exit"},
        {{"v", "version"}, nullptr, "show the version and exit"},
        {{"compare"}, "FILE", "compare the integration methods on set-up FILE, as CSV"},
        {{"steps"},
         "N",
         "the comparison's span in steps of h; with --batch or --sweep, each run's steps"},
        {{"periods"},
         "P",
         "the comparison's span in revolutions (periods) of the set-up (default 2)"},
        {{"halvings"}, "K", "also run at h/2, h/4 ... h/2^K (default 4)"},
        {{"methods"}, "LIST", MethodsHelp().c_str()},
        {{"tolerance"}, "TOL", "dopri5's tolerance at h (default 1e-05)"},
        {{"repetitions"},
         "R",
         "times each compared run is timed; its wall time is the median (default 3)"},
        {{"batch"}, nullptr, "run the set-up FILEs without the window (see below)"},
        {{"log"}, "PATH", "with --batch: the run log of the one set-up"},
        {{"log-dir"},
         "DIR",
         "with --batch: the run logs, DIR/<file's stem>.dat each (--sweep: DIR/<BASE's "
         "stem>-<row>.dat)"},
        {{"csv"}, "PATH", "with --batch: the run's data as CSV, written as it goes"},
        {{"jobs"}, "J", "with --batch or --sweep: runs at once (default: the number of cores)"},
        {{"sweep"}, nullptr, "run the rows of SWEEP.csv over set-up BASE (see below)"},
        {{"vary"},
         "KEY=FIRST:LAST:COUNT[:log]",
         "with --sweep: rows of a range, in place of SWEEP.csv"},
        {{"rows"}, "A-B", "with --sweep: only the rows A to B (from 1)"},
        {{"out"},
         "TABLE.csv",
         "with --sweep or --merge: the results table (default: standard output)"},
        {{"merge"}, nullptr, "join the partial tables PART.csv... of --rows into one"},
        {{"lang"}, "LANG", "the window's language: ru or en (default: its menu's, the desktop's)"},
        {{"plot"}, "X:Y,...", "with --batch: draw Y against X of the run, e.g. t:x,t:E"},
        {{"png"}, "PATH", "with --plot: the chart as a PNG picture"},
        {{"svg"}, "PATH", "with --plot: the chart as an SVG drawing"},
    };
    return rows;
}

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
    for (const char* name : {"compare", "periods", "halvings", "methods", "tolerance", "repetitions"})
        if (parser.isSet(name))
            return error("--" + std::string(name) + " is no option of --batch.");
    for (const QString& file : parser.positionalArguments())
        request.files.push_back(AsGiven(file, arguments));
    if (!parser.isSet("steps")) return error("--batch needs --steps N.");
    const std::optional<std::uint64_t> steps = Count(parser.value("steps"), 0);
    if (!steps) return error("--steps takes a whole number of steps, 0 or more.");
    request.steps = *steps;
    if (parser.isSet("jobs")) {
        const std::optional<std::uint64_t> jobs = Count(parser.value("jobs"), 1);
        if (!jobs || *jobs > 4096) return error("--jobs takes a whole number from 1 to 4096.");
        request.jobs = static_cast<unsigned>(*jobs);
    }
    if (parser.isSet("log")) request.log = AsGiven(parser.value("log"), arguments);
    if (parser.isSet("log-dir")) request.logDir = AsGiven(parser.value("log-dir"), arguments);
    if (parser.isSet("csv")) request.csv = AsGiven(parser.value("csv"), arguments);
    if (parser.isSet("plot")) request.plot = parser.value("plot").toStdString();
    if (parser.isSet("png")) request.png = AsGiven(parser.value("png"), arguments);
    if (parser.isSet("svg")) request.svg = AsGiven(parser.value("svg"), arguments);
    if (const std::optional<std::string> wrong = BatchRequestError(request)) return error(*wrong);
    if (request.plot)
        if (const std::optional<std::string> wrong = PlotChoiceError(*request.plot))
            return error(*wrong);
    return line;
}

// A word of the command as a shell reads it back.
std::string ShellWord(const std::string& word) {
    if (!word.empty() &&
        word.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                               "0123456789._/=:+,-@%") == std::string::npos)
        return word;
    std::string quoted = "'";
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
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
         {"compare", "periods", "halvings", "methods", "tolerance", "repetitions", "batch",
          "merge", "log", "csv"})
        if (parser.isSet(name))
            return error("--" + std::string(name) + " is no option of --sweep.");
    const QStringList files = parser.positionalArguments();
    const bool vary = parser.isSet("vary");
    if (files.isEmpty()) return error("--sweep needs a base set-up BASE.velmot.");
    if (files.size() > (vary ? 1 : 2))
        return error("Unexpected argument '" + files.at(vary ? 1 : 2).toStdString() + "'.");
    if (!vary && files.size() < 2) return error("--sweep needs SWEEP.csv or --vary.");
    request.base = AsGiven(files.at(0), arguments);
    if (!vary) request.table = AsGiven(files.at(1), arguments);
    std::string command = "velmot --sweep " + ShellWord(request.base);
    if (request.table) command += " " + ShellWord(*request.table);
    std::size_t rows = 1;
    for (const QString& text : parser.values("vary")) {
        const VaryReading reading = ParseVary(text.toStdString());
        if (!reading.error.empty()) return error(reading.error);
        rows *= reading.axis.count;
        if (rows > kMaxVaryRows)
            return error("--vary makes more than " + std::to_string(kMaxVaryRows) + " rows.");
        request.axes.push_back(reading.axis);
        command += " --vary " + ShellWord(text.toStdString());
    }
    if (!parser.isSet("steps")) return error("--sweep needs --steps N.");
    const std::optional<std::uint64_t> steps = Count(parser.value("steps"), 0);
    if (!steps) return error("--steps takes a whole number of steps, 0 or more.");
    request.steps = *steps;
    command += " --steps " + std::to_string(*steps);
    if (parser.isSet("jobs")) {
        const std::optional<std::uint64_t> jobs = Count(parser.value("jobs"), 1);
        if (!jobs || *jobs > 4096) return error("--jobs takes a whole number from 1 to 4096.");
        request.jobs = static_cast<unsigned>(*jobs);
    }
    if (parser.isSet("rows")) {
        request.rows = ParseRowRange(parser.value("rows").toStdString());
        if (!request.rows) return error("--rows takes A-B, rows from 1 with A not above B.");
    }
    if (parser.isSet("log-dir")) {
        if (parser.value("log-dir").isEmpty()) return error("--log-dir takes a folder.");
        request.logDir = AsGiven(parser.value("log-dir"), arguments);
    }
    if (parser.isSet("out")) {
        if (parser.value("out").isEmpty()) return error("--out takes a file.");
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
        if (name != "merge" && name != "out") {
            line.action = CommandLine::Action::Error;
            line.error = "--" + name.toStdString() + " is no option of --merge.";
            return line;
        }
    }
    for (const QString& file : parser.positionalArguments())
        line.merge.push_back(AsGiven(file, arguments));
    if (line.merge.empty()) {
        line.action = CommandLine::Action::Error;
        line.error = "--merge needs the partial tables PART.csv....";
    }
    if (parser.isSet("out")) line.out = AsGiven(parser.value("out"), arguments);
    if (line.out && line.out->empty()) {
        line.action = CommandLine::Action::Error;
        line.error = "--out takes a file.";
    }
    return line;
}

// The options that only a batch run takes.
constexpr const char* kBatchOnly[] = {"log",  "log-dir", "csv",  "jobs", "vary",
                                      "rows", "out",     "plot", "png",  "svg"};

QString Names(const OptionRow& row) {
    QStringList shown;
    for (const QString& name : row.names) shown << (name.size() == 1 ? "-" : "--") + name;
    QString text = shown.join(", ");
    if (row.value != nullptr) text += QString(" ") + row.value;
    return text;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    QCommandLineParser parser;
    // Qt's options are single words after one dash ("-platform"), so every option is read as a
    // word, never as a cluster of one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const OptionRow& row : Options()) {
        parser.addOption(row.value != nullptr ? QCommandLineOption(row.names, row.help, row.value)
                                              : QCommandLineOption(row.names, row.help));
    }
    for (const ToolkitOption& option : kToolkitOptions) {
        parser.addOption(option.value ? QCommandLineOption(option.name, "", "value")
                                      : QCommandLineOption(option.name, ""));
    }

    QStringList list;
    for (const std::string& argument : arguments) list << QString::fromLocal8Bit(argument);
    // The arguments after the program's name, each to be claimed once by the name it gives.
    std::vector<std::string> unclaimed(arguments.begin() + (arguments.empty() ? 0 : 1),
                                       arguments.end());
    CommandLine line;
    if (!parser.parse(list)) {
        line.action = CommandLine::Action::Error;
        line.error = parser.errorText().toStdString();
        return line;
    }
    // An empty value is no value: "--csv ''" would otherwise run with no CSV, and "--log-dir ''"
    // would put the logs into the root folder.
    for (const OptionRow& row : Options()) {
        if (row.value == nullptr || !parser.isSet(row.names.first())) continue;
        const QStringList values = parser.values(row.names.first());
        if (std::any_of(values.begin(), values.end(),
                        [](const QString& v) { return v.isEmpty(); })) {
            line.action = CommandLine::Action::Error;
            line.error = "Empty value after '--" + row.names.first().toStdString() + "'.";
            return line;
        }
    }
    if (parser.isSet("lang")) {
        const QString language = parser.value("lang");
        if (!InterfaceLanguages().contains(language)) {
            line.action = CommandLine::Action::Error;
            line.error = "--lang takes " + InterfaceLanguages().join(" or ").toStdString() + ".";
            return line;
        }
        line.language = language.toStdString();
    }
    const bool studyOptions = parser.isSet("steps") || parser.isSet("periods") ||
                              parser.isSet("halvings") || parser.isSet("methods") ||
                              parser.isSet("tolerance") || parser.isSet("repetitions");
    if (parser.isSet("help")) {
        line.action = CommandLine::Action::Help;
    } else if (parser.isSet("version")) {
        line.action = CommandLine::Action::Version;
    } else if (parser.isSet("sweep")) {
        line = SweepLine(parser, unclaimed);
    } else if (parser.isSet("merge")) {
        line = MergeLine(parser, unclaimed);
    } else if (parser.isSet("batch")) {
        for (const char* name : {"vary", "rows", "out"})
            if (parser.isSet(name)) {
                line.action = CommandLine::Action::Error;
                line.error = "--" + std::string(name) + " is an option of --sweep.";
                return line;
            }
        line = BatchLine(parser, unclaimed);
    } else if (const auto batchOnly =
                   std::find_if(std::begin(kBatchOnly), std::end(kBatchOnly),
                                [&parser](const char* name) { return parser.isSet(name); });
               batchOnly != std::end(kBatchOnly)) {
        line.action = CommandLine::Action::Error;
        line.error = "--" + std::string(*batchOnly) + " is an option of --batch.";
    } else if (parser.isSet("compare") || studyOptions) {
        line.action = CommandLine::Action::Compare;
        if (!parser.isSet("compare")) {
            line.action = CommandLine::Action::Error;
            line.error = "The method comparison needs --compare FILE.";
        } else if (!parser.positionalArguments().isEmpty()) {
            line.action = CommandLine::Action::Error;
            line.error =
                "Unexpected argument '" + parser.positionalArguments().first().toStdString() + "'.";
        }
        line.compare.file = AsGiven(parser.value("compare"), unclaimed);
        line.compare.steps = parser.value("steps").toStdString();
        line.compare.halvings = parser.value("halvings").toStdString();
        line.compare.methods = parser.value("methods").toStdString();
        line.compare.tolerance = parser.value("tolerance").toStdString();
        line.compare.periods = parser.value("periods").toStdString();
        line.compare.repetitions = parser.value("repetitions").toStdString();
    } else if (parser.positionalArguments().size() > 1) {
        line.action = CommandLine::Action::Error;
        line.error =
            "Unexpected argument '" + parser.positionalArguments().at(1).toStdString() + "'.";
    } else if (!parser.positionalArguments().isEmpty()) {
        line.setupFile = AsGiven(parser.positionalArguments().first(), unclaimed);
    }
    return line;
}

std::string UsageText(std::string_view program, std::string_view logPath) {
    int width = 0;
    for (const OptionRow& row : Options()) width = std::max(width, int(Names(row).size()));
    QString options;
    for (const OptionRow& row : Options()) {
        options += "  " + Names(row).leftJustified(width + 2) + row.help + "\n";
    }
    const std::string log =
        logPath.empty() ? "(none: no folder for it was found)" : std::string(logPath);
    return "Usage: " + std::string(program) + " [OPTION]... [FILE]\n" + "       " +
           std::string(program) +
           " --batch FILE... --steps N [--log PATH | --log-dir DIR] [--csv PATH] [--jobs J]\n" +
           "       " + std::string(program) +
           " --sweep BASE.velmot SWEEP.csv --steps N [--rows A-B] [--jobs J] [--log-dir DIR]\n"
           "             [--out TABLE.csv]\n"
           "       " +
           std::string(program) +
           " --sweep BASE.velmot --vary KEY=FIRST:LAST:COUNT[:log]... --steps N [...]\n"
           "       " +
           std::string(program) +
           " --merge PART.csv... [--out TABLE.csv]\n"
           "       " +
           std::string(program) +
           " --batch FILE --steps N --plot X:Y[,X:Y...] [--png PATH] [--svg PATH]\n"
           "Numerical experiments on the motion of a material point: an oscillator along one\n"
           "coordinate, or an electron circling a proton in a plane. With no option it opens\n"
           "the window; with FILE, a set-up file (*.velmot), the window opens with its options,\n"
           "check boxes and texts, and nothing started.\n"
           "\n" +
           options.toStdString() +
           "\n"
           "With --batch each set-up FILE is loaded as the window loads it, started, and run\n"
           "for N solution steps as fast as the machine allows, several at once; no display is\n"
           "needed. Afterwards every box of the window is printed as TextN=text (after a line\n"
           "[FILE] when there are several), and each message the window would have shown goes\n"
           "to standard error with its step; in a file's name a backslash is written \\\\ and a\n"
           "control character \\n, \\r, \\t or \\xHH. --csv writes the run's display steps as the\n"
           "window's export does, row by row as the run goes. Exit status: 0 without a\n"
           "message, 1 with one, 2 for a mistake in the options, a set-up file that cannot be\n"
           "loaded or a CSV that cannot be written.\n"
           "\n"
           "With --sweep each row of SWEEP.csv (a header of set-up keys such as Text13 or\n"
           "RestoringForce, then one row a run, each value as a set-up file writes it) is put\n"
           "over the set-up BASE and run as --batch runs a file; --vary makes the rows from\n"
           "COUNT values from FIRST to LAST (several --vary cross each other). The results\n"
           "table has one row a run: its parameters, how it ended, the last readouts and, over\n"
           "the run, the extremes of x, r and dE/E0 and the amplitude of the last full period.\n"
           "--rows runs a share of the rows; --merge joins the shares into the whole table.\n"
           "Exit status: 0 without a message, 1 when a run had one, 2 for a bad row or a\n"
           "mistake in the options.\n" +
           "\n"
           "--plot draws the chart of the plots window for the run, offscreen: each Y against\n"
           "the one X, into the PNG and the SVG named; a picture that cannot be written gives\n"
           "the exit status 2. The quantities (y, vy, FkY and the proton's xp, yp, vxp, vyp\n"
           "only in two coordinates):\n" +
           PlotQuantityKeys() +
           "\n"
           "The run log is appended to\n"
           "  " +
           log +
           "\n"
           "It is kept beside the program when that folder can be written and is not an\n"
           "installed program's, otherwise in $XDG_STATE_HOME/velmot (by default\n"
           "~/.local/state/velmot).\n"
           "\n"
           "The toolkit's own options, such as -platform and -style, are passed on to Qt.\n";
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
