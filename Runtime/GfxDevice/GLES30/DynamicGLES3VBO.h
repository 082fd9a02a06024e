#pragma once
// The OpenGL ES 3.0 device's streaming buffer. A chunk of under 1024 bytes of vertices (or of
// indices) is written into staging memory and drawn from client memory; a larger one is written
// into a mapped pooled buffer (or copied into one) and drawn from it. Pooled buffers go back to
// the pool once the chunk is drawn. Quad chunks of any size draw in pieces whose 16-bit indices
// cannot overflow. Main thread.

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Memory/LabelledNew.h"
#include "Runtime/GfxDevice/DynamicVBO.h"

class DataBufferGLES30;
class GfxDeviceGLES30;
struct VertexAttributeLayout;

class DynamicGLES3VBO : public DynamicVBO
{
  public:
    // The device's objects are allocated under its memory label.
    VORNA_LABELLED_NEW(MemoryLabel::GfxDevice)

    // Chunks of this many bytes or more live in pooled buffers.
    static constexpr uint32_t kPooledBytes = 1024;
    // Quads drawn by one draw call of a quad chunk (their indices stay below 65536).
    static constexpr uint32_t kQuadsPerDraw = 16380;

    explicit DynamicGLES3VBO(GfxDeviceGLES30& device) : m_Device(device) {}
    ~DynamicGLES3VBO() override;

    bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, RenderMode mode,
                  void** outVertices, void** outIndices) override;
    void ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices) override;
    void DrawChunk(const VertexChannelBindings& channels) override;
    void Recreate() override;

    // The pooled buffers of the committed chunk (null: client memory).
    const DataBufferGLES30* GetVertexBuffer() const { return m_VertexBuffer; }
    const DataBufferGLES30* GetIndexBuffer() const { return m_IndexBuffer; }

  private:
    // Gives the pooled buffers back and forgets the chunk.
    void ReleaseBuffers();
    // Maps a pooled buffer of the usage for writing (null when GL cannot).
    DataBufferGLES30* MapPooled(uint32_t bytes, int usage, void** out);
    void BuildLayout(const VertexChannelBindings& channels, uint32_t firstVertex,
                     VertexAttributeLayout& layout) const;
    void DrawQuads(const VertexChannelBindings& channels);

    GfxDeviceGLES30& m_Device;
    dynamic_array<uint8_t> m_VertexStaging{MemoryLabel::DynamicGeometry};
    dynamic_array<uint16_t> m_IndexStaging{MemoryLabel::DynamicGeometry};
    DataBufferGLES30* m_VertexBuffer = nullptr;
    DataBufferGLES30* m_IndexBuffer = nullptr;
    DataBufferGLES30* m_QuadIndexBuffer = nullptr;
    bool m_VerticesMapped = false;
    bool m_IndicesMapped = false;
};
