/*
 * Decodes PVRTC images assembled block by block and compares the RGBA bytes with values worked out
 * by hand. Each 8 byte block holds 32 bits of modulation, then 32 bits for a low and a high
 * colour; the modulation sets how far a pixel lies between the two. PVRTCTestImage places its
 * blocks with PVRTCBlockIndex, so that order is pinned down separately against literal indices.
 * Several tests hold either the colours or the modulation constant, so that one stage of decoding
 * shows at a time.
 */
#include "Runtime/Textures/Image/BlockDecompression.h"
#include "Runtime/Textures/Image/ImageSize.h"
#include "Runtime/Textures/Image/PVRTCDecoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// A PVRTC image built block by block.
struct PVRTCTestImage
{
    int width, height, bitsPerPixel;
    std::vector<uint8_t> bytes;

    PVRTCTestImage(int w, int h, int bits)
        : width(w), height(h), bitsPerPixel(bits),
          bytes((size_t)CalculateImageSize(w, h, bits == 2 ? kTexFormatPVRTC_RGBA2 : kTexFormatPVRTC_RGBA4))
    {
    }
    // A block covers 8 x 4 pixels at 2 bits and 4 x 4 at 4 bits. There are at least two blocks
    // each way, so a 2 x 2 image, where 2 / 4 gives 0, still has 2 x 2 blocks.
    int BlocksAcross() const { return std::max(2, width / (bitsPerPixel == 2 ? 8 : 4)); }
    int BlocksDown() const { return std::max(2, height / 4); }
    void SetBlock(int bx, int by, uint32_t modulation, uint32_t colours)
    {
        uint8_t* block = bytes.data() + PVRTCBlockIndex(bx, by, BlocksAcross(), BlocksDown()) * 8;
        for (int i = 0; i < 4; ++i)
        {
            // Shifting writes the lowest byte first whatever the host's byte order: modulation in
            // bytes 0 to 3, colours in 4 to 7.
            block[i] = (uint8_t)(modulation >> (8 * i));
            block[4 + i] = (uint8_t)(colours >> (8 * i));
        }
    }
    void SetAllBlocks(uint32_t modulation, uint32_t colours)
    {
        for (int by = 0; by < BlocksDown(); ++by)
            for (int bx = 0; bx < BlocksAcross(); ++bx)
                SetBlock(bx, by, modulation, colours);
    }
    std::vector<uint8_t> Decode(int outputWidth, int outputHeight) const
    {
        // The 0xCD fill and the 16 spare bytes at the end reveal pixels left unwritten and writes
        // past the output.
        std::vector<uint8_t> out((size_t)outputWidth * outputHeight * 4 + 16, 0xCD);
        const TextureFormat format = bitsPerPixel == 2 ? kTexFormatPVRTC_RGBA2 : kTexFormatPVRTC_RGBA4;
        EXPECT_TRUE(DecompressPVRTCAndETC2(format, width, height, bytes.data(), outputWidth, outputHeight,
                                           out.data()));
        return out;
    }
};

// Opaque colour halves: R, G, B of 5 bits. The low half's bit 0 is the mode flag, so its blue
// keeps 4 bits.
uint32_t OpaquePVRTCColours(int lowR, int lowG, int lowB, int highR, int highG, int highB, bool modeFlag)
{
    // Bit 15 marks a half as opaque, with red at bit 10, green at 5 and blue at 0. The mask frees
    // bit 0 for the flag, so a low blue of 31 is stored as 30.
    const uint32_t low = 0x8000 | lowR << 10 | lowG << 5 | (lowB & 0x1E) | (modeFlag ? 1 : 0);
    const uint32_t high = 0x8000 | highR << 10 | highG << 5 | highB;
    return high << 16 | low;
}
} // namespace

