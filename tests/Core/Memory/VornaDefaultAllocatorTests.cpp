#include "Runtime/Core/Memory/Internal/AllocationHeader.h"
#include "Runtime/Core/Memory/Internal/AtomicMembershipMap.h"
#include "Runtime/Core/Memory/VornaDefaultAllocator.h"
#include "tests/Core/Memory/MemoryTestSupport.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace
{
// The allocator keeps freed blocks per thread in builds without the address sanitizer; both
// ways are tested in every build.
struct Mode
{
    const char* name;
    bool keepFreedBlocks;
};
constexpr Mode kModes[] = {{"keeping freed blocks", true}, {"not keeping freed blocks", false}};
} // namespace

TEST(VornaDefaultAllocator, HeaderRecordsPaddingOnlyWhenThereIsSome)
{
    // At alignment 32 the padding depends on the raw address; one that needs none leaves
    // bit 0 clear and no padding word.
    for (uintptr_t raw : {uintptr_t(0x1000), uintptr_t(0x1010), uintptr_t(0x1018)})
    {
        SCOPED_TRACE(raw);
        alignas(64) static char buffer[0x2000];
        char* rawBlock = buffer + (raw - 0x1000);
        void* p = AllocationHeader::Write(rawBlock, 77, 32);
        EXPECT_TRUE(IsAligned(p, 32));
        const size_t padding = (size_t)((char*)p - rawBlock) - AllocationHeader::kWord;
        EXPECT_EQ(((size_t*)p)[-1] & 1, padding != 0 ? 1u : 0u);
        EXPECT_EQ(AllocationHeader::Size(p), 77u);
        EXPECT_EQ(AllocationHeader::Raw(p), rawBlock);
    }
    for (const Mode& mode : kModes)
    {
        SCOPED_TRACE(mode.name);
        VornaDefaultAllocator allocator("test default", mode.keepFreedBlocks);
        void* keepAlive = allocator.Allocate(16, 16);
        // Wide alignments free blocks that may or may not suit the cache; they serve each other.
        for (int round = 0; round < 3; ++round)
            for (int alignment : {16, 32, 64, 128})
            {
                void* p = allocator.Allocate(300, alignment);
                EXPECT_TRUE(IsAligned(p, alignment));
                EXPECT_EQ(allocator.GetBlockSize(p), 300u);
                FillPattern(p, 300, 5);
                allocator.Deallocate(p);
                EXPECT_FALSE(allocator.Contains(p));
            }
        allocator.Deallocate(keepAlive);
        EXPECT_EQ(allocator.GetUsedBytes(), 0u);
        EXPECT_EQ(allocator.GetReservedBytes(), 0u);
    }
}

TEST(VornaDefaultAllocator, KnowsItsOwnBlocksOnly)
{
    for (const Mode& mode : kModes)
    {
        SCOPED_TRACE(mode.name);
        VornaDefaultAllocator allocator("test default", mode.keepFreedBlocks);
        void* keepAlive = allocator.Allocate(16, 16);
        char* p = (char*)allocator.Allocate(64, 16);
        void* fromMalloc = malloc(64);
        int onStack = 0;
        EXPECT_TRUE(allocator.Contains(p));
        EXPECT_FALSE(allocator.Contains(p + 16));
        EXPECT_FALSE(allocator.Contains(p + 1));
        EXPECT_FALSE(allocator.Contains(fromMalloc));
        EXPECT_FALSE(allocator.Contains(&onStack));
        EXPECT_FALSE(allocator.Contains(nullptr));
        EXPECT_FALSE(allocator.Contains((void*)~uintptr_t(15)));
        EXPECT_FALSE(allocator.DeallocateIfOwned(fromMalloc));
        EXPECT_TRUE(allocator.DeallocateIfOwned(p));
        // Kept or given back, a freed block is no longer the allocator's to free.
        EXPECT_FALSE(allocator.Contains(p));
        EXPECT_FALSE(allocator.DeallocateIfOwned(p));
        EXPECT_EQ(allocator.GetAllocationCount(), 1u);
        EXPECT_EQ(allocator.GetUsedBytes(), 16u);
        allocator.Deallocate(keepAlive);
        free(fromMalloc);
    }
}

