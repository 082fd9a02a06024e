#pragma once
// A vertex buffer of the OpenGL ES 3.0 device. Every stream has its own pooled GL buffer (three
// in rotation, so a stream rewritten while the GPU may still read it gets the next one) and a CPU
// copy; the indices are copied too (context loss and quads need them). Up to eight vertex
// array objects are kept per buffer, one per combination of current stream buffers and channel
// bindings; the ninth combination draws without one. Stream 0 can receive transform-feedback
// skinning output. Buffers never delete GL names: they give them back to the pool. Main thread.

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Memory/LabelledNew.h"
#include "Runtime/GfxDevice/GLES30/VertexAttributeLayoutGLES30.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

class DataBufferGLES30;
class GfxDeviceGLES30;

class GLES3VBO : public VBO
{
  public:
    // The device's objects are allocated under its memory label.
    VORNA_LABELLED_NEW(MemoryLabel::GfxDevice)

    static constexpr int kVertexArrayCacheSize = 8;

    explicit GLES3VBO(GfxDeviceGLES30& device);
    ~GLES3VBO() override;

    void UpdateVertexData(const VertexBufferData& buffer) override;
    void UpdateIndexData(const IndexBufferData& buffer) override;
    void DrawVBO(const VertexChannelBindings& channels, uint32_t firstIndexByte, uint32_t indexCount,
                 GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount) override;
    void DrawCustomIndexed(const VertexChannelBindings& channels, const uint16_t* indices,
                           uint32_t indexCount, GfxPrimitiveType topology, uint32_t vertexRangeBegin,
                           uint32_t vertexRangeEnd, uint32_t drawVertexCount) override;
    void Recreate() override;
    bool MapVertexStream(VertexStreamMapping& out, uint32_t stream) override;
    void UnmapVertexStream(uint32_t stream) override;
    bool IsVertexBufferLost() const override { return false; }
    bool IsUsingSourceIndices() const override { return true; }
    int GetRuntimeMemorySize() const override;
    virtual void Cleanup();

    // The GL buffer stream 0 is to receive skinned vertices into this frame: a transform-feedback
    // buffer that the GPU is not reading.
    unsigned GetTransformFeedbackTarget();

    // For tests and the skinning: the current buffer of a stream (null when none).
    const DataBufferGLES30* GetStreamBuffer(int stream) const;
    int GetStreamBufferIndex(int stream) const { return m_StreamBuffers[stream].current; }
    const DataBufferGLES30* GetIndexBuffer() const { return m_IndexBuffer; }
    uint32_t GetVertexCount() const { return m_VertexCount; }
    // Cache entries holding a vertex array.
    int GetCachedVertexArrayCount() const;

  private:
    struct StreamBuffers
    {
        uint32_t channelMask = 0;
        uint32_t stride = 0;
        int current = 0;
        DataBufferGLES30* buffers[3] = {};
        dynamic_array<uint8_t> cpuCopy{MemoryLabel::VertexData};
        uint32_t Bytes(uint32_t vertexCount) const { return stride * vertexCount; }
    };
    struct CachedVertexArray
    {
        uint32_t key = ~0u;
        VertexChannelBindings bindings;
        VertexAttributeLayout layout;
        unsigned array = 0;
    };

    void Draw(const VertexChannelBindings& channels, const DataBufferGLES30* indexBuffer,
              GfxPrimitiveType topology, uint32_t count, uint32_t indexOffset, uint32_t statsVertexCount);
    // Null when the layout must be applied without a vertex array object.
    const CachedVertexArray* FindOrCreateVertexArray(const VertexChannelBindings& channels);
    void BuildLayout(const VertexChannelBindings& channels, VertexAttributeLayout& layout) const;
    uint32_t GetVertexArrayKey() const;
    void ClearVertexArrayCache();
    void ReleaseStreamBuffers();
    // A buffer that the stream's slot held goes back to the pool for another: vertex arrays
    // naming the old one must not be drawn again.
    void ReplaceStreamBuffer(StreamBuffers& stream, int slot, DataBufferGLES30* buffer);
    int GetStreamUsage(int stream) const;
    // The indices in a pooled buffer made for this one draw.
    DataBufferGLES30* MakeTemporaryIndexBuffer(const uint16_t* indices, uint32_t count);

    GfxDeviceGLES30& m_Device;
    StreamBuffers m_StreamBuffers[kMaxVertexStreams];
    ChannelInfo m_Channels[6];
    uint32_t m_VertexCount = 0;
    dynamic_array<uint16_t> m_IndexCopy{MemoryLabel::VertexData};
    DataBufferGLES30* m_IndexBuffer = nullptr;
    CachedVertexArray m_VaoCache[kVertexArrayCacheSize];
    int m_VaoCacheNext = 0;
};
