#include "Runtime/Core/Memory/Internal/SystemBlockCache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <thread>
#include <vector>

namespace
{
// The largest request a block of this usable size is filed for, and the smallest it is not.
size_t LargestServed(const void* p)
{
    return 16 * ((malloc_usable_size(const_cast<void*>(p)) + 8) / 16) - 8;
}

void EmptyCallingThreadsCache()
{
    for (size_t size = 1; size <= SystemBlockCache::kLargestRequest; ++size)
        while (void* p = SystemBlockCache::Take(size))
            free(p);
}
} // namespace

TEST(SystemBlockCache, KeptBlockServesRequestsItsClassGuaranteesOnly)
{
    EmptyCallingThreadsCache();
    for (size_t size : {24u, 40u, 104u, 200u, 248u})
    {
        SCOPED_TRACE(size);
        void* p = malloc(size);
        const size_t served = LargestServed(p);
        ASSERT_TRUE(SystemBlockCache::Keep(p));
        EXPECT_EQ(SystemBlockCache::GetKeptCount(), 1);
        EXPECT_EQ(SystemBlockCache::Take(served + 16), nullptr);
        void* again = SystemBlockCache::Take(served);
        EXPECT_EQ(again, p);
        EXPECT_EQ(SystemBlockCache::GetKeptCount(), 0);
        free(again);
    }
    void* large = malloc(SystemBlockCache::kLargestRequest + 64);
    EXPECT_FALSE(SystemBlockCache::Keep(large));
    free(large);
    EXPECT_EQ(SystemBlockCache::Take(SystemBlockCache::kLargestRequest + 1), nullptr);
}

TEST(SystemBlockCache, KeepsABoundedNumberPerSizeAndOnlyForItsThread)
{
    // Sized first: the list's own growth would free blocks that global delete keeps here.
    std::vector<void*> blocks;
    blocks.reserve(SystemBlockCache::kBlocksPerClass + 1);
    EmptyCallingThreadsCache();
    for (int i = 0; i <= SystemBlockCache::kBlocksPerClass; ++i)
        blocks.push_back(malloc(40));
    for (int i = 0; i < SystemBlockCache::kBlocksPerClass; ++i)
        ASSERT_TRUE(SystemBlockCache::Keep(blocks[i]));
    EXPECT_FALSE(SystemBlockCache::Keep(blocks.back()));
    free(blocks.back());

    void* takenElsewhere = &takenElsewhere;
    std::thread([&] { takenElsewhere = SystemBlockCache::Take(40); }).join();
    EXPECT_EQ(takenElsewhere, nullptr);

    // Last kept, first taken.
    for (int i = SystemBlockCache::kBlocksPerClass - 1; i >= 0; --i)
        EXPECT_EQ(SystemBlockCache::Take(LargestServed(blocks[i])), blocks[i]);
    for (int i = 0; i < SystemBlockCache::kBlocksPerClass; ++i)
        free(blocks[i]);
}

namespace
{
std::atomic<int> s_KeptAfterThreadEnd{-1};

// Made before the thread's first kept block, so destroyed after the thread gave its blocks back.
struct FreesLate
{
    void* block = nullptr;
    ~FreesLate()
    {
        const bool kept = SystemBlockCache::Keep(block);
        s_KeptAfterThreadEnd.store(kept ? 1 : 0);
        if (!kept)
            free(block);
    }
};
} // namespace

// A thread's blocks go back to the system heap when it ends (the leak check would see them
// otherwise), and what it frees after that is not kept.
TEST(SystemBlockCache, EndingThreadGivesItsBlocksBackAndKeepsNoMore)
{
    int keptWhileRunning = 0;
    std::thread(
        [&]
        {
            thread_local FreesLate late;
            late.block = malloc(24);
            for (size_t size : {24u, 24u, 60u, 130u})
                SystemBlockCache::Keep(malloc(size));
            keptWhileRunning = SystemBlockCache::GetKeptCount();
        })
        .join();
    EXPECT_EQ(keptWhileRunning, 4);
    EXPECT_EQ(s_KeptAfterThreadEnd.load(), 0);
}
