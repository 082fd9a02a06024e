#pragma once

// Vertex and index formats that cross the buffer interface, and the fixed vertex layout of the
// streaming buffer's chunks.

#include <cstdint>

constexpr int kMaxVertexStreams = 4;

enum VertexChannelFormat : uint8_t
{
    kChannelFormatFloat = 0,
    kChannelFormatFloat16 = 1,
    kChannelFormatColor = 2, // unsigned bytes, normalised
    kChannelFormatByte = 3,
};

struct ChannelInfo
{
    uint8_t stream = 0;
    uint8_t offset = 0;
    uint8_t format = 0;
    uint8_t dimension = 0; // 0: the channel is absent
    bool IsValid() const { return dimension != 0; }
};
static_assert(sizeof(ChannelInfo) == 4);

struct StreamInfo
{
    uint32_t channelMask = 0; // 0: the stream holds nothing
    uint32_t offset = 0;      // of the stream's first vertex in the vertex data
    uint16_t frequency = 0;
    uint8_t stride = 0;
    uint8_t dividerOp = 0;
};
static_assert(sizeof(StreamInfo) == 12);

// What UpdateVertexData reads during the call. Stream s occupies vertexCount x stride bytes at
// buffer + its offset; a null buffer asks for storage without filling it.
struct VertexBufferData
{
    ChannelInfo channels[6];
    StreamInfo streams[kMaxVertexStreams];
    const uint8_t* buffer = nullptr;
    uint32_t bufferSize = 0;
    uint32_t vertexCount = 0;
    // The owner's name for the present bytes of this buffer and of the indices drawn with it: it
    // changes with every change to either. 0: unknown, so no copy made from them is reused.
    uint64_t contentVersion = 0;
};
static_assert(sizeof(VertexBufferData) == 96);

// What UpdateIndexData reads: 16-bit indices and the topologies of the sub-meshes (bit t).
struct IndexBufferData
{
    const uint16_t* indices = nullptr;
    uint32_t count = 0;
    uint32_t topologyMask = 0;
};

struct VertexStreamMapping
{
    void* buffer = nullptr;
    uint32_t channelMask = 0;
    uint32_t stride = 0;
    uint32_t vertexCount = 0;
};

enum VertexStreamMode : uint8_t
{
    kStreamModeStatic = 0,
    kStreamModeMapped = 1,
    kStreamModeDynamic = 2,
};

// The streaming layout: one interleaved stream, the channels of the mask in channel order, with
// sizes 12, 12, 4, 8, 8, 16 bytes, formats float except the packed colour, dimensions 3, 3, 1,
// 2, 2, 4.
int GetDynamicChannelSize(int channel);
int GetDynamicChannelFormat(int channel);
int GetDynamicChannelDimension(int channel);
// Sum of the sizes of the channels 0-5 in the mask.
int GetDynamicVertexStride(uint32_t channelMask);
// Byte offset of channel c in a vertex of that mask.
int GetDynamicChannelOffset(uint32_t channelMask, int channel);

// For each quad (a, b, c, d) writes a, b, c, a, c, d; converts min(dstBytes / 12, quadCount)
// quads and returns how many.
int ConvertQuadsToTriangles(uint16_t* dst, int dstBytes, const uint16_t* quads, int quadCount);
