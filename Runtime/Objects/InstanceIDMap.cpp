/*
 * Stores objects by instance ID in a power-of-two bucket array. Lookups and inserts follow the
 * same probe path from the hash, and a path ends only at an empty bucket, so erasing leaves a
 * marker behind. Live and erased buckets together stay within half the table, which keeps paths
 * short and guarantees an empty bucket. Rebuild is the one way to resize and also clears the
 * markers; a large array given up by shrinking is kept as a spare.
 */
#include "Runtime/Objects/InstanceIDMap.h"

#include "Runtime/Core/Memory/MemoryManager.h"

#include <new>
#include <utility>

namespace
{
// Doubles from the minimum: 10 gives 32, 33 gives 64. The probe mask needs a power of two.
size_t RoundUpToPowerOfTwo(size_t n)
{
    size_t result = InstanceIDMap::kMinimumBucketCount;
    while (result < n)
        result *= 2;
    return result;
}
} // namespace

InstanceIDMap::InstanceIDMap(size_t bucketCount)
{
    m_BucketCount = RoundUpToPowerOfTwo(bucketCount);
    m_Buckets = AllocateBuckets(m_BucketCount);
}

InstanceIDMap::~InstanceIDMap()
{
    FreeWithLabel(m_Buckets, MemoryLabel::STL);
    ReleaseSpareBuckets();
}

void InstanceIDMap::ReleaseSpareBuckets()
{
    FreeWithLabel(m_Spare, MemoryLabel::STL);
    m_Spare = nullptr;
    m_SpareCount = 0;
}

// The low bits choose the first bucket, so inserts, lookups and rebuilds must all use this same
// function. The unsigned arithmetic wraps by design.
uint32_t InstanceIDMap::Hash(uint32_t a)
{
    a = (a + 0x7ed55d16u) + (a << 12);
    a = (a ^ 0xc761c23cu) ^ (a >> 19);
    a = (a + 0x165667b1u) + (a << 5);
    a = (a + 0xd3a2646cu) ^ (a << 9);
    a = (a + 0xfd7046c5u) + (a << 3);
    a = (a ^ 0xb55a4f09u) ^ (a >> 16);
    return a;
}

InstanceIDMap::Bucket* InstanceIDMap::AllocateBuckets(size_t count)
{
    void* memory = nullptr;
    // Only an exact size match reuses the spare. An absent spare has count 0, which no table size
    // equals.
    if (count == m_SpareCount)
    {
        memory = m_Spare;
        m_Spare = nullptr;
        m_SpareCount = 0;
    }
    else
        memory = AllocateWithLabel(count * sizeof(Bucket), 16, MemoryLabel::STL);
    if (!memory)
        throw std::bad_alloc();
    Bucket* buckets = static_cast<Bucket*>(memory);
    for (size_t i = 0; i < count; ++i)
        buckets[i] = Bucket{kEmptyKey, nullptr};
    return buckets;
}

InstanceIDMap::Bucket* InstanceIDMap::FindPosition(int32_t id) const
{
    const size_t mask = m_BucketCount - 1;
    size_t index = Hash((uint32_t)id) & mask;
    // The growing step takes index 5 to 6, 8 and 11, wrapped by the mask.
    for (size_t step = 1; step <= m_BucketCount; ++step)
    {
        Bucket& bucket = m_Buckets[index];
        if (bucket.key == id)
            return &bucket;
        // An erased bucket does not end the walk, since the ID may have been placed beyond it.
        if (bucket.key == kEmptyKey)
            return nullptr;
        index = (index + step) & mask;
    }
    return nullptr;
}

Object* InstanceIDMap::Find(int32_t id) const
{
    // A map whose entries were all erased answers without walking erased buckets.
    if (m_Live == 0 || id == kEmptyKey || id == kErasedKey)
        return nullptr;
    const Bucket* bucket = FindPosition(id);
    return bucket ? bucket->value : nullptr;
}

