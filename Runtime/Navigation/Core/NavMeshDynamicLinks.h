#pragma once

// The tables of the off-mesh connections added while the game runs: one table per tile slot, with
// pools of records that grow by doubling. A connection lives in the table of the tile holding its
// start, is named by a polygon index past that tile's polygons, and is tied to the ground by
// run-time links kept in the same kind of pool (apart from the links baked into tiles).

#include "Runtime/Navigation/Core/NavMeshStatus.h"
#include "Runtime/Navigation/Core/NavMeshTileFormat.h"

#include <cstdint>

struct dtDynamicOffMeshLink
{
    float start[3];
    float end[3];
    float rad;          // the start tile's walkableRadius
    float costOverride; // -1 for none
    uint16_t poly;      // 0
    uint8_t flags;      // bit 0 bidirectional
    uint8_t side;       // side of the start tile holding the end, kNavSideInside inside it
    uint32_t userId;
    int32_t firstLink; // head of the connection's own links, -1 none
    float startOnMesh[3];
    float endOnMesh[3];
    uint16_t unused;
    uint32_t polyFlags; // 1 << area, 0 for areas 32 and up
    uint8_t area;
    int32_t next; // next of the active list or of the free list
};

// A growable pool of records chained through their next field while free.
template <class T> struct dtIndexPool
{
    int32_t freeHead = -1;
    int32_t capacity = 0;
    T* storage = nullptr;

    // The index of a taken entry (its next set to 0), -1 when growing failed.
    int32_t takePoolEntry();
    // Pushes an entry back at the head of the free list.
    void give(int32_t index);
    // Chains every record as free; an empty pool stays as it is.
    void resetPool();
    // Only when n exceeds the capacity; on failure nothing changes.
    bool grow(int32_t n);
    void release();
    T* at(int32_t index) { return index >= 0 && index < capacity ? &storage[index] : nullptr; }
};

struct dtDynamicLinkTable
{
    int32_t polyCount = 0;
    uint32_t* polyFirstLink = nullptr; // polyCount heads, kNavNullLink none
    dtIndexPool<dtTileLink> links;
    dtIndexPool<dtDynamicOffMeshLink> connections;
    int32_t activeHead = -1;

    // The head of ground polygon index's run-time list, null outside the table.
    uint32_t* PolyHead(uint32_t index)
    {
        return index < (uint32_t)polyCount ? &polyFirstLink[index] : nullptr;
    }
};
