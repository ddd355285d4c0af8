#include "core/work_pool.h"

#include "core/ordered_pool.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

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

// The cores counted are those the affinity mask allows (as under taskset or a cpuset), not the
// machine's: with one or two allowed, one or two.
TEST(UsableCores, CountsTheCoresOfTheAffinityMask) {
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(UsableCores(), static_cast<unsigned>(CPU_COUNT(&all)));
    std::vector<int> allowed;
    for (int cpu = 0; cpu < CPU_SETSIZE && allowed.size() < 2; ++cpu)
        if (CPU_ISSET(cpu, &all)) allowed.push_back(cpu);
    for (std::size_t n = 1; n <= allowed.size(); ++n) {
        cpu_set_t some;
        CPU_ZERO(&some);
        for (std::size_t i = 0; i < n; ++i) CPU_SET(allowed[i], &some);
        ASSERT_EQ(sched_setaffinity(0, sizeof some, &some), 0);
        EXPECT_EQ(UsableCores(), n);
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
}

// A background pool's threads run below the thread that made it, and a normal pool's at its
// priority; the maker keeps its own.
TEST(WorkPool, BackgroundThreadsRunBelowTheirMaker) {
    auto nice = [] { return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())); };
    const int mine = nice();
    if (mine >= 19) GTEST_SKIP() << "the tests run at the lowest priority already";
    for (const WorkPriority priority : {WorkPriority::Normal, WorkPriority::Background}) {
        std::vector<int> seen(4);
        {
            const WorkPool pool(
                seen.size(), 2, [&](std::size_t i) { seen[i] = nice(); }, priority);
        }
        for (const int n : seen) {
            if (priority == WorkPriority::Background)
                EXPECT_GT(n, mine);
            else
                EXPECT_EQ(n, mine);
        }
    }
    EXPECT_EQ(nice(), mine);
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

// A stop, set from another thread as Ctrl+C sets it, ends even an endless run at once: the
// makes under way (which watch the stop, as a sweep's rows do) end and are waited for, none
// starts after it, and nothing made after it is taken.
TEST(RunInOrder, AStopEndsTheMakesUnderWayAndTakesNothingMore) {
    for (const unsigned threads : {1u, 4u}) {
        SCOPED_TRACE(threads);
        std::atomic<bool> stop{false};
        std::atomic<std::size_t> started{0}, ended{0}, takenCount{0};
        std::vector<std::size_t> taken;
        std::thread stopper([&] {
            while (takenCount.load() < 2) std::this_thread::yield();
            stop.store(true);
        });
        RunInOrder<std::size_t>(
            std::size_t(1) << 50, threads, 8,
            [&](std::size_t i) {
                ++started;
                // The first two are made at once, the others only end with the stop.
                while (i >= 2 && !stop.load()) std::this_thread::yield();
                ++ended;
                return i;
            },
            [&](std::size_t i, std::size_t&) {
                taken.push_back(i);
                ++takenCount;
            },
            &stop);
        stopper.join();
        EXPECT_EQ(taken, (std::vector<std::size_t>{0, 1}));
        EXPECT_EQ(started.load(), ended.load());
        EXPECT_LE(started.load(), 2 + 8 + threads);
    }
}

}  // namespace
}  // namespace velmot
