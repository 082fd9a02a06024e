/*
 * Streams short-lived geometry to OpenGL ES, either from client memory or through rings of buffer
 * objects. GetChunk picks the memory and lends it, ReleaseChunk uploads what was written and works
 * out where each channel starts, and DrawChunk passes both to DrawCommitted, which binds, sets
 * attributes and issues the draw. DrawFromMemory enters at that last step with the caller's own
 * pointers. The chunk fields of the base class carry mask, stride and counts between the steps,
 * and a channel mask of 0 marks a chunk that draws nothing. The shared lock functions lend the
 * same memory to code outside the chunk protocol.
 */
#include "Runtime/GfxDevice/GLES20/DynamicGLES2VBO.h"

#include "Runtime/Core/Memory/ExternalAllocation.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES20/GlesApi.h"
#include "Runtime/GfxDevice/GLES20/GlesPrimitives.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/VertexBufferTypes.h"

#include <algorithm>
#include <cstring>

namespace
{
// Six indices per quad, two bytes each.
constexpr uint32_t kQuadIndexBytes = DynamicGLES2VBO::kQuadsPerDraw * 6 * 2;

// Rounds up to a multiple of step: with 1024, 1025 becomes 2048, while 1024 and 0 stay. The 64-bit
// types keep the addition from wrapping for 32-bit sizes.
uint64_t RoundUpTo(uint64_t value, uint64_t step)
{
    return (value + step - 1) / step * step;
}
} // namespace

// Forms a key for the allocation tracking, not an address to read: buffer name 5 becomes
// 0xC0000005. Tracking and untracking must both use the name as it was, so untrack before a name
// is cleared.
const void* GlesBufferMemoryKey(unsigned name)
{
    return reinterpret_cast<const void*>((uintptr_t)(0xC0000000u | name));
}

// Holds at least one buffer, whatever count is passed, because Unlock takes the next position
// modulo m_Count.
StreamBufferRing::StreamBufferRing(unsigned target, uint32_t initialSize, int count)
    : m_Target(target), m_Count(std::max(count, 1)), m_InitialSize((uint32_t)RoundUpTo(initialSize, 8))
{
    m_Names = (unsigned*)AllocateWithLabel(sizeof(unsigned) * m_Count, 16, MemoryLabel::DynamicGeometry);
    m_StorageSizes =
        (uint32_t*)AllocateWithLabel(sizeof(uint32_t) * m_Count, 16, MemoryLabel::DynamicGeometry);
    m_Shadow = (uint8_t*)AllocateWithLabel(m_InitialSize, 32, MemoryLabel::DynamicGeometry);
    // Capacity 0 records a missing shadow, so the next Lock with a size above 0 tries to allocate
    // one.
    m_ShadowCapacity = m_Shadow ? m_InitialSize : 0;
    CreateBuffers();
}

StreamBufferRing::~StreamBufferRing()
{
    // Must come first, as it reads the names from the array freed below.
    ForgetBuffers(true);
    FreeWithLabel(m_Shadow, MemoryLabel::DynamicGeometry);
    FreeWithLabel(m_StorageSizes, MemoryLabel::DynamicGeometry);
    FreeWithLabel(m_Names, MemoryLabel::DynamicGeometry);
}

void StreamBufferRing::CreateBuffers()
{
    m_Next = 0;
    // -1 means that no buffer has been filled since creation.
    m_LastFilled = -1;
    if (!m_Names || !m_StorageSizes)
        return;
    // Gives the first upload defined contents. The shadow may have grown by the time of a
    // Recreate, but the buffers start again at the initial size, so clearing that much is enough.
    if (m_Shadow)
        std::memset(m_Shadow, 0, m_InitialSize);
    GLES_CALL(glGenBuffers)((GLsizei)m_Count, m_Names);
    for (int i = 0; i < m_Count; ++i)
    {
        GLES_CALL(glBindBuffer)(m_Target, m_Names[i]);
        GLES_CALL(glBufferData)(m_Target, (GLsizeiptr)m_InitialSize, m_Shadow, GL_STREAM_DRAW);
        TrackExternalAllocation(GlesBufferMemoryKey(m_Names[i]), m_InitialSize, this, __FILE__, __LINE__);
        m_StorageSizes[i] = m_InitialSize;
    }
    GLES_CALL(glBindBuffer)(m_Target, 0);
}

