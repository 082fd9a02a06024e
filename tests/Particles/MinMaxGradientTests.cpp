#include "Runtime/Particles/MinMaxGradient.h"

#include <gtest/gtest.h>

namespace
{
GradientNEW BlackToWhite()
{
    GradientNEW gradient;
    gradient.m_Keys[0] = ColorRGBA32(0, 0, 0, 0);
    gradient.m_Keys[1] = ColorRGBA32(255, 255, 255, 255);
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
    const ColorRGBA32 middle = gradient.Evaluate(0.5f, 0);
    EXPECT_EQ(middle, ColorRGBA32(127, 127, 127, 127));
    EXPECT_EQ(gradient.Evaluate(0.0f, 200), ColorRGBA32(0, 0, 0, 0)) << "a gradient ignores the byte";
}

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
    EXPECT_EQ(TintColorBytes(c, ColorRGBA32(127, 127, 127, 127)), ColorRGBA32(100, 50, 25, 127));
}
