/*
 * Stores rectangles as one pool entry per covered cell, chained by index from hashed buckets. Init
 * sizes the arrays, Clear empties the grid and sets the cell size, AddItem links entries in, and
 * QueryItems walks the chains of the cells it covers. Entries are never removed singly, so moving
 * items means a Clear and adding them again. Both sides turn coordinates into cells through
 * CellOf, so they agree on cell edges.
 */
#include "Runtime/Navigation/Crowd/ProximityGrid.h"

#include "Runtime/Navigation/Core/NavMeshAllocation.h"

#include <cmath>
#include <cstring>

namespace
{
// Ends a chain. The pool holds at most 65535 entries, so the highest index is 65534 and never
// equals this mark.
constexpr uint16_t kGridEnd = 0xFFFF;
}

ProximityGrid::~ProximityGrid()
{
    navFree(m_Pool);
    navFree(m_Buckets);
}

bool ProximityGrid::Init(int maxItems)
{
    const int count = maxItems < 1 ? 1 : (maxItems > 65535 ? 65535 : maxItems);
    // Bucket masks instead of dividing, which needs a power of two: 100 items give 128 buckets.
    int buckets = 1;
    while (buckets < count)
        buckets <<= 1;
    Item* pool = static_cast<Item*>(navAlloc(sizeof(Item) * (size_t)count));
    uint16_t* heads = static_cast<uint16_t*>(navAlloc(sizeof(uint16_t) * (size_t)buckets));
    // The old arrays are released only after both new ones exist, so a failed Init leaves the grid
    // as it was.
    if (pool == nullptr || heads == nullptr)
    {
        navFree(pool);
        navFree(heads);
        return false;
    }
    navFree(m_Pool);
    navFree(m_Buckets);
    m_Pool = pool;
    m_PoolSize = count;
    m_Buckets = heads;
    m_BucketCount = buckets;
    Clear(1.0f, 1.0f);
    return true;
}

void ProximityGrid::Clear(float cellSizeX, float cellSizeY)
{
    // Filling with 0xFF bytes makes every 16-bit head 0xFFFF, which is kGridEnd.
    if (m_Buckets != nullptr)
        std::memset(m_Buckets, 0xFF, sizeof(uint16_t) * (size_t)m_BucketCount);
    m_PoolHead = 0;
    // The bounds start inverted, so the first item replaces them and a query on an empty grid
    // returns at its range test.
    m_Bounds[0] = m_Bounds[1] = 65535;
    m_Bounds[2] = m_Bounds[3] = -65535;
    m_InvCellSizeX = 1.0f / cellSizeX;
    m_InvCellSizeY = 1.0f / cellSizeY;
}

// Cells are kept to the 16-bit range the items store; a coordinate that is not finite lands on
// the edge of it.
int ProximityGrid::CellOf(float value, float inverseSize) const
{
    // Floor keeps negative cells apart from cell 0: with a cell size of 2, -0.5 gives cell -1.
    const float cell = std::floor(value * inverseSize);
    // Written as a negation so that NaN also takes this branch and never reaches the cast.
    if (!(cell >= -32768.0f))
        return -32768;
    if (cell > 32767.0f)
        return 32767;
    return (int)cell;
}

uint32_t ProximityGrid::Bucket(int x, int y) const
{
    // Unsigned arithmetic lets negative cells wrap. Different cells can share a bucket, so readers
    // compare x and y too. With 128 buckets, cell (1, 1) gives 93 ^ 31 = 66.
    const uint32_t n = ((uint32_t)x * 73856093u) ^ ((uint32_t)y * 19349663u);
    return n & (uint32_t)(m_BucketCount - 1);
}

void ProximityGrid::AddItem(uint16_t id, float minX, float minY, float maxX, float maxY)
{
    if (m_Pool == nullptr)
        return;
    const int ix0 = CellOf(minX, m_InvCellSizeX), iy0 = CellOf(minY, m_InvCellSizeY);
    const int ix1 = CellOf(maxX, m_InvCellSizeX), iy1 = CellOf(maxY, m_InvCellSizeY);
    m_Bounds[0] = ix0 < m_Bounds[0] ? ix0 : m_Bounds[0];
    m_Bounds[1] = iy0 < m_Bounds[1] ? iy0 : m_Bounds[1];
    m_Bounds[2] = ix1 > m_Bounds[2] ? ix1 : m_Bounds[2];
    m_Bounds[3] = iy1 > m_Bounds[3] ? iy1 : m_Bounds[3];
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x)
        {
            // The pool is spent per cell, not per item: a footprint of 2 by 3 cells takes 6
            // entries.
            if (m_PoolHead >= m_PoolSize)
                return;
            const uint32_t bucket = Bucket(x, y);
            const uint16_t index = (uint16_t)m_PoolHead++;
            m_Pool[index] = Item{id, m_Buckets[bucket], (int16_t)x, (int16_t)y};
            m_Buckets[bucket] = index;
        }
}

int ProximityGrid::QueryItems(float minX, float minY, float maxX, float maxY, uint16_t* ids, int maxIds,
                              int flags) const
{
    if (m_Pool == nullptr || maxIds <= 0)
        return 0;
    int ix0 = CellOf(minX, m_InvCellSizeX), iy0 = CellOf(minY, m_InvCellSizeY);
    int ix1 = CellOf(maxX, m_InvCellSizeX), iy1 = CellOf(maxY, m_InvCellSizeY);
    // A range beyond every item's cells meets nothing; otherwise it is clamped to them.
    if (ix1 < m_Bounds[0] || ix0 > m_Bounds[2] || iy1 < m_Bounds[1] || iy0 > m_Bounds[3])
        return 0;
    ix0 = ix0 < m_Bounds[0] ? m_Bounds[0] : ix0;
    iy0 = iy0 < m_Bounds[1] ? m_Bounds[1] : iy0;
    ix1 = ix1 > m_Bounds[2] ? m_Bounds[2] : ix1;
    iy1 = iy1 > m_Bounds[3] ? m_Bounds[3] : iy1;
    int count = 0;
    if (ix0 == ix1 && iy0 == iy1)
    {
        // An id occurs once per cell if it was added once since Clear, so this path needs no
        // duplicate test.
        for (uint16_t i = m_Buckets[Bucket(ix0, iy0)]; i != kGridEnd && count < maxIds; i = m_Pool[i].next)
            if (m_Pool[i].x == ix0 && m_Pool[i].y == iy0)
                ids[count++] = m_Pool[i].id;
        return count;
    }
    const bool rowsDown = (flags & 2) != 0;
    const bool columnsLeft = (flags & 1) != 0;
    for (int row = 0; row <= iy1 - iy0; ++row)
    {
        const int y = rowsDown ? iy1 - row : iy0 + row;
        for (int column = 0; column <= ix1 - ix0; ++column)
        {
            const int x = columnsLeft ? ix1 - column : ix0 + column;
            for (uint16_t i = m_Buckets[Bucket(x, y)]; i != kGridEnd; i = m_Pool[i].next)
            {
                if (m_Pool[i].x != x || m_Pool[i].y != y)
                    continue;
                bool seen = false;
                // An item spanning several cells is met in each of them, so ids already collected
                // are skipped.
                for (int k = 0; k < count && !seen; ++k)
                    seen = ids[k] == m_Pool[i].id;
                if (seen)
                    continue;
                ids[count++] = m_Pool[i].id;
                // The walking direction set by the flags decides which ids are kept when there are
                // more than maxIds.
                if (count >= maxIds)
                    return count;
            }
        }
    }
    return count;
}