// Ends the tracking of the buffers and clears their names; the GL objects themselves are deleted
// only on request. The destructor asks for that, while Recreate drops the names without a GL call.
void StreamBufferRing::ForgetBuffers(bool deleteNames)
{
    if (!m_Names)
        return;
    for (int i = 0; i < m_Count; ++i)
        if (m_Names[i])
            UntrackExternalAllocation(GlesBufferMemoryKey(m_Names[i]));
    if (deleteNames)
        GLES_CALL(glDeleteBuffers)((GLsizei)m_Count, m_Names);
    // With the names at 0 a second call finds nothing to untrack, and glDeleteBuffers ignores
    // zeros.
    std::memset(m_Names, 0, sizeof(unsigned) * m_Count);
}

void StreamBufferRing::Recreate()
{
    ForgetBuffers(false);
    CreateBuffers();
}

// Lends the shadow copy in client memory; GL is not touched until Unlock. All buffers of the ring
// share this one shadow, so a second Lock before Unlock would hand out the same bytes again.
void* StreamBufferRing::Lock(uint32_t size)
{
    m_LockedSize = size;
    if (m_ShadowCapacity < size)
    {
        const uint32_t capacity = (uint32_t)RoundUpTo(size, 8);
        void* grown = ReallocateWithLabel(m_Shadow, capacity, 32, MemoryLabel::DynamicGeometry);
        // On failure the pointer and capacity keep their old values, and only the lock is dropped.
        if (!grown)
        {
            m_LockedSize = 0;
            return nullptr;
        }
        m_Shadow = (uint8_t*)grown;
        m_ShadowCapacity = capacity;
    }
    return m_Shadow;
}

void StreamBufferRing::Unlock(uint32_t size)
{
    // A size of 0 stands for everything that was locked, not for an empty upload.
    if (size == 0)
        size = m_LockedSize;
    // Never more than the shadow holds.
    size = std::min(size, m_ShadowCapacity);
    const int index = m_Next;
    // Uploads go round the ring, so with 32 buffers one is rewritten after 31 others. Draws still
    // pending on the GPU then mostly read from different buffers, which spares the driver a wait
    // or a copy.
    m_Next = (m_Next + 1) % m_Count;
    m_LastFilled = index;
    GLES_CALL(glBindBuffer)(m_Target, m_Names[index]);
    // The buffer is too small: glBufferData gives it new storage of the needed size, and the
    // tracking entry is replaced because its size changed. Each buffer grows by itself when its
    // turn comes.
    if (m_StorageSizes[index] < size)
    {
        GLES_CALL(glBufferData)(m_Target, (GLsizeiptr)size, m_Shadow, GL_STREAM_DRAW);
        UntrackExternalAllocation(GlesBufferMemoryKey(m_Names[index]));
        TrackExternalAllocation(GlesBufferMemoryKey(m_Names[index]), size, this, __FILE__, __LINE__);
        m_StorageSizes[index] = size;
    }
    else if (GetDeviceCapabilities().reuploadWholeBuffers)
        GLES_CALL(glBufferData)(m_Target, (GLsizeiptr)size, m_Shadow, GL_STREAM_DRAW);
    else
        GLES_CALL(glBufferSubData)(m_Target, 0, (GLsizeiptr)size, m_Shadow);
    GLES_CALL(glBindBuffer)(m_Target, 0);
    m_LockedSize = 0;
}

// Chooses where chunks live for the object's lifetime. Client memory for chunks can go with rings
// or without them: the rings are left out when the streaming buffer is in client memory too, and
// their pointers are then expected to be null.
DynamicGLES2VBO::DynamicGLES2VBO(GfxDeviceGLES20& device) : m_Device(device)
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    if (caps.dynamicGeometryInClientMemory)
    {
        m_ChunksInClientMemory = true;
        GrowClientMemory(m_ClientVertices, m_ClientVertexCapacity, kInitialClientVertexBytes);
        GrowClientMemory(m_ClientIndices, m_ClientIndexCapacity, kInitialClientIndexBytes);
        if (caps.streamingBufferInClientMemory)
            return;
    }
    // Slot 0 holds the ring for small requests and slot 1 the one for large requests; ChooseRing
    // relies on this order.
    m_VertexRings[0] = new StreamBufferRing(GL_ARRAY_BUFFER, kInitialClientVertexBytes, 32);
    m_IndexRings[0] = new StreamBufferRing(GL_ELEMENT_ARRAY_BUFFER, kInitialClientIndexBytes, 16);
    m_VertexRings[1] = new StreamBufferRing(GL_ARRAY_BUFFER, 32768, 32);
    m_IndexRings[1] = new StreamBufferRing(GL_ELEMENT_ARRAY_BUFFER, 16384, 32);
}

