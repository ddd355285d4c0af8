// The run log failing under a running experiment: the step cycle and Start on the in-memory
// panel, with the log in a temporary folder made unwritable in the ways a real machine does.
// A due record that cannot be written shows "Ошибка записи в файл" and stops the timer; a header
// that cannot be written shows Start's message and the run goes on; no line already in the file
// is lost or changed, and the file only ever grows by whole lines.
#include <linux/capability.h>
#include <sys/resource.h>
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
#include "core/memory_panel.h"
#include "support/temp_dir.h"

namespace velmot {
namespace {

namespace fs = std::filesystem;

// File permissions do not bind the superuser, who holds the capability to override them. For
// the life of this object that capability is taken out of the effective set (it stays
// permitted and comes back at the end), so a read-only folder or file is read-only for root too.
class WithoutPermissionOverride {
  public:
    WithoutPermissionOverride() {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        header_.pid = 0;
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        reduced[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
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
        panel.texts[Text4] = "3";   // the point moves, so records differ
        panel.texts[Text17] = "3";  // a record on every third step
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
        const double t = exp.s.T.value();
        const double y3 = exp.s.Y[3].value();
        panel.timerEnabled = true;
        const std::size_t before = panel.messages.size();
        exp.OneStep();
        ASSERT_EQ(panel.messages.size(), before + 1);
        EXPECT_EQ(panel.messages.back(), kFileMessage);
        EXPECT_FALSE(panel.timerEnabled);
        EXPECT_EQ(exp.s.T.value(), t);
        EXPECT_NE(exp.s.Y[3].value(), y3);  // the step itself stays done
        EXPECT_EQ(exp.s.RecCount, 0);
        EXPECT_EQ(exp.s.ShowCount, 0);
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
    MemoryPanel panel;
    RunLog log;
    Experiment exp;
    std::optional<WithoutPermissionOverride> noOverride;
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
    EXPECT_EQ(panel.messages[0], kStartMessage);
    EXPECT_TRUE(panel.timerEnabled);
    EXPECT_EQ(exp.s.T.value(), 0);
    EXPECT_EQ(exp.s.RecCount, 1);
    EXPECT_EQ(exp.s.Y[7].value(), 3);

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
    ::testing::Values(Fault{"FolderReadOnly",
                            [](LogFaultTest& t) { return t.MakeReadOnly(t.dir.path()); },
                            [](LogFaultTest& t) { t.GiveBackWrite(t.dir.path()); }},
                      Fault{"NameTakenByAFolder",
                            [](LogFaultTest& t) { return fs::create_directory(t.path); },
                            [](LogFaultTest& t) { fs::remove(t.path); }},
                      Fault{"NoSpaceLeft",
                            [](LogFaultTest& t) {
                                if (!fs::exists("/dev/full")) return false;
                                fs::create_symlink("/dev/full", t.path);
                                return true;
                            },
                            [](LogFaultTest& t) { fs::remove(t.path); }}),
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

}  // namespace
}  // namespace velmot
