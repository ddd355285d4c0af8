#include "compare/compare_command.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "files/shell_word.h"
#include "setup/setup.h"
#include "support/run_program.h"
#include "support/setups.h"
#include "support/temp_dir.h"

namespace velmot {
namespace {

using testing::SpringSetup;
using testing::TempDir;

const char* const kHeader =
    "method,h [s],steps,evaluations,error [m],energy_error,order,rounding,wall_time [s],"
    "wall_time_spread [s],end_error [m],end_order,end_rounding,angular_momentum_error,"
    "wall_time_runs,wall_time_noisy,fitted_order,in_order_range,reference,reference_error [m]";

// The lines of a CSV before its header, and the rest.
struct Split {
    std::string comments, table;
};
Split SplitCsv(const std::string& csv) {
    std::size_t at = 0;
    while (csv.compare(at, 2, "# ") == 0) at = csv.find('\n', at) + 1;
    return {csv.substr(0, at), csv.substr(at)};
}

struct Output {
    int status;
    std::string out, err;
};

// Takes over the file and closes it, so it can be called once per stream. The rewind is needed
// because the command leaves the position at the end of its output, and C requires repositioning
// between writing and reading.
std::string Contents(std::FILE* file) {
    std::rewind(file);
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, n);
    std::fclose(file);
    return text;
}

CompareArguments Args(std::string file, std::string steps, std::string halvings = "",
                      std::string methods = "", std::string tolerance = "",
                      std::string periods = "") {
    CompareArguments a;
    a.file = std::move(file);
    a.steps = std::move(steps);
    a.halvings = std::move(halvings);
    a.methods = std::move(methods);
    a.tolerance = std::move(tolerance);
    a.periods = std::move(periods);
    return a;
}

Output RunCommand(const CompareArguments& arguments) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const int status = RunCompareCommand(arguments, out, err);
    // Closing a tmpfile also deletes it, so nothing is left behind.
    return {status, Contents(out), Contents(err)};
}

std::string WriteSetup(const TempDir& dir, const std::string& name, const velmot::Setup& setup) {
    const std::string path = dir.File(name);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the path is used.
    std::ofstream(path) << FormatSetup(setup);
    return path;
}

std::vector<std::vector<std::string>> Rows(const std::string& csv) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(SplitCsv(csv).table);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> cells;
        std::size_t start = 0;
        for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos;
             start = comma + 1)
            cells.push_back(line.substr(start, comma - start));
        cells.push_back(line.substr(start));
        rows.push_back(cells);
    }
    return rows;
}