DynamicGLES2VBO::~DynamicGLES2VBO()
{
    FreeWithLabel(m_ClientVertices, MemoryLabel::DynamicGeometry);
    FreeWithLabel(m_ClientIndices, MemoryLabel::DynamicGeometry);
    for (int i = 0; i < 2; ++i)
    {
        delete m_VertexRings[i];
        delete m_IndexRings[i];
    }
    if (m_QuadIndexBuffer)
    {
        UntrackExternalAllocation(GlesBufferMemoryKey(m_QuadIndexBuffer));
        GLES_CALL(glDeleteBuffers)(1, &m_QuadIndexBuffer);
    }
    FreeWithLabel(m_QuadIndices, MemoryLabel::DynamicGeometry);
}

// Makes the block at least as large as asked. Old contents are not carried over, and a grown block
// has a new address, so pointers from earlier calls end here.
void* DynamicGLES2VBO::GrowClientMemory(uint8_t*& memory, uint32_t& capacity, uint32_t bytes)
{
    if (memory && capacity >= bytes)
        return memory;
    // The old block is kept when the new one cannot be had.
    uint8_t* grown = (uint8_t*)AllocateWithLabel(std::max(bytes, 1u), 32, MemoryLabel::DynamicGeometry);
    if (!grown)
        return nullptr;
    FreeWithLabel(memory, MemoryLabel::DynamicGeometry);
    memory = grown;
    capacity = bytes;
    return memory;
}

// Takes the small ring while the request is at most twice its next buffer and that doubled size is
// below half the large ring's next buffer. With next buffers of 4096 and 32768 bytes the limits
// are 8192 and 16384: 6000 bytes go to the small ring, 10000 to the large one. Once the small
// ring's next buffer has grown to 8192, the limits meet and the large ring is taken.
StreamBufferRing* DynamicGLES2VBO::ChooseRing(StreamBufferRing* const rings[2], uint32_t bytes)
{
    if (!rings[1])
        return rings[0];
    const uint64_t small = (uint64_t)rings[0]->GetNextStorageSize() * 2;
    const uint64_t large = rings[1]->GetNextStorageSize() / 2;
    return bytes > small || small >= large ? rings[1] : rings[0];
}

bool DynamicGLES2VBO::GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices,
                               RenderMode mode, void** outVertices, void** outIndices)
{
    // One chunk at a time: a second one would move the memory the first was lent.
    if (m_LendsChunk || !outVertices)
        return false;
    const uint32_t stride = (uint32_t)GetDynamicVertexStride(channelMask);
    // A request for 0 vertices still gets room for 8, and that is also the limit recorded for the
    // release.
    const uint32_t vertices = maxVertices ? maxVertices : 8;
    // Computed in 64 bits and rounded to 1 KB steps, so slightly varying requests reuse the same
    // memory: 100 vertices of 24 bytes need 2400 and reserve 3072.
    const uint64_t vertexBytes = RoundUpTo((uint64_t)stride * vertices, 1024);
    const bool indexed = maxIndices > 0 && mode != kDrawTriangleStrip && mode != kDrawQuads;
    const uint64_t indexBytes = indexed ? RoundUpTo((uint64_t)maxIndices * 2, 1024) : 0;
    // Ring and client sizes are 32-bit, so a larger request is refused before the casts below
    // could cut it.
    if (vertexBytes > UINT32_MAX || indexBytes > UINT32_MAX)
        return false;
    void* vertexMemory = nullptr;
    void* indexMemory = nullptr;
    StreamBufferRing* vertexRing = nullptr;
    StreamBufferRing* indexRing = nullptr;
    if (m_ChunksInClientMemory)
    {
        vertexMemory = GrowClientMemory(m_ClientVertices, m_ClientVertexCapacity, (uint32_t)vertexBytes);
        if (indexed)
            indexMemory = GrowClientMemory(m_ClientIndices, m_ClientIndexCapacity, (uint32_t)indexBytes);
    }
    else
    {
        vertexRing = ChooseRing(m_VertexRings, (uint32_t)vertexBytes);
        vertexMemory = vertexRing ? vertexRing->Lock((uint32_t)vertexBytes) : nullptr;
        if (indexed)
        {
            indexRing = ChooseRing(m_IndexRings, (uint32_t)indexBytes);
            indexMemory = indexRing ? indexRing->Lock((uint32_t)indexBytes) : nullptr;
        }
    }
    // Nothing has been recorded as lent yet, so after this failure the caller may simply ask
    // again.
    if (!vertexMemory || (indexed && !indexMemory))
        return false;
    // Both stay null for client memory, which is how ReleaseChunk and DrawChunk tell the two kinds
    // apart.
    m_ActiveVertexRing = vertexRing;
    m_ActiveIndexRing = indexRing;
    m_RenderMode = mode;
    *outVertices = vertexMemory;
    if (outIndices)
        *outIndices = indexMemory;
    LendChunk(channelMask, stride, mode, vertices, indexed ? maxIndices : 0);
    return true;
}

