/*
 * Keeps a mesh's streams and indices in pooled GL buffers and turns draw requests into
 * glDrawElements calls. Updates fill the buffers and the CPU copies; both indexed draw entries
 * prepare their indices and go through Draw, which picks a cached vertex array or applies a layout
 * built on the spot. The current slot of each stream is shared state: mapping and transform
 * feedback move it on while the GPU is busy, and the vertex array key is made from it. Whatever
 * swaps a buffer that a vertex array may name has to clear the array cache. After context loss,
 * Recreate refills the buffers from the copies.
 */
#include "Runtime/GfxDevice/GLES30/GLES3VBO.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES20/GlesPrimitives.h"
#include "Runtime/GfxDevice/GLES30/DataBufferPoolGLES30.h"
#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GLES30/Gles3Api.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"

#include <cstring>
#include <vector>

GLES3VBO::GLES3VBO(GfxDeviceGLES30& device) : m_Device(device) {}

GLES3VBO::~GLES3VBO()
{
    Cleanup();
}

// Also run by the destructor. Pointers are nulled as they are released, so a second call finds
// nothing to give back.
void GLES3VBO::Cleanup()
{
    if (m_IndexBuffer)
        m_IndexBuffer->Release();
    m_IndexBuffer = nullptr;
    ReleaseStreamBuffers();
    ClearVertexArrayCache();
}

// Empties all three slots of each stream but leaves current, channelMask and stride as they are.
// Both callers clear the vertex array cache next, because its arrays still name the released
// buffers.
void GLES3VBO::ReleaseStreamBuffers()
{
    for (StreamBuffers& stream : m_StreamBuffers)
    {
        for (DataBufferGLES30*& buffer : stream.buffers)
        {
            if (buffer)
                buffer->Release();
            buffer = nullptr;
        }
        stream.cpuCopy.clear_dealloc();
    }
}

void GLES3VBO::ClearVertexArrayCache()
{
    for (CachedVertexArray& entry : m_VaoCache)
    {
        if (entry.array)
        {
            // GL may hand out a deleted name again, so the tracked binding has to let go of it
            // first; otherwise a new array of the same name could be taken for one already bound.
            ForgetVertexArrayGLES3(entry.array);
            GLES3_CALL(glDeleteVertexArrays)(1, &entry.array);
        }
        entry = CachedVertexArray();
    }
    // FindOrCreateVertexArray looks for room only at this index, so filling starts over at the
    // first entry.
    m_VaoCacheNext = 0;
}

void GLES3VBO::ReplaceStreamBuffer(StreamBuffers& stream, int slot, DataBufferGLES30* buffer)
{
    // Releasing a buffer that is to stay would give the pool one that this stream still uses.
    if (stream.buffers[slot] == buffer)
        return;
    // No vertex array names an empty slot, so the cache survives when a slot is filled for the
    // first time.
    if (stream.buffers[slot])
    {
        stream.buffers[slot]->Release();
        ClearVertexArrayCache();
    }
    stream.buffers[slot] = buffer;
}

int GLES3VBO::GetStreamUsage(int stream) const
{
    return m_StreamModes[stream] == kStreamModeDynamic ? kDataBufferDynamicVertices
                                                       : kDataBufferStaticVertices;
}

const DataBufferGLES30* GLES3VBO::GetStreamBuffer(int stream) const
{
    const StreamBuffers& s = m_StreamBuffers[stream];
    return s.buffers[s.current];
}

int GLES3VBO::GetCachedVertexArrayCount() const
{
    int count = 0;
    for (const CachedVertexArray& entry : m_VaoCache)
        count += entry.array != 0 ? 1 : 0;
    return count;
}

