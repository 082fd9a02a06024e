/*
 * Decodes ETC2 images block by block into RGBA32. The three image functions differ only in the
 * kind they pass to one shared loop, which fetches each block, has it decoded into small 4x4
 * buffers and copies the pixels that fall inside the output. The colour decoder picks a mode from
 * the block's own bits: two base colours with modifiers, four paint colours, or a colour plane.
 * Nothing is kept from one block to the next, so a block can be decoded on its own.
 */
#include "Runtime/Textures/Image/ETC2Decoder.h"

#include "Runtime/Textures/Image/ImageSize.h"

#include <algorithm>
#include <cstring>

// Colour blocks follow the ETC2 definition: individual and differential modes with the ETC1
// modifier tables, and the T, H and planar modes that an overflowing differential colour
// selects. Pixel indices run column-major (pixel i is x * 4 + y): LSBs in bits 0-15, MSBs in
// bits 16-31 of the low word.

namespace
{
// Each row holds a small and a large step. Only magnitudes are stored, because the sign comes from
// the pixel index.
const int kETC1ModifierTable[8][2] = {{2, 8},   {5, 17},  {9, 29},   {13, 42},
                                      {18, 60}, {24, 80}, {33, 106}, {47, 183}};
const int kETC2DistanceTable[8] = {3, 6, 11, 16, 23, 32, 41, 64};
// The low four bits of an alpha block's second byte choose the row and a pixel's 3-bit index the
// column. Columns 0 to 3 lower the base; 4 to 7 raise it or leave it as it is.
const int kEACModifierTable[16][8] = {
    {-3, -6, -9, -15, 2, 5, 8, 14}, {-3, -7, -10, -13, 2, 6, 9, 12}, {-2, -5, -8, -13, 1, 4, 7, 12},
    {-2, -4, -6, -13, 1, 3, 5, 12}, {-3, -6, -8, -12, 2, 5, 7, 11},  {-3, -7, -9, -11, 2, 6, 8, 10},
    {-4, -7, -8, -11, 3, 6, 7, 10}, {-3, -5, -8, -11, 2, 4, 7, 10},  {-2, -6, -8, -10, 1, 5, 7, 9},
    {-2, -5, -8, -10, 1, 4, 7, 9},  {-2, -4, -8, -10, 1, 3, 7, 9},   {-2, -5, -7, -10, 1, 4, 6, 9},
    {-3, -4, -7, -10, 2, 3, 6, 9},  {-1, -2, -3, -10, 0, 1, 2, 9},   {-4, -6, -8, -9, 3, 5, 7, 8},
    {-3, -5, -7, -9, 2, 4, 6, 8}};

// A base plus a modifier can leave the byte range at either end: 255 + 183 must give 255 and 0 -
// 183 must give 0, where a bare cast would wrap.
inline uint8_t ClampETCByte(int v)
{
    return (uint8_t)(v < 0 ? 0 : (v > 255 ? 255 : v));
}

// Widens a value to 8 bits by repeating its top bits below it, so 0 stays 0 and the maximum
// becomes 255. The 5-bit value 19 gives 152 | 4 = 156. The bit count must be 4 to 8, or a shift
// count would be negative.
inline int ExtendETCBits(int value, int bits)
{
    return (value << (8 - bits)) | (value >> (2 * bits - 8));
}

// Reads a field of the block by the number of its lowest bit, bit 0 being the least significant:
// bits(37, 3) returns bits 37 to 39 as 0 to 7.
struct ETCBlockBits
{
    uint64_t value;
    int operator()(int first, int count) const { return (int)((value >> first) & ((1ull << count) - 1)); }
};

// The two halves of an index lie 16 bits apart. Pixel x = 1, y = 2 has i = 6, so bit 22 gives the
// high half and bit 6 the low one.
inline int ETCPixelIndex(uint32_t low, int x, int y)
{
    const int i = x * 4 + y;
    return (int)(((low >> (16 + i)) & 1) << 1 | ((low >> i) & 1));
}

// Stores row-major, unlike the column-major index bits. Colour sums outside 0 to 255 are allowed,
// since they are clamped here; the alpha value is stored as given, and a null alpha skips it.
void WriteETCPixel(uint8_t* rgb, uint8_t* alpha, int x, int y, int r, int g, int b, int a)
{
    uint8_t* out = rgb + (y * 4 + x) * 3;
    out[0] = ClampETCByte(r);
    out[1] = ClampETCByte(g);
    out[2] = ClampETCByte(b);
    if (alpha)
        alpha[y * 4 + x] = (uint8_t)a;
}

// Individual and differential modes: two sub-blocks, side by side or (flipped) one above the
// other, each a base colour and a modifier table.
void DecodeETCSubBlocks(uint32_t low, const int base[2][3], const int table[2], bool flip, bool opaque,
                        uint8_t* rgb, uint8_t* alpha)
{
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            const int sub = flip ? (y >= 2) : (x >= 2);
            const int index = ETCPixelIndex(low, x, y);
            // In a block that is not opaque, index 2 means a transparent black pixel and the small
            // step becomes 0, so index 0 shows the plain base colour and only indices 1 and 3
            // shift it.
            if (!opaque && index == 2)
            {
                WriteETCPixel(rgb, alpha, x, y, 0, 0, 0, 0);
                continue;
            }
            const int small = opaque ? kETC1ModifierTable[table[sub]][0] : 0;
            const int large = kETC1ModifierTable[table[sub]][1];
            // With table 0 in an opaque block, indices 0 to 3 add 2, 8, -2 and -8, the same amount
            // to all three channels.
            const int modifier = index == 0 ? small : index == 1 ? large : index == 2 ? -small : -large;
            WriteETCPixel(rgb, alpha, x, y, base[sub][0] + modifier, base[sub][1] + modifier,
                          base[sub][2] + modifier, 255);
        }
}

