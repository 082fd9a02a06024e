#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Core/Memory/DynamicHeapAllocator.h"
#include "Runtime/Core/Memory/Internal/AllocationHeader.h"
#include "Runtime/Core/Memory/Internal/Tlsf.h"
#include "tests/Core/Memory/MemoryTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

namespace
{
constexpr size_t kPool = 1024 * 1024;
}

TEST(DynamicHeapAllocator, QuarterPoolAndLargerBypassThePoolsUntilAPoolExists)
{
    DynamicHeapAllocator heap(kPool, 0, true, "test heap");
    void* large = heap.Allocate(300000, 16);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(heap.GetReservedBytes(), 300000u);

    void* pooled = heap.Allocate(200000, 16);
    ASSERT_NE(pooled, nullptr);
    EXPECT_EQ(heap.GetReservedBytes(), 300000u + kPool);

    // The front pool is tried for any size.
    void* second = heap.Allocate(300000, 16);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(heap.GetReservedBytes(), 300000u + kPool);
    EXPECT_EQ(heap.GetUsedBytes(), 800000u);
    EXPECT_EQ(heap.GetOverheadBytes(), 3 * AllocationHeader::kOverhead);

    for (void* p : {large, pooled, second})
    {
        EXPECT_TRUE(heap.Contains(p));
        EXPECT_TRUE(IsAligned(p, 16));
    }
    heap.Deallocate(large);
    EXPECT_EQ(heap.GetReservedBytes(), kPool);
    EXPECT_FALSE(heap.Contains(large));
    heap.Deallocate(pooled);
    EXPECT_EQ(heap.GetReservedBytes(), kPool);
    // The pool's last block gone, the pool goes back to the system.
    heap.Deallocate(second);
    EXPECT_EQ(heap.GetReservedBytes(), 0u);
    EXPECT_EQ(heap.GetUsedBytes(), 0u);
    EXPECT_EQ(heap.GetPeakBytes(), 800000u);
    EXPECT_FALSE(heap.Contains(pooled));
}

TEST(DynamicHeapAllocator, RoundsRequestsTo32StepsPerPowerOfTwo)
{
    struct Row
    {
        size_t raw;
        size_t served;
    };
    const size_t headerAndAlignment = AllocationHeader::RawSize(0, 16);
    for (Row row :
         {Row{1000, 1008}, Row{1008, 1008}, Row{1009, 1024}, Row{40, 40}, Row{70, 70}, Row{4100, 4224}})
    {
        SCOPED_TRACE(row.raw);
        EXPECT_EQ(DynamicHeapAllocator::RoundedRequestSize(row.raw - headerAndAlignment, 16), row.served);
    }
    // And the pool really hands out that much.
    DynamicHeapAllocator heap(kPool, 0, true, "test heap");
    void* p = heap.Allocate(1000 - headerAndAlignment, 16);
    EXPECT_GE(tlsf_block_size(AllocationHeader::Raw(p)), 1008u);
    heap.Deallocate(p);
}

TEST(DynamicHeapAllocator, ReallocateKeepsBytesAcrossPoolsAndLargeBlocks)
{
    DynamicHeapAllocator heap(kPool, 0, true, "test heap");
    void* keepPoolAlive = heap.Allocate(16, 16);
    char* p = (char*)heap.Allocate(100, 16);
    FillPattern(p, 100, 4);
    struct Step
    {
        size_t size;
        int alignment;
    };
    size_t live = 100;
    for (Step step :
         {Step{5000, 16}, Step{60, 64}, Step{700000, 32}, Step{200, 16}, Step{2000000, 16}, Step{30, 16}})
    {
        SCOPED_TRACE(step.size);
        char* q = (char*)heap.Reallocate(p, step.size, step.alignment);
        ASSERT_NE(q, nullptr);
        EXPECT_TRUE(IsAligned(q, step.alignment));
        const size_t kept = live < step.size ? live : step.size;
        EXPECT_TRUE(HasPattern(q, kept, 4));
        FillPattern(q, step.size, 4);
        EXPECT_EQ(heap.GetBlockSize(q), step.size);
        p = q;
        live = step.size;
    }
    EXPECT_EQ(heap.GetUsedBytes(), 16u + 30u);
    heap.Deallocate(p);
    heap.Deallocate(keepPoolAlive);
    EXPECT_EQ(heap.GetReservedBytes(), 0u);
}

