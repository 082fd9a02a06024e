#include "Runtime/Meshes/PackedBitVector.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

TEST(PackedBitVector, BitsRunLeastSignificantFirstAcrossBytes)
{
    const uint32_t values[] = {5, 2, 7, 1};
    PackedBitVectorInt packed;
    packed.PackInts(values, 4);
    EXPECT_EQ(packed.m_BitSize, 3);
    EXPECT_EQ(packed.m_NumItems, 4u);
    // Values 5, 2, 7, 1 least significant bit first: byte 0 = 0b11'010'101, byte 1 = 0b0000'0'011.
    EXPECT_THAT(std::vector<uint8_t>(packed.m_Data.begin(), packed.m_Data.end()),
                ::testing::ElementsAre(0xD5, 0x03));
    uint32_t back[4];
    packed.UnpackInts(back);
    EXPECT_THAT(back, ::testing::ElementsAre(5, 2, 7, 1));
}

TEST(PackedBitVector, IntegerWidthsFollowTheLargestValue)
{
    struct WidthCase
    {
        const char* name;
        std::vector<uint32_t> values;
        int width;
        size_t bytes;
    };
    const WidthCase cases[] = {
        {"largest index 1000", {0, 1000, 3}, 10, 4},
        {"all zero", {0, 0, 0}, 0, 0},
        {"empty", {}, 0, 0},
        {"2^31 and above", {0x80000000u, 1}, 32, 8},
        {"one", {1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 2},
    };
    for (const WidthCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        PackedBitVectorInt packed;
        packed.PackInts(row.values.data(), (int)row.values.size());
        EXPECT_EQ(packed.m_BitSize, row.width);
        EXPECT_EQ(packed.m_Data.size(), row.bytes);
        std::vector<uint32_t> back(row.values.size());
        packed.UnpackInts(back.data());
        EXPECT_EQ(back, row.values);
        // 16-bit outputs keep the low bits.
        std::vector<uint16_t> low(row.values.size());
        packed.UnpackInts(low.data());
        for (size_t i = 0; i < low.size(); ++i)
            EXPECT_EQ(low[i], (uint16_t)row.values[i]);
    }
}

TEST(PackedBitVector, FloatsQuantiseByTruncation)
{
    const float values[] = {10.0f, 10.999f, 11.0f};
    PackedBitVectorFloat packed;
    packed.PackFloats(values, 1, 4, 3, 8, false);
    EXPECT_EQ(packed.m_Start, 10.0f);
    EXPECT_EQ(packed.m_Range, 1.0f);
    // 0.999 above the start at width 8 is 254, not 255.
    EXPECT_EQ(packed.m_Data[1], 254);
    EXPECT_EQ(packed.m_Data[2], 255);
    float back[3];
    packed.UnpackFloats(back, 1, 4, 0, -1);
    EXPECT_EQ(back[0], 10.0f);
    EXPECT_FLOAT_EQ(back[1], 10.0f + 254.0f / 255.0f);
    EXPECT_EQ(back[2], 11.0f);
}

TEST(PackedBitVector, UVWidthsAdjustToTheRange)
{
    struct AdjustCase
    {
        const char* name;
        std::vector<float> values;
        int requested;
        int width;
    };
    const AdjustCase cases[] = {
        {"range 0.5 at 16", {0.0f, 0.5f}, 16, 15},
        {"range 3 at 16", {-1.0f, 2.0f}, 16, 18},
        {"range 1 at 16", {0.0f, 1.0f}, 16, 16},
        {"constant keeps the width", {0.25f, 0.25f}, 16, 16},
        {"a tiny range stays at least 1 bit", {0.0f, 1e-9f}, 8, 1},
        {"a huge range stays at most 32 bits", {-1e20f, 1e20f}, 16, 32},
    };
    for (const AdjustCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        PackedBitVectorFloat packed;
        packed.PackFloats(row.values.data(), 1, 4, (int)row.values.size(), row.requested, true);
        EXPECT_EQ(packed.m_BitSize, row.width);
    }
}

TEST(PackedBitVector, DegenerateFloatInputsStayDefined)
{
    // Constant values: range 0, every value decodes to the start.
    const float constant[] = {3.5f, 3.5f, 3.5f};
    PackedBitVectorFloat packed;
    packed.PackFloats(constant, 1, 4, 3, 10, false);
    EXPECT_EQ(packed.m_Range, 0.0f);
    float back[3] = {};
    packed.UnpackFloats(back, 1, 4, 0, -1);
    EXPECT_THAT(back, ::testing::Each(3.5f));

    // Empty input: count 0, range -inf, start +inf (and no width adjustment of -inf).
    PackedBitVectorFloat empty;
    empty.PackFloats(nullptr, 2, 8, 0, 16, true);
    EXPECT_EQ(empty.m_NumItems, 0u);
    EXPECT_EQ(empty.m_Range, -std::numeric_limits<float>::infinity());
    EXPECT_EQ(empty.m_Start, std::numeric_limits<float>::infinity());
    EXPECT_EQ(empty.m_BitSize, 16);

    // NaN changes neither end and stores 0; width 32 keeps the top value.
    const float withNaN[] = {0.0f, NAN, 1.0f};
    PackedBitVectorFloat wide;
    wide.PackFloats(withNaN, 1, 4, 3, 32, false);
    EXPECT_EQ(wide.m_Range, 1.0f);
    uint32_t words[3];
    std::memcpy(words, wide.m_Data.data(), 12);
    EXPECT_EQ(words[1], 0u);
    EXPECT_EQ(words[2], 0xFFFFFFFFu);
}

TEST(PackedBitVector, UnpackingStaysInsideTheRecord)
{
    const float values[] = {0, 1, 2, 3, 4, 5};
    PackedBitVectorFloat packed;
    packed.PackFloats(values, 2, 8, 3, 12, false);
    // Ask for more than there is: stops at the last stored value.
    float out[10];
    std::fill(out, out + 10, -7.0f);
    packed.UnpackFloats(out, 2, 8, 4, -1);
    EXPECT_NEAR(out[0], 4.0f, 0.01f);
    EXPECT_NEAR(out[1], 5.0f, 0.01f);
    EXPECT_EQ(out[2], -7.0f);

    PackedBitVectorFloat shortened = packed;
    shortened.m_Data.resize(2);
    EXPECT_FALSE(shortened.IsConsistent());
    shortened.m_BitSize = 40;
    EXPECT_FALSE(shortened.IsConsistent());
    EXPECT_TRUE(packed.IsConsistent());
}

TEST(PackedBitVector, QuaternionsDropTheirLargestComponent)
{
    struct QuatCase
    {
        const char* name;
        Quaternionf q;
        uint32_t header;
    };
    const float h = std::sqrt(0.5f);
    const QuatCase cases[] = {
        {"identity drops w", {0, 0, 0, 1}, 3},
        {"negative largest sets bit 2", {0, -1, 0, 0}, 1 + 4},
        {"a tie drops the lower index", {h, 0, h, 0}, 0},
        {"a tie of opposite signs too", {0, -h, 0, h}, 1 + 4},
    };
    for (const QuatCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        PackedBitVectorQuat packed;
        packed.PackQuats(&row.q, 1);
        ASSERT_EQ(packed.m_Data.size(), 4u);
        EXPECT_EQ(packed.m_Data[0] & 7u, row.header);
        Quaternionf back;
        packed.UnpackQuats(&back);
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(back[c], row.q[c], 0.004f) << "component " << c;
    }
    // A damaged record whose stored components square to more than 1 decodes without NaN.
    PackedBitVectorQuat damaged;
    damaged.m_NumItems = 1;
    damaged.m_Data.resize(4, 0xFF);
    Quaternionf q;
    damaged.UnpackQuats(&q);
    EXPECT_FALSE(std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z) || std::isnan(q.w));
}