// T and H modes: four paint colours picked directly by the pixel index.
void DecodeETCPaintColours(uint32_t low, const int paint[4][3], bool opaque, uint8_t* rgb, uint8_t* alpha)
{
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            const int index = ETCPixelIndex(low, x, y);
            // The transparent index takes the place of paint[2], which a block that is not opaque
            // therefore never shows.
            if (!opaque && index == 2)
                WriteETCPixel(rgb, alpha, x, y, 0, 0, 0, 0);
            else
                WriteETCPixel(rgb, alpha, x, y, paint[index][0], paint[index][1], paint[index][2], 255);
        }
}

void SetETCPaint(int paint[3], const int colour[3], int offset)
{
    for (int c = 0; c < 3; ++c)
        paint[c] = ClampETCByte(colour[c] + offset);
}

void DecodeETCTMode(const ETCBlockBits& bits, uint32_t low, bool opaque, uint8_t* rgb, uint8_t* alpha)
{
    // Red is stored in two pieces, bits 59-60 and 56-57. The bits around them are left free to
    // push the differential red sum out of range, which is what selects this mode.
    const int c1[3] = {ExtendETCBits(bits(59, 2) << 2 | bits(56, 2), 4), ExtendETCBits(bits(52, 4), 4),
                       ExtendETCBits(bits(48, 4), 4)};
    const int c2[3] = {ExtendETCBits(bits(44, 4), 4), ExtendETCBits(bits(40, 4), 4),
                       ExtendETCBits(bits(36, 4), 4)};
    const int d = kETC2DistanceTable[bits(34, 2) << 1 | bits(32, 1)];
    int paint[4][3];
    SetETCPaint(paint[0], c1, 0);
    SetETCPaint(paint[1], c2, d);
    SetETCPaint(paint[2], c2, 0);
    SetETCPaint(paint[3], c2, -d);
    DecodeETCPaintColours(low, paint, opaque, rgb, alpha);
}

void DecodeETCHMode(const ETCBlockBits& bits, uint32_t low, bool opaque, uint8_t* rgb, uint8_t* alpha)
{
    const int c1[3] = {ExtendETCBits(bits(59, 4), 4), ExtendETCBits(bits(56, 3) << 1 | bits(52, 1), 4),
                       ExtendETCBits(bits(51, 1) << 3 | bits(47, 3), 4)};
    const int c2[3] = {ExtendETCBits(bits(43, 4), 4), ExtendETCBits(bits(39, 4), 4),
                       ExtendETCBits(bits(35, 4), 4)};
    const int packed1 = c1[0] << 16 | c1[1] << 8 | c1[2];
    const int packed2 = c2[0] << 16 | c2[1] << 8 | c2[2];
    // Only two bits of the distance index are stored; the lowest is the order of the two colours,
    // compared with red as the most significant byte. Equal colours count as 1, so with both
    // stored bits 0 the distance is 6, not 3.
    const int d = kETC2DistanceTable[bits(34, 1) << 2 | bits(32, 1) << 1 | (packed1 >= packed2 ? 1 : 0)];
    int paint[4][3];
    SetETCPaint(paint[0], c1, d);
    SetETCPaint(paint[1], c1, -d);
    SetETCPaint(paint[2], c2, d);
    SetETCPaint(paint[3], c2, -d);
    DecodeETCPaintColours(low, paint, opaque, rgb, alpha);
}

