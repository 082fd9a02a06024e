/*
 * Checks reading and writing single pixels through GetImagePixel and SetImagePixel. Tables of
 * one-pixel images pin the byte order and rounding of each format, and a ten-pixel Alpha8 row pins
 * how coordinates outside the image are treated. A LogCapture around the calls shows whether a
 * format was refused with an error or handled silently.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Textures/Image/ImagePixel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Compares channel by channel, so a failure names the channel that differs.
void ExpectImagePixelColour(const ColorRGBA32& actual, const ColorRGBA32& expected)
{
    EXPECT_EQ(actual.r, expected.r);
    EXPECT_EQ(actual.g, expected.g);
    EXPECT_EQ(actual.b, expected.b);
    EXPECT_EQ(actual.a, expected.a);
}
} // namespace

TEST(ImagePixel, ReadsPerFormat)
{
    struct Row
    {
        const char* name;
        TextureFormat format;
        std::vector<uint8_t> bytes;
        ColorRGBA32 expected;
    };
    // 16-bit pixels are stored low byte first, so {0x00, 0x84} is 0x8400. Red 16 widens to 16 << 3
    // | 16 >> 2 = 132 and green 32 to 32 << 2 | 32 >> 4 = 130. In the 4:4:4:4 rows the low nibble
    // of each byte is multiplied by 17, while the high one is only masked.
    const Row rows[] = {
        {"Alpha8", kTexFormatAlpha8, {77}, {255, 255, 255, 77}},
        {"RGB24", kTexFormatRGB24, {1, 2, 3}, {1, 2, 3, 255}},
        {"RGBA32", kTexFormatRGBA32, {1, 2, 3, 4}, {1, 2, 3, 4}},
        {"ARGB32", kTexFormatARGB32, {4, 1, 2, 3}, {1, 2, 3, 4}},
        {"BGRA32", kTexFormatBGRA32, {3, 2, 1, 4}, {1, 2, 3, 4}},
        {"RGB 5:6:5 white", kTexFormatRGB565, {0xFF, 0xFF}, {255, 255, 255, 255}},
        {"RGB 5:6:5 red 16, green 32", kTexFormatRGB565, {0x00, 0x84}, {132, 130, 0, 255}},
        // High-nibble channels stay in place (15 reads as 240); kept so, an opaque 4:4:4:4 pixel
        // reads with alpha 240.
        {"ARGB 4:4:4:4 0xFFFF", kTexFormatARGB4444, {0xFF, 0xFF}, {255, 240, 255, 240}},
        {"ARGB 4:4:4:4 0x1234", kTexFormatARGB4444, {0x34, 0x12}, {2 * 17, 0x30, 4 * 17, 0x10}},
        {"RGBA 4:4:4:4 0xFFFF", kTexFormatRGBA4444, {0xFF, 0xFF}, {240, 255, 240, 255}},
        {"RGBA 4:4:4:4 0x1234", kTexFormatRGBA4444, {0x34, 0x12}, {0x10, 2 * 17, 0x30, 4 * 17}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        LogCapture log;
        ExpectImagePixelColour(GetImagePixel(row.bytes.data(), 1, 1, row.format, true, 0, 0), row.expected);
        EXPECT_TRUE(log.Entries().empty());
    }
}

TEST(ImagePixel, UnsupportedFormatsReadWhiteWithTheirMessage)
{
    // DXT goes to the block decoder, which has no DXT path: white, not whatever a scratch
    // block held.
    std::vector<uint8_t> block(16, 0);
    for (TextureFormat format : std::initializer_list<TextureFormat>{
             kTexFormatDXT1, kTexFormatDXT5, kTexFormatPVRTC_RGB4, kTexFormatETC2_RGB, kTexFormatBGR24,
             kTexFormatARGBFloat, kTexFormatAlphaLum16, 20})
    {
        SCOPED_TRACE(format);
        // A new capture for each format, so the count of exactly one message is per call.
        LogCapture log;
        ExpectImagePixelColour(GetImagePixel(block.data(), 4, 4, format, true, 1, 2), {255, 255, 255, 255});
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].message,
                  "Unsupported texture format - needs to be ARGB32, RGBA32, BGRA32, RGB24, Alpha8 or DXT");
        EXPECT_EQ(log.Entries()[0].type, kLogTypeError);
    }
}

TEST(ImagePixel, AddressingClampsOrRepeats)
{
    uint8_t pixels[10];
    // Each pixel holds its own column number, so the alpha that comes back names the column read.
    for (int i = 0; i < 10; ++i)
        pixels[i] = (uint8_t)i;
    // The flag is true to clamp and false to repeat. Repeating takes -1 to 9, 23 to 3 and -21 to
    // 9, so negative remainders have to be brought back into range; clamping takes -1 to 0 and 23
    // to 9. With a height of 1, row 5 becomes row 0 either way.
    EXPECT_EQ(GetImagePixel(pixels, 10, 1, kTexFormatAlpha8, false, -1, 0).a, 9);
    EXPECT_EQ(GetImagePixel(pixels, 10, 1, kTexFormatAlpha8, true, -1, 0).a, 0);
    EXPECT_EQ(GetImagePixel(pixels, 10, 1, kTexFormatAlpha8, false, 23, 5).a, 3);
    EXPECT_EQ(GetImagePixel(pixels, 10, 1, kTexFormatAlpha8, true, 23, 5).a, 9);
    EXPECT_EQ(GetImagePixel(pixels, 10, 1, kTexFormatAlpha8, false, -21, 0).a, 9);

    ImageReference image(10, 1, 10, kTexFormatAlpha8, pixels);
    SetImagePixel(image, -1, 0, false, ColorRGBAf(0, 0, 0, 1));
    EXPECT_EQ(pixels[9], 255);
    // Half alpha rounds up: 0.5 x 255 + 0.5 = 128.
    SetImagePixel(image, -1, 0, true, ColorRGBAf(0, 0, 0, 0.5f));
    EXPECT_EQ(pixels[0], 128);
}

TEST(ImagePixel, WritesPerFormat)
{
    // Covers full, half, below-range and quarter values: -2 clamps to 0, and 0.25 x 255 + 0.5 =
    // 64.25 is cut to 64.
    const ColorRGBAf colour(1.0f, 0.5f, -2.0f, 0.25f);
    struct Row
    {
        const char* name;
        TextureFormat format;
        std::vector<uint8_t> expected;
    };
    const Row rows[] = {
        {"Alpha8", kTexFormatAlpha8, {64}},
        {"RGB24", kTexFormatRGB24, {255, 128, 0}},
        {"RGBA32", kTexFormatRGBA32, {255, 128, 0, 64}},
        {"ARGB32", kTexFormatARGB32, {64, 255, 128, 0}},
        // R 31, G 32 (0.5 x 63 + 0.5), B 0.
        {"RGB 5:6:5", kTexFormatRGB565, {0x00, 0xFC}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        std::vector<uint8_t> pixel(4, 0xEE);
        SetImagePixel(ImageReference(1, 1, 4, row.format, pixel.data()), 0, 0, true, colour);
        // Cut to the size of the format's pixel, so only those bytes are compared.
        pixel.resize(row.expected.size());
        EXPECT_EQ(pixel, row.expected);
    }

    // A channel that is not a number writes 0.
    uint8_t notANumber[4] = {9, 9, 9, 9};
    SetImagePixel(ImageReference(1, 1, 4, kTexFormatRGBA32, notANumber), 0, 0, true,
                  ColorRGBAf(std::nanf(""), 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(notANumber[0], 0);
    EXPECT_EQ(notANumber[1], 255);

    uint8_t untouched[2] = {7, 7};
    LogCapture log;
    // 4:4:4:4 can be read but not written: the call logs an error and leaves the pixel as it was.
    // The text differs from the one for reading, as it names neither BGRA32 nor DXT.
    SetImagePixel(ImageReference(1, 1, 2, kTexFormatARGB4444, untouched), 0, 0, true, colour);
    EXPECT_EQ(untouched[0], 7);
    EXPECT_TRUE(log.Contains("Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8"));
}
