#include "runlog/run_log.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "core/failure.h"
#include "support/allocation_counter.h"
#include "support/temp_dir.h"
#include "support/test_panel.h"

namespace velmot {
namespace {

namespace fs = std::filesystem;

// What a display step does with the log: the due record, appended.
void WriteStateRecord(RunState& s, const Panel& panel, RunLog& log) {
    if (const std::optional<LogLine> record = DueStateRecord(s, panel))
        log.AppendLogLine(record->view());
}

std::string WithSeparator(std::string text, const std::string& decimal) {
    std::string out;
    for (char c : text) out += c == '.' ? decimal : std::string(1, c);
    return out;
}

// A fresh folder for the log.
class RunLogTest : public ::testing::Test {
  protected:
    RunLogTest() : logPath_(dir_.File("Velmot.dat")) {}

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

    testing::TempDir dir_;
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

        EXPECT_EQ(testing::ReadFile(logPath_),
                  WithSeparator(kHeader, locale.decimal) + "\r\n" +
                      WithSeparator(kOneCoordinate, locale.decimal) + "\r\n" +
                      WithSeparator(kTwoCoordinates, locale.decimal) + "\r\n");
        EXPECT_EQ(testing::OpenDescriptorsTo(logPath_), 0);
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

TEST_F(RunLogTest, AppendsWithoutTruncatingAndRecreatesARemovedFile) {
    { std::ofstream(logPath_, std::ios::binary) << "earlier run\r\n"; }
    RunLog log(logPath_);
    log.AppendLogLine("    P0= 5E-19");
    EXPECT_EQ(testing::ReadFile(logPath_), "earlier run\r\n    P0= 5E-19\r\n");

    fs::remove(logPath_);
    log.AppendLogLine("T2=  0.25");
    EXPECT_EQ(testing::ReadFile(logPath_), "T2=  0.25\r\n");
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat st;
    ASSERT_EQ(::stat(logPath_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644 & ~mask);
}

// Every writer takes the file's lock for its append. One that finds the lock held waits for it,
// so no one writes in the middle of another's line; held for longer than any line takes, it is
// someone else's, and the append fails rather than hold the window.
TEST_F(RunLogTest, AnAppendWaitsForTheLockOfAnotherWriterButNotForever) {
    { std::ofstream(logPath_, std::ios::binary) << "earlier run\r\n"; }
    const int other = ::open(logPath_.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    RunLog log(logPath_);
    std::thread writer([&log] { log.AppendLogLine("    P0= 5E-19"); });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(testing::ReadFile(logPath_), "earlier run\r\n");  // still waiting
    ::flock(other, LOCK_UN);
    writer.join();
    EXPECT_EQ(testing::ReadFile(logPath_), "earlier run\r\n    P0= 5E-19\r\n");

    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    EXPECT_THROW(log.AppendLogLine("T2=  0.25"), Failure);
    EXPECT_EQ(testing::ReadFile(logPath_), "earlier run\r\n    P0= 5E-19\r\n");
    ::close(other);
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
    long before = testing::Allocations();
    std::string probe(100, 'x');
    ASSERT_GT(testing::Allocations(), before);

    before = testing::Allocations();
    for (Option mode : {Option1, Option2}) {
        panel.Select(mode);
        s.RecCount = 1;
        WriteStateRecord(s, panel, log);  // due
        WriteStateRecord(s, panel, log);  // not due
    }
    WriteRunHeader(s, panel.Locale(), log);
    EXPECT_EQ(testing::Allocations() - before, 0);
    const std::string bytes = testing::ReadFile(logPath_);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 3);
}

}  // namespace
}  // namespace velmot
