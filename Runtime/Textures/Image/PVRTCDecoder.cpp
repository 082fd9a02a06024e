#include "Runtime/Textures/Image/PVRTCDecoder.h"

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Textures/Image/ImageSize.h"

#include <algorithm>
#include <cstring>

// Each 8-byte block: a modulation word, then a colour word (little-endian). The colour word's
// low half is the low colour (its bit 0 the block's modulation-mode flag), the high half the
// high colour. A pixel blends the two colours, each interpolated bilinearly from the four blocks
// around it, by its own block's modulation weight (eighths of the high colour).

namespace
{
struct PVRTCBlockColours
{
    int low[4]; // R, G, B (5 bits), A (4 bits)
    int high[4];
};

// Blocks unpacked for the 2x2 neighbourhood of a pixel.
struct PVRTCNeighbourhood
{
    int bx0 = -1, by0 = -1;
    PVRTCBlockColours p, q, r, s;
};

// One block's modulation: weights and punch-through flags per pixel, row-major.
struct PVRTCModulation
{
    int bx = -1, by = -1;
    uint8_t weight[32];
    bool transparent[32];
};

struct PVRTCImage
{
    const uint8_t* source;
    int width, height;
    int blockWidth; // 4 or 8
    int blocksAcross, blocksDown;
    bool twoBits;
};

inline uint32_t ReadPVRTCWord(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

inline const uint8_t* PVRTCBlockAt(const PVRTCImage& image, int bx, int by)
{
    return image.source + (size_t)PVRTCBlockIndex((uint32_t)bx, (uint32_t)by, (uint32_t)image.blocksAcross,
                                                  (uint32_t)image.blocksDown) *
                              8;
}

inline int RepeatTopBit4To5(int v)
{
    return (v << 1) | (v >> 3);
}

void UnpackPVRTCColour(uint32_t half, bool lowColour, int out[4])
{
    if (half & 0x8000)
    {
        out[0] = (int)(half >> 10) & 31;
        out[1] = (int)(half >> 5) & 31;
        out[2] = lowColour ? RepeatTopBit4To5((int)(half >> 1) & 15) : (int)half & 31;
        out[3] = 15;
    }
    else
    {
        out[3] = ((int)(half >> 12) & 7) << 1;
        out[0] = RepeatTopBit4To5((int)(half >> 8) & 15);
        out[1] = RepeatTopBit4To5((int)(half >> 4) & 15);
        if (lowColour)
        {
            const int b = (int)(half >> 1) & 7;
            out[2] = (b << 2) | (b >> 1);
        }
        else
            out[2] = RepeatTopBit4To5((int)half & 15);
    }
}

void UnpackPVRTCColours(const uint8_t* block, PVRTCBlockColours& colours)
{
    const uint32_t word = ReadPVRTCWord(block + 4);
    UnpackPVRTCColour(word & 0xFFFF, true, colours.low);
    UnpackPVRTCColour(word >> 16, false, colours.high);
}

const uint8_t kPVRTCWeights[4] = {0, 3, 5, 8};
const uint8_t kPVRTCPunchThroughWeights[4] = {0, 4, 4, 8};

// The weight a 2-bit image stores directly for pixel (x, y): every pixel of a block with the
// mode flag clear, the pixels with r + c even of one with it set.
int StoredPVRTC2Weight(const PVRTCImage& image, int x, int y)
{
    x &= image.width - 1;
    y &= image.height - 1;
    const uint8_t* block = PVRTCBlockAt(image, x / 8, y / 4);
    const uint32_t modulation = ReadPVRTCWord(block);
    const int r = y & 3, c = x & 7;
    if ((ReadPVRTCWord(block + 4) & 1) == 0)
        return ((modulation >> (8 * r + c)) & 1) * 8;
    const int k = r * 4 + c / 2;
    return kPVRTCWeights[(modulation >> (2 * k)) & 3];
}

void UnpackPVRTCModulation(const PVRTCImage& image, int bx, int by, PVRTCModulation& out)
{
    out.bx = bx;
    out.by = by;
    const uint8_t* block = PVRTCBlockAt(image, bx, by);
    const uint32_t modulation = ReadPVRTCWord(block);
    const bool modeFlag = (ReadPVRTCWord(block + 4) & 1) != 0;
    std::memset(out.transparent, 0, sizeof(out.transparent));
    if (!image.twoBits)
    {
        for (int i = 0; i < 16; ++i)
        {
            const int value = (int)(modulation >> (2 * i)) & 3;
            out.weight[i] = modeFlag ? kPVRTCPunchThroughWeights[value] : kPVRTCWeights[value];
            out.transparent[i] = modeFlag && value == 2;
        }
        return;
    }
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 8; ++c)
        {
            const int x = bx * 8 + c, y = by * 4 + r;
            if (!modeFlag || ((r + c) & 1) == 0)
                out.weight[r * 8 + c] = (uint8_t)StoredPVRTC2Weight(image, x, y);
            else
                out.weight[r * 8 + c] =
                    (uint8_t)((StoredPVRTC2Weight(image, x - 1, y) + StoredPVRTC2Weight(image, x + 1, y) +
                               StoredPVRTC2Weight(image, x, y - 1) + StoredPVRTC2Weight(image, x, y + 1) +
                               2) /
                              4);
        }
}

void DecompressPVRTCAtLeastMinimum(uint8_t* destination, const PVRTCImage& image, int outputWidth,
                                   int outputHeight)
{
    const int B = image.blockWidth;
    const int rows = std::min(image.height, outputHeight);
    const int columns = std::min(image.width, outputWidth);
    PVRTCNeighbourhood around;
    PVRTCModulation own;
    for (int y = 0; y < rows; ++y)
    {
        const int by0 = ((y - 2) & (image.height - 1)) / 4;
        const int b = (y + 2) & 3;
        for (int x = 0; x < columns; ++x)
        {
            const int bx0 = ((x - B / 2) & (image.width - 1)) / B;
            if (bx0 != around.bx0 || by0 != around.by0)
            {
                const int bx1 = (bx0 + 1) & (image.blocksAcross - 1);
                const int by1 = (by0 + 1) & (image.blocksDown - 1);
                UnpackPVRTCColours(PVRTCBlockAt(image, bx0, by0), around.p);
                UnpackPVRTCColours(PVRTCBlockAt(image, bx1, by0), around.q);
                UnpackPVRTCColours(PVRTCBlockAt(image, bx0, by1), around.r);
                UnpackPVRTCColours(PVRTCBlockAt(image, bx1, by1), around.s);
                around.bx0 = bx0;
                around.by0 = by0;
            }
            if (x / B != own.bx || y / 4 != own.by)
                UnpackPVRTCModulation(image, x / B, y / 4, own);
            const int a = image.twoBits ? (x + 4) & 7 : (x + 2) & 3;
            const int scale = image.twoBits ? 8 : 4;
            int colour[2][4];
            for (int which = 0; which < 2; ++which)
            {
                const int* P = which ? around.p.high : around.p.low;
                const int* Q = which ? around.q.high : around.q.low;
                const int* R = which ? around.r.high : around.r.low;
                const int* S = which ? around.s.high : around.s.low;
                for (int c = 0; c < 4; ++c)
                {
                    const int top = scale * P[c] + a * (Q[c] - P[c]);
                    const int bottom = scale * R[c] + a * (S[c] - R[c]);
                    int v = 4 * top + b * (bottom - top);
                    if (c < 3)
                    {
                        v >>= image.twoBits ? 2 : 1;
                        v += v >> 5;
                    }
                    else
                    {
                        if (image.twoBits)
                            v >>= 1;
                        v += v >> 4;
                    }
                    colour[which][c] = v;
                }
            }
            const int pixel = (y & 3) * B + (x & (B - 1));
            const int w = own.weight[pixel];
            uint8_t* out = destination + ((size_t)y * outputWidth + x) * 4;
            for (int c = 0; c < 4; ++c)
                out[c] = (uint8_t)(colour[0][c] + (((colour[1][c] - colour[0][c]) * w) >> 3));
            if (!image.twoBits && own.transparent[pixel])
                out[3] = 0;
        }
    }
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
    const int minimumWidth = twoBits ? 16 : 8;
    const int minimumHeight = 8;
    PVRTCImage image;
    image.source = source;
    image.width = std::max(width, minimumWidth);
    image.height = std::max(height, minimumHeight);
    image.blockWidth = twoBits ? 8 : 4;
    image.blocksAcross = image.width / image.blockWidth;
    image.blocksDown = image.height / 4;
    image.twoBits = twoBits;
    if (image.width == width && image.height == height)
    {
        DecompressPVRTCAtLeastMinimum(destination, image, outputWidth, outputHeight);
        return;
    }
    // Smaller images are stored at the minimum size: decode that, keep the corner.
    const size_t scratchBytes = (size_t)image.width * image.height * 4;
    uint8_t* scratch = static_cast<uint8_t*>(AllocateWithLabel(scratchBytes, 16, MemoryLabel::TempAlloc));
    if (!scratch)
        return;
    DecompressPVRTCAtLeastMinimum(scratch, image, image.width, image.height);
    const int rows = std::min(height, outputHeight);
    const int columns = std::min(width, outputWidth);
    for (int y = 0; y < rows; ++y)
        std::memcpy(destination + (size_t)y * outputWidth * 4, scratch + (size_t)y * image.width * 4,
                    (size_t)columns * 4);
    FreeWithLabel(scratch, MemoryLabel::TempAlloc);
}
