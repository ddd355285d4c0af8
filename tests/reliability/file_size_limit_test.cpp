// The program under a file-size limit (RLIMIT_FSIZE, as `ulimit -f` sets it). A write that
// reaches the limit raises SIGXFSZ, whose default action ends the process without a word; the
// program's start-up ignores it, so that the write fails with EFBIG and the run log's failure
// path answers: Start's message for a header that does not fit, the file message for a record,
// and the log keeps only whole lines. The runs below start as the program starts, in a child
// process with SIGXFSZ at its default, as a shell leaves it.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/process_setup.h"
#include "control/experiment.h"
#include "core/messages.h"
#include "support/temp_dir.h"
#include "support/test_panel.h"

namespace velmot {
namespace {

namespace fs = std::filesystem;

// How a child process ended, and the lines it reported.
struct Outcome {
    int status = 0;
    std::vector<std::string> lines;
};

// Runs body in a child that begins as the program does; body reports lines through report.
Outcome RunAsTheProgram(const std::function<void(const std::function<void(std::string)>&)>& body) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeEnds[0]);
        std::signal(SIGXFSZ, SIG_DFL);
        SetUpProcess();
        body([fd = pipeEnds[1]](std::string line) {
            line += '\n';
            if (::write(fd, line.data(), line.size()) < 0) ::_exit(3);
        });
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string out;
    char buffer[512];
    ssize_t n;
    while ((n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0) out.append(buffer, n);
    ::close(pipeEnds[0]);
    Outcome outcome;
    ::waitpid(pid, &outcome.status, 0);
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) outcome.lines.push_back(line);
    return outcome;
}

std::string Describe(int status) {
    if (WIFSIGNALED(status)) return "killed by " + std::string(strsignal(WTERMSIG(status)));
    return "exit status " + std::to_string(WEXITSTATUS(status));
}

// The soft limit; the hard one stays, so it can be raised again.
void LimitFileSize(rlim_t bytes) {
    rlimit limit;
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = std::min(bytes, limit.rlim_max);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

TEST(FileSizeLimit, StartAndRecordsAnswerWithTheirMessagesAndTheLogKeepsWholeLines) {
    testing::TempDir dir;
    const std::string path = dir.File("Velmot.dat");
    const Outcome outcome = RunAsTheProgram([&](const auto& report) {
        TestPanel panel;
        RunLog log(path);
        Experiment exp(panel, log);
        exp.Load();
        // The point moves, and a record falls on every third step (the text built at run time:
        // GCC 12 warns falsely of an overlap when a short literal is assigned here).
        const std::string three(1, '3');
        panel.SetText(Text4, three);
        panel.SetText(Text17, three);
        panel.Tick(Check2);
        auto steps = [&](int n) {
            for (int i = 0; i < n; ++i) exp.OneStep();
        };
        auto size = [&] { return static_cast<rlim_t>(fs::file_size(path)); };

        LimitFileSize(0);  // not even the header fits
        exp.Start();
        report("after the header: " + std::to_string(size()) + " bytes");
        LimitFileSize(RLIM_INFINITY);
        exp.Start();
        steps(3);               // a header and a record
        LimitFileSize(size());  // the next record begins at the limit
        steps(3);
        // After a failed record the next one is due three completed steps on.
        LimitFileSize(size() + 10);  // the next record is cut after ten bytes
        exp.Continue();
        steps(4);
        LimitFileSize(RLIM_INFINITY);
        exp.Continue();
        steps(4);
        for (const std::string& message : panel.messages) report(message);
        report(panel.timerEnabled ? "running" : "stopped");
    });

    ASSERT_TRUE(WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 0)
        << Describe(outcome.status);
    const std::vector<std::string> expected = {"after the header: 0 bytes", kInputMessage,
                                               kFileMessage, kFileMessage, "running"};
    EXPECT_EQ(outcome.lines, expected);
    // The second header and two records, every one whole.
    const std::string bytes = testing::ReadFile(path);
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = bytes.find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << "a cut line at the end: " << bytes.substr(at);
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    ASSERT_EQ(lines.size(), 3u) << bytes;
    EXPECT_EQ(lines[0].rfind("    P0= ", 0), 0u);
    EXPECT_EQ(lines[1].rfind("T2=  ", 0), 0u);
    EXPECT_EQ(lines[2].rfind("T2=  ", 0), 0u);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 3);
}

// Whether the process ignores the signal, by the mask the kernel shows for it; false while the
// process is not yet the program (between fork and exec).
bool IgnoresSignal(pid_t pid, const fs::path& program, int signal) {
    std::error_code ec;
    if (fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec) != program) return false;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("SigIgn:", 0) != 0) continue;
        const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
        return (mask >> (signal - 1) & 1) != 0;
    }
    return false;
}

// The built program itself, started under a limit of no bytes at all: it comes up, stays up
// and ignores the signal from its start-up on, and the one of a pipe whose reader has gone.
TEST(FileSizeLimit, TheProgramIgnoresTheSignalFromItsStartUp) {
    const fs::path program = fs::canonical(VELMOT_PROGRAM);
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        std::signal(SIGPIPE, SIG_DFL);
        LimitFileSize(0);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::execl(program.c_str(), "Velmot", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_GT(pid, 0);
    bool ignored = false, ended = false;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!ignored && !ended && std::chrono::steady_clock::now() < deadline) {
        ignored = IgnoresSignal(pid, program, SIGXFSZ) && IgnoresSignal(pid, program, SIGPIPE);
        ended = ::waitpid(pid, &status, WNOHANG) == pid;
        if (!ignored && !ended) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!ended) ended = ::waitpid(pid, &status, WNOHANG) == pid;
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    EXPECT_FALSE(ended) << "the program ended: " << Describe(status);
    EXPECT_TRUE(ignored);
}

}  // namespace
}  // namespace velmot
