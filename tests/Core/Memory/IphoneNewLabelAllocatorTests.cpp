#include "Runtime/Core/Memory/Internal/AllocationHeader.h"
#include "Runtime/Core/Memory/IphoneNewLabelAllocator.h"
#include "tests/Core/Memory/MemoryTestSupport.h"
#include "tests/Core/Memory/RacingClaims.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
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

// A free first looks in the membership leaf the thread found last: pointers in that leaf and
// outside it that are not live blocks of the allocator are left alone, by the plain and the
// sized free alike, and its own blocks are still told from them.
TEST(IphoneNewLabelAllocator, PointersNotItsOwnAreLeftAloneInAndOutOfTheLeafLastUsed)
{
    for (bool keep : {false, true})
    {
        SCOPED_TRACE(keep ? "keeping freed blocks" : "not keeping");
        IphoneNewLabelAllocator allocator(keep);
        char* own = (char*)allocator.Allocate(40, 16);
        FillPattern(own, 40, 4);
        void* fromMalloc = malloc(40);
        FillPattern(fromMalloc, 40, 5);
        alignas(16) char onStack[32] = {};
        struct Case
        {
            const char* name;
            void* p;
        };
        const Case cases[] = {
            {"a library's block", fromMalloc},
            {"inside a live block", own + 16},
            {"off the granules", own + 8},
            {"on the stack", onStack},
            {"above the mapped addresses", (void*)(uintptr_t(1) << 50)},
        };
        for (bool sized : {false, true})
            for (const Case& c : cases)
            {
                SCOPED_TRACE(std::string(c.name) + (sized ? ", sized" : ""));
                // The thread remembers the leaf of the block freed last.
                void* freed = allocator.Allocate(40, 16);
                ASSERT_TRUE(allocator.DeallocateIfOwned(freed));
                EXPECT_FALSE(sized ? allocator.DeallocateSizedIfOwned(c.p, 40)
                                   : allocator.DeallocateIfOwned(c.p));
                EXPECT_TRUE(allocator.Contains(own));
            }
        EXPECT_TRUE(HasPattern(own, 40, 4));
        EXPECT_TRUE(HasPattern(fromMalloc, 40, 5));
        free(fromMalloc);
        EXPECT_TRUE(allocator.DeallocateSizedIfOwned(own, 40));
        EXPECT_FALSE(allocator.DeallocateSizedIfOwned(own, 40));
        EXPECT_FALSE(allocator.Contains(own));
    }
}

// Threads free the same blocks at once (two forwards, two backwards): each block reaches the
// system heap once; the sanitizer would see a second free. (Blocks kept for reuse are not told
// apart so: two threads can both keep one.)
TEST(IphoneNewLabelAllocator, BlocksFreedFromSeveralThreadsAtOnceAreFreedOnce)
{
    IphoneNewLabelAllocator allocator(false);
    constexpr size_t kBlocks = 5000;
    constexpr int kThreads = 4;
    std::vector<void*> blocks;
    for (size_t i = 0; i < kBlocks; ++i)
        blocks.push_back(allocator.Allocate(1 + i % 200, 16));
    const size_t wrong = CountItemsNotClaimedOnce(
        kBlocks, kThreads, [&](size_t i) { return allocator.DeallocateIfOwned(blocks[i]); });
    EXPECT_EQ(wrong, 0u);
}

// With freed blocks kept, a freed block comes back to the next request of its size class on the
// same thread, owned again; freeing it twice keeps it once.
TEST(IphoneNewLabelAllocator, KeptBlockIsOwnedAgainOnlyWhenHandedOut)
{
    for (bool keep : {false, true})
    {
        SCOPED_TRACE(keep ? "keeping freed blocks" : "not keeping");
        IphoneNewLabelAllocator allocator(keep);
        void* p = allocator.Allocate(17, 16);
        // The system may hand out more than was asked for: the block then serves a larger class.
        const size_t served = 16 * ((allocator.GetBlockSize(p) + 8) / 16) - 8;
        FillPattern(p, 17, 7);
        ASSERT_TRUE(allocator.DeallocateIfOwned(p));
        EXPECT_EQ(allocator.GetKeptCount(), keep ? 1 : 0);
        EXPECT_FALSE(allocator.Contains(p));
        EXPECT_EQ(allocator.GetBlockSize(p), 0u);
        EXPECT_FALSE(allocator.DeallocateIfOwned(p));
        EXPECT_EQ(allocator.GetKeptCount(), keep ? 1 : 0);
        // Nor is a freed block moved: a kept one stays on its list for the next request.
        EXPECT_EQ(allocator.Reallocate(p, 64, 16), nullptr);
        EXPECT_EQ(allocator.GetKeptCount(), keep ? 1 : 0);
        void* q = allocator.Allocate(served, 16);
        if (keep)
        {
            EXPECT_EQ(q, p);
        }
        EXPECT_TRUE(allocator.Contains(q));
        // A handed-out block whose bytes are all the caller's is still the caller's.
        FillPattern(q, served, 3);
        EXPECT_TRUE(allocator.Contains(q));
        EXPECT_TRUE(allocator.DeallocateIfOwned(q));
    }
}

