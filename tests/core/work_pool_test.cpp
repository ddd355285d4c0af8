#include "core/work_pool.h"

#include "core/ordered_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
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

// The results are taken in their order, each once, and no more of them are held than asked (the
// window, and the one being taken): a slow first one keeps the others from running on past it.
TEST(RunInOrder, TakesTheResultsInOrderHoldingAtMostTheWindow) {
    const struct {
        std::size_t count;
        unsigned threads;
        std::size_t ahead, mostHeld;
    } cases[] = {{0, 4, 8, 0}, {1, 0, 1, 1}, {500, 6, 8, 9}, {500, 6, 2, 7}, {300, 1, 1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.count << " on " << c.threads << ", " << c.ahead);
        std::atomic<std::size_t> held{0}, mostHeld{0};
        std::vector<std::size_t> taken;
        RunInOrder<std::size_t>(
            c.count, c.threads, c.ahead,
            [&](std::size_t i) {
                if (i % 97 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
                const std::size_t now = ++held;
                std::size_t most = mostHeld.load();
                while (now > most && !mostHeld.compare_exchange_weak(most, now)) {
                }
                return i * 3;
            },
            [&](std::size_t i, std::size_t& result) {
                EXPECT_EQ(result, i * 3);
                taken.push_back(i);
                --held;
            });
        ASSERT_EQ(taken.size(), c.count);
        for (std::size_t i = 0; i < taken.size(); ++i) EXPECT_EQ(taken[i], i);
        EXPECT_LE(mostHeld.load(), c.mostHeld);
        if (c.count > 100 && c.threads > 1) {
            EXPECT_GT(mostHeld.load(), 1u);  // the threads did run ahead
        }
    }
}

}  // namespace
}  // namespace velmot
