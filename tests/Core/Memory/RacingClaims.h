#pragma once

#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

// Runs claim(i) for every i below count on each of threadCount threads started together, half
// of them walking backwards so that they meet all along; claim returns whether this call won
// item i. Returns how many items were won other than exactly once.
template <class Claim> size_t CountItemsNotClaimedOnce(size_t count, int threadCount, Claim claim)
{
    std::vector<std::atomic<int>> wins(count);
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
        threads.emplace_back(
            [&, t]
            {
                ready.fetch_add(1);
                while (ready.load() < threadCount)
                {
                }
                for (size_t n = 0; n < count; ++n)
                {
                    const size_t i = t % 2 ? count - 1 - n : n;
                    if (claim(i))
                        wins[i].fetch_add(1);
                }
            });
    for (std::thread& thread : threads)
        thread.join();
    size_t wrong = 0;
    for (size_t i = 0; i < count; ++i)
        wrong += wins[i].load() != 1;
    return wrong;
}
