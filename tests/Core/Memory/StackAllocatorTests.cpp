#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Core/Memory/StackAllocator.h"
#include "Runtime/Core/Memory/TLSAllocator.h"
#include "tests/Core/Memory/MemoryTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
constexpr size_t kHeader = 3 * sizeof(void*);
}

TEST(StackAllocator, FreesInLastInFirstOutOrder)
{
    ActiveMemoryManager();
    StackAllocator stack(4096, "test stack");
    void* a = stack.Allocate(100, 16);
    void* b = stack.Allocate(200, 16);
    void* c = stack.Allocate(300, 16);
    for (void* p : {a, b, c})
    {
        EXPECT_TRUE(stack.IsInBlock(p));
        EXPECT_TRUE(IsAligned(p, 16));
    }
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    EXPECT_EQ(stack.GetUsedBytes(), 600u);
    EXPECT_EQ(stack.GetUsedBytesWithOverhead(), 600u + 3 * kHeader);

    stack.Deallocate(b); // marked only
    EXPECT_EQ(stack.GetTop(), c);
    EXPECT_EQ(stack.GetUsedBytes(), 600u);
    stack.Deallocate(c); // the top falls through b to a in one call
    EXPECT_EQ(stack.GetTop(), a);
    EXPECT_EQ(stack.GetUsedBytes(), 100u);
    // The next block reuses the space b and c had.
    EXPECT_EQ(stack.Allocate(200, 16), b);
    stack.Deallocate(b);
    stack.Deallocate(a);
    EXPECT_EQ(stack.GetTop(), nullptr);
    EXPECT_FALSE(stack.Contains(a));
    EXPECT_EQ(stack.GetReservedBytes(), 4096u);
}

TEST(StackAllocator, FullBlockOverflowsToTheHeapUnderTempOverflow)
{
    EngineMemoryManager& manager = ActiveMemoryManager();
    BaseAllocator* heap = manager.GetAllocatorForLabel(MemoryLabel::TempOverflow);
    StackAllocator stack(1024, "test stack");
    void* inBlock = stack.Allocate(500, 16);
    const size_t heapUsed = heap->GetUsedBytes();
    void* overflow = stack.Allocate(600, 16);
    ASSERT_NE(overflow, nullptr);
    EXPECT_FALSE(stack.IsInBlock(overflow));
    EXPECT_TRUE(stack.Contains(overflow));
    EXPECT_GE(heap->GetUsedBytes(), heapUsed + 600 + kHeader);
    // While an overflow block is the top, everything overflows, even what would fit.
    void* small = stack.Allocate(16, 16);
    EXPECT_FALSE(stack.IsInBlock(small));
    stack.Deallocate(small);
    stack.Deallocate(overflow); // the top: straight back to the heap
    EXPECT_EQ(heap->GetUsedBytes(), heapUsed);
    EXPECT_TRUE(stack.IsInBlock(stack.Allocate(16, 16)));
    stack.Deallocate(const_cast<void*>(stack.GetTop()));
    stack.Deallocate(inBlock);
}

TEST(StackAllocator, ReallocateInPlaceOrByMoving)
{
    ActiveMemoryManager();
    StackAllocator stack(4096, "test stack");
    void* a = stack.Allocate(100, 16);
    void* top = stack.Allocate(100, 16);
    FillPattern(top, 100, 1);
    // The top grows in place while it fits in the block.
    EXPECT_EQ(stack.Reallocate(top, 1000, 16), top);
    EXPECT_EQ(stack.GetBlockSize(top), 1000u);
    // A block below the top may shrink in place, but must move to grow.
    EXPECT_EQ(stack.Reallocate(a, 50, 16), a);
    FillPattern(a, 50, 2);
    void* grown = stack.Reallocate(a, 400, 16);
    EXPECT_NE(grown, a);
    EXPECT_TRUE(HasPattern(grown, 50, 2));
    // The top past the block's end moves to an overflow block, then grows there.
    void* big = stack.Reallocate(grown, 8000, 16);
    ASSERT_NE(big, nullptr);
    EXPECT_FALSE(stack.IsInBlock(big));
    EXPECT_TRUE(HasPattern(big, 50, 2));
    void* bigger = stack.Reallocate(big, 20000, 16);
    ASSERT_NE(bigger, nullptr);
    EXPECT_EQ(stack.GetTop(), bigger);
    EXPECT_TRUE(HasPattern(bigger, 50, 2));
    EXPECT_TRUE(HasPattern(top, 100, 1));
    stack.Deallocate(top);
    stack.Deallocate(bigger);
    EXPECT_EQ(stack.GetTop(), nullptr);
}

TEST(StackAllocator, OverflowBlockBelowTheTopIsRelinkedWhenItMoves)
{
    ActiveMemoryManager();
    StackAllocator stack(256, "test stack");
    void* lower = stack.Allocate(1000, 16);
    FillPattern(lower, 1000, 3);
    void* upper = stack.Allocate(1000, 16);
    void* moved = stack.Reallocate(lower, 100000, 16);
    ASSERT_NE(moved, nullptr);
    EXPECT_TRUE(HasPattern(moved, 1000, 3));
    EXPECT_TRUE(stack.Contains(moved));
    stack.Deallocate(moved);
    stack.Deallocate(upper); // pops both; a stale link would crash here
    EXPECT_EQ(stack.GetTop(), nullptr);
    EXPECT_EQ(stack.GetUsedBytes(), 0u);
}

TEST(StackAllocator, SmallAlignmentsStillGetWordAlignedHeaders)
{
    ActiveMemoryManager();
    StackAllocator stack(1024, "test stack");
    void* a = stack.Allocate(3, 1);
    void* b = stack.Allocate(5, 1);
    EXPECT_TRUE(IsAligned(a, sizeof(void*)));
    EXPECT_TRUE(IsAligned(b, sizeof(void*)));
    stack.Deallocate(b);
    stack.Deallocate(a);
}

TEST(TLSAllocator, ServesOnlyThreadsThatAttached)
{
    EngineMemoryManager& manager = ActiveMemoryManager();
    TLSAllocator* temp = manager.GetTemporaryAllocator();
    bool usableBefore = true, usableAfter = false, usableAfterDetach = true;
    void* before = reinterpret_cast<void*>(1);
    void* mainBlock = AllocateWithLabel(32, 16, MemoryLabel::TempAlloc);
    bool seesMainBlock = true;
    std::thread worker(
        [&]
        {
            usableBefore = temp->IsUsable();
            before = temp->Allocate(32, 16);
            seesMainBlock = temp->Contains(mainBlock);
            AttachCurrentThreadToMemoryManager();
            usableAfter = temp->IsUsable();
            void* p = temp->Allocate(32, 16);
            EXPECT_TRUE(temp->Contains(p));
            EXPECT_TRUE(temp->TryDeallocate(p));
            DetachCurrentThreadFromMemoryManager();
            usableAfterDetach = temp->IsUsable();
        });
    worker.join();
    EXPECT_FALSE(usableBefore);
    EXPECT_EQ(before, nullptr);
    EXPECT_FALSE(seesMainBlock);
    EXPECT_TRUE(usableAfter);
    EXPECT_FALSE(usableAfterDetach);
    FreeWithLabel(mainBlock, MemoryLabel::TempAlloc);
}
