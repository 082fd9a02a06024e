/*
 * Carries one chunk of geometry at a time from the caller to a draw: GetChunk lends memory to
 * write, ReleaseChunk commits the counts and moves the bytes to where GL will read them, and
 * DrawChunk draws and hands the buffers back. After the commit, a null vertex or index buffer
 * means that the staging array is the source, which BuildLayout and DrawChunk both test. Vertices
 * and indices choose separately, so one chunk may mix pooled and client memory. Drawing also
 * clears the counts, so a chunk draws once.
 */
#include "Runtime/GfxDevice/GLES30/DynamicGLES3VBO.h"

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES20/GlesPrimitives.h"
#include "Runtime/GfxDevice/GLES30/DataBufferPoolGLES30.h"
#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GLES30/Gles3Api.h"
#include "Runtime/GfxDevice/GLES30/VertexAttributeLayoutGLES30.h"
#include "Runtime/GfxDevice/VertexBufferTypes.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
uint32_t RoundChunkBytes(uint32_t bytes)
{
    // Rounds up to a multiple of 64: 0 stays 0, 1 becomes 64 and 100 becomes 128. The size limit
    // in GetChunk keeps the addition from wrapping and the result within an int.
    return (bytes + 63u) & ~63u;
}

// What this device's statistics count for a chunk: lines count one per index and points two.
int ChunkPrimitivesGLES3(DynamicVBO::RenderMode mode, uint32_t vertices, uint32_t indices)
{
    // The guards on the strip modes keep the unsigned subtraction from wrapping for fewer than two
    // elements. Quads count two triangles per four vertices, hence the division by 2.
    switch (mode)
    {
    case DynamicVBO::kDrawTriangleStrip:
        return vertices >= 2 ? (int)vertices - 2 : 0;
    case DynamicVBO::kDrawQuads:
        return (int)(vertices / 2);
    case DynamicVBO::kDrawIndexedTriangleStrip:
        return indices >= 2 ? (int)indices - 2 : 0;
    case DynamicVBO::kDrawIndexedLines:
        return (int)indices;
    case DynamicVBO::kDrawIndexedPoints:
        return (int)indices * 2;
    default:
        return (int)(indices / 3);
    }
}
} // namespace

DynamicGLES3VBO::~DynamicGLES3VBO()
{
    // ReleaseBuffers does not unmap, so this comes first; otherwise the pool could hand out a
    // buffer that is still mapped.
    if (m_VerticesMapped && m_VertexBuffer)
        m_VertexBuffer->Unmap();
    if (m_IndicesMapped && m_IndexBuffer)
        m_IndexBuffer->Unmap();
    ReleaseBuffers();
}

void DynamicGLES3VBO::ReleaseBuffers()
{
    // Release chooses between the pending and free lists by the last recorded use, so RecordUse
    // must already have been called for a buffer that was drawn from.
    for (DataBufferGLES30** buffer : {&m_VertexBuffer, &m_IndexBuffer, &m_QuadIndexBuffer})
    {
        if (*buffer)
            (*buffer)->Release();
        *buffer = nullptr;
    }
    m_VerticesMapped = m_IndicesMapped = false;
    // Zero counts make a later DrawChunk return without drawing.
    m_LastChunkShaderChannelMask = m_LastChunkStride = m_LastChunkVertices = m_LastChunkIndices = 0;
    m_LastRenderMode = kDrawIndexedTriangles;
    m_VertexStaging.clear();
    m_IndexStaging.clear();
}

DataBufferGLES30* DynamicGLES3VBO::MapPooled(uint32_t bytes, int usage, void** out)
{
    DataBufferGLES30* buffer = DataBufferPoolGLES30::Get().AcquireBuffer((int)bytes, usage);
    // A pooled buffer may have no storage yet. The map below discards the old contents, so GL need
    // not preserve them, and with explicit flushing only the ranges that ReleaseChunk flushes are
    // sure to reach the buffer.
    buffer->EnsureStorage((int)bytes);
    *out = buffer->Map(0, (int)bytes,
                       GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT | GL_MAP_FLUSH_EXPLICIT_BIT);
    if (*out)
        return buffer;
    buffer->Release();
    return nullptr;
}

