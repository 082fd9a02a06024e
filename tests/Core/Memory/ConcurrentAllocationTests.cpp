/*
 * Stresses the memory manager from four threads that allocate, reallocate and free under mixed
 * labels and pass some blocks to one another through a mutex-guarded list. Blocks carry a seeded
 * byte pattern, and a mismatch found by a worker adds to its fault count. The main thread joins
 * the workers, frees what the list still holds and expects zero faults.
 */
#include "tests/Core/Memory/MemoryTestSupport.h"

#include <gtest/gtest.h>

#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace
{
struct ConcurrentBlock
{
    void* p;
    size_t size;
    uint8_t seed;
    MemoryLabel label;
};

// Blocks handed from one thread to another, to be freed (under another label) there.
struct Exchange
{
    std::mutex mutex;
    std::vector<ConcurrentBlock> blocks;
};

void ConcurrentWork(unsigned seed, Exchange& exchange, int& faults)
{
    AttachCurrentThreadToMemoryManager();
    const MemoryLabel shared[] = {MemoryLabel::Default,   MemoryLabel::Texture,      MemoryLabel::BaseObject,
                                  MemoryLabel::NewDelete, MemoryLabel::StaticString, MemoryLabel::Profiler};
    std::mt19937 random(seed);
    std::vector<ConcurrentBlock> mine;
    std::vector<ConcurrentBlock> scratch; // TempAlloc, freed last in, first out
    for (int step = 0; step < 20000; ++step)
    {
        const unsigned action = random() % 10;
        // An empty list forces an allocation, so the modulo by mine.size() in the later branches
        // is not by zero.
        if (action < 4 || mine.empty())
        {
            ConcurrentBlock b{nullptr, 1 + random() % 3000, uint8_t(random()), shared[random() % 6]};
            b.p = AllocateWithLabel(b.size, 16, b.label);
            FillPattern(b.p, b.size, b.seed);
            mine.push_back(b);
        }
        else if (action < 6)
        {
            const size_t i = random() % mine.size();
            ConcurrentBlock b = mine[i];
            // The last element fills the gap; b was copied first because its slot is overwritten
            // here.
            mine[i] = mine.back();
            mine.pop_back();
            faults += !HasPattern(b.p, b.size, b.seed);
            if (random() % 2)
            {
                std::lock_guard<std::mutex> lock(exchange.mutex);
                exchange.blocks.push_back(b);
            }
            else
            {
                FreeWithLabel(b.p, shared[random() % 6]);
            }
        }
        else if (action < 7)
        {
            ConcurrentBlock& b = mine[random() % mine.size()];
            const size_t size = 1 + random() % 6000;
            const MemoryLabel label = shared[random() % 6];
            void* q = ReallocateWithLabel(b.p, size, 16, label);
            // b still holds the old size here, so the smaller of the two is checked: 3000 shrunk
            // to 500 checks 500 bytes, and 500 grown to 3000 also checks 500.
            faults += !HasPattern(q, b.size < size ? b.size : size, b.seed);
            b = ConcurrentBlock{q, size, b.seed, label};
            // Bytes gained by growing have no pattern yet, and later checks cover the full new
            // size.
            FillPattern(b.p, b.size, b.seed);
        }
        else if (action < 9)
        {
            ConcurrentBlock b{nullptr, 1 + random() % 4000, uint8_t(random()), MemoryLabel::TempAlloc};
            b.p = AllocateWithLabel(b.size, 16, MemoryLabel::TempAlloc);
            FillPattern(b.p, b.size, b.seed);
            scratch.push_back(b);
            // The ninth block empties the whole list, so at most eight stay live between steps.
            if (scratch.size() > 8)
            {
                for (auto it = scratch.rbegin(); it != scratch.rend(); ++it)
                {
                    faults += !HasPattern(it->p, it->size, it->seed);
                    FreeWithLabel(it->p, MemoryLabel::TempAlloc);
                }
                scratch.clear();
            }
        }
        else
        {
            std::vector<ConcurrentBlock> taken;
            {
                std::lock_guard<std::mutex> lock(exchange.mutex);
                // Takes the whole list at once, so checking and freeing run without the lock and
                // no block reaches two threads.
                taken.swap(exchange.blocks);
            }
            for (const ConcurrentBlock& b : taken)
            {
                faults += !HasPattern(b.p, b.size, b.seed);
                FreeWithLabel(b.p, b.label);
            }
        }
    }
    for (auto it = scratch.rbegin(); it != scratch.rend(); ++it)
        FreeWithLabel(it->p, MemoryLabel::TempAlloc);
    for (const ConcurrentBlock& b : mine)
        FreeWithLabel(b.p, b.label);
    DetachCurrentThreadFromMemoryManager();
}
} // namespace

TEST(MemoryManager, ThreadsAllocateAndFreeAcrossLabelsAndThreads)
{
    ActiveMemoryManager();
    Exchange exchange;
    constexpr int kThreads = 4;
    int faults[kThreads] = {};
    std::vector<std::thread> threads;
    // std::thread copies its arguments, hence std::ref. Each worker writes its own faults slot,
    // read after the joins, so plain ints suffice.
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back(ConcurrentWork, 1000u + unsigned(i), std::ref(exchange), std::ref(faults[i]));
    for (std::thread& thread : threads)
        thread.join();
    // With the workers joined, the list can be read without its mutex.
    for (const ConcurrentBlock& b : exchange.blocks)
    {
        EXPECT_TRUE(HasPattern(b.p, b.size, b.seed));
        FreeWithLabel(b.p, b.label);
    }
    for (int i = 0; i < kThreads; ++i)
        EXPECT_EQ(faults[i], 0) << "thread " << i;
}
