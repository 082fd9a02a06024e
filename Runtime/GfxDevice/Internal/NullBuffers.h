/*
 * Declares a mesh buffer and a streaming buffer that hold their contents in dynamic arrays, so
 * code that fills and draws them runs without a GPU. Both keep a reference to the device and
 * report draws through it, so the device has to outlive them.
 */
#pragma once

// The null device's buffers: a VBO that keeps its data in CPU memory and a streaming buffer of
// CPU chunks. Their draws draw nothing; they report each draw to the device.

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/VBO.h"

class GfxDeviceNull;

class NullVBO : public BufferedVBO
{
  public:
    explicit NullVBO(GfxDeviceNull& device) : m_Device(device) {}

    void UpdateVertexData(const VertexBufferData& buffer) override;
    void UpdateIndexData(const IndexBufferData& buffer) override;
    void DrawVBO(const VertexChannelBindings& channels, uint32_t firstIndexByte, uint32_t indexCount,
                 GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount) override;
    void DrawCustomIndexed(const VertexChannelBindings& channels, const uint16_t* indices,
                           uint32_t indexCount, GfxPrimitiveType topology, uint32_t vertexRangeBegin,
                           uint32_t vertexRangeEnd, uint32_t drawVertexCount) override;
    // The lost flag is raised by MarkBuffersLost and lowered by UpdateVertexData; uploading
    // indices alone does not clear it.
    bool IsVertexBufferLost() const override { return m_Lost; }
    void MarkBuffersLost() override { m_Lost = true; }
    int GetRuntimeMemorySize() const override
    {
        // The base class's figure is taken first, then two bytes are added for each index held.
        return BufferedVBO::GetRuntimeMemorySize() + (int)(m_Indices.size() * sizeof(uint16_t));
    }
    const dynamic_array<uint16_t>& GetIndices() const { return m_Indices; }

  private:
    GfxDeviceNull& m_Device;
    dynamic_array<uint16_t> m_Indices{MemoryLabel::VertexData};
    bool m_Lost = false;
};

class NullDynamicVBO : public DynamicVBO
{
  public:
    // The largest chunk: what 16-bit indices can address.
    static constexpr uint32_t kMaxChunkVertices = 65536;
    // Room for six indices per vertex of the largest chunk, 393216 in all.
    static constexpr uint32_t kMaxChunkIndices = 65536 * 6;

    explicit NullDynamicVBO(GfxDeviceNull& device) : m_Device(device) {}

    bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, RenderMode mode,
                  void** outVertices, void** outIndices) override;
    void ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices) override;
    void DrawChunk(const VertexChannelBindings& channels) override;

    // This pointer and the one below may change at the next GetChunk, which resizes both arrays.
    const uint8_t* GetChunkVertices() const { return m_Vertices.data(); }
    const uint16_t* GetChunkIndices() const { return m_Indices.data(); }

  private:
    GfxDeviceNull& m_Device;
    dynamic_array<uint8_t> m_Vertices{MemoryLabel::DynamicGeometry};
    dynamic_array<uint16_t> m_Indices{MemoryLabel::DynamicGeometry};
};
