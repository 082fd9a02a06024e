#include "Runtime/Core/Memory/Internal/HeapAllocationCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

// Threads count on their own counters; the total read while they wait, after some of them have
// ended and after all have, is exact.
TEST(HeapAllocationCounter, TotalSumsLiveAndEndedThreads)
{
    constexpr int kThreads = 6;
    constexpr int kCounts = 10000;
    std::atomic<int> started{0};
    std::atomic<int> finishedCounting{0};
    std::atomic<bool> go{false};
    std::atomic<bool> mayEnd{false};
    std::vector<std::thread> threads;
    // Started (which allocates) before the first reading.
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            [&, t]
            {
                started.fetch_add(1);
                while (!go.load())
                {
                }
                for (int i = 0; i < kCounts; ++i)
                    HeapAllocationCounter::Add();
                finishedCounting.fetch_add(1);
                // The first half ends at once, the rest once the first reading is taken.
                while (t >= kThreads / 2 && !mayEnd.load())
                {
                }
            });
    while (started.load() < kThreads)
    {
    }
    const uint64_t before = HeapAllocationCounter::Total();
    go.store(true);
    while (finishedCounting.load() < kThreads)
    {
    }
    for (int t = 0; t < kThreads / 2; ++t)
        threads[t].join();
    EXPECT_EQ(HeapAllocationCounter::Total() - before, uint64_t(kThreads) * kCounts);
    mayEnd.store(true);
    for (int t = kThreads / 2; t < kThreads; ++t)
        threads[t].join();
    EXPECT_EQ(HeapAllocationCounter::Total() - before, uint64_t(kThreads) * kCounts);
}
