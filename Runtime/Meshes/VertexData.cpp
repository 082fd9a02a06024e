/*
 * Lays out, allocates, resizes, copies and serializes the one block that holds a mesh's vertices.
 * UpdateStreams is the centre: from a channel mask, a vertex count and two layout tables it
 * derives the channel and stream records and the byte count, but leaves the block alone. Whoever
 * changes the layout must then bring the block in step, as Resize does by saving the old records,
 * laying out again and copying through CopyVertexChannels. Reading rebuilds the layout from the
 * stored masks and formats, and a refused record leaves an empty store with an error text.
 */
#include "Runtime/Meshes/VertexData.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Serialize/BinaryReadSerializer.h"
#include "Runtime/Serialize/BinaryWriteSerializer.h"
#include "Runtime/Serialize/ReferenceRemapSerializer.h"
#include "Runtime/Serialize/TypeTreeGenerator.h"

#include <cstring>
#include <utility>
#include <vector>

const VertexStreamsLayout kVertexStreamsDefault = {{0x3F, 0, 0, 0}};
// 0x23 is bits 0, 1 and 5, and 0x1C is bits 2 to 4, so no channel is in both streams. With the
// default formats and all channels present the strides are 12 + 12 + 16 = 40 and 4 + 8 + 8 = 20
// bytes.
const VertexStreamsLayout kVertexStreamsSkinned = {{0x23, 0x1C, 0, 0}};
// A Color channel has dimension 1 because its single component is the whole 4-byte colour. A
// vertex with all channels takes 12 + 12 + 4 + 8 + 8 + 16 = 60 bytes.
const VertexChannelsLayout kVertexChannelsDefault = {{{kChannelFormatFloat, 3},
                                                      {kChannelFormatFloat, 3},
                                                      {kChannelFormatColor, 1},
                                                      {kChannelFormatFloat, 2},
                                                      {kChannelFormatFloat, 2},
                                                      {kChannelFormatFloat, 4}}};
// A full vertex takes 12 + 8 + 4 + 4 + 4 + 8 = 40 bytes. The normal has four halves, not three:
// three would take 6 bytes and put the channels behind it off a 4-byte boundary.
const VertexChannelsLayout kVertexChannelsCompressed = {{{kChannelFormatFloat, 3},
                                                         {kChannelFormatFloat16, 4},
                                                         {kChannelFormatColor, 1},
                                                         {kChannelFormatFloat16, 2},
                                                         {kChannelFormatFloat16, 2},
                                                         {kChannelFormatFloat16, 4}}};
// A full vertex takes 32 bytes. CopyVertexChannels can widen these formats to Float but not narrow
// Float to them, so a Resize from the default table to this one does not carry normals, UVs or
// tangents over.
const VertexChannelsLayout kVertexChannelsCompressedAggressive = {{{kChannelFormatFloat, 3},
                                                                   {kChannelFormatByte, 4},
                                                                   {kChannelFormatColor, 1},
                                                                   {kChannelFormatFloat16, 2},
                                                                   {kChannelFormatFloat16, 2},
                                                                   {kChannelFormatByte, 4}}};

namespace
{
constexpr uint32_t kVertexDataAllChannels = (1u << kShaderChannelCount) - 1;
constexpr uint32_t kVertexDataMaxVertices = 65535;
constexpr int kVertexDataAlignment = 32;
// Added to each allocation but not counted in m_DataSize, so these bytes never reach a file.
constexpr uint32_t kVertexDataSpareBytes = 16;

// The serialized forms of the two records (StreamInfo's field order differs from memory).
struct VertexDataChannelRecord
{
    uint8_t stream = 0, offset = 0, format = 0, dimension = 0;

    static const char* GetTypeString() { return "ChannelInfo"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(stream, "stream");
        transfer.Transfer(offset, "offset");
        transfer.Transfer(format, "format");
        transfer.Transfer(dimension, "dimension");
    }
};

// Field order here is the stored order: stride and dividerOp come before frequency, while
// StreamInfo has frequency first. Both are filled by position, so a copy between them has to
// reorder the values.
struct VertexDataStreamRecord
{
    uint32_t channelMask = 0, offset = 0;
    uint8_t stride = 0, dividerOp = 0;
    uint16_t frequency = 0;

