#include "runlog/run_log.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "core/failure.h"
#include "support/test_panel.h"

// Counts allocations while a test asks for it, to show that the record path allocates nothing.
namespace {
std::atomic<bool> countAllocations{false};
std::atomic<int> allocations{0};
void* Allocate(std::size_t size) {
    if (countAllocations) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace
void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace velmot {
namespace {

namespace fs = std::filesystem;

// What a display step does with the log: the due record, appended.
void WriteStateRecord(RunState& s, const Panel& panel, RunLog& log) {
    if (const std::optional<LogLine> record = DueStateRecord(s, panel))
        log.AppendLogLine(record->view());
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Descriptors of this process that refer to the file: the log must never be held open.
int OpenDescriptorsTo(const std::string& path) {
    int count = 0;
    std::error_code ec;
    for (const auto& fd : fs::directory_iterator("/proc/self/fd", ec)) {
        std::error_code linkError;
        if (fs::read_symlink(fd.path(), linkError) == fs::path(path)) ++count;
    }
    return count;
}

std::string WithSeparator(std::string text, const std::string& decimal) {
    std::string out;
    for (char c : text) out += c == '.' ? decimal : std::string(1, c);
    return out;
}

// A fresh folder for the log, removed with everything in it.
class RunLogTest : public testing::Test {
  protected:
    RunLogTest() {
        std::string pattern = (fs::temp_directory_path() / "velmot-runlog-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        logPath_ = (folder_ / "Velmot.dat").string();
    }
    ~RunLogTest() override {
        std::error_code ec;
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(folder_, ec);
    }

    // The values of the one-coordinate worked line.
    static void OneCoordinate(RunState& s) {
        s.Tc = 0.25;
        s.Xe = 0.0125;
        s.VXe = -0.5;
        s.Fw = 2;
        s.Fk = -1.25;
        s.FkX = 77;  // the two-coordinate force must not be taken
        s.dEp = 0.00078125;
        s.dEk = -0.000625;
        s.dE = 0.00015625;
    }
    // The values of the two-coordinate worked line.
    static void TwoCoordinates(RunState& s) {
        s.Tc = 2.34567890123456e-17;
        s.Rf = 5e-11;
        s.R = 7e-11;  // the readouts' distance must not be taken
        s.Fk = 99;    // nor the one-coordinate force
        s.Ve = 1000000;
        s.Xe = 3e-11;
        s.Ye = 4e-11;
        s.VXe = -800000;
        s.VYe = 600000;
        s.Fw = 0;
        s.FkX = -5.5296e-8;
        s.FkY = -7.3728e-8;
        s.dEp = 1.25e-20;
        s.dEk = -1.5e-20;
        s.dE = -2.5e-21;
    }

    fs::path folder_;
    std::string logPath_;
};

constexpr char kHeader[] = "    P0= 5E-19    m= 9.1095E-31    F0= 0    w0= 1";
constexpr char kOneCoordinate[] =
    "T2=  0.25    Xe= 0.0125    VXe= -0.5    FwX= 2    FkX= -1.25    dEp= 0.00078125"
    "    dEk= -0.000625    dE= 0.00015625";
constexpr char kTwoCoordinates[] =
    "T2=  2.3456 E-17    R= 5E-11    Ve= 1000000    Xe= 3E-11    Ye= 4E-11    VXe= -800000"
    "    VYe= 600000    FwX= 0    FkX= -5.5296E-08    FkY= -7.3728E-08    dEp= 1.25E-20"
    "    dEk= -1.5E-20    dE= -2.5E-21";

// The header and both records, written after one another into one file, in the full-stop and
// the comma locale and with a separator of two bytes.
TEST_F(RunLogTest, WritesTheWorkedLinesByteForByte) {
    const NumberLocale locales[] = {{".", ","}, {",", "\xC2\xA0"}, {"\xD9\xAB", "\xD9\xAC"}};
    for (const NumberLocale& locale : locales) {
        SCOPED_TRACE(locale.decimal);
        fs::remove(logPath_);
        RunLog log(logPath_);
        TestPanel panel;
        panel.SetLocale(locale);
        panel.Tick(Check2);
        RunState s;
        s.h = 5e-19;
        s.m = 9.1095e-31;
        s.F0 = 0 * Power(10, 0);
        s.w0 = 1;
        s.NCfile = 10;

        WriteRunHeader(s, locale, log);
        panel.Select(Option1);
        OneCoordinate(s);
        s.RecCount = 10;
        WriteStateRecord(s, panel, log);
        EXPECT_EQ(s.RecCount, 0);
        panel.Select(Option2);
        TwoCoordinates(s);
        s.RecCount = 10;
        WriteStateRecord(s, panel, log);

        EXPECT_EQ(ReadBytes(logPath_), WithSeparator(kHeader, locale.decimal) + "\r\n" +
                                           WithSeparator(kOneCoordinate, locale.decimal) + "\r\n" +
                                           WithSeparator(kTwoCoordinates, locale.decimal) + "\r\n");
        EXPECT_EQ(OpenDescriptorsTo(logPath_), 0);
    }
}

TEST_F(RunLogTest, TimeLabelKeepsSixCharactersAndTheExponentOrCutsToFourDecimals) {
    struct Case {
        double tc;
        NumberLocale locale;
        const char* label;
    };
    const NumberLocale point{".", ","}, comma{",", "\xC2\xA0"}, arabic{"\xD9\xAB", "\xD9\xAC"};
    const Case cases[] = {
        {2.34567890123456e-17, point, "2.3456 E-17"},
        {-2.34567890123456e-17, point, "-2.345 E-17"},
        {1.5e-18, point, "1.5E-1 E-18"},
        {5e-19, point, "5E-19 E-19"},
        {1.5e20, point, "1.5E+2 E+20"},
        {0.123456, point, "0.1234"},
        {12.99999, point, "12.9999"},
        {0, point, "0"},
        {1e-100, point, "0"},  // "E-100": the fourth character from the end is "-"
        {-0.00012345, point, "-0.0001"},
        {2.34567890123456e-17, comma, "2,3456 E-17"},
        {0.123456, comma, "0,1234"},
        // Six characters, not bytes: the two-byte separator is kept whole.
        {2.34567890123456e-17, arabic,
         "2\xD9\xAB"
         "3456 E-17"},
    };
    for (const Case& c : cases) {
        RunState s;
        s.Tc = c.tc;
        EXPECT_EQ(MakeTimeLabel(s, c.locale).view(), c.label) << c.tc;
    }
    // Cutting to four decimals multiplies first: a time beyond a ten-thousandth of the largest
    // Real overflows like any other computation.
    RunState s;
    s.Tc = 1e305;
    EXPECT_THROW(MakeTimeLabel(s, point), Failure);
}

// Runs the counters of the step cycle around WriteStateRecord: RecCount is 1 after Start, a
// display step falls on every NC-th step, and every completed step adds one. Gives the steps
// on which a record reached the file; recording is ticked from step tickFrom on.
std::vector<int> RecordSteps(const std::string& path, int nc, int ncFile, int steps,
                             int tickFrom = 1) {
    RunLog log(path);
    TestPanel panel;
    panel.Select(Option1);
    RunState s;
    s.NC = static_cast<std::int16_t>(nc);
    s.NCfile = ncFile;
    s.ShowCount = 1;
    s.RecCount = 1;
    std::vector<int> recorded;
    std::error_code ec;
    for (int step = 1; step <= steps; ++step) {
        panel.Tick(Check2, step >= tickFrom);
        if (s.ShowCount >= s.NC) {
            s.ShowCount = 0;
            const auto before = fs::exists(path) ? fs::file_size(path) : 0;
            WriteStateRecord(s, panel, log);
            if (fs::exists(path) && fs::file_size(path) > before) recorded.push_back(step);
        }
        Increment(s.ShowCount);
        Increment(s.RecCount);
    }
    return recorded;
}

TEST_F(RunLogTest, RecordFallsOnTheFirstDisplayStepAtLeastNCfileStepsOn) {
    EXPECT_EQ(RecordSteps(logPath_, 1, 10, 35), (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(RecordSteps(logPath_, 3, 10, 40), (std::vector<int>{12, 24, 36}));
    EXPECT_EQ(RecordSteps(logPath_, 1, 1, 5), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(RecordSteps(logPath_, 3, 1, 10), (std::vector<int>{3, 6, 9}));
    // The count runs on while unticked: the first display step after ticking records at once.
    EXPECT_EQ(RecordSteps(logPath_, 1, 50, 1110, 1001), (std::vector<int>{1001, 1051, 1101}));
    EXPECT_EQ(RecordSteps(logPath_, 1, 10, 30, 1000), (std::vector<int>{}));
}

// A failing append throws, leaves every line already written as it was, and holds nothing
// open. A failing state record has already reset the count.
class RunLogFaultTest : public RunLogTest {
  protected:
    void ExpectFailingRecord(const std::string& path) {
        RunLog log(path);
        TestPanel panel;
        panel.Tick(Check2);
        RunState s;
        s.NCfile = 10;
        s.RecCount = 12;
        EXPECT_THROW(WriteStateRecord(s, panel, log), Failure);
        EXPECT_EQ(s.RecCount, 0);
        EXPECT_THROW(WriteRunHeader(s, panel.Locale(), log), Failure);
        EXPECT_EQ(OpenDescriptorsTo(path), 0);
    }
};

TEST_F(RunLogFaultTest, FolderThatCannotBeWritten) {
    std::string path = logPath_;
    if (::geteuid() == 0) {
        // Permissions do not bind the superuser: a folder that is not there stands in.
        path = (folder_ / "gone" / "Velmot.dat").string();
    } else {
        fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec |
                                     fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
    }
    ExpectFailingRecord(path);
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(RunLogFaultTest, LogNameTakenByAFolder) {
    fs::create_directory(logPath_);
    ExpectFailingRecord(logPath_);
    EXPECT_TRUE(fs::is_directory(logPath_));
}

TEST_F(RunLogFaultTest, NoSpaceLeft) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
    fs::create_symlink("/dev/full", logPath_);
    ExpectFailingRecord(logPath_);
}

// A file size limit cuts the write short after a few bytes, as a disk that fills up mid-line
// does: the partial line is taken back and the earlier lines stay as they were.
TEST_F(RunLogFaultTest, LineCutShortIsTakenBack) {
    RunLog log(logPath_);
    log.AppendLogLine("    P0= 5E-19");
    log.AppendLogLine("T2=  0.25");
    const std::string before = ReadBytes(logPath_);

    rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = before.size() + 5;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    bool failed = false;
    try {
        log.AppendLogLine("T2=  0.5    Xe= 0.0125");
    } catch (const Failure&) {
        failed = true;
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_TRUE(failed);
    EXPECT_EQ(ReadBytes(logPath_), before);
    EXPECT_EQ(OpenDescriptorsTo(logPath_), 0);
    log.AppendLogLine("T2=  0.5");
    EXPECT_EQ(ReadBytes(logPath_), before + "T2=  0.5\r\n");
}

TEST_F(RunLogTest, AppendsWithoutTruncatingAndRecreatesARemovedFile) {
    { std::ofstream(logPath_, std::ios::binary) << "earlier run\r\n"; }
    RunLog log(logPath_);
    log.AppendLogLine("    P0= 5E-19");
    EXPECT_EQ(ReadBytes(logPath_), "earlier run\r\n    P0= 5E-19\r\n");

    fs::remove(logPath_);
    log.AppendLogLine("T2=  0.25");
    EXPECT_EQ(ReadBytes(logPath_), "T2=  0.25\r\n");
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat st;
    ASSERT_EQ(::stat(logPath_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644 & ~mask);
}

TEST(RunLogPath, VelmotDatBesideTheRunningProgram) {
    const std::string path = RunLog::DefaultPath();
    const std::string suffix = "/Velmot.dat";
    ASSERT_GT(path.size(), suffix.size());
    EXPECT_EQ(path.substr(path.size() - suffix.size()), suffix);
    const fs::path folder = path.substr(0, path.size() - suffix.size());
    EXPECT_TRUE(folder.is_absolute());
    // The folder holds this very program under its own name, with no link left to resolve.
    EXPECT_EQ(fs::canonical(folder), folder);
    EXPECT_TRUE(fs::equivalent(folder / program_invocation_short_name, "/proc/self/exe"));
}

TEST_F(RunLogTest, RecordAndHeaderAllocateNothing) {
    RunLog log(logPath_);
    TestPanel panel;
    panel.SetLocale({",", "\xC2\xA0"});
    panel.Tick(Check2);
    RunState s;
    TwoCoordinates(s);
    s.NCfile = 1;

    // The counter sees an allocation when there is one.
    countAllocations = true;
    std::string probe(100, 'x');
    countAllocations = false;
    ASSERT_GT(allocations, 0);

    allocations = 0;
    countAllocations = true;
    for (Option mode : {Option1, Option2}) {
        panel.Select(mode);
        s.RecCount = 1;
        WriteStateRecord(s, panel, log);  // due
        WriteStateRecord(s, panel, log);  // not due
    }
    WriteRunHeader(s, panel.Locale(), log);
    countAllocations = false;

    EXPECT_EQ(allocations, 0);
    const std::string bytes = ReadBytes(logPath_);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 3);
}

}  // namespace
}  // namespace velmot
