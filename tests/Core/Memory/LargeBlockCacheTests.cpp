/*
 * Runs the cache of freed large blocks through the allocator in front of it:
 * LowLevelAllocator::Free puts blocks in, Malloc takes them out, and the cache itself is asked for
 * its kept byte total or told to let go of everything. That total belongs to the whole process, so
 * the fixture empties the cache around each test. A block left over from earlier code could
 * otherwise serve a request and upset the addresses and totals compared here.
 */
#include "Runtime/Core/Memory/Internal/LargeBlockCache.h"
#include "Runtime/Core/Memory/LowLevelAllocator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace
{
constexpr size_t kMiB = size_t(1) << 20;

// Every test starts and ends with nothing kept, whatever ran before it in the process.
class LargeBlockCacheTest : public ::testing::Test
{
  protected:
    void SetUp() override { LargeBlockCache::ReleaseAll(); }
    void TearDown() override { LargeBlockCache::ReleaseAll(); }
};

TEST_F(LargeBlockCacheTest, FreedLargeBlockServesTheNextRequestItFits)
{
    char* first = (char*)LowLevelAllocator::Malloc(4 * kMiB);
    ASSERT_NE(first, nullptr);
    memset(first, 0x5a, 4 * kMiB);
    LowLevelAllocator::Free(first);
    // The cache counts the whole system block, so the prefix in front of the caller's bytes is
    // part of the total.
    EXPECT_EQ(LargeBlockCache::GetKeptBytes(), 4 * kMiB + LowLevelAllocator::kPrefix);

    char* again = (char*)LowLevelAllocator::Malloc(4 * kMiB - 4096);
    EXPECT_EQ(again, first);
    EXPECT_EQ(LowLevelAllocator::GetSize(again), 4 * kMiB - 4096);
    EXPECT_EQ(LargeBlockCache::GetKeptBytes(), 0u);
    memset(again, 0x11, 4 * kMiB - 4096);

    // The reused block is an ordinary system block to grow and free.
    char* grown = (char*)LowLevelAllocator::Realloc(again, 8 * kMiB);
    ASSERT_NE(grown, nullptr);
    // The shorter request held 4 MiB - 4096 bytes, so its last byte has index 4 MiB - 4097.
    EXPECT_EQ(grown[4 * kMiB - 4097], 0x11);
    LowLevelAllocator::Free(grown);
}

TEST_F(LargeBlockCacheTest, RequestsAreServedOnlyByBlocksThatFitThem)
{
    struct Row
    {
        const char* name;
        size_t kept;
        size_t requested;
        bool reused;
    };
    // A kept block may exceed the request by up to a quarter: for 4 MiB, 5 MiB is still taken and
    // 6 MiB is not.
    const Row rows[] = {
        {"same size", 2 * kMiB, 2 * kMiB, true},
        {"a quarter larger", 5 * kMiB, 4 * kMiB, true},
        {"more than a quarter larger", 6 * kMiB, 4 * kMiB, false},
        {"too small", 2 * kMiB, 2 * kMiB + 1, false},
        {"small blocks stay with the system", 64 << 10, 64 << 10, false},
        {"above the largest kept size", 40 * kMiB, 40 * kMiB, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        LargeBlockCache::ReleaseAll();
        void* kept = LowLevelAllocator::Malloc(row.kept);
        ASSERT_NE(kept, nullptr);
        LowLevelAllocator::Free(kept);
        void* taken = LowLevelAllocator::Malloc(row.requested);
        ASSERT_NE(taken, nullptr);
        // On a miss the addresses are not compared, since the system may hand out the freed one
        // again. The kept total tells instead whether the freed block was of a size the cache
        // keeps.
        if (row.reused)
            EXPECT_EQ(taken, kept);
        else
            EXPECT_EQ(LargeBlockCache::GetKeptBytes() != 0,
                      row.kept >= LargeBlockCache::kMinBytes && row.kept <= LargeBlockCache::kMaxBytes);
        LowLevelAllocator::Free(taken);
    }
}

TEST_F(LargeBlockCacheTest, TheBestFittingBlockIsTaken)
{
    void* large = LowLevelAllocator::Malloc(5 * kMiB);
    void* exact = LowLevelAllocator::Malloc(4 * kMiB);
    // The larger block is freed last, so taking the most recently freed one would fail here.
    LowLevelAllocator::Free(exact);
    LowLevelAllocator::Free(large);
    EXPECT_EQ(LowLevelAllocator::Malloc(4 * kMiB), exact);
    EXPECT_EQ(LowLevelAllocator::Malloc(4 * kMiB), large);
    LowLevelAllocator::Free(exact);
    LowLevelAllocator::Free(large);
}

TEST_F(LargeBlockCacheTest, KeptBytesStayWithinTheBudget)
{
    std::vector<void*> blocks;
    // All blocks are live before the first free, or one block would be reused over and over. The
    // loop makes one more than the budget has room for.
    for (size_t kept = 0; kept <= LargeBlockCache::kBudgetBytes; kept += 8 * kMiB)
        blocks.push_back(LowLevelAllocator::Malloc(8 * kMiB));
    for (void* block : blocks)
        LowLevelAllocator::Free(block);
    const size_t keptBytes = LargeBlockCache::GetKeptBytes();
    EXPECT_LE(keptBytes, LargeBlockCache::kBudgetBytes);
    EXPECT_GE(keptBytes, LargeBlockCache::kBudgetBytes - 8 * kMiB - 8 * LowLevelAllocator::kPrefix);

    LowLevelAllocator::ReleaseCachedBlocks();
    EXPECT_EQ(LargeBlockCache::GetKeptBytes(), 0u);
}

TEST_F(LargeBlockCacheTest, ThreadsShareTheCacheSafely)
{
    constexpr int kThreads = 4;
    constexpr int kRounds = 200;
    std::atomic<int> damaged{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [t, &damaged]
            {
                const size_t size = kMiB + size_t(t) * 4096;
                for (int round = 0; round < kRounds; ++round)
                {
                    unsigned char* p = (unsigned char*)LowLevelAllocator::Malloc(size);
                    if (!p)
                        continue;
                    // Each thread writes its own value, 1 to 4, so a block handed to two threads
                    // at once can show up as a foreign byte.
                    memset(p, t + 1, size);
                    if (p[0] != t + 1 || p[size - 1] != t + 1)
                        ++damaged;
                    LowLevelAllocator::Free(p);
                }
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(damaged.load(), 0);
    EXPECT_LE(LargeBlockCache::GetKeptBytes(), LargeBlockCache::kBudgetBytes);
}
} // namespace
