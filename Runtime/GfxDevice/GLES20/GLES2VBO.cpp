/*
 * Keeps one mesh's vertices and indices in GL buffer objects, or in client memory when small
 * dynamic data draws better from there, and issues its draws. An update copies the caller's data,
 * then the buffering step picks usage and placement and uploads. Dynamic vertices get three GL
 * buffers; mapping advances m_CurrentVertexBuffer, and unmapping and drawing use that same buffer
 * until the next map. The draw entry points settle where the indices live, converting quads to
 * triangles, and meet in Draw, which hands addresses or byte offsets to the device. A name of 0
 * means no GL buffer, which is how context loss is recorded and recovered from.
 */
#include "Runtime/GfxDevice/GLES20/GLES2VBO.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Memory/ExternalAllocation.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES20/DynamicGLES2VBO.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES20/GlesApi.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/VertexBufferTypes.h"

#include <cstring>

GLES2VBO::GLES2VBO(GfxDeviceGLES20& device)
    : m_Device(device), m_VertexUsage(GL_STATIC_DRAW), m_IndexUsage(GL_STATIC_DRAW)
{
}

GLES2VBO::~GLES2VBO()
{
    Cleanup();
}

// Safe to repeat for a copy that has no name. The memory record is keyed by the name, so it goes
// before the name is zeroed, and the zero later tells BufferVertexData to generate a new one.
void GLES2VBO::DeleteVertexBufferName(int copy)
{
    unsigned& name = m_VertexBufferNames[copy];
    if (name == 0)
        return;
    UntrackExternalAllocation(GlesBufferMemoryKey(name));
    GLES_CALL(glDeleteBuffers)(1, &name);
    name = 0;
}

void GLES2VBO::DeleteIndexBufferName()
{
    if (m_IndexBufferName == 0)
        return;
    UntrackExternalAllocation(GlesBufferMemoryKey(m_IndexBufferName));
    GLES_CALL(glDeleteBuffers)(1, &m_IndexBufferName);
    m_IndexBufferName = 0;
}

void GLES2VBO::Cleanup()
{
    // Every name made, whatever the stream modes say now.
    for (int copy = 0; copy < 3; ++copy)
        DeleteVertexBufferName(copy);
    DeleteIndexBufferName();
    // With a buffer still bound, GL would take later client-memory pointers as offsets into it.
    GLES_CALL(glBindBuffer)(GL_ARRAY_BUFFER, 0);
    GLES_CALL(glBindBuffer)(GL_ELEMENT_ARRAY_BUFFER, 0);
}

// Brings the GL buffers in line with the current stream modes and fills each copy with the same
// data. sizeGrew forces glBufferData, because glBufferSubData cannot enlarge a buffer's storage.
void GLES2VBO::BufferVertexData(bool sizeGrew)
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    const bool dynamic = HasStreamWithMode(kStreamModeDynamic);
    const int copies = dynamic ? 3 : 1;
    bool generate[3] = {};
    bool respecify = sizeGrew;
    if (m_VertexBufferNames[0] == 0)
    {
        for (int copy = 0; copy < copies; ++copy)
            generate[copy] = true;
        respecify = true;
    }
    else if (m_VertexBufferNames[1] == 0 && dynamic)
    {
        // The data turned dynamic after a static upload: buffer 0 exists, 1 and 2 do not. All
        // three are specified again, so buffer 0 also takes the stream usage.
        generate[1] = generate[2] = true;
        respecify = true;
    }
    else if (m_VertexBufferNames[1] != 0 && m_VertexBufferNames[2] != 0 && !dynamic)
    {
        // The data is no longer dynamic, so one buffer is enough and buffer 0 keeps its name.
        DeleteVertexBufferName(1);
        DeleteVertexBufferName(2);
    }
    m_VertexUsage = dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    // Dynamic data up to kClientMemoryLimit bytes skips the upload where the device prefers client
    // memory; Draw then reads m_CPUCopy directly.
    m_VerticesInBuffer = !(dynamic && caps.dynamicGeometryInClientMemory && m_DataSize <= kClientMemoryLimit);
    if (m_VerticesInBuffer)
    {
        GfxDeviceStats& stats = m_Device.GetFrameStats();
        for (int copy = 0; copy < copies; ++copy)
        {
            // A reference, so that glGenBuffers stores the new name in the member itself.
            unsigned& name = m_VertexBufferNames[copy];
            if (generate[copy])
                GLES_CALL(glGenBuffers)(1, &name);
            GLES_CALL(glBindBuffer)(GL_ARRAY_BUFFER, name);
            if (respecify || caps.reuploadWholeBuffers)
            {
                GLES_CALL(glBufferData)(GL_ARRAY_BUFFER, (GLsizeiptr)m_DataSize, m_CPUCopy, m_VertexUsage);
                if (respecify)
                {
                    // After growth the name already has a record with the old size, which must go
                    // before the new one is added.
                    UntrackExternalAllocation(GlesBufferMemoryKey(name));
                    TrackExternalAllocation(GlesBufferMemoryKey(name), m_DataSize, this, __FILE__, __LINE__);
                }
            }
            else if (m_CPUCopy)
                GLES_CALL(glBufferSubData)(GL_ARRAY_BUFFER, 0, (GLsizeiptr)m_DataSize, m_CPUCopy);
            ++stats.vertexBufferUploads;
            stats.vertexBufferUploadBytes += (int)m_DataSize;
        }
        // Dynamic and mapped streams keep the CPU copy, since UnmapVertexStream may have to upload
        // from it.
        if (!HasStreamWithMode(kStreamModeDynamic) && !HasStreamWithMode(kStreamModeMapped))
            UnbufferVertexData();
    }
    GLES_CALL(glBindBuffer)(GL_ARRAY_BUFFER, 0);
    // Every copy in use holds the same data now, so drawing restarts at buffer 0 and the next
    // dynamic map moves to buffer 1.
    m_CurrentVertexBuffer = 0;
}

