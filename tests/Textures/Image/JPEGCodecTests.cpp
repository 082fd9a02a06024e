/*
 * Runs the JPEG decoder and encoder on small images and checks the pixels, the returned flag and
 * the message. Input files come from a fixture writer, and decoding fills an
 * OwnedImageDecodeTarget with RGB24 rows stored bottom row first. JPEG is lossy, so pixels are
 * compared within a tolerance. The oversized cases patch the header of a small valid file, which
 * reaches the size checks without a huge image being built.
 */
#include "Runtime/Textures/Image/JPEGCodec.h"
#include "tests/Textures/Image/CodecFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

namespace
{
std::vector<uint8_t> SolidJPEGPixels(int width, int height, int components, uint8_t value)
{
    return std::vector<uint8_t>((size_t)width * height * components, value);
}
} // namespace

TEST(JPEGCodec, GreyAndColourDecodeToRGB24)
{
    {
        SCOPED_TRACE("grey");
        const std::vector<uint8_t> bytes = WriteJPEGFixture(16, 8, 1, SolidJPEGPixels(16, 8, 1, 100), 95);
        OwnedImageDecodeTarget target;
        std::string message;
        ASSERT_TRUE(DecodeJPEGImage(bytes.data(), bytes.size(), target, message)) << message;
        const OwnedImage& image = target.GetImage();
        EXPECT_EQ(image.GetFormat(), kTexFormatRGB24);
        EXPECT_EQ(image.GetWidth(), 16);
        // Stepping by i * 3 through the whole image relies on rows of 16 x 3 = 48 bytes with no
        // padding between them.
        for (int i = 0; i < 16 * 8; ++i)
        {
            const uint8_t* p = image.GetImageData() + i * 3;
            ASSERT_EQ(p[0], p[1]);
            ASSERT_EQ(p[1], p[2]);
            ASSERT_NEAR(p[0], 100, 2);
        }
        EXPECT_TRUE(message.empty());
    }
    {
        SCOPED_TRACE("colour, top row first in the file");
        std::vector<uint8_t> pixels(16 * 16 * 3);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
            {
                uint8_t* p = pixels.data() + (y * 16 + x) * 3;
                p[0] = y < 8 ? 220 : 20; // red on top
                p[1] = 40;
                p[2] = y < 8 ? 20 : 220;
            }
        const std::vector<uint8_t> bytes = WriteJPEGFixture(16, 16, 3, pixels, 100);
        OwnedImageDecodeTarget target;
        std::string message;
        ASSERT_TRUE(DecodeJPEGImage(bytes.data(), bytes.size(), target, message)) << message;
        // Row 0 is the bottom of the picture, so it holds the file's last row, the blue one. Rows
        // 0 and 15 are also the farthest from the colour change at row 8.
        const uint8_t* bottom = target.GetImage().GetRowPtr(0);
        const uint8_t* top = target.GetImage().GetRowPtr(15);
        EXPECT_NEAR(top[0], 220, 6);
        EXPECT_NEAR(top[2], 20, 6);
        EXPECT_NEAR(bottom[0], 20, 6);
        EXPECT_NEAR(bottom[2], 220, 6);
    }
}

TEST(JPEGCodec, TruncatedDataDecodesAsFarAsItGoes)
{
    std::vector<uint8_t> pixels(64 * 64 * 3);
    std::mt19937 random(5);
    // Noise compresses badly, so the pixel data far outweighs the headers and half of the file
    // still ends inside the pixel data. The fixed seed gives the same file on each run.
    for (uint8_t& b : pixels)
        b = (uint8_t)random();
    std::vector<uint8_t> bytes = WriteJPEGFixture(64, 64, 3, pixels, 90);
    bytes.resize(bytes.size() / 2);
    OwnedImageDecodeTarget target;
    std::string message;
    EXPECT_TRUE(DecodeJPEGImage(bytes.data(), bytes.size(), target, message));
    // A message can accompany success: the decoder returns true, keeps the full height from the
    // header and reports the early end here. Callers must go by the returned flag.
    EXPECT_EQ(message, "Premature end of JPEG file");
    EXPECT_EQ(target.GetImage().GetHeight(), 64);
}