TEST(DynamicHeapAllocator, UnknownPointerIsReportedAndChangesNothing)
{
    DynamicHeapAllocator heap(kPool, 0, true, "test heap");
    void* p = heap.Allocate(64, 16);
    alignas(16) char elsewhere[32] = {};
    LogCapture capture;
    heap.Deallocate(elsewhere);
    EXPECT_TRUE(capture.Contains("Could not find reallocpointer in LargeAllocationlist"));
    EXPECT_EQ(heap.GetUsedBytes(), 64u);
    EXPECT_EQ(heap.GetAllocationCount(), 1u);
    heap.Deallocate(p);
}

TEST(DynamicHeapAllocator, HistogramsCountFreeAndUsedBlocks)
{
    DynamicHeapAllocator heap(kPool, 0, true, "test heap");
    void* a = heap.Allocate(8, 16);
    void* b = heap.Allocate(8, 16);
    int free[32], used[32] = {};
    heap.CollectBlockHistogram(free, 32);
    heap.WalkAllocations(used, 32);
    int freeTotal = 0, usedTotal = 0;
    for (int i = 0; i < 32; ++i)
    {
        freeTotal += free[i];
        usedTotal += used[i];
    }
    EXPECT_EQ(freeTotal, 1);
    EXPECT_EQ(usedTotal, 2);
    EXPECT_EQ(used[5], 2); // 8 + 16 + 7 rounded: a 32-byte block
    EXPECT_TRUE(heap.CheckIntegrity());
    heap.Deallocate(a);
    heap.Deallocate(b);
}

TEST(DynamicHeapAllocator, FreedSmallBlockServesTheNextRequestOfItsSize)
{
    DynamicHeapAllocator heap(kPool, 0, true, "test heap");
    void* keepPoolAlive = heap.Allocate(16, 16);
    void* first = heap.Allocate(100, 16);
    void* const firstRaw = AllocationHeader::Raw(first);
    heap.Deallocate(first);
    EXPECT_EQ(heap.GetUsedBytes(), 16u);
    EXPECT_EQ(heap.GetAllocationCount(), 1u);
    // Last in, first out, and with whatever alignment the class has room for.
    void* again = heap.Allocate(80, 32);
    EXPECT_EQ(AllocationHeader::Raw(again), firstRaw);
    EXPECT_TRUE(IsAligned(again, 32));
    EXPECT_EQ(heap.GetBlockSize(again), 80u);
    heap.Deallocate(again);
    // Walks see a cached block as free.
    int used[32] = {};
    heap.WalkAllocations(used, 32);
    int usedTotal = 0;
    for (int count : used)
        usedTotal += count;
    EXPECT_EQ(usedTotal, 1);
    heap.Deallocate(keepPoolAlive);
    EXPECT_EQ(heap.GetReservedBytes(), 0u);
}

