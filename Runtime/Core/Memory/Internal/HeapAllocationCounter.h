#pragma once

#include <atomic>
#include <cstdint>

// Counts the allocations the memory manager serves from a heap, for the whole process, without a
// shared atomic on the allocating path: each thread bumps a counter of its own, and a read sums
// them with what ended threads left behind. Counts only grow; a read taken while other threads
// allocate may miss their latest few.
class HeapAllocationCounter
{
  public:
    static void Add()
    {
        if (ThreadCount* own = t_Own)
            own->count.store(own->count.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
        else
            AddFirst();
    }
    static uint64_t Total();

  private:
    // Written only by its thread; read by Total. Listed while the thread lives.
    struct ThreadCount
    {
        std::atomic<uint64_t> count;
        ThreadCount* next;
        ThreadCount* previous;
    };
    struct ThreadEnd;

    // The calling thread's first count (it gets its own counter), or one after its counter was
    // folded in at its end.
    static void AddFirst();

    static constinit thread_local ThreadCount* t_Own;
    // Counters of the threads counting now; changed under the mutex of the .cpp.
    static ThreadCount* s_Counting;
};