// Turns each present channel into base plus its offset within a vertex. The base is 0 when a
// buffer object holds the vertices, which makes the results buffer offsets, and the memory's
// address otherwise. It reads the recorded mask, so LendChunk must have run.
void DynamicGLES2VBO::ComputeChannelOffsets(uintptr_t base, uintptr_t offsets[6]) const
{
    for (int c = 0; c < 6; ++c)
        offsets[c] = (m_LastChunkShaderChannelMask & (1u << c))
                         ? base + (uintptr_t)GetDynamicChannelOffset(m_LastChunkShaderChannelMask, c)
                         : 0;
}

void DynamicGLES2VBO::ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices)
{
    if (!CommitChunk(actualVertices, actualIndices))
        return;
    // Uploads just the committed part: 50 vertices of 24 bytes send 1200 bytes, however much was
    // locked.
    if (m_ActiveVertexRing)
        m_ActiveVertexRing->Unlock(m_LastChunkStride * m_LastChunkVertices);
    if (m_ActiveIndexRing)
        m_ActiveIndexRing->Unlock(2 * m_LastChunkIndices);
    if (m_LastChunkVertices == 0 || (IsIndexedMode(m_RenderMode) && m_LastChunkIndices == 0))
    {
        m_LastChunkShaderChannelMask = 0; // draws nothing
        return;
    }
    ComputeChannelOffsets(m_ActiveVertexRing ? 0 : (uintptr_t)m_ClientVertices, m_ChannelOffsets);
}

// Builds the indices shared by all quad draws on first use and returns the buffer's name, or 0
// when there is no memory for them. The client copy is kept so that a new buffer can be filled
// after Recreate without computing it again.
unsigned DynamicGLES2VBO::GetOrCreateQuadIndexBuffer()
{
    if (m_QuadIndexBuffer)
        return m_QuadIndexBuffer;
    if (!m_QuadIndices)
    {
        m_QuadIndices = (uint16_t*)AllocateWithLabel(kQuadIndexBytes, 16, MemoryLabel::DynamicGeometry);
        if (!m_QuadIndices)
            return 0;
        for (uint32_t k = 0; k < kQuadsPerDraw; ++k)
        {
            // Quad k uses vertices 4k to 4k + 3 as two triangles: quad 1 gives 5, 6, 4 and 6, 7,
            // 4. The values fit 16 bits as long as kQuadsPerDraw is at most 16384.
            const uint16_t a = (uint16_t)(4 * k);
            const uint16_t quad[6] = {(uint16_t)(a + 1), (uint16_t)(a + 2), a,
                                      (uint16_t)(a + 2), (uint16_t)(a + 3), a};
            std::memcpy(m_QuadIndices + 6 * k, quad, sizeof(quad));
        }
    }
    GLES_CALL(glGenBuffers)(1, &m_QuadIndexBuffer);
    GLES_CALL(glBindBuffer)(GL_ELEMENT_ARRAY_BUFFER, m_QuadIndexBuffer);
    GLES_CALL(glBufferData)(GL_ELEMENT_ARRAY_BUFFER, kQuadIndexBytes, m_QuadIndices, GL_STATIC_DRAW);
    TrackExternalAllocation(GlesBufferMemoryKey(m_QuadIndexBuffer), kQuadIndexBytes, this, __FILE__,
                            __LINE__);
    return m_QuadIndexBuffer;
}

