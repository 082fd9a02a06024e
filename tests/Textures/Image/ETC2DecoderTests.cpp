#include "Runtime/Textures/Image/BlockDecompression.h"
#include "Runtime/Textures/Image/ETC2Decoder.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
void ExpectETCPixel(const uint8_t* rgb, const uint8_t* alpha, int x, int y, int r, int g, int b, int a)
{
    SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
    EXPECT_EQ(rgb[(y * 4 + x) * 3], r);
    EXPECT_EQ(rgb[(y * 4 + x) * 3 + 1], g);
    EXPECT_EQ(rgb[(y * 4 + x) * 3 + 2], b);
    if (alpha)
    {
        EXPECT_EQ(alpha[y * 4 + x], a);
    }
}
} // namespace

TEST(ETC2Decoder, IndividualAndDifferentialModes)
{
    uint8_t rgb[48], alpha[16];
    // Individual (differential bit clear): red 15 on the left half, 0 on the right, table 0
    // (modifiers 2 and 8). Pixel (0, 0) has index 1 (+8), pixel (3, 3) index 2 (-2).
    const uint32_t high = 0xF0u << 24;
    const uint32_t low = (1u << 0) | (1u << 15) << 16;
    DecodeETC2Block(high, low, rgb, nullptr, false);
    ExpectETCPixel(rgb, nullptr, 0, 0, 255, 8, 8, 255);
    ExpectETCPixel(rgb, nullptr, 1, 0, 255, 2, 2, 255);
    ExpectETCPixel(rgb, nullptr, 3, 3, 0, 0, 0, 255);
    ExpectETCPixel(rgb, nullptr, 2, 0, 2, 2, 2, 255);

    // Differential, flipped: top half base red 16, bottom red 16 + 3 (5-bit, widened to 132 and
    // 156), table 7 for both halves (47, 183); all indices 0 (+47).
    const uint32_t differential = (16u << 3 | 3u) << 24 | (7u << 5 | 7u << 2 | 2u | 1u);
    DecodeETC2Block(differential, 0, rgb, alpha, false);
    ExpectETCPixel(rgb, alpha, 0, 0, 132 + 47, 47, 47, 255);
    ExpectETCPixel(rgb, alpha, 3, 3, 156 + 47, 47, 47, 255);
}

TEST(ETC2Decoder, PunchThroughIndexTwoIsTransparent)
{
    uint8_t rgb[48], alpha[16];
    // Opaque bit (the differential bit) clear: index 2 is transparent black, index 0 the base.
    const uint32_t high = (10u << 3) << 24;
    const uint32_t low = (1u << 0) << 16; // pixel (0, 0) MSB set, LSB clear: index 2
    DecodeETC2Block(high, low, rgb, alpha, true);
    ExpectETCPixel(rgb, alpha, 0, 0, 0, 0, 0, 0);
    ExpectETCPixel(rgb, alpha, 1, 0, 82, 0, 0, 255);
    // With the opaque bit set the same block is an ordinary differential one.
    DecodeETC2Block(high | 2u, low, rgb, alpha, true);
    ExpectETCPixel(rgb, alpha, 0, 0, 80, 0, 0, 255);
}

TEST(ETC2Decoder, EACAlpha)
{
    // Base 128, multiplier 2, table 0; pixel (0, 0) index 7 (+14), pixel (0, 1) index 3 (-15),
    // the rest index 4 (+2).
    uint8_t block[8] = {128, 0x20, 0, 0, 0, 0, 0, 0};
    uint64_t indices = 0;
    for (int i = 0; i < 16; ++i)
        indices |= (uint64_t)(i == 0 ? 7 : (i == 1 ? 3 : 4)) << (45 - 3 * i);
    for (int i = 0; i < 6; ++i)
        block[2 + i] = (uint8_t)(indices >> (40 - 8 * i));
    uint8_t alpha[16];
    DecodeEACAlphaBlock(block, alpha);
    EXPECT_EQ(alpha[0], 156);
    EXPECT_EQ(alpha[4], 98);
    EXPECT_EQ(alpha[1], 132);
    block[0] = 250;
    DecodeEACAlphaBlock(block, alpha);
    EXPECT_EQ(alpha[0], 255);
}

TEST(ETC2Decoder, WritesOnlyInsideTheOutput)
{
    // 6x6 takes 2x2 blocks but only 36 pixels are written; the source holds the 18 bytes the
    // size rule gives, and nothing past them is read.
    std::vector<uint8_t> source(18, 0x5A);
    std::vector<uint8_t> out(6 * 6 * 4 + 64, 0xCD);
    ASSERT_TRUE(DecompressPVRTCAndETC2(kTexFormatETC2_RGB, 6, 6, source.data(), 6, 6, out.data()));
    for (size_t i = 6 * 6 * 4; i < out.size(); ++i)
        ASSERT_EQ(out[i], 0xCD) << i;
    for (int i = 0; i < 36; ++i)
        EXPECT_EQ(out[(size_t)i * 4 + 3], 255);
}

TEST(ETC2Decoder, OtherFormatsWriteNothing)
{
    std::vector<uint8_t> source(64, 0);
    std::vector<uint8_t> out(64, 0xCD);
    for (TextureFormat format : {kTexFormatDXT1, kTexFormatDXT5, kTexFormatETC_RGB4, kTexFormatATC_RGB4,
                                 kTexFormatEAC_R, kTexFormatEAC_RG, kTexFormatRGBA32})
    {
        SCOPED_TRACE(format);
        EXPECT_FALSE(DecompressPVRTCAndETC2(format, 4, 4, source.data(), 4, 4, out.data()));
        EXPECT_FALSE(DecompressPVRTCAndETC2Thunk(format, 4, 4, source.data(), 4, 4, out.data(), 0));
    }
    for (uint8_t b : out)
        ASSERT_EQ(b, 0xCD);
}
