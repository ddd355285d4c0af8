#pragma once
// Work spread over threads: the runs without a window and the method comparison both take
// their jobs from one of these.
#include <atomic>
#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

namespace velmot {

// Runs job(i) for every i below `count` on up to `threads` threads (at least one, at most one a
// job), started at once; each thread takes the next i as it finishes one, so the jobs start in
// their order. The destructor waits for every job.
class WorkPool {
  public:
    WorkPool(std::size_t count, unsigned threads, std::function<void(std::size_t)> job);
    ~WorkPool();
    WorkPool(const WorkPool&) = delete;
    WorkPool& operator=(const WorkPool&) = delete;

  private:
    const std::size_t count_;
    const std::function<void(std::size_t)> job_;
    std::atomic<std::size_t> next_{0};
    std::vector<std::thread> workers_;  // last, so that they start once the rest is made
};

}  // namespace velmot