    static const char* GetTypeString() { return "StreamInfo"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(channelMask, "channelMask");
        transfer.Transfer(offset, "offset");
        transfer.Transfer(stride, "stride");
        transfer.Transfer(dividerOp, "dividerOp");
        transfer.Transfer(frequency, "frequency");
    }
};

// The next multiple of 16, or the value itself when it is one: 120 gives 128, and 128 stays 128.
uint32_t RoundUpTo16(uint32_t value)
{
    return (value + 15u) & ~15u;
}

// Why a read record cannot describe a usable layout; null when it can.
const char* CheckReadVertexLayout(const ChannelInfo* channels, const StreamInfo* streams,
                                  uint32_t vertexCount)
{
    // With this limit and strides of at most 6 x 4 x 4 = 96 bytes (six channels of four floats),
    // the sizes UpdateStreams computes stay far below the 32-bit range.
    if (vertexCount > kVertexDataMaxVertices)
        return "the vertex count is above 65535";
    uint32_t seen = 0;
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        if ((streams[s].channelMask & ~kVertexDataAllChannels) != 0)
            return "a stream names an unknown channel";
        // A channel has a single ChannelInfo, so it can have one place only. Named by two streams,
        // it would take room in both and be found in the later one.
        if ((streams[s].channelMask & seen) != 0)
            return "a channel is in two streams";
        seen |= streams[s].channelMask;
    }
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        // The record of a channel that no stream names is not checked, because UpdateStreams
        // resets it.
        if ((seen & (1u << c)) == 0)
            continue;
        // A format of size 0 would add nothing to the stride, and the channel would share its
        // bytes with the next one.
        if (GetVertexFormatSize(channels[c].format) == 0)
            return "a channel has an unknown format";
        if (channels[c].dimension == 0 || channels[c].dimension > 4)
            return "a channel has a dimension outside 1 to 4";
    }
    return nullptr;
}
} // namespace

// The 0 for an unknown format is what CheckReadVertexLayout tests, so a new format needs its size
// here before records that use it can be read.
int GetVertexFormatSize(int format)
{
    switch (format)
    {
    case kChannelFormatFloat:
        return 4;
    case kChannelFormatFloat16:
        return 2;
    case kChannelFormatColor:
        return 4;
    case kChannelFormatByte:
        return 1;
    default:
        return 0;
    }
}

