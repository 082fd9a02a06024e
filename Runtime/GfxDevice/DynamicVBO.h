#pragma once

// The device's one streaming buffer for geometry that lives one draw (batches, immediate mode,
// particles, text, GUI quads). Chunk protocol: GetChunk, write at most the asked vertices and
// indices in the streaming layout (VertexBufferTypes.h), ReleaseChunk with the counts written,
// DrawChunk. One chunk at a time; its pointers are valid until ReleaseChunk.

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <cstdint>

class VertexChannelBindings;

class DynamicVBO
{
  public:
    enum RenderMode : int
    {
        kDrawIndexedTriangles = 0,
        kDrawTriangleStrip = 1, // not indexed: vertices in strip order
        kDrawQuads = 2,         // not indexed: 4 vertices per quad, the buffer supplies indices
        kDrawIndexedTriangleStrip = 3,
        kDrawIndexedLines = 4,
        kDrawIndexedPoints = 5,
    };

    virtual ~DynamicVBO() = default;
    // False when no room could be had. Modes 1 and 2 get no index space.
    virtual bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, RenderMode mode,
                          void** outVertices, void** outIndices) = 0;
    virtual void ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices) = 0;
    // Draws the committed chunk and counts it in the device statistics.
    virtual void DrawChunk(const VertexChannelBindings& channels) = 0;
    // Draws indexed vertices in the streaming layout that the caller keeps, as a chunk holding
    // them would draw; no chunk may be lent. This one copies them into a chunk.
    virtual void DrawFromMemory(const VertexChannelBindings& channels, uint32_t channelMask, RenderMode mode,
                                const void* vertices, uint32_t vertexCount, const uint16_t* indices,
                                uint32_t indexCount);
    virtual void Recreate() {}

    bool IsChunkLent() const { return m_LendsChunk; }
    uint32_t GetLastChunkChannelMask() const { return m_LastChunkShaderChannelMask; }
    uint32_t GetLastChunkStride() const { return m_LastChunkStride; }
    uint32_t GetLastChunkVertices() const { return m_LastChunkVertices; }
    uint32_t GetLastChunkIndices() const { return m_LastChunkIndices; }
    RenderMode GetLastRenderMode() const { return m_LastRenderMode; }

    // The primitives a chunk of this mode draws.
    static int GetChunkPrimitiveCount(RenderMode mode, uint32_t vertices, uint32_t indices);
    // The device topology a chunk of this mode is drawn as (quads as triangles).
    static GfxPrimitiveType GetChunkTopology(RenderMode mode);

  protected:
    // Records the chunk just lent (modes 1 and 2 get no indices).
    void LendChunk(uint32_t channelMask, uint32_t stride, RenderMode mode, uint32_t maxVertices,
                   uint32_t maxIndices);
    // The counts the caller wrote, bounded by what was lent; false when no chunk was lent.
    bool CommitChunk(uint32_t actualVertices, uint32_t actualIndices);
    static bool IsIndexedMode(RenderMode mode) { return mode != kDrawTriangleStrip && mode != kDrawQuads; }

    uint32_t m_LastChunkShaderChannelMask = 0;
    uint32_t m_LastChunkStride = 0;
    uint32_t m_LastChunkVertices = 0;
    uint32_t m_LastChunkIndices = 0;
    RenderMode m_LastRenderMode = kDrawIndexedTriangles;
    bool m_LendsChunk = false;
    uint32_t m_MaxVertices = 0;
    uint32_t m_MaxIndices = 0;
};
