// The program's --batch command, run as a user runs it: without a display, its answers read
// from standard output and standard error and its exit status.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>

#include <thread>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "batch/batch_pool.h"
#include "setup/setup_file.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

extern char** environ;

namespace velmot {
namespace {

using testing::ReadFile;
using testing::TempDir;

struct Answer {
    int status = -1;
    std::string out, err;
};

// The environment of a user without a display, in the C locale, with no settings.
std::vector<std::string> Environment() {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        for (const char* drop : {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=", "LC_", "LANG",
                                 "XDG_CONFIG_HOME="})
            if (entry.rfind(drop, 0) == 0) goto next;
        env.push_back(entry);
    next:;
    }
    env.push_back("LC_ALL=C");
    // No language chosen in the menu (no settings can be under /dev/null): the interface is the
    // desktop's, Russian in the C locale.
    env.push_back("XDG_CONFIG_HOME=/dev/null");
    return env;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (std::string& s : strings) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

// A started program, its output going to files in the test's folder.
struct Started {
    pid_t pid = -1;
    std::string out, err;
};

// Starts the program with the arguments; its output goes to the files <name>.out and
// <name>.err in the folder.
Started Start(const TempDir& dir, std::vector<std::string> arguments,
              const std::string& program = VELMOT_PROGRAM, const std::string& name = "std") {
    arguments.insert(arguments.begin(), program);
    std::vector<std::string> env = Environment();
    Started started{-1, dir.File(name + ".out"), dir.File(name + ".err")};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, started.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, started.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    if (posix_spawn(&started.pid, program.c_str(), &actions, nullptr, Pointers(arguments).data(),
                    Pointers(env).data()) != 0) {
        ADD_FAILURE() << "cannot start " << program;
        started.pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return started;
}

// Waits for the started program and gives its answer.
Answer Finish(const Started& started) {
    Answer answer;
    if (started.pid < 0) return answer;
    int status = 0;
    waitpid(started.pid, &status, 0);
    answer.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    answer.out = ReadFile(started.out);
    answer.err = ReadFile(started.err);
    return answer;
}

// Runs the program with the arguments and waits for its answer.
Answer Velmot(const TempDir& dir, std::vector<std::string> arguments,
              const std::string& program = VELMOT_PROGRAM) {
    return Finish(Start(dir, std::move(arguments), program));
}

void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A point on a spring, its keys changed or added as given.
std::string Spring(std::map<std::string, std::string> changes = {}) {
    std::map<std::string, std::string> keys = {{"Coordinates", "Option1"},
                                               {"RestoringForce", "Option9"},
                                               {"Check2", "1"},
                                               {"Text4", "0.5"},
                                               {"Text8", "1"},
                                               {"Text11", "1"},
                                               {"Text12", "0.5"},
                                               {"Text15", "3"},
                                               {"Text16", "1"},
                                               {"Text18", "0.01"},
                                               {"Text22", "0.5"}};
    for (const auto& [key, value] : changes) keys[key] = value;
    std::string text = "[Velmot]\nDecimalSeparator=.\n";
    for (const auto& [key, value] : keys) text += key + "=" + value + "\n";
    return text;
}
const std::string kSpring = Spring();
// The point leaves what the plane can address after some hundred steps.
const std::string kLeavesThePlane = Spring({{"Text12", "1E-5"}});
const std::string kStartFails = Spring({{"Text3", "abc"}});
// The display message, its four lines on one.
const std::string kDisplayLine =
    "Несовместимость параметров Быстрее всего получились слишком большие ускорения и "
    "следоватедьно скорости и координаты, что при заданных масштабах не позволяет вывести их на "
    "зкран";

// The run of a set-up in this process, with the locale the program takes from LC_ALL=C.
BatchOutcome InProcess(const TempDir& dir, const std::string& name, std::uint64_t steps,
                       const std::string& log) {
    return RunJob({name, ReadSetupFile(dir.File(name)), log}, steps, NumberLocale{".", ","});
}

TEST(BatchCommand, PrintsTheBoxesOfTheRunAndWritesItsLog) {
    TempDir dir;
    Write(dir.File("spring.velmot"), kSpring);
    const Answer a = Velmot(dir, {"--batch", dir.File("spring.velmot"), "--steps", "1000", "--log",
                                  dir.File("run.dat")});
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(a.err, "");  // no message, and no progress bar off a terminal

    const BatchOutcome expected = InProcess(dir, "spring.velmot", 1000, dir.File("expected.dat"));
    ASSERT_TRUE(expected.messages.empty());
    EXPECT_EQ(a.out, expected.boxes);
    EXPECT_EQ(ReadFile(dir.File("run.dat")), ReadFile(dir.File("expected.dat")));
    // Every box of the window, in the order of their numbers.
    EXPECT_EQ(a.out.substr(0, 16), "Text1=1\nText2=2\n");
    EXPECT_NE(a.out.find("\nText22=0.5\nText31="), std::string::npos);
    EXPECT_EQ(std::count(a.out.begin(), a.out.end(), '\n'), 32);
}

TEST(BatchCommand, SaysEachMessageWithItsStepOnOneLine) {
    TempDir dir;
    Write(dir.File("far.velmot"), kLeavesThePlane);
    Write(dir.File("bad.velmot"), kStartFails);
    const BatchOutcome far = InProcess(dir, "far.velmot", 5000, dir.File("x.dat"));
    ASSERT_EQ(far.messages.size(), 1u);

    const Answer a = Velmot(
        dir, {"--batch", dir.File("far.velmot"), "--steps", "5000", "--log", dir.File("far.dat")});
    EXPECT_EQ(a.status, 1);
    EXPECT_EQ(a.err, "шаг " + std::to_string(far.messages[0].step) + ": " + kDisplayLine + "\n");
    EXPECT_EQ(a.out, far.boxes);

    const Answer b = Velmot(
        dir, {"--batch", dir.File("bad.velmot"), "--steps", "10", "--log", dir.File("bad.dat")});
    EXPECT_EQ(b.status, 1);
    EXPECT_EQ(b.err, "шаг 0: Введите правильно данные\n");
}

TEST(BatchCommand, RefusesWhatCannotRun) {
    TempDir dir;
    Write(dir.File("a.velmot"), kSpring);
    Write(dir.File("garbage.velmot"), "[Velmot]\nText9=1\n");
    const std::string a = dir.File("a.velmot");
    std::filesystem::create_directory(dir.File("logs"));
    Write(dir.File("logs/a.dat"), kSpring);
    Write(dir.File("x.dat"), "");
    struct Refusal {
        std::vector<std::string> arguments;
        const char* said;  // a part of what standard error says
    };
    const Refusal refusals[] = {
        {{"--batch", a}, "--steps"},
        {{"--batch", a, "--steps", "ten"}, "--steps"},
        {{"--batch", a, "--steps", "-5"}, "--steps"},
        {{"--batch", a, "--steps", "99999999999999999999"}, "--steps"},
        {{"--batch", "--steps", "5"}, "файл установки"},
        {{"--batch", a, a, "--steps", "5", "--log-dir", dir.File("logs")}, "в один журнал"},
        {{"--batch", a, dir.File("garbage.velmot"), "--steps", "5", "--log", "x"}, "--log"},
        {{"--batch", a, "--steps", "5", "--log", "x", "--log-dir", "y"}, "--log-dir"},
        {{"--batch", a, "--steps", "5", "--jobs", "0"}, "--jobs — целое число от 1 до 4096."},
        {{"--batch", a, "--steps", "5", "--jobs", "4097"}, "--jobs — целое число от 1 до 4096."},
        {{"--batch", a, dir.File("garbage.velmot"), "--steps", "5", "--csv", "x.csv"}, "--csv"},
        {{a, "--jobs", "2"}, "--jobs — параметр --batch"},
        {{"--batch", dir.File("garbage.velmot"), "--steps", "5", "--log", "x"}, "строка 2"},
        {{"--batch", dir.File("missing.velmot"), "--steps", "5", "--log", "x"},
         "не удаётся прочитать"},
        // Outputs that would overwrite a set-up, or each other.
        {{"--batch", a, "--steps", "5", "--csv", a}, "--csv указывает на файл установки"},
        {{"--batch", a, "--steps", "5", "--log", dir.File("./a.velmot")}, "— это файл установки"},
        {{"--batch", dir.File("logs/a.dat"), "--steps", "5", "--log-dir", dir.File("logs")},
         "— это файл установки"},
        {{"--batch", a, "--steps", "5", "--log", dir.File("x.dat"), "--csv", dir.File("x.dat")},
         "--csv указывает на журнал"},
        {{"--batch", a, "--steps", "5", "--log", dir.File("new.dat"), "--csv",
          dir.File("logs/../new.dat")},
         "--csv указывает на журнал"},
        // A picture drawn last over the log, the CSV or the other picture.
        {{"--batch", a, "--steps", "5", "--log", dir.File("x.dat"), "--plot", "t:x", "--png",
          dir.File("x.dat")},
         "--png указывает на журнал"},
        {{"--batch", a, "--steps", "5", "--log", dir.File("x.dat"), "--plot", "t:x", "--svg",
          dir.File("./x.dat")},
         "--svg указывает на журнал"},
        {{"--batch", a, "--steps", "5", "--log", dir.File("y.dat"), "--csv", dir.File("p"), "--plot",
          "t:x", "--png", dir.File("p")},
         "--csv и --png указывают на один файл"},
        {{"--batch", a, "--steps", "5", "--log", dir.File("y.dat"), "--plot", "t:x", "--png",
          dir.File("p"), "--svg", dir.File("p")},
         "--png и --svg указывают на один файл"},
    };
    for (const Refusal& r : refusals) {
        const Answer answer = Velmot(dir, r.arguments);
        EXPECT_EQ(answer.status, 2) << r.said;
        EXPECT_NE(answer.err.find(r.said), std::string::npos) << answer.err;
        EXPECT_EQ(answer.out, "") << r.said;
    }
    EXPECT_EQ(ReadFile(a), kSpring);
    EXPECT_EQ(ReadFile(dir.File("logs/a.dat")), kSpring);
    EXPECT_EQ(ReadFile(dir.File("x.dat")), "");
}

// The line before a set-up's boxes.
std::string Header(const TempDir& dir, const char* file) {
    std::string line(1, '[');
    line += dir.File(file);
    line += "]\n";
    return line;
}

TEST(BatchCommand, RunsSeveralSetUpsAtOnceEachWithItsLog) {
    TempDir dir;
    Write(dir.File("spring.velmot"), kSpring);
    Write(dir.File("far.velmot"), kLeavesThePlane);
    Write(dir.File("broken.velmot"), "[Velmot]\nCheck1=2\n");
    std::filesystem::create_directory(dir.File("logs"));
    // Listed out of alphabetical order, run two at a time.
    const Answer a = Velmot(dir, {"--batch", dir.File("spring.velmot"), dir.File("far.velmot"),
                                  "--steps", "5000", "--log-dir", dir.File("logs"), "--jobs", "2"});
    const BatchOutcome spring = InProcess(dir, "spring.velmot", 5000, dir.File("spring.dat"));
    const BatchOutcome far = InProcess(dir, "far.velmot", 5000, dir.File("far.dat"));
    EXPECT_EQ(a.status, 1);  // the higher of 0 and 1
    EXPECT_EQ(a.out,
              Header(dir, "spring.velmot") + spring.boxes + Header(dir, "far.velmot") + far.boxes);
    EXPECT_EQ(a.err, dir.File("far.velmot") + ": шаг " + std::to_string(far.messages[0].step) +
                         ": " + kDisplayLine + "\n");
    EXPECT_EQ(ReadFile(dir.File("logs/spring.dat")), ReadFile(dir.File("spring.dat")));
    EXPECT_EQ(ReadFile(dir.File("logs/far.dat")), ReadFile(dir.File("far.dat")));

    // A set-up that cannot be loaded says so and gives 2; the others run all the same. The log
    // folder is made when missing.
    const Answer b = Velmot(dir, {"--batch", dir.File("broken.velmot"), dir.File("spring.velmot"),
                                  "--steps", "5000", "--log-dir", dir.File("new/logs")});
    EXPECT_EQ(b.status, 2);
    EXPECT_EQ(b.out, Header(dir, "broken.velmot") + Header(dir, "spring.velmot") + spring.boxes);
    EXPECT_NE(b.err.find("строка 2"), std::string::npos) << b.err;
    EXPECT_EQ(std::count(b.err.begin(), b.err.end(), '\n'), 1) << b.err;
    EXPECT_EQ(ReadFile(dir.File("new/logs/spring.dat")), ReadFile(dir.File("spring.dat")));
}

// Without --jobs the runs go on one thread a core the program may run on, not one a core of the
// machine: started on one core (taskset -c N, a Slurm job of one CPU) the program has as many
// threads as with --jobs 1, on two as many as with --jobs 2. A sweep's rows share them alike.
TEST(BatchCommand, WithoutJobsRunsOnAThreadACoreItMayRunOn) {
    cpu_set_t mask;
    ASSERT_EQ(sched_getaffinity(0, sizeof mask, &mask), 0);
    std::vector<int> cores;
    for (int cpu = 0; cpu < CPU_SETSIZE && cores.size() < 2; ++cpu)
        if (CPU_ISSET(cpu, &mask)) cores.push_back(cpu);
    TempDir dir;
    for (const char* name : {"a.velmot", "b.velmot", "c.velmot"}) Write(dir.File(name), kSpring);
    // Runs long enough for the threads of all three to be seen while they go.
    const std::vector<std::vector<std::string>> commands = {
        {"--batch", dir.File("a.velmot"), dir.File("b.velmot"), dir.File("c.velmot"), "--steps",
         "300000", "--log-dir", dir.File("logs")},
        {"--sweep", dir.File("a.velmot"), "--vary", "Text13=0.5:1.5:3", "--steps", "300000",
         "--log-dir", dir.File("rows"), "--out", dir.File("table.csv")},
    };
    for (const std::vector<std::string>& command : commands) {
        for (std::size_t n = 1; n <= cores.size(); ++n) {
            SCOPED_TRACE(command[0] + " on " + std::to_string(n) + " core(s)");
            const std::vector<int> some(cores.begin(), cores.begin() + n);
            std::vector<std::string> jobs = command;
            jobs.insert(jobs.end(), {"--jobs", std::to_string(n)});
            const int asked = testing::PeakThreadsOnCores(VELMOT_PROGRAM, jobs, some);
            ASSERT_GT(asked, 0);
            EXPECT_EQ(testing::PeakThreadsOnCores(VELMOT_PROGRAM, command, some), asked);
        }
    }
}

// The folders --log-dir makes have the usual permissions (0777 less the umask), as mkdir -p gives
// them; only the user's state folder is private.
TEST(BatchCommand, TheLogFoldersItMakesHaveTheUsualPermissions) {
    TempDir dir;
    Write(dir.File("spring.velmot"), kSpring);
    const mode_t mask = ::umask(022);
    const Answer a = Velmot(dir, {"--batch", dir.File("spring.velmot"), "--steps", "10",
                                  "--log-dir", dir.File("new/logs")});
    ::umask(mask);
    EXPECT_EQ(a.status, 0) << a.err;
    for (const char* folder : {"new", "new/logs"}) {
        struct stat st {};
        ASSERT_EQ(::stat(dir.File(folder).c_str(), &st), 0) << folder;
        EXPECT_EQ(st.st_mode & 07777, 0755u) << folder;
    }
    EXPECT_TRUE(std::filesystem::exists(dir.File("new/logs/spring.dat")));
}

// A file's name is shown on one line whatever it holds: in the line [FILE], before each of its
// messages and in a message that it cannot be loaded, a backslash is "\\" and a control character
// "\n", "\r", "\t" or "\xHH"; every other byte stays as given.
TEST(BatchCommand, EveryAnswerStaysOnItsLineWhateverTheFileName) {
    TempDir dir;
    Write(dir.File("far\nplane.velmot"), kLeavesThePlane);
    Write(dir.File("spring\\1\t\x01.velmot"), kSpring);
    Write(dir.File("broken\r\n.velmot"), "[Velmot]\nCheck1=2\n");
    const BatchOutcome far = InProcess(dir, "far\nplane.velmot", 5000, dir.File("far.dat"));
    const BatchOutcome spring =
        InProcess(dir, "spring\\1\t\x01.velmot", 5000, dir.File("spring.dat"));
    ASSERT_EQ(far.messages.size(), 1u);
    const Answer a = Velmot(dir, {"--batch", dir.File("far\nplane.velmot"),
                                  dir.File("spring\\1\t\x01.velmot"), dir.File("broken\r\n.velmot"),
                                  "--steps", "5000", "--log-dir", dir.File("logs")});
    EXPECT_EQ(a.status, 2);
    EXPECT_EQ(a.out, Header(dir, "far\\nplane.velmot") + far.boxes +
                         Header(dir, "spring\\\\1\\t\\x01.velmot") + spring.boxes +
                         Header(dir, "broken\\r\\n.velmot"));
    const std::string farLine = dir.File("far\\nplane.velmot") + ": шаг " +
                                std::to_string(far.messages[0].step) + ": " + kDisplayLine + "\n";
    ASSERT_EQ(a.err.substr(0, farLine.size()), farLine);
    const std::string broken = a.err.substr(farLine.size());
    EXPECT_EQ(std::count(broken.begin(), broken.end(), '\n'), 1) << broken;
    EXPECT_NE(broken.find("«" + dir.File("broken\\r\\n.velmot") + "»"), std::string::npos)
        << broken;
}

TEST(BatchCommand, WritesTheRunsCsv) {
    TempDir dir;
    Write(dir.File("spring.velmot"), kSpring);
    const Answer a = Velmot(dir, {"--batch", dir.File("spring.velmot"), "--steps", "1000", "--log",
                                  dir.File("run.dat"), "--csv", dir.File("run.csv")});
    EXPECT_EQ(a.status, 0) << a.err;
    const std::string csv = ReadFile(dir.File("run.csv"));
    // The set-up, the method, the version and the date as comments, the header, and a row for
    // each display step (every third of 1000).
    EXPECT_EQ(csv.rfind("# ; ", 0), 0u) << csv.substr(0, 200);
    EXPECT_NE(csv.find("\r\n# [Velmot]\r\n"), std::string::npos);
    EXPECT_NE(csv.find("\r\n# метод: RK4\r\n# Velmot "), std::string::npos);
    const std::size_t header = csv.find("\r\nT [s],Xe [m],VXe [m/s],");
    ASSERT_NE(header, std::string::npos);
    EXPECT_EQ(std::count(csv.begin() + header + 2, csv.end(), '\n'), 1 + 1000 / 3);

    // A CSV that cannot be made is said, and gives 2; the run and its answers are whole.
    Write(dir.File("file"), "x");
    const Answer b = Velmot(dir, {"--batch", dir.File("spring.velmot"), "--steps", "1000", "--log",
                                  dir.File("run2.dat"), "--csv", dir.File("file/run.csv")});
    EXPECT_EQ(b.status, 2);
    EXPECT_EQ(b.err, "Не удалось записать файл «" + dir.File("file/run.csv") + "».\n");
    EXPECT_EQ(b.out, a.out);
    EXPECT_EQ(ReadFile(dir.File("run2.dat")), ReadFile(dir.File("run.dat")));
}

// A CSV on a disk that fills up (a file-size limit here) ends on a whole row: what is there is
// the CSV of the run up to that row, and the run says that the file could not be written.
TEST(BatchCommand, ACsvThatFillsUpEndsOnAWholeRow) {
    TempDir dir;
    Write(dir.File("spring.velmot"), Spring({{"Check2", "0"}}));  // the log: its header alone
    const std::vector<std::string> run = {"--batch", dir.File("spring.velmot"), "--steps", "30000"};
    auto with = [&run](std::vector<std::string> more) {
        more.insert(more.begin(), run.begin(), run.end());
        return more;
    };
    const Answer whole =
        Velmot(dir, with({"--log", dir.File("whole.dat"), "--csv", dir.File("whole.csv")}));
    ASSERT_EQ(whole.status, 0) << whole.err;
    const std::string csv = ReadFile(dir.File("whole.csv"));
    constexpr rlim_t kLimit = 150000;
    ASSERT_GT(csv.size(), 2 * kLimit);

    // The limit holds for the program started now; the test itself writes nothing meanwhile.
    rlimit saved;
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limited = saved;
    limited.rlim_cur = std::min(kLimit, saved.rlim_max);
    ::setrlimit(RLIMIT_FSIZE, &limited);
    const Started started =
        Start(dir, with({"--log", dir.File("cut.dat"), "--csv", dir.File("cut.csv")}));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    const Answer cut = Finish(started);
    EXPECT_EQ(cut.status, 2);
    EXPECT_EQ(cut.err, "Не удалось записать файл «" + dir.File("cut.csv") + "».\n");
    EXPECT_EQ(cut.out, whole.out);  // the run went on whole
    const std::string part = ReadFile(dir.File("cut.csv"));
    EXPECT_GT(part.size(), csv.find("\r\nT [s],"));  // it holds rows
    EXPECT_LT(part.size(), kLimit);
    // The two runs may have started in different seconds: their date lines aside.
    auto undated = [](std::string text) {
        const std::size_t at = text.find("\r\n# дата: ");
        if (at != std::string::npos) text.erase(at, text.find("\r\n", at + 2) - at);
        return text;
    };
    EXPECT_EQ(undated(part), undated(csv).substr(0, undated(part).size()));
    EXPECT_EQ(part.substr(part.size() - 2), "\r\n");
}

// A CSV piped into a program that stops reading: the run goes on and says so, as for a full disk.
TEST(BatchCommand, ACsvWhoseReaderGoesAwayIsSaidAndTheRunGoesOn) {
    TempDir dir;
    Write(dir.File("spring.velmot"), kSpring);
    const std::string fifo = dir.File("run.csv");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    std::thread head([reader] {
        // Takes the first bytes, then goes away.
        char buffer[100];
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (::read(reader, buffer, sizeof buffer) <= 0 &&
               std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ::close(reader);
    });
    const Answer a = Velmot(dir, {"--batch", dir.File("spring.velmot"), "--steps", "100000",
                                  "--log", dir.File("run.dat"), "--csv", fifo});
    head.join();
    const BatchOutcome alone = InProcess(dir, "spring.velmot", 100000, dir.File("alone.dat"));
    EXPECT_EQ(a.status, 2);
    EXPECT_EQ(a.err, "Не удалось записать файл «" + fifo + "».\n");
    EXPECT_EQ(a.out, alone.boxes);
}

// The lines of a log (each ended by CR LF), sorted, and whether anything followed the last.
std::vector<std::string> SortedLines(const std::string& log, bool& cut) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t end; (end = log.find("\r\n", from)) != std::string::npos; from = end + 2)
        lines.push_back(log.substr(from, end - from));
    cut = from != log.size();
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Two runs appending to one log at once, a record every step: the log holds the lines of each
// run, whole, and nothing else; no empty line where one writer saw the other's line half
// written and ended it.
TEST(BatchCommand, TwoRunsAppendingToOneLogLeaveOnlyTheirWholeLines) {
    TempDir dir;
    Write(dir.File("spring.velmot"), Spring({{"Text15", "1"}, {"Text17", "1"}}));
    const std::string steps = "50000";
    std::vector<Started> runs;
    for (const char* name : {"first", "second"})
        runs.push_back(Start(dir,
                             {"--batch", dir.File("spring.velmot"), "--steps", steps, "--log",
                              dir.File("shared.dat")},
                             VELMOT_PROGRAM, name));
    for (const Started& run : runs) {
        const Answer a = Finish(run);
        EXPECT_EQ(a.status, 0) << a.err;
    }
    InProcess(dir, "spring.velmot", 50000, dir.File("alone.dat"));
    bool cut = false;
    std::vector<std::string> alone = SortedLines(ReadFile(dir.File("alone.dat")), cut);
    ASSERT_EQ(alone.size(), 50001u);  // the header and a record every step
    std::vector<std::string> twice;
    for (const std::string& line : alone) twice.insert(twice.end(), 2, line);
    const std::vector<std::string> shared = SortedLines(ReadFile(dir.File("shared.dat")), cut);
    EXPECT_FALSE(cut);
    EXPECT_EQ(std::count(shared.begin(), shared.end(), ""), 0);
    EXPECT_EQ(shared.size(), twice.size());
    EXPECT_TRUE(shared == twice);
}

TEST(BatchCommand, TheLogGoesWhereTheWindowsWouldGo) {
    // A copy of the program in a folder of its own writes its log beside itself.
    TempDir dir;
    const std::string program = dir.File("Velmot");
    std::filesystem::copy_file(VELMOT_PROGRAM, program);
    Write(dir.File("spring.velmot"), kSpring);
    const Answer a = Velmot(dir, {"--batch", dir.File("spring.velmot"), "--steps", "30"}, program);
    EXPECT_EQ(a.status, 0) << a.err;
    InProcess(dir, "spring.velmot", 30, dir.File("expected.dat"));
    EXPECT_EQ(ReadFile(dir.File("Velmot.dat")), ReadFile(dir.File("expected.dat")));
}

// The bar is drawn while a run goes on and between the answers of two set-ups; the second needs
// no run long enough to be caught by the clock, so the test holds on a fast machine as well.
TEST(BatchCommand, ShowsProgressOnATerminalOnly) {
    TempDir dir;
    Write(dir.File("spring.velmot"), Spring({{"Text15", "1000"}}));
    Write(dir.File("second.velmot"), Spring({{"Text15", "1000"}}));
    std::vector<std::string> arguments = {VELMOT_PROGRAM,
                                          "--batch",
                                          dir.File("spring.velmot"),
                                          dir.File("second.velmot"),
                                          "--steps",
                                          "1000",
                                          "--log-dir",
                                          dir.File("logs")};
    std::vector<std::string> env = Environment();
    int terminal;
    const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Only standard error stays on the terminal.
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        execve(VELMOT_PROGRAM, Pointers(arguments).data(), Pointers(env).data());
        _exit(127);
    }
    std::string seen;
    char buffer[4096];
    for (;;) {
        pollfd ready{terminal, POLLIN, 0};
        if (poll(&ready, 1, 30000) <= 0) break;
        const ssize_t n = read(terminal, buffer, sizeof buffer);
        if (n <= 0) break;
        seen.append(buffer, static_cast<std::size_t>(n));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    close(terminal);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_NE(seen.find(" из 2000"), std::string::npos) << seen;
    EXPECT_NE(seen.find("шаг/с"), std::string::npos) << seen;
    EXPECT_NE(seen.find("осталось "), std::string::npos) << seen;
    // The bar is taken off the line at the end.
    EXPECT_EQ(seen.substr(seen.size() - 4), "\r\033[K");
}

}  // namespace
}  // namespace velmot
