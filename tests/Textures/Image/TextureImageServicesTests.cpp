// Conversions the graphics devices ask of the image services when they upload a format in
// another one.
#include "Runtime/Textures/Image/TextureFormat.h"
#include "Runtime/Textures/Image/TextureImageServices.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

TEST(TextureImageServices, SixteenBitAlphaBecomesEightBitAlphaByItsHighByte)
{
    const TextureImageServices images;
    // Two rows of three little-endian values, each source row padded by two bytes.
    const std::vector<uint8_t> source = {0x00, 0x00, 0xFF, 0x7F, 0xFF, 0xFF, 9, 9,
                                         0x34, 0x12, 0x00, 0x80, 0xFF, 0x00, 9, 9};
    std::vector<uint8_t> converted(2 * 4, 0xEE);
    ASSERT_TRUE(
        images.Convert(kTexFormatAlphaLum16, 3, 2, 8, source.data(), kTexFormatAlpha8, 4, converted.data()));
    EXPECT_EQ(converted, (std::vector<uint8_t>{0x00, 0x7F, 0xFF, 0xEE, 0x12, 0x80, 0x00, 0xEE}));
}

TEST(TextureImageServices, ConversionsWithoutALayoutOrWithShortRowsAreRefused)
{
    const TextureImageServices images;
    std::vector<uint8_t> source(64, 0), destination(64, 0);
    // Rows shorter than the width.
    EXPECT_FALSE(images.Convert(kTexFormatAlphaLum16, 4, 1, 6, source.data(), kTexFormatAlpha8, 4,
                                destination.data()));
    EXPECT_FALSE(images.Convert(kTexFormatAlphaLum16, 4, 1, 8, source.data(), kTexFormatAlpha8, 3,
                                destination.data()));
    // 16-bit alpha has no layout to blit into other formats.
    EXPECT_FALSE(images.Convert(kTexFormatAlphaLum16, 2, 1, 4, source.data(), kTexFormatRGBA32, 8,
                                destination.data()));
}