TEST(CompareCommand, PrintsTheTableAsCsv) {
    TempDir dir;
    const std::string file = WriteSetup(dir, "spring.velmot", SpringSetup("0.1"));
    const Output o = RunCommand(Args(file, "63", "2", "rk4,euler"));
    EXPECT_EQ(o.status, 0);
    const auto rows = Rows(o.out);
    ASSERT_EQ(rows.size(), 1u + 2 * 3);
    // The set-up and the command that make the table again, the program's version, in comment
    // lines before the header, which names the units.
    const Split split = SplitCsv(o.out);
    std::string setup, rest;
    std::istringstream comments(split.comments);
    for (std::string line; std::getline(comments, line);) {
        if (line.rfind("# команда: ", 0) == 0 || line.rfind("# Velmot ", 0) == 0)
            rest += line + "\n";
        else
            setup += line.substr(2) + "\n";
    }
    EXPECT_EQ(setup, FormatSetup(SpringSetup("0.1")));
    EXPECT_EQ(rest.substr(0, rest.find('\n')),
              "# команда: velmot --compare " + ShellWord(file) +
                  " --steps 63 --halvings 2 --methods rk4,euler --tolerance 1e-06 --repetitions 3");
    EXPECT_EQ(split.table.substr(0, split.table.find('\n')), kHeader);
    // The methods in the order asked, each at h, h/2, h/4; the order empty on a method's
    // first row, log2 of the error ratio on the others.
    const char* methods[] = {"rk4", "rk4", "rk4", "euler", "euler", "euler"};
    const char* h[] = {"0.1", "0.05", "0.025", "0.1", "0.05", "0.025"};
    const char* steps[] = {"63", "126", "252", "63", "126", "252"};
    const char* evaluations[] = {"252", "504", "1008", "63", "126", "252"};
    for (int i = 0; i < 6; ++i) {
        const auto& row = rows[i + 1];
        SCOPED_TRACE(i);
        ASSERT_EQ(row.size(), 20u);
        EXPECT_EQ(row[18], "exact");  // the spring's errors are against its exact solution
        EXPECT_EQ(row[19], "");
        EXPECT_EQ(row[7], "0");
        EXPECT_GT(std::stod(row[8]), 0);  // the median of three timings
        EXPECT_GE(std::stod(row[9]), 0);  // their spread
        // Each timing as many runs as last 10 ms: more than one run of a few hundred steps.
        EXPECT_GT(std::stoll(row[14]), 1);
        // Marked as noise exactly where the spread is above a fifth of the median.
        EXPECT_EQ(row[15], std::stod(row[9]) > 0.2 * std::stod(row[8]) ? "1" : "0");
        EXPECT_LE(std::stod(row[10]), std::stod(row[4]));  // the error at the end
        EXPECT_EQ(row[13], "");                            // no angular momentum in one coordinate
        EXPECT_EQ(row[0], methods[i]);
        EXPECT_EQ(row[1], h[i]);
        EXPECT_EQ(row[2], steps[i]);
        EXPECT_EQ(row[3], evaluations[i]);
        EXPECT_GT(std::stod(row[4]), 0);
        EXPECT_GT(std::stod(row[5]), 0);
        if (i % 3 == 0)
            EXPECT_EQ(row[6], "");
        else
            EXPECT_NEAR(std::stod(row[6]), i < 3 ? 4 : 1, i < 3 ? 0.3 : 0.15);
        // RK4's orders agree (4.01, 4.01): its fit takes all three runs. Euler's do not (1.11,
        // 1.06) and its error at h is a third of the motion: no asymptotic range.
        if (i < 3)
            EXPECT_NEAR(std::stod(row[16]), 4, 0.02);
        else
            EXPECT_EQ(row[16], "");
        EXPECT_EQ(row[17], i < 3 ? "1" : "0");
    }
    EXPECT_NE(o.err.find("точного решения"), std::string::npos);
    // Standard error says each method's order and its range, or that there is none.
    EXPECT_NE(o.err.find("rk4: порядок 4.01 на h…h/4."), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("euler: асимптотического участка нет"), std::string::npos) << o.err;
}