void DynamicGLES2VBO::DrawChunk(const VertexChannelBindings& channels)
{
    // Draws nothing while a chunk is still lent, since its data has not been committed. The mask
    // is not cleared by drawing, so a committed chunk can be drawn again.
    if (m_LendsChunk || m_LastChunkShaderChannelMask == 0)
        return;
    const unsigned vertexBuffer = m_ActiveVertexRing ? m_ActiveVertexRing->GetLastFilledName() : 0u;
    unsigned indexBuffer = 0;
    const uint16_t* indices = nullptr;
    if (m_RenderMode == kDrawQuads)
    {
        indexBuffer = GetOrCreateQuadIndexBuffer();
        if (!indexBuffer)
            return;
    }
    else if (m_ActiveIndexRing)
        indexBuffer = m_ActiveIndexRing->GetLastFilledName();
    else
        indices = (const uint16_t*)m_ClientIndices;
    DrawCommitted(channels, vertexBuffer, m_ChannelOffsets, indexBuffer, indices);
}

// Draws indexed data straight from the caller's memory, without a copy. Other input goes through
// the base class, which copies into a chunk; while a chunk is lent nothing is drawn at all.
void DynamicGLES2VBO::DrawFromMemory(const VertexChannelBindings& channels, uint32_t channelMask,
                                     RenderMode mode, const void* vertices, uint32_t vertexCount,
                                     const uint16_t* indices, uint32_t indexCount)
{
    const uint32_t stride = (uint32_t)GetDynamicVertexStride(channelMask);
    if (m_LendsChunk || !IsIndexedMode(mode) || !vertices || !indices || vertexCount == 0 || stride == 0 ||
        indexCount == 0)
    {
        if (!m_LendsChunk)
            DynamicVBO::DrawFromMemory(channels, channelMask, mode, vertices, vertexCount, indices,
                                       indexCount);
        return;
    }
    // Lending and committing in one go just fills in the mask, stride and counts that
    // DrawCommitted reads. No memory is handed out, and no chunk remains lent afterwards.
    LendChunk(channelMask, stride, mode, vertexCount, indexCount);
    CommitChunk(vertexCount, indexCount);
    m_RenderMode = mode;
    uintptr_t offsets[6];
    ComputeChannelOffsets((uintptr_t)vertices, offsets);
    DrawCommitted(channels, 0, offsets, 0, indices);
    // The bytes are the caller's: a later DrawChunk without a new chunk draws nothing.
    m_LastChunkShaderChannelMask = 0;
    m_LastChunkVertices = 0;
    m_LastChunkIndices = 0;
}

