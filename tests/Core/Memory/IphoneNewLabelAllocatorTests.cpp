#include "Runtime/Core/Memory/Internal/AllocationHeader.h"
#include "Runtime/Core/Memory/IphoneNewLabelAllocator.h"
#include "tests/Core/Memory/MemoryTestSupport.h"
#include "tests/Core/Memory/RacingClaims.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

TEST(IphoneNewLabelAllocator, OwnsItsBlocksUntilTheyAreFreedOnce)
{
    IphoneNewLabelAllocator allocator;
    char* p = (char*)allocator.Allocate(17, 16);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(IsAligned(p, 16));
    EXPECT_TRUE(allocator.Contains(p));
    EXPECT_GE(allocator.GetBlockSize(p), 17u);
    EXPECT_FALSE(allocator.Contains(p + 16));

    void* fromMalloc = malloc(48);
    FillPattern(fromMalloc, 48, 1);
    EXPECT_FALSE(allocator.Contains(fromMalloc));
    EXPECT_FALSE(allocator.DeallocateIfOwned(fromMalloc));
    EXPECT_EQ(allocator.GetBlockSize(fromMalloc), 0u);
    EXPECT_TRUE(HasPattern(fromMalloc, 48, 1));
    free(fromMalloc);

    EXPECT_TRUE(allocator.DeallocateIfOwned(p));
    EXPECT_FALSE(allocator.Contains(p));
    // Freed twice: the second never reaches the system heap.
    EXPECT_FALSE(allocator.DeallocateIfOwned(p));
    EXPECT_FALSE(allocator.DeallocateIfOwned(nullptr));
    EXPECT_EQ(allocator.GetUsedBytes(), 0u);
    EXPECT_EQ(allocator.GetOverheadBytes(), 0u);
}

TEST(IphoneNewLabelAllocator, ReallocateMovesOwnershipWithTheBytes)
{
    IphoneNewLabelAllocator allocator;
    void* p = allocator.Allocate(40, 16);
    FillPattern(p, 40, 2);
    struct Step
    {
        size_t size;
        int alignment;
    };
    size_t live = 40;
    for (Step step : {Step{100000, 16}, Step{24, 16}, Step{300, 64}, Step{0, 16}, Step{5000, 16}})
    {
        SCOPED_TRACE(step.size);
        void* q = allocator.Reallocate(p, step.size, step.alignment);
        ASSERT_NE(q, nullptr);
        EXPECT_TRUE(IsAligned(q, step.alignment));
        EXPECT_TRUE(HasPattern(q, live < step.size ? live : step.size, 2));
        EXPECT_TRUE(allocator.Contains(q));
        if (q != p)
        {
            EXPECT_FALSE(allocator.Contains(p));
        }
        FillPattern(q, step.size, 2);
        p = q;
        live = step.size;
    }
    EXPECT_EQ(allocator.Reallocate(p, AllocationHeader::kMaxRequest + 1, 16), nullptr);
    EXPECT_TRUE(allocator.Contains(p));
    EXPECT_TRUE(HasPattern(p, live, 2));
    allocator.Deallocate(p);
    EXPECT_FALSE(allocator.Contains(p));
}

// Threads free the same blocks at once (two forwards, two backwards): each block reaches the
// system heap once; the sanitizer would see a second free.
TEST(IphoneNewLabelAllocator, BlocksFreedFromSeveralThreadsAtOnceAreFreedOnce)
{
    IphoneNewLabelAllocator allocator;
    constexpr size_t kBlocks = 5000;
    constexpr int kThreads = 4;
    std::vector<void*> blocks;
    for (size_t i = 0; i < kBlocks; ++i)
        blocks.push_back(allocator.Allocate(1 + i % 200, 16));
    const size_t wrong = CountItemsNotClaimedOnce(
        kBlocks, kThreads, [&](size_t i) { return allocator.DeallocateIfOwned(blocks[i]); });
    EXPECT_EQ(wrong, 0u);
}

// With freed blocks kept, a freed block comes back to the next request of its size on the same
// thread, owned again; freeing it twice keeps it once.
TEST(IphoneNewLabelAllocator, KeptBlockIsOwnedAgainOnlyWhenHandedOut)
{
    for (bool keep : {false, true})
    {
        SCOPED_TRACE(keep ? "keeping freed blocks" : "not keeping");
        IphoneNewLabelAllocator allocator(keep);
        void* p = allocator.Allocate(24, 16);
        const int keptBefore = SystemBlockCache::GetKeptCount();
        ASSERT_TRUE(allocator.DeallocateIfOwned(p));
        EXPECT_FALSE(allocator.Contains(p));
        EXPECT_FALSE(allocator.DeallocateIfOwned(p));
        EXPECT_EQ(SystemBlockCache::GetKeptCount(), keptBefore + (keep ? 1 : 0));
        void* q = allocator.Allocate(24, 16);
        if (keep)
        {
            EXPECT_EQ(q, p);
        }
        EXPECT_TRUE(allocator.Contains(q));
        FillPattern(q, 24, 3);
        EXPECT_TRUE(allocator.DeallocateIfOwned(q));
    }
}
