#pragma once

// The pixel-format blitter: copies a rectangle between two images, converting between layouts
// and, when the sizes differ, scaling with nearest or bilinear sampling. A blit chooses one row
// converter for the pair of layouts once, then runs it row by row. Pure: no shared state, any
// thread.

#include "Runtime/Textures/Image/TextureFormat.h"

#include <cstdint>

// One pixel layout: channel masks over the little-endian pixel value.
struct BlitFormat
{
    // Low 16 bits: bits per pixel (8, 16, 24, 32 or 128); the flag bits below.
    uint32_t flagsAndSize;
    // R, G, B, A. The float layout holds the channel flags 2, 4, 8, 1 here instead.
    uint32_t masks[4];
    // B, G, R, A: bits in each mask, and the index of its highest bit (-1 for none).
    uint8_t widths[4];
    int8_t topBits[4];
};

constexpr uint32_t kBlitFormatInteger = 1u << 31;
constexpr uint32_t kBlitFormatFloat = 1u << 29;
constexpr uint32_t kBlitFormatMade = 1u << 28;
constexpr uint32_t kBlitFormatSingleChannel = 1u << 27;
constexpr uint32_t kBlitFormatSizeMask = 0xFFFFu;

enum BlitMode : int
{
    kBlitCopy = 0,     // no scaling: the overlapping rectangle from pixel (0, 0)
    kBlitNearest = 1,  // nearest-pixel scaling
    kBlitBilinear = 2, // bilinear scaling (nearest when the layouts differ too)
};

// All fields zero for formats without a layout (9, the compressed and the invalid ones).
BlitFormat InitBlitFormatFromTextureFormat(TextureFormat format);
BlitFormat MakeBlitFormat(int bitsPerPixel, uint32_t r, uint32_t g, uint32_t b, uint32_t a, uint32_t flags);
// (width, top bit) of a mask; (0, -1) for 0.
void GetMaskWidthAndTopBit(uint32_t mask, int& width, int& topBit);

// One side of a blit.
struct BlitImageRecord
{
    int width;
    int height;
    int pitch; // bytes from one row to the next
    BlitFormat format;
    uint8_t* pixels;
};

// Nothing for an empty side. A float layout that needs converting or scaling logs "Float
// blitting is not supported in the standalone player" and writes nothing.
void BlitImage(const BlitImageRecord& destination, const BlitImageRecord& source, BlitMode mode);
// The source with its pixel (0, 0) at (x, y) of the destination, clipped to it, without
// scaling; nothing when they do not meet.
void BlitImageRect(const BlitImageRecord& destination, int x, int y, const BlitImageRecord& source);
// Rows turned upside down in place.
void FlipBlitImageY(const BlitImageRecord& image);
