// The program's --sweep and --merge, run as a user runs them: each row of the results table is
// what a --batch run of that row's set-up file gives, a split sweep merges into the whole
// table byte for byte, and bad rows and mistakes have their exit states.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <sstream>

#include "core/number_text.h"
#include "runlog/run_csv.h"
#include "support/run_program.h"
#include "sweep/sweep_table.h"

namespace velmot {
namespace {

using testing::Answer;
using testing::ReadFile;
using testing::TempDir;

Answer Velmot(const TempDir& dir, std::vector<std::string> arguments) {
    return testing::RunProgram(dir, VELMOT_PROGRAM, std::move(arguments));
}

void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A set-up file of the keys given, in this order.
std::string SetupText(const std::vector<std::pair<std::string, std::string>>& keys) {
    std::string text = "[Velmot]\n";
    for (const auto& [key, value] : keys) text += key + "=" + value + "\n";
    return text;
}

// A point on a spring with a record every 5 steps and a display every 3.
const std::vector<std::pair<std::string, std::string>> kBase = {{"DecimalSeparator", "."},
                                                                {"Coordinates", "Option1"},
                                                                {"ExternalForce", "Option5"},
                                                                {"RestoringForce", "Option9"},
                                                                {"Check2", "1"},
                                                                {"Text3", "1"},
                                                                {"Text4", "0.5"},
                                                                {"Text5", "1"},
                                                                {"Text6", "-1"},
                                                                {"Text8", "1"},
                                                                {"Text11", "1"},
                                                                {"Text12", "0.5"},
                                                                {"Text13", "0.9"},
                                                                {"Text15", "3"},
                                                                {"Text16", "1"},
                                                                {"Text17", "5"},
                                                                {"Text18", "0.01"},
                                                                {"Text22", "0.5"}};

// The results table as rows of cells by column name; its comment lines apart.
struct Table {
    std::string head;
    std::vector<std::map<std::string, std::string>> rows;
};
Table ReadTable(const std::string& bytes) {
    Table table;
    std::vector<std::string> names, cells;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);) {
        EXPECT_EQ(line.back(), '\r');
        line.pop_back();
        if (line[0] == '#') {
            table.head += line + "\n";
            continue;
        }
        EXPECT_FALSE(SplitCsvFields(line, cells)) << line;
        if (names.empty()) {
            names = cells;
            continue;
        }
        EXPECT_EQ(cells.size(), names.size()) << line;
        auto& row = table.rows.emplace_back();
        for (std::size_t i = 0; i < cells.size() && i < names.size(); ++i) row[names[i]] = cells[i];
    }
    return table;
}

