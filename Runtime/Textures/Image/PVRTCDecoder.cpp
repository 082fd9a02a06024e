#include "Runtime/Textures/Image/PVRTCDecoder.h"

#include "Runtime/Core/Memory/MemoryManager.h"

#include <algorithm>
#include <cstring>

// Each 8-byte block: a modulation word, then a colour word (little-endian). The colour word's
// low half is the low colour (its bit 0 the block's modulation-mode flag), the high half the
// high colour. A pixel blends the two colours, each interpolated bilinearly from the four blocks
// around it, by its own block's modulation weight (eighths of the high colour).
//
// The decoder works in two passes. First the weight of every pixel goes into a map (with the
// punch-through flag, and for 2-bit blocks in the interpolated mode the averaged weights of the
// pixels that store none). Then, for each 2x2 neighbourhood of blocks P, Q, R, S, the pixels that
// lie between their centres are made: the colours are unpacked once per neighbourhood, and each
// pixel's interpolation is one weighted sum of the four packed colours, since
//     4 x top + b (bottom - top) = (4 - b)((s - a) P + a Q) + b((s - a) R + a S)     (s = 4 or 8)
// with every weight non-negative, so all four channels ride in the 16-bit lanes of one word. The
// final blend low + ((high - low) w >> 3) equals (low (8 - w) + high w) >> 3 for integers.