TEST(VornaDefaultAllocator, ReleasesAnEmptiedLeafAndItsOverhead)
{
    for (const Mode& mode : kModes)
    {
        SCOPED_TRACE(mode.name);
        VornaDefaultAllocator allocator("test default", mode.keepFreedBlocks);
        void* first = allocator.Allocate(32, 16);
        const size_t overheadWithOne = allocator.GetOverheadBytes();
        // The last live block takes every kept block back to the system with it.
        allocator.Deallocate(first);
        EXPECT_EQ(overheadWithOne - allocator.GetOverheadBytes(),
                  AllocationHeader::kOverhead + AtomicMembershipMap::kLeafBytes);
        EXPECT_EQ(allocator.GetReservedBytes(), 0u);
        EXPECT_EQ(allocator.GetAllocationCount(), 0u);
    }
}

TEST(VornaDefaultAllocator, ReallocateKeepsBytesAndCounts)
{
    for (const Mode& mode : kModes)
    {
        SCOPED_TRACE(mode.name);
        VornaDefaultAllocator allocator("test default", mode.keepFreedBlocks);
        void* p = allocator.Allocate(100, 16);
        FillPattern(p, 100, 6);
        void* q = allocator.Reallocate(p, 100000, 64);
        ASSERT_NE(q, nullptr);
        EXPECT_TRUE(IsAligned(q, 64));
        EXPECT_TRUE(HasPattern(q, 100, 6));
        void* r = allocator.Reallocate(q, 50, 16);
        EXPECT_TRUE(HasPattern(r, 50, 6));
        EXPECT_TRUE(allocator.Contains(r));
        EXPECT_EQ(allocator.GetUsedBytes(), 50u);
        EXPECT_EQ(allocator.GetPeakBytes(), 100000u);
        EXPECT_EQ(allocator.Reallocate(r, AllocationHeader::kMaxRequest + 1, 16), nullptr);
        EXPECT_TRUE(allocator.Contains(r));
        // A block grown or shrunk by the system is kept by its new size when freed.
        void* keepAlive = allocator.Allocate(16, 16);
        void* s = allocator.Reallocate(r, 200, 16);
        allocator.Deallocate(s);
        EXPECT_FALSE(allocator.Contains(s));
        void* t = allocator.Allocate(150, 16);
        EXPECT_TRUE(allocator.Contains(t));
        for (void* block : {t, keepAlive})
            allocator.Deallocate(block);
        EXPECT_EQ(allocator.GetUsedBytes(), 0u);
        EXPECT_EQ(allocator.GetAllocationCount(), 0u);
    }
}

// A freed block waits in the thread's cache and serves the next request of its size class, but
// never past the recorded peak without counting it: a request that would raise it takes the lock.
TEST(VornaDefaultAllocator, KeptBlocksServeTheirClassAndThePeakStaysExact)
{
    VornaDefaultAllocator allocator("test default", true);
    void* keepAlive = allocator.Allocate(16, 16);
    void* first = allocator.Allocate(100, 16);
    allocator.Deallocate(first);
    void* second = allocator.Allocate(90, 16);
    EXPECT_EQ(second, first);
    EXPECT_TRUE(allocator.Contains(second));
    EXPECT_EQ(allocator.GetPeakBytes(), 116u);
    allocator.Deallocate(second);
    void* third = allocator.Allocate(100, 16);
    void* fourth = allocator.Allocate(20, 16);
    EXPECT_EQ(third, first);
    EXPECT_EQ(allocator.GetUsedBytes(), 136u);
    EXPECT_EQ(allocator.GetPeakBytes(), 136u);
    EXPECT_EQ(allocator.GetAllocationCount(), 3u);
    EXPECT_EQ(allocator.GetReservedBytes(), 136u + 3 * AllocationHeader::kOverhead);
    // Freed blocks are given back newest first per class, whatever was freed in between.
    void* small[3];
    void* large[2];
    for (void*& p : small)
        p = allocator.Allocate(40, 16);
    for (void*& p : large)
        p = allocator.Allocate(3000, 16);
    allocator.Deallocate(small[0]);
    allocator.Deallocate(large[0]);
    allocator.Deallocate(small[1]);
    allocator.Deallocate(large[1]);
    allocator.Deallocate(small[2]);
    for (void* expected : {small[2], small[1], small[0]})
        EXPECT_EQ(allocator.Allocate(40, 16), expected);
    for (void* expected : {large[1], large[0]})
        EXPECT_EQ(allocator.Allocate(3000, 16), expected);
    for (void* p : small)
        allocator.Deallocate(p);
    for (void* p : large)
        allocator.Deallocate(p);
    for (void* p : {third, fourth, keepAlive})
        allocator.Deallocate(p);
    EXPECT_EQ(allocator.GetUsedBytes(), 0u);
    EXPECT_EQ(allocator.GetReservedBytes(), 0u);
    EXPECT_EQ(allocator.GetPeakBytes(), 136u + 3 * 40u + 2 * 3000u);
}