// Replaces all streams at once. The old buffers go back to the pool even when the sizes match, and
// the vertex arrays naming them go too.
void GLES3VBO::UpdateVertexData(const VertexBufferData& buffer)
{
    ReleaseStreamBuffers();
    ClearVertexArrayCache();
    DataBufferPoolGLES30& pool = DataBufferPoolGLES30::Get();
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        const StreamInfo& info = buffer.streams[s];
        StreamBuffers& stream = m_StreamBuffers[s];
        m_Streams[s] = info;
        // Mask and stride are stored before the early exit below, so an absent stream has mask 0
        // and mapping, feedback and Recreate pass over it.
        stream.channelMask = info.channelMask;
        stream.stride = info.stride;
        // A stride of 32 and 100 vertices give 3200 bytes.
        const uint32_t size = stream.Bytes(buffer.vertexCount);
        if (info.channelMask == 0 || size == 0)
            continue;
        // A stream must lie inside the given bytes; a short buffer gets storage without contents.
        const bool hasData = buffer.buffer && (uint64_t)info.offset + size <= buffer.bufferSize;
        // Null vertex data is a plain request for storage and reports nothing. With offset 96 and
        // size 160, given data must hold at least 256 bytes.
        if (buffer.buffer && !hasData)
            ErrorString("Vertex stream outside the given vertex data");
        const uint8_t* data = hasData ? buffer.buffer + info.offset : nullptr;
        DataBufferGLES30* gpu = pool.AcquireBuffer((int)size, GetStreamUsage(s));
        gpu->RecreateStorage((int)size, data);
        stream.buffers[stream.current] = gpu;
        // Without data the copy has its full size but undefined contents; MapVertexStream can
        // still hand it out for writing.
        stream.cpuCopy.resize_uninitialized(size);
        if (data)
            std::memcpy(stream.cpuCopy.data(), data, size);
    }
    m_VertexCount = buffer.vertexCount;
    std::memcpy(m_Channels, buffer.channels, sizeof(m_Channels));
}

void GLES3VBO::UpdateIndexData(const IndexBufferData& buffer)
{
    // Null indices count as an empty list, whatever count says.
    const uint32_t count = buffer.indices ? buffer.count : 0;
    const int size = (int)(2 * count);
    // Storage the GPU may still read is given back rather than rewritten. An idle buffer is kept
    // and filled again, with the usage it was acquired for.
    if (m_IndexBuffer && (m_IndexBuffer->IsInUse() || count == 0))
    {
        m_IndexBuffer->Release();
        m_IndexBuffer = nullptr;
    }
    if (count == 0)
    {
        // With an empty copy DrawVBO refuses every non-empty range, and Recreate makes no index
        // buffer.
        m_IndexCopy.clear();
        return;
    }
    if (!m_IndexBuffer)
        m_IndexBuffer = DataBufferPoolGLES30::Get().AcquireBuffer(
            size, AreIndicesDynamic() ? kDataBufferDynamicIndices : kDataBufferStaticIndices);
    m_IndexBuffer->RecreateStorage(size, buffer.indices);
    m_IndexCopy.assign(buffer.indices, buffer.indices + count);
}

// The caller releases the buffer once Draw has returned. The mesh's own index buffer and index
// copy are not touched.
DataBufferGLES30* GLES3VBO::MakeTemporaryIndexBuffer(const uint16_t* indices, uint32_t count)
{
    DataBufferGLES30* buffer =
        DataBufferPoolGLES30::Get().AcquireBuffer((int)(2 * count), kDataBufferDynamicIndices);
    buffer->RecreateStorage((int)(2 * count), indices);
    return buffer;
}

