#pragma once

// The vertex store of a mesh: one block holding up to six channels (position, normal, colour,
// UV0, UV1, tangent; mask bit 1 << ShaderChannel) in up to four streams. Each stream
// interleaves its channels in a stride; streams follow each other in index order, each starting
// at a multiple of 16 bytes. Where a channel goes and in which format comes from two layout
// tables the mesh picks:
//
//   block   | stream 0: n x stride0 | pad to 16 | stream 1: n x stride1 | ... | 16 spare bytes
//
// The block is 32-byte aligned (label VertexData) with 16 spare bytes at the end, so vector
// kernels may read whole 16-byte groups past the last vertex. Main thread, or the loading
// thread for an object not yet integrated.

#include "Runtime/GfxDevice/VertexBufferTypes.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include <cstddef>
#include <cstdint>

// Channels per stream, stream 0 first.
struct VertexStreamsLayout
{
    uint32_t channelMasks[kMaxVertexStreams];
};

// Format (VertexChannelFormat) and dimension of every channel.
struct VertexChannelsLayout
{
    struct Channel
    {
        uint8_t format;
        uint8_t dimension;
    };
    Channel channels[kShaderChannelCount];
};

// All channels in stream 0.
extern const VertexStreamsLayout kVertexStreamsDefault;
// Position, normal and tangent in stream 0 (what skinning reads and writes), the rest in 1.
extern const VertexStreamsLayout kVertexStreamsSkinned;
extern const VertexChannelsLayout kVertexChannelsDefault;
extern const VertexChannelsLayout kVertexChannelsCompressed;
extern const VertexChannelsLayout kVertexChannelsCompressedAggressive;

// Bytes of one component: 4, 2, 4, 1 for the formats 0-3; 0 for anything else.
int GetVertexFormatSize(int format);

// A channel walked vertex by vertex: the address of the first vertex and the stream's stride.
template <class T> struct StrideIterator
{
    uint8_t* pointer = nullptr;
    int stride = 0;

    T& operator*() const { return *reinterpret_cast<T*>(pointer); }
    T* operator->() const { return reinterpret_cast<T*>(pointer); }
    T& operator[](size_t i) const { return *reinterpret_cast<T*>(pointer + i * (size_t)stride); }
    StrideIterator& operator++()
    {
        pointer += stride;
        return *this;
    }
    bool IsNull() const { return pointer == nullptr; }
    bool operator!=(const T* end) const { return reinterpret_cast<const T*>(pointer) != end; }
};

class BinaryReadSerializer;

class VertexData
{
  public:
    VertexData() = default;
    ~VertexData() { Deallocate(); }
    VertexData(const VertexData&) = delete;
    VertexData& operator=(const VertexData&) = delete;

    // Frees the block; the layout, count and mask stay.
    void Deallocate();
    // Recomputes every layout field for the mask and count; the block is left alone.
    void UpdateStreams(uint32_t channelMask, uint32_t vertexCount, const VertexStreamsLayout& streams,
                       const VertexChannelsLayout& channels);
    // Re-lays out and reallocates, keeping the data of the channels that stay (converting
    // half floats and bytes to floats where the format widens); new channels are left
    // uninitialised.
    void Resize(uint32_t vertexCount, uint32_t channelMask, const VertexStreamsLayout& streams,
                const VertexChannelsLayout& channels);
    void Swap(VertexData& other);
    // Copies the channels of the mask for vertexCount vertices between two laid-out blocks.
    static void CopyChannels(uint32_t vertexCount, uint32_t channelMask, const VertexData& source,
                             VertexData& destination);

    VertexStreamsLayout GetStreamsLayout() const;
    VertexChannelsLayout GetChannelsLayout() const;
    // False when a stream holds a channel outside the layout's mask for that stream.
    bool ConformsToStreamsLayout(const VertexStreamsLayout& layout) const;
    // False when a present channel's format or dimension differs from the layout's.
    bool ConformsToChannelsLayout(const VertexChannelsLayout& layout) const;

    // Null pointer (and stride 0) when the channel is absent or there is no block.
    template <class T> StrideIterator<T> MakeStrideIterator(int channel) const
    {
        StrideIterator<T> it;
        const ChannelInfo& info = m_Channels[channel];
        if (m_Data == nullptr || info.dimension == 0)
            return it;
        const StreamInfo& stream = m_Streams[info.stream];
        it.pointer = m_Data + stream.offset + info.offset;
        it.stride = stream.stride;
        return it;
    }
    template <class T> T* MakeEndIterator(int channel) const
    {
        StrideIterator<T> it = MakeStrideIterator<T>(channel);
        if (it.IsNull())
            return nullptr;
        return reinterpret_cast<T*>(it.pointer + (size_t)m_VertexCount * (size_t)it.stride);
    }

    bool HasChannel(int channel) const { return m_Channels[channel].dimension != 0; }
    const ChannelInfo& GetChannel(int channel) const { return m_Channels[channel]; }
    const ChannelInfo* GetChannels() const { return m_Channels; }
    const StreamInfo& GetStream(int stream) const { return m_Streams[stream]; }
    const StreamInfo* GetStreams() const { return m_Streams; }
    uint32_t GetChannelMask() const { return m_CurrentChannels; }
    uint32_t GetVertexCount() const { return m_VertexCount; }
    uint32_t GetVertexSize() const { return m_VertexSize; }
    uint32_t GetDataSize() const { return m_DataSize; }
    uint8_t* GetDataPtr() const { return m_Data; }

    // After a read: null when the record was usable, else why it was refused (the store is
    // then empty: no channels, no vertices, no block).
    const char* GetReadError() const { return m_ReadError; }

    static const char* GetTypeString() { return "VertexData"; }
    // Instantiated for the four serializers in VertexData.cpp.
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  private:
    void ReadFields(BinaryReadSerializer& transfer);
    void Allocate(uint32_t size);

    ChannelInfo m_Channels[kShaderChannelCount];
    StreamInfo m_Streams[kMaxVertexStreams];
    uint32_t m_VertexSize = 0;
    uint8_t* m_Data = nullptr;
    uint32_t m_CurrentChannels = 0;
    uint32_t m_VertexCount = 0;
    uint32_t m_DataSize = 0;
    const char* m_ReadError = nullptr;
};

// Channel by channel between two layouts for vertexCount vertices. Equal formats copy bytes;
// Float16 and Byte widen to Float (the extra destination components 0); any other pair logs
// "Unsupported conversion of vertex formats" and leaves that destination channel unwritten.
void CopyVertexChannels(uint32_t vertexCount, uint32_t channelMask, const ChannelInfo* sourceChannels,
                        const StreamInfo* sourceStreams, const uint8_t* source,
                        const ChannelInfo* destinationChannels, const StreamInfo* destinationStreams,
                        uint8_t* destination);

// IEEE binary16 to binary32, exactly (signed zeros, subnormals, infinities and NaNs kept).
float HalfToFloat(uint16_t half);
