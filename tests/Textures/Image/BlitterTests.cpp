/*
 * Checks how images are copied, converted and scaled between pixel layouts, down to the exact
 * byte. Most tests wrap plain byte vectors as images, call BlitImage and compare the result with
 * values worked out by hand. Others ask InitBlitDescriptor which row converter it picks, or run
 * that converter directly and compare it with the full blit. Random input uses fixed seeds, so a
 * failure repeats.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Textures/Image/Internal/BlitDescriptor.h"
#include "Runtime/Textures/Image/OwnedImage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace
{
// An image over bytes the test owns, rows packed.
ImageReference BlitterTestImage(std::vector<uint8_t>& bytes, int width, int height, TextureFormat format)
{
    // Adds eight bytes behind the pixels, so a one-pixel RGB565 image has 10 bytes and tests must
    // compare only the pixel part. The image points into the vector: resizing the vector again can
    // leave an earlier image pointing at freed memory.
    bytes.resize((size_t)width * height * GetBytesPerPixel(format) + 8);
    return ImageReference(width, height, width * GetBytesPerPixel(format), format, bytes.data());
}

// Converts a single pixel given as its stored bytes and returns the stored bytes of the result.
std::vector<uint8_t> BlitOnePixel(TextureFormat from, std::vector<uint8_t> pixel, TextureFormat to)
{
    std::vector<uint8_t> out;
    ImageReference destination = BlitterTestImage(out, 1, 1, to);
    std::vector<uint8_t> in = pixel;
    ImageReference source = BlitterTestImage(in, 1, 1, from);
    std::memcpy(in.data(), pixel.data(), pixel.size());
    destination.BlitImage(source, kBlitCopy);
    // Cuts off the spare bytes, so the result can be compared with the expected pixel as a whole
    // vector.
    out.resize((size_t)GetBytesPerPixel(to));
    return out;
}
} // namespace

TEST(Blitter, SinglePixelConversions)
{
    struct Row
    {
        const char* name;
        TextureFormat from;
        std::vector<uint8_t> pixel;
        TextureFormat to;
        std::vector<uint8_t> expected;
    };
    // 16-bit pixels are written low byte first. Narrow channels are shifted up without filling the
    // low bits: 31 becomes 31 x 8 = 248 and 63 becomes 63 x 4 = 252. A layout without alpha reads
    // as 255. For RGBA32 to 5:6:5, blue 8 keeps only its lowest stored bit, giving 0xFFE1. In the
    // last row 0x1234 is red 1, green 2, blue 3, alpha 4, each multiplied by 16.
    const Row rows[] = {
        {"5:6:5 white to RGBA32 aligns the top bits",
         kTexFormatRGB565,
         {0xFF, 0xFF},
         kTexFormatRGBA32,
         {248, 252, 248, 255}},
        {"4:4:4:4 white to BGRA32 widens alpha by 17",
         kTexFormatARGB4444,
         {0xFF, 0xFF},
         kTexFormatBGRA32,
         {240, 240, 240, 255}},
        {"4:4:4:4 white to RGBA32 keeps 240 everywhere",
         kTexFormatARGB4444,
         {0xFF, 0xFF},
         kTexFormatRGBA32,
         {240, 240, 240, 240}},
        {"RGB24 to Alpha8 is opaque", kTexFormatRGB24, {1, 2, 3}, kTexFormatAlpha8, {255}},
        {"RGBA32 to Alpha8 keeps alpha", kTexFormatRGBA32, {1, 2, 3, 7}, kTexFormatAlpha8, {7}},
        {"Alpha8 to RGBA32 has black colour", kTexFormatAlpha8, {9}, kTexFormatRGBA32, {0, 0, 0, 9}},
        {"RGBA32 to ARGB32", kTexFormatRGBA32, {1, 2, 3, 4}, kTexFormatARGB32, {4, 1, 2, 3}},
        {"RGBA32 to 5:6:5 drops the low bits",
         kTexFormatRGBA32,
         {255, 255, 8, 0},
         kTexFormatRGB565,
         {0xE1, 0xFF}},
        {"BGR24 to RGB24", kTexFormatBGR24, {3, 2, 1}, kTexFormatRGB24, {1, 2, 3}},
        {"RGBA 4:4:4:4 to ARGB32",
         kTexFormatRGBA4444,
         {0x34, 0x12},
         kTexFormatARGB32,
         {0x40, 0x10, 0x20, 0x30}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(BlitOnePixel(row.from, row.pixel, row.to), row.expected);
    }
}

// The source is wider and the destination is taller, so the overlap is two columns by three rows.
// The third pixel of each source row (3, 6 and 9) is skipped, which also shows that each image
// steps by its own row length.
TEST(Blitter, CopyWithoutScalingTakesTheOverlap)
{
    std::vector<uint8_t> in, out;
    ImageReference source = BlitterTestImage(in, 3, 3, kTexFormatAlpha8);
    for (int i = 0; i < 9; ++i)
        in[(size_t)i] = (uint8_t)(i + 1);
    ImageReference destination = BlitterTestImage(out, 2, 4, kTexFormatAlpha8);
    // The fourth destination row has no source row; its zeros must still be there after the blit.
    std::fill(out.begin(), out.end(), 0);
    destination.BlitImage(source, kBlitCopy);
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 8),
              (std::vector<uint8_t>{1, 2, 4, 5, 7, 8, 0, 0}));
}

TEST(Blitter, Scaling)
{
    // The blocks share these vectors. Each one sizes them anew and writes its own pixels, so
    // nothing carries over between blocks.
    std::vector<uint8_t> in, out;
    {
        SCOPED_TRACE("halving 2x2 RGBA32 averages, truncating each step");
        ImageReference source = BlitterTestImage(in, 2, 2, kTexFormatRGBA32);
        const uint8_t pixels[16] = {0, 10, 255, 1, 1, 11, 255, 2, 0, 10, 254, 2, 1, 10, 254, 2};
        std::memcpy(in.data(), pixels, 16);
        ImageReference destination = BlitterTestImage(out, 1, 1, kTexFormatRGBA32);
        destination.BlitImage(source, kBlitBilinear);
        // R: (0+1)/2 = 0 and (0+1)/2 = 0 -> 0; G: 10, 10 -> 10; B: 255, 254 -> 254; A: 1, 2 -> 1.
        EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 4), (std::vector<uint8_t>{0, 10, 254, 1}));
    }
    {
        SCOPED_TRACE("enlarging 2 to 3 lands on both ends and the mean");
        ImageReference source = BlitterTestImage(in, 2, 1, kTexFormatAlpha8);
        in[0] = 10;
        in[1] = 21;
        ImageReference destination = BlitterTestImage(out, 3, 1, kTexFormatAlpha8);
        // The middle pixel is the mean of 10 and 21, 15.5, cut down to 15.
        destination.BlitImage(source, kBlitBilinear);
        EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 3), (std::vector<uint8_t>{10, 15, 21}));
    }
    {
        SCOPED_TRACE("nearest halving samples the centres");
        ImageReference source = BlitterTestImage(in, 4, 1, kTexFormatAlpha8);
        for (int i = 0; i < 4; ++i)
            in[(size_t)i] = (uint8_t)(10 * i);
        ImageReference destination = BlitterTestImage(out, 2, 1, kTexFormatAlpha8);
        // Each destination pixel covers two source pixels. Their centres fall at 1 and 3, so
        // pixels 1 and 3 are taken, not 0 and 2.
        destination.BlitImage(source, kBlitNearest);
        EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 2), (std::vector<uint8_t>{10, 30}));
    }
    {
        SCOPED_TRACE("converting while scaling samples the nearest pixel, not the mean");
        ImageReference source = BlitterTestImage(in, 2, 1, kTexFormatRGBA32);
        const uint8_t pixels[8] = {0, 0, 0, 0, 200, 200, 200, 200};
        std::memcpy(in.data(), pixels, 8);
        ImageReference destination = BlitterTestImage(out, 1, 1, kTexFormatARGB32);
        // Bilinear is asked for, but the formats differ. The centre falls at 1, so the result is
        // pixel 1 with 200; a mean would be 100.
        destination.BlitImage(source, kBlitBilinear);
        EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 4),
                  (std::vector<uint8_t>{200, 200, 200, 200}));
    }
    {
        SCOPED_TRACE("5:6:5 bilinear weighs with 5 fraction bits");
        ImageReference source = BlitterTestImage(in, 2, 1, kTexFormatRGB565);
        const uint8_t pixels[4] = {0x00, 0x00, 0x00, 0xF8}; // red 0, then red 31
        std::memcpy(in.data(), pixels, 4);
        ImageReference destination = BlitterTestImage(out, 4, 1, kTexFormatRGB565);
        // When enlarging, the first and last pixels of both images coincide, so the step is (2 -
        // 1) / (4 - 1), a third of a pixel. Of that 16-bit fraction only the top five bits count:
        // 21845 >> 11 = 10.
        destination.BlitImage(source, kBlitBilinear);
        // Pixel 1 sits at 21845/65536: 5-bit weight 10, so red (31 x 10) >> 5 = 9 (16 bits: 10).
        EXPECT_EQ((out[1] << 8 | out[0]) >> 11, 0);
        // The low byte comes first, and the shift by 11 leaves only the five red bits.
        EXPECT_EQ((out[3] << 8 | out[2]) >> 11, 9);
    }
}

// A blit between a byte layout and a float layout is refused with a message, while one between
// equal float layouts of the same size copies the bytes.
TEST(Blitter, FloatLayoutsOnlyCopy)
{
    std::vector<uint8_t> in, out;
    ImageReference source = BlitterTestImage(in, 1, 1, kTexFormatARGB32);
    // The fill value shows whether the refused blit wrote anything. One float pixel takes 16
    // bytes, the first half of this buffer.
    std::vector<uint8_t> floatBytes(16 + 16, 0xAB);
    BlitImageRecord destination = {1, 1, 16, InitBlitFormatFromTextureFormat(kTexFormatARGBFloat),
                                   floatBytes.data()};
    {
        LogCapture log;
        BlitImage(destination, source.MakeBlitImageRecord(), kBlitCopy);
        EXPECT_TRUE(log.Contains("Float blitting is not supported in the standalone player"));
        EXPECT_EQ(floatBytes[0], 0xAB);
    }
    std::vector<uint8_t> otherFloat(16, 0x11);
    BlitImageRecord source2 = {1, 1, 16, InitBlitFormatFromTextureFormat(kTexFormatARGBFloat),
                               otherFloat.data()};
    LogCapture log;
    // The bilinear flag makes no difference here: both sides are one pixel, so nothing is scaled
    // and no message appears.
    BlitImage(destination, source2, kBlitBilinear);
    EXPECT_TRUE(log.Entries().empty());
    // Byte 15 is the last one of the pixel, so all four float channels were copied.
    EXPECT_EQ(floatBytes[15], 0x11);
}

// The hand-written converters must give the generic rule's result (except the 4:4:4:4 alpha).
// Every layout here has channels of at most 8 bits, so going through RGBA32 with two generic
// conversions is the generic rule too.
TEST(Blitter, HandWrittenConvertersAgreeWithTheGenericRule)
{
    // Each ordered pair of different layouts is tried, 12 in all.
    const TextureFormat layouts[] = {kTexFormatARGB4444, kTexFormatRGB565, kTexFormatBGR24, kTexFormatBGRA32};
    std::mt19937 random(1234);
    for (TextureFormat from : layouts)
        for (TextureFormat to : layouts)
        {
            if (from == to)
                continue;
            SCOPED_TRACE(testing::Message() << from << " to " << to);
            BlitDescriptor descriptor;
            InitBlitDescriptor(descriptor, InitBlitFormatFromTextureFormat(to),
                               InitBlitFormatFromTextureFormat(from), kBlitTypeConvert);
            // Without this check, a pair that fell back to the generic converter would only be
            // compared with the generic rule itself and pass without testing anything.
            EXPECT_TRUE(descriptor.handWritten);

            // 37 pixels with a 2-byte offset on both sides (the paired 16-bit path) and on one.
            for (int sourceOffset : {0, 2})
                for (int destinationOffset : {0, 2})
                {
                    // The sizes fit the widest pixel, four bytes, plus the offset. An offset of 2
                    // moves 16-bit pixels off a four-byte boundary, and the odd count of 37 leaves
                    // one pixel over when they are handled in pairs.
                    std::vector<uint8_t> in(37 * 4 + 8), direct(37 * 4 + 8), viaRGBA(37 * 4),
                        back(37 * 4 + 8);
                    for (uint8_t& b : in)
                        b = (uint8_t)random();
                    const int fromBytes = GetBytesPerPixel(from), toBytes = GetBytesPerPixel(to);
                    ImageReference source(37, 1, 37 * fromBytes, from, in.data() + sourceOffset);
                    // The direct conversion, which uses the hand-written converter for the pair.
                    ImageReference(37, 1, 37 * toBytes, to, direct.data() + destinationOffset)
                        .BlitImage(source, kBlitCopy);
                    // The detour: source to RGBA32, then RGBA32 to the target, both without a
                    // hand-written converter.
                    ImageReference rgba(37, 1, 37 * 4, kTexFormatRGBA32, viaRGBA.data());
                    rgba.BlitImage(source, kBlitCopy);
                    ImageReference(37, 1, 37 * toBytes, to, back.data() + destinationOffset)
                        .BlitImage(rgba, kBlitCopy);
                    for (int i = 0; i < 37; ++i)
                    {
                        uint8_t* d = direct.data() + destinationOffset + i * toBytes;
                        uint8_t* b = back.data() + destinationOffset + i * toBytes;
                        // The one permitted difference: this converter widens alpha by 17, where
                        // the detour multiplies by 16, so 15 gives 255 against 240. Alpha is
                        // checked on its own here and then copied over, so the comparison below
                        // still covers the three colours.
                        if (from == kTexFormatARGB4444 && to == kTexFormatBGRA32)
                        {
                            // Alpha is the top four bits of the 16-bit pixel, hence the high half
                            // of its second byte.
                            const int nibble = in[(size_t)(sourceOffset + i * 2 + 1)] >> 4;
                            EXPECT_EQ(d[3], nibble * 17);
                            b[3] = d[3];
                        }
                        // Stops at the first pixel that differs, since one wrong converter would
                        // otherwise report nearly all of them.
                        ASSERT_EQ(std::memcmp(d, b, (size_t)toBytes), 0) << "pixel " << i;
                    }
                }
        }
}

// Pins which combinations of layouts and blit type have a hand-written row converter. Each row
// must yield some converter, so the flag only tells which kind it is.
TEST(Blitter, ConverterChoice)
{
    struct Row
    {
        const char* name;
        TextureFormat to, from;
        int type;
        bool handWritten;
    };
    const Row rows[] = {
        {"bilinear BGRA32", kTexFormatBGRA32, kTexFormatBGRA32, kBlitTypeScale | kBlitTypeFilter, true},
        {"bilinear 4:4:4:4", kTexFormatARGB4444, kTexFormatARGB4444, kBlitTypeScale | kBlitTypeFilter, true},
        {"bilinear RGBA32 is generic", kTexFormatRGBA32, kTexFormatRGBA32, kBlitTypeScale | kBlitTypeFilter,
         false},
        {"convert and scale 5:6:5 to BGR24", kTexFormatBGR24, kTexFormatRGB565,
         kBlitTypeScale | kBlitTypeConvert, true},
        {"RGBA32 to BGRA32 is generic", kTexFormatBGRA32, kTexFormatRGBA32, kBlitTypeConvert, false},
        {"nearest copy is generic", kTexFormatRGB565, kTexFormatRGB565, kBlitTypeScale, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        BlitDescriptor descriptor;
        InitBlitDescriptor(descriptor, InitBlitFormatFromTextureFormat(row.to),
                           InitBlitFormatFromTextureFormat(row.from), row.type);
        EXPECT_NE(descriptor.converter, nullptr);
        EXPECT_EQ(descriptor.handWritten, row.handWritten);
    }
    BlitDescriptor floatDescriptor;
    InitBlitDescriptor(floatDescriptor, InitBlitFormatFromTextureFormat(kTexFormatARGBFloat),
                       InitBlitFormatFromTextureFormat(kTexFormatRGBA32), kBlitTypeConvert);
    // A null converter is how the descriptor says that a pair cannot be converted; code that calls
    // the converter has to check for it.
    EXPECT_EQ(floatDescriptor.converter, nullptr);
}

TEST(Blitter, LayoutDescriptions)
{
    const BlitFormat alpha = InitBlitFormatFromTextureFormat(kTexFormatAlpha8);
    // The low bits hold the pixel size in bits: 8 here, and 16 for RGB565 below.
    EXPECT_EQ(alpha.flagsAndSize, 0x88000008u);
    EXPECT_EQ(alpha.masks[3], 0xFFu);
    const BlitFormat rgb565 = InitBlitFormatFromTextureFormat(kTexFormatRGB565);
    EXPECT_EQ(rgb565.flagsAndSize, 16u | kBlitFormatInteger | kBlitFormatMade);
    // B, G, R, A order.
    EXPECT_EQ(rgb565.widths[0], 5);
    EXPECT_EQ(rgb565.widths[1], 6);
    // Index 2 is red, whose highest bit is bit 15 of the pixel. A channel that the layout lacks
    // has a top bit of -1.
    EXPECT_EQ(rgb565.topBits[2], 15);
    EXPECT_EQ(rgb565.topBits[3], -1);
    const BlitFormat none = InitBlitFormatFromTextureFormat(kTexFormatDXT1);
    // A compressed format has no layout per pixel, so its description stays zero.
    EXPECT_EQ(none.flagsAndSize, 0u);
}

// Exact halving of byte-channel layouts takes its own path; it must give what the filtered row
// converters give at the same (half-pixel) sampling positions.
TEST(Blitter, ExactHalvingAgreesWithTheFilteredConverters)
{
    std::mt19937 random(77);
    for (TextureFormat format : {kTexFormatRGBA32, kTexFormatBGRA32, kTexFormatRGB24, kTexFormatAlpha8})
    {
        SCOPED_TRACE(format);
        const int bytes = GetBytesPerPixel(format);
        std::vector<uint8_t> in, out, expected;
        // 10 x 6 to 5 x 3 halves both sides exactly, which is the condition for the separate path.
        ImageReference source = BlitterTestImage(in, 10, 6, format);
        for (uint8_t& b : in)
            b = (uint8_t)random();
        ImageReference destination = BlitterTestImage(out, 5, 3, format);
        destination.BlitImage(source, kBlitBilinear);

        BlitDescriptor descriptor;
        const BlitFormat layout = InitBlitFormatFromTextureFormat(format);
        // Picks the filtered converter for the same layout on both sides. It is run by hand below,
        // one destination row at a time, without going through BlitImage.
        InitBlitDescriptor(descriptor, layout, layout, kBlitTypeScale | kBlitTypeFilter);
        expected.resize(out.size());
        for (int j = 0; j < 3; ++j)
        {
            BlitRow row = {};
            row.destination = expected.data() + j * 5 * bytes;
            // Destination row j blends source rows 2j and 2j + 1, so the last one, j = 2, uses
            // rows 4 and 5.
            row.source = in.data() + 2 * j * 10 * bytes;
            row.nextSource = row.source + 10 * bytes;
            row.count = 5;
            // Positions have 16 fraction bits: 0x8000 is a half and 0x20000 is 2. Pixel i
            // therefore samples at 2i + 0.5, midway between its two source pixels; pixel 4 sits at
            // 8.5, between columns 8 and 9, and 9 is the last column.
            row.xStart = 0x8000;
            row.xStep = 0x20000;
            // The two source rows weigh the same.
            row.yFraction = 0x8000;
            row.lastSourceColumn = 9;
            descriptor.converter(descriptor, row);
        }
        // Only the 15 pixels are compared, not the spare bytes behind them.
        EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 15 * bytes),
                  std::vector<uint8_t>(expected.begin(), expected.begin() + 15 * bytes));
    }
}
