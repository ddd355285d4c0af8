#include "batch/batch_pool.h"

#include <algorithm>
#include <optional>

#include "batch/csv_stream.h"
#include "build_info.h"
#include "core/controls.h"

namespace velmot {
namespace {

// The CSV and the job's observer both follow the run.
class BothObservers : public RunObserver {
  public:
    BothObservers(RunObserver& a, RunObserver& b) : a_(a), b_(b) {}
    void RunStarted(const RunState& s, Panel& panel) override {
        a_.RunStarted(s, panel);
        b_.RunStarted(s, panel);
    }
    void DisplayStepShown(const RunState& s, const Panel& panel) override {
        a_.DisplayStepShown(s, panel);
        b_.DisplayStepShown(s, panel);
    }

  private:
    RunObserver& a_;
    RunObserver& b_;
};

// The job's steps; a job that can be cancelled takes them in stretches and looks at its flag
// between them. A stretch goes on where the last one stopped, so the steps are the same.
std::uint64_t TakeSteps(BatchRun& run, const BatchJob& job, std::uint64_t steps,
                        std::atomic<std::uint64_t>* progress) {
    if (job.cancel == nullptr) return run.Steps(steps, progress, job.until);
    // About 10 ms of the slowest steps (a log line at each, some 10 µs), half a millisecond of
    // plain ones: a stopped sweep ends at once, and the look at the flag costs nothing.
    constexpr std::uint64_t kStretch = 1024;
    std::uint64_t taken = 0;
    while (taken < steps && !job.cancel->load(std::memory_order_relaxed)) {
        const std::uint64_t n = std::min(kStretch, steps - taken);
        const std::uint64_t stretch = run.Steps(n, progress, job.until);
        taken += stretch;
        if (stretch < n) break;  // the run stopped: a message, or --until reached
    }
    return taken;
}

}  // namespace

BatchOutcome RunJob(const BatchJob& job, std::uint64_t steps, const NumberLocale& locale,
                    std::atomic<std::uint64_t>* progress) {
    BatchOutcome outcome;
    BatchRun run(job.logPath, locale);
    outcome.loaded = run.Load(job.reading, job.name);
    if (!outcome.loaded) {
        outcome.messages = run.messages();
        outcome.status = 2;
        return outcome;
    }
    if (job.refuse) {
        outcome.refusal = job.refuse(run.panel().Selected(Option2));
        if (!outcome.refusal.empty()) {
            outcome.status = 2;
            return outcome;
        }
    }
    std::optional<CsvStream> csv;
    if (!job.csvPath.empty()) csv.emplace(job.csvPath, kVersion, job.csvDate);
    std::optional<BothObservers> both;
    if (csv && job.observer != nullptr)
        run.experiment().SetObserver(&both.emplace(*csv, *job.observer));
    else if (csv)
        run.experiment().SetObserver(&*csv);
    else if (job.observer != nullptr)
        run.experiment().SetObserver(job.observer);
    run.Start();
    outcome.steps = TakeSteps(run, job, steps, progress);
    outcome.messages = run.messages();
    outcome.boxes = run.BoxLines();
    outcome.status = outcome.messages.empty() ? 0 : 1;
    if (csv && !csv->Finish()) {
        outcome.csvFailed = true;
        outcome.status = 2;
    }
    return outcome;
}

BatchPool::BatchPool(std::vector<BatchJob> jobs, std::uint64_t steps, const NumberLocale& locale,
                     unsigned threads)
    : jobs_(std::move(jobs)),
      steps_(steps),
      locale_(locale),
      slots_(std::make_unique<Slot[]>(jobs_.size())),
      pool_(jobs_.size(), threads, [this](std::size_t i) { Run(i); }) {}

BatchPool::~BatchPool() = default;

void BatchPool::Run(std::size_t i) {
    Slot& slot = slots_[i];
    slot.outcome = RunJob(jobs_[i], steps_, locale_, &slot.progress);
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        slot.done.store(true);
    }
    finished_.notify_all();
}

bool BatchPool::WaitFor(std::size_t i, std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex_);
    return finished_.wait_for(lock, timeout, [&] { return slots_[i].done.load(); });
}

std::uint64_t BatchPool::StepsTaken() const {
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < jobs_.size(); ++i)
        sum += slots_[i].progress.load(std::memory_order_relaxed);
    return sum;
}

std::uint64_t BatchPool::StepsDone() const {
    std::uint64_t sum = 0;
    // If 1000 steps are asked for and a run stops at 300, it adds 1000 here once done, but 300 in
    // StepsTaken.
    for (std::size_t i = 0; i < jobs_.size(); ++i)
        sum += slots_[i].done.load() ? steps_ : slots_[i].progress.load(std::memory_order_relaxed);
    return sum;
}

}  // namespace velmot
