/*
 * Checks PNG decoding to ARGB32, gamma correction, the refusal of bad files, and encoding to
 * memory and to disk. Input files are written in memory from a PNGFixture, decoded into a target
 * and compared pixel by pixel. Fixture rows run from the top while decoded rows run from the
 * bottom, so expected values are looked up upside down. The encoding test reads its output back
 * with the decoder, so a decoder error can make it fail as well.
 */
#include "Runtime/Textures/Image/PNGCodec.h"
#include "tests/Textures/Image/CodecFixtures.h"

#include <png.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

namespace
{
// The ARGB32 pixel at (x, y) of a decoded image, y counted from the bottom.
std::vector<uint8_t> DecodedPNGPixel(const ImageReference& image, int x, int y)
{
    // Four bytes a pixel fits only the ARGB32 result, and alpha comes first in each expected
    // vector.
    const uint8_t* p = image.GetRowPtr(y) + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// A target that refuses every image.
class RefusingDecodeTarget : public ImageDecodeTarget
{
  public:
    // An empty reference is how a target says no; the decoder has to check for it before writing
    // any rows.
    ImageReference PrepareImage(int, int, TextureFormat) override { return ImageReference(); }
};
} // namespace

TEST(PNGCodec, DecodesEveryLayoutToARGB32)
{
    {
        SCOPED_TRACE("palette with transparency");
        PNGFixture fixture;
        fixture.width = 2;
        fixture.height = 2;
        fixture.colourType = PNG_COLOR_TYPE_PALETTE;
        // Entries 0, 1 and 2 are red, green and blue. The top left pixel uses entry 0 and decodes
        // to alpha 0 with red still 255, so colour is kept under full transparency and not
        // multiplied by alpha.
        fixture.palette = {255, 0, 0, 0, 255, 0, 0, 0, 255};
        fixture.transparency = {0, 128}; // entry 2 stays opaque
        fixture.rows = {{0, 1}, {2, 0}};
        const std::vector<uint8_t> bytes = WritePNGFixture(fixture);
        OwnedImageDecodeTarget target;
        std::string message;
        ASSERT_TRUE(DecodePNGImage(bytes.data(), bytes.size(), target, message)) << message;
        const OwnedImage& image = target.GetImage();
        EXPECT_EQ(image.GetFormat(), kTexFormatARGB32);
        // The file's top row is the image's last row.
        EXPECT_EQ(DecodedPNGPixel(image, 0, 1), (std::vector<uint8_t>{0, 255, 0, 0}));
        EXPECT_EQ(DecodedPNGPixel(image, 1, 1), (std::vector<uint8_t>{128, 0, 255, 0}));
        EXPECT_EQ(DecodedPNGPixel(image, 0, 0), (std::vector<uint8_t>{255, 0, 0, 255}));
    }
    {
        SCOPED_TRACE("16-bit grey");
        PNGFixture fixture;
        fixture.width = 2;
        fixture.height = 1;
        fixture.bitDepth = 16;
        fixture.colourType = PNG_COLOR_TYPE_GRAY;
        // These are two 16-bit samples, high byte first: 0x1234 and 0xFF00. Decoding keeps the
        // high byte, 0x12 and 0xFF; scaling by 255 / 65535 would turn the second into 254.
        fixture.rows = {{0x12, 0x34, 0xFF, 0x00}};
        const std::vector<uint8_t> bytes = WritePNGFixture(fixture);
        OwnedImageDecodeTarget target;
        std::string message;
        ASSERT_TRUE(DecodePNGImage(bytes.data(), bytes.size(), target, message)) << message;
        EXPECT_EQ(DecodedPNGPixel(target.GetImage(), 0, 0), (std::vector<uint8_t>{255, 0x12, 0x12, 0x12}));
        EXPECT_EQ(DecodedPNGPixel(target.GetImage(), 1, 0), (std::vector<uint8_t>{255, 0xFF, 0xFF, 0xFF}));
    }
    {
        SCOPED_TRACE("2-bit grey and grey with alpha");
        PNGFixture grey;
        grey.width = 4;
        grey.height = 1;
        grey.bitDepth = 2;
        grey.colourType = PNG_COLOR_TYPE_GRAY;
        grey.rows = {{0x1B}}; // 0, 1, 2, 3
        const std::vector<uint8_t> bytes = WritePNGFixture(grey);
        OwnedImageDecodeTarget target;
        std::string message;
        ASSERT_TRUE(DecodePNGImage(bytes.data(), bytes.size(), target, message)) << message;
        // Two bits reach from 0 to 3, so each step is worth 255 / 3 = 85: sample 1 becomes 85 and
        // sample 3 becomes 255.
        EXPECT_EQ(DecodedPNGPixel(target.GetImage(), 1, 0), (std::vector<uint8_t>{255, 85, 85, 85}));
        EXPECT_EQ(DecodedPNGPixel(target.GetImage(), 3, 0), (std::vector<uint8_t>{255, 255, 255, 255}));

        PNGFixture greyAlpha;
        greyAlpha.width = 1;
        greyAlpha.height = 1;
        greyAlpha.colourType = PNG_COLOR_TYPE_GRAY_ALPHA;
        greyAlpha.rows = {{40, 9}};
        const std::vector<uint8_t> alphaBytes = WritePNGFixture(greyAlpha);
        // The target already holds the 4 x 1 image, so this also needs it to accept a second image
        // of another size.
        ASSERT_TRUE(DecodePNGImage(alphaBytes.data(), alphaBytes.size(), target, message)) << message;
        EXPECT_EQ(DecodedPNGPixel(target.GetImage(), 0, 0), (std::vector<uint8_t>{9, 40, 40, 40}));
    }
    {
        SCOPED_TRACE("interlaced RGBA decodes like the plain file");
        PNGFixture fixture;
        // PNG interlacing works on 8 x 8 cells. A 9 x 7 image is no multiple of that, so its
        // passes are cut off unevenly at the right and bottom edges.
        fixture.width = 9;
        fixture.height = 7;
        fixture.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
        std::mt19937 random(7);
        for (int y = 0; y < 7; ++y)
        {
            fixture.rows.emplace_back();
            for (int i = 0; i < 9 * 4; ++i)
                fixture.rows.back().push_back((uint8_t)random());
        }
        const std::vector<uint8_t> plainBytes = WritePNGFixture(fixture);
        // Only this flag changes between the two files, so both must decode to the same pixels.
        fixture.interlaced = true;
        const std::vector<uint8_t> interlacedBytes = WritePNGFixture(fixture);
        OwnedImageDecodeTarget plain, interlaced;
        std::string message;
        ASSERT_TRUE(DecodePNGImage(plainBytes.data(), plainBytes.size(), plain, message)) << message;
        ASSERT_TRUE(DecodePNGImage(interlacedBytes.data(), interlacedBytes.size(), interlaced, message))
            << message;
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 9; ++x)
            {
                // Image row y is fixture row 6 - y, so y = 0 reads the last row. The fixture's R,
                // G, B, A then becomes A, R, G, B.
                const uint8_t* rgba = fixture.rows[(size_t)(6 - y)].data() + x * 4;
                const std::vector<uint8_t> expected = {rgba[3], rgba[0], rgba[1], rgba[2]};
                ASSERT_EQ(DecodedPNGPixel(plain.GetImage(), x, y), expected);
                ASSERT_EQ(DecodedPNGPixel(interlaced.GetImage(), x, y), expected);
            }
    }
}

