#include <gtest/gtest.h>

#include <limits>

#include "Runtime/Core/Math/ColorRGBA32.h"

TEST(ColorRGBA32, FromFloatColourClampsAndRoundsHalfUp)
{
    struct Row
    {
        const char* name;
        float channel;
        int expected;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Row rows[] = {
        {"half", 0.5f, 128},
        {"one", 1.0f, 255},
        {"above one", 1.5f, 255},
        {"negative", -0.25f, 0},
        {"zero", 0.0f, 0},
        {"not a number", nan, 0},
        {"infinity", inf, 255},
        {"minus infinity", -inf, 0},
        {"just below half a step", 0.5f / 255.0f - 1e-4f, 0},
        {"half a step", 0.5f / 255.0f, 1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Each channel is converted on its own.
        const ColorRGBA32 c(ColorRGBAf(row.channel, 0.0f, 1.0f, row.channel));
        EXPECT_EQ(row.expected, c.r);
        EXPECT_EQ(0, c.g);
        EXPECT_EQ(255, c.b);
        EXPECT_EQ(row.expected, c.a);
    }

    const ColorRGBA32 mixed(ColorRGBAf(0.5f, 1.0f, 1.5f, -0.25f));
    EXPECT_EQ(ColorRGBA32(128, 255, 255, 0), mixed);
}

TEST(ColorRGBA32, PackedWordHasRedInTheLowestByte)
{
    const ColorRGBA32 c(0x11, 0x22, 0x33, 0x44);
    EXPECT_EQ(0x44332211u, c.GetPacked());
    ColorRGBA32 d;
    d.SetPacked(0x44332211u);
    EXPECT_EQ(c, d);
}