// Many small pools, filled and emptied in random order: every block keeps its bytes and its owner
// is found, whichever pool it is in; pools emptied with blocks in the caches still go back.
TEST(DynamicHeapAllocator, ManyPoolsKeepBlocksAndOwnersThroughChurn)
{
    constexpr size_t kSmallPool = 64 * 1024;
    DynamicHeapAllocator heap(kSmallPool, 0, false, "test heap");
    struct Live
    {
        char* p;
        size_t size;
        uint8_t pattern;
    };
    std::vector<Live> live;
    uint32_t random = 12345;
    auto next = [&] { return random = random * 1664525u + 1013904223u; };
    for (int round = 0; round < 4; ++round)
    {
        for (int i = 0; i < 3000; ++i)
        {
            if (!live.empty() && next() % 3 == 0)
            {
                const size_t victim = next() % live.size();
                ASSERT_TRUE(HasPattern(live[victim].p, live[victim].size, live[victim].pattern));
                heap.Deallocate(live[victim].p);
                live[victim] = live.back();
                live.pop_back();
                continue;
            }
            const size_t size = 1 + next() % (next() % 8 == 0 ? 12000 : 600);
            const int alignment = 16 << (next() % 3);
            char* p = (char*)heap.Allocate(size, alignment);
            ASSERT_NE(p, nullptr);
            ASSERT_TRUE(IsAligned(p, alignment));
            FillPattern(p, size, uint8_t(i));
            live.push_back(Live{p, size, uint8_t(i)});
        }
        for (const Live& block : live)
            ASSERT_TRUE(heap.Contains(block.p));
        EXPECT_TRUE(heap.CheckIntegrity());
        // Empty it all but a few, in random order.
        while (live.size() > 5)
        {
            const size_t victim = next() % live.size();
            ASSERT_TRUE(HasPattern(live[victim].p, live[victim].size, live[victim].pattern));
            heap.Deallocate(live[victim].p);
            live[victim] = live.back();
            live.pop_back();
        }
    }
    for (const Live& block : live)
        heap.Deallocate(block.p);
    EXPECT_EQ(heap.GetUsedBytes(), 0u);
    EXPECT_EQ(heap.GetReservedBytes(), 0u);
}

// Blocks freed into the calling thread's cache come back without the lock, but never past the
// recorded peak: a request that would raise it is counted there and then.
TEST(DynamicHeapAllocator, PeakStaysExactWhileBlocksComeFromTheThreadsCache)
{
    DynamicHeapAllocator heap(kPool, 0, true, "test heap");
    void* keepPoolAlive = heap.Allocate(16, 16);
    void* first = heap.Allocate(100, 16);
    heap.Deallocate(first);
    // Served from the cache (the same block), within the 100 bytes freed below the peak.
    void* second = heap.Allocate(90, 16);
    EXPECT_EQ(AllocationHeader::Raw(second), AllocationHeader::Raw(first));
    EXPECT_EQ(heap.GetPeakBytes(), 116u);
    // Cached, but 100 + 20 would pass the peak.
    heap.Deallocate(second);
    void* third = heap.Allocate(100, 16);
    void* fourth = heap.Allocate(20, 16);
    EXPECT_EQ(heap.GetUsedBytes(), 136u);
    EXPECT_EQ(heap.GetPeakBytes(), 136u);
    EXPECT_EQ(heap.GetAllocationCount(), 3u);
    EXPECT_EQ(heap.GetOverheadBytes(), 3 * AllocationHeader::kOverhead);
    EXPECT_EQ(heap.GetUsedBytesWithOverhead(), 136u + 3 * AllocationHeader::kOverhead);
    for (void* p : {third, fourth, keepPoolAlive})
        heap.Deallocate(p);
    EXPECT_EQ(heap.GetUsedBytes(), 0u);
    EXPECT_EQ(heap.GetReservedBytes(), 0u);
    EXPECT_EQ(heap.GetPeakBytes(), 136u);
}

// Threads allocate and free through their own caches, free each other's blocks and end with
// blocks still live: the counters read afterwards are exact, and the ended threads' cached
// blocks are back in the pools.
TEST(DynamicHeapAllocator, ThreadCachesFoldIntoExactCountsWhenThreadsEnd)
{
    DynamicHeapAllocator heap(64 * 1024, 0, true, "test heap");
    constexpr int kThreads = 4;
    const ThreadedBlocks kept = RunThreadedWorkload(heap, kThreads, 9000, false);
    const size_t used = kept.usedBytes, count = kept.count;
    EXPECT_EQ(heap.GetUsedBytes(), used);
    EXPECT_EQ(heap.GetAllocationCount(), count);
    EXPECT_GE(heap.GetPeakBytes(), used);
    EXPECT_TRUE(heap.CheckIntegrity());
    // Freed here, by a thread that allocated none of them.
    for (int t = 0; t < kThreads; ++t)
        for (const auto& block : kept.live[size_t(t)])
        {
            ASSERT_TRUE(HasPattern(block.first, block.second, uint8_t(t)));
            heap.Deallocate(block.first);
        }
    EXPECT_EQ(heap.GetUsedBytes(), 0u);
    EXPECT_EQ(heap.GetAllocationCount(), 0u);
    EXPECT_EQ(heap.GetReservedBytes(), 0u);
}

