// Many set-ups at once: each run on the pool comes to exactly what it comes to alone.
#include "batch/batch_pool.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "batch/csv_stream.h"
#include "setup/setup_file.h"
#include "support/temp_dir.h"

namespace velmot {
namespace {

using testing::ReadFile;
using testing::TempDir;

// Set-ups of both modes, with records at every display step, one of which stops early.
const char* const kSetups[] = {
    "Coordinates=Option1\nRestoringForce=Option9\nText4=0.5\nText8=1\nText11=1\nText12=0.5\n"
    "Text16=1\nText18=0.01\nText22=0.5\nText17=1\nCheck2=1\n",
    "Coordinates=Option1\nRestoringForce=Option11\nExternalForce=Option4\nCheck1=1\nText5=1\n"
    "Text8=0.5\nText11=2\nText12=0.2\nText16=1\nText17=1\nText18=0.005\nText22=0.1\nCheck2=1\n",
    "Coordinates=Option2\nRestoringForce=Option10\nCheck2=1\nCheck5=1\nText3=2.304E-28\n"
    "Text4=1576579.12327462\nText8=1.01755155356081E-10\nText17=1\n",
    "Coordinates=Option2\nRestoringForce=Option10\nCheck2=1\nCheck6=1\nText3=2.304E-28\n"
    "Text4=160000\nText8=1E-10\nText17=1\n",
    "Coordinates=Option1\nRestoringForce=Option9\nText4=1\nText8=0.1\nText11=1\nText12=1E-5\n"
    "Text16=1\nText18=0.01\nText22=0.5\nCheck2=1\n",
};

TEST(BatchPool, EachRunIsWhatItIsAlone) {
    TempDir dir;
    constexpr std::uint64_t kSteps = 3000;
    std::vector<BatchJob> jobs;
    for (int copy = 0; copy < 3; ++copy) {
        for (const char* keys : kSetups) {
            const std::string name = "job" + std::to_string(jobs.size());
            jobs.push_back({name, ParseSetup(std::string("[Velmot]\nDecimalSeparator=.\n") + keys),
                            dir.File(name + ".dat")});
            ASSERT_TRUE(jobs.back().reading.ok());
        }
    }
    const NumberLocale locale{",", "\xC2\xA0"};
    std::vector<BatchOutcome> alone;
    std::vector<std::string> aloneLogs;
    for (BatchJob job : jobs) {
        job.logPath = dir.File(job.name + "-alone.dat");
        alone.push_back(RunJob(job, kSteps, locale));
        aloneLogs.push_back(ReadFile(job.logPath));
    }

    BatchPool pool(jobs, kSteps, locale, 8);
    std::uint64_t taken = 0;
    for (std::size_t i = 0; i < pool.size(); ++i) {
        while (!pool.WaitFor(i, std::chrono::milliseconds(100))) {
        }
        const BatchOutcome& o = pool.outcome(i);
        EXPECT_EQ(o.boxes, alone[i].boxes) << i;
        EXPECT_EQ(o.steps, alone[i].steps) << i;
        EXPECT_EQ(o.status, alone[i].status) << i;
        ASSERT_EQ(o.messages.size(), alone[i].messages.size()) << i;
        for (std::size_t m = 0; m < o.messages.size(); ++m) {
            EXPECT_EQ(o.messages[m].step, alone[i].messages[m].step);
            EXPECT_EQ(o.messages[m].text, alone[i].messages[m].text);
        }
        EXPECT_TRUE(ReadFile(jobs[i].logPath) == aloneLogs[i]) << i;
        taken += o.steps;
    }
    EXPECT_EQ(pool.StepsTaken(), taken);
    EXPECT_EQ(pool.StepsDone(), kSteps * pool.size());
    // The last set-up stops early; the others go through.
    EXPECT_EQ(alone[4].status, 1);
    EXPECT_LT(alone[4].steps, kSteps);
    EXPECT_EQ(alone[0].status, 0);
    EXPECT_EQ(alone[0].steps, kSteps);
}

// An "at T" event ends a run with the step at whose end the model time reaches T (--until),
// whatever steps remain; without one the run takes all it is given. The spring at h = 0.01 s.
TEST(BatchRun, StopsWhereTheModelTimeReachesUntil) {
    for (const double until : {0.5, 0.505, 0.0, -1.0}) {
        SCOPED_TRACE(until);
        TempDir dir;
        BatchRun run(dir.File("run.dat"), NumberLocale{});
        ASSERT_TRUE(run.Load(ParseSetup(std::string("[Velmot]\nDecimalSeparator=.\n") + kSetups[0]),
                             "spring"));
        run.Start();
        const std::uint64_t steps = run.Steps(1000, nullptr, until);
        const double T = run.experiment().state.T.value();
        EXPECT_GE(T, until);
        if (steps > 0) {
            EXPECT_LT(T - 0.01, until);  // the step before had not reached it
        }
        EXPECT_EQ(steps == 0, until <= 0);
        EXPECT_TRUE(run.running());  // stopped by the event, not by a message
    }
    TempDir dir;
    BatchRun run(dir.File("run.dat"), NumberLocale{});
    ASSERT_TRUE(
        run.Load(ParseSetup(std::string("[Velmot]\nDecimalSeparator=.\n") + kSetups[0]), "spring"));
    run.Start();
    EXPECT_EQ(run.Steps(1000), 1000u);
}

// The CSV is on disk while the run goes, not only at its end, and holds every display step.
TEST(BatchCsv, GoesOutAsTheRunGoes) {
    TempDir dir;
    const std::string path = dir.File("run.csv");
    BatchRun run(dir.File("run.dat"), NumberLocale{});
    ASSERT_TRUE(
        run.Load(ParseSetup(std::string("[Velmot]\nDecimalSeparator=.\n") + kSetups[0]), "spring"));
    CsvStream csv(path, "1.0", "today");
    run.experiment().SetObserver(&csv);
    EXPECT_EQ(ReadFile(path), "");  // nothing before Start
    run.Start();
    const std::string head = ReadFile(path);
    EXPECT_NE(head.find("\r\nT [s],Xe [m],"), std::string::npos);

    run.Steps(5000);  // more rows than the buffer holds
    const std::string during = ReadFile(path);
    EXPECT_GT(during.size(), head.size() + CsvStream::kFlushBytes - 400);  // a row is shorter
    EXPECT_EQ(during.substr(during.size() - 2), "\r\n");                   // whole rows only

    run.Steps(5000);
    ASSERT_TRUE(csv.Finish());
    EXPECT_EQ(csv.rows(), 10000u);
    const std::string all = ReadFile(path);
    EXPECT_EQ(all.compare(0, during.size(), during), 0);
    EXPECT_EQ(std::count(all.begin() + head.size(), all.end(), '\n'), 10000);
}

// A CSV that no one reads, or that cannot take a byte, fails at once and the run goes on; a FIFO
// with a reader (a pipe to another program) gets the whole file.
TEST(BatchCsv, AFifoWithoutAReaderOrAFullDeviceFailsAtOnce) {
    TempDir dir;
    const std::string fifo = dir.File("run.csv");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    auto run = [&dir](const std::string& path, bool& finished) {
        BatchRun r(dir.File("run.dat"), NumberLocale{});
        if (!r.Load(ParseSetup(std::string("[Velmot]\nDecimalSeparator=.\n") + kSetups[0]), "s"))
            return;
        CsvStream csv(path, "1.0", "today");
        r.experiment().SetObserver(&csv);
        r.Start();
        r.Steps(300);
        finished = csv.Finish();
    };
    for (const std::string& path : {fifo, std::string("/dev/full")}) {
        bool finished = true;
        auto going = std::async(std::launch::async, [&] { return run(path, finished); });
        if (going.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            // Let a writer that waits for a reader go, so the test can end.
            const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
            ADD_FAILURE() << path << " held the run";
            going.wait();
            if (fd >= 0) ::close(fd);
        }
        going.get();
        EXPECT_FALSE(finished) << path;
    }

    auto reader = std::async(std::launch::async, [&] { return ReadFile(fifo); });
    bool finished = false;
    // The reader may come a moment after the run opens the FIFO; try until it is there.
    for (int attempt = 0; attempt < 200 && !finished; ++attempt) {
        run(fifo, finished);
        if (!finished) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(finished);
    const std::string read = reader.get();
    EXPECT_NE(read.find("\r\nT [s],Xe [m],"), std::string::npos);
    EXPECT_GT(std::count(read.begin(), read.end(), '\n'), 100);
}

}  // namespace
}  // namespace velmot
