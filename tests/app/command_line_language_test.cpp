// The answers without a window in the interface's language, on a Russian desktop: Russian as it
// is, English with --lang en; what scripts read (the boxes, the log, the CSV, the results
// table) is the same bytes in both.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "setup/setup.h"
#include "support/run_program.h"
#include "support/setups.h"
#include "support/temp_dir.h"

namespace velmot {
namespace {

using testing::Answer;
using testing::ReadFile;
using testing::TempDir;

constexpr char kRussianDesktop[] = "LANG=ru_RU.UTF-8";

Answer Velmot(const TempDir& dir, std::vector<std::string> arguments, bool english) {
    if (english) arguments.insert(arguments.begin(), {"--lang", "en"});
    return testing::RunProgram(dir, VELMOT_PROGRAM, std::move(arguments), kRussianDesktop);
}

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

bool HasCyrillic(const std::string& text) {
    // Cyrillic letters are 0xD0 or 0xD1 and one more byte in UTF-8.
    return text.find('\xD0') != std::string::npos || text.find('\xD1') != std::string::npos;
}

TEST(CommandLineLanguage, MistakesAndMessagesInTheInterfacesLanguage) {
    TempDir dir;
    const std::string spring = dir.File("spring.velmot"), bad = dir.File("bad.velmot");
    Write(spring, FormatSetup(testing::SpringSetup("0.1")));
    velmot::Setup badBox = testing::SpringSetup("0.1");
    badBox.texts[Text16] = "abc";
    Write(bad, FormatSetup(badBox));
    const std::string badOption = dir.File("bad-option.velmot");
    Write(badOption, "[Velmot]\nCoordinates=Option3\n");
    const std::string shortRow = dir.File("short.csv");  // one value for two keys
    Write(shortRow, "Text13,Text16\n1,1\n1\n");
    const struct {
        std::vector<std::string> arguments;
        std::string russian, english;
    } cases[] = {
        {{"--batch", "--steps", "5"},
         "Velmot: для --batch нужен хотя бы один файл установки.\nСправка: «Velmot --help».\n",
         "Velmot: --batch needs at least one set-up file.\nTry 'Velmot --help'.\n"},
        {{"--bogus"}, "Неизвестный параметр «bogus».", "Unknown option 'bogus'."},  // Qt's own
        {{"--sweep", spring, "--vary", "Text13=1:2", "--steps", "5"},
         "не подходит --vary Text13=1:2: ожидается KEY=FIRST:LAST:COUNT[:log].",
         "invalid --vary Text13=1:2: KEY=FIRST:LAST:COUNT[:log] was expected."},
        {{"--merge", spring},
         "Часть «" + spring + "» не прочитана: нет строки заголовка",
         "The part '" + spring + "' was not read: it has no header row of a results table.\n"},
        // A message the window shows too takes the command line's quotes, the file's value as well.
        {{"--batch", badOption, "--steps", "5"},
         "Установка «" + badOption +
             "» не загружена: строка 2: «Option3» — не вариант Coordinates (Option1 или "
             "Option2).\n",
         "The set-up '" + badOption +
             "' was not loaded: line 2: 'Option3' is not an option of Coordinates (Option1 or "
             "Option2).\n"},
        // A count of one reads as English does it too.
        {{"--sweep", spring, shortRow, "--steps", "5"},
         "short.csv», строка 3: значений 1, а ключей 2.\n",
         "short.csv', line 3: the number of values (1) does not match the number of keys (2).\n"},
        {{"--batch", bad, "--steps", "5"},
         "шаг 0: Введите правильно данные\n",
         "step 0: Enter the data correctly\n"},
        {{"--compare", spring, "--steps", "10", "--methods", "dopri5", "--tolerance", "1e-300"},
         "Шаг dopri5 стал меньше, чем различает точность чисел (шаг 1, t = 0 с)\n",
         "dopri5's step size fell below what the precision of the numbers can resolve (step 1, t "
         "= 0 s)\n"},
        {{"--compare", spring, "--steps", "2", "--methods", "rk4,rk4"},
         "Velmot --compare: метод «rk4» назван дважды.\n",
         "Velmot --compare: the method 'rk4' is named twice.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments[0] + " " + (c.arguments.size() > 1 ? c.arguments[1] : ""));
        const Answer russian = Velmot(dir, c.arguments, false);
        const Answer english = Velmot(dir, c.arguments, true);
        EXPECT_NE(russian.err.find(c.russian), std::string::npos) << russian.err;
        EXPECT_NE(english.err.find(c.english), std::string::npos) << english.err;
        EXPECT_EQ(HasCyrillic(english.err), false) << english.err;
        EXPECT_EQ(english.status, russian.status);
        EXPECT_EQ(english.out, russian.out);
    }
}

// The comparison's table without the columns of wall time, which differ from run to run.
std::string Untimed(const std::string& table) {
    // The comparison's table: comment lines, then a header whose wall_time columns vary from
    // run to run; those cells are left out of every row.
    std::vector<bool> timed;
    std::string kept;
    for (std::size_t at = 0; at < table.size();) {
        std::size_t end = table.find('\n', at);
        if (end == std::string::npos) end = table.size();
        const std::string line = table.substr(at, end - at);
        at = end + 1;
        if (line.rfind("# ", 0) == 0) {
            kept += line + "\n";
            continue;
        }
        std::vector<std::string> cells;
        for (std::size_t from = 0;;) {
            const std::size_t comma = line.find(',', from);
            cells.push_back(line.substr(from, comma - from));
            if (comma == std::string::npos) break;
            from = comma + 1;
        }
        if (timed.empty())
            for (const std::string& cell : cells) timed.push_back(cell.rfind("wall_time", 0) == 0);
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (i >= timed.size() || !timed[i]) kept += cells[i] + ",";
        kept += "\n";
    }
    return kept;
}

// A count says itself in the language's plural form: Russian has three (1 шаг, 2 шага, 5 шагов,
// 21 шаг), English two.
TEST(CommandLineLanguage, CountsTakeTheirPluralForm) {
    TempDir dir;
    const std::string spring = dir.File("spring.velmot");
    Write(spring, FormatSetup(testing::SpringSetup("0.1")));
    const struct {
        const char* steps;
        const char* russian;
        const char* english;
    } cases[] = {
        {"1", "(1 шаг h = 0.1 с)", "(1 step, h = 0.1 s)"},
        {"2", "(2 шага h = 0.1 с)", "(2 steps, h = 0.1 s)"},
        {"5", "(5 шагов h = 0.1 с)", "(5 steps, h = 0.1 s)"},
        {"12", "(12 шагов h = 0.1 с)", "(12 steps, h = 0.1 s)"},
        {"21", "(21 шаг h = 0.1 с)", "(21 steps, h = 0.1 s)"},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> arguments = {"--compare",  spring, "--steps",   c.steps,
                                                    "--halvings", "0",    "--methods", "rk4"};
        const Answer russian = Velmot(dir, arguments, false);
        const Answer english = Velmot(dir, arguments, true);
        EXPECT_NE(russian.err.find(c.russian), std::string::npos) << russian.err;
        EXPECT_NE(english.err.find(c.english), std::string::npos) << english.err;
        EXPECT_EQ(Untimed(english.out), Untimed(russian.out));  // the table
    }
}

TEST(CommandLineLanguage, TheHelpIsInTheInterfacesLanguage) {
    TempDir dir;
    const Answer russian = Velmot(dir, {"--help"}, false);
    const Answer english = Velmot(dir, {"--help"}, true);
    EXPECT_EQ(russian.out.rfind("Запуск: Velmot [OPTION]... [FILE]\n", 0), 0u) << russian.out;
    EXPECT_EQ(english.out.rfind("Usage: Velmot [OPTION]... [FILE]\n", 0), 0u) << english.out;
    EXPECT_NE(english.out.find("\n  --lang LANG "), std::string::npos);
    EXPECT_FALSE(HasCyrillic(english.out)) << english.out;
    // Without --lang, the desktop's language: English on an English desktop, Russian where none
    // is set.
    const Answer desktop = testing::RunProgram(dir, VELMOT_PROGRAM, {"--help"}, "LANG=en_US.UTF-8");
    EXPECT_EQ(desktop.out, english.out);
    const Answer none = testing::RunProgram(dir, VELMOT_PROGRAM, {"--help"}, "LC_ALL=C");
    EXPECT_EQ(none.out, russian.out);
}

// What scripts read does not change with the language: the boxes after a run (with the Russian
// locale's decimal comma in both), its log and CSV, a sweep's results table with a row's
// message in it.
TEST(CommandLineLanguage, WhatScriptsReadIsTheSameInBothLanguages) {
    TempDir dir;
    Write(dir.File("spring.velmot"), testing::kShownSpringFile);
    Write(dir.File("sweep.csv"), "Text16\r\n1\r\nabc\r\n");
    struct Run {
        Answer batch, sweep;
        std::string log, csv, table;
    };
    const auto run = [&dir](bool english) {
        const std::string tag = english ? "en" : "ru";
        Run r;
        r.batch = Velmot(dir,
                         {"--batch", dir.File("spring.velmot"), "--steps", "500", "--log",
                          dir.File(tag + ".dat"), "--csv", dir.File(tag + ".csv")},
                         english);
        r.sweep =
            Velmot(dir,
                   {"--sweep", dir.File("spring.velmot"), dir.File("sweep.csv"), "--steps", "50",
                    "--log-dir", dir.File(tag + "-logs"), "--out", dir.File(tag + "-table.csv")},
                   english);
        r.log = ReadFile(dir.File(tag + ".dat"));
        r.csv = ReadFile(dir.File(tag + ".csv"));
        // The moment of the export is the one line that may differ.
        const std::size_t date = r.csv.find("\r\n# дата: ");
        EXPECT_NE(date, std::string::npos);
        if (date != std::string::npos) r.csv.erase(date, r.csv.find("\r\n", date + 2) - date);
        r.table = ReadFile(dir.File(tag + "-table.csv"));
        return r;
    };
    const Run russian = run(false), english = run(true);
    EXPECT_EQ(russian.batch.status, 0) << russian.batch.err;
    // The boxes in the Russian locale, with its decimal comma.
    EXPECT_NE(russian.batch.out.find("\nText4=0,5\n"), std::string::npos) << russian.batch.out;
    EXPECT_EQ(english.batch.out, russian.batch.out);
    EXPECT_GT(russian.log.size(), 1000u);
    EXPECT_EQ(english.log, russian.log);
    EXPECT_GT(russian.csv.size(), 1000u);
    EXPECT_EQ(english.csv, russian.csv);
    EXPECT_EQ(russian.sweep.status, 1) << russian.sweep.err;
    EXPECT_NE(russian.table.find("Введите правильно данные"), std::string::npos);
    EXPECT_EQ(english.table, russian.table);
    EXPECT_NE(english.sweep.err.find("run 2: step 0: Enter the data correctly"), std::string::npos)
        << english.sweep.err;
}

// The help and the version that do not get out (standard output on a full device) are said in
// the interface's language and fail, as a batch run's boxes do.
TEST(CommandLineLanguage, AHelpThatCouldNotBeWrittenIsAFailure) {
    for (const char* option : {"--help", "--version"}) {
        for (const bool english : {false, true}) {
            // No remembered choice and no other language setting: the desktop's is Russian.
            const std::string command =
                "env -u LC_ALL -u LC_MESSAGES -u LANGUAGE "
                "XDG_CONFIG_HOME=/dev/null " +
                std::string(kRussianDesktop) + " '" + VELMOT_PROGRAM + "' " +
                (english ? "--lang en " : "") + option + " 2>&1 > /dev/full";
            SCOPED_TRACE(command);
            const testing::Answer answer = testing::RunShell(command);
            const std::string& said = answer.out;
            EXPECT_EQ(answer.status, 2);
            EXPECT_EQ(said, english ? "Velmot: standard output could not be written.\n"
                                    : "Velmot: стандартный вывод не удалось записать.\n");
        }
    }
}

// The window where there is no display (a terminal over ssh, a cluster node) is refused in
// the interface's language; the toolkit would abort the program.
TEST(CommandLineLanguage, TheWindowWithoutADisplayIsRefused) {
    TempDir dir;
    const std::string setup = dir.File("spring.velmot");
    Write(setup, FormatSetup(testing::SpringSetup("0.1")));
    for (const bool english : {false, true}) {
        const Answer answer = Velmot(dir, {setup}, english);
        EXPECT_EQ(answer.status, 2);
        EXPECT_EQ(answer.out, "");
        EXPECT_NE(answer.err.find(english ? "Velmot: the window needs a display"
                                          : "Velmot: для окна нужен экран"),
                  std::string::npos)
            << answer.err;
        EXPECT_EQ(HasCyrillic(answer.err), !english) << answer.err;
    }
}

}  // namespace
}  // namespace velmot