// The range is tested against the CPU copy, from which quads are also converted. The vertex count
// serves the statistics alone.
void GLES3VBO::DrawVBO(const VertexChannelBindings& channels, uint32_t firstIndexByte, uint32_t indexCount,
                       GfxPrimitiveType topology, uint32_t, uint32_t vertexCount)
{
    const size_t first = firstIndexByte / 2;
    // Written as a subtraction so that no sum can wrap. With 36 indices, first 30 and count 12,
    // the count exceeds the remaining 6 and the draw is refused.
    if (first > m_IndexCopy.size() || indexCount > m_IndexCopy.size() - first)
    {
        ErrorString("Index range outside the buffer's indices");
        return;
    }
    if (indexCount == 0)
        return;
    if (topology != kPrimitiveQuads)
    {
        // GL takes the start as a byte offset into the bound index buffer, so firstIndexByte is
        // passed undivided.
        Draw(channels, m_IndexBuffer, topology, indexCount, firstIndexByte, vertexCount);
        return;
    }
    // Four indices become six: 10 indices make 2 quads and 12 triangle indices, and the last 2 are
    // dropped.
    const uint32_t quads = indexCount / 4;
    std::vector<uint16_t> triangles((size_t)quads * 6);
    ConvertQuadsToTriangles(triangles.data(), (int)(triangles.size() * 2), m_IndexCopy.data() + first,
                            (int)quads);
    DataBufferGLES30* buffer = MakeTemporaryIndexBuffer(triangles.data(), quads * 6);
    // The converted list begins at the requested range, hence offset 0.
    Draw(channels, buffer, kPrimitiveTriangles, quads * 6, 0, vertexCount);
    buffer->Release();
}

// Draws the stored vertices with the caller's indices. The vertex range only feeds the statistics;
// it neither limits nor shifts the indices.
void GLES3VBO::DrawCustomIndexed(const VertexChannelBindings& channels, const uint16_t* indices,
                                 uint32_t indexCount, GfxPrimitiveType topology, uint32_t vertexRangeBegin,
                                 uint32_t vertexRangeEnd, uint32_t)
{
    if (!indices || indexCount == 0)
        return;
    // An inverted range counts as 0 vertices instead of wrapping to a huge number.
    const uint32_t vertices = vertexRangeEnd > vertexRangeBegin ? vertexRangeEnd - vertexRangeBegin : 0;
    // GL has no quads: they are drawn as triangles.
    std::vector<uint16_t> triangles;
    if (topology == kPrimitiveQuads)
    {
        const uint32_t quads = indexCount / 4;
        if (quads == 0)
            return;
        triangles.resize((size_t)quads * 6);
        ConvertQuadsToTriangles(triangles.data(), (int)(triangles.size() * 2), indices, (int)quads);
        // The pointer now leads into the local vector, which therefore has to live until the
        // upload below is done.
        indices = triangles.data();
        indexCount = quads * 6;
        topology = kPrimitiveTriangles;
    }
    DataBufferGLES30* buffer = MakeTemporaryIndexBuffer(indices, indexCount);
    Draw(channels, buffer, topology, indexCount, 0, vertices);
    buffer->Release();
}

// One byte per stream holds its slot, 0 to 2: slots 1, 0, 2, 0 give 0x01000200. The key does not
// tell which buffer sits in a slot, which is why swapping one has to clear the cache.
uint32_t GLES3VBO::GetVertexArrayKey() const
{
    return ((uint32_t)m_StreamBuffers[0].current << 24) | ((uint32_t)m_StreamBuffers[1].current << 16) |
           ((uint32_t)m_StreamBuffers[2].current << 8) | (uint32_t)m_StreamBuffers[3].current;
}