void GLES2VBO::UpdateVertexData(const VertexBufferData& buffer)
{
    // Read before CopyVertexData replaces m_DataSize. Going from 3000 to 4000 bytes respecifies
    // the storage; going from 4000 to 3000 can reuse it.
    const uint32_t oldSize = m_DataSize;
    CopyVertexData(buffer);
    std::memcpy(m_Streams, buffer.streams, sizeof(m_Streams));
    BufferVertexData(oldSize < m_DataSize);
}

void GLES2VBO::BufferIndexData()
{
    m_IndexUsage = AreIndicesDynamic() ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    // The count is widened to 64 bits so that doubling it to bytes cannot wrap and make a huge
    // buffer look small.
    m_IndicesInBuffer = !(AreIndicesDynamic() && GetDeviceCapabilities().dynamicGeometryInClientMemory &&
                          2 * (uint64_t)m_IndexCount <= kClientMemoryLimit);
    if (!m_IndicesInBuffer)
    {
        // DrawVBO takes a zero name to mean client-memory indices, so an earlier GL buffer must
        // not linger.
        DeleteIndexBufferName();
        return;
    }
    // From the buffer's own copy: a new context is filled after the owner may have freed its.
    const uint32_t size = m_SourceIndices ? (uint32_t)(m_DrawIndices.size() * 2) : 0;
    if (m_IndexBufferName == 0)
        GLES_CALL(glGenBuffers)(1, &m_IndexBufferName);
    GLES_CALL(glBindBuffer)(GL_ELEMENT_ARRAY_BUFFER, m_IndexBufferName);
    // The storage is specified anew on each upload, so a changed index count needs no separate
    // path.
    GLES_CALL(glBufferData)
    (GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)size, size ? m_DrawIndices.data() : nullptr, m_IndexUsage);
    UntrackExternalAllocation(GlesBufferMemoryKey(m_IndexBufferName));
    TrackExternalAllocation(GlesBufferMemoryKey(m_IndexBufferName), size, this, __FILE__, __LINE__);
    GfxDeviceStats& stats = m_Device.GetFrameStats();
    ++stats.indexBufferUploads;
    stats.indexBufferUploadBytes += (int)size;
    // Outlives the name when the context is lost; Recreate reads it to know that indices had been
    // uploaded.
    m_IndexBufferSize = size;
    GLES_CALL(glBindBuffer)(GL_ELEMENT_ARRAY_BUFFER, 0);
}

// Keeps both the caller's pointer and a copy. Uploads and quads read the copy, but other draws
// from client memory read the caller's array, which must stay valid for them.
void GLES2VBO::UpdateIndexData(const IndexBufferData& buffer)
{
    m_SourceIndices = buffer.indices;
    m_IndexCount = buffer.count;
    if (buffer.indices)
        m_DrawIndices.assign(buffer.indices, buffer.indices + buffer.count);
    else
        m_DrawIndices.clear();
    BufferIndexData();
}

