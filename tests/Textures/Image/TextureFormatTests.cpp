/*
 * Pins the arithmetic and classification behind texture formats with plain calls; no texture or
 * device is created. One test compares byte sizes from a table, one follows mip counts and chains,
 * and the last sweeps the format codes and then spot-checks family rules. The expected values are
 * literals or written-out ranges, so a change to the format tables shows up here as a failing row.
 */
#include "Runtime/Textures/Image/ImageSize.h"
#include "Runtime/Textures/Image/TextureFormat.h"

#include <gtest/gtest.h>

TEST(TextureFormat, ImageSizes)
{
    struct Row
    {
        const char* name;
        int width, height;
        TextureFormat format;
        int bytes;
    };
    // Block formats round each side up to whole blocks: DXT5 at 5x5 takes 2 x 2 blocks of 16
    // bytes, 64 in all, and ASTC 5x5 at 6x5 takes 2 x 1, 32 bytes. PVRTC raises the sides to its
    // minimum instead: 8 x 8 at 4 bits and 16 x 8 at 2 bits both come to 32 bytes.
    const Row rows[] = {
        {"DXT1 one pixel is one block", 1, 1, kTexFormatDXT1, 8},
        {"DXT5 5x5 is four blocks", 5, 5, kTexFormatDXT5, 64},
        {"ATC RGBA as DXT5", 8, 4, kTexFormatATC_RGBA8, 32},
        {"PVRTC 4 bits has an 8x8 minimum", 1, 1, kTexFormatPVRTC_RGB4, 32},
        {"PVRTC 2 bits has a 16x8 minimum", 1, 1, kTexFormatPVRTC_RGB2, 32},
        {"PVRTC 4 bits 64x32", 64, 32, kTexFormatPVRTC_RGBA4, 1024},
        {"ETC1 counts pixels, not blocks", 6, 6, kTexFormatETC_RGB4, 18},
        {"ETC2 RGBA8 at 8 bits, 4x4 minimum", 1, 1, kTexFormatETC2_RGBA8, 16},
        {"EAC RG11 at 8 bits", 8, 8, kTexFormatEAC_RG, 64},
        {"a format without storage", 1, 1, 39, 0},
        {"RGB24 3x2", 3, 2, kTexFormatRGB24, 18},
        {"float 2x2", 2, 2, kTexFormatARGBFloat, 64},
        {"ASTC 4x4 blocks", 5, 5, kTexFormatASTC_RGB_4x4, 64},
        {"ASTC 5x5 blocks", 6, 5, 49, 32},
        {"ASTC 12x12 blocks (second series)", 13, 12, 59, 32},
        {"an invalid format", 4, 4, 20, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CalculateImageSize(row.width, row.height, row.format), row.bytes);
    }
}

TEST(TextureFormat, MipCountsAndChains)
{
    // The longest side decides: 256 halves down to 1 in 9 levels, and 255 goes 127, 63, 31, 15, 7,
    // 3, 1 for 8. The third argument counts as a side too, so a depth of 16 gives 5 levels.
    EXPECT_EQ(CalculateMipMapCount(256, 64, 1), 9);
    EXPECT_EQ(CalculateMipMapCount(255, 1, 1), 8);
    EXPECT_EQ(CalculateMipMapCount(1, 1, 1), 1);
    EXPECT_EQ(CalculateMipMapCount(4, 4, 16), 5);
    EXPECT_EQ(CalculateMipChainSize(4, 2, kTexFormatRGBA32, 3), 32 + 8 + 4);
    EXPECT_EQ(CalculateMipChainSize(4, 2, kTexFormatRGBA32, 0), 0);
    EXPECT_EQ(CalculateMipChainSize(0, 2, kTexFormatRGBA32, 3), 0);
    // A DXT1 chain of 8x8: 4 blocks, then one block at 4x4, 2x2 and 1x1.
    EXPECT_EQ(CalculateFullMipChainSize(8, 8, kTexFormatDXT1), 32 + 8 + 8 + 8);
    // Far past level 31 every level is 1x1.
    EXPECT_EQ(CalculateMipChainSize(2, 2, kTexFormatAlpha8, 40), 4 + 39);
    // The more demanding axis picks the level: in the second case the width already fits at level
    // 0, but 16 has to halve three times to reach 2. A target larger than the image stays at level
    // 0.
    EXPECT_EQ(CalculateMipLevelForSize(64, 64, 8, 8), 3);
    EXPECT_EQ(CalculateMipLevelForSize(64, 16, 64, 2), 3);
    EXPECT_EQ(CalculateMipLevelForSize(8, 8, 64, 64), 0);
}

TEST(TextureFormat, Properties)
{
    EXPECT_EQ(GetBytesPerPixel(kTexFormatBGRA32), 4);
    EXPECT_EQ(GetBytesPerPixel(kTexFormatARGBFloat), 16);
    EXPECT_EQ(GetBytesPerPixel(kTexFormatDXT1), 0);
    // Codes outside the table give 0, the same answer as a block format, so a zero alone does not
    // tell the two apart.
    EXPECT_EQ(GetBytesPerPixel(-1), 0);
    EXPECT_EQ(GetBytesPerPixel(60), 0);

    for (TextureFormat format = 0; format < kTextureFormatCount; ++format)
    {
        SCOPED_TRACE(format);
        const bool valid = (format >= 1 && format <= 14) || (format >= 30 && format <= 36) || format >= 38;
        EXPECT_EQ(IsValidTextureFormat(format), valid);
        const bool plain = (format >= 1 && format <= 8) || format == 13 || format == 14;
        EXPECT_EQ(IsPlainTextureFormat(format), plain);
        // Code 9 is valid yet neither plain nor compressed, so the three predicates do not
        // partition the codes.
        const bool compressed = (format >= 10 && format <= 12) || (format >= 30 && format != 37);
        EXPECT_EQ(IsCompressedTextureFormat(format), compressed);
    }
    EXPECT_FALSE(IsCompressedTextureFormat(37));

    struct Row
    {
        TextureFormat format;
        int multiple, minimum;
        const char* family;
    };
    const Row rows[] = {
        {kTexFormatRGBA32, 1, 1, "UNKNOWN"},       {kTexFormatDXT5, 4, 4, "DXT"},
        {kTexFormatPVRTC_RGB2, 1, 16, "PVRTC"},    {kTexFormatPVRTC_RGBA4, 1, 8, "PVRTC"},
        {kTexFormatETC_RGB4, 4, 4, "ETC1"},        {kTexFormatATC_RGB4, 4, 4, "ATC"},
        {kTexFormatEAC_RG_SIGNED, 4, 4, "EAC"},    {kTexFormatETC2_RGBA1, 4, 4, "ETC2"},
        {kTexFormatASTC_RGB_4x4, 1, 1, "UNKNOWN"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.format);
        EXPECT_EQ(GetTextureSizeAllowedMultiple(row.format), row.multiple);
        EXPECT_EQ(GetMinimumTextureMipSize(row.format), row.minimum);
        EXPECT_STREQ(GetCompressedTextureFamilyName(row.format), row.family);
    }
}
