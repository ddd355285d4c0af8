#include "core/work_pool.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef __linux__
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <algorithm>

namespace velmot {

unsigned UsableCores() {
#ifdef __linux__
    cpu_set_t mask;
    CPU_ZERO(&mask);
    if (sched_getaffinity(0, sizeof mask, &mask) == 0) {
        const int count = CPU_COUNT(&mask);
        if (count > 0) return static_cast<unsigned>(count);
    }
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

unsigned JobThreads(unsigned jobs) {
    return jobs != 0 ? jobs : UsableCores();
}

void LowerThreadPriority() {
    // On Linux the nice value belongs to the thread named by its id, not to the whole process.
    // Raising it needs no privilege; where it cannot be raised the thread keeps its priority.
#ifdef __linux__
    (void)setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
#endif
}

void ReturnFreeMemory() {
#ifdef __GLIBC__
    (void)malloc_trim(0);
#endif
}

void KeepTheAllocatorsTrimThreshold() {
#ifdef __GLIBC__
    (void)mallopt(M_TRIM_THRESHOLD, 128 * 1024);
#endif
}

WorkPool::WorkPool(std::size_t count, unsigned threads, std::function<void(std::size_t)> job,
                   WorkPriority priority, const std::atomic<bool>* stop)
    : count_(count), job_(std::move(job)) {
    const std::size_t n = std::min<std::size_t>(std::max(threads, 1u), count_);
    workers_.reserve(n);
    for (std::size_t t = 0; t < n; ++t)
        workers_.emplace_back([this, priority, stop] {
            if (priority == WorkPriority::Background) LowerThreadPriority();
            for (std::size_t i;
                 (stop == nullptr || !stop->load()) && (i = next_.fetch_add(1)) < count_;)
                job_(i);
        });
}

WorkPool::~WorkPool() {
    for (std::thread& worker : workers_) worker.join();
}

}  // namespace velmot
