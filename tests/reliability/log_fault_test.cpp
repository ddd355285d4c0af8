// The run log failing under a running experiment: the step cycle and Start on the in-memory
// panel, with the log in a temporary folder made unwritable in the ways a real machine does.
// A due record that cannot be written shows "Ошибка записи в файл" and stops the timer; a header
// that cannot be written shows Start's message and the run goes on; no line already in the file
// is lost or changed, and the file only ever grows by whole lines.
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "control/experiment.h"
#include "core/messages.h"
#include "support/fifo_rescuer.h"
#include "support/temp_dir.h"
#include "support/test_panel.h"

namespace velmot {
namespace {

namespace fs = std::filesystem;

// File permissions do not bind the superuser, who holds the capabilities to override them. For
// the life of this object those are taken out of the effective set (they stay permitted and come
// back at the end), so a read-only folder or file is read-only for root too, and a write-only
// file write-only.
class WithoutPermissionOverride {
  public:
    WithoutPermissionOverride() {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        header_.pid = 0;
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        reduced[0].effective &= ~(1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH);
        dropped_ = ::syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~WithoutPermissionOverride() {
        if (dropped_) ::syscall(SYS_capset, &header_, saved_);
    }

  private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
};

// Whether a new file can be made in the folder right now.
bool CanCreateIn(const fs::path& folder) {
    const fs::path probe = folder / "probe";
    const bool made = static_cast<bool>(std::ofstream(probe));
    std::error_code ec;
    fs::remove(probe, ec);
    return made;
}

class LogFaultTest : public ::testing::Test {
  public:  // the fault table below works on the fixture
    LogFaultTest() : path(dir.File("Velmot.dat")), log(path), exp(panel, log) {
        exp.Load();
        panel.SetText(Text4, "3");   // the point moves, so records differ
        panel.SetText(Text17, "3");  // a record on every third step
        panel.Tick(Check2);
    }

    std::string Bytes() const { return testing::ReadFile(path); }
    // Takes steps with the one-step button; true when none of them showed a message.
    bool Steps(int n) {
        const std::size_t before = panel.messages.size();
        for (int i = 0; i < n; ++i) exp.OneStep();
        return panel.messages.size() == before;
    }
    // The step at which a due record fails: its message, the timer stopped, model time and the
    // step counters not advanced, the record count already reset.
    void ExpectFailingRecordStep() {
        const double t = exp.state.T.value();
        const double y3 = exp.state.Y[3].value();
        panel.timerEnabled = true;
        const std::size_t before = panel.messages.size();
        exp.OneStep();
        ASSERT_EQ(panel.messages.size(), before + 1);
        EXPECT_EQ(panel.messages.back(), kFileMessage);
        EXPECT_FALSE(panel.timerEnabled);
        EXPECT_EQ(exp.state.T.value(), t);
        EXPECT_NE(exp.state.Y[3].value(), y3);  // the step itself stays done
        EXPECT_EQ(exp.state.RecCount, 0);
        EXPECT_EQ(exp.state.ShowCount, 0);
        // Nothing is held open (but the reader a FIFO case holds itself).
        EXPECT_EQ(testing::OpenDescriptorsTo(path), fifoReader >= 0 ? 1 : 0);
    }
    // After the fault is gone: Continue, and the next record comes once three further steps are
    // complete, appended whole after what the file held.
    void ExpectRecoveryAppends(const std::string& before) {
        exp.Continue();
        EXPECT_TRUE(panel.timerEnabled);
        ASSERT_TRUE(Steps(3));
        EXPECT_EQ(Bytes(), before);
        ASSERT_TRUE(Steps(1));
        const std::string after = Bytes();
        ASSERT_GT(after.size(), before.size());
        EXPECT_EQ(after.substr(0, before.size()), before);
        const std::string added = after.substr(before.size());
        EXPECT_EQ(added.rfind("T2=  ", 0), 0u) << added;
        EXPECT_EQ(std::count(added.begin(), added.end(), '\n'), 1);
        EXPECT_EQ(added.substr(added.size() - 2), "\r\n");
    }

    // A folder or file made read-only, for root too.
    bool MakeReadOnly(const fs::path& target) {
        fs::permissions(target,
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        noOverride.emplace();
        const bool bites =
            fs::is_directory(target) ? !CanCreateIn(target) : !std::ofstream(target, std::ios::app);
        if (!bites) GiveBackWrite(target);
        return bites;
    }
    void GiveBackWrite(const fs::path& target) {
        noOverride.reset();
        fs::permissions(target, fs::perms::owner_write, fs::perm_options::add);
    }

    testing::TempDir dir;
    std::string path;
    TestPanel panel;
    RunLog log;
    Experiment exp;
    std::optional<WithoutPermissionOverride> noOverride;
    std::optional<testing::FifoRescuer> rescuer;
    int fifoReader = -1;
};

// Faults in place before Start: the header fails with Start's message while the run, already
// set up, goes on; every due record then stops it, until the fault is gone.
struct Fault {
    const char* name;
    // Makes the log unwritable; false when this machine cannot have the fault.
    std::function<bool(LogFaultTest&)> apply;
    std::function<void(LogFaultTest&)> remove;
};

// Test names show the fault's name.
void PrintTo(const Fault& fault, std::ostream* os) {
    *os << fault.name;
}

class FaultFromStart : public LogFaultTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(FaultFromStart, HeaderKeepsTheRunGoingAndEachDueRecordStopsIt) {
    const Fault& fault = GetParam();
    if (!fault.apply(*this)) GTEST_SKIP() << "this machine cannot have the fault";
    panel.timerEnabled = false;
    exp.Start();
    ASSERT_EQ(panel.messages.size(), 1u);
    EXPECT_EQ(panel.messages[0], kInputMessage);
    EXPECT_TRUE(panel.timerEnabled);
    EXPECT_EQ(exp.state.T.value(), 0);
    EXPECT_EQ(exp.state.RecCount, 1);
    EXPECT_EQ(exp.state.Y[7].value(), 3);