bool GLES2VBO::CanDrawVertices() const
{
    return m_VerticesInBuffer ? m_VertexBufferNames[m_CurrentVertexBuffer] != 0 : m_CPUCopy != nullptr;
}

// The common end of every draw. With a nonzero indexBuffer, indices is a byte offset into it and
// null means its start; with 0 it is a real address.
void GLES2VBO::Draw(const VertexChannelBindings& channels, unsigned indexBuffer, const uint16_t* indices,
                    uint32_t indexCount, GfxPrimitiveType topology, uint32_t vertexCount)
{
    // Lost or never filled: the owner supplies the data again before anything is drawn.
    if (!CanDrawVertices())
        return;
    const unsigned vertexBuffer = m_VerticesInBuffer ? m_VertexBufferNames[m_CurrentVertexBuffer] : 0u;
    const void* pointers[6];
    uint32_t strides[6];
    if (vertexBuffer)
    {
        uint32_t offsets[6];
        GetChannelOffsetsAndStrides(offsets, strides);
        // With a vertex buffer bound, GL reads the attribute pointer as a byte offset into that
        // buffer.
        for (int c = 0; c < 6; ++c)
            pointers[c] = (const void*)(uintptr_t)offsets[c];
    }
    else
    {
        void* data[6];
        GetChannelDataAndStrides(data, strides);
        for (int c = 0; c < 6; ++c)
            pointers[c] = data[c];
    }
    m_Device.DrawIndexedGLES2(pointers, strides, m_Channels, vertexBuffer, indexBuffer, channels, indices,
                              indexCount, topology, vertexCount);
}

void GLES2VBO::DrawQuads(const VertexChannelBindings& channels, const uint16_t* quadIndices,
                         uint32_t quadCount, uint32_t vertexCount)
{
    if (quadCount == 0)
        return;
    // Four indices of a quad become two triangles, six indices of 2 bytes each: 10 quads turn 40
    // indices into 60, or 120 bytes.
    const int bytes = (int)(quadCount * 12);
    if (GetDeviceCapabilities().dynamicGeometryInClientMemory)
    {
        uint16_t* scratch = (uint16_t*)AllocateWithLabel((size_t)bytes, 16, MemoryLabel::DynamicGeometry);
        if (!scratch)
            return;
        ConvertQuadsToTriangles(scratch, bytes, quadIndices, (int)quadCount);
        Draw(channels, 0, scratch, quadCount * 6, kPrimitiveQuads, vertexCount);
        // Freed at once, so the device must have finished reading the indices when Draw returns.
        FreeWithLabel(scratch, MemoryLabel::DynamicGeometry);
        return;
    }
    DynamicGLES2VBO& shared = m_Device.GetDynamicGLES2VBO();
    uint16_t* scratch = (uint16_t*)shared.LockSharedBufferGLES(GL_ELEMENT_ARRAY_BUFFER, bytes, false);
    if (!scratch)
        return;
    ConvertQuadsToTriangles(scratch, bytes, quadIndices, (int)quadCount);
    // The unlock must come before the draw: it ends the writing and yields the buffer name to draw
    // from.
    const unsigned indexBuffer = shared.UnlockSharedBufferGLES(0, false);
    Draw(channels, indexBuffer, nullptr, quadCount * 6, kPrimitiveQuads, vertexCount);
}

void GLES2VBO::DrawVBO(const VertexChannelBindings& channels, uint32_t firstIndexByte, uint32_t indexCount,
                       GfxPrimitiveType topology, uint32_t, uint32_t vertexCount)
{
    const size_t first = firstIndexByte / 2;
    // Testing first on its own keeps the subtraction from wrapping, and subtracting avoids an
    // overflowing first + indexCount. With 100 indices and firstIndexByte 120, first is 60 and at
    // most 40 indices may be drawn.
    if (first > m_DrawIndices.size() || indexCount > m_DrawIndices.size() - first)
    {
        ErrorString("Index range outside the buffer's indices");
        return;
    }
    if (indexCount == 0 || IsIndexBufferLost())
        return;
    // Quads read the buffer's own copy: the owner may have freed its indices.
    if (topology == kPrimitiveQuads)
    {
        // Leftover indices that do not fill a quad are dropped: 10 indices draw 2 quads.
        DrawQuads(channels, m_DrawIndices.data() + first, indexCount / 4, vertexCount);
        return;
    }
    // Without a GL buffer this is an address in the caller's array; with one it is a byte offset,
    // so index 60 becomes 120.
    const uint16_t* indices =
        m_IndexBufferName == 0 ? m_SourceIndices + first : (const uint16_t*)(uintptr_t)(first * 2);
    Draw(channels, m_IndexBufferName, indices, indexCount, topology, vertexCount);
}

