/*
 * Turns a position and direction into a 64-bit key, the hash of the grid cell with the direction
 * code xored into its low bits, and looks that key up in a hash table. Insert and Find first ask
 * GetMarkerSlot whether the key is one of the two reserved values, and otherwise probe the
 * buckets. Insert, FindBucket and Rebuild must walk the same probe sequence, or a stored entry
 * could not be found again.
 */
#include "Runtime/Core/Geometry/CollisionPlaneCache.h"

#include <cmath>
#include <cstring>

#include "Runtime/Core/Strings/MurmurHash.h"

namespace
{
const uint64_t kCellHashSeed = 0xdeadbeef186726feull;
// Must be a power of two, because bucket indices are masked; Insert keeps that by doubling.
const size_t kMinBuckets = 32;

// floor(v) as a 32-bit cell index, saturating (NaN lands in cell 0) so that far-away or
// broken positions still make a valid key.
int32_t CellIndex(float v)
{
    const float f = std::floor(v);
    if (!(f == f))
        return 0;
    // As a float this limit is 2^31, so the values caught here are those whose conversion to
    // int32_t would be undefined.
    if (f >= 2147483647.0f)
        return 2147483647;
    if (f <= -2147483648.0f)
        return -2147483647 - 1;
    return int32_t(f);
}
} // namespace

// m_EmptyKey has to be set before Rebuild, which fills the new buckets with it.
CollisionPlaneCache::CollisionPlaneCache()
    : m_EmptyKey(HashCell(2147483647, 2147483647, 2147483647)), m_DeletedKey(HashCell(0, 0, 0))
{
    Rebuild(kMinBuckets);
}

uint64_t CollisionPlaneCache::HashCell(int32_t x, int32_t y, int32_t z)
{
    unsigned char bytes[12];
    std::memcpy(bytes, &x, 4);
    std::memcpy(bytes + 4, &y, 4);
    std::memcpy(bytes + 8, &z, 4);
    return ComputeMurmurHash64A(bytes, sizeof(bytes), kCellHashSeed);
}

// A zero vector takes the x branch and gives 1.
uint32_t CollisionPlaneCache::DirectionCode(const Vector3f& d)
{
    const float ax = std::fabs(d.x), ay = std::fabs(d.y), az = std::fabs(d.z);
    if (ax >= ay && ax >= az)
        return d.x > 0.0f ? 0u : 1u;
    if (ay >= az)
        return d.y > 0.0f ? 2u : 3u;
    return d.z > 0.0f ? 4u : 5u;
}

uint64_t CollisionPlaneCache::ComputeKey(const Vector3f& p, const Vector3f& d, float cellSize)
{
    // With cellSize 1, position (2.5, 9, -0.5) falls in cell (2, 2, -1).
    const uint64_t hash =
        HashCell(CellIndex(p.x / cellSize), CellIndex(p.y / (4.0f * cellSize)), CellIndex(p.z / cellSize));
    return hash ^ uint64_t(DirectionCode(d));
}

int CollisionPlaneCache::FindBucket(uint64_t key) const
{
    const size_t mask = m_Buckets.size() - 1;
    size_t index = size_t(key) & mask;
    for (size_t step = 1; step <= m_Buckets.size(); ++step)
    {
        const uint64_t k = m_Buckets[index].key;
        if (k == key)
            return int(index);
        // Entries are never removed, so an empty bucket proves the key is absent: inserting it
        // would have stopped here.
        if (k == m_EmptyKey)
            return -1;
        index = (index + step) & mask;
    }
    return -1;
}

// bucketCount must be a power of two above the number of stored entries, or the probing below
// would not find a free bucket. The keys are already distinct, so no comparison is needed, and
// m_LiveCount stays as it is.
void CollisionPlaneCache::Rebuild(size_t bucketCount)
{
    dynamic_array<Bucket> old(MemoryLabel::STL);
    old.swap(m_Buckets);
    m_Buckets.resize(bucketCount, Bucket{m_EmptyKey, Plane(), 0, 0});
    const size_t mask = bucketCount - 1;
    for (const Bucket& b : old)
    {
        if (b.key == m_EmptyKey)
            continue;
        size_t index = size_t(b.key) & mask;
        for (size_t step = 1; m_Buckets[index].key != m_EmptyKey; ++step)
            index = (index + step) & mask;
        m_Buckets[index] = b;
    }
}

void CollisionPlaneCache::Clear()
{
    // Emptied first so that Rebuild has nothing to carry over.
    m_Buckets.clear();
    Rebuild(kMinBuckets);
    m_LiveCount = 0;
    m_EmptyKeySlot = MarkerSlot();
    m_DeletedKeySlot = MarkerSlot();
}

// Ordinary queries can reach these keys: cell (0, 0, 0) facing +x has direction code 0, so its key
// is exactly m_DeletedKey.
CollisionPlaneCache::MarkerSlot* CollisionPlaneCache::GetMarkerSlot(uint64_t key)
{
    return key == m_EmptyKey ? &m_EmptyKeySlot : (key == m_DeletedKey ? &m_DeletedKeySlot : nullptr);
}

const CollisionPlaneCache::MarkerSlot* CollisionPlaneCache::GetMarkerSlot(uint64_t key) const
{
    return key == m_EmptyKey ? &m_EmptyKeySlot : (key == m_DeletedKey ? &m_DeletedKeySlot : nullptr);
}

bool CollisionPlaneCache::Insert(const Vector3f& position, const Vector3f& direction, const Plane& record,
                                 int32_t valueA, int32_t valueB, float cellSize)
{
    const uint64_t key = ComputeKey(position, direction, cellSize);
    const Bucket entry{key, record, valueA, valueB};
    if (MarkerSlot* slot = GetMarkerSlot(key))
    {
        const bool added = !slot->used;
        slot->used = true;
        slot->bucket = entry;
        return added;
    }

    const int existing = FindBucket(key);
    if (existing >= 0)
    {
        m_Buckets[existing] = entry;
        return false;
    }

    // Keep at most half the buckets in use.
    if (size_t(m_LiveCount + 1) > m_Buckets.size() / 2)
    {
        // The 17th entry in 32 buckets gets here and, as 17 >= 16 but 17 < 32, ends with 64.
        size_t count = kMinBuckets;
        while (size_t(m_LiveCount + 1) >= count / 2)
            count *= 2;
        Rebuild(count);
    }
    // Taken after the possible rebuild, since mask and index depend on the new size.
    const size_t mask = m_Buckets.size() - 1;
    size_t index = size_t(key) & mask;
    for (size_t step = 1; m_Buckets[index].key != m_EmptyKey; ++step)
        index = (index + step) & mask;
    m_Buckets[index] = entry;
    ++m_LiveCount;
    return true;
}

bool CollisionPlaneCache::Find(const Vector3f& position, const Vector3f& direction, Plane& outRecord,
                               int32_t& outValueA, int32_t& outValueB, float cellSize) const
{
    const uint64_t key = ComputeKey(position, direction, cellSize);
    const Bucket* found = nullptr;
    if (const MarkerSlot* slot = GetMarkerSlot(key))
        found = slot->used ? &slot->bucket : nullptr;
    else
    {
        const int index = FindBucket(key);
        found = index >= 0 ? &m_Buckets[size_t(index)] : nullptr;
    }
    // On a miss the outputs are left untouched.
    if (!found)
        return false;
    outRecord = found->record;
    outValueA = found->valueA;
    outValueB = found->valueB;
    return true;
}