bool DynamicGLES3VBO::GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices,
                               RenderMode mode, void** outVertices, void** outIndices)
{
    // One chunk can be out at a time; a second request fails until the first is committed.
    if (m_LendsChunk || !outVertices)
        return false;
    const uint32_t stride = (uint32_t)GetDynamicVertexStride(channelMask);
    // A chunk that was never drawn gives its buffers back now.
    ReleaseBuffers();
    const bool indexed = IsIndexedMode(mode);
    // Pooled buffers take int sizes: larger requests get no chunk.
    const uint64_t askedVertexBytes = (uint64_t)stride * maxVertices;
    const uint64_t askedIndexBytes = indexed ? 2 * (uint64_t)maxIndices : 0;
    if (askedVertexBytes > 0x7FFFFF00u || askedIndexBytes > 0x7FFFFF00u)
        return false;
    // The rounding leaves room for ReleaseChunk to flush a rounded length: 100 bytes written flush
    // 128, still inside the mapped range while the actual counts stay within those asked for.
    const uint32_t vertexBytes = RoundChunkBytes((uint32_t)askedVertexBytes);
    const uint32_t indexBytes = RoundChunkBytes((uint32_t)askedIndexBytes);
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    const bool map = caps.mapBuffersForWriting && !caps.noMappedDynamicGeometry;

    void* vertices = nullptr;
    // The rounded size is tested, so a request for 1000 bytes becomes 1024 and is mapped.
    if (map && vertexBytes >= kPooledBytes)
    {
        m_VertexBuffer = MapPooled(vertexBytes, kDataBufferDynamicVertices, &vertices);
        if (!m_VertexBuffer)
            return false;
        m_VerticesMapped = true;
    }
    else if (vertexBytes > 0)
    {
        m_VertexStaging.resize_uninitialized(vertexBytes);
        vertices = m_VertexStaging.data();
    }
    void* indices = nullptr;
    if (indexBytes > 0 && map && indexBytes >= kPooledBytes)
    {
        m_IndexBuffer = MapPooled(indexBytes, kDataBufferDynamicIndices, &indices);
        if (!m_IndexBuffer)
        {
            // The vertex half is already mapped here and must be unmapped before it goes back to
            // the pool.
            if (m_VertexBuffer)
                m_VertexBuffer->Unmap();
            ReleaseBuffers();
            return false;
        }
        m_IndicesMapped = true;
    }
    else if (indexBytes > 0)
    {
        // The staging array holds 16-bit indices, so the byte count is halved; rounding has made
        // it even.
        m_IndexStaging.resize_uninitialized(indexBytes / 2);
        indices = m_IndexStaging.data();
    }
    *outVertices = vertices;
    if (outIndices)
        *outIndices = indices;
    // Reached only when both halves have their memory, so the failing returns above leave no chunk
    // lent.
    LendChunk(channelMask, stride, mode, maxVertices, maxIndices);
    return true;
}

void DynamicGLES3VBO::ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices)
{
    if (!CommitChunk(actualVertices, actualIndices))
        return;
    // These are the fields that DrawChunk and BuildLayout read too, so the bytes uploaded match
    // the bytes drawn.
    const uint32_t vertices = m_LastChunkVertices;
    const uint32_t indices = m_LastChunkIndices;
    DataBufferPoolGLES30& pool = DataBufferPoolGLES30::Get();
    const uint32_t vertexBytes = vertices * m_LastChunkStride;
    if (m_VerticesMapped)
    {
        // An empty half has nothing to flush but must still be unmapped, because GL refuses to
        // draw from a buffer mapped this way.
        if (vertexBytes > 0)
            m_VertexBuffer->FlushMappedRange(0, (int)RoundChunkBytes(vertexBytes));
        m_VertexBuffer->Unmap();
        m_VerticesMapped = false;
    }
    else if (vertexBytes >= kPooledBytes)
    {
        // Large staged data is copied into a pooled buffer. The test uses the bytes actually
        // written, so a chunk requested at 4096 bytes and filled with 500 stays in client memory.
        m_VertexBuffer = pool.AcquireBuffer((int)vertexBytes, kDataBufferDynamicVertices);
        m_VertexBuffer->EnsureStorage((int)vertexBytes);
        m_VertexBuffer->Upload(0, (int)vertexBytes, m_VertexStaging.data());
    }
    const uint32_t indexBytes = indices * 2;
    if (m_IndicesMapped)
    {
        if (indexBytes > 0)
            m_IndexBuffer->FlushMappedRange(0, (int)RoundChunkBytes(indexBytes));
        m_IndexBuffer->Unmap();
        m_IndicesMapped = false;
    }
    else if (indexBytes >= kPooledBytes)
    {
        m_IndexBuffer = pool.AcquireBuffer((int)indexBytes, kDataBufferDynamicIndices);
        m_IndexBuffer->EnsureStorage((int)indexBytes);
        m_IndexBuffer->Upload(0, (int)indexBytes, m_IndexStaging.data());
    }
}

