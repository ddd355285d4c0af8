#pragma once
// Starting the program as a user starts it: without a display, in the C locale, its answers read
// from standard output and standard error (through files in a test's folder) and its exit
// status.
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

extern char** environ;

namespace velmot::testing {

struct Answer {
    int status = -1;
    std::string out, err;
    long peakKb = 0;  // the largest resident set the program had, in KiB
};

// The environment of a user without a display, in the C locale (or the one given, such as
// "LANG=ru_RU.UTF-8"), with no settings.
inline std::vector<std::string> Environment(const std::string& locale = "LC_ALL=C") {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        bool dropped = false;
        for (const char* drop : {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=", "LC_", "LANG",
                                 "XDG_CONFIG_HOME="})
            dropped = dropped || entry.rfind(drop, 0) == 0;
        if (!dropped) env.push_back(entry);
    }
    env.push_back(locale);
    // No language chosen in the menu (no settings can be under /dev/null): the interface is the
    // desktop's, Russian in the C locale.
    env.push_back("XDG_CONFIG_HOME=/dev/null");
    return env;
}

inline std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (std::string& s : strings) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

// Runs the program with the arguments; its output goes through files in the folder.
inline Answer RunProgram(const TempDir& dir, const std::string& program,
                         std::vector<std::string> arguments,
                         const std::string& locale = "LC_ALL=C") {
    arguments.insert(arguments.begin(), program);
    std::vector<std::string> env = Environment(locale);
    const std::string out = dir.File("stdout"), err = dir.File("stderr");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid;
    Answer answer;
    const int started = posix_spawn(&pid, program.c_str(), &actions, nullptr,
                                    Pointers(arguments).data(), Pointers(env).data());
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) {
        ADD_FAILURE() << "cannot start " << program;
        return answer;
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    answer.peakKb = usage.ru_maxrss;
    answer.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    answer.out = ReadFile(out);
    answer.err = ReadFile(err);
    return answer;
}

// The threads the process has now, from its status in /proc; 0 once it is gone.
inline int ThreadsOf(pid_t pid) {
    const std::string status = ReadFile("/proc/" + std::to_string(pid) + "/status");
    const std::size_t at = status.find("\nThreads:");
    return at == std::string::npos ? 0 : std::atoi(status.c_str() + at + 10);
}

// Runs the program, its output thrown away, on the cores given only (its affinity mask, as
// taskset or a Slurm job sets it), and gives the most threads it had at once, looked at every
// millisecond while it ran; -1 when it could not be started or did not end with status 0.
inline int PeakThreadsOnCores(const std::string& program, std::vector<std::string> arguments,
                              const std::vector<int>& cores) {
    arguments.insert(arguments.begin(), program);
    std::vector<std::string> env = Environment();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The child takes the mask of the thread that starts it.
    cpu_set_t mine, some;
    sched_getaffinity(0, sizeof mine, &mine);
    CPU_ZERO(&some);
    for (const int core : cores) CPU_SET(core, &some);
    pid_t pid = -1;
    const bool started = sched_setaffinity(0, sizeof some, &some) == 0 &&
                         posix_spawn(&pid, program.c_str(), &actions, nullptr,
                                     Pointers(arguments).data(), Pointers(env).data()) == 0;
    sched_setaffinity(0, sizeof mine, &mine);
    posix_spawn_file_actions_destroy(&actions);
    if (!started) return -1;
    int peak = 0, status = 0;
    pid_t ended;
    while ((ended = waitpid(pid, &status, WNOHANG)) == 0) {
        peak = std::max(peak, ThreadsOf(pid));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return ended == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? peak : -1;
}

// Runs a command line through the shell, for what only a shell gives (a redirection to
// /dev/full, a ulimit); the answer's out is what the command writes to its standard output.
inline Answer RunShell(const std::string& command) {
    Answer answer;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot start " << command;
        return answer;
    }
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        answer.out.append(buffer, n);
    const int status = pclose(pipe);
    answer.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return answer;
}

}  // namespace velmot::testing