float HalfToFloat(uint16_t half)
{
    // The sign moves from bit 15 to bit 31. Exponents are rebased by 127 - 15 = 112 and the 10
    // mantissa bits move up by 13 to fill the top of the 23: 0x3C00 has exponent 15, which becomes
    // 127, so the result is 1.0.
    const uint32_t sign = uint32_t(half & 0x8000u) << 16;
    uint32_t exponent = (half >> 10) & 0x1Fu;
    uint32_t mantissa = half & 0x3FFu;
    uint32_t bits;
    if (exponent == 0)
    {
        if (mantissa == 0)
            bits = sign;
        else
        {
            // A subnormal half is a normal float: shift the mantissa up to its leading one.
            int e = 1;
            // Each shift halves the exponent's weight to keep the value. For 0x0001 it takes ten
            // shifts, e ends at -9 and the float exponent is 103, which is 2^-24, the smallest
            // half. The leading one is then masked off because a normal float implies it.
            while ((mantissa & 0x400u) == 0)
            {
                mantissa <<= 1;
                --e;
            }
            mantissa &= 0x3FFu;
            bits = sign | (uint32_t(e + 112) << 23) | (mantissa << 13);
        }
    }
    else if (exponent == 31)
        bits = sign | 0x7F800000u | (mantissa << 13);
    else
        bits = sign | ((exponent + 112) << 23) | (mantissa << 13);
    float value;
    // The bits are copied, not read through a cast pointer, which the aliasing rules of C++
    // forbid.
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// The pointer is cleared so that the destructor does not free the block a second time, and because
// a null m_Data is how the other methods tell that there is no block. m_DataSize keeps its value.
void VertexData::Deallocate()
{
    FreeWithLabel(m_Data, MemoryLabel::VertexData);
    m_Data = nullptr;
}

// Overwrites m_Data without freeing it, so the caller must have released or saved the old pointer.
// m_DataSize is the caller's to set as well.
void VertexData::Allocate(uint32_t size)
{
    // Zeroed: the padding between streams is written to files too, and must not vary.
    m_Data = (uint8_t*)AllocateWithLabel(size + kVertexDataSpareBytes, kVertexDataAlignment,
                                         MemoryLabel::VertexData);
    std::memset(m_Data, 0, size + kVertexDataSpareBytes);
}

// With the skinned streams, the default formats, all channels and 3 vertices, stream 0 takes 3 x
// 40 = 120 bytes, stream 1 starts at 128 and takes 60, and m_DataSize is 188. Channels are packed
// in ascending index within a stream. A requested channel that no stream of the layout names is
// dropped from the mask.
void VertexData::UpdateStreams(uint32_t channelMask, uint32_t vertexCount, const VertexStreamsLayout& streams,
                               const VertexChannelsLayout& channels)
{
    m_CurrentChannels = 0;
    m_VertexCount = vertexCount;
    m_VertexSize = 0;
    uint32_t running = 0;
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        StreamInfo& stream = m_Streams[s];
        // A fresh record also puts frequency and dividerOp back to their defaults, as nothing
        // below sets them.
        stream = StreamInfo();
        stream.channelMask = channelMask & streams.channelMasks[s];
        // An empty stream takes no room and no alignment step, and its offset and stride stay at
        // their defaults.
        if (stream.channelMask == 0)
            continue;
        m_CurrentChannels |= stream.channelMask;
        uint32_t stride = 0;
        for (int c = 0; c < kShaderChannelCount; ++c)
        {
            if ((stream.channelMask & (1u << c)) == 0)
                continue;
            const VertexChannelsLayout::Channel& layout = channels.channels[c];
            m_Channels[c] = ChannelInfo{(uint8_t)s, (uint8_t)stride, layout.format, layout.dimension};
            stride += (uint32_t)GetVertexFormatSize(layout.format) * layout.dimension;
        }
        // The stride and the channel offsets are stored in 8 bits, so a larger stride would be
        // cut.
        Assert(stride <= 255);
        stream.stride = (uint8_t)stride;
        // Rounding comes before a stream, not after it, so no padding is counted behind the last
        // one.
        running = RoundUpTo16(running);
        stream.offset = running;
        m_VertexSize += stride;
        running += vertexCount * stride;
    }
    // Absent channels must end with dimension 0, since HasChannel and the stride iterators test
    // that and not the mask.
    for (int c = 0; c < kShaderChannelCount; ++c)
        if ((m_CurrentChannels & (1u << c)) == 0)
            m_Channels[c] = ChannelInfo();
    m_DataSize = running;
}

