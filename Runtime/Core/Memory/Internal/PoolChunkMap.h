#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

// Which pool of one heap covers each 64 KB chunk of the address space, in two levels, so finding
// a block's pool is two loads for any number of pools. A pool owns its chunks whole (pools are
// chunk-aligned). Set and Clear are called under the heap's lock; Find needs none: a live block's
// pool cannot go away while it is being freed. Find is safe for any pointer value.
class PoolChunkMap
{
  public:
    static constexpr int kChunkShift = 16;
    static constexpr size_t kChunkBytes = size_t(1) << kChunkShift;

    PoolChunkMap() = default;
    ~PoolChunkMap();
    PoolChunkMap(const PoolChunkMap&) = delete;
    PoolChunkMap& operator=(const PoolChunkMap&) = delete;

    void* Find(const void* p) const
    {
        const uintptr_t chunk = (uintptr_t)p >> kChunkShift;
        // Pools of one heap mostly share one leaf: that one is looked up without the top table.
        if ((chunk >> kLeafBits) == m_HotTop.load(std::memory_order_acquire))
            return m_HotLeaf.load(std::memory_order_relaxed)[chunk & (kLeafEntries - 1)].load(
                std::memory_order_acquire);
        if (chunk >> (kTopBits + kLeafBits))
            return nullptr;
        const Leaf* top = m_Top.load(std::memory_order_acquire);
        if (!top)
            return nullptr;
        const Entry* leaf = top[chunk >> kLeafBits].load(std::memory_order_acquire);
        return leaf ? leaf[chunk & (kLeafEntries - 1)].load(std::memory_order_acquire) : nullptr;
    }
    // Maps the chunks [begin, begin + bytes), both chunk-aligned; false (nothing mapped) when the
    // range is outside the address space covered or a table could not be had.
    bool Set(const void* begin, size_t bytes, void* pool);
    void Clear(const void* begin, size_t bytes);

  private:
    // 48-bit addresses: 16 bits of leaves of 16 bits of chunks.
    static constexpr int kTopBits = 16;
    static constexpr int kLeafBits = 16;
    static constexpr size_t kTopEntries = size_t(1) << kTopBits;
    static constexpr size_t kLeafEntries = size_t(1) << kLeafBits;
    using Entry = std::atomic<void*>;
    using Leaf = std::atomic<Entry*>;

    std::atomic<Leaf*> m_Top{nullptr};
    // The first leaf made and its top-table index (none matches until then); never changes.
    std::atomic<Entry*> m_HotLeaf{nullptr};
    std::atomic<uintptr_t> m_HotTop{~uintptr_t(0)};
};