// Draws this buffer's vertices with indices the caller passes for this call alone; the stored
// indices are not touched.
void GLES2VBO::DrawCustomIndexed(const VertexChannelBindings& channels, const uint16_t* indices,
                                 uint32_t indexCount, GfxPrimitiveType topology, uint32_t, uint32_t,
                                 uint32_t drawVertexCount)
{
    if (!indices || indexCount == 0)
        return;
    // GL has no quads: they are drawn as triangles.
    if (topology == kPrimitiveQuads)
    {
        DrawQuads(channels, indices, indexCount / 4, drawVertexCount);
        return;
    }
    if (GetDeviceCapabilities().streamingBufferInClientMemory)
    {
        Draw(channels, 0, indices, indexCount, topology, drawVertexCount);
        return;
    }
    const int bytes = (int)(indexCount * 2);
    DynamicGLES2VBO& shared = m_Device.GetDynamicGLES2VBO();
    void* memory = shared.LockSharedBufferGLES(GL_ELEMENT_ARRAY_BUFFER, bytes, true);
    if (!memory)
        return;
    // Copied to the start of the locked memory, which is why Draw gets null, offset 0, for the
    // indices.
    std::memcpy(memory, indices, (size_t)bytes);
    const unsigned indexBuffer = shared.UnlockSharedBufferGLES(0, true);
    Draw(channels, indexBuffer, nullptr, indexCount, topology, drawVertexCount);
}

bool GLES2VBO::MapVertexStream(VertexStreamMapping& out, uint32_t stream)
{
    if (stream >= kMaxVertexStreams || m_BufferedStreams[stream].channelMask == 0)
        return false;
    // Dynamic data steps to the next of its three buffers (only once all three exist).
    const bool rotate =
        HasStreamWithMode(kStreamModeDynamic) && m_VertexBufferNames[1] != 0 && m_VertexBufferNames[2] != 0;
    // Stepping 0, 1, 2, 0 lets the caller write one buffer while earlier draws may still read
    // another. Other data stays on buffer 0.
    m_CurrentVertexBuffer = rotate ? (m_CurrentVertexBuffer + 1) % 3 : 0;
    const StreamInfo& info = m_BufferedStreams[stream];
    const uint32_t offset = info.offset;
    const uint32_t size = (uint32_t)info.stride * m_VertexCount;
    // True when this stream alone fills the buffer: stride 24 with 100 vertices is 2400 bytes, so
    // m_DataSize must be 2400 and the offset 0.
    const bool whole = offset == 0 && size == m_DataSize;
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    const unsigned name = m_VertexBufferNames[m_CurrentVertexBuffer];
    // glMapBufferOES can map only a complete buffer, so a stream sharing the buffer with others
    // needs the range version.
    if (m_VerticesInBuffer && name != 0 && size != 0 &&
        (caps.hasMapBufferRange || (whole && caps.hasMapBuffer)))
    {
        GLES_CALL(glBindBuffer)(GL_ARRAY_BUFFER, name);
        uint8_t* mapped = nullptr;
        if (caps.hasMapBufferRange)
        {
            auto mapRange =
                reinterpret_cast<PFNGLMAPBUFFERRANGEEXTPROC>(LookupSuffixedGLEntryPoint("glMapBufferRange"));
            // Invalidating lets the driver discard the old contents instead of waiting for them,
            // so the caller must write the whole range. For a partial map only this stream's bytes
            // are discarded.
            const GLbitfield access = GL_MAP_WRITE_BIT_EXT | (whole ? GL_MAP_INVALIDATE_BUFFER_BIT_EXT
                                                                    : GL_MAP_INVALIDATE_RANGE_BIT_EXT);
            mapped = mapRange
                         ? (uint8_t*)mapRange(GL_ARRAY_BUFFER, (GLintptr)offset, (GLsizeiptr)size, access)
                         : nullptr;
        }
        else
        {
            auto map = reinterpret_cast<PFNGLMAPBUFFEROESPROC>(LookupGLEntryPoint("glMapBufferOES"));
            mapped = map ? (uint8_t*)map(GL_ARRAY_BUFFER, GL_WRITE_ONLY_OES) : nullptr;
            if (mapped)
                mapped += offset;
        }
        // A mapping belongs to the buffer object, not to the binding, so the pointer stays valid;
        // UnmapVertexStream binds the buffer again.
        GLES_CALL(glBindBuffer)(GL_ARRAY_BUFFER, 0);
        if (!mapped)
            return false;
        out.buffer = mapped;
        out.channelMask = info.channelMask;
        out.stride = info.stride;
        out.vertexCount = m_VertexCount;
        UnbufferVertexData(); // the caller rewrites the data
        m_StreamMapped[stream] = 1;
        m_MappedWhole = whole && caps.hasMapBuffer;
        return true;
    }
    // Without a usable GL mapping the base class serves the request, and UnmapVertexStream uploads
    // m_CPUCopy where a GL buffer exists.
    return BufferedVBO::MapVertexStream(out, stream);
}