void VertexData::Resize(uint32_t vertexCount, uint32_t channelMask, const VertexStreamsLayout& streams,
                        const VertexChannelsLayout& channels)
{
    // UpdateStreams overwrites the records in place, and the old ones are needed afterwards to
    // find the data in the old block.
    ChannelInfo oldChannels[kShaderChannelCount];
    StreamInfo oldStreams[kMaxVertexStreams];
    std::memcpy(oldChannels, m_Channels, sizeof(oldChannels));
    std::memcpy(oldStreams, m_Streams, sizeof(oldStreams));
    const uint32_t oldMask = m_CurrentChannels;
    const uint32_t oldCount = m_VertexCount;
    const uint32_t oldDataSize = m_DataSize;
    uint8_t* oldData = m_Data;

    UpdateStreams(channelMask, vertexCount, streams, channels);

    // Stream offsets are part of the comparison. With a single stream the offset is 0 for any
    // count, so a change of count alone takes the short way; with two, a new count usually moves
    // the second stream and forces a copy.
    const bool sameLayout = std::memcmp(oldChannels, m_Channels, sizeof(oldChannels)) == 0 &&
                            std::memcmp(oldStreams, m_Streams, sizeof(oldStreams)) == 0;
    if (oldData != nullptr && sameLayout)
    {
        const uint32_t oldEnd = std::min(oldDataSize, m_DataSize);
        m_Data = (uint8_t*)ReallocateWithLabel(oldData, m_DataSize + kVertexDataSpareBytes,
                                               kVertexDataAlignment, MemoryLabel::VertexData);
        // Clears the new vertices when the block grew. When it shrank, this clears the spare
        // bytes, which held vertex data until now.
        if (m_DataSize + kVertexDataSpareBytes > oldEnd)
            std::memset(m_Data + oldEnd, 0, m_DataSize + kVertexDataSpareBytes - oldEnd);
        return;
    }
    // The new block starts zeroed, so new channels and added vertices read as zero bytes.
    Allocate(m_DataSize);
    if (oldData != nullptr)
    {
        // The old block has to outlive this copy. Only channels present before and after are
        // copied, for the smaller of the two counts.
        CopyVertexChannels(std::min(oldCount, vertexCount), oldMask & m_CurrentChannels, oldChannels,
                           oldStreams, oldData, m_Channels, m_Streams, m_Data);
        FreeWithLabel(oldData, MemoryLabel::VertexData);
    }
}

// Exchanges ownership of the blocks without copying them. Layout, counts and pointer must move
// together, since a block can be read only through its own records.
void VertexData::Swap(VertexData& other)
{
    std::swap(m_Channels, other.m_Channels);
    std::swap(m_Streams, other.m_Streams);
    std::swap(m_VertexSize, other.m_VertexSize);
    std::swap(m_Data, other.m_Data);
    std::swap(m_CurrentChannels, other.m_CurrentChannels);
    std::swap(m_VertexCount, other.m_VertexCount);
    std::swap(m_DataSize, other.m_DataSize);
    std::swap(m_ReadError, other.m_ReadError);
}

// Neither block is resized or checked: both must exist, hold at least vertexCount vertices and
// have the channels of the mask.
void VertexData::CopyChannels(uint32_t vertexCount, uint32_t channelMask, const VertexData& source,
                              VertexData& destination)
{
    CopyVertexChannels(vertexCount, channelMask, source.m_Channels, source.m_Streams, source.m_Data,
                       destination.m_Channels, destination.m_Streams, destination.m_Data);
}

VertexStreamsLayout VertexData::GetStreamsLayout() const
{
    VertexStreamsLayout layout;
    for (int s = 0; s < kMaxVertexStreams; ++s)
        layout.channelMasks[s] = m_Streams[s].channelMask;
    return layout;
}

// Absent channels come out with dimension 0. Passing this layout to UpdateStreams with a mask that
// adds a channel would therefore give that channel no bytes.
VertexChannelsLayout VertexData::GetChannelsLayout() const
{
    VertexChannelsLayout layout;
    for (int c = 0; c < kShaderChannelCount; ++c)
        layout.channels[c] = VertexChannelsLayout::Channel{m_Channels[c].format, m_Channels[c].dimension};
    return layout;
}

// A subset test, so missing channels do not matter. A stream 0 mask of 0x03 conforms to the
// default and the skinned layout; 0x07 fails the skinned one, as bit 2 is outside 0x23.
bool VertexData::ConformsToStreamsLayout(const VertexStreamsLayout& layout) const
{
    for (int s = 0; s < kMaxVertexStreams; ++s)
        if ((m_Streams[s].channelMask & ~layout.channelMasks[s]) != 0)
            return false;
    return true;
}

bool VertexData::ConformsToChannelsLayout(const VertexChannelsLayout& layout) const
{
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        if (m_Channels[c].dimension == 0)
            continue;
        if (m_Channels[c].format != layout.channels[c].format ||
            m_Channels[c].dimension != layout.channels[c].dimension)
            return false;
    }
    return true;
}