// Works out where each shader attribute reads from, using the current slot of each stream. An
// attribute whose channel is unbound or has no buffer is not set in the layout.
void GLES3VBO::BuildLayout(const VertexChannelBindings& channels, VertexAttributeLayout& layout) const
{
    layout = VertexAttributeLayout();
    auto describe = [this](int channel, VertexAttributeLayout::Attribute& out, unsigned& buffer)
    {
        const ChannelInfo& info = m_Channels[channel];
        if (!info.IsValid() || info.stream >= kMaxVertexStreams)
            return false;
        const StreamBuffers& stream = m_StreamBuffers[info.stream];
        const DataBufferGLES30* gpu = stream.buffers[stream.current];
        if (!(stream.channelMask & (1u << channel)) || !gpu)
            return false;
        out.offset = info.offset;
        out.format = info.format;
        // The colour format has 4 components whatever dimension the channel states.
        out.dimension = info.format == kChannelFormatColor ? 4 : info.dimension;
        out.stride = (uint16_t)stream.stride;
        buffer = gpu->GetName();
        return true;
    };
    const uint32_t targets = channels.GetTargetMask();
    // The context may offer fewer attributes than the layout has room for.
    const int count =
        std::min(GetDeviceCapabilities().maxVertexAttribs, VertexAttributeLayout::kAttributeCount);
    for (int attribute = 0; attribute < count; ++attribute)
    {
        const int target = GetVertexAttributeTarget(attribute);
        const int channel = channels.GetSourceForTarget(target);
        VertexAttributeLayout::Attribute value;
        unsigned buffer = 0;
        // The tests run in this order so that a source beyond the mesh channels never reaches
        // describe, which uses it to index m_Channels.
        if ((targets & (1u << target)) && channel < kShaderChannelCount && describe(channel, value, buffer))
            layout.Set(attribute, value, buffer);
    }
    // Texture coordinate generation may read position and normal even where the bindings leave
    // them out, so they are described apart from the loop. A missing one is passed as an empty
    // attribute with buffer 0.
    VertexAttributeLayout::Attribute position, normal;
    unsigned positionBuffer = 0, normalBuffer = 0;
    if (!describe(kShaderChannelVertex, position, positionBuffer))
        position = VertexAttributeLayout::Attribute();
    if (!describe(kShaderChannelNormal, normal, normalBuffer))
        normal = VertexAttributeLayout::Attribute();
    layout.AddTexGenAttributes(m_Device, position, positionBuffer, normal, normalBuffer);
}

// Looks for an array made for the current slots and bindings, and builds one if the next entry is
// free. The result points into m_VaoCache and holds until the cache is cleared.
const GLES3VBO::CachedVertexArray* GLES3VBO::FindOrCreateVertexArray(const VertexChannelBindings& channels)
{
    // Generated texture coordinates depend on the device's state, not on this buffer.
    if (m_Device.IsPositionNeededForAnyTexGen() || m_Device.IsNormalNeededForAnyTexGen())
        return nullptr;
    const uint32_t key = GetVertexArrayKey();
    for (const CachedVertexArray& entry : m_VaoCache)
        if (entry.array && entry.key == key && entry.bindings == channels)
            return &entry;
    CachedVertexArray& slot = m_VaoCache[m_VaoCacheNext];
    // Entries fill in order and the index wraps to 0 after the last. An occupied entry here means
    // a full cache; nothing is evicted, so the arrays already made stay usable.
    if (slot.array)
        return nullptr;
    slot.key = key;
    slot.bindings = channels;
    BuildLayout(channels, slot.layout);
    slot.array = CreateVertexArrayGLES3(slot.layout);
    m_VaoCacheNext = (m_VaoCacheNext + 1) % kVertexArrayCacheSize;
    return &slot;
}

