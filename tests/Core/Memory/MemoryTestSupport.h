#pragma once

#include "Runtime/Core/Memory/EngineMemoryManager.h"

#include <cstdint>
#include <cstring>
#include <string>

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