void CopyVertexChannels(uint32_t vertexCount, uint32_t channelMask, const ChannelInfo* sourceChannels,
                        const StreamInfo* sourceStreams, const uint8_t* source,
                        const ChannelInfo* destinationChannels, const StreamInfo* destinationStreams,
                        uint8_t* destination)
{
    // The shift ends the loop once no higher bit of the mask is left.
    for (int c = 0; c < kShaderChannelCount && (channelMask >> c) != 0; ++c)
    {
        if ((channelMask & (1u << c)) == 0)
            continue;
        const ChannelInfo& from = sourceChannels[c];
        const ChannelInfo& to = destinationChannels[c];
        const uint32_t fromStride = sourceStreams[from.stream].stride;
        const uint32_t toStride = destinationStreams[to.stream].stride;
        const uint8_t* in = source + sourceStreams[from.stream].offset + from.offset;
        uint8_t* out = destination + destinationStreams[to.stream].offset + to.offset;
        const int common = std::min(from.dimension, to.dimension);
        if (from.format == to.format)
        {
            // Only the components both have: a read layout may give a channel more of them
            // than the destination has room for.
            const size_t size = (size_t)GetVertexFormatSize(from.format);
            // From 2 floats to 3 this copies 8 bytes and clears 4; from 4 to 3 it copies 12 and
            // clears none.
            const size_t bytes = size * common;
            for (uint32_t v = 0; v < vertexCount; ++v)
            {
                std::memcpy(out + v * toStride, in + v * fromStride, bytes);
                std::memset(out + v * toStride + bytes, 0, size * to.dimension - bytes);
            }
        }
        else if (to.format == kChannelFormatFloat && from.format == kChannelFormatFloat16)
        {
            for (uint32_t v = 0; v < vertexCount; ++v)
            {
                const uint8_t* halves = in + v * fromStride;
                float* floats = reinterpret_cast<float*>(out + v * toStride);
                // Runs over the destination's components: a four-half normal going to three floats
                // loses its fourth, and components the source lacks become 0.
                for (int i = 0; i < to.dimension; ++i)
                {
                    uint16_t half = 0;
                    if (i < common)
                        std::memcpy(&half, halves + i * 2, sizeof(half));
                    floats[i] = i < common ? HalfToFloat(half) : 0.0f;
                }
            }
        }
        else if (to.format == kChannelFormatFloat && from.format == kChannelFormatByte)
        {
            // Maps 0 to -1 and 255 to 1. No byte gives exactly 0: 127 and 128 land just below and
            // just above it.
            for (uint32_t v = 0; v < vertexCount; ++v)
            {
                const uint8_t* bytes = in + v * fromStride;
                float* floats = reinterpret_cast<float*>(out + v * toStride);
                for (int i = 0; i < to.dimension; ++i)
                    floats[i] = i < common ? bytes[i] / 255.0f * 2.0f - 1.0f : 0.0f;
            }
        }
        else
        {
            // Logged once per channel, not per vertex. After a Resize such a channel holds zeros,
            // because the new block was cleared.
            ErrorString("Unsupported conversion of vertex formats");
        }
    }
}