TEST(PVRTCDecoder, BlockOrderIsTwiddled)
{
    struct Row
    {
        uint32_t bx, by, across, down, index;
    };
    const Row rows[] = {
        {0, 0, 2, 2, 0},
        {0, 1, 2, 2, 1},
        {1, 0, 2, 2, 2},
        {1, 1, 2, 2, 3},
        // Wider than tall: the high bits of x go above the interleaved ones.
        {2, 0, 4, 2, 4},
        {3, 1, 4, 2, 7},
        // Taller than wide: the high bits of y.
        {0, 2, 2, 4, 4},
        {1, 3, 2, 4, 7},
        {3, 5, 8, 8, 27},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message()
                     << row.bx << "," << row.by << " of " << row.across << "x" << row.down);
        // The lowest bit of y goes to bit 0 and the lowest bit of x to bit 1, alternating upwards.
        // For (3, 5), x = 011 gives 2 + 8 and y = 101 gives 1 + 16, together 27.
        EXPECT_EQ(PVRTCBlockIndex(row.bx, row.by, row.across, row.down), row.index);
    }
}

TEST(PVRTCDecoder, WhiteBlocksDecodeWhiteAtAnyModulation)
{
    for (int bits : {2, 4})
    {
        SCOPED_TRACE(bits);
        // Both sizes come to 4 x 4 blocks.
        PVRTCTestImage image(bits == 2 ? 32 : 16, 16, bits);
        for (int by = 0; by < image.BlocksDown(); ++by)
            for (int bx = 0; bx < image.BlocksAcross(); ++bx)
                image.SetBlock(bx, by, 0x9C3A5F0Eu * (bx + 1) ^ (by * 0x1111u),
                               OpaquePVRTCColours(31, 31, 31, 31, 31, 31, false));
        const std::vector<uint8_t> out = image.Decode(image.width, image.height);
        for (int i = 0; i < image.width * image.height * 4; ++i)
            ASSERT_EQ(out[(size_t)i], 255) << "byte " << i;
    }
}

TEST(PVRTCDecoder, ColoursInterpolateAcrossTheWrappedNeighbourhood)
{
    // 8x8 at 4 bits: 2x2 blocks, each one flat colour (low = high) with its own red.
    PVRTCTestImage image(8, 8, 4);
    // The average of the four reds is 12. A 5-bit red widens by repeating its top bits: 8 becomes
    // 64 + 2 = 66, 12 becomes 96 + 3 = 99 and 24 becomes 192 + 6 = 198.
    const int reds[2][2] = {{0, 8}, {16, 24}}; // [by][bx]
    for (int by = 0; by < 2; ++by)
        for (int bx = 0; bx < 2; ++bx)
        {
            const int r = reds[by][bx];
            image.SetBlock(bx, by, 0, OpaquePVRTCColours(r, 0, 0, r, 0, 0, false));
        }
    const std::vector<uint8_t> out = image.Decode(8, 8);
    auto red = [&](int x, int y) { return out[(size_t)(y * 8 + x) * 4]; };
    // (0, 0) sits between blocks (1, 1), (0, 1), (1, 0) and (0, 0) at equal weights: 12 of 31.
    EXPECT_EQ(red(0, 0), 99);
    EXPECT_EQ(red(2, 2), 0);   // the centre of block (0, 0)
    EXPECT_EQ(red(6, 6), 198); // the centre of block (1, 1)
    EXPECT_EQ(red(6, 2), 66);  // block (1, 0)
    EXPECT_EQ(out[3], 255);
}

TEST(PVRTCDecoder, ModulationWeights)
{
    // Weights of 3, 5 and 4 eighths give 95, 159 and 127, rounded down. 0x55555555 stores the
    // value 1 in each two-bit field and 0xAAAAAAAA the value 2.
    struct Row
    {
        const char* name;
        int bits;
        uint32_t modulation;
        bool modeFlag;
        uint8_t grey, alpha;
    };
    // Low colour black, high colour white everywhere: the pixel is 255 x weight / 8.
    const Row rows[] = {
        {"4 bits, value 1", 4, 0x55555555u, false, 95, 255},
        {"4 bits, value 2", 4, 0xAAAAAAAAu, false, 159, 255},
        {"4 bits, value 3", 4, 0xFFFFFFFFu, false, 255, 255},
        {"4 bits punch-through, value 1", 4, 0x55555555u, true, 127, 255},
        {"4 bits punch-through, value 2 is transparent", 4, 0xAAAAAAAAu, true, 127, 0},
        {"2 bits, one bit per pixel set", 2, 0xFFFFFFFFu, false, 255, 255},
        {"2 bits, one bit per pixel clear", 2, 0, false, 0, 255},
        {"2 bits interpolated, stored value 1 everywhere", 2, 0x55555555u, true, 95, 255},
        {"2 bits interpolated, stored value 3 everywhere", 2, 0xFFFFFFFFu, true, 255, 255},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Either size is 2 x 2 blocks, all identical, so interpolating between equal neighbours
        // changes nothing and each pixel has the same expected value.
        PVRTCTestImage image(row.bits == 2 ? 16 : 8, 8, row.bits);
        image.SetAllBlocks(row.modulation, OpaquePVRTCColours(0, 0, 0, 31, 31, 31, row.modeFlag));
        const std::vector<uint8_t> out = image.Decode(image.width, 8);
        for (int i = 0; i < image.width * 8; ++i)
        {
            ASSERT_EQ(out[(size_t)i * 4], row.grey) << "pixel " << i;
            ASSERT_EQ(out[(size_t)i * 4 + 3], row.alpha) << "pixel " << i;
        }
    }
}

