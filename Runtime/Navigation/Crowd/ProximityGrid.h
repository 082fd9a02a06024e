#pragma once

// A hashed uniform grid over x-z: the crowd registers every agent's and obstacle's swept
// footprint each update and fetches neighbour candidates from it. Items beyond the pool are
// silently left out.

#include <cstdint>

class ProximityGrid
{
  public:
    ProximityGrid() = default;
    ~ProximityGrid();
    ProximityGrid(const ProximityGrid&) = delete;
    ProximityGrid& operator=(const ProximityGrid&) = delete;

    // At most 65535 items. False when the arrays cannot be had.
    bool Init(int maxItems);
    void Clear(float cellSizeX, float cellSizeY);
    void AddItem(uint16_t id, float minX, float minY, float maxX, float maxY);
    // Ids of the items in the cells the rectangle covers, each once, up to maxIds. Flags bit 0
    // walks the columns from the right, bit 1 the rows from the top.
    int QueryItems(float minX, float minY, float maxX, float maxY, uint16_t* ids, int maxIds,
                   int flags) const;

    int GetItemCount() const { return m_PoolHead; }
    int GetPoolSize() const { return m_PoolSize; }

  private:
    struct Item
    {
        uint16_t id;
        uint16_t next;
        int16_t x;
        int16_t y;
    };

    int CellOf(float value, float inverseSize) const;
    uint32_t Bucket(int x, int y) const;

    float m_InvCellSizeX = 1.0f;
    float m_InvCellSizeY = 1.0f;
    Item* m_Pool = nullptr;
    int32_t m_PoolHead = 0;
    int32_t m_PoolSize = 0;
    uint16_t* m_Buckets = nullptr;
    int32_t m_BucketCount = 0;
    int32_t m_Bounds[4] = {65535, 65535, -65535, -65535};
};