bool InstanceIDMap::InsertAlongPath(int32_t id, Object* object, uint32_t hash)
{
    if (id == kEmptyKey || id == kErasedKey)
        return false;
    // One walk along the probe path: the ID is absent once an empty bucket ends it, and the
    // entry goes to the first erased or empty bucket on the way.
    const size_t mask = m_BucketCount - 1;
    size_t index = hash & mask;
    Bucket* slot = nullptr;
    for (size_t step = 1; step <= m_BucketCount; ++step)
    {
        Bucket& bucket = m_Buckets[index];
        if (bucket.key == id)
            return false;
        if (bucket.key == kEmptyKey || bucket.key == kErasedKey)
        {
            if (slot == nullptr)
                slot = &bucket;
            if (bucket.key == kEmptyKey)
                break;
        }
        index = (index + step) & mask;
    }

    // Erased buckets count towards the limit. In 32 buckets, 16 live entries force growth to 64,
    // while 4 live and 12 erased lead to a rebuild at 32 that only clears the markers. The rebuild
    // makes slot stale, so it is found again.
    if (m_Live + m_Erased + 1 > m_BucketCount / 2)
    {
        size_t count = kMinimumBucketCount;
        while (!(m_Live + 1 < count / 2))
            count *= 2;
        Rebuild(count);
        // The rebuilt table holds no erased buckets: the first empty one on the path.
        index = hash & (m_BucketCount - 1);
        for (size_t step = 1; m_Buckets[index].key != kEmptyKey; ++step)
            index = (index + step) & (m_BucketCount - 1);
        slot = &m_Buckets[index];
    }
    if (slot->key == kErasedKey)
        --m_Erased;
    *slot = Bucket{id, object};
    ++m_Live;
    return true;
}

void InstanceIDMap::Reserve(size_t count)
{
    // Kept as Insert keeps it: live entries below half the buckets.
    if (count > (SIZE_MAX >> 2) - m_Live)
        return;
    // With 10 live entries and 100 more to come, 110 must be below half, which gives 256 buckets.
    size_t buckets = kMinimumBucketCount;
    while (!(m_Live + count < buckets / 2))
        buckets *= 2;
    // Enough buckets may still be too full of erased ones; a rebuild at the same size clears them.
    if (buckets > m_BucketCount || m_Live + m_Erased + count >= m_BucketCount / 2)
        Rebuild(buckets > m_BucketCount ? buckets : m_BucketCount);
}

bool InstanceIDMap::Erase(int32_t id)
{
    if (id == kEmptyKey || id == kErasedKey)
        return false;
    Bucket* bucket = FindPosition(id);
    if (!bucket)
        return false;
    *bucket = Bucket{kErasedKey, nullptr};
    --m_Live;
    ++m_Erased;

    // Shrinks below 20% full: 204 live entries in 1024 buckets go to 512. The new table is then
    // under 40% full, clear of the growth limit.
    if (m_BucketCount > kMinimumBucketCount && (double)m_Live < 0.2 * (double)m_BucketCount)
    {
        size_t count = m_BucketCount / 2;
        while (count > kMinimumBucketCount && (double)m_Live < 0.2 * (double)count)
            count /= 2;
        Rebuild(count);
    }
    return true;
}

void InstanceIDMap::Rebuild(size_t bucketCount)
{
    Bucket* old = m_Buckets;
    const size_t oldCount = m_BucketCount;
    // If this throws, no member has changed yet and the old table stays in use.
    m_Buckets = AllocateBuckets(bucketCount);
    m_BucketCount = bucketCount;
    m_Live = 0;
    m_Erased = 0;
    const size_t mask = m_BucketCount - 1;
    for (size_t i = 0; i < oldCount; ++i)
    {
        if (old[i].key == kEmptyKey || old[i].key == kErasedKey)
            continue;
        size_t index = Hash((uint32_t)old[i].key) & mask;
        for (size_t step = 1; m_Buckets[index].key != kEmptyKey; ++step)
            index = (index + step) & mask;
        m_Buckets[index] = old[i];
        ++m_Live;
    }
    FreeBuckets(old, oldCount);
}

void InstanceIDMap::FreeBuckets(Bucket* buckets, size_t count)
{
    // Keeps an array only when the table shrank and the array beats the present spare. The swap
    // leaves the previous spare in the locals, to be freed below.
    if (count > m_SpareCount && count * sizeof(Bucket) >= kSpareMinimumBytes && count > m_BucketCount)
    {
        std::swap(buckets, m_Spare);
        std::swap(count, m_SpareCount);
    }
    FreeWithLabel(buckets, MemoryLabel::STL);
}
