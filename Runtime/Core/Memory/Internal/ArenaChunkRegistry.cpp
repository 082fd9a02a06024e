/*
 * Records address ranges in fixed arrays and finds the start of the range that holds an address.
 * Add and Remove do their edits inside a WriteSection, which holds the mutex and moves the
 * sequence number on at entry and exit. Find takes no lock: it rejects addresses outside the
 * overall bounds, then searches and starts again if the number moved meanwhile. Only the nearest
 * start at or below the address is tried, so the ranges must not overlap.
 */
#include "Runtime/Core/Memory/Internal/ArenaChunkRegistry.h"

#include <atomic>
#include <mutex>

namespace
{
// Sorted by start. Readers load every field with relaxed atomics and keep what they found only
// when the sequence count was even and unchanged across the read (a writer makes it odd while it
// edits).
constinit std::atomic<uintptr_t> s_Begin[ArenaChunkRegistry::kCapacity];
// One past the last byte of the range that starts at the same index of s_Begin.
constinit std::atomic<uintptr_t> s_End[ArenaChunkRegistry::kCapacity];
constinit std::atomic<size_t> s_Count{0};
constinit std::atomic<uint64_t> s_Sequence{0};
// Every chunk lies in [s_Low, s_High); most pointers freed are outside.
constinit std::atomic<uintptr_t> s_Low{UINTPTR_MAX};
constinit std::atomic<uintptr_t> s_High{0};
constinit std::mutex s_WriteMutex;

void Pause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// Writers hold s_WriteMutex.
class WriteSection
{
  public:
    WriteSection() : m_Lock(s_WriteMutex)
    {
        m_Sequence = s_Sequence.load(std::memory_order_relaxed);
        s_Sequence.store(m_Sequence + 1, std::memory_order_relaxed);
        // Keeps the edits that follow from becoming visible ahead of the odd number. A reader that
        // picked up an edited value then sees a changed number in its last check and drops the
        // result.
        std::atomic_thread_fence(std::memory_order_release);
    }
    ~WriteSection()
    {
        // The bounds are worked out again after each edit, while the number is still odd. As the
        // ranges are sorted and apart, the first start and the last end enclose them all.
        const size_t count = s_Count.load(std::memory_order_relaxed);
        s_Low.store(count != 0 ? s_Begin[0].load(std::memory_order_relaxed) : UINTPTR_MAX,
                    std::memory_order_relaxed);
        s_High.store(count != 0 ? s_End[count - 1].load(std::memory_order_relaxed) : 0,
                     std::memory_order_relaxed);
        // Even again, for instance 0, 1, 2. The release store makes the edits visible to a reader
        // that acquires this number, and the mutex is released only after this body ends.
        s_Sequence.store(m_Sequence + 2, std::memory_order_release);
    }
    WriteSection(const WriteSection&) = delete;
    WriteSection& operator=(const WriteSection&) = delete;

  private:
    std::lock_guard<std::mutex> m_Lock;
    uint64_t m_Sequence;
};

// The first entry whose start lies above address.
size_t UpperBound(uintptr_t address, size_t count)
{
    // With starts 100, 200, 300 and address 250, the middle entry 200 moves low to 2, then 300
    // moves high to 2. The result 2 means entry 1 is the candidate. The span shrinks on each turn,
    // so the search ends within count even if a writer changes entries during it.
    size_t low = 0;
    size_t high = count;
    while (low < high)
    {
        const size_t middle = low + (high - low) / 2;
        if (s_Begin[middle].load(std::memory_order_relaxed) <= address)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

void MoveEntry(size_t to, size_t from)
{
    s_Begin[to].store(s_Begin[from].load(std::memory_order_relaxed), std::memory_order_relaxed);
    s_End[to].store(s_End[from].load(std::memory_order_relaxed), std::memory_order_relaxed);
}
} // namespace

bool ArenaChunkRegistry::Add(const void* begin, size_t bytes)
{
    const uintptr_t start = reinterpret_cast<uintptr_t>(begin);
    WriteSection section;
    const size_t count = s_Count.load(std::memory_order_relaxed);
    // Leaving here still runs the section's destructor, so the number becomes even again and
    // readers can go on.
    if (count == kCapacity)
        return false;
    const size_t index = UpperBound(start, count);
    // From the top down, so each entry is copied before its place is overwritten.
    for (size_t i = count; i > index; --i)
        MoveEntry(i, i - 1);
    s_Begin[index].store(start, std::memory_order_relaxed);
    s_End[index].store(start + bytes, std::memory_order_relaxed);
    s_Count.store(count + 1, std::memory_order_relaxed);
    return true;
}

void ArenaChunkRegistry::Remove(const void* begin)
{
    const uintptr_t start = reinterpret_cast<uintptr_t>(begin);
    WriteSection section;
    const size_t count = s_Count.load(std::memory_order_relaxed);
    const size_t index = UpperBound(start, count);
    // UpperBound steps past an equal start, so a match can only be the entry just below index. An
    // address inside a range but not at its start removes nothing.
    if (index == 0 || s_Begin[index - 1].load(std::memory_order_relaxed) != start)
        return;
    // From the bottom up, closing the gap over the removed entry.
    for (size_t i = index; i < count; ++i)
        MoveEntry(i - 1, i);
    s_Count.store(count - 1, std::memory_order_relaxed);
}

const void* ArenaChunkRegistry::Find(const void* p)
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(p);
    if (address < s_Low.load(std::memory_order_relaxed) || address >= s_High.load(std::memory_order_relaxed))
        return nullptr;
    for (;;)
    {
        const uint64_t sequence = s_Sequence.load(std::memory_order_acquire);
        if ((sequence & 1) != 0)
        {
            Pause();
            continue;
        }
        size_t count = s_Count.load(std::memory_order_relaxed);
        if (count > kCapacity)
            count = kCapacity;
        const size_t index = UpperBound(address, count);
        uintptr_t found = 0;
        // The end is exclusive. An address in a gap between ranges leaves found at 0, which is
        // returned as null.
        if (index != 0 && address < s_End[index - 1].load(std::memory_order_relaxed))
            found = s_Begin[index - 1].load(std::memory_order_relaxed);
        // Keeps the reads above from being ordered after the second look at the number, which
        // would let a mixed result pass.
        std::atomic_thread_fence(std::memory_order_acquire);
        if (s_Sequence.load(std::memory_order_relaxed) == sequence)
            return reinterpret_cast<const void*>(found);
    }
}

size_t ArenaChunkRegistry::GetCount()
{
    return s_Count.load(std::memory_order_relaxed);
}
