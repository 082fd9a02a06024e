#include "Runtime/GfxDevice/GLES20/GLES2VBO.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES20/GlesApi.h"
#include "Runtime/GfxDevice/VertexBufferTypes.h"

#include <algorithm>
#include <cstring>

namespace
{
// Triangles of quads a, b, c, d: a, b, c, a, c, d (rebased by first).
void AppendGLES2QuadTriangles(std::vector<uint16_t>& out, const uint16_t* quads, uint32_t quadCount)
{
    out.resize((size_t)quadCount * 6);
    ConvertQuadsToTriangles(out.data(), (int)(out.size() * 2), quads, (int)quadCount);
}
} // namespace

GLES2VBO::GLES2VBO(GfxDeviceGLES20& device) : m_Device(device) {}

GLES2VBO::~GLES2VBO()
{
    if (m_VertexBuffer)
        GLES_CALL(glDeleteBuffers)(1, &m_VertexBuffer);
    if (m_IndexBuffer)
        GLES_CALL(glDeleteBuffers)(1, &m_IndexBuffer);
}

void GLES2VBO::BufferVertexData()
{
    if (!m_CPUCopy || m_DataSize == 0)
        return;
    if (!m_VertexBuffer)
        GLES_CALL(glGenBuffers)(1, &m_VertexBuffer);
    GLES_CALL(glBindBuffer)(GL_ARRAY_BUFFER, m_VertexBuffer);
    const GLenum usage = HasStreamWithMode(kStreamModeDynamic) ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    GLES_CALL(glBufferData)(GL_ARRAY_BUFFER, (GLsizeiptr)m_DataSize, m_CPUCopy, usage);
    GLES_CALL(glBindBuffer)(GL_ARRAY_BUFFER, 0);
    m_Lost = false;
}

void GLES2VBO::BufferIndexData()
{
    if (m_Indices.empty())
        return;
    if (!m_IndexBuffer)
        GLES_CALL(glGenBuffers)(1, &m_IndexBuffer);
    GLES_CALL(glBindBuffer)(GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer);
    GLES_CALL(glBufferData)
    (GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)(m_Indices.size() * 2), m_Indices.data(),
     AreIndicesDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    GLES_CALL(glBindBuffer)(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void GLES2VBO::UpdateVertexData(const VertexBufferData& buffer)
{
    CopyVertexData(buffer);
    BufferVertexData();
}

void GLES2VBO::UpdateIndexData(const IndexBufferData& buffer)
{
    // The buffer keeps its own copy: quads are drawn from it long after the owner's is gone.
    if (buffer.indices && buffer.count)
        m_Indices.assign(buffer.indices, buffer.indices + buffer.count);
    else
        m_Indices.clear();
    BufferIndexData();
}

void GLES2VBO::Draw(const VertexChannelBindings& channels, unsigned indexBuffer, const uint16_t* indices,
                    uint32_t indexCount, GfxPrimitiveType topology, uint32_t vertexCount)
{
    if (m_Lost || !m_VertexBuffer || indexCount == 0)
        return;
    uint32_t offsets[6], strides[6];
    GetChannelOffsetsAndStrides(offsets, strides);
    const void* pointers[6];
    for (int c = 0; c < 6; ++c)
        pointers[c] = (const void*)(uintptr_t)offsets[c];
    m_Device.DrawIndexedGLES2(pointers, strides, m_Channels, m_VertexBuffer, indexBuffer, channels, indices,
                              indexCount, topology, vertexCount);
}

void GLES2VBO::DrawVBO(const VertexChannelBindings& channels, uint32_t firstIndexByte, uint32_t indexCount,
                       GfxPrimitiveType topology, uint32_t, uint32_t vertexCount)
{
    const size_t first = firstIndexByte / 2;
    if (first > m_Indices.size() || indexCount > m_Indices.size() - first)
    {
        ErrorString("Index range outside the buffer's indices");
        return;
    }
    if (topology == kPrimitiveQuads)
    {
        AppendGLES2QuadTriangles(m_QuadScratch, m_Indices.data() + first, indexCount / 4);
        Draw(channels, 0, m_QuadScratch.data(), (uint32_t)m_QuadScratch.size(), topology, vertexCount);
        return;
    }
    Draw(channels, m_IndexBuffer, (const uint16_t*)(uintptr_t)(first * 2), indexCount, topology, vertexCount);
}

void GLES2VBO::DrawCustomIndexed(const VertexChannelBindings& channels, const uint16_t* indices,
                                 uint32_t indexCount, GfxPrimitiveType topology, uint32_t, uint32_t,
                                 uint32_t drawVertexCount)
{
    if (!indices)
        return;
    if (topology == kPrimitiveQuads)
    {
        AppendGLES2QuadTriangles(m_QuadScratch, indices, indexCount / 4);
        Draw(channels, 0, m_QuadScratch.data(), (uint32_t)m_QuadScratch.size(), topology, drawVertexCount);
        return;
    }
    Draw(channels, 0, indices, indexCount, topology, drawVertexCount);
}

void GLES2VBO::UnmapVertexStream(uint32_t stream)
{
    BufferedVBO::UnmapVertexStream(stream);
    BufferVertexData();
}

void GLES2VBO::MarkBuffersLost()
{
    m_VertexBuffer = 0;
    m_IndexBuffer = 0;
    m_Lost = true;
}

void GLES2VBO::Recreate()
{
    BufferVertexData();
    BufferIndexData();
}

bool DynamicGLES2VBO::GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices,
                               RenderMode mode, void** outVertices, void** outIndices)
{
    if (m_LendsChunk || !outVertices || maxVertices == 0)
        return false;
    // Quads draw in pieces; every other mode must be addressable by 16-bit indices.
    if (mode != kDrawQuads && maxVertices > 65536)
        return false;
    const uint32_t stride = (uint32_t)GetDynamicVertexStride(channelMask);
    if (stride == 0)
        return false;
    m_Vertices.resize((size_t)maxVertices * stride);
    *outVertices = m_Vertices.data();
    const bool indexed = IsIndexedMode(mode);
    m_Indices.resize(indexed ? maxIndices : 0);
    if (outIndices)
        *outIndices = indexed ? m_Indices.data() : nullptr;
    LendChunk(channelMask, stride, mode, maxVertices, maxIndices);
    return true;
}

void DynamicGLES2VBO::ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices)
{
    CommitChunk(actualVertices, actualIndices);
}

