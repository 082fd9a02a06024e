#pragma once

// The pool of temporary render textures: a caller asks for a size and formats and gets a render
// texture nobody else holds; released ones wait, stamped with the frame of their release, for a
// later request with the same settings, and are destroyed when they wait longer than a collection
// allows. Entries hold instance IDs, so a texture destroyed elsewhere is skipped and dropped.
// One pool per process (made at engine start). Main thread.

#include "Runtime/Core/Memory/PoolNodeAllocator.h"

#include <cstdint>
#include <list>
#include <set>

class RenderTexture;

class TempBufferPool
{
  public:
    // Request flags.
    enum : int
    {
        kTempBufferCube = 1,
        kTempBufferDiscardOnReuse = 2,
        kTempBufferPoolVariant = 4,
    };
    // Read-write modes.
    enum : int
    {
        kReadWriteDefault = 0,
        kReadWriteLinear = 1,
        kReadWriteSRGB = 2,
    };

    ~TempBufferPool();

    // A width or height below 1 takes both from the current camera: -n gives its size / n.
    // None for an invalid request (a cube that is not square and a power of two, anti-aliasing
    // not 1, 2, 4 or 8, a relative size without a camera or for a cube).
    RenderTexture* GetTempBuffer(int width, int height, int depthFormat, int colorFormat, int flags,
                                 int readWriteMode = kReadWriteDefault, int antiAliasing = 1);
    // Logs when the texture was not handed out by the pool (or was released already).
    void ReleaseTempBuffer(RenderTexture* texture);
    // Advances the frame counter and destroys the free textures older than maxAge frames.
    void GarbageCollect(int maxAge);
    // Destroys every taken and free texture.
    void DestroyAll();

    size_t GetFreeCount() const { return m_Free.size(); }
    size_t GetTakenCount() const { return m_Taken.size(); }
    int GetCreatedCount() const { return m_CreatedCount; }
    int GetFrame() const { return m_Frame; }

  private:
    struct FreeEntry
    {
        int32_t releasedFrame;
        int32_t textureID;
    };
    // Nodes of both come from the shared fixed-block pools of their node types ("mempoolalloc").
    std::list<FreeEntry, PoolNodeAllocator<FreeEntry>> m_Free;
    std::set<int32_t, std::less<int32_t>, PoolNodeAllocator<int32_t>> m_Taken;
    int m_CreatedCount = 0;
    int m_Frame = 0;
};

// Null before CreateTempBufferPool and after DestroyTempBufferPool.
TempBufferPool* GetTempBufferPool();
void CreateTempBufferPool();
// Frees the pool; its textures are left to the object model (gone by then at engine end).
void DestroyTempBufferPool();