// The fields must be read in the order SerializeFields writes them. The steps are: read the
// records, check them, rebuild the layout, then compare the stored byte count with what that
// layout needs.
void VertexData::ReadFields(BinaryReadSerializer& transfer)
{
    m_ReadError = nullptr;
    transfer.Transfer(m_CurrentChannels, "m_CurrentChannels");
    transfer.Transfer(m_VertexCount, "m_VertexCount");
    std::vector<VertexDataChannelRecord> channels;
    transfer.Transfer(channels, "m_Channels");
    if (channels.size() == kShaderChannelCount)
        for (int c = 0; c < kShaderChannelCount; ++c)
            m_Channels[c] = ChannelInfo{channels[c].stream, channels[c].offset, channels[c].format,
                                        channels[c].dimension};
    std::vector<VertexDataStreamRecord> streams;
    transfer.Transfer(streams, "m_Streams");
    // A list of any other length leaves the streams empty, which selects the default layout below.
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        m_Streams[s] = StreamInfo();
        if (streams.size() == kMaxVertexStreams)
            m_Streams[s] = StreamInfo{streams[s].channelMask, streams[s].offset, streams[s].frequency,
                                      streams[s].stride, streams[s].dividerOp};
    }

    uint32_t anyStream = 0;
    for (int s = 0; s < kMaxVertexStreams; ++s)
        anyStream |= m_Streams[s].channelMask;
    if (anyStream != 0)
        m_ReadError = CheckReadVertexLayout(m_Channels, m_Streams, m_VertexCount);
    else if (m_VertexCount > kVertexDataMaxVertices)
        m_ReadError = "the vertex count is above 65535";
    if (m_ReadError == nullptr)
    {
        // Offsets and strides are computed anew from the masks, formats and dimensions, so the
        // stored ones have no effect. The two getters return copies, which lets UpdateStreams
        // overwrite the records they came from. The stream masks also replace the stored
        // m_CurrentChannels.
        if (anyStream != 0)
            UpdateStreams(anyStream, m_VertexCount, GetStreamsLayout(), GetChannelsLayout());
        else
            UpdateStreams(m_CurrentChannels, m_VertexCount, kVertexStreamsDefault, kVertexChannelsDefault);
    }

    uint32_t size = 0;
    transfer.TransferTypeless(&size, "m_DataSize");
    Deallocate();
    // More bytes than needed are accepted. A count of 0 passes only for a layout that needs none.
    if (m_ReadError == nullptr && size < m_DataSize)
        m_ReadError = "the vertex bytes are fewer than the layout needs";
    if (m_ReadError != nullptr)
    {
        // The bytes are still requested, without a destination, because they are part of the
        // record. The block is already freed here, so laying out with mask 0 and count 0 completes
        // the empty state.
        transfer.TransferTypelessData(size, nullptr);
        const char* error = m_ReadError;
        UpdateStreams(0, 0, kVertexStreamsDefault, kVertexChannelsDefault);
        m_ReadError = error;
        return;
    }
    // The stored count wins over the computed one.
    m_DataSize = size;
    // A count of 0 still allocates the spare bytes, so an accepted record without vertices has a
    // block.
    Allocate(size);
    transfer.TransferTypelessData(size, m_Data);
}

template <class TransferFunction> void VertexData::SerializeFields(TransferFunction& transfer)
{
    if constexpr (TransferFunction::kIsReading)
        ReadFields(transfer);
    else if constexpr (TransferFunction::kIsRemapping)
        return; // no references
    else
    {
        transfer.Transfer(m_CurrentChannels, "m_CurrentChannels");
        transfer.Transfer(m_VertexCount, "m_VertexCount");
        std::vector<VertexDataChannelRecord> channels;
        std::vector<VertexDataStreamRecord> streams;
        // When the serializer does not write, the two lists stay empty and pass through Transfer
        // for their names and types alone.
        if constexpr (TransferFunction::kIsWriting)
        {
            for (const ChannelInfo& c : m_Channels)
                channels.push_back(VertexDataChannelRecord{c.stream, c.offset, c.format, c.dimension});
            for (const StreamInfo& s : m_Streams)
                streams.push_back(
                    VertexDataStreamRecord{s.channelMask, s.offset, s.stride, s.dividerOp, s.frequency});
        }
        transfer.Transfer(channels, "m_Channels");
        transfer.Transfer(streams, "m_Streams");
        // A block already handed to the device and freed is written as no bytes.
        uint32_t size = m_Data != nullptr ? m_DataSize : 0;
        transfer.TransferTypeless(&size, "m_DataSize");
        transfer.TransferTypelessData(size, m_Data);
    }
}

// The template's body is in this file, so each serializer that uses it needs an instantiation
// here.
template void VertexData::SerializeFields<BinaryWriteSerializer>(BinaryWriteSerializer&);
template void VertexData::SerializeFields<BinaryReadSerializer>(BinaryReadSerializer&);
template void VertexData::SerializeFields<ReferenceRemapSerializer>(ReferenceRemapSerializer&);
template void VertexData::SerializeFields<TypeTreeGenerator>(TypeTreeGenerator&);