TEST(PNGCodec, GammaChunkCorrectsForScreenGamma)
{
    PNGFixture fixture;
    fixture.width = 1;
    fixture.height = 1;
    fixture.colourType = PNG_COLOR_TYPE_RGB;
    fixture.rows = {{128, 128, 128}};
    fixture.gamma = 1.0; // linear samples, shown on a screen of gamma 2.0
    const std::vector<uint8_t> bytes = WritePNGFixture(fixture);
    OwnedImageDecodeTarget target;
    std::string message;
    ASSERT_TRUE(DecodePNGImage(bytes.data(), bytes.size(), target, message)) << message;
    // Index 1 is red, since alpha is at 0. The exponent is 1 / (file gamma x screen gamma) = 1 /
    // (1.0 x 2.0), hence the square root.
    const int grey = DecodedPNGPixel(target.GetImage(), 0, 0)[1];
    EXPECT_NEAR(grey, 181, 1); // 255 x sqrt(128 / 255)
}

TEST(PNGCodec, BadDataIsRefusedWithItsReason)
{
    PNGFixture fixture;
    fixture.width = 16;
    fixture.height = 16;
    fixture.colourType = PNG_COLOR_TYPE_RGB;
    fixture.rows.assign(16, std::vector<uint8_t>(48, 200));
    const std::vector<uint8_t> good = WritePNGFixture(fixture);
    PNGFixture wide = fixture;
    // One pixel over the side limit with a single row keeps the pixel count low, so the width
    // alone causes the refusal. The expected text is libpng's own, from its header check.
    wide.width = kMaxDecodedImageSide + 1;
    wide.height = 1;
    wide.rows.assign(1, std::vector<uint8_t>((size_t)wide.width * 3, 1));
    // A small file whose header declares 10000 x 10000: the size is patched into IHDR and its
    // checksum made good again.
    std::vector<uint8_t> huge = good;
    for (int i = 0; i < 2; ++i)
    {
        // The 8 byte signature and the chunk's length and type put the width at byte 16 and the
        // height at byte 20, both high byte first. The upper two bytes are already zero, so
        // writing 39, 16 into the lower two gives 10000.
        huge[16 + 4 * i + 2] = 10000 >> 8;
        huge[16 + 4 * i + 3] = 10000 & 0xFF;
    }
    // The checksum covers the chunk type and its 13 data bytes, 12 to 28. Left stale, it would
    // make libpng reject the header as damaged before the size check is reached.
    uint32_t ihdrChecksum = 0xFFFFFFFFu;
    for (size_t i = 12; i < 29; ++i)
    {
        ihdrChecksum ^= huge[i];
        // Subtracting the low bit from 0 gives a mask of all ones or all zeros, so the polynomial
        // is mixed in only when the bit shifted out was 1.
        for (int bit = 0; bit < 8; ++bit)
            ihdrChecksum = (ihdrChecksum >> 1) ^ (0xEDB88320u & (0u - (ihdrChecksum & 1u)));
    }
    ihdrChecksum ^= 0xFFFFFFFFu;
    for (int i = 0; i < 4; ++i)
        huge[29 + i] = (uint8_t)(ihdrChecksum >> (24 - 8 * i));
    std::vector<uint8_t> random(300);
    std::mt19937 generator(99);
    for (uint8_t& b : random)
        b = (uint8_t)generator();
    std::vector<uint8_t> signedRandom = random;
    // With a real signature in front, the noise gets past the first check and has to be refused
    // while chunks are read.
    std::copy(good.begin(), good.begin() + 8, signedRandom.begin());

    struct Row
    {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    // Seven bytes are one short of the signature. Dropping 6 bytes cuts the 12 byte end chunk in
    // half, so a file with all its pixel data is still refused when its ending is incomplete.
    const Row rows[] = {
        {"7 bytes of signature", std::vector<uint8_t>(good.begin(), good.begin() + 7), "Not a PNG file"},
        {"random bytes", random, "Not a PNG file"},
        {"random bytes after the signature", signedRandom, ""},
        {"cut in the image data", std::vector<uint8_t>(good.begin(), good.begin() + (long)good.size() / 2),
         "Read past the end of the PNG data"},
        {"cut before the end chunk", std::vector<uint8_t>(good.begin(), good.end() - 6),
         "Read past the end of the PNG data"},
        {"wider than a texture", WritePNGFixture(wide),
         "Invalid IHDR data (Image width exceeds user limit in IHDR)"},
        {"declaring more pixels than a texture takes", huge,
         "PNG image of 10000 x 10000 is too large (more than 16777216 pixels)"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        OwnedImageDecodeTarget target;
        std::string message;
        EXPECT_FALSE(DecodePNGImage(row.bytes.data(), row.bytes.size(), target, message));
        EXPECT_FALSE(message.empty());
        // A row without a fixed text only asks for some message, as the reason may depend on the
        // random bytes.
        if (*row.message)
        {
            EXPECT_EQ(message, row.message);
        }
    }

    RefusingDecodeTarget refusing;
    std::string message;
    // The file is the good one, so only the target's refusal can fail the call.
    EXPECT_FALSE(DecodePNGImage(good.data(), good.size(), refusing, message));
    EXPECT_EQ(message, "The texture cannot take a 16 x 16 image");
}

TEST(PNGCodec, EncodeWritesRGBOrRGBAAndRoundTrips)
{
    struct Row
    {
        const char* name;
        TextureFormat format;
        std::vector<uint8_t> pixel; // bottom-left pixel; the others zero
        int colourType;
        std::vector<uint8_t> decoded; // ARGB
    };
    // Full 5:6:5 white shows the widening: 31 shifted by 3 is 248 and 63 shifted by 2 is 252, with
    // the low bits left at zero. Alpha8 has no colour, so it is written as RGBA with black, while
    // formats without alpha decode as opaque.
    const Row rows[] = {
        {"RGBA32", kTexFormatRGBA32, {1, 2, 3, 4}, PNG_COLOR_TYPE_RGB_ALPHA, {4, 1, 2, 3}},
        {"RGB 5:6:5 widened by bit alignment",
         kTexFormatRGB565,
         {0xFF, 0xFF},
         PNG_COLOR_TYPE_RGB,
         {255, 248, 252, 248}},
        {"BGR24", kTexFormatBGR24, {3, 2, 1}, PNG_COLOR_TYPE_RGB, {255, 1, 2, 3}},
        {"Alpha8", kTexFormatAlpha8, {77}, PNG_COLOR_TYPE_RGB_ALPHA, {77, 0, 0, 0}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        OwnedImage image(3, 2, row.format);
        // The whole buffer is cleared first because the table sets just one pixel. That pixel goes
        // to byte 0, the bottom left, and must come back at (0, 0).
        std::fill(image.GetImageData(), image.GetImageData() + image.GetRowBytes() * 2, 0);
        std::copy(row.pixel.begin(), row.pixel.end(), image.GetImageData());
        dynamic_array<uint8_t> png;
        ASSERT_TRUE(EncodeImageToPNG(image, png));
        ASSERT_GT(png.size(), 26u);
        // Width and height take bytes 16 to 23 and the bit depth byte 24, which puts the colour
        // type at 25.
        EXPECT_EQ(png[25], row.colourType); // IHDR's colour type byte

        OwnedImageDecodeTarget target;
        std::string message;
        ASSERT_TRUE(DecodePNGImage(png.data(), png.size(), target, message)) << message;
        EXPECT_EQ(DecodedPNGPixel(target.GetImage(), 0, 0), row.decoded);
    }
    dynamic_array<uint8_t> nothing;
    EXPECT_FALSE(EncodeImageToPNG(ImageReference(), nothing));
    EXPECT_TRUE(nothing.empty());
}

TEST(PNGCodec, SaveImageToPNGFile)
{
    OwnedImage image(4, 4, kTexFormatRGB24);
    std::fill(image.GetImageData(), image.GetImageData() + 48, 90);
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("vorna-png-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".png");
    ASSERT_TRUE(SaveImageToPNGFile(image, path.c_str()));
    EXPECT_GT(std::filesystem::file_size(path), 8u);
    // The file has to go before the failing saves: the last check uses the same path to show that
    // saving an empty image creates nothing.
    std::filesystem::remove(path);
    EXPECT_FALSE(SaveImageToPNGFile(image, "/nonexistent-folder/out.png"));
    EXPECT_FALSE(SaveImageToPNGFile(ImageReference(), path.c_str()));
    EXPECT_FALSE(std::filesystem::exists(path));
}
