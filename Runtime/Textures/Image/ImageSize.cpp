/*
 * Computes the bytes taken by images and mip chains, with the power-of-two arithmetic behind level
 * counts. The size of one image follows its format's family: whole blocks, a minimum pixel area,
 * or bytes per pixel. Chain sizes add up single-image sizes while the sides halve. The int
 * versions narrow the 64-bit results, so they suit only sizes whose result fits.
 */
#include "Runtime/Textures/Image/ImageSize.h"

#include <algorithm>

namespace
{
int64_t CountImageBlocks(int64_t width, int64_t height, int64_t blockWidth, int64_t blockHeight)
{
    // Rounds each side up separately: 5x5 pixels in 4x4 blocks take 2 * 2 = 4 blocks.
    return ((width + blockWidth - 1) / blockWidth) * ((height + blockHeight - 1) / blockHeight);
}
} // namespace

int64_t CalculateImageSize64(int64_t w, int64_t h, TextureFormat format)
{
    if (w < 0 || h < 0)
        return 0;
    switch (format)
    {
    case kTexFormatDXT1:
    case kTexFormatATC_RGB4:
        return CountImageBlocks(w, h, 4, 4) * 8;
    case kTexFormatDXT3:
    case kTexFormatDXT5:
    case kTexFormatATC_RGBA8:
        return CountImageBlocks(w, h, 4, 4) * 16;
    case kTexFormatPVRTC_RGB4:
    case kTexFormatPVRTC_RGBA4:
        // Bits per pixel times the enlarged area, rounded up to bytes: a 1x1 image counts as 8x8
        // and takes 32 bytes.
        return (std::max<int64_t>(w, 8) * 4 * std::max<int64_t>(h, 8) + 7) / 8;
    case kTexFormatPVRTC_RGB2:
    case kTexFormatPVRTC_RGBA2:
        return (std::max<int64_t>(w, 16) * 2 * std::max<int64_t>(h, 8) + 7) / 8;
    case kTexFormatETC_RGB4:
    case kTexFormatEAC_R:
    case kTexFormatEAC_R_SIGNED:
    case kTexFormatETC2_RGB:
    case kTexFormatETC2_RGBA1:
        return (std::max<int64_t>(w, 4) * 4 * std::max<int64_t>(h, 4) + 7) / 8;
    case kTexFormatEAC_RG:
    case kTexFormatEAC_RG_SIGNED:
    case kTexFormatETC2_RGBA8:
        return (std::max<int64_t>(w, 4) * 8 * std::max<int64_t>(h, 4) + 7) / 8;
    case 38:
    case 39:
    case 40:
        return 0;
    default:
        break;
    }
    if (format >= kTexFormatASTC_RGB_4x4 && format <= kTexFormatASTC_RGBA_12x12)
    {
        static const int kASTCBlockSides[6] = {4, 5, 6, 8, 10, 12};
        // The remainder lets each run of six consecutive formats share the table: offset 7 gives
        // index 1, a side of 5.
        const int64_t side = kASTCBlockSides[(format - kTexFormatASTC_RGB_4x4) % 6];
        return CountImageBlocks(w, h, side, side) * 16;
    }
    return h * w * GetBytesPerPixel(format);
}

int CalculateImageSize(int width, int height, TextureFormat format)
{
    return (int)CalculateImageSize64(width, height, format);
}

int HighestBit(uint32_t value)
{
    // __builtin_clz is undefined for 0, so 0 gets its own result.
    return value == 0 ? -1 : 31 - __builtin_clz(value);
}

int CalculateMipMapCount(int width, int height, int depth)
{
    const int largest = std::max(width, std::max(height, depth));
    return largest <= 1 ? 1 : 1 + HighestBit((uint32_t)largest);
}

int64_t CalculateMipChainSize64(int64_t width, int64_t height, TextureFormat format, int count)
{
    // Without this test a side of 0 would be raised to 1 below and counted as a real level.
    if (width <= 0 || height <= 0 || count <= 0)
        return 0;
    int64_t total = 0;
    for (int level = 0; level < count; ++level)
    {
        // Shifting by the type's width or more is undefined, so a large count must not reach the
        // shift. An 8x8 DXT1 chain of 4 levels adds 32 + 8 + 8 + 8 = 56 bytes.
        const int shift = std::min(level, 31);
        total += CalculateImageSize64(std::max<int64_t>(1, width >> shift),
                                      std::max<int64_t>(1, height >> shift), format);
    }
    return total;
}

int CalculateMipChainSize(int width, int height, TextureFormat format, int count)
{
    return (int)CalculateMipChainSize64(width, height, format, count);
}

int CalculateFullMipChainSize(int width, int height, TextureFormat format)
{
    return CalculateMipChainSize(width, height, format, CalculateMipMapCount(width, height, 1));
}

int CalculateMipLevelForSize(int width, int height, int destinationWidth, int destinationHeight)
{
    // Logs round down, and a size of 0 or less counts as log 0. 256 to 64 gives 8 - 6 = 2;
    // enlarging gives a negative difference, which becomes level 0.
    auto log2 = [](int value) { return value <= 0 ? 0 : HighestBit((uint32_t)value); };
    const int level = std::max(log2(width) - log2(destinationWidth), log2(height) - log2(destinationHeight));
    return std::max(level, 0);
}

bool IsPowerOfTwo(int value)
{
    // Subtracting 1 flips the lowest set bit and those below it, so the AND is 0 only when a
    // single bit was set.
    return value > 0 && (value & (value - 1)) == 0;
}

int NextPowerOfTwo(int value)
{
    if (value <= 1)
        return 1;
    // Taking value - 1 first maps a power of two to itself: 64 gives 64, while 65 gives 128.
    return (int)(1u << (HighestBit((uint32_t)(value - 1)) + 1));
}
