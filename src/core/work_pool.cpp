#include "core/work_pool.h"

#include <algorithm>

namespace velmot {

WorkPool::WorkPool(std::size_t count, unsigned threads, std::function<void(std::size_t)> job)
    : count_(count), job_(std::move(job)) {
    const std::size_t n = std::min<std::size_t>(std::max(threads, 1u), count_);
    workers_.reserve(n);
    for (std::size_t t = 0; t < n; ++t)
        workers_.emplace_back([this] {
            for (std::size_t i; (i = next_.fetch_add(1)) < count_;) job_(i);
        });
}

WorkPool::~WorkPool() {
    for (std::thread& worker : workers_) worker.join();
}

}  // namespace velmot