// Random sizes and frees against a model: every block handed out holds its request, keeps its
// bytes and is owned exactly while live; a class keeps a bounded number of blocks.
TEST(IphoneNewLabelAllocator, KeptBlocksServeOnlyRequestsTheyHold)
{
    for (bool keep : {false, true})
    {
        SCOPED_TRACE(keep ? "keeping freed blocks" : "not keeping");
        IphoneNewLabelAllocator allocator(keep);
        uint32_t random = 99;
        auto next = [&] { return random = random * 1664525u + 1013904223u; };
        struct Live
        {
            void* p;
            size_t size;
            uint8_t seed;
        };
        std::vector<Live> live;
        for (int i = 0; i < 20000; ++i)
        {
            if (live.size() > 300 || (!live.empty() && next() % 2 == 0))
            {
                const size_t victim = next() % live.size();
                const Live block = live[victim];
                ASSERT_TRUE(HasPattern(block.p, block.size, block.seed));
                ASSERT_TRUE(allocator.DeallocateIfOwned(block.p));
                live[victim] = live.back();
                live.pop_back();
                continue;
            }
            const size_t size = 1 + next() % 300;
            void* p = allocator.Allocate(size, 16);
            ASSERT_NE(p, nullptr);
            ASSERT_TRUE(IsAligned(p, 16));
            ASSERT_GE(allocator.GetBlockSize(p), size);
            const uint8_t seed = uint8_t(i);
            FillPattern(p, size, seed);
            live.push_back({p, size, seed});
        }
        EXPECT_LE(allocator.GetKeptCount(), keep ? 17 * 64 : 0);
        for (const Live& block : live)
        {
            ASSERT_TRUE(allocator.Contains(block.p));
            allocator.Deallocate(block.p);
        }
        // 300 blocks of one size freed: at most 64 stay in a class (the system may hand out a
        // block larger than asked for, which serves the next class up).
        std::vector<void*> same;
        for (int i = 0; i < 300; ++i)
            same.push_back(allocator.Allocate(40, 16));
        const int keptBefore = allocator.GetKeptCount();
        for (void* p : same)
            allocator.Deallocate(p);
        EXPECT_LE(allocator.GetKeptCount() - keptBefore, keep ? 2 * 64 : 0);
        if (keep)
        {
            EXPECT_GT(allocator.GetKeptCount(), keptBefore);
        }
        // The blocks given back to the system come out of it again, often at the same
        // addresses: each is a live block, whatever the system left in it.
        std::vector<void*> again;
        for (int i = 0; i < 300; ++i)
        {
            again.push_back(allocator.Allocate(40, 16));
            ASSERT_TRUE(allocator.Contains(again.back()));
        }
        for (void* p : again)
            ASSERT_TRUE(allocator.DeallocateIfOwned(p));
    }
}

// An allocator can go while threads that kept its blocks live on, and a thread that ends gives
// its kept blocks back; neither touches what the other freed.
TEST(IphoneNewLabelAllocator, KeptBlocksGoBackWithTheirThreadOrTheAllocator)
{
    auto* allocator = new IphoneNewLabelAllocator(true);
    std::atomic<int> kept{-1};
    std::thread(
        [&]
        {
            std::vector<void*> blocks;
            // Below the largest class, which a block larger than asked for can outgrow.
            for (size_t size : {24u, 24u, 60u, 130u, 200u})
                blocks.push_back(allocator->Allocate(size, 16));
            for (void* p : blocks)
                allocator->Deallocate(p);
            kept = allocator->GetKeptCount();
        })
        .join();
    EXPECT_EQ(kept.load(), 5);
    void* p = allocator->Allocate(60, 16);
    allocator->Deallocate(p);
    EXPECT_EQ(allocator->GetKeptCount(), 1);
    delete allocator;
}