    EXPECT_TRUE(Steps(2));
    ExpectFailingRecordStep();
    // Continue runs on until the next due record fails again.
    exp.Continue();
    EXPECT_TRUE(Steps(3));
    ExpectFailingRecordStep();

    fault.remove(*this);
    ExpectRecoveryAppends("");
}

INSTANTIATE_TEST_SUITE_P(
    LogFault, FaultFromStart,
    ::testing::Values(
        Fault{"FolderReadOnly", [](LogFaultTest& t) { return t.MakeReadOnly(t.dir.path()); },
              [](LogFaultTest& t) { t.GiveBackWrite(t.dir.path()); }},
        Fault{"NameTakenByAFolder", [](LogFaultTest& t) { return fs::create_directory(t.path); },
              [](LogFaultTest& t) { fs::remove(t.path); }},
        // Devices and FIFOs are no log: the append fails at once, and nothing
        // is written into them or waits for them.
        Fault{"LinkToTheFullDevice",
              [](LogFaultTest& t) {
                  if (!fs::exists("/dev/full")) return false;
                  fs::create_symlink("/dev/full", t.path);
                  return true;
              },
              [](LogFaultTest& t) { fs::remove(t.path); }},
        Fault{"LinkToTheNullDevice",
              [](LogFaultTest& t) {
                  if (!fs::exists("/dev/null")) return false;
                  fs::create_symlink("/dev/null", t.path);
                  return true;
              },
              [](LogFaultTest& t) { fs::remove(t.path); }},
        Fault{"FifoWithoutReader",
              [](LogFaultTest& t) {
                  if (::mkfifo(t.path.c_str(), 0644) != 0) return false;
                  t.rescuer.emplace(t.path);
                  return true;
              },
              [](LogFaultTest& t) {
                  EXPECT_EQ(t.rescuer->bytes(), 0u) << "the log blocked on a FIFO";
                  t.rescuer.reset();
                  fs::remove(t.path);
              }},
        Fault{"FifoWithReader",
              [](LogFaultTest& t) {
                  if (::mkfifo(t.path.c_str(), 0644) != 0) return false;
                  t.fifoReader = ::open(t.path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
                  return t.fifoReader >= 0;
              },
              [](LogFaultTest& t) {
                  char byte;
                  EXPECT_LT(::read(t.fifoReader, &byte, 1), 1) << "a line went into the FIFO";
                  ::close(t.fifoReader);
                  fs::remove(t.path);
              }}),
    [](const auto& info) { return std::string(info.param.name); });

// Faults that arise in the middle of a run, on a log that already holds a header and a record:
// the failing record leaves those bytes exactly as they were.
class FaultDuringRun : public LogFaultTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(FaultDuringRun, DueRecordStopsTheRunAndTheLinesWrittenStay) {
    const Fault& fault = GetParam();
    exp.Start();
    ASSERT_TRUE(Steps(5));
    const std::string before = Bytes();
    ASSERT_EQ(std::count(before.begin(), before.end(), '\n'), 2);

    if (!fault.apply(*this)) GTEST_SKIP() << "this machine cannot have the fault";
    ExpectFailingRecordStep();
    EXPECT_EQ(Bytes(), before);
    exp.Continue();
    EXPECT_TRUE(Steps(3));
    ExpectFailingRecordStep();
    EXPECT_EQ(Bytes(), before);

    fault.remove(*this);
    ExpectRecoveryAppends(before);
}

// The size limit lets a few bytes of the record through, as a disk that fills up mid-line does.
rlimit gSavedLimit;
void (*gSavedHandler)(int);

INSTANTIATE_TEST_SUITE_P(
    LogFault, FaultDuringRun,
    ::testing::Values(Fault{"FileReadOnly", [](LogFaultTest& t) { return t.MakeReadOnly(t.path); },
                            [](LogFaultTest& t) { t.GiveBackWrite(t.path); }},
                      Fault{"DiskFillsUpMidLine",
                            [](LogFaultTest& t) {
                                if (::getrlimit(RLIMIT_FSIZE, &gSavedLimit) != 0) return false;
                                rlimit limited = gSavedLimit;
                                limited.rlim_cur = fs::file_size(t.path) + 10;
                                gSavedHandler = std::signal(SIGXFSZ, SIG_IGN);
                                return ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
                            },
                            [](LogFaultTest&) {
                                ::setrlimit(RLIMIT_FSIZE, &gSavedLimit);
                                std::signal(SIGXFSZ, gSavedHandler);
                            }}),
    [](const auto& info) { return std::string(info.param.name); });

// A log removed while the run goes on is created again by the next record, with nothing but
// that record, and no message.
TEST_F(LogFaultTest, RemovedDuringARunIsCreatedAgainByTheNextRecord) {
    exp.Start();
    ASSERT_TRUE(Steps(3));
    fs::remove(path);
    ASSERT_TRUE(Steps(2));
    EXPECT_FALSE(fs::exists(path));
    ASSERT_TRUE(Steps(1));
    const std::string bytes = Bytes();
    EXPECT_EQ(bytes.rfind("T2=  ", 0), 0u);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 1);
    EXPECT_TRUE(panel.timerEnabled);
    ASSERT_TRUE(Steps(3));
    EXPECT_EQ(Bytes().substr(0, bytes.size()), bytes);
}

// A link to a regular file is a log like the file itself: the lines go to the file.
TEST_F(LogFaultTest, LinkToARegularFileWritesTheFile) {
    const std::string target = dir.File("elsewhere.dat");
    { std::ofstream(target, std::ios::binary) << "earlier\r\n"; }
    fs::create_symlink(target, path);
    exp.Start();
    ASSERT_TRUE(Steps(3));
    EXPECT_TRUE(panel.messages.empty());
    const std::string bytes = testing::ReadFile(target);
    EXPECT_EQ(bytes.rfind("earlier\r\n    P0= ", 0), 0u) << bytes;
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 3);
    EXPECT_TRUE(fs::is_symlink(path));
}

// A last line cut short by another writer (a crash, a disk that filled up) is ended with CR LF
// before the next line, so that both lines can be read. Nothing else of the file changes, and a
// file that ends in LF, or holds nothing, gets the line as it stands.
TEST(TornLastLine, TheNextLineStandsOnALineOfItsOwn) {
    const std::string line = "    P0= 5E-19    m= 9.1095E-31    F0= 0    w0= 1";
    const struct {
        const char* name;
        const char* before;  // nullptr: no file yet
        std::string after;
    } cases[] = {
        {"no file", nullptr, line + "\r\n"},
        {"empty file", "", line + "\r\n"},
        {"whole last line", "T2=  0.25\r\n", "T2=  0.25\r\n" + line + "\r\n"},
        {"cut in a number", "T2=  0.25    Xe= 0.5", "T2=  0.25    Xe= 0.5\r\n" + line + "\r\n"},
        {"cut between CR and LF", "T2=  0.25\r", "T2=  0.25\r\r\n" + line + "\r\n"},
        {"line feed of another program", "x\n", "x\n" + line + "\r\n"},
    };
    for (const auto& c : cases) {
        testing::TempDir dir;
        const std::string path = dir.File("Velmot.dat");
        if (c.before != nullptr) std::ofstream(path, std::ios::binary) << c.before;
        RunLog log(path);
        log.AppendLogLine(line);
        EXPECT_EQ(testing::ReadFile(path), c.after) << c.name;
        // The line after it follows at once.
        log.AppendLogLine("T2=  0");
        EXPECT_EQ(testing::ReadFile(path), c.after + "T2=  0\r\n") << c.name;
        // Another writer's line cut short after ours is ended too, though the log has just
        // written the line before it.
        std::ofstream(path, std::ios::binary | std::ios::app) << "T2=  0.5";
        log.AppendLogLine("T2=  1");
        EXPECT_EQ(testing::ReadFile(path), c.after + "T2=  0\r\nT2=  0.5\r\nT2=  1\r\n") << c.name;
        // And a file put in its place that ends in a cut line, of the very size the log left.
        const std::string size(testing::ReadFile(path).size() - 1, 'y');
        std::filesystem::remove(path);
        std::ofstream(path, std::ios::binary) << size + "z";
        log.AppendLogLine("T2=  2");
        EXPECT_EQ(testing::ReadFile(path), size + "z\r\nT2=  2\r\n") << c.name;
    }
}

// A log that may be written but not read is appended to as before; its last byte cannot be
// looked at, so the line is appended as it stands.
TEST_F(LogFaultTest, WriteOnlyLogIsStillAppendedTo) {
    { std::ofstream(path, std::ios::binary) << "T2=  0.25\r\n"; }
    fs::permissions(path, fs::perms::owner_write);
    noOverride.emplace();
    if (const int probe = ::open(path.c_str(), O_RDONLY | O_CLOEXEC); probe >= 0) {
        ::close(probe);
        GTEST_SKIP() << "reading cannot be withheld on this machine";
    }
    exp.Start();
    EXPECT_TRUE(panel.messages.empty());
    noOverride.reset();
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    const std::string bytes = Bytes();
    EXPECT_EQ(bytes.rfind("T2=  0.25\r\n    P0= ", 0), 0u) << bytes;
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
}

}  // namespace
}  // namespace velmot
