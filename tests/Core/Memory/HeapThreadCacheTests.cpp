#include "Runtime/Core/Memory/DynamicHeapAllocator.h"
#include "Runtime/Core/Memory/Internal/AllocationHeader.h"
#include "Runtime/Core/Memory/Internal/HeapThreadCache.h"

#include <gtest/gtest.h>

// Every raw request has one class, the first whose bound holds it; a block serves the largest
// class whose bound it holds. From 1 KB up the bounds are the heap's own rounding, so a cached
// block is never larger than the pool would have handed out for the request.
TEST(HeapCacheClass, EachRequestGetsTheFirstClassThatHoldsIt)
{
    using namespace HeapCacheClass;
    const size_t headerAndAlignment = AllocationHeader::RawSize(0, 16);
    for (size_t raw = 1; raw <= kRawLimit; ++raw)
    {
        const int cacheClass = For(raw);
        ASSERT_GE(cacheClass, 0) << raw;
        ASSERT_LT(cacheClass, kCount) << raw;
        ASSERT_GE(Bytes(cacheClass), raw) << raw;
        if (cacheClass > 0)
        {
            ASSERT_LT(Bytes(cacheClass - 1), raw) << raw;
        }
        if (raw > 1024)
        {
            ASSERT_EQ(Bytes(cacheClass),
                      DynamicHeapAllocator::RoundedRequestSize(raw - headerAndAlignment, 16))
                << raw;
        }
    }
    for (int cacheClass = 0; cacheClass < kCount; ++cacheClass)
    {
        SCOPED_TRACE(cacheClass);
        EXPECT_EQ(Holding(Bytes(cacheClass)), cacheClass);
        if (cacheClass > 0)
        {
            EXPECT_EQ(Holding(Bytes(cacheClass) - 1), cacheClass - 1);
        }
    }
    EXPECT_EQ(Holding(kBlockLimit), kCount - 1);
}

// The room below the peak is shared: the caller gets what the others do not keep, another thread
// holding more than an even share is cut to it (not to nothing, so it does not take the lock on
// its next allocation), and the heap plus every headroom never passes the peak.
TEST(HeapThreadCache, GrantHeadroomSharesTheRoomBelowThePeak)
{
    struct Case
    {
        const char* name;
        int64_t peak;
        int64_t otherHeadrooms[2]; // the other threads' limits over their deltas
        int64_t callerGets;
        int64_t othersKeep[2];
    };
    // The heap holds 1,000 bytes folded and each other thread 100 in its delta: 1,200 in all.
    const Case cases[] = {
        {"others hold nothing", 2400, {0, 0}, 1200, {0, 0}},
        {"one holds all the room", 2400, {1200, 0}, 800, {400, 0}},
        {"both hold less than a share", 2400, {100, 300}, 800, {100, 300}},
        {"no room left", 1200, {500, 50}, 0, {0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        HeapThreadCache caches[3]{};
        for (int i = 0; i < 2; ++i)
        {
            caches[i].nextOfHeap = &caches[i + 1];
            caches[i + 1].usedDelta.store(100);
            caches[i + 1].usedLimit.store(100 + c.otherHeadrooms[i]);
        }
        HeapThreadCache::GrantHeadroom(caches[0], caches, 1000, c.peak);
        EXPECT_EQ(caches[0].usedLimit.load() - caches[0].usedDelta.load(), c.callerGets);
        int64_t granted = caches[0].usedLimit.load();
        for (int i = 0; i < 2; ++i)
        {
            const int64_t kept = caches[i + 1].usedLimit.load() - caches[i + 1].usedDelta.load();
            EXPECT_EQ(kept, c.othersKeep[i]) << i;
            granted += kept > 0 ? kept : 0;
        }
        EXPECT_LE(1200 + granted, c.peak > 1200 ? c.peak : 1200);
    }
}
