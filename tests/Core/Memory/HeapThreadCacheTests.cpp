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
