// The same set-up played both ways: on the real window (its set-up load, Start, then its step
// handler tick after tick while its timer runs) and as a batch run. The log bytes, the texts of
// every box, the messages with their steps, the step at which the run stopped and the CSV (the
// window's export, the batch's written as it went) are the same.
#include <gtest/gtest.h>

#include <QLocale>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "batch/batch_pool.h"
#include "build_info.h"
#include "control/main_window.h"
#include "control/setup_apply.h"
#include "setup/setup_file.h"
#include "setup/user_locale.h"
#include "support/temp_dir.h"

namespace velmot {
namespace {

using testing::ReadFile;
using testing::TempDir;

using Keys = std::vector<std::pair<std::string, std::string>>;

// A set-up file: the section, the decimal separator of its texts, then the keys.
std::string SetupText(char separator, const Keys& keys) {
    // The separator is turned into a string first, since adding a bare char to a literal would
    // move the pointer instead of joining text.
    std::string text = "[Velmot]\nDecimalSeparator=" + std::string(1, separator) + "\n";
    for (const auto& [name, value] : keys) text += name + "=" + value + "\n";
    return text;
}

// The keys with some of them replaced or added.
Keys With(Keys keys, const Keys& changes) {
    // `keys` is a copy, so the shared base set stays as it was for the next case. A name already
    // present gets its new value in place; one that is absent goes at the end. With kSpring, a
    // change to Text3 rewrites its entry, while Check1 is not there and is appended.
    for (const auto& change : changes) {
        bool found = false;
        for (auto& key : keys)
            if (key.first == change.first) key.second = change.second, found = true;
        if (!found) keys.push_back(change);
    }
    return keys;
}

// A point on a spring, records every 10 steps, shown every third.
const Keys kSpring = {{"Coordinates", "Option1"},
                      {"ExternalForce", "Option6"},
                      {"RestoringForce", "Option9"},
                      {"Check2", "1"},
                      {"Text3", "1"},
                      {"Text4", "0.5"},
                      {"Text5", "0"},
                      {"Text6", "0"},
                      {"Text8", "1"},
                      {"Text11", "1"},
                      {"Text12", "0.5"},
                      {"Text13", "1"},
                      {"Text15", "3"},
                      {"Text16", "1"},
                      {"Text17", "10"},
                      {"Text18", "0.01"},
                      {"Text19", "0"},
                      {"Text22", "0.5"}};

// The calculator's hydrogen orbit n = 1, with "line" and records.
const Keys kHydrogen = {{"Coordinates", "Option2"},
                        {"ExternalForce", "Option6"},
                        {"RestoringForce", "Option10"},
                        {"Check2", "1"},
                        {"Check5", "1"},
                        {"Text3", "2.304E-28"},
                        {"Text4", "1576579.12327462"},
                        {"Text8", "1.01755155356081E-10"},
                        {"Text11", "5E-16"},
                        {"Text15", "5"},
                        {"Text16", "9.1095E-31"},
                        {"Text17", "20"},
                        {"Text18", "5E-19"},
                        {"Text20", "1.6E-19"},
                        {"Text22", "2E-19"}};

// The same texts as a comma locale writes them.
Keys InCommas(Keys keys) {
    // Only the values are changed, never the names: "1.6E-19" becomes "1,6E-19". The result has to
    // go to SetupText with ',' as the separator, so that the file declares what its texts use.
    for (auto& key : keys)
        for (char& c : key.second)
            if (c == '.') c = ',';
    return keys;
}

// What a case is about: the run goes through, or a message stops it (at Start, or at a step
// between the first and the last), or Start's message comes and the run goes on.
enum class Course { Through, StartFails, StopsMidway, HeaderFailsThenFirstRecord };

// The rows fill these fields by position, so a new field belongs at the end with a default, or
// else each row has to be changed.
struct Case {
    const char* name;
    bool commaLocale;  // the window and the batch run in a Russian locale
    // The whole text of the set-up file. Its decimal separator is independent of commaLocale, and
    // some rows make the two differ on purpose.
    std::string setup;
    // The most steps either way may take. A StopsMidway case needs it larger than the step at
    // which the run stops, or the test fails.
    std::uint64_t steps;
    Course course = Course::Through;
    // Both ways are given a log path that cannot be created.
    bool logUnwritable = false;
};

// The table is built on the first call and lives until the program ends, so the reference stays
// valid. A row's place in it gives the test its name.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"spring, RK4, records", false, SetupText('.', kSpring), 2000},
        {"quadratic law, Euler, sine force, Lorentz", false,
         SetupText('.', With(kSpring, {{"ExternalForce", "Option4"},
                                       {"RestoringForce", "Option11"},
                                       {"Check1", "1"},
                                       {"Check4", "1"},
                                       {"Text3", "2"},
                                       {"Text5", "1"},
                                       {"Text6", "-1"},
                                       {"Text8", "0.5"},
                                       {"Text13", "1.3"},
                                       {"Text15", "1"},
                                       {"Text17", "7"},
                                       {"Text18", "0.005"}})),
         1500},
        {"free motion under a cosine force, its preview, the chart wrapping", false,
         SetupText('.', With(kSpring, {{"ExternalForce", "Option5"},
                                       {"RestoringForce", "Option8"},
                                       {"Text4", "0"},
                                       {"Text5", "2"},
                                       {"Text8", "0"},
                                       {"Text11", "0.2"},
                                       {"Text13", "2"},
                                       {"Text15", "2"},
                                       {"Text17", "5"},
                                       {"Text18", "0.002"}})),
         3000},
        {"hydrogen orbit, Coulomb, RK4, line, records", false, SetupText('.', kHydrogen), 3000},
        {"moving proton, linear law, Euler, Lorentz", false,
         SetupText('.', With(kHydrogen, {{"RestoringForce", "Option9"},
                                         {"Check1", "1"},
                                         {"Check3", "1"},
                                         {"Check4", "1"},
                                         {"Text3", "0.001"},
                                         {"Text4", "3313"},
                                         {"Text8", "1E-10"},
                                         {"Text11", "1E-14"},
                                         {"Text18", "1E-16"},
                                         {"Text22", "1E-24"}})),
         2000},
        {"quadratic law in the plane, sine force, step limiter", false,
         SetupText('.', With(kHydrogen, {{"ExternalForce", "Option4"},
                                         {"RestoringForce", "Option11"},
                                         {"Check6", "1"},
                                         {"Text3", "1E10"},
                                         {"Text4", "104800"},
                                         {"Text5", "1"},
                                         {"Text6", "-11"},
                                         {"Text8", "1E-10"},
                                         {"Text11", "2E-16"},
                                         {"Text13", "1E15"},
                                         {"Text18", "5E-18"}})),
         2500},
        {"falling into the proton under the step limiter", false,
         SetupText(
             '.',
             With(kHydrogen,
                  {{"Check6", "1"}, {"Text4", "160000"}, {"Text8", "1E-10"}, {"Text15", "1"}})),
         3000},
        {"comma locale", true, SetupText(',', InCommas(kHydrogen)), 2000},
        {"comma locale, a set-up typed with full stops", true,
         SetupText('.', With(kSpring, {{"Text4", "1,000.5"}, {"Text22", "1E7"}})), 1000},
        {"full-stop locale, a set-up typed with commas", false, SetupText(',', InCommas(kHydrogen)),
         2000},
        {"a display failure mid-way: the point leaves what the plane can address", false,
         SetupText('.', With(kSpring, {{"Text8", "0.1"}, {"Text4", "1"}, {"Text12", "1E-5"}})),
         2000, Course::StopsMidway},
        {"a display failure mid-way on the chart: Euler's energy drift outgrows its scale", false,
         SetupText('.', With(kSpring, {{"Check1", "1"}, {"Text22", "1E-6"}})), 2000,
         Course::StopsMidway},
        {"a solve failure mid-way: faster than light in one coordinate", false,
         SetupText('.', {{"Coordinates", "Option1"},
                         {"ExternalForce", "Option6"},
                         {"RestoringForce", "Option8"},
                         {"Check2", "1"},
                         {"Check4", "1"},
                         {"Text5", "1"},
                         {"Text6", "0"},
                         {"Text8", "0"},
                         {"Text4", "0"},
                         {"Text11", "1E-12"},
                         {"Text12", "1E-3"},
                         {"Text15", "7"},
                         {"Text16", "1E-20"},
                         {"Text18", "1E-14"},
                         {"Text22", "1E-3"}}),
         2000, Course::StopsMidway},
        {"a log that cannot be written: Start says so and the run goes on to its first record",
         false, SetupText('.', kSpring), 100, Course::HeaderFailsThenFirstRecord, true},
        {"a Start that fails on a text that is no number", false,
         SetupText('.', With(kSpring, {{"Text3", "abc"}})), 100, Course::StartFails},
        {"a Start that fails on the plane's scale of 0", false,
         SetupText('.', With(kHydrogen, {{"Text8", "0"}})), 100, Course::StartFails},
    };
    return cases;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Without it a failing test would show the raw bytes of the struct instead of the row's name.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// What a run came to, either way.
struct Played {
    // The bytes of the log file as read back after the run.
    std::string log;
    std::string csv;    // empty when there was no run to export
    std::string boxes;  // TextN=text lines
    // Each message with the step during which it came; 0 stands for anything before the first
    // tick, such as a failure in Start.
    std::vector<std::pair<std::uint64_t, std::string>> messages;
    std::uint64_t steps = 0;
    // True if the run was cut off by the step limit rather than stopped by a message.
    bool running = false;
};

// A fixed date goes to both exports; taking the clock's time in each would let the two CSVs differ
// for no reason of the run.
constexpr char kDate[] = "2026-01-02T03:04:05+06:00";

Played PlayOnTheWindow(const std::string& setupPath, std::uint64_t steps,
                       const std::string& logPath) {
    Played played;
    MainWindow window(logPath);
    // The hook below reads this counter by reference, so a message gets the value current when it
    // comes, not the one at the time the hook was set.
    std::uint64_t step = 0;
    // Set before the set-up is loaded, so that messages from the load and from Start are collected
    // too. The text is copied because a string_view does not own its characters.
    window.messageHook = [&](std::string_view text) {
        played.messages.emplace_back(step, std::string(text));
    };
    EXPECT_TRUE(LoadSetup(ReadSetupFile(setupPath), setupPath, window, window.experiment()));
    window.Handle([&] { window.experiment().Start(); });
    // The timer's ticks come from the event loop, which never runs here: each step is the
    // timer's handler called directly, while the timer is on.
    while (step < steps && window.TimerEnabled()) {
        // Counted before the tick, so a message raised by the first tick carries 1 and not 0, and
        // a message that stops the run carries the same number as played.steps.
        ++step;
        window.Handle([&] { window.experiment().Tick(); });
    }
    // Read before the timer is stopped on the next line; afterwards a run that reached its limit
    // would look like one that ended by itself.
    played.running = window.TimerEnabled();
    window.timer().stop();
    played.steps = step;
    // The lines are compared as one string with those the batch gives, so the order of the boxes
    // and the "TextN=" form matter as much as the values.
    for (const Box box : WindowBoxes())
        played.boxes +=
            "Text" + std::to_string(int(box)) + "=" + std::string(window.GetText(box)) + "\n";
    played.log = ReadFile(logPath);
    // A run that never began has nothing to export and leaves csv empty, which the test expects of
    // the StartFails cases and of no others.
    if (window.record().started()) {
        window.record().WriteCsv(kVersion, kDate, [&played](std::string_view piece) {
            played.csv += piece;
            return true;
        });
    }
    return played;
}

Played PlayAsBatch(const std::string& setupPath, std::uint64_t steps, const std::string& logPath,
                   const std::string& csvPath) {
    const BatchJob job{setupPath, ReadSetupFile(setupPath), logPath, csvPath, kDate};
    // A default-constructed QLocale is the one last passed to QLocale::setDefault, so the caller
    // has to set the case's locale before this call.
    const BatchOutcome outcome = RunJob(job, steps, NumberLocaleOf(QLocale()));
    EXPECT_TRUE(outcome.loaded);
    Played played;
    // Rewritten as pairs of step and text, the form the window's hook collects, so that the two
    // lists can be compared directly.
    for (const StepMessage& m : outcome.messages) played.messages.push_back({m.step, m.text});
    played.boxes = outcome.boxes;
    played.steps = outcome.steps;
    // Here the flag is worked out from the outcome instead of read from a timer. 2000 of 2000
    // steps without a message gives true; a stop at step 12 of 100 gives false. The check on
    // messages also covers a failure on the very last step, where the count alone would say true.
    played.running = outcome.steps == steps && outcome.messages.empty();
    played.log = ReadFile(logPath);
    EXPECT_FALSE(outcome.csvFailed);
    // The CSV is read back from disk, while the window's is gathered in memory. After a failed
    // Start this has to come out empty to match.
    played.csv = ReadFile(csvPath);
    return played;
}

class BatchEquivalence : public ::testing::TestWithParam<Case> {
  protected:
    // The default locale belongs to the whole process, so a comma case would otherwise carry over
    // into later tests. GoogleTest calls TearDown even when an ASSERT has left the test body
    // early.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_P(BatchEquivalence, TheBatchRunIsTheWindowsRun) {
    const Case& c = GetParam();
    // Set before either run, and set explicitly for full-stop cases as well, so the locale of the
    // machine running the tests has no effect.
    QLocale::setDefault(c.commaLocale ? QLocale(QLocale::Russian, QLocale::Russia) : QLocale::c());
    TempDir dir;
    // Written in binary mode to keep the line ends as given. The stream is a temporary that closes
    // at the end of its statement, so the file is complete before it is read.
    const std::string setup = dir.File("case.velmot");
    { std::ofstream(setup, std::ios::binary) << c.setup; }
    // A folder that is a file: no user, root included, can create the log in it.
    std::ofstream(dir.File("file"), std::ios::binary) << "x";
    const std::string unwritable = dir.File("file") + "/Velmot.dat";

