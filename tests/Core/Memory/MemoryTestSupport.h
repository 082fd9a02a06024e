#pragma once

#include "Runtime/Core/Memory/EngineMemoryManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// The process-wide manager as the player has it after runtime initialisation: the main thread
// attached, the allocators created. Tests never detach the main thread, so once active the
// manager stays active for the rest of the process.
inline EngineMemoryManager& ActiveMemoryManager()
{
    EngineMemoryManager& manager = GetMemoryManager();
    if (!manager.AreAllocatorsCreated())
        AttachCurrentThreadToMemoryManager();
    return manager;
}

inline void FillPattern(void* p, size_t size, uint8_t seed)
{
    for (size_t i = 0; i < size; ++i)
        static_cast<uint8_t*>(p)[i] = uint8_t(seed + i * 31);
}

inline bool HasPattern(const void* p, size_t size, uint8_t seed)
{
    for (size_t i = 0; i < size; ++i)
        if (static_cast<const uint8_t*>(p)[i] != uint8_t(seed + i * 31))
            return false;
    return true;
}

inline bool IsAligned(const void* p, size_t alignment)
{
    return (reinterpret_cast<uintptr_t>(p) & (alignment - 1)) == 0;
}

inline std::string AllocatorName(const BaseAllocator* allocator)
{
    return allocator ? allocator->GetName() : "(none)";
}

// Blocks each thread of RunThreadedWorkload left live, with their sizes.
struct ThreadedBlocks
{
    std::vector<std::vector<std::pair<char*, size_t>>> live;
    size_t usedBytes = 0;
    size_t count = 0;
};

// Threads allocate and free random sizes (one in ten up to largeBytes, every eighth block
// 64-byte aligned if mixedAlignment), checking each block's bytes, and end with blocks live.
inline ThreadedBlocks RunThreadedWorkload(BaseAllocator& allocator, int threadCount, size_t largeBytes,
                                          bool mixedAlignment)
{
    ThreadedBlocks result;
    result.live.resize(size_t(threadCount));
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
    {
        threads.emplace_back(
            [&, t]
            {
                uint32_t random = 777u + uint32_t(t);
                auto next = [&] { return random = random * 1664525u + 1013904223u; };
                std::vector<std::pair<char*, size_t>>& live = result.live[size_t(t)];
                for (int i = 0; i < 4000; ++i)
                {
                    if (live.size() > 40 || (!live.empty() && next() % 2 == 0))
                    {
                        const size_t victim = next() % live.size();
                        EXPECT_TRUE(HasPattern(live[victim].first, live[victim].second, uint8_t(t)));
                        allocator.Deallocate(live[victim].first);
                        live[victim] = live.back();
                        live.pop_back();
                        continue;
                    }
                    const size_t size = 1 + next() % (next() % 10 == 0 ? largeBytes : 500);
                    const int alignment = mixedAlignment && next() % 8 == 0 ? 64 : 16;
                    char* p = (char*)allocator.Allocate(size, alignment);
                    ASSERT_NE(p, nullptr);
                    ASSERT_TRUE(IsAligned(p, size_t(alignment)));
                    FillPattern(p, size, uint8_t(t));
                    live.push_back({p, size});
                }
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (const auto& live : result.live)
        for (const auto& block : live)
        {
            result.usedBytes += block.second;
            ++result.count;
        }
    return result;
}
