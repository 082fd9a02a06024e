/*
 * Checks how vertex channels are laid out in one block of memory, converted between formats, read
 * back and serialised. A channel mask, a vertex count and two tables (streams and channels) decide
 * strides and offsets; Resize applies them and carries over the channels that stay. Most tests
 * fill channels with known numbers, change the layout or write a record, and compare what comes
 * back. Half-float conversion is checked on its own in both directions, and a damaged record must
 * leave the object empty with an error text.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Meshes/VertexChannelAccess.h"
#include "Runtime/Meshes/VertexData.h"
#include "tests/Meshes/MeshTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// One input to UpdateStreams and the complete layout it must produce. Stream offsets count bytes
// from the start of the block, while channel offsets count bytes from the start of a vertex inside
// the channel's own stream, so two channels in different streams may both have offset 0.
struct VertexLayoutCase
{
    const char* name;
    // One bit per channel: 0 position, 1 normal, 2 colour, 3 UV0, 4 UV1, 5 tangent. 0x0B is
    // therefore position, normal and UV0.
    uint32_t mask;
    uint32_t vertexCount;
    const VertexStreamsLayout* streams;
    const VertexChannelsLayout* channels;
    // Differs from the requested mask when that mask has bits for which the layout has no channel.
    uint32_t expectedMask;
    int strides[4];
    uint32_t streamOffsets[4];
    // The -1 also drives the HasChannel check, so an absent channel is tested for absence and its
    // offset is not compared.
    int channelOffsets[6]; // -1: absent
    // Includes the gap that aligns a later stream: 3 vertices of 40 bytes take 120, the next
    // stream starts at 128, and its 3 x 20 bytes end the block at 188.
    uint32_t dataSize;
};

// Writes `components` floats 0, 1, 2, ... + 100 x channel into every vertex of the channel.
void FillVertexDataChannel(VertexData& data, int channel, int components)
{
    // The vector holds tightly packed values, while the vertices in the block are interleaved;
    // WriteVertexChannel spreads them out by stride.
    std::vector<float> values(data.GetVertexCount() * components);
    // The counter runs on across vertices and does not restart for each one. For UV0 (channel 3,
    // two components) vertex 0 gets 300 and 301 and vertex 1 gets 302 and 303, so a value tells
    // its channel, vertex and component.
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = (float)i + 100.0f * channel;
    WriteVertexChannel(data, channel, components, values.data());
}
} // namespace

TEST(VertexData, LayoutsFollowTheStreamAndChannelTables)
{
    // With the default formats a full vertex is 12 + 12 + 4 + 8 + 8 + 16 = 60 bytes. The
    // compressed table keeps float positions but stores 8-byte normals and tangents and 4-byte
    // UVs, which gives 40. The skinned streams put position, normal and tangent in stream 0 and
    // colour and UVs in stream 1. Stream starts are aligned to 16 bytes: 10 x 24 = 240 needs no
    // gap, 3 x 40 = 120 does.
    const VertexLayoutCase cases[] = {
        {"position, normal, UV0; default; 10 vertices",
         0x0B,
         10,
         &kVertexStreamsDefault,
         &kVertexChannelsDefault,
         0x0B,
         {32, 0, 0, 0},
         {0, 0, 0, 0},
         {0, 12, -1, 24, -1, -1},
         320},
        {"the same, skinned streams",
         0x0B,
         10,
         &kVertexStreamsSkinned,
         &kVertexChannelsDefault,
         0x0B,
         {24, 8, 0, 0},
         {0, 240, 0, 0},
         {0, 12, -1, 0, -1, -1},
         320},
        {"every channel; default; 2 vertices",
         0x3F,
         2,
         &kVertexStreamsDefault,
         &kVertexChannelsDefault,
         0x3F,
         {60, 0, 0, 0},
         {0, 0, 0, 0},
         {0, 12, 24, 28, 36, 44},
         120},
        {"every channel; skinned; 3 vertices (stream 1 rounded up to 128)",
         0x3F,
         3,
         &kVertexStreamsSkinned,
         &kVertexChannelsDefault,
         0x3F,
         {40, 20, 0, 0},
         {0, 128, 0, 0},
         {0, 12, 0, 4, 12, 24},
         188},
        {"no channel",
         0,
         5,
         &kVertexStreamsDefault,
         &kVertexChannelsDefault,
         0,
         {0, 0, 0, 0},
         {0, 0, 0, 0},
         {-1, -1, -1, -1, -1, -1},
         0},
        {"mask bits above the layout are dropped",
         0xFF,
         1,
         &kVertexStreamsDefault,
         &kVertexChannelsDefault,
         0x3F,
         {60, 0, 0, 0},
         {0, 0, 0, 0},
         {0, 12, 24, 28, 36, 44},
         60},
        {"half floats",
         0x3F,
         1,
         &kVertexStreamsDefault,
         &kVertexChannelsCompressed,
         0x3F,
         {40, 0, 0, 0},
         {0, 0, 0, 0},
         {0, 12, 20, 24, 28, 32},
         40},
        {"bytes for normals and tangents",
         0x23,
         4,
         &kVertexStreamsDefault,
         &kVertexChannelsCompressedAggressive,
         0x23,
         {20, 0, 0, 0},
         {0, 0, 0, 0},
         {0, 12, -1, -1, -1, 16},
         80},
    };
    for (const VertexLayoutCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        VertexData data;
        // UpdateStreams is called without Resize, since this test looks at the computed layout and
        // touches no vertex bytes.
        data.UpdateStreams(row.mask, row.vertexCount, *row.streams, *row.channels);
        EXPECT_EQ(data.GetChannelMask(), row.expectedMask);
        EXPECT_EQ(data.GetDataSize(), row.dataSize);
        // The size of a whole vertex is the sum over the streams: in the skinned row with three
        // channels, 24 + 8 gives the same 32 bytes as the single default stream.
        uint32_t vertexSize = 0;
        for (int s = 0; s < 4; ++s)
        {
            EXPECT_EQ(data.GetStream(s).stride, row.strides[s]) << "stream " << s;
            EXPECT_EQ(data.GetStream(s).offset, row.streamOffsets[s]) << "stream " << s;
            vertexSize += row.strides[s];
        }
        EXPECT_EQ(data.GetVertexSize(), vertexSize);
        for (int c = 0; c < 6; ++c)
        {
            EXPECT_EQ(data.HasChannel(c), row.channelOffsets[c] >= 0) << "channel " << c;
            if (row.channelOffsets[c] >= 0)
            {
                EXPECT_EQ(data.GetChannel(c).offset, row.channelOffsets[c]) << "channel " << c;
            }
        }
        // A layout must conform to the tables it was built from, even with an empty mask or with
        // dropped mask bits.
        EXPECT_TRUE(data.ConformsToStreamsLayout(*row.streams));
        EXPECT_TRUE(data.ConformsToChannelsLayout(*row.channels));
    }
}

TEST(VertexData, ConformanceDetectsAnotherLayout)
{
    VertexData data;
    // 0x1F is each channel but the tangent, so both tables disagree with the alternatives: UVs and
    // colour change stream, and normals change from floats to halves.
    data.UpdateStreams(0x1F, 4, kVertexStreamsDefault, kVertexChannelsDefault);
    EXPECT_FALSE(data.ConformsToStreamsLayout(kVertexStreamsSkinned)); // UVs and colour sit in stream 0
    EXPECT_FALSE(data.ConformsToChannelsLayout(kVertexChannelsCompressed));
    // Conformance looks at the channels that are present. With positions alone the two stream
    // tables agree on stream 0, and the differences in the other channels do not count.
    VertexData positionsOnly;
    positionsOnly.UpdateStreams(0x01, 4, kVertexStreamsDefault, kVertexChannelsDefault);
    EXPECT_TRUE(positionsOnly.ConformsToStreamsLayout(kVertexStreamsSkinned));
    EXPECT_TRUE(
        positionsOnly.ConformsToChannelsLayout(kVertexChannelsCompressed)); // positions are floats in both
}

TEST(VertexData, ResizeKeepsTheChannelsThatStay)
{
    VertexData data;
    // 0x09 is position and UV0, a 20-byte vertex in one stream.
    data.Resize(3, 0x09, kVertexStreamsDefault, kVertexChannelsDefault);
    FillVertexDataChannel(data, kShaderChannelVertex, 3);
    FillVertexDataChannel(data, kShaderChannelTexCoord0, 2);

    // More vertices, same layout: the block grows in place, the data stays.
    data.Resize(5, 0x09, kVertexStreamsDefault, kVertexChannelsDefault);
    // Five vertices of three floats. The two added vertices hold no defined values yet, so the
    // loop below stops after the nine floats written for the first three.
    std::vector<float> positions(15);
    ASSERT_TRUE(ReadVertexChannel(data, kShaderChannelVertex, 3, positions.data()));
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(positions[i], (float)i);

    // Another layout (UV0 moves to stream 1, a normal joins): the staying channels are copied.
    data.Resize(4, 0x0B, kVertexStreamsSkinned, kVertexChannelsDefault);
    // Four vertices are read but six floats compared: vertex 3 came from the growing step and was
    // never written.
    std::vector<float> uv(8);
    ASSERT_TRUE(ReadVertexChannel(data, kShaderChannelTexCoord0, 2, uv.data()));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(uv[i], (float)i + 300.0f);
    // The vector was sized for five vertices, so reading the remaining four fits.
    ASSERT_TRUE(ReadVertexChannel(data, kShaderChannelVertex, 3, positions.data()));
    for (int i = 0; i < 9; ++i) // the three vertices written before growing
        EXPECT_EQ(positions[i], (float)i);

    // An empty mask still allocates the spare bytes.
    VertexData empty;
    // A data size of 0 together with a non-null pointer is the valid empty state. A refused record
    // differs from it by leaving a null pointer.
    empty.Resize(0, 0, kVertexStreamsDefault, kVertexChannelsDefault);
    EXPECT_NE(empty.GetDataPtr(), nullptr);
    EXPECT_EQ(empty.GetDataSize(), 0u);
}

TEST(VertexData, RangeAndListedReadsTakeOnlyTheirVerticesInEitherFormat)
{
    const VertexChannelsLayout* layouts[] = {&kVertexChannelsDefault, &kVertexChannelsCompressed};
    // The values are sums of few powers of two, so storing them as halves loses nothing and the
    // same exact comparisons serve both formats.
    const float uvs[8] = {0.5f, 0.25f, 1.0f, 2.0f, -3.0f, 0.125f, 4.0f, 8.0f}; // exact as halves
    for (const VertexChannelsLayout* layout : layouts)
    {
        SCOPED_TRACE(layout == &kVertexChannelsDefault ? "floats" : "half floats");
        VertexData data;
        data.Resize(4, 0x09, kVertexStreamsDefault, *layout);
        ASSERT_TRUE(WriteVertexChannel(data, kShaderChannelTexCoord0, 2, uvs));
        // The 9s mark output that has not been written; no UV in the table has that value.
        float one[2] = {9, 9};
        // The numbers are first vertex, vertex count and components per vertex: vertex 1 alone
        // yields its pair (1, 2).
        ASSERT_TRUE(ReadVertexChannelRange(data, kShaderChannelTexCoord0, 1, 1, 2, one));
        EXPECT_EQ(one[0], 1.0f);
        EXPECT_EQ(one[1], 2.0f);
        // A range past the end is cut there; the rest of the output is not written.
        float tail[6] = {9, 9, 9, 9, 9, 9};
        // Vertices 2, 3 and 4 are asked for and the block has 0 to 3, so two pairs arrive and the
        // last pair keeps its 9s.
        ASSERT_TRUE(ReadVertexChannelRange(data, kShaderChannelTexCoord0, 2, 3, 2, tail));
        EXPECT_EQ(std::vector<float>(tail, tail + 6), std::vector<float>({-3.0f, 0.125f, 4.0f, 8.0f, 9, 9}));
        float none[2] = {9, 9};
        // A start equal to the vertex count is an empty range and succeeds without writing.
        // Failure is kept for a channel that is absent, as the next check shows.
        EXPECT_TRUE(ReadVertexChannelRange(data, kShaderChannelTexCoord0, 4, 1, 2, none));
        EXPECT_EQ(none[0], 9.0f);
        EXPECT_FALSE(ReadVertexChannelRange(data, kShaderChannelTexCoord1, 0, 1, 2, none));
        // Listed vertices in their order; one past the end reads 0, and so does a component the
        // channel lacks.
        const uint32_t corners[3] = {3, 0, 4};
        float listed[6] = {9, 9, 9, 9, 9, 9};
        ASSERT_TRUE(ReadVertexChannelAt(data, kShaderChannelTexCoord0, corners, 3, 2, listed));
        EXPECT_EQ(std::vector<float>(listed, listed + 6),
                  std::vector<float>({4.0f, 8.0f, 0.5f, 0.25f, 0, 0}));
        float wide[6] = {9, 9, 9, 9, 9, 9};
        // Three components from a two-component channel: each vertex still takes three output
        // floats, (4, 8, 0) and then (0.5, 0.25, 0).
        ASSERT_TRUE(ReadVertexChannelAt(data, kShaderChannelTexCoord0, corners, 2, 3, wide));
        EXPECT_EQ(std::vector<float>(wide, wide + 6), std::vector<float>({4.0f, 8.0f, 0, 0.5f, 0.25f, 0}));
        EXPECT_FALSE(ReadVertexChannelAt(data, kShaderChannelTexCoord1, corners, 1, 2, listed));
    }
}

TEST(VertexData, HalfFloatsWidenExactly)
{
    struct HalfCase
    {
        uint16_t half;
        float expected;
        // Kept apart from the expected value because -0.0f == 0.0f holds, so equality alone would
        // accept a lost sign on zero.
        bool negative;
    };
    // The rows sit on the borders of the format: both zeros, the largest finite value 65504, the
    // smallest and largest subnormals (1 and 1023 times 2^-24), the smallest normal number 2^-14,
    // and both infinities.
    const HalfCase cases[] = {
        {0x0000, 0.0f, false},
        {0x8000, -0.0f, true},
        {0x3C00, 1.0f, false},
        {0xC000, -2.0f, true},
        {0x7BFF, 65504.0f, false},
        {0x0001, std::ldexp(1.0f, -24), false},
        {0x03FF, std::ldexp(1023.0f, -24), false},
        {0x0400, std::ldexp(1.0f, -14), false},
        {0x7C00, INFINITY, false},
        {0xFC00, -INFINITY, true},
    };
    for (const HalfCase& row : cases)
    {
        SCOPED_TRACE(row.half);
        const float value = HalfToFloat(row.half);
        EXPECT_EQ(value, row.expected);
        EXPECT_EQ(std::signbit(value), row.negative);
    }
    // All exponent bits set with a non-zero fraction means NaN. These stand outside the table
    // because NaN compares unequal even to itself.
    EXPECT_TRUE(std::isnan(HalfToFloat(0x7E00)));
    EXPECT_TRUE(std::isnan(HalfToFloat(0xFC01)));

    // And back, rounded to nearest even.
    const struct
    {
        float value;
        uint16_t half;
    } back[] = {{1.0f, 0x3C00},
                {-2.0f, 0xC000},
                {65504.0f, 0x7BFF},
                {65520.0f, 0x7C00}, // rounds up to infinity
                {std::ldexp(1.0f, -24), 0x0001},
                {std::ldexp(1.0f, -25), 0x0000}, // halfway to 0x0001: to even
                {std::ldexp(3.0f, -25), 0x0002},
                {1.0f + std::ldexp(1.0f, -11), 0x3C00}}; // halfway: to even
    for (const auto& row : back)
    {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(FloatToHalf(row.value), row.half);
    }
}

TEST(VertexData, CompressedChannelsWidenToFloats)
{
    VertexData data;
    data.Resize(2, 0x23, kVertexStreamsDefault, kVertexChannelsCompressed);
    // Normals: four halves (1, -2, 0.5, 7); tangents (0.25, 0, -1, 1).
    StrideIterator<uint16_t> normal = data.MakeStrideIterator<uint16_t>(kShaderChannelNormal);
    StrideIterator<uint16_t> tangent = data.MakeStrideIterator<uint16_t>(kShaderChannelTangent);
    const uint16_t normalHalves[4] = {0x3C00, 0xC000, 0x3800, 0x4700};
    const uint16_t tangentHalves[4] = {0x3400, 0x0000, 0xBC00, 0x3C00};
    for (int v = 0; v < 2; ++v)
    {
        // Eight bytes are the four halves of one vertex, written raw so that the widening is
        // tested without the float-to-half path.
        std::memcpy(&normal[v], normalHalves, 8);
        std::memcpy(&tangent[v], tangentHalves, 8);
    }
    // The same mask with the float table forces a conversion. The stride grows from 28 to 40
    // bytes, so new iterators are made below and the old ones must not be used.
    data.Resize(2, 0x23, kVertexStreamsDefault, kVertexChannelsDefault);
    EXPECT_EQ(data.GetChannel(kShaderChannelNormal).format, kChannelFormatFloat);
    EXPECT_EQ(data.GetChannel(kShaderChannelNormal).dimension, 3); // the fourth half is dropped
    StrideIterator<Vector3f> normals = data.MakeStrideIterator<Vector3f>(kShaderChannelNormal);
    StrideIterator<Vector4f> tangents = data.MakeStrideIterator<Vector4f>(kShaderChannelTangent);
    for (int v = 0; v < 2; ++v)
    {
        EXPECT_EQ(normals[v], Vector3f(1.0f, -2.0f, 0.5f));
        EXPECT_EQ(tangents[v].x, 0.25f);
        EXPECT_EQ(tangents[v].z, -1.0f);
        EXPECT_EQ(tangents[v].w, 1.0f);
    }

    // Bytes map 0..255 onto -1..1.
    VertexData bytes;
    bytes.Resize(1, 0x03, kVertexStreamsDefault, kVertexChannelsCompressedAggressive);
    uint8_t* raw = &bytes.MakeStrideIterator<uint8_t>(kShaderChannelNormal)[0];
    // The two ends of the byte range must come out exact. 51 / 255 is 0.2, which maps to about
    // -0.6 and is compared with a tolerance for rounding.
    raw[0] = 0;
    raw[1] = 255;
    raw[2] = 51;
    bytes.Resize(1, 0x03, kVertexStreamsDefault, kVertexChannelsDefault);
    const Vector3f widened = bytes.MakeStrideIterator<Vector3f>(kShaderChannelNormal)[0];
    EXPECT_EQ(widened.x, -1.0f);
    EXPECT_EQ(widened.y, 1.0f);
    EXPECT_FLOAT_EQ(widened.z, 51 / 255.0f * 2.0f - 1.0f);
}

TEST(VertexData, NarrowingAFormatIsRefusedPerChannel)
{
    VertexData data;
    data.Resize(2, 0x03, kVertexStreamsDefault, kVertexChannelsDefault);
    FillVertexDataChannel(data, kShaderChannelVertex, 3);
    // Created just before the narrowing Resize, so the message found is the one from that call.
    LogCapture log;
    // Going from float to half is not supported, so the normals are refused. Positions are floats
    // in both tables and need no conversion, and one refused channel must not stop the others.
    data.Resize(2, 0x03, kVertexStreamsDefault, kVertexChannelsCompressed);
    EXPECT_TRUE(log.Contains("Unsupported conversion of vertex formats"));
    // The positions still came across.
    std::vector<float> positions(6);
    ReadVertexChannel(data, kShaderChannelVertex, 3, positions.data());
    // The last of the six position floats: z of vertex 1.
    EXPECT_EQ(positions[5], 5.0f);
}

TEST(VertexData, AbsentChannelsGiveNullIterators)
{
    VertexData data;
    data.Resize(4, 0x01, kVertexStreamsDefault, kVertexChannelsDefault);
    EXPECT_TRUE(data.MakeStrideIterator<Vector3f>(kShaderChannelNormal).IsNull());
    EXPECT_EQ(data.MakeEndIterator<Vector3f>(kShaderChannelNormal), nullptr);
    StrideIterator<Vector3f> begin = data.MakeStrideIterator<Vector3f>(kShaderChannelVertex);
    // The end is a plain pointer one stride past the last vertex. The loop tests for inequality,
    // so it stops only if stepping by the stride lands exactly on that address.
    const Vector3f* end = data.MakeEndIterator<Vector3f>(kShaderChannelVertex);
    int visited = 0;
    for (; begin != end; ++begin)
        ++visited;
    EXPECT_EQ(visited, 4);
}

TEST(VertexData, RecordsRoundTrip)
{
    VertexData data;
    // 0x2F leaves out UV1. Stream 0 is 40 bytes per vertex and stream 1 is 12, so the block is 128
    // + 36 = 164 bytes with the alignment gap included.
    data.Resize(3, 0x2F, kVertexStreamsSkinned, kVertexChannelsDefault);
    FillVertexDataChannel(data, kShaderChannelVertex, 3);
    FillVertexDataChannel(data, kShaderChannelTangent, 4);
    dynamic_array<uint8_t> bytes = WriteMeshRecord(data);
    // Mask, count, 6 channels, 4 streams (12 bytes each, serialized order), size and block.
    EXPECT_EQ(bytes.size(),
              4 + 4 + (4 + 24) + (4 + 48) + 4 + data.GetDataSize() + (4 - data.GetDataSize() % 4) % 4);
    uint32_t firstStrideByte;
    // Skips mask, vertex count, the channel table with its count, the stream count, and the mask
    // and offset of stream 0. The stride is a single byte, hence the 0xFF in the check.
    std::memcpy(&firstStrideByte, bytes.data() + 4 + 4 + 28 + 4 + 8, 4);
    EXPECT_EQ(firstStrideByte & 0xFF, 40u); // stream 0 stride right after its mask and offset

    VertexData read;
    ASSERT_TRUE(ReadMeshRecord(bytes, read));
    EXPECT_EQ(read.GetReadError(), nullptr);
    EXPECT_EQ(read.GetChannelMask(), 0x2Fu);
    EXPECT_EQ(read.GetStream(1).offset, data.GetStream(1).offset);
    ASSERT_EQ(read.GetDataSize(), data.GetDataSize());
    // Compares the block as it stands, including the alignment gap and the channels this test
    // never filled, since a record stores raw bytes.
    EXPECT_EQ(std::memcmp(read.GetDataPtr(), data.GetDataPtr(), data.GetDataSize()), 0);
}

TEST(VertexData, CorruptRecordsAreRefused)
{
    // Each row damages one field of a valid 2-vertex record (position and normal, stream 0).
    struct CorruptCase
    {
        const char* name;
        size_t offset; // byte to overwrite
        uint32_t value;
        // The exact text is compared, so a row also proves which check fired. A count of 70000
        // would exceed the stored bytes as well, yet the limit on the count has to be the one
        // reported.
        const char* error;
    };
    // Offsets: mask 0, count 4, channel count 8, channels 12.., stream count 36, stream 0 at 40.
    const CorruptCase cases[] = {
        {"vertex count above 65535", 4, 70000, "the vertex count is above 65535"},
        {"stream names channel 7", 40, 0x83, "a stream names an unknown channel"},
        {"normal format 9", 12 + 4 + 2, 9, "a channel has an unknown format"},
        {"normal dimension 5", 12 + 4 + 3, 5, "a channel has a dimension outside 1 to 4"},
        {"more vertices than bytes", 4, 3, "the vertex bytes are fewer than the layout needs"},
    };
    VertexData data;
    data.Resize(2, 0x03, kVertexStreamsDefault, kVertexChannelsDefault);
    FillVertexDataChannel(data, kShaderChannelVertex, 3);
    const dynamic_array<uint8_t> valid = WriteMeshRecord(data);
    for (const CorruptCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        dynamic_array<uint8_t> bytes = valid;
        // The vertex count and the stream masks are four-byte fields. The channel entries are
        // packed bytes, where a four-byte write would also damage the neighbouring fields.
        if (row.offset >= 40 || row.offset == 4)
            std::memcpy(bytes.data() + row.offset, &row.value, 4);
        else
            bytes[row.offset] = (uint8_t)row.value;
        VertexData read;
        EXPECT_TRUE(ReadMeshRecord(bytes, read)); // the bytes are still consumed
        ASSERT_NE(read.GetReadError(), nullptr);
        EXPECT_STREQ(read.GetReadError(), row.error);
        // A refused record must not leave half-read state: mask, count and pointer are back to
        // nothing.
        EXPECT_EQ(read.GetChannelMask(), 0u);
        EXPECT_EQ(read.GetVertexCount(), 0u);
        EXPECT_EQ(read.GetDataPtr(), nullptr);
    }

    // A channel in two streams.
    dynamic_array<uint8_t> twice = valid;
    const uint32_t normalBit = 0x02;
    // Stream 0 already holds bits 0 and 1, so giving stream 1 the normal's bit claims that channel
    // twice.
    std::memcpy(twice.data() + 40 + 12, &normalBit, 4); // stream 1's mask
    VertexData read;
    ReadMeshRecord(twice, read);
    EXPECT_STREQ(read.GetReadError(), "a channel is in two streams");

    // Stored bytes beyond the layout are kept (the stored count wins).
    VertexData larger;
    larger.Resize(2, 0x03, kVertexStreamsDefault, kVertexChannelsDefault);
    dynamic_array<uint8_t> bytes = WriteMeshRecord(larger);
    uint32_t one = 1;
    // Lowers the vertex count from 2 to 1 while 48 bytes stay stored. One vertex needs 24, so the
    // record is accepted and the surplus remains part of the data size.
    std::memcpy(bytes.data() + 4, &one, 4);
    VertexData kept;
    EXPECT_TRUE(ReadMeshRecord(bytes, kept));
    EXPECT_EQ(kept.GetReadError(), nullptr);
    EXPECT_EQ(kept.GetVertexCount(), 1u);
    EXPECT_EQ(kept.GetDataSize(), 48u);
}

TEST(VertexData, AWiderChannelOfTheSameFormatCopiesOnlyWhatFits)
{
    // A read record may give normals four floats; the default layout has room for three.
    VertexChannelsLayout wide = kVertexChannelsDefault;
    wide.channels[kShaderChannelNormal] = {kChannelFormatFloat, 4};
    VertexData data;
    data.Resize(2, 0x0B, kVertexStreamsDefault, wide);
    // Eight running values from 100: vertex 0 gets 100 to 103 and vertex 1 gets 104 to 107.
    FillVertexDataChannel(data, kShaderChannelNormal, 4);
    FillVertexDataChannel(data, kShaderChannelTexCoord0, 2);
    // The normal shrinks from 16 to 12 bytes. Copying the source width would put the fourth float
    // over the first UV float of the same vertex, which is why the UVs are checked too.
    data.Resize(2, 0x0B, kVertexStreamsDefault, kVertexChannelsDefault);
    std::vector<float> normals(6), uv(4);
    ReadVertexChannel(data, kShaderChannelNormal, 3, normals.data());
    ReadVertexChannel(data, kShaderChannelTexCoord0, 2, uv.data());
    EXPECT_EQ(normals[3], 104.0f); // vertex 1 starts at its fifth float
    EXPECT_EQ(uv[0], 300.0f);      // the neighbouring channel is intact
    EXPECT_EQ(uv[3], 303.0f);
}
