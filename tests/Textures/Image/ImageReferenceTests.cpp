/*
 * Exercises an image view that borrows its pixels and an image that owns them, using small buffers
 * in memory. The view tests wrap local arrays in ImageReference and then read those arrays
 * directly, so a flip or blit shows up in the memory underneath. The OwnedImage test is one
 * running sequence: each resize, reformat and move starts from the state the previous step left,
 * so its steps cannot be reordered freely.
 */
#include "Runtime/Textures/Image/ImageReference.h"
#include "Runtime/Textures/Image/OwnedImage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

TEST(ImageReference, DataOnlyForPlainFormatsOfSomeSize)
{
    uint8_t pixels[64] = {};
    struct Row
    {
        const char* name;
        int width, height;
        TextureFormat format;
        bool hasData;
    };
    const Row rows[] = {
        {"RGBA32", 2, 2, kTexFormatRGBA32, true},
        {"BGRA32", 2, 2, kTexFormatBGRA32, true},
        {"RGBA 4:4:4:4", 2, 2, kTexFormatRGBA4444, true},
        {"format 9", 2, 2, kTexFormatAlphaLum16, false},
        {"DXT1", 4, 4, kTexFormatDXT1, false},
        {"width 0", 0, 2, kTexFormatRGBA32, false},
        {"negative height", 2, -1, kTexFormatRGBA32, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ImageReference image(row.width, row.height, 8, row.format, pixels);
        EXPECT_EQ(image.IsEmpty(), !row.hasData);
    }
    EXPECT_TRUE(ImageReference(2, 2, 8, kTexFormatRGBA32, nullptr).IsEmpty());
}

TEST(ImageReference, ClipImageClampsTheOriginAndMeasuresFromIt)
{
    std::vector<uint8_t> pixels(10 * 4 * 4);
    ImageReference image(10, 4, 40, kTexFormatRGBA32, pixels.data());

    ImageReference left = image.ClipImage(-5, 0, 4, 4);
    EXPECT_EQ(left.GetImageData(), pixels.data());
    // The origin moves from -5 to 0 but the width stays 4: the size counts from the clamped
    // origin, so the 5 columns cut off on the left are not subtracted.
    EXPECT_EQ(left.GetWidth(), 4);
    EXPECT_EQ(left.GetRowBytes(), 40);

    ImageReference inner = image.ClipImage(8, 1, 5, 9);
    EXPECT_EQ(inner.GetImageData(), pixels.data() + 1 * 40 + 8 * 4);
    // From (8, 1) only 10 - 8 = 2 columns and 4 - 1 = 3 rows remain, so the requested 5 x 9
    // shrinks to 2 x 3.
    EXPECT_EQ(inner.GetWidth(), 2);
    EXPECT_EQ(inner.GetHeight(), 3);

    EXPECT_TRUE(image.ClipImage(12, 0, 4, 4).IsEmpty());
    EXPECT_TRUE(image.ClipImage(0, 0, -3, 4).IsEmpty());
    EXPECT_TRUE(ImageReference().ClipImage(0, 0, 1, 1).IsEmpty());
}

TEST(ImageReference, FlipAndBlitAt)
{
    uint8_t rows[3][2] = {{1, 2}, {3, 4}, {5, 6}};
    ImageReference image(2, 3, 2, kTexFormatAlpha8, rows);
    image.FlipImageY();
    // With three rows, rows 0 and 2 trade places and the middle one stays.
    EXPECT_EQ(rows[0][0], 5);
    EXPECT_EQ(rows[1][1], 4);
    EXPECT_EQ(rows[2][1], 2);

    uint8_t destination[4][4] = {};
    ImageReference target(4, 4, 4, kTexFormatAlpha8, destination);
    target.BlitImageAt(3, -1, image);
    // Only the source's column 0, rows 1 and 2, land inside: at (3, 0) and (3, 1).
    EXPECT_EQ(destination[0][3], 3);
    EXPECT_EQ(destination[1][3], 1);
    EXPECT_EQ(destination[2][3], 0);
    EXPECT_EQ(destination[0][2], 0);
    target.BlitImageAt(4, 0, image);
    // Both offsets miss entirely: x = 4 is past the last column, and x = -2 puts the two source
    // columns at -2 and -1.
    target.BlitImageAt(-2, 0, image);
    EXPECT_EQ(destination[0][0], 0);
}

TEST(OwnedImage, BufferReuseAndReformat)
{
    OwnedImage image(8, 8, kTexFormatRGBA32);
    ASSERT_FALSE(image.IsEmpty());
    EXPECT_EQ(image.GetRowBytes(), 32);
    uint8_t* buffer = image.GetImageData();
    image.SetImageSize(4, 4, kTexFormatRGBA32, false);
    // The smaller size needs 64 bytes and 256 are already held, so the buffer stays and only the
    // row length drops to 4 x 4 = 16.
    EXPECT_EQ(image.GetImageData(), buffer);
    EXPECT_EQ(image.GetRowBytes(), 16);
    image.SetImageSize(4, 4, kTexFormatRGBA32, true);
    EXPECT_EQ(image.GetWidth(), 4);

    std::memset(image.GetImageData(), 0, 64);
    image.GetImageData()[0] = 200; // R of pixel (0, 0)
    image.GetImageData()[3] = 100; // A
    // The image is its own source here, so the old pixels must survive until they are converted. R
    // at byte 0 and A at byte 3 come out as A, R at bytes 0 and 1.
    image.ReformatImage(image, 4, 4, kTexFormatARGB32, kBlitCopy);
    ASSERT_EQ(image.GetFormat(), kTexFormatARGB32);
    EXPECT_EQ(image.GetImageData()[0], 100);
    EXPECT_EQ(image.GetImageData()[1], 200);

    uint8_t* before = image.GetImageData();
    image.ReformatIfNeeded(4, 4, kTexFormatARGB32, kBlitCopy);
    EXPECT_EQ(image.GetImageData(), before);

    OwnedImage compressed(4, 4, kTexFormatDXT1);
    EXPECT_TRUE(compressed.IsEmpty());
    OwnedImage moved(std::move(image));
    EXPECT_TRUE(image.IsEmpty());
    // The move hands over the buffer itself; a copy would give another address.
    EXPECT_EQ(moved.GetImageData(), before);
}
