/*
 * Pins down the exact byte results of colour gradients, where blends round down and are not
 * rounded to nearest. Evaluate takes a time and a blend byte, and the state decides which of the
 * two counts. Key tables built from a gradient are a second way to the same colours and must match
 * it bit for bit, so they are compared at every 16-bit time.
 */
#include "Runtime/Particles/MinMaxGradient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace
{
GradientNEW BlackToWhite()
{
    GradientNEW gradient;
    gradient.m_Keys[0] = ColorRGBA32(0, 0, 0, 0);
    gradient.m_Keys[1] = ColorRGBA32(255, 255, 255, 255);
    // Times are 16-bit, 65535 being the end. Colour and alpha have separate time lists but share
    // the key entries; the key counts are left at their defaults.
    gradient.m_ColorTimes[0] = gradient.m_AlphaTimes[0] = 0;
    gradient.m_ColorTimes[1] = gradient.m_AlphaTimes[1] = 65535;
    return gradient;
}
} // namespace

TEST(MinMaxGradient, TheGradientHalfwayBetweenBlackAndWhiteIs127)
{
    MinMaxGradient gradient;
    gradient.minMaxState = kMinMaxGradientGradient;
    gradient.maxGradient = BlackToWhite();
    // Halfway is 127.5, which is rounded down.
    const ColorRGBA32 middle = gradient.Evaluate(0.5f, 0);
    EXPECT_EQ(middle, ColorRGBA32(127, 127, 127, 127));
    EXPECT_EQ(gradient.Evaluate(0.0f, 200), ColorRGBA32(0, 0, 0, 0)) << "a gradient ignores the byte";
}

// A blend adds ((to - from) * byte) >> 8, so 255 * 128 gives 127 and 255 * 255 gives 254: the byte
// cannot reach the far colour. Downwards the shift also goes towards the lower number: from 9 to 0
// by 128 is -1152 >> 8 = -5, which leaves 4.
TEST(MinMaxGradient, EachStateAndTheByteBlend)
{
    MinMaxGradient gradient;
    gradient.minColor = ColorRGBA32(0, 0, 0, 0);
    gradient.maxColor = ColorRGBA32(255, 255, 255, 255);
    EXPECT_EQ(gradient.Evaluate(0.3f, 12), gradient.maxColor) << "Color: the max colour";
    gradient.minMaxState = kMinMaxGradientTwoColors;
    EXPECT_EQ(gradient.Evaluate(0.3f, 0), gradient.minColor);
    EXPECT_EQ(gradient.Evaluate(0.3f, 128), ColorRGBA32(127, 127, 127, 127));
    EXPECT_EQ(gradient.Evaluate(0.3f, 255), ColorRGBA32(254, 254, 254, 254)) << "stops just short";
    gradient.minMaxState = kMinMaxGradientTwoGradients;
    gradient.minGradient = BlackToWhite();
    gradient.maxGradient = GradientNEW();
    // At time 0 the min gradient is zero in all channels, so 127 everywhere also shows that a
    // default gradient starts as opaque white.
    EXPECT_EQ(gradient.Evaluate(0.0f, 128), ColorRGBA32(127, 127, 127, 127));

    // Downward blends floor too: 200 towards 100 by 128 is 150.
    EXPECT_EQ(LerpColorBytes(ColorRGBA32(200, 0, 9, 0), ColorRGBA32(100, 255, 0, 1), 128),
              ColorRGBA32(150, 127, 4, 0));
}

TEST(MinMaxGradient, TintingKeepsWhiteClearsZeroAndHalvesBy127)
{
    const ColorRGBA32 c(200, 100, 50, 255);
    EXPECT_EQ(TintColorBytes(c, ColorRGBA32(255, 255, 255, 255)), c);
    EXPECT_EQ(TintColorBytes(c, ColorRGBA32(0, 0, 0, 0)), ColorRGBA32(0, 0, 0, 0));
    // Multiplying by 127 + 1 and shifting by 8 gives 200 -> 100 and 255 -> 127; 200 * 127 / 255
    // rounded down would be 99.
    EXPECT_EQ(TintColorBytes(c, ColorRGBA32(127, 127, 127, 127)), ColorRGBA32(100, 50, 25, 127));
}

TEST(MinMaxGradient, KeyTablesSampleExactlyAsTheGradients)
{
    struct Case
    {
        const char* name;
        std::vector<uint16_t> colorTimes, alphaTimes;
    };
    const Case cases[] = {
        {"the default times", {0, 65535}, {0, 65535}},
        {"lists that start and end apart", {9000, 30000, 50000}, {0, 20000, 40000, 65535}},
        {"equal times within a list", {0, 30000, 30000, 65535}, {100, 100, 60000}},
        {"eight keys each, all times shared",
         {0, 9000, 18000, 27000, 36000, 45000, 54000, 65535},
         {0, 9000, 18000, 27000, 36000, 45000, 54000, 65535}},
        {"eight keys each, no time shared",
         {0, 8000, 16000, 24000, 32000, 40000, 48000, 56000},
         {4000, 12000, 20000, 28000, 36000, 44000, 52000, 65535}},
    };
    for (const Case& c : cases)
    {
        GradientNEW g;
        g.m_NumColorKeys = uint8_t(c.colorTimes.size());
        g.m_NumAlphaKeys = uint8_t(c.alphaTimes.size());
        // Every key gets its own colour, including those beyond the counts in use, so reading a
        // wrong key changes the result. The casts wrap: for i = 7 red is 270, stored as 14.
        for (int i = 0; i < GradientNEW::kMaxKeys; ++i)
            g.m_Keys[i] = ColorRGBA32(uint8_t(37 * i + 11), uint8_t(250 - 31 * i), uint8_t(i * i * 3),
                                      uint8_t(255 - 29 * i));
        std::copy(c.colorTimes.begin(), c.colorTimes.end(), g.m_ColorTimes);
        std::copy(c.alphaTimes.begin(), c.alphaTimes.end(), g.m_AlphaTimes);

        MinMaxGradient gradient;
        gradient.minMaxState = kMinMaxGradientTwoGradients;
        gradient.maxGradient = g;
        gradient.minGradient = BlackToWhite();
        MinMaxGradientKeyTables tables;
        // Built after both gradients are set, since the tables are made from their keys.
        gradient.BuildKeyTables(tables);
        // Mismatches are counted and checked once per case, which keeps a failure to one message
        // instead of thousands.
        int mismatches = 0;
        for (int u = 0; u <= 65535; ++u)
        {
            const float t = float(u) / 65535.0f;
            mismatches += tables.max.Evaluate(t) != g.Evaluate(t);
            // The low byte of u serves as the blend byte, so all 256 values come round many times
            // along the gradient.
            mismatches += gradient.Evaluate(tables, t, u & 0xFF) != gradient.Evaluate(t, u & 0xFF);
        }
        // Times outside 0 to 1 and NaN have no expected colour of their own here; the two ways
        // just have to agree.
        for (const float t : {-1.0f, 2.0f, std::numeric_limits<float>::quiet_NaN()})
            mismatches += tables.max.Evaluate(t) != g.Evaluate(t);
        EXPECT_EQ(0, mismatches) << c.name;
    }
}
