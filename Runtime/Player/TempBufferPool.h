#pragma once
// The pool of temporary render textures: free entries in the order they came back, the IDs of
// those handed out, how many it made and its frame counter. Handing out and collecting belong
// to the textures; the player only makes and frees the pool.
#include <cstdint>
#include <list>
#include <set>

class Object;

struct TempBufferPool
{
    struct FreeEntry
    {
        int32_t returnedFrame;
        Object* renderTexture;
    };
    std::list<FreeEntry> freeEntries;
    std::set<int32_t> takenIDs;
    int32_t createdCount = 0;
    int32_t frame = 0;
};

// Null before CreateTempBufferPool and after DestroyTempBufferPool.
TempBufferPool* GetTempBufferPool();
// Leaves the pool null when no memory is left for it (the failure is reported).
void CreateTempBufferPool();
// Frees the record and its containers' nodes; destroys no render texture (all objects are gone
// by then).
void DestroyTempBufferPool();
