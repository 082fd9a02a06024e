/*
 * Checks a pool that obtains memory in bubbles and cuts them into blocks of one size. The tests
 * cover block size rounding, refusal of requests that do not fit, reuse after a free, reset, and a
 * bubble that cannot be allocated.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Core/Memory/FixedBlockPool.h"
#include "tests/Core/Memory/MemoryTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

TEST(FixedBlockPool, BlocksAreAtLeastOneWordAndOversizedRequestsAreRefused)
{
    FixedBlockPool tiny("tiny", 3, 4096, MemoryLabel::PoolAlloc);
    EXPECT_EQ(tiny.GetBlockSize(), sizeof(void*));
    FixedBlockPool odd("odd", 12, 4096, MemoryLabel::PoolAlloc);
    // 12 is rounded up to a multiple of the 8-byte word of a 64-bit build.
    EXPECT_EQ(odd.GetBlockSize(), 16u);

    LogCapture capture;
    EXPECT_EQ(tiny.Allocate(sizeof(void*) + 1), nullptr);
    const std::vector<LogCapture::Entry> entries = capture.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message,
              "requested larger amount than block size! requested: " + std::to_string(sizeof(void*) + 1) +
                  ", blocksize: " + std::to_string(sizeof(void*)));
    EXPECT_EQ(entries[0].type, kLogTypeError);
    // The refusal comes before any bubble is allocated.
    EXPECT_EQ(tiny.GetBubbleCount(), 0u);
}

TEST(FixedBlockPool, CarvesBubblesIntoDistinctBlocksAndReusesFreedOnes)
{
    ActiveMemoryManager();
    FixedBlockPool pool("test pool", 24, 240, MemoryLabel::PoolAlloc);
    std::vector<char*> blocks;
    for (int i = 0; i < 25; ++i)
    {
        char* block = (char*)pool.Allocate();
        ASSERT_NE(block, nullptr);
        // Each block gets its own pattern, so overlapping blocks would fail the check after the
        // loop.
        FillPattern(block, 24, uint8_t(i));
        blocks.push_back(block);
    }
    EXPECT_EQ(pool.GetBubbleCount(), 3u); // ten blocks per bubble
    std::set<char*> distinct(blocks.begin(), blocks.end());
    EXPECT_EQ(distinct.size(), blocks.size());
    for (int i = 0; i < 25; ++i)
        EXPECT_TRUE(HasPattern(blocks[i], 24, uint8_t(i))) << i;

    pool.Deallocate(blocks[7]);
    pool.Deallocate(nullptr);
    // The third bubble still has five unused blocks, yet the freed one is served first; 20 bytes
    // fit its 24.
    EXPECT_EQ(pool.Allocate(20), blocks[7]);
    // Drops all bubbles with blocks still outstanding, so the pointers in blocks are dangling from
    // here on.
    pool.Reset();
    EXPECT_EQ(pool.GetBubbleCount(), 0u);
    EXPECT_NE(pool.Allocate(), nullptr);
}

TEST(FixedBlockPool, BubbleThatCannotBeHadIsReported)
{
    ActiveMemoryManager();
    // The block size is ordinary; the bubble of 2^62 bytes is what cannot be allocated.
    FixedBlockPool pool("huge", 64, size_t(1) << 62, MemoryLabel::PoolAlloc);
    LogCapture capture;
    EXPECT_EQ(pool.Allocate(), nullptr);
    EXPECT_TRUE(capture.Contains("out of memory!"));
}