// A heap can go before a thread that used it ends, and a new heap can take its place.
TEST(DynamicHeapAllocator, ThreadOutlivesAHeapItUsed)
{
    std::thread worker(
        []
        {
            for (int round = 0; round < 3; ++round)
            {
                auto* heap = new DynamicHeapAllocator(kPool, 0, true, "test heap");
                void* a = heap->Allocate(40, 16);
                void* b = heap->Allocate(40, 16);
                heap->Deallocate(a);
                EXPECT_EQ(heap->GetUsedBytes(), 40u);
                delete heap; // b and the cached a go with it
                (void)b;
            }
        });
    worker.join();
}

// Freed blocks come back newest first within their size, whichever sizes were freed in between,
// and the thread's counts stay exact throughout.
TEST(DynamicHeapAllocator, FreedBlocksComeBackNewestFirstPerSize)
{
    DynamicHeapAllocator heap(kPool, 0, true, "test heap");
    void* keepPoolAlive = heap.Allocate(16, 16);
    void* small[3];
    void* large[2];
    for (void*& p : small)
        p = heap.Allocate(40, 16);
    for (void*& p : large)
        p = heap.Allocate(3000, 16);
    heap.Deallocate(small[0]);
    heap.Deallocate(large[0]);
    heap.Deallocate(small[1]);
    heap.Deallocate(large[1]);
    heap.Deallocate(small[2]);
    EXPECT_EQ(heap.GetUsedBytes(), 16u);
    EXPECT_EQ(heap.GetAllocationCount(), 1u);
    for (void* expected : {small[2], small[1], small[0]})
        EXPECT_EQ(heap.Allocate(40, 16), expected);
    for (void* expected : {large[1], large[0]})
        EXPECT_EQ(heap.Allocate(3000, 16), expected);
    EXPECT_EQ(heap.GetUsedBytes(), 16u + 3 * 40u + 2 * 3000u);
    EXPECT_EQ(heap.GetAllocationCount(), 6u);
    for (void* p : small)
        heap.Deallocate(p);
    for (void* p : large)
        heap.Deallocate(p);
    heap.Deallocate(keepPoolAlive);
    EXPECT_EQ(heap.GetUsedBytes(), 0u);
    EXPECT_EQ(heap.GetReservedBytes(), 0u);
}

// The heap's header writer for alignment 16 lays the header out as the general one does, padded
// or not.
TEST(AllocationHeader, WriteAt16MatchesTheGeneralLayout)
{
    alignas(64) static char general[128];
    alignas(64) static char at16[128];
    for (size_t offset : {size_t(16), size_t(24)})
    {
        SCOPED_TRACE(offset);
        memset(general, 0x5a, sizeof general);
        memset(at16, 0x5a, sizeof at16);
        char* p = (char*)AllocationHeader::Write(general + offset, 77, 16);
        char* q = (char*)AllocationHeader::Write16(at16 + offset, 77);
        EXPECT_EQ(p - general, q - at16);
        EXPECT_EQ(AllocationHeader::Size(q), 77u);
        EXPECT_EQ(AllocationHeader::Raw(q), at16 + offset);
        // Nothing below the raw block is touched.
        EXPECT_EQ(at16[offset - 1], 0x5a);
        EXPECT_EQ(memcmp(general + offset, at16 + offset, size_t(p - general) - offset), 0);
    }
}
