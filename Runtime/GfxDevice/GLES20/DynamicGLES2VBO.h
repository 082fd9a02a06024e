#pragma once
// The OpenGL ES 2.0 device's streaming buffer. Chunks live in client memory (the detected GPUs
// all draw transient geometry from it) or, when the capabilities say otherwise, in rings of GL
// buffers that are filled one after another. Quad chunks draw from one shared quad index buffer,
// in pieces of at most 16380 quads so 16-bit indices cannot overflow. Main thread.

#include "Runtime/Core/Memory/LabelledNew.h"
#include "Runtime/GfxDevice/DynamicVBO.h"

#include <cstdint>

class GfxDeviceGLES20;
class VertexChannelBindings;

// GL buffers of one target written in turn, each from a CPU shadow (label DynamicGeometry).
class StreamBufferRing
{
  public:
    VORNA_LABELLED_NEW(MemoryLabel::DynamicGeometry)

    // Makes count buffer names, each given storage of initialSize (rounded up to 8) from the
    // zeroed shadow.
    StreamBufferRing(unsigned target, uint32_t initialSize, int count);
    ~StreamBufferRing();
    StreamBufferRing(const StreamBufferRing&) = delete;
    StreamBufferRing& operator=(const StreamBufferRing&) = delete;

    // The shadow, grown to size; null when it cannot grow.
    void* Lock(uint32_t size);
    // Copies the locked bytes (size 0: all of them) into the next buffer, which becomes the last
    // filled one.
    void Unlock(uint32_t size);
    // A new context: new names with the initial storage (the old names died with the old one).
    void Recreate();

    unsigned GetLastFilledName() const { return m_LastFilled >= 0 ? m_Names[m_LastFilled] : 0u; }
    uint32_t GetNextStorageSize() const { return m_StorageSizes[m_Next]; }
    int GetCount() const { return m_Count; }

  private:
    void CreateBuffers();
    void ForgetBuffers(bool deleteNames);

    unsigned m_Target;
    int m_Count;
    uint32_t m_InitialSize;
    unsigned* m_Names = nullptr;
    uint32_t* m_StorageSizes = nullptr;
    int m_Next = 0;
    int m_LastFilled = -1;
    uint8_t* m_Shadow = nullptr;
    uint32_t m_ShadowCapacity = 0;
    uint32_t m_LockedSize = 0;
};

// The GPU memory record key of a GL buffer: its name with the two highest bits set.
const void* GlesBufferMemoryKey(unsigned name);

class DynamicGLES2VBO : public DynamicVBO
{
  public:
    VORNA_LABELLED_NEW(MemoryLabel::GfxDevice)

    static constexpr uint32_t kInitialClientVertexBytes = 8096;
    static constexpr uint32_t kInitialClientIndexBytes = 4096;
    // Quads of the shared quad index buffer; a longer quad chunk draws in pieces of this many.
    static constexpr uint32_t kQuadsPerDraw = 16380;

    explicit DynamicGLES2VBO(GfxDeviceGLES20& device);
    ~DynamicGLES2VBO() override;
    DynamicGLES2VBO(const DynamicGLES2VBO&) = delete;
    DynamicGLES2VBO& operator=(const DynamicGLES2VBO&) = delete;

    void Recreate() override;
    bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, RenderMode mode,
                  void** outVertices, void** outIndices) override;
    void ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices) override;
    void DrawChunk(const VertexChannelBindings& channels) override;
    // Client arrays: the caller's bytes are drawn where they lie, with no copy.
    void DrawFromMemory(const VertexChannelBindings& channels, uint32_t channelMask, RenderMode mode,
                        const void* vertices, uint32_t vertexCount, const uint16_t* indices,
                        uint32_t indexCount) override;

    // Scratch memory of size bytes for the target (GL_ARRAY_BUFFER or GL_ELEMENT_ARRAY_BUFFER):
    // client memory while dynamic geometry lives there and forceBuffer is false, otherwise a
    // locked ring of the target (remembered until the unlock).
    void* LockSharedBufferGLES(unsigned target, int size, bool forceBuffer);
    // The GL buffer the locked bytes went to (size 0: all locked bytes); 0 for client memory.
    unsigned UnlockSharedBufferGLES(int size, bool forceBuffer);

    // For tests.
    bool ChunksInClientMemory() const { return m_ChunksInClientMemory; }
    uint32_t GetClientVertexCapacity() const { return m_ClientVertexCapacity; }
    uint32_t GetClientIndexCapacity() const { return m_ClientIndexCapacity; }
    unsigned GetQuadIndexBuffer() const { return m_QuadIndexBuffer; }
    const StreamBufferRing* GetVertexRing(int large) const { return m_VertexRings[large]; }
    const StreamBufferRing* GetIndexRing(int large) const { return m_IndexRings[large]; }

  private:
    // The ring of the pair that takes a request of bytes.
    static StreamBufferRing* ChooseRing(StreamBufferRing* const rings[2], uint32_t bytes);
    // Client memory of at least bytes (rounded to 1024 by the caller); null when it cannot grow.
    static void* GrowClientMemory(uint8_t*& memory, uint32_t& capacity, uint32_t bytes);
    unsigned GetOrCreateQuadIndexBuffer();
    // Draws the committed chunk with its channels at offsets (pointers, or offsets into
    // vertexBuffer) and its indices at indices (a pointer, or an offset into indexBuffer).
    void DrawCommitted(const VertexChannelBindings& channels, unsigned vertexBuffer,
                       const uintptr_t offsets[6], unsigned indexBuffer, const uint16_t* indices);
    // Offsets of the chunk's channels from base.
    void ComputeChannelOffsets(uintptr_t base, uintptr_t offsets[6]) const;

    GfxDeviceGLES20& m_Device;
    // Chunks go to client memory (decided at construction), else to the rings.
    bool m_ChunksInClientMemory = false;
    // Per channel: where it starts in the committed chunk (a pointer into client memory or an
    // offset into the ring's buffer); 0 for absent channels.
    uintptr_t m_ChannelOffsets[6] = {};
    RenderMode m_RenderMode = kDrawIndexedTriangles;
    // Small and large ring of each kind; only without client memory for the streaming buffer.
    StreamBufferRing* m_VertexRings[2] = {};
    StreamBufferRing* m_IndexRings[2] = {};
    StreamBufferRing* m_ActiveVertexRing = nullptr;
    StreamBufferRing* m_ActiveIndexRing = nullptr;
    // The ring locked through LockSharedBufferGLES.
    StreamBufferRing* m_SharedLockRing = nullptr;
    uint16_t* m_QuadIndices = nullptr;
    unsigned m_QuadIndexBuffer = 0;
    uint8_t* m_ClientVertices = nullptr;
    uint32_t m_ClientVertexCapacity = 0;
    uint8_t* m_ClientIndices = nullptr;
    uint32_t m_ClientIndexCapacity = 0;
};
