#pragma once

#include "Runtime/Core/Geometry/Plane.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include <cstdint>

// The particle collision module's cache of world-query results, one per grid cell and main
// direction. Cells are cellSize wide on x and z and four times that on y. An open-addressing
// map (power-of-two buckets, at least 32, probing +1, +2, +3, ...; rebuilt before it would be
// more than half used; entries are never removed). Every query can be stored: the two keys
// the table reserves as its empty and erased markers are kept in slots of their own.
class CollisionPlaneCache
{
  public:
    CollisionPlaneCache();

    // Stores the record and both values; an existing entry is overwritten. True when the
    // entry is new.
    bool Insert(const Vector3f& position, const Vector3f& direction, const Plane& record, int32_t valueA,
                int32_t valueB, float cellSize);
    // Copies the entry out and returns true when there is one.
    bool Find(const Vector3f& position, const Vector3f& direction, Plane& outRecord, int32_t& outValueA,
              int32_t& outValueB, float cellSize) const;

    // Forgets every entry and goes back to the smallest table.
    void Clear();

    int GetEntryCount() const { return m_LiveCount + int(m_EmptyKeySlot.used) + int(m_DeletedKeySlot.used); }
    int GetBucketCount() const { return int(m_Buckets.size()); }

    // The 64-bit key of a query.
    static uint64_t ComputeKey(const Vector3f& position, const Vector3f& direction, float cellSize);
    // The hash of a cell, before the direction code goes in.
    static uint64_t HashCell(int32_t x, int32_t y, int32_t z);
    // 0/1 for +x/-x, 2/3 for y, 4/5 for z, by the largest component (ties: x, then y).
    static uint32_t DirectionCode(const Vector3f& direction);

  private:
    struct Bucket
    {
        uint64_t key;
        Plane record;
        int32_t valueA;
        int32_t valueB;
    };
    struct MarkerSlot
    {
        bool used = false;
        Bucket bucket{};
    };

    int FindBucket(uint64_t key) const;
    void Rebuild(size_t bucketCount);
    MarkerSlot* GetMarkerSlot(uint64_t key);
    const MarkerSlot* GetMarkerSlot(uint64_t key) const;

    uint64_t m_EmptyKey;
    uint64_t m_DeletedKey;
    dynamic_array<Bucket> m_Buckets{MemoryLabel::STL};
    int m_LiveCount = 0;
    MarkerSlot m_EmptyKeySlot;
    MarkerSlot m_DeletedKeySlot;
};
