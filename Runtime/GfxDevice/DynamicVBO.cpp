/*
 * Keeps the bookkeeping of the chunk protocol that does not depend on the graphics API. LendChunk
 * notes what was handed out and CommitChunk ends the loan with the counts that came back. Static
 * helpers map a render mode to its topology and primitive count. DrawFromMemory runs the whole
 * protocol once to draw data the caller holds.
 */
#include "Runtime/GfxDevice/DynamicVBO.h"

#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <algorithm>
#include <cstring>

int DynamicVBO::GetChunkPrimitiveCount(RenderMode mode, uint32_t vertices, uint32_t indices)
{
    // The two modes without indices count by vertices, the others by indices.
    switch (mode)
    {
    case kDrawTriangleStrip:
        return GetPrimitiveCount((int)vertices, kPrimitiveTriangleStrip);
    case kDrawQuads:
        return GetPrimitiveCount((int)vertices, kPrimitiveQuads);
    case kDrawIndexedTriangleStrip:
        return GetPrimitiveCount((int)indices, kPrimitiveTriangleStrip);
    case kDrawIndexedLines:
        return GetPrimitiveCount((int)indices, kPrimitiveLines);
    case kDrawIndexedPoints:
        return GetPrimitiveCount((int)indices, kPrimitivePoints);
    case kDrawIndexedTriangles:
    default:
        return GetPrimitiveCount((int)indices, kPrimitiveTriangles);
    }
}

GfxPrimitiveType DynamicVBO::GetChunkTopology(RenderMode mode)
{
    switch (mode)
    {
    case kDrawTriangleStrip:
    case kDrawIndexedTriangleStrip:
        return kPrimitiveTriangleStrip;
    case kDrawIndexedLines:
        return kPrimitiveLines;
    case kDrawIndexedPoints:
        return kPrimitivePoints;
    // Quads end up here too, since their supplied indices form two triangles each.
    default:
        return kPrimitiveTriangles;
    }
}

void DynamicVBO::LendChunk(uint32_t channelMask, uint32_t stride, RenderMode mode, uint32_t maxVertices,
                           uint32_t maxIndices)
{
    m_LastChunkShaderChannelMask = channelMask;
    m_LastChunkStride = stride;
    m_LastRenderMode = mode;
    m_MaxVertices = maxVertices;
    m_MaxIndices = IsIndexedMode(mode) ? maxIndices : 0;
    m_LendsChunk = true;
}

bool DynamicVBO::CommitChunk(uint32_t actualVertices, uint32_t actualIndices)
{
    // A release without a loan leaves the previous chunk's counts alone.
    if (!m_LendsChunk)
        return false;
    m_LendsChunk = false;
    // With 100 vertices lent, a reported 120 is committed as 100.
    m_LastChunkVertices = std::min(actualVertices, m_MaxVertices);
    m_LastChunkIndices = std::min(actualIndices, m_MaxIndices);
    return true;
}

void DynamicVBO::DrawFromMemory(const VertexChannelBindings& channels, uint32_t channelMask, RenderMode mode,
                                const void* vertices, uint32_t vertexCount, const uint16_t* indices,
                                uint32_t indexCount)
{
    void* chunkVertices = nullptr;
    void* chunkIndices = nullptr;
    if (vertexCount == 0 ||
        !GetChunk(channelMask, vertexCount, indexCount, mode, &chunkVertices, &chunkIndices))
        return;
    // The stride is the one recorded when the chunk was lent, so it may be read only after
    // GetChunk.
    std::memcpy(chunkVertices, vertices, (size_t)vertexCount * m_LastChunkStride);
    if (chunkIndices && indexCount > 0)
        std::memcpy(chunkIndices, indices, (size_t)indexCount * sizeof(uint16_t));
    // Without index space the index count goes back as 0.
    ReleaseChunk(vertexCount, chunkIndices ? indexCount : 0);
    DrawChunk(channels);
}
