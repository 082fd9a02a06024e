/*
 * Exercises atlas building in two stages: LayoutTextureAtlas works from sizes and formats alone,
 * while PackTextureAtlas also reads input textures and writes a destination texture. Layout
 * rectangles are fractions of the atlas, so the tests scale them by its width or height to get
 * pixels, whereas cells are already in pixels. Readable inputs are filled with one repeated byte,
 * so a byte read back at a rectangle tells which input landed there.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Textures/Image/ImageSize.h"
#include "Runtime/Textures/Sprites/TextureAtlas.h"
#include "Runtime/Textures/Texture2D.h"
#include "tests/Textures/RecordingTextureDevice.h"
#include "tests/Textures/TextureTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// A texture of the size and format whose every byte is fill (plain formats: ARGB32 pixels).
TestTexturePtr<Texture2D> MakeAtlasInput(int width, int height, TextureFormat format, bool mipMaps,
                                         uint8_t fill)
{
    TestTexturePtr<Texture2D> texture = MakeTestTexture<Texture2D>();
    // ASSERT macros need a function returning void, so a failed init is recorded here without
    // ending the calling test.
    EXPECT_TRUE(texture->InitTexture(width, height, format, mipMaps ? Texture2D::kInitMipMaps : 0, 1));
    std::memset(texture->GetRawImageData(), fill, (size_t)texture->GetCompleteImageSize());
    return texture;
}

// Strict comparisons let neighbours share an edge: spans 0 to 0.5 and 0.5 to 1 do not overlap,
// since 0.5 < 0.5 is false. An empty rectangle strictly inside another still counts as
// overlapping.
bool AtlasRectsOverlap(const Rectf& a, const Rectf& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
} // namespace

TEST(TextureAtlas, Layouts)
{
    struct Row
    {
        const char* name;
        std::vector<AtlasInput> inputs;
        int maxSize, padding;
        // Expected atlas size in pixels. Three 256 squares need 196608 pixels, more than the
        // 131072 of a 512 x 256 atlas, so 512 x 512 is expected.
        int width, height;
        // DXT1 alone stays DXT1 and a mix with DXT5 becomes DXT5; a plain input, differing mip map
        // flags or a DXT input that must be reduced lead to ARGB32.
        TextureFormat format;
        bool mipMaps;
    } rows[] = {
        {"three 256 squares",
         {{256, 256, kTexFormatARGB32}, {256, 256, kTexFormatARGB32}, {256, 256, kTexFormatARGB32}},
         2048,
         0,
         512,
         512,
         kTexFormatARGB32,
         false},
        {"DXT1 only",
         {{64, 64, kTexFormatDXT1}, {32, 32, kTexFormatDXT1}},
         2048,
         0,
         128,
         64,
         kTexFormatDXT1,
         false},
        {"DXT1 and DXT5",
         {{64, 64, kTexFormatDXT1}, {64, 64, kTexFormatDXT5}},
         2048,
         0,
         128,
         64,
         kTexFormatDXT5,
         false},
        {"DXT with and without mip maps",
         {{64, 64, kTexFormatDXT1, true}, {64, 64, kTexFormatDXT1, false}},
         2048,
         0,
         128,
         64,
         kTexFormatARGB32,
         true},
        {"a plain input",
         {{64, 64, kTexFormatDXT5}, {64, 64, kTexFormatRGBA32}},
         2048,
         0,
         128,
         64,
         kTexFormatARGB32,
         false},
        {"reduced DXT input", {{4096, 4096, kTexFormatDXT1}}, 2048, 0, 2048, 2048, kTexFormatARGB32, false},
        {"shrunk at the maximum",
         {{64, 64, kTexFormatARGB32}, {64, 64, kTexFormatARGB32}},
         64,
         0,
         64,
         64,
         kTexFormatARGB32,
         false},
        {"a maximum below 8 counts as 8", {{8, 8, kTexFormatARGB32}}, 2, 0, 8, 8, kTexFormatARGB32, false},
        {"a maximum of 100 acts as 64",
         {{64, 64, kTexFormatARGB32}, {64, 64, kTexFormatARGB32}},
         100,
         0,
         64,
         64,
         kTexFormatARGB32,
         false},
        {"empty inputs", {{0, 0, kTexFormatARGB32}}, 2048, 0, 1, 1, kTexFormatARGB32, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        AtlasLayout layout;
        // A failed layout must end the test here, because the loop below indexes rects by input
        // position.
        ASSERT_TRUE(LayoutTextureAtlas(row.inputs, row.maxSize, row.padding, layout));
        EXPECT_EQ(layout.width, row.width);
        EXPECT_EQ(layout.height, row.height);
        EXPECT_EQ(layout.format, row.format);
        EXPECT_EQ(layout.mipMaps, row.mipMaps);
        for (size_t i = 0; i < row.inputs.size(); ++i)
        {
            const Rectf& r = layout.rects[i];
            EXPECT_GE(r.x, 0.0f);
            EXPECT_GE(r.y, 0.0f);
            EXPECT_LE(r.x + r.width, 1.0f);
            EXPECT_LE(r.y + r.height, 1.0f);
            for (size_t j = 0; j < i; ++j)
            {
                // Rectangles of empty inputs have no area to protect, so they are left out of the
                // overlap check.
                if (r.width > 0 && layout.rects[j].width > 0)
                {
                    EXPECT_FALSE(AtlasRectsOverlap(r, layout.rects[j])) << i << " and " << j;
                }
            }
        }
    }
}

TEST(TextureAtlas, ThreeSquaresTakeThreeQuarters)
{
    AtlasLayout layout;
    const std::vector<AtlasInput> inputs(3, AtlasInput{256, 256, kTexFormatARGB32});
    ASSERT_TRUE(LayoutTextureAtlas(inputs, 2048, 0, layout));
    std::vector<Rectf> rects = layout.rects;
    // The test does not depend on which square is placed first: sorting by row, then column,
    // leaves only the occupied quarters to compare. Each side is 256 / 512 = 0.5, exact in a
    // float, so plain equality works.
    std::sort(rects.begin(), rects.end(),
              [](const Rectf& a, const Rectf& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    EXPECT_EQ(rects[0], Rectf(0, 0, 0.5f, 0.5f));
    EXPECT_EQ(rects[1], Rectf(0.5f, 0, 0.5f, 0.5f));
    EXPECT_EQ(rects[2], Rectf(0, 0.5f, 0.5f, 0.5f));
}

TEST(TextureAtlas, PaddingAndBlockAlignment)
{
    AtlasLayout padded;
    ASSERT_TRUE(
        LayoutTextureAtlas({{64, 64, kTexFormatARGB32}, {64, 64, kTexFormatARGB32}}, 2048, 2, padded));
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(padded.rects[i].width * (float)padded.width, 64.0f)
            << "the rectangle covers the texture only";
        // A cell spans the texture and its padding, so at least 64 + 2 = 66 pixels.
        EXPECT_GE(padded.cells[i].width, 66.0f);
    }
    AtlasLayout blocks;
    // With padding 1 the sides grow to 21, 9 and 7, none a multiple of 4, so a neighbour placed
    // right at such an edge would begin inside a 4 x 4 block. Compressed blocks can only be copied
    // whole if cells start on the block grid.
    ASSERT_TRUE(LayoutTextureAtlas({{20, 20, kTexFormatDXT1}, {8, 8, kTexFormatDXT1}, {6, 6, kTexFormatDXT1}},
                                   2048, 1, blocks));
    EXPECT_EQ(blocks.format, kTexFormatDXT1);
    for (const Rectf& cell : blocks.cells)
    {
        EXPECT_EQ((int)cell.x % 4, 0) << cell.x;
        EXPECT_EQ((int)cell.y % 4, 0) << cell.y;
    }
}

TEST(TextureAtlas, TooManyImagesDoNotFit)
{
    // Shrinking stops at 4 pixels a side, so enough 4 x 4 inputs never fit an 8 x 8 atlas.
    const std::vector<AtlasInput> inputs(100, AtlasInput{4, 4, kTexFormatARGB32});
    AtlasLayout layout;
    // The atlas has room for four 4 x 4 squares, far short of 100, so the layout must report
    // failure.
    EXPECT_FALSE(LayoutTextureAtlas(inputs, 8, 0, layout));
}

TEST(TextureAtlas, PacksTexturesNullsAndDuplicates)
{
    TestTexturePtr<Texture2D> red = MakeAtlasInput(32, 32, kTexFormatARGB32, false, 0x40);
    TestTexturePtr<Texture2D> blue = MakeAtlasInput(16, 16, kTexFormatARGB32, false, 0x80);
    TestTexturePtr<Texture2D> atlas = MakeTestTexture<Texture2D>();
    Texture2D* inputs[] = {red.get(), nullptr, blue.get(), red.get()};
    // The 9s make it visible that a null input's rectangle is reset and not merely left alone.
    Rectf rects[4] = {Rectf(9, 9, 9, 9), Rectf(9, 9, 9, 9), Rectf(9, 9, 9, 9), Rectf(9, 9, 9, 9)};
    ASSERT_TRUE(PackTextureAtlas(*atlas, 2048, 4, inputs, rects, 0, false, false));
    EXPECT_EQ(rects[1], Rectf());
    // The same texture in slots 0 and 3 is packed once and both slots get its rectangle.
    EXPECT_EQ(rects[0], rects[3]);
    EXPECT_FALSE(AtlasRectsOverlap(rects[0], rects[2]));
    ASSERT_EQ(atlas->GetTextureFormat(), kTexFormatARGB32);
    const int w = atlas->GetDataWidth(), h = atlas->GetDataHeight();
    auto pixelAt = [&](const Rectf& r, int dx, int dy)
    {
        // Turns the fraction into a pixel position, then into an offset at 4 bytes a pixel, which
        // is why the format is asserted first. Any channel would serve, as all bytes of an input
        // are equal.
        const int x = (int)(r.x * (float)w) + dx, y = (int)(r.y * (float)h) + dy;
        return atlas->GetRawImageData()[((size_t)y * (size_t)w + (size_t)x) * 4 + 1];
    };
    EXPECT_EQ(pixelAt(rects[0], 0, 0), 0x40);
    EXPECT_EQ(pixelAt(rects[0], 31, 31), 0x40);
    EXPECT_EQ(pixelAt(rects[2], 15, 15), 0x80);
}

TEST(TextureAtlas, CopiesDXTBlocksAndReportsMissingPixels)
{
    TestTexturePtr<Texture2D> first = MakeAtlasInput(8, 8, kTexFormatDXT1, false, 0x11);
    TestTexturePtr<Texture2D> second = MakeAtlasInput(8, 8, kTexFormatDXT5, false, 0x22);
    TestTexturePtr<Texture2D> empty = MakeTestTexture<Texture2D>();
    empty->SetName("unreadable");
    ASSERT_TRUE(empty->InitTexture(8, 8, kTexFormatDXT1, 0, 1, 1)); // a native texture: no pixels
    TestTexturePtr<Texture2D> atlas = MakeTestTexture<Texture2D>();
    Texture2D* inputs[] = {first.get(), second.get(), empty.get()};
    Rectf rects[3];
    LogCapture log;
    ASSERT_TRUE(PackTextureAtlas(*atlas, 2048, 3, inputs, rects, 0, false, false));
    EXPECT_TRUE(
        log.Contains("Could not read texture data for texture 'unreadable'. Make sure that Read/Write access "
                     "is enabled in the texture importer advanced settings\n"));
    ASSERT_EQ(atlas->GetTextureFormat(), kTexFormatDXT5);
    const int blocksPerRow = atlas->GetDataWidth() / 4;
    // Finds the 16-byte DXT5 block at a rectangle's corner; a corner at pixel x = 8 is block
    // column 2.
    auto block = [&](const Rectf& r)
    {
        const int bx = (int)(r.x * (float)atlas->GetDataWidth()) / 4,
                  by = (int)(r.y * (float)atlas->GetDataHeight()) / 4;
        return atlas->GetRawImageData() + ((size_t)by * blocksPerRow + bx) * 16;
    };
    // A DXT5 block is 8 alpha bytes followed by 8 colour bytes laid out as in DXT1, so the source
    // block's first byte, 0x11, moves to index 8.
    const uint8_t* expanded = block(rects[0]);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(expanded[i], 0xFF) << "a DXT1 block gains an opaque alpha block";
    EXPECT_EQ(expanded[8], 0x11);
    EXPECT_EQ(block(rects[1])[0], 0x22);
    EXPECT_EQ(block(rects[2])[0], 0x00) << "an unreadable input leaves its cell clear";
}

TEST(TextureAtlas, EmptyListStillFinishes)
{
    // Known size and contents show that packing only nulls succeeds and leaves the destination as
    // it was.
    TestTexturePtr<Texture2D> atlas = MakeAtlasInput(4, 4, kTexFormatARGB32, false, 0x33);
    Texture2D* inputs[] = {nullptr};
    Rectf rects[1] = {Rectf(1, 1, 1, 1)};
    ASSERT_TRUE(PackTextureAtlas(*atlas, 2048, 1, inputs, rects, 0, false, false));
    EXPECT_EQ(rects[0], Rectf());
    EXPECT_EQ(atlas->GetDataWidth(), 4);
    EXPECT_EQ(atlas->GetRawImageData()[0], 0x33);
}

TEST(TextureAtlas, UploadFinishesTheAtlas)
{
    // Declared before the textures, so it outlives them when the test's locals are destroyed in
    // reverse order.
    RecordingTextureDeviceScope device;
    TestTexturePtr<Texture2D> input = MakeAtlasInput(16, 16, kTexFormatARGB32, true, 0x44);
    TestTexturePtr<Texture2D> atlas = MakeTestTexture<Texture2D>();
    Texture2D* inputs[] = {input.get()};
    Rectf rects[1];
    ASSERT_TRUE(PackTextureAtlas(*atlas, 2048, 1, inputs, rects, 0, true, false));
    EXPECT_TRUE(atlas->HasMipMap());
    ASSERT_FALSE(device->uploads.empty());
    const RecordedTextureUpload& upload = device->uploads.back();
    EXPECT_EQ(upload.texture, atlas->GetTextureID());
    EXPECT_EQ(upload.width, 16);
    // Levels of 16, 8, 4, 2 and 1 pixels make five.
    EXPECT_EQ(upload.mipCount, 5);
    // The last byte belongs to the smallest level, and averaging equal bytes keeps 0x44.
    EXPECT_EQ(upload.bytes.back(), 0x44) << "the mip chain is rebuilt from the packed pixels";
}