void GLES3VBO::Draw(const VertexChannelBindings& channels, const DataBufferGLES30* indexBuffer,
                    GfxPrimitiveType topology, uint32_t count, uint32_t indexOffset,
                    uint32_t statsVertexCount)
{
    if (!indexBuffer || m_VertexCount == 0)
        return;
    const CachedVertexArray* cached = FindOrCreateVertexArray(channels);
    // Vertex colour and topology have to be set before BeforeDrawCall prepares the state. Colour
    // counts as present only if the mesh has the channel and the bindings feed the colour target
    // from it.
    m_Device.SetVertexColorPresent(m_Channels[kShaderChannelColor].IsValid() &&
                                   channels.GetSourceForTarget(kVertexCompColor) == kShaderChannelColor);
    m_Device.SetDrawPrimitive(topology);
    m_Device.BeforeDrawCall(false);
    if (cached)
        BindVertexArrayGLES3(cached->array);
    else
    {
        VertexAttributeLayout layout;
        BuildLayout(channels, layout);
        m_Device.ApplyVertexAttributeLayout(layout);
    }
    // The index buffer binding belongs to the bound vertex array, so it must follow the array's
    // binding; done earlier, it would alter the array bound before.
    GLES_CALL(glBindBuffer)(GL_ELEMENT_ARRAY_BUFFER, indexBuffer->GetName());
    // Only the GL call is timed, not the state setup above.
    const uint64_t start = GetGfxTicks();
    GLES_CALL(glDrawElements)
    (GlesPrimitiveMode(topology), (GLsizei)count, GL_UNSIGNED_SHORT, (const void*)(uintptr_t)indexOffset);
    m_Device.CountDraw(GlesPrimitiveCount(topology, count), (int)statsVertexCount, GetGfxTicks() - start);
    // The array stays bound for the next draw of this mesh, and with it its index buffer.
    if (!cached)
        GLES_CALL(glBindBuffer)(GL_ELEMENT_ARRAY_BUFFER, 0);
    // Each stream's current buffer is marked, whether or not the layout read it, so that later
    // IsInUse tests can take this draw into account.
    for (StreamBuffers& stream : m_StreamBuffers)
        if (DataBufferGLES30* buffer = stream.buffers[stream.current])
            buffer->RecordUse();
    const_cast<DataBufferGLES30*>(indexBuffer)->RecordUse();
}

// Hands out memory for rewriting one whole stream. False means there is no such stream, it has no
// storage, or GL could not map it.
bool GLES3VBO::MapVertexStream(VertexStreamMapping& out, uint32_t s)
{
    if (s >= kMaxVertexStreams)
        return false;
    StreamBuffers& stream = m_StreamBuffers[s];
    const uint32_t size = stream.Bytes(m_VertexCount);
    if (stream.channelMask == 0 || size == 0 || !stream.buffers[stream.current])
        return false;
    // The GPU may still read this frame's buffer: write the next one.
    if (stream.buffers[stream.current]->IsInUse())
    {
        // The slots go 0, 1, 2 and back to 0. Moving on changes the vertex array key, so the next
        // draw looks for an array that names the new slot's buffer.
        stream.current = (stream.current + 1) % 3;
        if (!stream.buffers[stream.current])
            stream.buffers[stream.current] =
                DataBufferPoolGLES30::Get().AcquireBuffer((int)size, GetStreamUsage((int)s));
    }
    DataBufferGLES30* buffer = stream.buffers[stream.current];
    void* pointer = stream.cpuCopy.data();
    // Invalidation discards the old contents, so the caller must write the whole stream. Without
    // mapping the caller writes into the CPU copy, which is uploaded on unmap.
    if (GetDeviceCapabilities().mapBuffersForWriting)
    {
        buffer->EnsureStorage((int)size);
        pointer = buffer->Map(0, (int)size, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT);
    }
    if (!pointer)
        return false;
    out.buffer = pointer;
    out.channelMask = stream.channelMask;
    out.stride = stream.stride;
    out.vertexCount = m_VertexCount;
    // Set only on success, so UnmapVertexStream ignores a stream whose mapping failed.
    m_StreamMapped[s] = 1;
    return true;
}

// The current slot must still be the one that was mapped. For stream 0, GetTransformFeedbackTarget
// must therefore not run in between, as it can move the slot or swap its buffer.
void GLES3VBO::UnmapVertexStream(uint32_t s)
{
    if (s >= kMaxVertexStreams || !m_StreamMapped[s])
        return;
    StreamBuffers& stream = m_StreamBuffers[s];
    DataBufferGLES30* buffer = stream.buffers[stream.current];
    if (GetDeviceCapabilities().mapBuffersForWriting)
        buffer->Unmap();
    else
        buffer->RecreateStorage((int)stream.Bytes(m_VertexCount), stream.cpuCopy.data());
    m_StreamMapped[s] = 0;
}

