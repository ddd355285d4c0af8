#pragma once
// Work spread over threads: the runs without a window and the method comparison both take
// their jobs from one of these.
#include <atomic>
#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

namespace velmot {

// The cores this process may run on: those of its affinity mask (a taskset, a cpuset, a
// container's share), at least one; where the mask cannot be read, the machine's cores.
unsigned UsableCores();

// The most threads a batch or a sweep may be asked for (--jobs, velmot.sweep's jobs): a sweep holds
// sixteen rows in flight a thread, and many more threads than cores only share them.
inline constexpr unsigned kMostJobs = 4096;

// The threads a batch, a sweep or a method comparison runs on when asked for `jobs`: that many,
// or for 0 one a usable core (a job started under taskset or Slurm gets no more threads than the
// cores it was given).
unsigned JobThreads(unsigned jobs);

// How the pool's threads share the processor with the rest of the program.
enum class WorkPriority {
    Normal,
    // Below every thread of normal priority (the lowest nice): the window's thread, woken by
    // its step timer, takes the core from them at once, so a run keeps its pace beside them.
    Background,
};

// Lowers the calling thread to the background priority. Threads it starts later inherit it.
void LowerThreadPriority();

// Gives the memory the allocator holds free back to the system, from every thread's arena:
// what a pool's threads allocated and freed stays with the allocator otherwise (tens of
// megabytes after a method study), since each thread allocates from an arena of its own.
void ReturnFreeMemory();

// Keeps the allocator giving back what is freed at the top of any thread's arena beyond 128 KiB
// (its default), from the program's start on. Left to itself, the allocator raises that bound
// to twice the largest block it has freed (a picture's buffer, a study's table: megabytes), and
// every arena of a pool's threads then keeps that much of its freed memory for good.
void KeepTheAllocatorsTrimThreshold();

// Runs job(i) for every i below `count` on up to `threads` threads (at least one, at most one a
// job), started at once; each thread takes the next i as it finishes one, so the jobs start in
// their order. Once `stop`, when given, is set, no job starts. The destructor waits for every
// job started.
class WorkPool {
  public:
    WorkPool(std::size_t count, unsigned threads, std::function<void(std::size_t)> job,
             WorkPriority priority = WorkPriority::Normal, const std::atomic<bool>* stop = nullptr);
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