// Threads allocate and free through their own caches, free each other's blocks and end with
// blocks still live: the counters read afterwards are exact, and an emptied allocator holds no
// block of any size.
TEST(VornaDefaultAllocator, ThreadCachesFoldIntoExactCountsWhenThreadsEnd)
{
    for (const Mode& mode : kModes)
    {
        SCOPED_TRACE(mode.name);
        VornaDefaultAllocator allocator("test default", mode.keepFreedBlocks);
        constexpr int kThreads = 4;
        const ThreadedBlocks kept = RunThreadedWorkload(allocator, kThreads, 30000, true);
        const size_t used = kept.usedBytes, count = kept.count;
        EXPECT_EQ(allocator.GetUsedBytes(), used);
        EXPECT_EQ(allocator.GetAllocationCount(), count);
        EXPECT_EQ(allocator.GetReservedBytes(), used + count * AllocationHeader::kOverhead);
        EXPECT_GE(allocator.GetPeakBytes(), used);
        // Freed here, by a thread that allocated none of them.
        for (int t = 0; t < kThreads; ++t)
            for (const auto& block : kept.live[size_t(t)])
            {
                ASSERT_TRUE(allocator.Contains(block.first));
                ASSERT_TRUE(HasPattern(block.first, block.second, uint8_t(t)));
                allocator.Deallocate(block.first);
            }
        EXPECT_EQ(allocator.GetUsedBytes(), 0u);
        EXPECT_EQ(allocator.GetAllocationCount(), 0u);
        EXPECT_EQ(allocator.GetReservedBytes(), 0u);
        // No kept block is left: a fresh block needs a leaf to itself, and gives it up again.
        void* p = allocator.Allocate(32, 16);
        const size_t withOne = allocator.GetOverheadBytes();
        allocator.Deallocate(p);
        EXPECT_EQ(withOne - allocator.GetOverheadBytes(),
                  AllocationHeader::kOverhead + AtomicMembershipMap::kLeafBytes);
    }
}

// An allocator can go while a thread that kept blocks of it lives on: the blocks go back with it,
// and the thread, ending later, touches nothing of it.
TEST(VornaDefaultAllocator, AllocatorGoesBeforeAThreadThatKeptItsBlocks)
{
    std::mutex mutex;
    std::condition_variable changed;
    int stage = 0;
    auto waitFor = [&](int wanted)
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return stage >= wanted; });
    };
    auto advance = [&]
    {
        std::lock_guard<std::mutex> lock(mutex);
        ++stage;
        changed.notify_all();
    };

    constexpr int kRounds = 3;
    VornaDefaultAllocator* allocator = nullptr;
    void* live = nullptr;
    std::thread worker(
        [&]
        {
            for (int round = 0; round < kRounds; ++round)
            {
                waitFor(2 * round + 1);
                void* a = allocator->Allocate(40, 16);
                live = allocator->Allocate(40, 16);
                void* c = allocator->Allocate(2000, 16);
                allocator->Deallocate(a);
                allocator->Deallocate(c);
                advance();
            }
        });
    for (int round = 0; round < kRounds; ++round)
    {
        allocator = new VornaDefaultAllocator("test default", true);
        advance();
        waitFor(2 * round + 2);
        EXPECT_EQ(allocator->GetUsedBytes(), 40u);
        allocator->Deallocate(live);
        EXPECT_EQ(allocator->GetUsedBytes(), 0u);
        delete allocator;
    }
    worker.join();
}
