#pragma once
// Work spread over threads whose results are taken in their order, as soon as every earlier one
// is taken: a sweep's rows run on all cores while its table is written row by row, and only the
// rows in flight are held, however long the sweep.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "core/work_pool.h"

namespace velmot {

// Makes make(i) for every i below `count` on up to `threads` threads and hands each to
// take(i, result) on the calling thread, in the order of i. A thread starts i only when fewer
// than `ahead` results are made and not yet taken before it, so that at most `ahead` are held;
// `ahead` is at least the number of threads, so that all of them can be busy. Once `stop`, when
// given, is set, no make starts and nothing more is taken; the makes under way are waited for
// (a make that reads `stop` too ends soon), so that it returns within one of them.
template <class T>
void RunInOrder(std::size_t count, unsigned threads, std::size_t ahead,
                const std::function<T(std::size_t)>& make,
                const std::function<void(std::size_t, T&)>& take,
                const std::atomic<bool>* stop = nullptr) {
    if (threads == 0) threads = 1;
    ahead = std::max<std::size_t>(ahead, threads);
    std::vector<std::optional<T>> ring(ahead);
    std::mutex mutex;
    std::condition_variable made, taken;
    std::size_t next = 0;  // the first result not taken yet
    unsigned waiting = 0;  // threads waiting for room
    // Threads waiting for room are woken once a stretch of results is taken, not after each:
    // results that come quicker than a wake-up would spend their time waking threads.
    const std::size_t stretch = std::max<std::size_t>(1, ahead / 4);
    const auto stopped = [stop] { return stop != nullptr && stop->load(); };
    WorkPool pool(
        count, threads,
        [&](std::size_t i) {
            {
                std::unique_lock<std::mutex> lock(mutex);
                ++waiting;
                taken.wait(lock, [&] { return i < next + ahead || stopped(); });
                --waiting;
            }
            if (stopped()) return;
            T result = make(i);
            {
                const std::lock_guard<std::mutex> lock(mutex);
                ring[i % ahead].emplace(std::move(result));
            }
            made.notify_one();
        },
        WorkPriority::Normal, stop);
    // Nothing tells of a stop, nor of the threads that stop with it before they make the result
    // waited for: with a stop, the wait for a result looks at it every few milliseconds.
    const auto waitMade = [&](std::unique_lock<std::mutex>& lock, std::size_t i) {
        const auto ready = [&] { return ring[i % ahead].has_value() || stopped(); };
        if (stop == nullptr) return made.wait(lock, ready);
        while (!made.wait_for(lock, std::chrono::milliseconds(5), ready)) {
        }
    };
    for (std::size_t i = 0; i < count; ++i) {
        std::optional<T> result;
        bool wake = false;
        {
            std::unique_lock<std::mutex> lock(mutex);
            // Before waiting, let the waiting threads see every result taken so far, so that
            // they work while this thread has nothing to take. Not needed for progress: a
            // thread waits only for an index at least `ahead` past the results taken, and a
            // stretch of them is taken before its index comes.
            if (!ring[i % ahead].has_value() && waiting > 0) taken.notify_all();
            waitMade(lock, i);
            if (stopped()) break;
            result.swap(ring[i % ahead]);
            next = i + 1;
            wake = waiting > 0 && next % stretch == 0;
        }
        if (wake) taken.notify_all();
        take(i, *result);
    }
    // Stopped: the threads waiting for room are let go to see it.
    { const std::lock_guard<std::mutex> lock(mutex); }
    taken.notify_all();
}

}  // namespace velmot