// Common end of both draw paths. A buffer name of 0 means client memory: the offsets are then real
// addresses, and indices points to the index data.
void DynamicGLES2VBO::DrawCommitted(const VertexChannelBindings& channels, unsigned vertexBuffer,
                                    const uintptr_t offsets[6], unsigned indexBuffer, const uint16_t* indices)
{
    const uint32_t mask = m_LastChunkShaderChannelMask;
    const uint32_t stride = m_LastChunkStride;
    ChannelInfo info[6];
    uint32_t strides[6] = {};
    for (int c = 0; c < 6; ++c)
    {
        if (!(mask & (1u << c)))
            continue;
        info[c].format = (uint8_t)GetDynamicChannelFormat(c);
        info[c].dimension = (uint8_t)GetDynamicChannelDimension(c);
        strides[c] = stride;
    }
    GlesDeviceCore& core = m_Device.GetGlesCore();
    // Bound before the attributes are set, because GL reads an attribute pointer as an offset into
    // the buffer bound at that moment, or as an address when none is.
    GLES_CALL(glBindBuffer)(GL_ARRAY_BUFFER, vertexBuffer);
    GLES_CALL(glBindBuffer)(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    const int topology = GetChunkTopology(m_RenderMode);
    core.SetDrawPrimitive(topology);
    core.SetVertexColorPresent((mask & (1u << kShaderChannelColor)) != 0);
    m_Device.BeforeDrawCall(false);
    GfxDeviceStats& stats = m_Device.GetFrameStats();
    // Moves all channels forward by whole vertices. GLES 2 has no base-vertex draw, so this is how
    // later batches reach their vertices with indices that start at 0.
    auto setAttributes = [&](uint32_t firstVertex)
    {
        const void* pointers[6];
        for (int c = 0; c < 6; ++c)
            pointers[c] = (const void*)(offsets[c] + (uintptr_t)firstVertex * stride);
        m_Device.SetVertexAttributesGLES2(channels, pointers, strides, info);
    };
    if (m_RenderMode == kDrawQuads)
    {
        // Whole quads only, at most as many per draw as the quad index buffer holds.
        const uint32_t quads = m_LastChunkVertices / 4;
        for (uint32_t first = 0; first < quads; first += kQuadsPerDraw)
        {
            const uint32_t count = std::min(kQuadsPerDraw, quads - first);
            // For a batch starting at quad 100 with a stride of 24, the pointers move by 400 * 24
            // = 9600 bytes.
            setAttributes(first * 4);
            const uint64_t start = GetGfxTicks();
            GLES_CALL(glDrawElements)(GL_TRIANGLES, (GLsizei)(count * 6), GL_UNSIGNED_SHORT, nullptr);
            // Each quad counts as two triangles and four vertices.
            stats.AddDrawCall((int)(count * 2), (int)(count * 4), GetGfxTicks() - start);
        }
        return;
    }
    setAttributes(0);
    // Read after the attribute setup, so the time reported covers the draw call alone.
    const uint64_t start = GetGfxTicks();
    if (m_RenderMode == kDrawTriangleStrip)
    {
        GLES_CALL(glDrawArrays)(GL_TRIANGLE_STRIP, 0, (GLsizei)m_LastChunkVertices);
        stats.AddDrawCall(GlesPrimitiveCount(topology, m_LastChunkVertices), (int)m_LastChunkVertices,
                          GetGfxTicks() - start);
        return;
    }
    // With an index buffer bound, indices is null and means offset 0 in it; otherwise it is the
    // client address.
    GLES_CALL(glDrawElements)
    (GlesPrimitiveMode(topology), (GLsizei)m_LastChunkIndices, GL_UNSIGNED_SHORT, indices);
    stats.AddDrawCall(GlesPrimitiveCount(topology, m_LastChunkIndices), (int)m_LastChunkVertices,
                      GetGfxTicks() - start);
}

void DynamicGLES2VBO::Recreate()
{
    // The quad indices are kept; the next quad draw gives them a new buffer.
    if (m_QuadIndexBuffer)
        UntrackExternalAllocation(GlesBufferMemoryKey(m_QuadIndexBuffer));
    // The old name is given up without a GL delete; 0 makes GetOrCreateQuadIndexBuffer generate
    // and fill a new buffer.
    m_QuadIndexBuffer = 0;
    for (int i = 0; i < 2; ++i)
    {
        if (m_VertexRings[i])
            m_VertexRings[i]->Recreate();
        if (m_IndexRings[i])
            m_IndexRings[i]->Recreate();
    }
}

// Lends memory for vertices or indices, chosen by target, with null for any other target or a
// negative size. In client memory mode the caller uses the returned address directly, unless
// forceBuffer asks for a ring. It can be the same memory a chunk uses, so the two uses must not
// overlap.
void* DynamicGLES2VBO::LockSharedBufferGLES(unsigned target, int size, bool forceBuffer)
{
    if (size < 0)
        return nullptr;
    if (GetDeviceCapabilities().dynamicGeometryInClientMemory && !forceBuffer)
    {
        if (target == GL_ELEMENT_ARRAY_BUFFER)
            return GrowClientMemory(m_ClientIndices, m_ClientIndexCapacity, (uint32_t)size);
        if (target == GL_ARRAY_BUFFER)
            return GrowClientMemory(m_ClientVertices, m_ClientVertexCapacity, (uint32_t)size);
        return nullptr;
    }
    StreamBufferRing* const* rings = target == GL_ELEMENT_ARRAY_BUFFER ? m_IndexRings
                                     : target == GL_ARRAY_BUFFER       ? m_VertexRings
                                                                       : nullptr;
    StreamBufferRing* ring = rings ? ChooseRing(rings, (uint32_t)size) : nullptr;
    void* memory = ring ? ring->Lock((uint32_t)size) : nullptr;
    // Remembers the ring for UnlockSharedBufferGLES. There is one such field, so each lock must be
    // unlocked before the next.
    m_SharedLockRing = memory ? ring : nullptr;
    return memory;
}

// Uploads through the remembered ring and returns the name of the buffer that received the data. 0
// means there is no buffer to bind, either in client memory mode or because no lock is open. Pass
// the same forceBuffer as for the lock.
unsigned DynamicGLES2VBO::UnlockSharedBufferGLES(int size, bool forceBuffer)
{
    if ((GetDeviceCapabilities().dynamicGeometryInClientMemory && !forceBuffer) || !m_SharedLockRing)
        return 0;
    StreamBufferRing* ring = m_SharedLockRing;
    m_SharedLockRing = nullptr;
    // A size of 0 or less uploads everything that was locked, following the rule in Unlock.
    ring->Unlock((uint32_t)std::max(size, 0));
    return ring->GetLastFilledName();
}
