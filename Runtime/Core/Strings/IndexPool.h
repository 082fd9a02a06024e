#pragma once

#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>

// Small integer IDs from 1 up; a freed ID is the next one handed out. ID 0 is never used.
// Entry i of a free ID holds the next free ID. Not thread-safe.
class IndexPool
{
  public:
    IndexPool();

    uint32_t Allocate();
    void Free(uint32_t id);

  private:
    dynamic_array<uint32_t> m_Entries;
    uint32_t m_Head;
};