void GLES2VBO::UnmapVertexStream(uint32_t stream)
{
    // A stream that is not mapped has nothing to end (GL refuses to unmap it).
    if (stream >= kMaxVertexStreams || !m_StreamMapped[stream])
        return;
    m_StreamMapped[stream] = 0;
    // Still the buffer chosen by MapVertexStream, as only a new map or a new upload changes the
    // index.
    const unsigned name = m_VertexBufferNames[m_CurrentVertexBuffer];
    if (m_VerticesInBuffer && name != 0)
    {
        const DeviceCapabilities& caps = GetDeviceCapabilities();
        GLES_CALL(glBindBuffer)(GL_ARRAY_BUFFER, name);
        // Mirrors the choice made when mapping. Otherwise the writes went to the CPU copy, which
        // is uploaded complete, not just the stream's part.
        if (caps.hasMapBufferRange || (caps.hasMapBuffer && m_MappedWhole))
        {
            if (auto unmap =
                    reinterpret_cast<PFNGLUNMAPBUFFEROESPROC>(LookupSuffixedGLEntryPoint("glUnmapBuffer")))
                unmap(GL_ARRAY_BUFFER);
        }
        else if (m_CPUCopy && caps.reuploadWholeBuffers)
            GLES_CALL(glBufferData)(GL_ARRAY_BUFFER, (GLsizeiptr)m_DataSize, m_CPUCopy, m_VertexUsage);
        else if (m_CPUCopy)
            GLES_CALL(glBufferSubData)(GL_ARRAY_BUFFER, 0, (GLsizeiptr)m_DataSize, m_CPUCopy);
        GLES_CALL(glBindBuffer)(GL_ARRAY_BUFFER, 0);
    }
    m_MappedWhole = 0;
}

// Client-memory vertices never count as lost here, since they need no GL name.
bool GLES2VBO::IsVertexBufferLost() const
{
    return m_VertexBufferNames[m_CurrentVertexBuffer] == 0 && m_VerticesInBuffer;
}

bool GLES2VBO::IsUsingSourceVertices() const
{
    return !m_VerticesInBuffer || m_VertexBufferNames[0] == 0;
}

void GLES2VBO::MarkBuffersLost()
{
    // The names died with the context: forget them (and their memory records) without deleting.
    for (unsigned& name : m_VertexBufferNames)
    {
        if (name)
            UntrackExternalAllocation(GlesBufferMemoryKey(name));
        name = 0;
    }
    if (m_IndexBufferName)
        UntrackExternalAllocation(GlesBufferMemoryKey(m_IndexBufferName));
    m_IndexBufferName = 0;
    // Client-memory vertices are given up too. Setting the flag with all names at 0 makes
    // IsVertexBufferLost report the loss and CanDrawVertices refuse until data is supplied.
    if (!m_VerticesInBuffer)
    {
        UnbufferVertexData();
        m_VerticesInBuffer = 1;
    }
    m_IndicesInBuffer = 1;
}

void GLES2VBO::Recreate()
{
    // Must come first: zeroed names make the uploads below generate new ones, and an old name is
    // never deleted in the new context, where it could belong to another buffer.
    MarkBuffersLost();
    // Only data still held goes up again; without it the buffer stays lost for its owner.
    if (m_DataSize > 0 && m_CPUCopy)
        BufferVertexData(true);
    if (m_IndexBufferSize > 0)
        BufferIndexData();
}
