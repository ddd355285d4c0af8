#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "batch/batch_run.h"
#include "core/work_pool.h"

namespace velmot {

// One set-up to run: its name (the file as given, on one line: OneLineName), what its file held,
// its run log, and where its CSV goes (none when empty) with the date the CSV gives. An observer,
// when given, follows the run's Start and display steps too (a sweep's results, the rows of
// --plot). A refusal, when given, is asked once the set-up is loaded, before Start, with its mode
// (two coordinates or one): a sentence there stops the job unrun (--plot of a quantity the mode
// does not record).
struct BatchJob {
    std::string name;
    SetupReading reading;
    std::string logPath;
    std::string csvPath = {};
    std::string csvDate = {};
    RunObserver* observer = nullptr;
    std::function<std::string(bool twoCoordinates)> refuse = {};
    // --until: the run stops at the first step at whose end the model time T has reached it.
    double until = std::numeric_limits<double>::infinity();
    // When given and set, the run stops within a stretch of steps (a sweep stopped by Ctrl+C).
    const std::atomic<bool>* cancel = nullptr;
};

// What a run of one set-up came to.
struct BatchOutcome {
    bool loaded = false;
    std::vector<StepMessage> messages;  // when not loaded, the one saying why
    std::string refusal;                // the job's refusal of the loaded set-up, if any
    std::string boxes;                  // the box lines after the run; empty when not loaded
    std::uint64_t steps = 0;            // steps taken
    bool csvFailed = false;             // the CSV could not be written, or not all of it
    // 0 when no message came, 1 when one did, 2 when the set-up could not be loaded, was
    // refused or its CSV not written.
    int status = 0;
};

// Loads the set-up into a fresh run, presses Start and takes up to `steps` steps, writing the
// CSV as it goes when one is asked for.
BatchOutcome RunJob(const BatchJob& job, std::uint64_t steps, const NumberLocale& locale,
                    std::atomic<std::uint64_t>* progress = nullptr);

// Many set-ups at once: each job runs on its own thread, up to `threads` at a time, in the
// order given. The runs share nothing but the locale, which none of them changes; each has its
// panel, run state and log. The outcomes are read on the thread that made the pool, in any
// order, as they come.
class BatchPool {
  public:
    BatchPool(std::vector<BatchJob> jobs, std::uint64_t steps, const NumberLocale& locale,
              unsigned threads);
    // Waits for every run.
    ~BatchPool();
    BatchPool(const BatchPool&) = delete;
    BatchPool& operator=(const BatchPool&) = delete;

    std::size_t size() const { return jobs_.size(); }
    // Waits until job i is done or the time is up; whether it is done.
    bool WaitFor(std::size_t i, std::chrono::milliseconds timeout);
    // The outcome of a job that WaitFor has found done.
    const BatchOutcome& outcome(std::size_t i) const { return slots_[i].outcome; }
    // Steps taken so far, over all jobs.
    std::uint64_t StepsTaken() const;
    // Steps done or no longer to be done: a finished run counts all its steps, also when it
    // stopped early. The pool is through when this reaches steps × size().
    std::uint64_t StepsDone() const;

  private:
    struct Slot {
        std::atomic<std::uint64_t> progress{0};
        std::atomic<bool> done{false};
        BatchOutcome outcome;  // written by its worker before done, read after
    };
    void Run(std::size_t i);

    const std::vector<BatchJob> jobs_;
    const std::uint64_t steps_;
    const NumberLocale locale_;
    std::unique_ptr<Slot[]> slots_;
    std::mutex mutex_;
    std::condition_variable finished_;
    WorkPool pool_;  // last, so that its threads start once the rest is made
};

}  // namespace velmot
