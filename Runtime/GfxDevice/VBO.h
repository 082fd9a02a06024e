#pragma once

// A device buffer of one mesh's vertices (up to four interleaved streams) and 16-bit indices. Its
// owner fills it (UpdateVertexData, UpdateIndexData) and draws index ranges of it, one sub-mesh
// per draw. Made by GfxDevice::CreateVBO, which links it into the device's buffer list, and
// destroyed by GfxDevice::DeleteVBO. Main thread only.
//
// Owner protocol: optional SetVertexStreamMode / SetIndicesDynamic; UpdateVertexData;
// UpdateIndexData; draws. On IsUsingSourceVertices false the owner may free its copy and call
// UnloadSourceVertices; on IsUsingSourceIndices false it may free its indices.

#include "Runtime/Core/Containers/ListElement.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/VertexBufferTypes.h"

class VertexChannelBindings;

class VBO : public ListElement
{
  public:
    VBO() = default;
    // Unlinks it from the device list.
    virtual ~VBO();

    virtual void UpdateVertexData(const VertexBufferData& buffer) = 0;
    virtual void UpdateIndexData(const IndexBufferData& buffer) = 0;
    // indexCount indices from byte firstIndexByte of the index data; firstVertex and vertexCount
    // serve the statistics.
    virtual void DrawVBO(const VertexChannelBindings& channels, uint32_t firstIndexByte, uint32_t indexCount,
                         GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount) = 0;
    // The buffer's vertices with the caller's indices (static batching).
    virtual void DrawCustomIndexed(const VertexChannelBindings& channels, const uint16_t* indices,
                                   uint32_t indexCount, GfxPrimitiveType topology, uint32_t vertexRangeBegin,
                                   uint32_t vertexRangeEnd, uint32_t drawVertexCount) = 0;
    // New GPU objects from the retained data, after the context was replaced.
    virtual void Recreate() {}
    // A writable pointer to all vertices of one stream; false when it cannot be mapped.
    virtual bool MapVertexStream(VertexStreamMapping& out, uint32_t stream) = 0;
    virtual void UnmapVertexStream(uint32_t stream) = 0;
    virtual bool IsVertexStreamMapped(uint32_t stream) const
    {
        return stream < kMaxVertexStreams && m_StreamMapped[stream] != 0;
    }
    virtual bool IsVertexBufferLost() const = 0;
    virtual bool IsIndexBufferLost() const { return false; }
    virtual bool IsUsingSourceVertices() const { return false; }
    virtual bool IsUsingSourceIndices() const { return false; }
    virtual void UnloadSourceVertices() {}
    virtual void SetRefillHint(bool) {}
    // Takes effect at the next UpdateVertexData.
    virtual void SetVertexStreamMode(uint32_t stream, VertexStreamMode mode)
    {
        if (stream < kMaxVertexStreams)
            m_StreamModes[stream] = mode;
    }
    // Takes effect at the next UpdateIndexData.
    virtual void SetIndicesDynamic(bool dynamic) { m_IndicesDynamic = dynamic; }
    virtual int GetRuntimeMemorySize() const = 0;
    // The context is gone: forget the GPU names and report the data lost.
    virtual void MarkBuffersLost() {}
    virtual void UseAsStreamOutput() {}

    // Some stream has this mode and holds channels.
    bool HasStreamWithMode(VertexStreamMode mode) const;
    VertexStreamMode GetVertexStreamMode(uint32_t stream) const
    {
        return (VertexStreamMode)m_StreamModes[stream];
    }
    bool AreIndicesDynamic() const { return m_IndicesDynamic; }
    const StreamInfo& GetStream(int stream) const { return m_Streams[stream]; }

  protected:
    StreamInfo m_Streams[kMaxVertexStreams];
    uint8_t m_StreamModes[kMaxVertexStreams] = {};
    uint8_t m_StreamMapped[kMaxVertexStreams] = {};
    bool m_IndicesDynamic = false;
};

// A VBO that keeps a CPU copy of its vertex data (32-byte aligned, label VertexData), laid out
// stream after stream, each rounded up to 16 bytes, plus 16 trailing bytes.
class BufferedVBO : public VBO
{
  public:
    ~BufferedVBO() override;

    bool MapVertexStream(VertexStreamMapping& out, uint32_t stream) override;
    void UnmapVertexStream(uint32_t stream) override;
    void UnloadSourceVertices() override { UnbufferVertexData(); }
    int GetRuntimeMemorySize() const override { return (int)m_Capacity; }

    void CopyVertexData(const VertexBufferData& buffer);
    void UnbufferVertexData();
    // Per channel: its address in the copy and its stream's stride; null and 0 when absent.
    void GetChannelDataAndStrides(void* data[6], uint32_t strides[6]) const;
    void GetChannelOffsetsAndStrides(uint32_t offsets[6], uint32_t strides[6]) const;

    const uint8_t* GetCPUCopy() const { return m_CPUCopy; }
    uint32_t GetDataSize() const { return m_DataSize; }
    uint32_t GetVertexCount() const { return m_VertexCount; }
    const StreamInfo& GetBufferedStream(int stream) const { return m_BufferedStreams[stream]; }
    const ChannelInfo& GetChannel(int channel) const { return m_Channels[channel]; }

  protected:
    ChannelInfo m_Channels[6];
    StreamInfo m_BufferedStreams[kMaxVertexStreams];
    uint8_t* m_CPUCopy = nullptr;
    uint32_t m_DataSize = 0;
    uint32_t m_VertexCount = 0;
    uint32_t m_Capacity = 0;
};

// Copies vertexCount x stride bytes of one stream of the source; nothing for a null source.
void CopyVertexStream(const VertexBufferData& source, void* destination, uint32_t stream);
