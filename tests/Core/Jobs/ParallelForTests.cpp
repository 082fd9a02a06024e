#include <gtest/gtest.h>

#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/Core/Jobs/ParallelFor.h"

#include <atomic>
#include <memory>
#include <vector>

namespace
{
struct CoverLoop
{
    std::vector<std::atomic<int>> visits;
    std::vector<std::pair<int, int>> ranges; // begin, end per range index
    explicit CoverLoop(int count, int rangeSlots)
        : visits((size_t)count), ranges((size_t)rangeSlots, {-1, -1})
    {
    }
};

void Cover(void* context, int rangeIndex, int begin, int end)
{
    CoverLoop& loop = *static_cast<CoverLoop*>(context);
    loop.ranges[(size_t)rangeIndex] = {begin, end};
    for (int i = begin; i < end; ++i)
        loop.visits[(size_t)i].fetch_add(1);
}
} // namespace

// Every item is visited once, in contiguous ranges laid out in index order, and the split is the
// one SplitParallelFor reports, with and without workers.
TEST(ParallelForTest, RangesCoverTheLoopOnceInOrder)
{
    struct Case
    {
        int workers, count, minRange, maxRanges, expectedRanges;
    };
    const Case cases[] = {
        {0, 1000, 10, 100, 1},  // no workers: one pass, here
        {3, 1000, 10, 100, 16}, // four a thread
        {3, 1000, 300, 100, 4}, // the minimum range bounds the count
        {3, 1000, 10, 5, 5},    // and so does the maximum
        {7, 10, 1, 100, 10},    // one item a range
        {7, 33, 4, 100, 9},     // the last range holds fewer (8 x 4 + 1)
        {3, 1, 100, 100, 1},    {3, 0, 1, 100, 0},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<JobScheduler> scheduler =
            c.workers > 0 ? std::make_unique<JobScheduler>(c.workers, 2) : nullptr;
        const ParallelForSplit split = SplitParallelFor(scheduler.get(), c.count, c.minRange, c.maxRanges);
        EXPECT_EQ(split.ranges, c.expectedRanges) << c.workers << " workers, " << c.count << " items";
        CoverLoop loop(c.count, std::max(split.ranges, 1));
        EXPECT_EQ(ParallelFor(scheduler.get(), c.count, c.minRange, c.maxRanges, &Cover, &loop),
                  split.ranges);
        for (int i = 0; i < c.count; ++i)
            ASSERT_EQ(loop.visits[(size_t)i].load(), 1) << "item " << i;
        int next = 0;
        for (int r = 0; r < split.ranges; ++r)
        {
            EXPECT_EQ(loop.ranges[(size_t)r].first, next);
            EXPECT_GT(loop.ranges[(size_t)r].second, next) << "no empty range";
            EXPECT_EQ(loop.ranges[(size_t)r].second - next,
                      r + 1 < split.ranges ? split.perRange : c.count - next);
            next = loop.ranges[(size_t)r].second;
        }
        EXPECT_EQ(next, c.count);
    }
}
