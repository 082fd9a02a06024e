/*
 * Checks the colour gradient and the table flattened from it. Colour and alpha keys are set
 * separately and have their own counts and times, but share the m_Keys array: the colour of key i
 * and the alpha of key i sit in one entry though they may belong to different times. Times are
 * stored as 0 to 65535 for 0 to 1. Evaluate blends the two lists on their own, and
 * OptimizedGradient::Generate merges their times into one list with a colour for each.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Core/Curves/GradientNEW.h"
#include "Runtime/Core/Curves/OptimizedGradient.h"
#include "tests/Support/LinearColorSpace.h"

namespace
{
GradientNEW MakeGradient(std::initializer_list<GradientNEW::ColorKey> colors,
                         std::initializer_list<GradientNEW::AlphaKey> alphas)
{
    GradientNEW g;
    g.SetKeys(colors.begin(), int(colors.size()), alphas.begin(), int(alphas.size()));
    return g;
}
} // namespace

TEST(GradientNEW, DefaultIsOpaqueWhite)
{
    const GradientNEW g;
    EXPECT_EQ(2, g.m_NumColorKeys);
    EXPECT_EQ(2, g.m_NumAlphaKeys);
    EXPECT_EQ(ColorRGBA32(255, 255, 255, 255), g.m_Keys[0]);
    EXPECT_EQ(ColorRGBA32(255, 255, 255, 255), g.m_Keys[1]);
    // Slots past the key counts are zero.
    EXPECT_EQ(ColorRGBA32(0, 0, 0, 0), g.m_Keys[2]);
    EXPECT_EQ(0, g.m_ColorTimes[0]);
    EXPECT_EQ(65535, g.m_ColorTimes[1]);
    EXPECT_EQ(65535, g.m_AlphaTimes[1]);
    EXPECT_EQ(ColorRGBA32(255, 255, 255, 255), g.Evaluate(0.3f));
}

TEST(GradientNEW, SetColorKeys)
{
    // One key becomes a constant gradient spanning [0, 1].
    GradientNEW single = MakeGradient({{1, 0, 0, 1, 0.3f}}, {{1, 0}, {1, 1}});
    // The key's own time of 0.3 is dropped: its colour is copied to both ends.
    EXPECT_EQ(2, single.m_NumColorKeys);
    EXPECT_EQ(0, single.m_ColorTimes[0]);
    EXPECT_EQ(65535, single.m_ColorTimes[1]);
    EXPECT_EQ(255, single.m_Keys[0].r);
    EXPECT_EQ(255, single.m_Keys[1].r);
    EXPECT_EQ(0, single.m_Keys[1].g);

    // Keys are sorted with their colours; the alpha bytes stay in place.
    GradientNEW sorted;
    const GradientNEW::AlphaKey alphas[3] = {{0.1f, 0}, {0.5f, 0.5f}, {0.9f, 1}};
    sorted.SetAlphaKeys(alphas, 3);
    // The fourth number, alpha, is ignored by SetColorKeys; the alphas 26, 128 and 230 checked
    // below come from the SetAlphaKeys call before, as in 0.1 * 255 + 0.5 = 26.
    const GradientNEW::ColorKey colors[3] = {{1, 0, 0, 0, 1.0f}, {0, 1, 0, 0, 0.0f}, {0, 0, 1, 0, 0.5f}};
    sorted.SetColorKeys(colors, 3);
    EXPECT_EQ(0, sorted.m_ColorTimes[0]);
    EXPECT_EQ(32768, sorted.m_ColorTimes[1]);
    EXPECT_EQ(65535, sorted.m_ColorTimes[2]);
    EXPECT_EQ(ColorRGBA32(0, 255, 0, 26), sorted.m_Keys[0]);
    EXPECT_EQ(ColorRGBA32(0, 0, 255, 128), sorted.m_Keys[1]);
    EXPECT_EQ(ColorRGBA32(255, 0, 0, 230), sorted.m_Keys[2]);

    // Channels and times are clamped and rounded half up.
    GradientNEW clamped = MakeGradient({{0.5f, 1.5f, -0.25f, 0, -1.0f}, {0, 0, 0, 0, 2.0f}}, {});
    // 0.5 * 255 + 0.5 = 128, 1.5 is cut to 255 and -0.25 to 0. With no alpha keys given, alpha
    // stays 255.
    EXPECT_EQ(ColorRGBA32(128, 255, 0, 255), clamped.m_Keys[0]);
    EXPECT_EQ(0, clamped.m_ColorTimes[0]);
    EXPECT_EQ(65535, clamped.m_ColorTimes[1]);
}

TEST(GradientNEW, SetAlphaKeysKeepsTheFirstEight)
{
    GradientNEW::AlphaKey alphas[10];
    for (int i = 0; i < 10; ++i)
        alphas[i] = {float(i) / 10.0f, 1.0f - float(i) / 10.0f}; // descending times
    GradientNEW g;
    g.SetAlphaKeys(alphas, 10);
    // The cut to 8 comes before the sort: input keys 8 and 9 have the lowest times, 0.2 and 0.1,
    // and would lead the list if sorting came first.
    ASSERT_EQ(8, g.m_NumAlphaKeys);
    // Keys 0..7 (alphas 0.0..0.7), now sorted by time: the last input key comes first.
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(uint8_t(float(7 - i) / 10.0f * 255.0f + 0.5f), g.m_Keys[i].a) << i;
        if (i > 0)
        {
            EXPECT_LT(g.m_AlphaTimes[i - 1], g.m_AlphaTimes[i]);
        }
    }
    // Colour keys untouched.
    EXPECT_EQ(2, g.m_NumColorKeys);
    EXPECT_EQ(255, g.m_Keys[0].r);

    // No key at all: two copies of whatever key 0 held.
    GradientNEW none;
    none.SetAlphaKeys(nullptr, 0);
    EXPECT_EQ(2, none.m_NumAlphaKeys);
    EXPECT_EQ(255, none.m_Keys[1].a);
    // A negative count is handled like 0.
    none.SetAlphaKeys(nullptr, -4);
    EXPECT_EQ(2, none.m_NumAlphaKeys);
}

TEST(GradientNEW, Evaluate)
{
    // Black to white over [0, 1]; alpha 0 up to mid-way, then up to 255.
    const GradientNEW g = MakeGradient({{0, 0, 0, 0, 0}, {1, 1, 1, 0, 1}}, {{0, 0}, {0, 0.5f}, {1, 1}});
    struct Row
    {
        const char* name;
        float t;
        ColorRGBA32 expected;
    };
    const Row rows[] = {
        {"start", 0.0f, ColorRGBA32(0, 0, 0, 0)},
        {"before the start is clamped", -3.0f, ColorRGBA32(0, 0, 0, 0)},
        {"end", 1.0f, ColorRGBA32(255, 255, 255, 255)},
        {"past the end is clamped", 7.0f, ColorRGBA32(255, 255, 255, 255)},
        // u = 32768, f = (32768 << 16) / 65535 = 32768, weight 128: 0 + (128 * 255) >> 8 = 127.
        {"middle", 0.5f, ColorRGBA32(127, 127, 127, 0)},
        // u = 49151: colour weight 191 -> 190; alpha segment 32768..65535, weight 127 -> 126.
        {"three quarters", 0.75f, ColorRGBA32(190, 190, 190, 126)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.expected, g.Evaluate(row.t));
    }

    // Falling values interpolate downwards (arithmetic shift of a negative step).
    const GradientNEW falling = MakeGradient({{1, 1, 1, 0, 0}, {0, 0, 0, 0, 1}}, {{1, 0}, {1, 1}});
    // The step is (-255 * 128) >> 8 = -128, because the shift rounds down, and 255 - 128 = 127.
    EXPECT_EQ(ColorRGBA32(127, 127, 127, 255), falling.Evaluate(0.5f));

    // A colour key placed at the same time as the next one (a hard edge) divides by 1.
    const GradientNEW edge = MakeGradient(
        {{1, 0, 0, 0, 0}, {1, 0, 0, 0, 0.5f}, {0, 0, 1, 0, 0.5f}, {0, 0, 1, 0, 1}}, {{1, 0}, {1, 1}});
    // Sampled on both sides of the edge: each half lies between two keys of one colour, so no mix
    // of red and blue may appear.
    EXPECT_EQ(ColorRGBA32(255, 0, 0, 255), edge.Evaluate(0.25f));
    EXPECT_EQ(ColorRGBA32(0, 0, 255, 255), edge.Evaluate(0.75f));
}

TEST(GradientNEW, RepairKeyCounts)
{
    struct Row
    {
        const char* name;
        uint8_t colorCount, alphaCount;
        uint8_t expectedColor, expectedAlpha;
    };
    // Only the range of a count is checked, not whether its keys were set: 3 and 5 stay although
    // the gradient below has two of each.
    const Row rows[] = {
        {"valid counts are kept", 3, 5, 3, 5},
        {"above 8 is cut to 8", 200, 255, 8, 8},
        {"zero alpha keys complete to two", 4, 0, 4, 2},
        {"one colour key completes to two", 1, 2, 2, 2},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        GradientNEW g = MakeGradient({{0.2f, 0.4f, 0.6f, 0, 0.25f}, {1, 1, 1, 0, 1}}, {{0.5f, 0.3f}, {1, 1}});
        // Odd times in the second slots make it visible that completing to two keys writes the end
        // time 65535.
        g.m_ColorTimes[1] = 1234;
        g.m_AlphaTimes[1] = 4321;
        g.m_NumColorKeys = row.colorCount;
        g.m_NumAlphaKeys = row.alphaCount;
        g.RepairKeyCounts();
        EXPECT_EQ(row.expectedColor, g.m_NumColorKeys);
        EXPECT_EQ(row.expectedAlpha, g.m_NumAlphaKeys);
        if (row.alphaCount < 2)
        {
            // The second key is a copy of the first in the repaired channels, so the list becomes
            // constant over 0 to 65535.
            EXPECT_EQ(g.m_Keys[0].a, g.m_Keys[1].a);
            EXPECT_EQ(0, g.m_AlphaTimes[0]);
            EXPECT_EQ(65535, g.m_AlphaTimes[1]);
        }
        if (row.colorCount < 2)
        {
            EXPECT_EQ(g.m_Keys[0].r, g.m_Keys[1].r);
            EXPECT_EQ(0, g.m_ColorTimes[0]);
            EXPECT_EQ(65535, g.m_ColorTimes[1]);
        }
        // A repaired gradient evaluates and flattens within its tables.
        g.Evaluate(0.5f);
        OptimizedGradient table;
        table.Generate(g);
        EXPECT_LE(table.count, 16u);
    }
}

TEST(OptimizedGradient, Generate)
{
    OptimizedGradient table;
    table.Generate(GradientNEW());
    ASSERT_EQ(2u, table.count);
    EXPECT_EQ(0u, table.times[0]);
    EXPECT_EQ(65535u, table.times[1]);
    EXPECT_EQ(ColorRGBA32(255, 255, 255, 255), table.colors[0]);
    EXPECT_EQ(ColorRGBA32(255, 255, 255, 255), table.colors[1]);
    // invDelta holds 16777216 / gap + 1 for the gap to the time before: 16777216 / 65535 is 256 in
    // whole numbers, plus 1.
    EXPECT_EQ(257u, table.invDelta[1]);

    // Colour keys at 0 and 1, alpha keys at 0, 0.5 and 1: three unique times.
    const GradientNEW g = MakeGradient({{0, 0, 0, 0, 0}, {1, 1, 1, 0, 1}}, {{0, 0}, {0, 0.5f}, {1, 1}});
    table.Generate(g);
    ASSERT_EQ(3u, table.count);
    EXPECT_EQ(0u, table.times[0]);
    EXPECT_EQ(32768u, table.times[1]);
    EXPECT_EQ(65535u, table.times[2]);
    EXPECT_EQ(16777216u / 32768u + 1u, table.invDelta[1]);
    EXPECT_EQ(16777216u / 32767u + 1u, table.invDelta[2]);
    // Each table colour has to be what Evaluate gives at that time, with the time turned back to 0
    // to 1 first.
    for (uint32_t i = 0; i < table.count; ++i)
        EXPECT_EQ(g.Evaluate(float(table.times[i] / 65535.0)), table.colors[i]);

    // Keys at equal times in one list merge too, and a zero gap never divides by zero.
    const GradientNEW edge = MakeGradient(
        {{1, 0, 0, 0, 0}, {1, 0, 0, 0, 0.5f}, {0, 0, 1, 0, 0.5f}, {0, 0, 1, 0, 1}}, {{1, 0}, {1, 1}});
    table.Generate(edge);
    // Colour times 0, 0.5, 0.5 and 1 with alpha times 0 and 1 leave three.
    EXPECT_EQ(3u, table.count);
}

TEST(ActiveColorSpace, AnswersMinusOneWithoutPlayerSettings)
{
    EXPECT_EQ(-1, GetActiveColorSpace());
    {
        ScopedLinearColorSpace linear;
        // The override lasts until linear goes out of scope, and then the answer is -1 again.
        EXPECT_EQ(1, GetActiveColorSpace());
    }
    EXPECT_EQ(-1, GetActiveColorSpace());
}
