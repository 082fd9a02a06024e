#pragma once
// A vertex buffer of the OpenGL ES 2.0 device. The vertices go to a GL buffer (three in rotation
// when some stream is dynamic, one step per mapping) unless they are small and dynamic and the
// GPU draws such data from client memory; small dynamic indices likewise stay with the owner.
// The buffer keeps its own copy of the indices: quads are converted from it and a new context
// is filled from it after the owner has freed its own. Main thread.

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Memory/LabelledNew.h"
#include "Runtime/GfxDevice/VBO.h"

#include <cstdint>

class GfxDeviceGLES20;

class GLES2VBO : public BufferedVBO
{
  public:
    VORNA_LABELLED_NEW(MemoryLabel::GfxDevice)

    // Dynamic vertex or index data of at most this many bytes is drawn from client memory.
    static constexpr uint32_t kClientMemoryLimit = 1024;

    explicit GLES2VBO(GfxDeviceGLES20& device);
    ~GLES2VBO() override;

    void UpdateVertexData(const VertexBufferData& buffer) override;
    void UpdateIndexData(const IndexBufferData& buffer) override;
    void DrawVBO(const VertexChannelBindings& channels, uint32_t firstIndexByte, uint32_t indexCount,
                 GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount) override;
    void DrawCustomIndexed(const VertexChannelBindings& channels, const uint16_t* indices,
                           uint32_t indexCount, GfxPrimitiveType topology, uint32_t vertexRangeBegin,
                           uint32_t vertexRangeEnd, uint32_t drawVertexCount) override;
    bool MapVertexStream(VertexStreamMapping& out, uint32_t stream) override;
    void UnmapVertexStream(uint32_t stream) override;
    bool IsVertexBufferLost() const override;
    bool IsIndexBufferLost() const override { return m_IndexBufferName == 0 && m_IndicesInBuffer; }
    bool IsUsingSourceVertices() const override;
    bool IsUsingSourceIndices() const override { return m_IndexBufferName == 0; }
    int GetRuntimeMemorySize() const override { return 0; }
    void MarkBuffersLost() override;
    void Recreate() override;
    virtual void Cleanup();

    void BufferVertexData(bool sizeGrew);
    void BufferIndexData();

    // For tests.
    unsigned GetVertexBufferName(int copy) const { return m_VertexBufferNames[copy]; }
    int GetCurrentVertexBuffer() const { return m_CurrentVertexBuffer; }
    unsigned GetIndexBufferName() const { return m_IndexBufferName; }
    bool AreVerticesInBuffer() const { return m_VerticesInBuffer != 0; }
    bool AreIndicesInBuffer() const { return m_IndicesInBuffer != 0; }

  private:
    // Hands one draw to the device: the current vertex buffer (or the CPU copy) and the indices
    // (a pointer, or an offset into indexBuffer).
    void Draw(const VertexChannelBindings& channels, unsigned indexBuffer, const uint16_t* indices,
              uint32_t indexCount, GfxPrimitiveType topology, uint32_t vertexCount);
    // Draws the quads of quadIndices as triangles.
    void DrawQuads(const VertexChannelBindings& channels, const uint16_t* quadIndices, uint32_t quadCount,
                   uint32_t vertexCount);
    // The vertices can be drawn: in a GL buffer that exists, or in the CPU copy.
    bool CanDrawVertices() const;
    void DeleteVertexBufferName(int copy);
    void DeleteIndexBufferName();

    GfxDeviceGLES20& m_Device;
    const uint16_t* m_SourceIndices = nullptr;
    uint32_t m_IndexCount = 0;
    unsigned m_VertexBufferNames[3] = {};
    int m_CurrentVertexBuffer = 0;
    unsigned m_IndexBufferName = 0;
    uint32_t m_IndexBufferSize = 0;
    // The buffer's own copy of the indices last given.
    dynamic_array<uint16_t> m_DrawIndices{MemoryLabel::VertexData};
    unsigned m_VertexUsage;
    unsigned m_IndexUsage;
    uint8_t m_VerticesInBuffer = 0;
    uint8_t m_IndicesInBuffer = 0;
    uint8_t m_MappedWhole = 0;
};