    // Both runs read the same set-up file but write separate logs, so neither can overwrite the
    // other's. They share a path only when no log can be created there.
    const Played window =
        PlayOnTheWindow(setup, c.steps, c.logUnwritable ? unwritable : dir.File("window.dat"));
    const Played batch =
        PlayAsBatch(setup, c.steps, c.logUnwritable ? unwritable : dir.File("batch.dat"),
                    dir.File("batch.csv"));

    // The case shows what it is about.
    switch (c.course) {
        case Course::Through:
            // front() is evaluated only when the expectation fails, which means there is a message
            // to show; on an empty list it is not reached.
            EXPECT_TRUE(window.messages.empty()) << window.messages.front().second;
            EXPECT_EQ(window.steps, c.steps);
            break;
        case Course::StartFails:
            // An ASSERT, not an EXPECT, because the next line indexes the list; with no message it
            // would read past the end.
            ASSERT_EQ(window.messages.size(), 1u);
            EXPECT_EQ(window.messages[0].first, 0u);
            EXPECT_EQ(window.steps, 0u);
            break;
        case Course::StopsMidway:
            ASSERT_EQ(window.messages.size(), 1u);
            // The bounds prove that the run really got under way and was then cut short, so the
            // case cannot quietly turn into a failed Start or a full run.
            EXPECT_GT(window.steps, 10u);
            EXPECT_LT(window.steps, c.steps);
            EXPECT_EQ(window.messages[0].first, window.steps);
            break;
        case Course::HeaderFailsThenFirstRecord:
            ASSERT_EQ(window.messages.size(), 2u);
            EXPECT_EQ(window.messages[0].first, 0u);
            // A record falls due at step 10, but the shown steps are 3, 6, 9 and 12, so the first
            // one at or after 10 is 12.
            EXPECT_EQ(window.messages[1].first, 12u);  // NCfile 10, shown every third step
            break;
    }

    // From here on the batch is held against the window. These are EXPECTs, so one failing test
    // reports each thing that differs and not just the first.
    EXPECT_EQ(batch.messages, window.messages);
    EXPECT_EQ(batch.steps, window.steps);
    EXPECT_EQ(batch.running, window.running);
    EXPECT_EQ(batch.boxes, window.boxes);
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both logs in full on a mismatch.
    // The sizes on the next line then tell whether one log is shorter or only its content differs.
    EXPECT_TRUE(batch.log == window.log) << "the logs differ";
    EXPECT_EQ(batch.log.size(), window.log.size());
    EXPECT_TRUE(batch.csv == window.csv) << "the CSVs differ";
    EXPECT_EQ(batch.csv.size(), window.csv.size());
    // A run was exported, with a row for each display step, unless Start failed.
    EXPECT_EQ(window.csv.empty(), c.course == Course::StartFails);
}

INSTANTIATE_TEST_SUITE_P(Cases, BatchEquivalence, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, and the rows' own names hold spaces and commas. The first
                             // row is case0; a row inserted in the middle renumbers those after
                             // it.
                             return "case" + std::to_string(info.index);
                         });

}  // namespace
}  // namespace velmot