namespace
{
constexpr uint8_t kPVRTCTransparentBit = 0x80;
constexpr uint8_t kPVRTCNeedsAverage = 0xFF;

struct PVRTCImage
{
    const uint8_t* source;
    int width, height;
    int blockWidth; // 4 or 8
    int blocksAcross, blocksDown;
    bool twoBits;
    uint32_t* twiddleX; // the block index is twiddleX[bx] | twiddleY[by]
    uint32_t* twiddleY;
    uint8_t* weights; // per pixel, row-major
};

// R | G << 16 | B << 32 | A << 48, each lane a channel (5-bit colour, 4-bit alpha).
struct PVRTCPackedColours
{
    uint64_t low, high;
};

inline uint32_t ReadPVRTCWord(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

inline const uint8_t* PVRTCBlockAt(const PVRTCImage& image, int bx, int by)
{
    return image.source + (size_t)(image.twiddleX[bx] | image.twiddleY[by]) * 8;
}

inline uint64_t RepeatTopBit4To5(uint64_t v)
{
    return (v << 1) | (v >> 3);
}

uint64_t UnpackPVRTCColour(uint32_t half, bool lowColour)
{
    uint64_t r, g, b, a;
    if (half & 0x8000)
    {
        r = (half >> 10) & 31;
        g = (half >> 5) & 31;
        b = lowColour ? RepeatTopBit4To5((half >> 1) & 15) : half & 31;
        a = 15;
    }
    else
    {
        a = ((half >> 12) & 7) << 1;
        r = RepeatTopBit4To5((half >> 8) & 15);
        g = RepeatTopBit4To5((half >> 4) & 15);
        if (lowColour)
        {
            const uint64_t bits = (half >> 1) & 7;
            b = (bits << 2) | (bits >> 1);
        }
        else
            b = RepeatTopBit4To5(half & 15);
    }
    return r | g << 16 | b << 32 | a << 48;
}

PVRTCPackedColours UnpackPVRTCColours(const uint8_t* block)
{
    const uint32_t word = ReadPVRTCWord(block + 4);
    return {UnpackPVRTCColour(word & 0xFFFF, true), UnpackPVRTCColour(word >> 16, false)};
}

const uint8_t kPVRTCWeights[4] = {0, 3, 5, 8};
const uint8_t kPVRTCPunchThroughWeights[4] = {0, 4, 4, 8};

void FillPVRTCWeights(const PVRTCImage& image)
{
    const int B = image.blockWidth;
    for (int by = 0; by < image.blocksDown; ++by)
        for (int bx = 0; bx < image.blocksAcross; ++bx)
        {
            const uint8_t* block = PVRTCBlockAt(image, bx, by);
            const uint32_t modulation = ReadPVRTCWord(block);
            const bool modeFlag = (ReadPVRTCWord(block + 4) & 1) != 0;
            for (int r = 0; r < 4; ++r)
            {
                uint8_t* row = image.weights + (size_t)(by * 4 + r) * image.width + bx * B;
                for (int c = 0; c < B; ++c)
                {
                    if (!image.twoBits)
                    {
                        const int value = (int)(modulation >> (2 * (4 * r + c))) & 3;
                        row[c] = modeFlag ? (uint8_t)(kPVRTCPunchThroughWeights[value] |
                                                      (value == 2 ? kPVRTCTransparentBit : 0))
                                          : kPVRTCWeights[value];
                    }
                    else if (!modeFlag)
                        row[c] = (uint8_t)(((modulation >> (8 * r + c)) & 1) * 8);
                    else if (((r + c) & 1) == 0)
                        row[c] = kPVRTCWeights[(modulation >> (2 * (r * 4 + c / 2))) & 3];
                    else
                        row[c] = kPVRTCNeedsAverage;
                }
            }
        }
    if (!image.twoBits)
        return;
    // The pixels that store no weight take the mean of their four neighbours (each a stored one),
    // across block edges and around the image.
    const int w = image.width, h = image.height;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            uint8_t& weight = image.weights[(size_t)y * w + x];
            if (weight != kPVRTCNeedsAverage)
                continue;
            const uint8_t* up = image.weights + (size_t)((y + 1) & (h - 1)) * w;
            const uint8_t* down = image.weights + (size_t)((y - 1) & (h - 1)) * w;
            const uint8_t* row = image.weights + (size_t)y * w;
            weight = (uint8_t)((row[(x - 1) & (w - 1)] + row[(x + 1) & (w - 1)] + up[x] + down[x] + 2) / 4);
        }
}

// The interpolated colour (lanes of 16 bits) to RGBA8 in one word, R in the lowest byte.
inline uint32_t ExpandPVRTCColour(uint64_t v, int colourShift, int alphaShift)
{
    uint32_t r = (uint32_t)(v & 0xFFFF) >> colourShift;
    uint32_t g = (uint32_t)((v >> 16) & 0xFFFF) >> colourShift;
    uint32_t b = (uint32_t)((v >> 32) & 0xFFFF) >> colourShift;
    uint32_t a = (uint32_t)(v >> 48) >> alphaShift;
    r += r >> 5;
    g += g >> 5;
    b += b >> 5;
    a += a >> 4;
    return r | g << 8 | b << 16 | a << 24;
}

inline uint32_t BlendPVRTCColours(uint32_t low, uint32_t high, uint32_t w)
{
    const uint32_t redBlue = ((low & 0x00FF00FF) * (8 - w) + (high & 0x00FF00FF) * w) >> 3;
    const uint32_t greenAlpha = (((low >> 8) & 0x00FF00FF) * (8 - w) + ((high >> 8) & 0x00FF00FF) * w) >> 3;
    return (redBlue & 0x00FF00FF) | (greenAlpha & 0x00FF00FF) << 8;
}

void DecompressPVRTCAtLeastMinimum(uint8_t* destination, const PVRTCImage& image, int outputWidth,
                                   int outputHeight)
{
    const int B = image.blockWidth;
    const int scale = image.twoBits ? 8 : 4;
    const int colourShift = image.twoBits ? 2 : 1;
    const int alphaShift = image.twoBits ? 1 : 0;
    const int rows = std::min(image.height, outputHeight);
    const int columns = std::min(image.width, outputWidth);
    FillPVRTCWeights(image);
    for (int by0 = 0; by0 < image.blocksDown; ++by0)
    {
        const int by1 = (by0 + 1) & (image.blocksDown - 1);
        for (int bx0 = 0; bx0 < image.blocksAcross; ++bx0)
        {
            const int bx1 = (bx0 + 1) & (image.blocksAcross - 1);
            const PVRTCPackedColours P = UnpackPVRTCColours(PVRTCBlockAt(image, bx0, by0));
            const PVRTCPackedColours Q = UnpackPVRTCColours(PVRTCBlockAt(image, bx1, by0));
            const PVRTCPackedColours R = UnpackPVRTCColours(PVRTCBlockAt(image, bx0, by1));
            const PVRTCPackedColours S = UnpackPVRTCColours(PVRTCBlockAt(image, bx1, by1));
            // Pixel (i, j) of the neighbourhood sits at a = i, b = j between the block centres.
            for (int j = 0; j < 4; ++j)
            {
                const int y = (by0 * 4 + 2 + j) & (image.height - 1);
                if (y >= rows)
                    continue;
                const uint8_t* weightRow = image.weights + (size_t)y * image.width;
                uint32_t* outRow = reinterpret_cast<uint32_t*>(destination + (size_t)y * outputWidth * 4);
                for (int i = 0; i < B; ++i)
                {
                    const int x = (bx0 * B + B / 2 + i) & (image.width - 1);
                    if (x >= columns)
                        continue;
                    const uint64_t wP = (uint64_t)((4 - j) * (scale - i)), wQ = (uint64_t)((4 - j) * i);
                    const uint64_t wR = (uint64_t)(j * (scale - i)), wS = (uint64_t)(j * i);
                    const uint32_t low = ExpandPVRTCColour(wP * P.low + wQ * Q.low + wR * R.low + wS * S.low,
                                                           colourShift, alphaShift);
                    const uint32_t high = ExpandPVRTCColour(
                        wP * P.high + wQ * Q.high + wR * R.high + wS * S.high, colourShift, alphaShift);
                    const uint8_t weight = weightRow[x];
                    uint32_t pixel = BlendPVRTCColours(low, high, weight & 0x0F);
                    if (weight & kPVRTCTransparentBit)
                        pixel &= 0x00FFFFFF;
                    std::memcpy(outRow + x, &pixel, 4);
                }
            }
        }
    }
}

template <class T> T* AllocatePVRTCScratch(size_t count)
{
    return static_cast<T*>(AllocateWithLabel(count * sizeof(T), 16, MemoryLabel::TempAlloc));
}
} // namespace