TEST(CompareCommand, UsageErrorsBadFilesAndFailedRuns) {
    TempDir dir;
    const std::string spring = WriteSetup(dir, "spring.velmot", SpringSetup("0.1"));
    velmot::Setup badBox = SpringSetup("0.1");
    badBox.texts[Text16] = "abc";
    const std::string unstartable = WriteSetup(dir, "bad.velmot", badBox);
    velmot::Setup quadratic = SpringSetup("0.5");
    quadratic.restoringForce = Option11;
    const std::string blowsUp = WriteSetup(dir, "quadratic.velmot", quadratic);
    const std::string garbage = dir.File("garbage.velmot");
    std::ofstream(garbage) << "[Velmot]\nText99=1\n";
    velmot::Setup falling = SpringSetup("0.1");
    falling.restoringForce = Option8;
    const std::string noPeriod = WriteSetup(dir, "falling.velmot", falling);

    struct Case {
        CompareArguments arguments;
        int status;
        const char* said;  // in the messages
        bool table;
    };
    const Case cases[] = {
        {Args(spring, "x", "", "", ""), 2, "--steps", false},
        {Args(spring, "0", "", "", ""), 2, "--steps", false},
        {Args(spring, "10", "13", "", ""), 2, "от 0 до 12", false},
        {Args(spring, "10", "", "rk5", ""), 2, "rk5", false},
        {Args(spring, "10", "", "rk4,rk4", ""), 2, "дважды", false},
        {Args(spring, "10", "", "", "2"), 2, "--tolerance", false},
        {Args(spring, "10", "", "", "", "2"), 2, "один отрезок", false},
        {Args(spring, "", "", "", "", "0"), 2, "--periods", false},
        {Args(spring, "", "", "", "", "x"), 2, "--periods", false},
        {Args(noPeriod, ""), 2, "--steps N", false},
        {[&] {
             CompareArguments a = Args(spring, "10");
             a.repetitions = "0";
             return a;
         }(),
         2, "от 1 до 100", false},
        {Args(dir.File("missing.velmot"), "10", "", "", ""), 2, "missing.velmot", false},
        {Args(garbage, "10", "", "", ""), 2, "Text99", false},
        {Args(unstartable, "10", "", "", ""), 1, "Введите правильно данные", false},
        {Args(blowsUp, "2000", "1", "euler,verlet", ""), 1,
         "euler h=0.5: Ошибка решения уравнений (шаг 30, t = 15 с)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        const Output o = RunCommand(c.arguments);
        EXPECT_EQ(o.status, c.status);
        EXPECT_NE(o.err.find(c.said), std::string::npos) << o.err;
        EXPECT_EQ(o.out.empty(), !c.table);
    }
}

// Without a span the study takes two periods of the set-up; --periods gives another number.
TEST(CompareCommand, TheSpanIsInPeriodsWhereTheSetUpHasThem) {
    TempDir dir;
    const std::string file = WriteSetup(dir, "spring.velmot", SpringSetup("0.1"));
    struct Case {
        const char* periods;
        const char* steps;  // 2π s a period at h = 0.1 s
    };
    for (const Case& c : {Case{"", "126"}, Case{"1", "63"}, Case{"0.5", "31"}}) {
        SCOPED_TRACE(c.periods);
        const Output o = RunCommand(Args(file, "", "0", "rk4", "", c.periods));
        EXPECT_EQ(o.status, 0) << o.err;
        const auto rows = Rows(o.out);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[1][2], c.steps);
    }
}

// The command needs no display: it creates no application object.
TEST(CompareCommand, RunsWithoutADisplay) {
    TempDir dir;
    const std::string file = WriteSetup(dir, "spring.velmot", SpringSetup("0.1"));
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" +
                                std::string(VELMOT_EXECUTABLE) + "' --compare '" + file +
                                "' --steps 10 --halvings 1 --methods rk4 2>/dev/null";
    const testing::Answer answer = testing::RunShell(command);
    const std::string& out = answer.out;
    EXPECT_EQ(answer.status, 0);
    EXPECT_EQ(Rows(out).size(), 3u);
    EXPECT_EQ(SplitCsv(out).table.rfind(std::string(kHeader) + "\nrk4,0.1,10,40,", 0), 0u);
}

// A table that did not get out whole is no success: standard output on a full device, or cut
// mid-row by a file-size limit, exits 2 with a message, as --batch does.
TEST(CompareCommand, ATableThatCouldNotBeWrittenIsAFailure) {
    TempDir dir;
    const std::string file = WriteSetup(dir, "spring.velmot", SpringSetup("0.1"));
    const std::string cut = dir.File("cut.csv");
    const std::string run = "'" + std::string(VELMOT_EXECUTABLE) + "' --compare '" + file +
                            "' --steps 63 --halvings 4 --lang ru 2>&1";
    for (const std::string& command :
         {run + " > /dev/full", "ulimit -f 1; " + run + " > '" + cut + "'"}) {
        SCOPED_TRACE(command);
        const testing::Answer answer = testing::RunShell(command);
        const std::string& said = answer.out;
        EXPECT_EQ(answer.status, 2);
        EXPECT_NE(said.find("стандартный вывод не удалось записать"), std::string::npos) << said;
    }
}

}  // namespace
}  // namespace velmot
