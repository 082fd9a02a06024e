#pragma once

#include <cstddef>
#include <cstdint>

class Object;

// Open-addressing map from instance ID to object. Buckets are {key, value}; key -1 marks an
// empty bucket and -2 an erased one, so neither is ever an instance ID. Probing steps grow by
// one bucket each time (+1, +2, +3, ...), which visits every bucket of a power-of-two table.
// Not thread-safe: the owner of the global map serialises writers with the global object mutex.
class InstanceIDMap
{
  public:
    static constexpr int32_t kEmptyKey = -1;
    static constexpr int32_t kErasedKey = -2;
    static constexpr size_t kMinimumBucketCount = 32;
    static constexpr size_t kInitialBucketCount = 0x20000;

    struct Bucket
    {
        int32_t key;
        Object* value;
    };

    // bucketCount is rounded up to a power of two, at least kMinimumBucketCount.
    explicit InstanceIDMap(size_t bucketCount = kInitialBucketCount);
    ~InstanceIDMap();
    InstanceIDMap(const InstanceIDMap&) = delete;
    InstanceIDMap& operator=(const InstanceIDMap&) = delete;

    // False (the old entry kept) when the ID is present already. The empty and erased keys are
    // refused too.
    bool Insert(int32_t id, Object* object) { return Insert(id, object, Hash((uint32_t)id)); }
    // The same with Hash(id) worked out already (a batch hashes ahead to prefetch).
    bool Insert(int32_t id, Object* object, uint32_t hash)
    {
        // The common case inline: the first bucket on the path is empty (the ID is absent) and
        // the entry fits without growing the table.
        Bucket& first = m_Buckets[hash & (m_BucketCount - 1)];
        if (first.key == kEmptyKey && id != kEmptyKey && id != kErasedKey &&
            m_Live + m_Erased + 1 <= m_BucketCount / 2)
        {
            first = Bucket{id, object};
            ++m_Live;
            return true;
        }
        return InsertAlongPath(id, object, hash);
    }
    // False when the ID is not present.
    bool Erase(int32_t id);
    // Grows the table once so that count more entries fit without a rebuild.
    void Reserve(size_t count);
    // Null when absent.
    Object* Find(int32_t id) const;
    // Starts fetching the bucket where a lookup of id begins; changes nothing.
    void Prefetch(int32_t id) const { PrefetchHash(Hash((uint32_t)id)); }
    // The same for an ID whose Hash is known.
    void PrefetchHash(uint32_t hash) const { __builtin_prefetch(&m_Buckets[hash & (m_BucketCount - 1)]); }

    // The largest bucket array given up by shrinking stays for the next growth to that size, so
    // unloading a large level and loading the next does not fault it in afresh page by page.
    // This gives it back.
    void ReleaseSpareBuckets();
    size_t GetSpareBucketCount() const { return m_SpareCount; }

    size_t GetCount() const { return m_Live; }
    size_t GetBucketCount() const { return m_BucketCount; }
    // Live and erased buckets together.
    size_t GetUsedBucketCount() const { return m_Live + m_Erased; }

    // Visits every live entry in bucket order; the callback must not change the map.
    template <class Function> void ForEach(Function&& function) const
    {
        for (size_t i = 0; i < m_BucketCount; ++i)
            if (m_Buckets[i].key != kEmptyKey && m_Buckets[i].key != kErasedKey)
                function(m_Buckets[i].key, m_Buckets[i].value);
    }

    // Out of line on purpose: inlined, GCC 12 at -O2 drops the prefetch built on it, and a
    // load's registration pass then waits for every bucket (the load runs a fifth slower).
    static uint32_t Hash(uint32_t a);

  private:
    // The bucket holding id, or null.
    Bucket* FindPosition(int32_t id) const;
    bool InsertAlongPath(int32_t id, Object* object, uint32_t hash);
    void Rebuild(size_t bucketCount);
    Bucket* AllocateBuckets(size_t count);
    void FreeBuckets(Bucket* buckets, size_t count);

    // Arrays this size or larger are kept when given up; smaller ones are cheap to fault in.
    static constexpr size_t kSpareMinimumBytes = size_t(256) << 10;

    Bucket* m_Buckets = nullptr;
    Bucket* m_Spare = nullptr;
    size_t m_SpareCount = 0;
    size_t m_BucketCount = 0;
    size_t m_Live = 0;
    size_t m_Erased = 0;
};