// The boxes a --batch run printed, by name.
std::map<std::string, std::string> Boxes(const std::string& out) {
    std::map<std::string, std::string> boxes;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        const std::size_t equals = line.find('=');
        boxes[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return boxes;
}

// The set-up file's text with the keys given put over its own, in place, or added at its end.
std::string WithKeys(std::string text,
                     const std::vector<std::pair<std::string, std::string>>& keys) {
    for (const auto& [key, value] : keys) {
        const std::size_t at = text.find("\n" + key + "=");
        if (at == std::string::npos) {
            text += key + "=" + value + "\n";
        } else {
            const std::size_t from = at + 2 + key.size();
            text.replace(from, text.find('\n', from) - from, value);
        }
    }
    return text;
}

// Checks one row of a results table against a --batch run of its set-up: the messages and the
// exit status, the readouts of the last display step as the boxes show them, and the log byte
// for byte. Returns whether the row had a message.
bool ExpectRowIsItsBatchRun(const TempDir& dir, const std::map<std::string, std::string>& row,
                            const std::string& setup, const std::string& steps,
                            const std::string& sweepLog) {
    const std::string file = dir.File("row.velmot"), log = dir.File("row.dat");
    std::filesystem::remove(log);
    Write(file, setup);
    const Answer b = Velmot(dir, {"--batch", file, "--steps", steps, "--log", log});
    // The messages: the first one's step and text, the others after it.
    std::string said;
    if (row.at("state") == "message") {
        // The table's own words are the same in every language; the batch speaks the
        // interface's, Russian here.
        said = "шаг " + row.at("step") + ": " + row.at("message") + "\n";
        for (std::size_t at = 0; (at = said.find(" / step ", at)) != std::string::npos;)
            said.replace(at, 8, "\nшаг ");
    } else {
        EXPECT_EQ(row.at("state"), "ok");
    }
    EXPECT_EQ(b.err, said);
    EXPECT_EQ(b.status, said.empty() ? 0 : 1);
    // The readouts of the last display step, as the boxes show them in the C locale.
    const auto boxes = Boxes(b.out);
    const bool two = setup.find("\nCoordinates=Option2\n") != std::string::npos;
    const std::pair<const char*, const char*> readouts[] = {
        {"t [s]", "Text10"},   {"x [m]", "Text31"},   {"y [m]", "Text32"},  {"r [m]", "Text34"},
        {"v [m/s]", "Text35"}, {"mc [kg]", "Text36"}, {"Fk [N]", "Text37"}, {"dEp [J]", "Text38"},
        {"dEk [J]", "Text39"}, {"dE [J]", "Text40"}};
    const bool shown = row.at("x [m]") != "";
    const NumberLocale c{".", ","};
    for (const auto& [column, box] : readouts) {
        const std::string& cell = row.at(column);
        const bool fixedZero = !two && (column[0] == 'y' || column[0] == 'r');
        if (!shown || fixedZero) {
            EXPECT_EQ(cell, "") << column;
            if (fixedZero && shown) {
                EXPECT_EQ(boxes.at(box), "0");
            }
            continue;
        }
        EXPECT_EQ(FormatReal(std::stod(cell), c).view(), boxes.at(box)) << column;
    }
    EXPECT_EQ(ReadFile(sweepLog), ReadFile(log));
    return !said.empty();
}

TEST(SweepCommand, EachRowIsTheBatchRunOfItsSetup) {
    TempDir dir;
    Write(dir.File("base.velmot"), SetupText(kBase));
    // Rows drawn at random over keys that change the mode, the laws, the method, the record, the
    // step and the scale; some fail at Start or on the way (a scale the plane cannot show).
    const std::vector<std::pair<std::string, std::vector<std::string>>> choices = {
        {"Coordinates", {"Option1", "Option2"}},
        {"RestoringForce", {"Option8", "Option9", "Option11"}},
        {"ExternalForce", {"Option4", "Option5", "Option6"}},
        {"Check1", {"0", "1"}},
        {"Check2", {"0", "1"}},
        {"Text13", {"0.5", "1", "1.5", "2E0"}},
        {"Text18", {"0.01", "0.02", "5E-3", "x"}},
        {"Text12", {"0.5", "2", "1E-4"}},
        {"Text4", {"0", "0.5", "-3"}}};
    std::mt19937 random(24);
    std::string sweep;
    for (const auto& [key, values] : choices) sweep += (sweep.empty() ? "" : ",") + key;
    sweep += "\n";
    const int kRows = 24;
    std::vector<std::vector<std::pair<std::string, std::string>>> rows;
    for (int r = 0; r < kRows; ++r) {
        std::string line;
        auto& keys = rows.emplace_back();
        for (const auto& [key, values] : choices) {
            const std::string& value = values[random() % values.size()];
            line += (line.empty() ? "" : ",") + value;
            keys.emplace_back(key, value);
        }
        sweep += line + "\n";
    }
    Write(dir.File("sweep.csv"), sweep);
    const Answer a =
        Velmot(dir, {"--sweep", dir.File("base.velmot"), dir.File("sweep.csv"), "--steps", "400",
                     "--jobs", "4", "--log-dir", dir.File("logs"), "--out", dir.File("table.csv")});
    const Table table = ReadTable(ReadFile(dir.File("table.csv")));
    ASSERT_EQ(table.rows.size(), std::size_t(kRows));

    int messages = 0;
    for (int r = 0; r < kRows; ++r) {
        SCOPED_TRACE("row " + std::to_string(r + 1));
        EXPECT_EQ(table.rows[r].at("row"), std::to_string(r + 1));
        const std::string stem = r + 1 < 10 ? "logs/base-0" : "logs/base-";
        messages += ExpectRowIsItsBatchRun(dir, table.rows[r], WithKeys(SetupText(kBase), rows[r]),
                                           "400", dir.File(stem + std::to_string(r + 1) + ".dat"));
    }
    // The draw holds both kinds.
    EXPECT_GT(messages, 2);
    EXPECT_LT(messages, kRows - 2);
    EXPECT_EQ(a.status, 1);
}

// Other set-ups and other ways of giving the rows: the hydrogen orbit in two coordinates, a base
// written with a decimal comma under rows in its separator, rows with a separator of their own,
// and --vary's full stops over the comma.
// What the results table says over a run's display steps, worked out afresh from the rows of
// that run's CSV (one a display step): max|x|, min r and max r (two coordinates), max|dE/E0|
// over the ratios the CSV holds (none when it holds none), and half the range of Xe from the
// last but one local maximum (a sample above the one before it and not below the one after it)
// to the last.
std::map<std::string, std::string> ExtremesOfTheCsv(const std::string& csv, bool two) {
    std::vector<std::string> names, cells;
    std::vector<double> xs;
    double maxAbsX = 0, minR = INFINITY, maxR = 0;
    std::optional<double> maxAbsDE;
    std::istringstream in(csv);
    for (std::string line; std::getline(in, line);) {
        line.pop_back();  // the CR
        if (line[0] == '#') continue;
        SplitCsvFields(line, cells);
        if (names.empty()) {
            names = cells;
            continue;
        }
        std::map<std::string, std::string> row;
        for (std::size_t i = 0; i < cells.size(); ++i) row[names[i]] = cells[i];
        const double x = std::stod(row.at("Xe [m]")), r = std::stod(row.at("R [m]"));
        xs.push_back(x);
        maxAbsX = std::max(maxAbsX, std::fabs(x));
        minR = std::min(minR, r);
        maxR = std::max(maxR, r);
        if (!row.at("dE/E0").empty())
            maxAbsDE = std::max(maxAbsDE.value_or(0), std::fabs(std::stod(row.at("dE/E0"))));
    }
    std::vector<std::size_t> maxima;
    for (std::size_t i = 1; i + 1 < xs.size(); ++i)
        if (xs[i] > xs[i - 1] && xs[i] >= xs[i + 1]) maxima.push_back(i);
    const auto number = [](std::optional<double> v) {
        std::string text;
        if (v) AppendCsvNumber(text, *v);
        return text;
    };
    std::optional<double> amplitude;
    if (maxima.size() >= 2) {
        const std::size_t a = maxima[maxima.size() - 2], b = maxima.back();
        const double low = *std::min_element(xs.begin() + a, xs.begin() + b + 1);
        amplitude = (std::max(xs[a], xs[b]) - low) / 2;
    }
    return {{"max|x| [m]", number(maxAbsX)},
            {"min r [m]", number(two ? std::optional(minR) : std::nullopt)},
            {"max r [m]", number(two ? std::optional(maxR) : std::nullopt)},
            {"max|dE/E0|", number(maxAbsDE)},
            {"amplitude [m]", number(amplitude)}};
}

// The columns over the display steps are those of each row's run: a spring in one coordinate,
// an orbit in two whose r comes and goes, and a start energy so small (k = 1E-320) that every
// ratio dE/E0 is too large for a double.
TEST(SweepCommand, ExtremesAreThoseOfTheRunsDisplaySteps) {
    TempDir dir;
    const std::vector<std::vector<std::pair<std::string, std::string>>> rows = {
        {{"Coordinates", "Option1"}, {"Text3", "1"}, {"Text4", "0.5"}},
        {{"Coordinates", "Option2"}, {"Text3", "1"}, {"Text4", "0.5"}},
        {{"Coordinates", "Option1"}, {"Text3", "2"}, {"Text4", "-1"}},
        {{"Coordinates", "Option1"}, {"Text3", "1E-320"}, {"Text4", "0"}},
    };
    std::string sweep = "Coordinates,Text3,Text4\n";
    for (const auto& row : rows)
        sweep += row[0].second + "," + row[1].second + "," + row[2].second + "\n";
    Write(dir.File("base.velmot"), SetupText(kBase));
    Write(dir.File("sweep.csv"), sweep);
    const Answer a = Velmot(dir, {"--sweep", dir.File("base.velmot"), dir.File("sweep.csv"),
                                  "--steps", "2000", "--log-dir", dir.File("logs")});
    ASSERT_EQ(a.status, 0) << a.err;
    const Table table = ReadTable(a.out);
    ASSERT_EQ(table.rows.size(), rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        SCOPED_TRACE("row " + std::to_string(r + 1));
        Write(dir.File("row.velmot"), WithKeys(SetupText(kBase), rows[r]));
        const Answer b = Velmot(dir, {"--batch", dir.File("row.velmot"), "--steps", "2000", "--log",
                                      dir.File("row.dat"), "--csv", dir.File("row.csv")});
        ASSERT_EQ(b.status, 0) << b.err;
        const auto expected =
            ExtremesOfTheCsv(ReadFile(dir.File("row.csv")), rows[r][0].second == "Option2");
        for (const auto& [column, cell] : expected)
            EXPECT_EQ(table.rows[r].at(column), cell) << column;
    }
    // The cases that show the columns: r comes and goes; no ratio at all.
    EXPECT_NE(table.rows[1].at("min r [m]"), table.rows[1].at("max r [m]"));
    EXPECT_EQ(table.rows[3].at("max|dE/E0|"), "");
}

TEST(SweepCommand, RowsOverOtherSetupsAreTheirBatchRuns) {
    TempDir dir;
    using Keys = std::vector<std::pair<std::string, std::string>>;
    const std::string hydrogen = ReadFile(VELMOT_EXAMPLES_DIR "/hydrogen-n1.velmot");
    const std::string comma = WithKeys(SetupText(kBase), {{"DecimalSeparator", ","},
                                                          {"Text4", "0,5"},
                                                          {"Text12", "0,5"},
                                                          {"Text13", "0,9"},
                                                          {"Text18", "0,01"},
                                                          {"Text22", "0,5"}});
    const struct {
        const char* name;
        std::string base;
        const char* sweep;  // the sweep file, or null for the --vary below
        std::vector<std::string> vary;
        std::vector<Keys> rows;  // each row's keys as its own set-up file writes them
    } cases[] = {
        {"hydrogen",
         hydrogen,
         nullptr,
         {"--vary", "Text18=4e-19:6e-19:3", "--vary", "Text15=1:7:2"},
         {{{"Text18", "4e-19"}, {"Text15", "1"}},
          {{"Text18", "4e-19"}, {"Text15", "7"}},
          {{"Text18", "5e-19"}, {"Text15", "1"}},
          {{"Text18", "5e-19"}, {"Text15", "7"}},
          {{"Text18", "6e-19"}, {"Text15", "1"}},
          {{"Text18", "6e-19"}, {"Text15", "7"}}}},
        {"hydrogen, the laws and the method",
         hydrogen,
         "RestoringForce,Check1,Text4\nOption10,1,1576579.12327462\nOption10,0,1.2E6\n",
         {},
         {{{"RestoringForce", "Option10"}, {"Check1", "1"}, {"Text4", "1576579.12327462"}},
          {{"RestoringForce", "Option10"}, {"Check1", "0"}, {"Text4", "1.2E6"}}}},
        {"comma",
         comma,
         "Text13,Text4,Check1\n\"0,5\",\"-1,5\",0\n1,0,1\n",
         {},
         {{{"Text13", "0,5"}, {"Text4", "-1,5"}, {"Check1", "0"}},
          {{"Text13", "1"}, {"Text4", "0"}, {"Check1", "1"}}}},
        {"a separator of the rows' own",
         comma,
         "DecimalSeparator,Text13,Text18\n.,0.75,5E-3\n\",\",\"1,25\",\"0,02\"\n",
         {},
         {{{"Text13", "0,75"}, {"Text18", "5E-3"}}, {{"Text13", "1,25"}, {"Text18", "0,02"}}}},
        {"--vary over the comma",
         comma,
         nullptr,
         {"--vary", "Text13=0.5:1.5:3"},
         {{{"Text13", "0,5"}}, {{"Text13", "1"}}, {{"Text13", "1,5"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(dir.File("base.velmot"), c.base);
        std::vector<std::string> arguments = {"--sweep", dir.File("base.velmot")};
        if (c.sweep) {
            Write(dir.File("sweep.csv"), c.sweep);
            arguments.push_back(dir.File("sweep.csv"));
        }
        arguments.insert(arguments.end(), c.vary.begin(), c.vary.end());
        const std::filesystem::path logs = dir.File("logs");
        std::filesystem::remove_all(logs);
        for (const char* more : {"--steps", "300", "--log-dir"}) arguments.push_back(more);
        arguments.push_back(logs.string());
        const Answer a = Velmot(dir, arguments);
        EXPECT_EQ(a.status, 0) << a.err;
        const Table table = ReadTable(a.out);
        ASSERT_EQ(table.rows.size(), c.rows.size());
        for (std::size_t r = 0; r < c.rows.size(); ++r) {
            SCOPED_TRACE("row " + std::to_string(r + 1));
            ExpectRowIsItsBatchRun(dir, table.rows[r], WithKeys(c.base, c.rows[r]), "300",
                                   (logs / ("base-" + std::to_string(r + 1) + ".dat")).string());
        }
    }
}

TEST(SweepCommand, RowsOfASplitSweepMergeIntoTheWholeTable) {
    TempDir dir;
    Write(dir.File("base.velmot"), SetupText(kBase));
    const std::vector<std::string> sweep = {
        "--sweep", dir.File("base.velmot"),  "--vary",  "Text13=0.5:1.5:4",
        "--vary",  "Text18=1e-3:1e-2:3:log", "--steps", "300"};
    auto with = [&sweep](std::vector<std::string> more) {
        more.insert(more.begin(), sweep.begin(), sweep.end());
        return more;
    };
    const Answer whole = Velmot(dir, with({"--log-dir", dir.File("logs")}));
    EXPECT_EQ(whole.status, 0) << whole.err;
    ASSERT_EQ(ReadTable(whole.out).rows.size(), 12u);
    EXPECT_NE(whole.out.find("\r\n# команда: velmot --sweep " + dir.File("base.velmot") +
                             " --vary Text13=0.5:1.5:4 --vary Text18=1e-3:1e-2:3:log --steps "
                             "300\r\n# строк: 12\r\n"),
              std::string::npos);
    const std::pair<const char*, const char*> parts[] = {
        {"1-5", "a.csv"}, {"6-9", "b.csv"}, {"10-16", "c.csv"}, {"17-20", "d.csv"}};
    std::vector<std::string> merge = {"--merge"};
    for (const auto& [rows, name] : parts) {
        const Answer p = Velmot(dir, with({"--rows", rows, "--jobs", "2", "--out", dir.File(name),
                                           "--log-dir", dir.File("parts")}));
        EXPECT_EQ(p.status, 0) << p.err;
        merge.push_back(dir.File(name));
    }
    std::reverse(merge.begin() + 1, merge.end());  // any order
    const Answer m = Velmot(dir, merge);
    EXPECT_EQ(m.status, 0) << m.err;
    EXPECT_EQ(m.out, whole.out);
    EXPECT_EQ(ReadFile(dir.File("logs/base-07.dat")), ReadFile(dir.File("parts/base-07.dat")));
    // A part left out is missed.
    merge.pop_back();
    const Answer missing = Velmot(dir, merge);
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "Нет ни в одной части: строк 5 из 12 (1, 2, 3, 4, 5).\n");
}

TEST(SweepCommand, BadRowsNameTheirLineAndTheOthersRun) {
    TempDir dir;
    Write(dir.File("base.velmot"), SetupText(kBase));
    Write(dir.File("sweep.csv"),
          "RestoringForce,Check2,Text13\n"
          "Option9,1,0.5\n"
          "\n"
          "Option7,1,0.5\n"  // line 4: no option of that frame
          "Option9,2,0.5\n"  // line 5: a check is 0 or 1
          "Option9,1\n"      // line 6: a value short
          "Option11,0,\"1.5\"\n");
    const Answer a = Velmot(dir, {"--sweep", dir.File("base.velmot"), dir.File("sweep.csv"),
                                  "--steps", "50", "--log-dir", dir.File("logs")});
    EXPECT_EQ(a.status, 2);
    const Table table = ReadTable(a.out);
    ASSERT_EQ(table.rows.size(), 5u);
    const char* states[] = {"ok", "bad row", "bad row", "bad row", "ok"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(table.rows[i].at("state"), states[i]) << i;
    for (int line : {4, 5, 6}) {
        const std::string says = "строка " + std::to_string(line) + ": ";
        EXPECT_NE(table.rows[line - 3].at("message").find(says), std::string::npos)
            << table.rows[line - 3].at("message");
        EXPECT_NE(a.err.find("прогон " + std::to_string(line - 2) + ": Таблица «" +
                             dir.File("sweep.csv") + "», " + says),
                  std::string::npos)
            << a.err;
    }
    EXPECT_NE(table.rows[1].at("message").find("Option7"), std::string::npos);
    EXPECT_EQ(table.rows[4].at("steps"), "50");
    EXPECT_FALSE(std::filesystem::exists(dir.File("logs/base-2.dat")));
    EXPECT_TRUE(std::filesystem::exists(dir.File("logs/base-5.dat")));
}

// The bytes of the text that are control characters other than the line ends given.
std::string ControlBytes(const std::string& text, const std::string& lineEnd) {
    std::string found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, lineEnd.size(), lineEnd) == 0) {
            i += lineEnd.size() - 1;
            continue;
        }
        if (static_cast<unsigned char>(text[i]) < 0x20 || text[i] == 0x7F) found += text[i];
    }
    return found;
}

// A NUL or another control byte in a sweep file's value or its name gets into no cell, no line of
// the table and no message: the table on standard output and in --out is whole, and --merge
// refuses a part that holds one.
TEST(SweepCommand, ControlBytesNeverEnterTheTable) {
    TempDir dir;
    Write(dir.File("base.velmot"), SetupText(kBase));
    const std::string sweep = dir.File("s\nweep\x01.csv");
    const char bytes[] = "Text13\n0.9\0x\n\"1\tx\"\n1.0\n";
    Write(sweep, std::string(bytes, sizeof bytes - 1));
    const std::vector<std::string> arguments = {
        "--sweep", dir.File("base.velmot"), sweep, "--steps", "20", "--log-dir", dir.File("logs")};
    const Answer a = Velmot(dir, arguments);
    EXPECT_EQ(a.status, 2);
    EXPECT_EQ(ControlBytes(a.out, "\r\n"), "");
    EXPECT_EQ(ControlBytes(a.err, "\n"), "");
    const Table table = ReadTable(a.out);
    ASSERT_EQ(table.rows.size(), 3u) << a.out;
    for (int r : {0, 1}) {
        EXPECT_EQ(table.rows[r].at("state"), "bad row");
        EXPECT_EQ(table.rows[r].at("Text13"), "");
        EXPECT_NE(table.rows[r].at("message").find("s\\nweep\\x01.csv»"), std::string::npos)
            << table.rows[r].at("message");
    }
    EXPECT_EQ(table.rows[2].at("state"), "ok");
    EXPECT_EQ(table.rows[2].at("Text13"), "1.0");
    EXPECT_NE(table.head.find("# команда: velmot --sweep "), std::string::npos);

    std::vector<std::string> toFile = arguments;
    toFile.insert(toFile.end(), {"--out", dir.File("table.csv")});
    EXPECT_EQ(Velmot(dir, toFile).status, 2);
    EXPECT_EQ(ReadFile(dir.File("table.csv")), a.out);
    const Answer merged = Velmot(dir, {"--merge", dir.File("table.csv")});
    EXPECT_EQ(merged.status, 2);
    EXPECT_EQ(merged.out, a.out);

    // A part that holds a control byte is refused, not cut short.
    std::string torn = a.out;
    torn.insert(torn.rfind("\r\n3,") + 4, 1, '\0');
    Write(dir.File("torn.csv"), torn);
    const Answer refused = Velmot(dir, {"--merge", dir.File("torn.csv")});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find("не прочитана: управляющий символ в строке "), std::string::npos)
        << refused.err;
}

TEST(SweepCommand, ExitStatesAndMistakes) {
    TempDir dir;
    Write(dir.File("base.velmot"), SetupText(kBase));
    Write(dir.File("ok.csv"), "Text13\n0.5\n1\n");
    Write(dir.File("fails.csv"), "Text12\n0.5\n1E-5\n");  // the plane cannot show the second
    Write(dir.File("header.csv"), "Text13,Text9\n1,2\n");
    Write(dir.File("empty.csv"), "Text13\n\n");
    Write(dir.File("cr.csv"), "Text13\r0.5\r1\r");
    Write(dir.File("tab.csv"), "Text13\t,Text18\n1,2\n");
    Write(dir.File("bad.velmot"), "[Velmot]\nText9=1\n");
    const std::string base = dir.File("base.velmot"), log = dir.File("logs");
    const struct {
        std::vector<std::string> arguments;
        int status;
        const char* says;
    } cases[] = {
        {{"--sweep", base, dir.File("ok.csv"), "--steps", "20", "--log-dir", log}, 0, ""},
        {{"--sweep", base, dir.File("fails.csv"), "--steps", "2000", "--log-dir", log},
         1,
         "прогон 2: шаг "},
        {{"--sweep", base, dir.File("header.csv"), "--steps", "20"}, 2, "строка 1: «Text9»"},
        {{"--sweep", base, dir.File("empty.csv"), "--steps", "20"}, 2, "нет ни одной строки"},
        {{"--sweep", base, dir.File("none.csv"), "--steps", "20"}, 2, "не прочитана"},
        {{"--sweep", base, dir.File("cr.csv"), "--steps", "20"},
         2,
         "не прочитана: строки файла кончаются знаком CR (возврат каретки), а не LF или CR LF.\n"},
        {{"--sweep", base, dir.File("tab.csv"), "--steps", "20"}, 2, "«Text13\\t» — не ключ"},
        {{"--sweep", dir.File("bad.velmot"), dir.File("ok.csv"), "--steps", "20"}, 2, "строка 2"},
        {{"--sweep", base, dir.File("ok.csv")}, 2, "для --sweep нужен --steps N."},
        {{"--sweep", base, "--steps", "20"}, 2, "для --sweep нужен SWEEP.csv или --vary."},
        {{"--sweep", base, "--vary", "Text13=1:2", "--steps", "20"},
         2,
         "не подходит --vary Text13=1:2: "},
        {{"--sweep", base, dir.File("ok.csv"), "--steps", "20", "--rows", "2-1"}, 2, "--rows"},
        {{"--sweep", base, dir.File("ok.csv"), "--steps", "20", "--out", base}, 2, "--out"},
        {{"--sweep", base, dir.File("ok.csv"), "--steps", "20", "--csv", "x"}, 2, "--csv"},
        {{"--merge"}, 2, "для --merge нужны"},
        {{"--batch", base, "--steps", "20", "--rows", "1-2"}, 2, "--rows — параметр --sweep"},
    };
    for (const auto& c : cases) {
        const Answer a = Velmot(dir, c.arguments);
        EXPECT_EQ(a.status, c.status) << c.arguments[2] << " " << a.err;
        EXPECT_NE(a.err.find(c.says), std::string::npos) << a.err;
        if (c.status == 0) {
            EXPECT_EQ(a.err, "");
        }
    }
    // The base set-up is still whole after --out named it.
    EXPECT_EQ(ReadFile(base), SetupText(kBase));
}

// Without --log-dir the rows' logs go beside the program, and the sweep says so once, before its
// rows, in the interface's language; with --log-dir it says nothing of them.
TEST(SweepCommand, WithoutALogFolderItSaysOnceWhereTheLogsGo) {
    TempDir dir;
    // A copy of the program in a folder of its own, so that the logs beside it are the test's.
    const std::filesystem::path folder = dir.File("program");
    std::filesystem::create_directory(folder);
    const std::string program = (folder / "Velmot").string();
    std::filesystem::copy_file(VELMOT_PROGRAM, program);
    Write(dir.File("base.velmot"), SetupText(kBase));
    Write(dir.File("sweep.csv"), "Text13\n0.5\n1\n2\n");
    const std::vector<std::string> sweep = {"--sweep", dir.File("base.velmot"),
                                            dir.File("sweep.csv"), "--steps", "20"};
    const struct {
        std::vector<std::string> language;
        std::string says;
    } cases[] = {
        {{},
         "Velmot: журналы прогонов пишутся в папку «" + folder.string() +
             "» (другую папку задаёт --log-dir).\n"},
        {{"--lang", "en"},
         "Velmot: the logs of the runs are written to the folder '" + folder.string() +
             "' (--log-dir sets another).\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = c.language;
        arguments.insert(arguments.end(), sweep.begin(), sweep.end());
        const Answer a = testing::RunProgram(dir, program, arguments);
        EXPECT_EQ(a.status, 0);
        EXPECT_EQ(a.err, c.says);
        for (const char* log : {"base-1.dat", "base-2.dat", "base-3.dat"})
            EXPECT_TRUE(std::filesystem::is_regular_file(folder / log)) << log;
    }
    std::vector<std::string> elsewhere = sweep;
    elsewhere.insert(elsewhere.end(), {"--log-dir", dir.File("logs")});
    EXPECT_EQ(testing::RunProgram(dir, program, elsewhere).err, "");
}

// --out gets the rows as they come under a temporary name: the table takes the name (also one
// that is not UTF-8) only whole, its bytes those that standard output gets; a name that cannot
// be a table is refused before the first row runs, and nothing is left.
TEST(SweepCommand, TheTableFileIsTheWholeTableOrNothing) {
    TempDir dir;
    Write(dir.File("base.velmot"), SetupText(kBase));
    Write(dir.File("fails.csv"), "Text12\n0.5\n1E-5\n");  // the second run has a message
    std::filesystem::create_directory(dir.File("folder"));
    const std::vector<std::string> sweep = {
        "--sweep",   dir.File("base.velmot"), dir.File("fails.csv"), "--steps", "2000",
        "--log-dir", dir.File("logs")};
    const auto with = [&](const std::vector<std::string>& more) {
        std::vector<std::string> arguments = sweep;
        arguments.insert(arguments.end(), more.begin(), more.end());
        return Velmot(dir, arguments);
    };
    const Answer plain = with({});
    ASSERT_EQ(plain.status, 1) << plain.err;
    const std::string koi8 = dir.File("\xf4\xc1\xc2.csv");  // "Таб" in KOI8-R
    for (const std::string& out : {dir.File("table.csv"), koi8}) {
        const Answer a = with({"--out", out});
        EXPECT_EQ(a.status, 1) << a.err;
        EXPECT_EQ(a.err, plain.err);
        EXPECT_EQ(ReadFile(out), plain.out);
    }
    for (const std::string& out :
         {dir.File("folder"), dir.File("missing/table.csv"), std::string("/dev/full")}) {
        SCOPED_TRACE(out);
        std::vector<std::string> arguments = sweep;
        arguments.back() = dir.File("refused-logs");
        arguments.insert(arguments.end(), {"--out", out});
        const Answer refused = Velmot(dir, arguments);
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(refused.err, "Не удалось записать файл «" + out + "».\n");
        EXPECT_FALSE(std::filesystem::exists(dir.File("refused-logs")));
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.File("folder")));
    // Base, fails.csv, folder, logs, stdout, stderr and the two tables.
    using Entries = std::filesystem::directory_iterator;
    EXPECT_EQ(std::distance(Entries(dir.path()), Entries()), 8);
}

// A sweep stopped by a signal (Ctrl+C, kill, kill -9) while it writes --out leaves nothing beside
// the table's name, under no name, whether that name is UTF-8 or not: an old table stays as it
// was, and where there was none there is none.
TEST(SweepCommand, AStoppedSweepLeavesNothingBesideTheTable) {
    TempDir dir;
    namespace fs = std::filesystem;
    Write(dir.File("base.velmot"), SetupText(kBase));
    fs::create_directory(dir.File("out"));
    Write(dir.File("out/old.csv"), "an old table");
    const std::string koi8 = "\xF4\xC1\xC2.csv";  // "Таб" in KOI8-R
    for (const std::string& name : {std::string("old.csv"), std::string("new.csv"), koi8}) {
        for (const int signal : {SIGINT, SIGTERM, SIGKILL}) {
            SCOPED_TRACE(name + " " + std::to_string(signal));
            const std::string logs = dir.File("logs");
            fs::remove_all(logs);
            // Rows that never end while the test waits: the table is open once a row's log is
            // there, since no row runs before it.
            std::vector<std::string> arguments = {VELMOT_PROGRAM,
                                                  "--sweep",
                                                  dir.File("base.velmot"),
                                                  "--vary",
                                                  "Text13=1:2:1000",
                                                  "--steps",
                                                  "1000000000",
                                                  "--jobs",
                                                  "1",
                                                  "--log-dir",
                                                  logs,
                                                  "--out",
                                                  dir.File("out/" + name)};
            std::vector<std::string> env = testing::Environment();
            pid_t pid = -1;
            ASSERT_EQ(
                posix_spawn(&pid, VELMOT_PROGRAM, nullptr, nullptr,
                            testing::Pointers(arguments).data(), testing::Pointers(env).data()),
                0);
            int status = 0;
            bool ended = false;
            while (!fs::exists(logs + "/base-0001.dat") && !ended) {
                ended = ::waitpid(pid, &status, WNOHANG) == pid;
                ::usleep(1000);
            }
            ASSERT_FALSE(ended) << "the sweep ended before it ran a row";
            ::kill(pid, signal);
            ::waitpid(pid, &status, 0);
            EXPECT_TRUE(WIFSIGNALED(status)) << status;
            std::vector<std::string> left;
            for (const auto& entry : fs::directory_iterator(dir.File("out")))
                left.push_back(entry.path().filename().string());
            EXPECT_EQ(left, std::vector<std::string>{"old.csv"});
            EXPECT_EQ(ReadFile(dir.File("out/old.csv")), "an old table");
        }
    }
}

// A table that standard output could not take is no success: the rows still run and say what
// they say, and the sweep exits 2 saying so.
TEST(SweepCommand, ATableStandardOutputCannotTakeIsAFailure) {
    TempDir dir;
    Write(dir.File("base.velmot"), SetupText(kBase));
    Write(dir.File("fails.csv"), "Text12\n0.5\n1E-5\n");  // the second run has a message
    const testing::Answer a = testing::RunShell(
        "env -u DISPLAY -u WAYLAND_DISPLAY -u LANG -u LANGUAGE LC_ALL=C XDG_CONFIG_HOME=/dev/null "
        "'" +
        std::string(VELMOT_PROGRAM) + "' --sweep '" + dir.File("base.velmot") + "' '" +
        dir.File("fails.csv") + "' --steps 2000 --log-dir '" + dir.File("logs") +
        "' 2>&1 >/dev/full");
    EXPECT_EQ(a.status, 2);
    EXPECT_NE(a.out.find("прогон 2: шаг "), std::string::npos) << a.out;
    EXPECT_NE(a.out.find("Velmot: стандартный вывод не удалось записать"), std::string::npos)
        << a.out;
}

// A sweep holds the rows in flight, not the whole sweep: each row's line of the table goes out,
// and what the row held is freed, once every earlier row is done. Kept whole, a row cost about
// 5.4 kB (30 000 rows: about 180 MB); the program itself, rows in flight included, is about
// 25 MB, whatever the sweep's length, so 64 MB leaves room and still catches a sweep that makes
// every row's set-up before it runs them (over 80 MB). The table (1.4 MB) and the rows' outcomes
// (about 10 MB) are too small beside the program for this bound to see them kept.
TEST(SweepCommand, ALongSweepHoldsOnlyTheRowsInFlight) {
    TempDir dir;
    Write(dir.File("base.velmot"), SetupText(kBase));
    constexpr int kRows = 30000;
    const Answer a =
        Velmot(dir, {"--sweep", dir.File("base.velmot"), "--vary",
                     "Text13=0.5:1.5:" + std::to_string(kRows), "--steps", "0", "--jobs", "4",
                     "--log-dir", dir.File("logs"), "--out", dir.File("table.csv")});
    ASSERT_EQ(a.status, 0) << a.err;
    const std::string table = ReadFile(dir.File("table.csv"));
    const std::string lastRow = "\r\n" + std::to_string(kRows) + ",1.5,ok,";
    EXPECT_NE(table.find(lastRow), std::string::npos);
#if defined(__SANITIZE_ADDRESS__)
    // Under AddressSanitizer freed memory waits in its quarantine and every block carries its
    // shadow, so the peak says nothing of what the program holds: the plain build checks it.
#else
    EXPECT_LT(a.peakKb, 64 * 1024);
#endif
}

}  // namespace
}  // namespace velmot
