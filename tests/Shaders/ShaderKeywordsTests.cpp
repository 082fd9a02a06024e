/*
 * Checks the registry that turns keyword names into indices 0 to 63, and the bit sets that hold
 * such indices. The registry is shared by the whole process and numbers new names in order of
 * arrival, so tests that add names call CleanupShaderKeywords first; names left from elsewhere
 * would shift the expected indices.
 */
#include "Runtime/Shaders/ShaderKeywords.h"

#include <gtest/gtest.h>

#include <string>

TEST(ShaderKeywords, BuiltInNamesHaveFixedIndices)
{
    CleanupShaderKeywords();
    struct Row
    {
        const char* name;
        int index;
    };
    // The order of rows matters. The first new name gets 19, right after the built-in ones; the
    // lower-case spelling counts as a different name and gets 20; asking for MY_KEYWORD again
    // returns 19.
    const Row rows[] = {{"SPOT", 0},
                        {"SHADOWS_OFF", 5},
                        {"SHADOWS_SCREEN", 7},
                        {"LIGHTMAP_ON", 13},
                        {"HDR_LIGHT_PREPASS_ON", 18},
                        {"MY_KEYWORD", 19},
                        {"lightmap_on", 20},
                        {"MY_KEYWORD", 19}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ShaderKeywordFromName(row.name), row.index);
    }
    EXPECT_STREQ(GetShaderKeywordName(13), "LIGHTMAP_ON");
    EXPECT_EQ(GetShaderKeywordName(64), nullptr);
}

TEST(ShaderKeywords, TheRegistryHoldsAtMost64Names)
{
    CleanupShaderKeywords();
    // 19 built-in names and 45 custom ones fill the 64 places exactly, the last being 19 + 44 =
    // 63.
    for (int i = 0; i < 45; ++i)
        EXPECT_EQ(ShaderKeywordFromName("CUSTOM_" + std::to_string(i)), 19 + i);
    // A full registry answers 64, one past the last index, and does not store the name: the count
    // stays at 64.
    EXPECT_EQ(ShaderKeywordFromName("ONE_TOO_MANY"), 64);
    EXPECT_EQ(ShaderKeywordFromName("ONE_TOO_MANY"), 64);
    EXPECT_EQ(GetShaderKeywordCount(), 64);
    EXPECT_EQ(ShaderKeywordFromName("CUSTOM_44"), 63);
    CleanupShaderKeywords();
    EXPECT_EQ(ShaderKeywordFromName("ONE_TOO_MANY"), 19);
    CleanupShaderKeywords();
}

TEST(ShaderKeywords, SetsAre64BitMasks)
{
    ShaderKeywordSet set;
    set.Enable(40);
    // Index 40 lies in the upper half, as bit 40 - 32 = 8.
    EXPECT_EQ(set.GetHigh(), 1u << 8);
    EXPECT_EQ(set.GetLow(), 0u);
    // Indices outside 0 to 63 leave the mask as it was.
    set.Enable(64);
    set.Enable(-1);
    EXPECT_EQ(set.GetMask(), uint64_t(1) << 40);
    set.Enable(3);
    EXPECT_TRUE(set.IsEnabled(3));
    set.Disable(3);
    EXPECT_FALSE(set.IsEnabled(3));
    EXPECT_FALSE(set.IsEnabled(64));
    ShaderKeywordSet other;
    other.Enable(1);
    set.Union(other);
    EXPECT_EQ(set.GetMask(), (uint64_t(1) << 40) | 2u);
    EXPECT_EQ(GetActiveShaderKeywords().GetMask(), 0u);
}