// Counts GL storage in all rotation slots but not the CPU copies: three slots of 3200 bytes add
// 9600.
int GLES3VBO::GetRuntimeMemorySize() const
{
    int bytes = m_IndexBuffer ? m_IndexBuffer->GetSize() : 0;
    for (const StreamBuffers& stream : m_StreamBuffers)
        for (const DataBufferGLES30* buffer : stream.buffers)
            bytes += buffer ? buffer->GetSize() : 0;
    return bytes;
}

void GLES3VBO::Recreate()
{
    // The old names belong to a context that is gone: nothing is deleted or pooled.
    DataBufferPoolGLES30& pool = DataBufferPoolGLES30::Get();
    if (m_IndexBuffer)
    {
        // Release would put a dead name into the pool, so the object forgets its name and is
        // deleted instead.
        m_IndexBuffer->ForgetName();
        delete m_IndexBuffer;
        m_IndexBuffer = nullptr;
    }
    if (!m_IndexCopy.empty())
    {
        const int size = (int)(m_IndexCopy.size() * 2);
        m_IndexBuffer = pool.AcquireBuffer(size, AreIndicesDynamic() ? kDataBufferDynamicIndices
                                                                     : kDataBufferStaticIndices);
        m_IndexBuffer->RecreateStorage(size, m_IndexCopy.data());
    }
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        StreamBuffers& stream = m_StreamBuffers[s];
        for (DataBufferGLES30*& buffer : stream.buffers)
        {
            if (buffer)
            {
                buffer->ForgetName();
                delete buffer;
            }
            buffer = nullptr;
        }
        // Only slot 0 is refilled from the copy; the others get buffers again when the rotation
        // reaches them.
        stream.current = 0;
        const uint32_t size = stream.Bytes(m_VertexCount);
        if (stream.channelMask == 0 || size == 0)
            continue;
        // A stream that held feedback buffers comes back with ordinary vertex usage;
        // GetTransformFeedbackTarget swaps it on its next call.
        stream.buffers[0] = pool.AcquireBuffer((int)size, GetStreamUsage(s));
        stream.buffers[0]->RecreateStorage((int)size, stream.cpuCopy.data());
    }
    // Vertex array names of the old context are forgotten, not deleted.
    for (CachedVertexArray& entry : m_VaoCache)
        entry = CachedVertexArray();
    m_VaoCacheNext = 0;
}

// Gives 0 if stream 0 has no data. Vertices are not carried over into the returned buffer, so the
// caller must write the whole stream before drawing it.
unsigned GLES3VBO::GetTransformFeedbackTarget()
{
    StreamBuffers& stream = m_StreamBuffers[0];
    const uint32_t size = stream.Bytes(m_VertexCount);
    if (stream.channelMask == 0 || size == 0)
        return 0;
    DataBufferPoolGLES30& pool = DataBufferPoolGLES30::Get();
    auto ensureFeedbackBuffer = [&](int slot)
    {
        DataBufferGLES30* current = stream.buffers[slot];
        if (current && current->GetUsage() == kDataBufferFeedbackOutput)
            return;
        DataBufferGLES30* output = pool.AcquireBuffer((int)size, kDataBufferFeedbackOutput);
        output->EnsureStorage((int)size);
        // Swapping out an ordinary buffer clears the vertex arrays. Once a slot holds a feedback
        // buffer it is kept, so later frames only rotate and the arrays stay.
        ReplaceStreamBuffer(stream, slot, output);
    };
    ensureFeedbackBuffer(stream.current);
    if (stream.buffers[stream.current]->IsInUse())
    {
        stream.current = (stream.current + 1) % 3;
        ensureFeedbackBuffer(stream.current);
    }
    return stream.buffers[stream.current]->GetName();
}
