#pragma once
// Vertex buffers of the OpenGL ES 2.0 device. GLES2VBO keeps a CPU copy of its vertices and its
// own copy of the indices (owners may free theirs once the buffer is filled) and draws from GL
// buffers. DynamicGLES2VBO streams one chunk at a time from client memory; quad chunks of any
// size draw in pieces whose 16-bit indices cannot overflow. Main thread.

#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/VBO.h"

#include <cstdint>
#include <vector>

class GfxDeviceGLES20;

class GLES2VBO : public BufferedVBO
{
  public:
    explicit GLES2VBO(GfxDeviceGLES20& device);
    ~GLES2VBO() override;

    void UpdateVertexData(const VertexBufferData& buffer) override;
    void UpdateIndexData(const IndexBufferData& buffer) override;
    void DrawVBO(const VertexChannelBindings& channels, uint32_t firstIndexByte, uint32_t indexCount,
                 GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount) override;
    void DrawCustomIndexed(const VertexChannelBindings& channels, const uint16_t* indices,
                           uint32_t indexCount, GfxPrimitiveType topology, uint32_t vertexRangeBegin,
                           uint32_t vertexRangeEnd, uint32_t drawVertexCount) override;
    void UnmapVertexStream(uint32_t stream) override;
    bool IsVertexBufferLost() const override { return m_Lost; }
    bool IsUsingSourceIndices() const override { return false; }
    void MarkBuffersLost() override;
    void Recreate() override;

  private:
    void BufferVertexData();
    void BufferIndexData();
    void Draw(const VertexChannelBindings& channels, unsigned indexBuffer, const uint16_t* indices,
              uint32_t indexCount, GfxPrimitiveType topology, uint32_t vertexCount);

    GfxDeviceGLES20& m_Device;
    unsigned m_VertexBuffer = 0;
    unsigned m_IndexBuffer = 0;
    std::vector<uint16_t> m_Indices;
    std::vector<uint16_t> m_QuadScratch;
    bool m_Lost = false;
};

class DynamicGLES2VBO : public DynamicVBO
{
  public:
    explicit DynamicGLES2VBO(GfxDeviceGLES20& device) : m_Device(device) {}

    bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, RenderMode mode,
                  void** outVertices, void** outIndices) override;
    void ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices) override;
    void DrawChunk(const VertexChannelBindings& channels) override;
    // Client arrays: the caller's bytes are drawn where they lie, with no copy.
    void DrawFromMemory(const VertexChannelBindings& channels, uint32_t channelMask, RenderMode mode,
                        const void* vertices, uint32_t vertexCount, const uint16_t* indices,
                        uint32_t indexCount) override;

    // Quads drawn by one draw call of a quad chunk.
    static constexpr uint32_t kQuadsPerDraw = 16380;

  private:
    void DrawVertices(const VertexChannelBindings& channels, const uint8_t* vertices,
                      const uint16_t* indices);

    GfxDeviceGLES20& m_Device;
    std::vector<uint8_t> m_Vertices;
    std::vector<uint16_t> m_Indices;
    std::vector<uint16_t> m_Generated;
};