void DynamicGLES3VBO::BuildLayout(const VertexChannelBindings& channels, uint32_t firstVertex,
                                  VertexAttributeLayout& layout) const
{
    layout = VertexAttributeLayout();
    const uint32_t mask = m_LastChunkShaderChannelMask;
    // Buffer name 0 stands for client memory, and the layout then carries the staging array's
    // address as its base.
    const unsigned buffer = m_VertexBuffer ? m_VertexBuffer->GetName() : 0;
    if (!m_VertexBuffer)
        layout.clientBase = (uintptr_t)m_VertexStaging.data();
    auto describe = [&](int channel)
    {
        VertexAttributeLayout::Attribute value;
        // A channel the chunk lacks returns the untouched attribute, which the loop below skips by
        // its zero dimension. The range is checked before the shift, since shifting by a negative
        // amount is undefined.
        if (channel < 0 || channel >= kShaderChannelCount || !(mask & (1u << channel)))
            return value;
        value.format = (uint8_t)GetDynamicChannelFormat(channel);
        value.dimension =
            (uint8_t)(value.format == kChannelFormatColor ? 4 : GetDynamicChannelDimension(channel));
        // Starting at a later vertex only moves the offset: vertex 65520 with a stride of 24 adds
        // 1572480 bytes.
        value.offset = firstVertex * m_LastChunkStride + (uint32_t)GetDynamicChannelOffset(mask, channel);
        value.stride = (uint16_t)m_LastChunkStride;
        return value;
    };
    const uint32_t targets = channels.GetTargetMask();
    const int count =
        std::min(GetDeviceCapabilities().maxVertexAttribs, VertexAttributeLayout::kAttributeCount);
    for (int attribute = 0; attribute < count; ++attribute)
    {
        const int target = GetVertexAttributeTarget(attribute);
        if (!(targets & (1u << target)))
            continue;
        const VertexAttributeLayout::Attribute value = describe(channels.GetSourceForTarget(target));
        if (value.dimension != 0)
            layout.Set(attribute, value, buffer);
    }
    // Position and normal are passed even when the channel bindings do not target them.
    layout.AddTexGenAttributes(m_Device, describe(kShaderChannelVertex), buffer,
                               describe(kShaderChannelNormal), buffer);
}

void DynamicGLES3VBO::DrawQuads(const VertexChannelBindings& channels)
{
    // Vertices past a multiple of four are not drawn: 10 vertices make 2 quads. Below four, both
    // counts are zero and the draw loop never starts, so its zero step does no harm.
    const uint32_t quads = m_LastChunkVertices / 4;
    const uint32_t perDraw = std::min(quads, kQuadsPerDraw);
    std::vector<uint16_t> triangles((size_t)perDraw * 6);
    for (uint32_t q = 0; q < perDraw; ++q)
    {
        // Quad 1 becomes the triangles 5, 6, 4 and 6, 7, 4. The highest index of a full piece is 4
        // * 16379 + 3 = 65519, which fits 16 bits.
        const uint16_t a = (uint16_t)(4 * q);
        const uint16_t list[6] = {(uint16_t)(a + 1), (uint16_t)(a + 2), a,
                                  (uint16_t)(a + 2), (uint16_t)(a + 3), a};
        std::memcpy(&triangles[(size_t)q * 6], list, sizeof(list));
    }
    // The buffer comes from the static vertex list, so its data is written through GL_ARRAY_BUFFER
    // and it needs the separate element array bind below. Attributes already set keep the buffer
    // they were defined with.
    m_QuadIndexBuffer =
        DataBufferPoolGLES30::Get().AcquireBuffer((int)(triangles.size() * 2), kDataBufferStaticVertices);
    m_QuadIndexBuffer->RecreateStorage((int)(triangles.size() * 2), triangles.data());
    GLES_CALL(glBindBuffer)(GL_ELEMENT_ARRAY_BUFFER, m_QuadIndexBuffer->GetName());
    for (uint32_t first = 0; first < quads; first += perDraw)
    {
        // 20000 quads draw as 16380 and then 3620, the second piece starting at vertex 65520.
        const uint32_t count = std::min(perDraw, quads - first);
        // Later pieces read their vertices from further on, with the same indices.
        if (first > 0)
        {
            VertexAttributeLayout layout;
            BuildLayout(channels, first * 4, layout);
            m_Device.ApplyVertexAttributeLayout(layout);
        }
        GLES_CALL(glDrawElements)(GL_TRIANGLES, (GLsizei)(count * 6), GL_UNSIGNED_SHORT, nullptr);
        m_Device.CountDraw(ChunkPrimitivesGLES3(kDrawQuads, count * 4, 0), (int)(count * 4));
    }
    // DrawChunk stamps only the vertex and index buffers, so this one is stamped here, before
    // ReleaseBuffers gives it back.
    m_QuadIndexBuffer->RecordUse();
}

