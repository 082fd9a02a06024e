#include "Runtime/Textures/Image/ImageUtilities.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ImageUtilities, PadImageEdgesRepeatsTheLastColumnAndRow)
{
    // 4x3 image, 2x2 used: (1, 1) = 9 is the corner.
    std::vector<uint8_t> pixels = {1, 2, 0, 0, 8, 9, 0, 0, 0, 0, 0, 0};
    PadImageEdges(ImageReference(4, 3, 4, kTexFormatAlpha8, pixels.data()), 2, 2);
    EXPECT_EQ(pixels, (std::vector<uint8_t>{1, 2, 2, 2, 8, 9, 9, 9, 8, 9, 9, 9}));
}

TEST(ImageUtilities, BlockCopies)
{
    // A 6x4 DXT1 image (2 blocks of 8 bytes in one row) into a 12x8 grid (3 blocks, 2 rows).
    std::vector<uint8_t> source(16);
    for (int i = 0; i < 16; ++i)
        source[(size_t)i] = (uint8_t)(i + 1);
    std::vector<uint8_t> destination(48, 0xEE);
    CopyBlockCompressedImage(kTexFormatDXT1, source.data(), 6, 4, destination.data(), 12, 8, true);
    EXPECT_EQ(destination[0], 1);
    EXPECT_EQ(destination[15], 16);
    for (size_t i = 16; i < 48; ++i)
        ASSERT_EQ(destination[i], 0) << i;

    std::vector<uint8_t> untouched(48, 0xEE);
    CopyBlockCompressedImage(kTexFormatDXT1, source.data(), 6, 4, untouched.data(), 12, 8, false);
    EXPECT_EQ(untouched[16], 0xEE);

    // DXT1 to DXT5: an opaque alpha block in front of each colour block, rows 2 blocks apart.
    std::vector<uint8_t> expanded(64, 0);
    ExpandDXT1ToDXT5(source.data(), 6, 4, expanded.data(), 8);
    EXPECT_EQ(expanded[0], 0xFF);
    EXPECT_EQ(expanded[7], 0xFF);
    EXPECT_EQ(expanded[8], 1);
    EXPECT_EQ(expanded[16 + 8], 9);
}

TEST(ImageUtilities, VolumeMipsAverageSlicePairs)
{
    // 2x2x3 Alpha8: level 1 (1x1x1) halves slice 0 and slice 1 and averages them; slice 2 has no
    // partner and does not count.
    std::vector<uint8_t> data = {0, 10, 20, 30, 100, 100, 100, 100, 255, 255, 255, 255, 0xEE, 0xEE};
    CreateMipMaps(data.data(), 2, 2, 3, kTexFormatAlpha8);
    EXPECT_EQ(data[12], (15 + 100) / 2);
}
