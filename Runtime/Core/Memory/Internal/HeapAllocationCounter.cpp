#include "Runtime/Core/Memory/Internal/HeapAllocationCounter.h"

#include "Runtime/Core/Memory/LowLevelAllocator.h"

#include <mutex>

namespace
{
// Guards the list and the folding-in of ended threads. Constant-initialised, so usable from the
// first allocation on; taken only when a thread starts or ends counting, and by Total.
constinit std::mutex s_HeapCountersMutex;
// Counts of ended threads, and of those counted without a counter of their own.
constinit std::atomic<uint64_t> s_HeapCountsLeftBehind{0};
constinit thread_local bool t_HeapCountEnded = false;
} // namespace

constinit thread_local HeapAllocationCounter::ThreadCount* HeapAllocationCounter::t_Own = nullptr;
constinit HeapAllocationCounter::ThreadCount* HeapAllocationCounter::s_Counting = nullptr;

// Folds the thread's count into what is left behind when the thread ends.
struct HeapAllocationCounter::ThreadEnd
{
    ~ThreadEnd()
    {
        ThreadCount* own = t_Own;
        if (!own)
            return;
        {
            std::lock_guard<std::mutex> lock(s_HeapCountersMutex);
            s_HeapCountsLeftBehind.fetch_add(own->count.load(std::memory_order_relaxed),
                                             std::memory_order_relaxed);
            (own->previous ? own->previous->next : s_Counting) = own->next;
            if (own->next)
                own->next->previous = own->previous;
        }
        t_Own = nullptr;
        t_HeapCountEnded = true;
        LowLevelAllocator::Free(own);
    }
};

void HeapAllocationCounter::AddFirst()
{
    // Never through operator new: this runs inside it.
    ThreadCount* own =
        t_HeapCountEnded ? nullptr : (ThreadCount*)LowLevelAllocator::Calloc(1, sizeof(ThreadCount));
    if (!own)
    {
        s_HeapCountsLeftBehind.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    static thread_local ThreadEnd t_End;
    (void)t_End;
    own->count.store(1, std::memory_order_relaxed);
    {
        std::lock_guard<std::mutex> lock(s_HeapCountersMutex);
        own->previous = nullptr;
        own->next = s_Counting;
        if (own->next)
            own->next->previous = own;
        s_Counting = own;
    }
    t_Own = own;
}

uint64_t HeapAllocationCounter::Total()
{
    std::lock_guard<std::mutex> lock(s_HeapCountersMutex);
    uint64_t total = s_HeapCountsLeftBehind.load(std::memory_order_relaxed);
    for (const ThreadCount* count = s_Counting; count; count = count->next)
        total += count->count.load(std::memory_order_relaxed);
    return total;
}
