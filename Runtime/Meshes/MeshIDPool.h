#pragma once

#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>

// Small integers naming live meshes, reused last-freed first; 0 is never handed out. One per
// process (GetMeshIDPool); main thread only.
class MeshIDPool
{
  public:
    MeshIDPool();

    uint32_t Allocate();
    void Release(uint32_t id);

  private:
    dynamic_array<uint32_t> m_NextFree{MemoryLabel::Geometry};
    uint32_t m_Head = 1;
};

MeshIDPool& GetMeshIDPool();
