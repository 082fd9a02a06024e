/*
 * Stands in for GPU buffers with CPU arrays and turns draws into a DrawRecord passed to the
 * device's OnDraw, after BeforeDrawCall. A VBO is filled by the two update methods and can then be
 * drawn with its own indices or with the caller's. The streaming buffer goes through GetChunk,
 * ReleaseChunk and DrawChunk in that order, with m_LendsChunk guarding the sequence. Records point
 * at the index memory and do not copy it, so the pointer holds only until that memory changes.
 */
#include "Runtime/GfxDevice/Internal/NullBuffers.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"

#include <algorithm>

void NullVBO::UpdateVertexData(const VertexBufferData& buffer)
{
    std::copy(buffer.streams, buffer.streams + kMaxVertexStreams, m_Streams);
    CopyVertexData(buffer);
    m_Lost = false;
}

void NullVBO::UpdateIndexData(const IndexBufferData& buffer)
{
    // Null indices leave the array empty whatever the count says, with no arithmetic done on the
    // null pointer.
    m_Indices.assign(buffer.indices, buffer.indices ? buffer.indices + buffer.count : buffer.indices);
}

void NullVBO::DrawVBO(const VertexChannelBindings& channels, uint32_t firstIndexByte, uint32_t indexCount,
                      GfxPrimitiveType topology, uint32_t, uint32_t vertexCount)
{
    // The offset is in bytes and an index takes two: byte 12 is index 6, so with 10 indices held a
    // request for 6 draws 4.
    const size_t first = firstIndexByte / sizeof(uint16_t);
    // A sub-mesh range beyond the indices draws what is there.
    const size_t available = first < m_Indices.size() ? m_Indices.size() - first : 0;
    const uint32_t count = (uint32_t)std::min<size_t>(indexCount, available);
    m_Device.BeforeDrawCall(false);
    m_Device.OnDraw(GfxDeviceNull::DrawRecord{
        "DrawVBO", topology, (int)count, (int)vertexCount, GetPrimitiveCount((int)count, topology),
        channels.GetSourceMask(), count ? m_Indices.data() + first : nullptr, this, nullptr});
}

void NullVBO::DrawCustomIndexed(const VertexChannelBindings& channels, const uint16_t* indices,
                                uint32_t indexCount, GfxPrimitiveType topology, uint32_t, uint32_t,
                                uint32_t drawVertexCount)
{
    m_Device.BeforeDrawCall(false);
    m_Device.OnDraw(GfxDeviceNull::DrawRecord{
        "DrawCustomIndexed", topology, (int)indexCount, (int)drawVertexCount,
        GetPrimitiveCount((int)indexCount, topology), channels.GetSourceMask(), indices, this, nullptr});
}

bool NullDynamicVBO::GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices,
                              RenderMode mode, void** outVertices, void** outIndices)
{
    AssertMsg(!m_LendsChunk, "GetChunk while a chunk is lent");
    // A refusal returns before the out-pointers are written, so the caller must test the result
    // before using them.
    if (m_LendsChunk || maxVertices > kMaxChunkVertices || maxIndices > kMaxChunkIndices)
        return false;
    const bool indexed = IsIndexedMode(mode);
    LendChunk(channelMask, (uint32_t)GetDynamicVertexStride(channelMask),
              mode > kDrawIndexedPoints ? kDrawIndexedTriangles : mode, maxVertices, maxIndices);
    // Both sizes are read from members, so LendChunk has to run before these two lines.
    m_Vertices.resize_uninitialized((size_t)maxVertices * m_LastChunkStride);
    m_Indices.resize_uninitialized(m_MaxIndices);
    *outVertices = m_Vertices.data();
    if (outIndices)
        *outIndices = indexed && m_MaxIndices ? m_Indices.data() : nullptr;
    return true;
}

void NullDynamicVBO::ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices)
{
    AssertMsg(m_LendsChunk, "ReleaseChunk without GetChunk");
    AssertMsg(actualVertices <= m_MaxVertices && actualIndices <= m_MaxIndices,
              "ReleaseChunk with more than the chunk holds");
    CommitChunk(actualVertices, actualIndices);
}

void NullDynamicVBO::DrawChunk(const VertexChannelBindings&)
{
    AssertMsg(!m_LendsChunk, "DrawChunk before ReleaseChunk");
    // An empty chunk returns before BeforeDrawCall, so it leaves no record.
    if (m_LendsChunk || m_LastChunkVertices == 0)
        return;
    const bool indexed = IsIndexedMode(m_LastRenderMode);
    m_Device.BeforeDrawCall(false);
    m_Device.OnDraw(GfxDeviceNull::DrawRecord{
        "DrawChunk", m_LastRenderMode, (int)m_LastChunkIndices, (int)m_LastChunkVertices,
        GetChunkPrimitiveCount(m_LastRenderMode, m_LastChunkVertices, m_LastChunkIndices),
        m_LastChunkShaderChannelMask, indexed ? m_Indices.data() : nullptr, nullptr, nullptr});
}