void DynamicGLES2VBO::DrawChunk(const VertexChannelBindings& channels)
{
    if (m_LendsChunk || m_LastChunkVertices == 0)
        return;
    DrawVertices(channels, m_Vertices.data(), m_Indices.data());
}

void DynamicGLES2VBO::DrawFromMemory(const VertexChannelBindings& channels, uint32_t channelMask,
                                     RenderMode mode, const void* vertices, uint32_t vertexCount,
                                     const uint16_t* indices, uint32_t indexCount)
{
    const uint32_t stride = (uint32_t)GetDynamicVertexStride(channelMask);
    if (m_LendsChunk || !IsIndexedMode(mode) || vertexCount == 0 || vertexCount > 65536 || stride == 0 ||
        indexCount == 0)
    {
        if (!m_LendsChunk)
            DynamicVBO::DrawFromMemory(channels, channelMask, mode, vertices, vertexCount, indices,
                                       indexCount);
        return;
    }
    LendChunk(channelMask, stride, mode, vertexCount, indexCount);
    CommitChunk(vertexCount, indexCount);
    DrawVertices(channels, static_cast<const uint8_t*>(vertices), indices);
    // The bytes are the caller's: a later DrawChunk without a new chunk draws nothing.
    m_LastChunkVertices = 0;
    m_LastChunkIndices = 0;
}

void DynamicGLES2VBO::DrawVertices(const VertexChannelBindings& channels, const uint8_t* vertices,
                                   const uint16_t* indices)
{
    ChannelInfo info[6];
    uint32_t strides[6] = {};
    for (int c = 0; c < 6; ++c)
    {
        if (!(m_LastChunkShaderChannelMask & (1u << c)))
            continue;
        info[c].offset = (uint8_t)GetDynamicChannelOffset(m_LastChunkShaderChannelMask, c);
        info[c].format = (uint8_t)GetDynamicChannelFormat(c);
        info[c].dimension = (uint8_t)GetDynamicChannelDimension(c);
        strides[c] = m_LastChunkStride;
    }
    auto pointersFrom = [&](uint32_t firstVertex, const void* out[6])
    {
        for (int c = 0; c < 6; ++c)
            out[c] = vertices + (size_t)firstVertex * m_LastChunkStride + info[c].offset;
    };
    const void* pointers[6];
    switch (m_LastRenderMode)
    {
    case kDrawQuads:
    {
        const uint32_t quads = m_LastChunkVertices / 4;
        for (uint32_t first = 0; first < quads; first += kQuadsPerDraw)
        {
            const uint32_t count = std::min(kQuadsPerDraw, quads - first);
            m_Generated.resize((size_t)count * 6);
            for (uint32_t q = 0; q < count; ++q)
            {
                const uint16_t base = (uint16_t)(q * 4);
                const uint16_t triangles[6] = {base, (uint16_t)(base + 1), (uint16_t)(base + 2),
                                               base, (uint16_t)(base + 2), (uint16_t)(base + 3)};
                std::memcpy(&m_Generated[(size_t)q * 6], triangles, sizeof(triangles));
            }
            pointersFrom(first * 4, pointers);
            m_Device.DrawIndexedGLES2(pointers, strides, info, 0, 0, channels, m_Generated.data(),
                                      (uint32_t)m_Generated.size(), kPrimitiveQuads, count * 4);
        }
        return;
    }
    case kDrawTriangleStrip:
    {
        m_Generated.resize(m_LastChunkVertices);
        for (uint32_t i = 0; i < m_LastChunkVertices; ++i)
            m_Generated[i] = (uint16_t)i;
        pointersFrom(0, pointers);
        m_Device.DrawIndexedGLES2(pointers, strides, info, 0, 0, channels, m_Generated.data(),
                                  m_LastChunkVertices, kPrimitiveTriangleStrip, m_LastChunkVertices);
        return;
    }
    default:
    {
        if (m_LastChunkIndices == 0)
            return;
        const GfxPrimitiveType topology = m_LastRenderMode == kDrawIndexedTriangleStrip
                                              ? kPrimitiveTriangleStrip
                                          : m_LastRenderMode == kDrawIndexedLines  ? kPrimitiveLines
                                          : m_LastRenderMode == kDrawIndexedPoints ? kPrimitivePoints
                                                                                   : kPrimitiveTriangles;
        pointersFrom(0, pointers);
        m_Device.DrawIndexedGLES2(pointers, strides, info, 0, 0, channels, indices, m_LastChunkIndices,
                                  topology, m_LastChunkVertices);
        return;
    }
    }
}