uint32_t PVRTCBlockIndex(uint32_t bx, uint32_t by, uint32_t blocksAcross, uint32_t blocksDown)
{
    const uint32_t smaller = std::min(blocksAcross, blocksDown);
    uint32_t index = 0;
    int k = 0;
    for (; (1u << k) < smaller; ++k)
    {
        index |= ((by >> k) & 1) << (2 * k);
        index |= ((bx >> k) & 1) << (2 * k + 1);
    }
    if (blocksDown >= blocksAcross)
        index |= (by >> k) << (2 * k);
    else
        index |= (bx >> k) << (2 * k);
    return index;
}

void DecompressPVRTC(uint8_t* destination, const uint8_t* source, int width, int height, int bitsPerPixel,
                     int outputWidth, int outputHeight)
{
    const bool twoBits = bitsPerPixel == 2;
    PVRTCImage image;
    image.source = source;
    // Images below the minimum are stored at it: decode that size and keep the corner.
    image.width = std::max(width, twoBits ? 16 : 8);
    image.height = std::max(height, 8);
    image.blockWidth = twoBits ? 8 : 4;
    image.blocksAcross = image.width / image.blockWidth;
    image.blocksDown = image.height / 4;
    image.twoBits = twoBits;
    image.twiddleX = AllocatePVRTCScratch<uint32_t>((size_t)image.blocksAcross);
    image.twiddleY = AllocatePVRTCScratch<uint32_t>((size_t)image.blocksDown);
    image.weights = AllocatePVRTCScratch<uint8_t>((size_t)image.width * image.height);
    const bool raised = image.width != width || image.height != height;
    uint8_t* scratch =
        raised ? AllocatePVRTCScratch<uint8_t>((size_t)image.width * image.height * 4) : nullptr;
    if (image.twiddleX && image.twiddleY && image.weights && (scratch || !raised))
    {
        for (int bx = 0; bx < image.blocksAcross; ++bx)
            image.twiddleX[bx] =
                PVRTCBlockIndex((uint32_t)bx, 0, (uint32_t)image.blocksAcross, (uint32_t)image.blocksDown);
        for (int by = 0; by < image.blocksDown; ++by)
            image.twiddleY[by] =
                PVRTCBlockIndex(0, (uint32_t)by, (uint32_t)image.blocksAcross, (uint32_t)image.blocksDown);
        if (!raised)
            DecompressPVRTCAtLeastMinimum(destination, image, outputWidth, outputHeight);
        else
        {
            DecompressPVRTCAtLeastMinimum(scratch, image, image.width, image.height);
            const int rows = std::min(height, outputHeight);
            const int columns = std::min(width, outputWidth);
            for (int y = 0; y < rows; ++y)
                std::memcpy(destination + (size_t)y * outputWidth * 4, scratch + (size_t)y * image.width * 4,
                            (size_t)columns * 4);
        }
    }
    FreeWithLabel(scratch, MemoryLabel::TempAlloc);
    FreeWithLabel(image.weights, MemoryLabel::TempAlloc);
    FreeWithLabel(image.twiddleY, MemoryLabel::TempAlloc);
    FreeWithLabel(image.twiddleX, MemoryLabel::TempAlloc);
}