void DynamicGLES3VBO::DrawChunk(const VertexChannelBindings& channels)
{
    if (m_LendsChunk)
        return;
    const RenderMode mode = m_LastRenderMode;
    const uint32_t vertices = m_LastChunkVertices;
    const uint32_t indices = m_LastChunkIndices;
    const uint32_t mask = m_LastChunkShaderChannelMask;
    // Nothing was drawn, so the buffers go back without a recorded use.
    if (vertices == 0 || (IsIndexedMode(mode) && indices == 0))
    {
        ReleaseBuffers();
        return;
    }
    VertexAttributeLayout layout;
    BuildLayout(channels, 0, layout);
    // Colour counts as present only when the chunk contains it and the bindings feed the colour
    // target from that same channel.
    m_Device.SetVertexColorPresent((mask & (1u << kShaderChannelColor)) &&
                                   channels.GetSourceForTarget(kVertexCompColor) == kShaderChannelColor);
    m_Device.SetDrawPrimitive(GetChunkTopology(mode));
    m_Device.BeforeDrawCall(false);
    m_Device.ApplyVertexAttributeLayout(layout);
    if (mode == kDrawQuads)
        DrawQuads(channels);
    else if (mode == kDrawTriangleStrip)
    {
        GLES_CALL(glDrawArrays)(GL_TRIANGLE_STRIP, 0, (GLsizei)vertices);
        m_Device.CountDraw(ChunkPrimitivesGLES3(mode, vertices, 0), (int)vertices);
    }
    else
    {
        // With 0 bound, GL reads the last argument of glDrawElements as a client address; with a
        // buffer bound it is an offset into that buffer, hence the null source.
        GLES_CALL(glBindBuffer)(GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer ? m_IndexBuffer->GetName() : 0);
        const uint16_t* source = m_IndexBuffer ? nullptr : m_IndexStaging.data();
        GLES_CALL(glDrawElements)
        (GlesPrimitiveMode(GetChunkTopology(mode)), (GLsizei)indices, GL_UNSIGNED_SHORT, source);
        m_Device.CountDraw(ChunkPrimitivesGLES3(mode, vertices, indices), (int)vertices);
    }
    GLES_CALL(glBindBuffer)(GL_ELEMENT_ARRAY_BUFFER, 0);
    GLES_CALL(glBindBuffer)(GL_ARRAY_BUFFER, 0);
    // The stamp must precede the release: it sends the buffers to the pending list, where they
    // cannot be mapped again while the GPU may still read them.
    for (DataBufferGLES30* buffer : {m_VertexBuffer, m_IndexBuffer})
        if (buffer)
            buffer->RecordUse();
    ReleaseBuffers();
}

void DynamicGLES3VBO::Recreate()
{
    // Names of the lost context are forgotten, not deleted or pooled.
    for (DataBufferGLES30** buffer : {&m_VertexBuffer, &m_IndexBuffer, &m_QuadIndexBuffer})
    {
        if (*buffer)
        {
            (*buffer)->ForgetName();
            delete *buffer;
        }
        *buffer = nullptr;
    }
    // Any memory lent before is gone. The buffer pointers are null by now, so ReleaseBuffers only
    // resets the counts, flags and staging arrays.
    m_LendsChunk = false;
    ReleaseBuffers();
}
