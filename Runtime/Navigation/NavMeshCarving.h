#pragma once

// The carving manager: one record per carving obstacle. Each update it finds the obstacles that
// moved far enough, restores the tiles they and the areas they left touch from the baked data,
// and carves the obstacles back into them.

#include "Runtime/Core/Memory/DynamicArray.h"

class NavMeshObstacle;

struct CarveData
{
    float matrix[16];  // local-to-world, column-major
    float halfSize[3]; // the carve box, centred on the transform origin
    float bounds[6];   // world box (minimum, maximum)
    NavMeshObstacle* obstacle;
};

class NavMeshCarving
{
  public:
    // The new record's index.
    int AddCarveData(NavMeshObstacle* obstacle);
    // The record's area is restored at the next update; the last record moves into the hole.
    void RemoveCarveData(int* index);
    // Whether any tile was rebuilt.
    bool Update();

    int GetRecordCount() const { return (int)m_Records.size(); }
    const CarveData& GetRecord(int index) const { return m_Records[(size_t)index]; }
    // Tiles restored by the last update that rebuilt any.
    int GetLastRebuiltTileCount() const { return m_LastRebuiltTiles; }

  private:
    struct DirtyBounds
    {
        float bounds[6];
    };

    dynamic_array<CarveData> m_Records{MemoryLabel::DynamicArray};
    dynamic_array<DirtyBounds> m_DirtyBounds{MemoryLabel::DynamicArray};
    int m_LastRebuiltTiles = 0;
};
