#include "core/work_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace velmot {
namespace {

// Every job runs once, on no more threads than asked for or than there are jobs; one thread
// takes them in their order; the pool is done with them all when it is gone.
TEST(WorkPool, RunsEachJobOnceOnAtMostTheThreadsAskedFor) {
    const struct {
        std::size_t jobs;
        unsigned threads;
        std::size_t mostThreads;
    } cases[] = {{0, 4, 0}, {1, 8, 1}, {5, 1, 1}, {5, 0, 1}, {64, 3, 3}, {3, 16, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.jobs << " jobs on " << c.threads << " threads");
        std::mutex mutex;
        std::vector<std::size_t> order;
        std::set<std::thread::id> threads;
        {
            const WorkPool pool(c.jobs, c.threads, [&](std::size_t i) {
                const std::lock_guard lock(mutex);
                order.push_back(i);
                threads.insert(std::this_thread::get_id());
            });
        }
        ASSERT_EQ(order.size(), c.jobs);
        EXPECT_EQ(std::set<std::size_t>(order.begin(), order.end()).size(), c.jobs);
        EXPECT_LE(threads.size(), c.mostThreads);
        EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
        if (c.mostThreads == 1) {
            for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], i);
        }
    }
}

}  // namespace
}  // namespace velmot