TEST(JPEGCodec, BadDataIsRefusedWithItsReason)
{
    std::vector<uint8_t> random(500);
    std::mt19937 generator(11);
    for (uint8_t& b : random)
        b = (uint8_t)generator();
    // A fixed first byte that is not 0xFF rules out a start marker and makes the message
    // predictable. The second byte stays random, so the expected text stops after "0x".
    random[0] = 0x12;
    std::vector<uint8_t> wide = WriteJPEGFixture(16, 16, 3, SolidJPEGPixels(16, 16, 3, 7), 75);
    // The frame header (after FF C0, length and precision) holds the height and width.
    for (size_t i = 0; i + 8 < wide.size(); ++i)
        if (wide[i] == 0xFF && wide[i + 1] == 0xC0)
        {
            // Counted from the marker, the height is at i + 5 and the width at i + 7, high byte
            // first: 12000 is stored as 46, 224. With the height still 16 there are only 192000
            // pixels, so the side is too long while the pixel count is fine.
            wide[i + 7] = 12000 >> 8;
            wide[i + 8] = 12000 & 0xFF;
            break;
        }

    std::vector<uint8_t> huge = WriteJPEGFixture(16, 16, 3, SolidJPEGPixels(16, 16, 3, 7), 75);
    for (size_t i = 0; i + 8 < huge.size(); ++i)
        if (huge[i] == 0xFF && huge[i + 1] == 0xC0)
        {
            // Both height and width are replaced, giving 100 million pixels against the limit of
            // 16777216.
            for (size_t at : {i + 5, i + 7})
            {
                huge[at] = 10000 >> 8;
                huge[at + 1] = 10000 & 0xFF;
            }
            break;
        }

    struct Row
    {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    const Row rows[] = {
        {"random bytes", random, "Not a JPEG file: starts with 0x12 0x"},
        {"declaring more pixels than a texture takes", huge,
         "JPEG image of 10000 x 10000 is too large (more than 16777216 pixels)"},
        {"CMYK", WriteJPEGFixture(8, 8, 4, SolidJPEGPixels(8, 8, 4, 30), 90),
         "JPEG images with 4 components are not supported"},
        {"wider than a texture", wide, "JPEG image of 12000 x 16 is too large"},
        {"just the start marker", {0xFF, 0xD8}, ""},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        OwnedImageDecodeTarget target;
        std::string message;
        EXPECT_FALSE(DecodeJPEGImage(row.bytes.data(), row.bytes.size(), target, message));
        EXPECT_FALSE(message.empty());
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test; the rest of a message may vary.
        EXPECT_EQ(message.rfind(row.message, 0), 0u) << message;
    }
    OwnedImageDecodeTarget target;
    std::string message;
    EXPECT_FALSE(DecodeJPEGImage(nullptr, 0, target, message));
}

// By default libjpeg ends the process on an error, so getting false back depends on the encoder
// handling errors itself.
TEST(JPEGCodec, EncodeRoundTripsAndFailsWithoutEndingTheProcess)
{
    OwnedImage image(24, 16, kTexFormatRGBA32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x)
        {
            uint8_t* p = image.GetRowPtr(y) + x * 4;
            // The gradients fit in a byte, reaching 230 in x and 225 in y. Alpha is not compared
            // later, since JPEG does not store it.
            p[0] = (uint8_t)(x * 10), p[1] = (uint8_t)(y * 15), p[2] = 128, p[3] = 9;
        }
    dynamic_array<uint8_t> jpeg;
    ASSERT_TRUE(EncodeImageToJPEG(image, jpeg, 100));
    OwnedImageDecodeTarget target;
    std::string message;
    ASSERT_TRUE(DecodeJPEGImage(jpeg.data(), jpeg.size(), target, message)) << message;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x)
        {
            // The same y is used on both sides, so the encoder has to turn the rows over just as
            // the decoder does; otherwise green would run the wrong way.
            const uint8_t* p = target.GetImage().GetRowPtr(y) + x * 3;
            ASSERT_NEAR(p[0], x * 10, 8);
            ASSERT_NEAR(p[1], y * 15, 8);
            ASSERT_NEAR(p[2], 128, 8);
        }

    // Wider than libjpeg's largest dimension: libjpeg errors, the encoder returns false and
    // leaves the array as it was.
    OwnedImage tooWide(65501, 1, kTexFormatRGB24);
    std::fill(tooWide.GetImageData(), tooWide.GetImageData() + 65501 * 3, 1);
    dynamic_array<uint8_t> output;
    // This byte is a marker: a failed encode must neither clear the array nor append to it.
    output.push_back(42);
    EXPECT_FALSE(EncodeImageToJPEG(tooWide, output, 75));
    ASSERT_EQ(output.size(), 1u);
    EXPECT_EQ(output[0], 42);
    EXPECT_FALSE(EncodeImageToJPEG(ImageReference(), output, 75));
}