void DecodeETCPlanarMode(const ETCBlockBits& bits, uint8_t* rgb, uint8_t* alpha)
{
    // The colours at (0, 0), (4, 0) and (0, 4); the last two points lie just outside the block.
    // Together they take 57 bits, which leaves no room for pixel indices.
    const int o[3] = {ExtendETCBits(bits(57, 6), 6), ExtendETCBits(bits(56, 1) << 6 | bits(49, 6), 7),
                      ExtendETCBits(bits(48, 1) << 5 | bits(43, 2) << 3 | bits(39, 3), 6)};
    const int h[3] = {ExtendETCBits(bits(34, 5) << 1 | bits(32, 1), 6), ExtendETCBits(bits(25, 7), 7),
                      ExtendETCBits(bits(19, 6), 6)};
    const int v[3] = {ExtendETCBits(bits(13, 6), 6), ExtendETCBits(bits(6, 7), 7),
                      ExtendETCBits(bits(0, 6), 6)};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            int c[3];
            // Interpolates in quarters, rounded: o = 0, h = 255 at x = 3, y = 0 gives (765 + 2) >>
            // 2 = 191. The plane can leave the byte range: o = 255 with h = v = 0 gives -127 at
            // (3, 3), which the pixel writer clamps.
            for (int k = 0; k < 3; ++k)
                c[k] = (x * (h[k] - o[k]) + y * (v[k] - o[k]) + 4 * o[k] + 2) >> 2;
            WriteETCPixel(rgb, alpha, x, y, c[0], c[1], c[2], 255);
        }
}

// Reads a 3-bit field as two's complement: 3 stays 3, 4 becomes -4 and 7 becomes -1.
inline int SignExtendETCDelta(int value)
{
    return value >= 4 ? value - 8 : value;
}

// Built from single bytes, so neither the host's byte order nor the pointer's alignment matters.
uint32_t ReadETCBigEndian32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

enum ETC2ImageKind
{
    kETC2ImageRGB,
    kETC2ImageRGBA1,
    kETC2ImageRGBA8,
};

// Bytes past the end of the image's CalculateImageSize read as zeros: sizes that are not
// multiples of 4 count pixels, not whole blocks, so the last blocks may be cut short.
void DecompressETC2Image(ETC2ImageKind kind, uint8_t* destination, const uint8_t* source, int width,
                         int height, int outputWidth, int outputHeight)
{
    // Indexed by ETC2ImageKind, so the entries must keep the order of that enum.
    static const TextureFormat kFormats[3] = {kTexFormatETC2_RGB, kTexFormatETC2_RGBA1, kTexFormatETC2_RGBA8};
    const int64_t available = CalculateImageSize64(width, height, kFormats[kind]);
    const int blockBytes = kind == kETC2ImageRGBA8 ? 16 : 8;
    const int blocksAcross = (width + 3) / 4;
    const int blocksDown = (height + 3) / 4;
    for (int by = 0; by < blocksDown; ++by)
        for (int bx = 0; bx < blocksAcross; ++bx)
        {
            const int64_t offset = ((int64_t)by * blocksAcross + bx) * blockBytes;
            uint8_t block[16] = {};
            // Past the end of the data the difference is negative and clamps to 0; the block then
            // stays all zeros and the source is not read.
            const int64_t present = std::clamp<int64_t>(available - offset, 0, blockBytes);
            if (present > 0)
                std::memcpy(block, source + offset, (size_t)present);
            const uint8_t* colour = kind == kETC2ImageRGBA8 ? block + 8 : block;
            uint8_t rgb[48];
            uint8_t alpha[16];
            // For the RGB kind nothing else writes alpha, so this is what makes its pixels opaque.
            // The other two kinds overwrite all 16 values.
            std::memset(alpha, 255, sizeof(alpha));
            DecodeETC2Block(ReadETCBigEndian32(colour), ReadETCBigEndian32(colour + 4), rgb,
                            kind == kETC2ImageRGBA1 ? alpha : nullptr, kind == kETC2ImageRGBA1);
            if (kind == kETC2ImageRGBA8)
                DecodeEACAlphaBlock(block, alpha);
            for (int y = 0; y < 4; ++y)
            {
                const int row = by * 4 + y;
                if (row >= outputHeight)
                    break;
                for (int x = 0; x < 4; ++x)
                {
                    const int column = bx * 4 + x;
                    // With an output width of 5, the second block of a row contributes only its
                    // first column.
                    if (column >= outputWidth)
                        break;
                    uint8_t* out = destination + ((size_t)row * outputWidth + column) * 4;
                    out[0] = rgb[(y * 4 + x) * 3];
                    out[1] = rgb[(y * 4 + x) * 3 + 1];
                    out[2] = rgb[(y * 4 + x) * 3 + 2];
                    out[3] = alpha[y * 4 + x];
                }
            }
        }
}
} // namespace