TEST(PVRTCDecoder, TranslucentColoursCarryAlpha)
{
    // Translucent halves: alpha bits 12-14, red 8-11, green 4-7, blue 0-3 (1-3 for the low one).
    PVRTCTestImage image(8, 8, 4);
    const uint32_t low = 0x7000 | 0xF00; // alpha 7 of 7, red 15
    const uint32_t high = 0x3000;        // alpha 3, black
    // Modulation 0 takes the low colour alone. The high one differs in both red and alpha, so any
    // share of it would show.
    image.SetAllBlocks(0, high << 16 | low);
    const std::vector<uint8_t> out = image.Decode(8, 8);
    // Weight 0: the low colour. Red 15 becomes 31 (255); alpha 14 of 15 becomes 238.
    EXPECT_EQ(out[0], 255);
    EXPECT_EQ(out[3], 238);
}

TEST(PVRTCDecoder, RefusesSidesThatAreNotPowersOfTwo)
{
    std::vector<uint8_t> source(96, 0);
    std::vector<uint8_t> out(8 * 12 * 4, 0xCD);
    EXPECT_FALSE(DecompressPVRTCAndETC2(kTexFormatPVRTC_RGB4, 8, 12, source.data(), 8, 12, out.data()));
    EXPECT_FALSE(DecompressPVRTCAndETC2(kTexFormatPVRTC_RGB2, 24, 8, source.data(), 24, 8, out.data()));
    // The refusal must come before any pixel is written, so the fill is intact after both calls.
    for (uint8_t b : out)
        ASSERT_EQ(b, 0xCD);
}

TEST(PVRTCDecoder, ImagesBelowTheMinimumAreTheCornerOfTheMinimum)
{
    for (int bits : {2, 4})
    {
        SCOPED_TRACE(bits);
        // The minimum is two blocks each way: 16 x 8 pixels at 2 bits, 8 x 8 at 4 bits.
        const int minimumWidth = bits == 2 ? 16 : 8;
        PVRTCTestImage full(minimumWidth, 8, bits);
        for (int by = 0; by < full.BlocksDown(); ++by)
            for (int bx = 0; bx < full.BlocksAcross(); ++bx)
                full.SetBlock(bx, by, 0x1B2C3D4Eu + 77u * bx,
                              OpaquePVRTCColours(3 * bx, 7 * by, 20, 31, 9, 2 * bx, false));
        const std::vector<uint8_t> reference = full.Decode(minimumWidth, 8);

        // A 2x2 level of the same bytes, into the 4x4 buffer a device hands over.
        PVRTCTestImage small(2, 2, bits);
        // With the same bytes in both images, only the declared size differs.
        small.bytes = full.bytes;
        const std::vector<uint8_t> out = small.Decode(4, 4);
        // Output rows are 4 pixels apart here but minimumWidth apart in the reference, so each
        // side needs its own stride.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                for (int c = 0; c < 4; ++c)
                    EXPECT_EQ(out[(size_t)(y * 4 + x) * 4 + c],
                              reference[(size_t)(y * minimumWidth + x) * 4 + c]);
        EXPECT_EQ(out[2 * 4], 0xCD); // (2, 0) is outside the 2x2 image
        // Byte 64 is the first one after the 4 x 4 buffer, inside the spare bytes Decode adds.
        EXPECT_EQ(out[4 * 4 * 4], 0xCD);
    }
}
