#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

class DynamicHeapAllocator;

// One thread's freed small blocks and uncounted changes for one heap. Only its thread touches the
// lists and writes the three counts; other threads read the counts under the heap's lock.
struct HeapThreadCache
{
    static constexpr int kClassCount = 120;

    // A freed block kept for reuse, written over its first bytes.
    struct Block
    {
        Block* next;
        void* pool;
    };

    // Null once the heap is gone; then nothing else here is used. Cleared by other threads.
    std::atomic<DynamicHeapAllocator*> heap;
    HeapThreadCache* nextOfHeap;
    HeapThreadCache* nextOfThread;
    // Used bytes and live blocks this thread added (or took away) since its counts were last
    // folded into the heap's.
    std::atomic<int64_t> usedDelta;
    std::atomic<int64_t> countDelta;
    // Bytes this thread may still allocate without the heap passing its recorded peak (frees
    // add to it), valid while the heap's grant epoch is the one it was granted in.
    std::atomic<int64_t> headroom;
    uint32_t grantEpoch;
    uint16_t counts[kClassCount];
    Block* lists[kClassCount];

    // The calling thread's cache for heap, or null when it has none (or is ending).
    static HeapThreadCache* Find(const DynamicHeapAllocator* heap)
    {
        HeapThreadCache* cache = t_Last;
        return cache && cache->heap.load(std::memory_order_relaxed) == heap ? cache : FindSlow(heap);
    }
    // A new zeroed cache for heap, listed for the calling thread (which gives it back to the heap
    // when it ends); null without memory or when the thread is ending. Called without the heap's
    // lock: it takes the lock that comes before it.
    static HeapThreadCache* Create(DynamicHeapAllocator* heap);
    // The calling thread is ending: its caches go back to their heaps; later calls get none.
    static void EndThread(HeapThreadCache* first);
    // The heap's destructor: its caches are forgotten, their threads free them.
    static void ForgetHeap(HeapThreadCache* firstOfHeap);

    static void AddRelaxed(std::atomic<int64_t>& counter, int64_t delta)
    {
        counter.store(counter.load(std::memory_order_relaxed) + delta, std::memory_order_relaxed);
    }

  private:
    static HeapThreadCache* FindSlow(const DynamicHeapAllocator* heap);
    static inline thread_local HeapThreadCache* t_Last = nullptr;
};