void DecodeETC2Block(uint32_t high, uint32_t low, uint8_t* rgb, uint8_t* alpha, bool punchThrough)
{
    const ETCBlockBits bits{(uint64_t)high << 32 | low};
    // Bit 33 has two meanings. With punch-through it is the opaque flag and the block counts as
    // differential either way; otherwise it chooses differential over individual mode and the
    // block is opaque.
    const bool differentialBit = bits(33, 1) != 0;
    const bool opaque = punchThrough ? differentialBit : true;
    const bool differential = punchThrough || differentialBit;
    const bool flip = bits(32, 1) != 0;
    const int table[2] = {bits(37, 3), bits(34, 3)};
    int base[2][3];
    if (!differential)
    {
        for (int c = 0; c < 3; ++c)
        {
            base[0][c] = ExtendETCBits(bits(60 - 8 * c, 4), 4);
            base[1][c] = ExtendETCBits(bits(56 - 8 * c, 4), 4);
        }
        DecodeETCSubBlocks(low, base, table, flip, opaque, rgb, alpha);
        return;
    }
    int first[3], second[3];
    for (int c = 0; c < 3; ++c)
    {
        first[c] = bits(59 - 8 * c, 5);
        second[c] = first[c] + SignExtendETCDelta(bits(56 - 8 * c, 3));
    }
    // A sum outside 0 to 31 is the mode signal: red 30 with delta 3 gives 33 and selects T mode.
    // The order of the tests matters, because once red has overflowed, the green and blue fields
    // hold other data and their sums mean nothing.
    if (second[0] < 0 || second[0] > 31)
        DecodeETCTMode(bits, low, opaque, rgb, alpha);
    else if (second[1] < 0 || second[1] > 31)
        DecodeETCHMode(bits, low, opaque, rgb, alpha);
    else if (second[2] < 0 || second[2] > 31)
        DecodeETCPlanarMode(bits, rgb, alpha);
    else
    {
        for (int c = 0; c < 3; ++c)
        {
            base[0][c] = ExtendETCBits(first[c], 5);
            base[1][c] = ExtendETCBits(second[c], 5);
        }
        DecodeETCSubBlocks(low, base, table, flip, opaque, rgb, alpha);
    }
}

void DecodeEACAlphaBlock(const uint8_t* block, uint8_t* alpha)
{
    const int base = block[0];
    const int multiplier = block[1] >> 4;
    const int* modifiers = kEACModifierTable[block[1] & 15];
    // Six bytes form 48 bits, three per pixel with the first pixel on top: pixel 0 is shifted down
    // by 45 and pixel 15 by 0.
    uint64_t indices = 0;
    for (int i = 2; i < 8; ++i)
        indices = indices << 8 | block[i];
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
        {
            const int index = (int)((indices >> (45 - 3 * (x * 4 + y))) & 7);
            // Base 100, multiplier 2, table row 0 and index 3 give 100 + 2 * -15 = 70. A
            // multiplier of 0 gives all 16 pixels the base value.
            alpha[y * 4 + x] = ClampETCByte(base + multiplier * modifiers[index]);
        }
}

void DecompressETC2RGB(uint8_t* destination, const uint8_t* source, int width, int height, int outputWidth,
                       int outputHeight)
{
    DecompressETC2Image(kETC2ImageRGB, destination, source, width, height, outputWidth, outputHeight);
}

void DecompressETC2RGBA1(uint8_t* destination, const uint8_t* source, int width, int height, int outputWidth,
                         int outputHeight)
{
    DecompressETC2Image(kETC2ImageRGBA1, destination, source, width, height, outputWidth, outputHeight);
}

void DecompressETC2RGBA8(uint8_t* destination, const uint8_t* source, int width, int height, int outputWidth,
                         int outputHeight)
{
    DecompressETC2Image(kETC2ImageRGBA8, destination, source, width, height, outputWidth, outputHeight);
}
