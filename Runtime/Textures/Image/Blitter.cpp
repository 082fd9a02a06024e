/*
 * Copies, converts and resizes images of packed pixels. A texture format becomes a BlitFormat of
 * channel masks; BlitImage compares the two formats and sizes to choose the work, takes a shortcut
 * for plain copies and exact halving, and otherwise has InitBlitDescriptor pick one row converter.
 * It calls that converter once per destination row, with source positions in 16.16 fixed point.
 * BlitImageRect clips and then goes through BlitImage, while FlipBlitImageY works in place on its
 * own. Nothing is kept between calls, and the pixels stay the caller's.
 */
#include "Runtime/Textures/Image/Blitter.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Textures/Image/Internal/BlitDescriptor.h"
#include "Runtime/Textures/Image/Internal/BlitPixelAccess.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

// Sections: layouts; generic converters; descriptor; the blit itself; rectangles and flips.

// ---- layouts -----------------------------------------------------------------------------------

void GetMaskWidthAndTopBit(uint32_t mask, int& width, int& topBit)
{
    // The bit-scan builtins are undefined for 0, so an absent channel is answered here.
    if (mask == 0)
    {
        width = 0;
        topBit = -1;
        return;
    }
    // The set bits must be adjacent: 0x07E0 has top bit 10 and lowest bit 5, so its width is 6.
    topBit = 31 - __builtin_clz(mask);
    const int bottom = __builtin_ctz(mask);
    width = topBit - bottom + 1;
}

// The masks stay in R, G, B, A order, unlike the widths and top bits, so code that uses both has
// to translate the index, as InitBlitDescriptor does.
BlitFormat MakeBlitFormat(int bitsPerPixel, uint32_t r, uint32_t g, uint32_t b, uint32_t a, uint32_t flags)
{
    BlitFormat format = {};
    format.flagsAndSize = (uint32_t)bitsPerPixel | flags | kBlitFormatMade;
    format.masks[0] = r;
    format.masks[1] = g;
    format.masks[2] = b;
    format.masks[3] = a;
    // Widths and top bits are kept in the order B, G, R, A.
    const uint32_t ordered[4] = {b, g, r, a};
    for (int i = 0; i < 4; ++i)
    {
        int width, top;
        GetMaskWidthAndTopBit(ordered[i], width, top);
        format.widths[i] = (uint8_t)width;
        format.topBits[i] = (int8_t)top;
    }
    return format;
}

// Masks describe the pixel as one integer: RGBA32 has red in the lowest byte, BGRA32 has blue
// there. A format not listed gives an all-zero layout, with size 0 and no integer or float flag,
// which BlitImage won't convert or scale and FlipBlitImageY leaves alone.
BlitFormat InitBlitFormatFromTextureFormat(TextureFormat format)
{
    switch (format)
    {
    case kTexFormatAlpha8:
    {
        BlitFormat alpha = {};
        alpha.flagsAndSize = 0x88000008u;
        alpha.masks[3] = 0xFF;
        alpha.widths[3] = 8;
        alpha.topBits[3] = 7;
        alpha.topBits[0] = -1;
        return alpha;
    }
    case kTexFormatARGB4444:
        return MakeBlitFormat(16, 0x0F00, 0x00F0, 0x000F, 0xF000, kBlitFormatInteger);
    case kTexFormatRGB24:
        return MakeBlitFormat(24, 0x0000FF, 0x00FF00, 0xFF0000, 0, kBlitFormatInteger);
    case kTexFormatRGBA32:
        return MakeBlitFormat(32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000, kBlitFormatInteger);
    case kTexFormatARGB32:
        return MakeBlitFormat(32, 0x0000FF00, 0x00FF0000, 0xFF000000, 0x000000FF, kBlitFormatInteger);
    case kTexFormatARGBFloat:
        return MakeBlitFormat(128, 2, 4, 8, 1, kBlitFormatFloat);
    case kTexFormatRGB565:
        return MakeBlitFormat(16, 0xF800, 0x07E0, 0x001F, 0, kBlitFormatInteger);
    case kTexFormatBGR24:
        return MakeBlitFormat(24, 0xFF0000, 0x00FF00, 0x0000FF, 0, kBlitFormatInteger);
    case kTexFormatRGBA4444:
        return MakeBlitFormat(16, 0xF000, 0x0F00, 0x00F0, 0x000F, kBlitFormatInteger);
    case kTexFormatBGRA32:
        return MakeBlitFormat(32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000, kBlitFormatInteger);
    default:
        return BlitFormat{};
    }
}

namespace
{
int BlitBytesPerPixel(const BlitFormat& format)
{
    return (int)((format.flagsAndSize & kBlitFormatSizeMask) / 8);
}

// Widths and top bits follow from the masks, so they need no comparison.
bool SameBlitFormat(const BlitFormat& a, const BlitFormat& b)
{
    return a.flagsAndSize == b.flagsAndSize && std::memcmp(a.masks, b.masks, sizeof(a.masks)) == 0;
}

// ---- generic converters ------------------------------------------------------------------------

// Same layout, nearest sampling: bits copied.
template <int Bytes> void NearestCopyBlitRow(const BlitDescriptor&, const BlitRow& row)
{
    // The high 16 bits of x are the column. Halving a 4-pixel row starts at 0x10000 and steps by
    // 0x20000, so it takes columns 1 and 3.
    uint32_t x = row.xStart;
    for (int i = 0; i < row.count; ++i, x += row.xStep)
        std::memcpy(row.destination + i * Bytes, row.source + (x >> 16) * Bytes, Bytes);
}

// Conversion per channel through the descriptor's shifts; Scaled samples the nearest column.
template <int SourceBytes, int DestinationBytes, bool AlphaDestination, bool Scaled>
void GenericConvertBlitRow(const BlitDescriptor& d, const BlitRow& row)
{
    uint32_t x = row.xStart;
    for (int i = 0; i < row.count; ++i)
    {
        const uint32_t column = Scaled ? (x >> 16) : (uint32_t)i;
        x += row.xStep;
        const uint32_t s = LoadBlitPixel<SourceBytes>(row.source + column * SourceBytes);
        // Shifts are below 32 (InitBlitDescriptor keeps them so), so no guard is needed here.
        uint32_t out = d.constantOr;
        if constexpr (!AlphaDestination)
        {
            // At most one of a channel's two shifts is nonzero. From RGB565 to RGBA32, red moves
            // right by 8 under the mask 0xF8, so full red 31 becomes 0xF8: the low bits stay 0
            // rather than being filled.
            for (int c = 0; c < 3; ++c)
                out |= ((s << d.leftShift[c]) >> d.rightShift[c]) & d.resultMask[c];
        }
        out |= ((s << d.leftShift[3]) >> d.rightShift[3]) & d.resultMask[3];
        StoreBlitPixel<DestinationBytes>(row.destination + i * DestinationBytes, out);
    }
}

// Same layout, bilinear with all 16 fraction bits, per channel (rightShift = the channel's
// lowest bit, resultMask = its mask).
template <int Bytes> void GenericBilinearBlitRow(const BlitDescriptor& d, const BlitRow& row)
{
    const uint64_t fy = row.yFraction & 0xFFFF;
    uint32_t x = row.xStart;
    for (int i = 0; i < row.count; ++i, x += row.xStep)
    {
        const int p = (int)(x >> 16);
        // The last column has no right neighbour, so it is blended with itself instead of reading
        // past the row.
        const int p1 = std::min(p + 1, row.lastSourceColumn);
        const uint64_t fx = x & 0xFFFF;
        const uint32_t s00 = LoadBlitPixel<Bytes>(row.source + p * Bytes);
        const uint32_t s01 = LoadBlitPixel<Bytes>(row.source + p1 * Bytes);
        const uint32_t s10 = LoadBlitPixel<Bytes>(row.nextSource + p * Bytes);
        const uint32_t s11 = LoadBlitPixel<Bytes>(row.nextSource + p1 * Bytes);
        uint32_t out = 0;
        for (int c = 0; c < 4; ++c)
        {
            const uint32_t mask = d.resultMask[c];
            if (mask == 0)
                continue;
            const int shift = d.rightShift[c];
            const uint64_t v00 = (s00 & mask) >> shift, v01 = (s01 & mask) >> shift;
            const uint64_t v10 = (s10 & mask) >> shift, v11 = (s11 & mask) >> shift;
            // Two horizontal blends, then a vertical one, each rounded down. The weights add up to
            // 0x10000, so 10 and 20 at fx 0x8000 give 15, and equal inputs come back unchanged.
            const uint64_t top = ((0x10000 - fx) * v00 + fx * v01) >> 16;
            const uint64_t bottom = ((0x10000 - fx) * v10 + fx * v11) >> 16;
            const uint64_t value = ((0x10000 - fy) * top + fy * bottom) >> 16;
            out |= (uint32_t)(value << shift) & mask;
        }
        StoreBlitPixel<Bytes>(row.destination + i * Bytes, out);
    }
}

// Turns a run-time pixel size into a template argument, so each row loop is compiled for fixed
// sizes. Sizes outside 1 to 4 give null.
template <int SourceBytes, bool Alpha, bool Scaled> RowConverter GenericConverterForDestination(int bytes)
{
    switch (bytes)
    {
    case 1:
        return &GenericConvertBlitRow<SourceBytes, 1, Alpha, Scaled>;
    case 2:
        return &GenericConvertBlitRow<SourceBytes, 2, Alpha, Scaled>;
    case 3:
        return &GenericConvertBlitRow<SourceBytes, 3, Alpha, Scaled>;
    case 4:
        return &GenericConvertBlitRow<SourceBytes, 4, Alpha, Scaled>;
    default:
        return nullptr;
    }
}

template <bool Alpha, bool Scaled> RowConverter GenericConverter(int sourceBytes, int destinationBytes)
{
    switch (sourceBytes)
    {
    case 1:
        return GenericConverterForDestination<1, Alpha, Scaled>(destinationBytes);
    case 2:
        return GenericConverterForDestination<2, Alpha, Scaled>(destinationBytes);
    case 3:
        return GenericConverterForDestination<3, Alpha, Scaled>(destinationBytes);
    case 4:
        return GenericConverterForDestination<4, Alpha, Scaled>(destinationBytes);
    default:
        return nullptr;
    }
}

RowConverter NearestCopyConverter(int bytes)
{
    switch (bytes)
    {
    case 1:
        return &NearestCopyBlitRow<1>;
    case 2:
        return &NearestCopyBlitRow<2>;
    case 3:
        return &NearestCopyBlitRow<3>;
    case 4:
        return &NearestCopyBlitRow<4>;
    default:
        return nullptr;
    }
}

RowConverter GenericBilinearConverter(int bytes)
{
    switch (bytes)
    {
    case 1:
        return &GenericBilinearBlitRow<1>;
    case 2:
        return &GenericBilinearBlitRow<2>;
    case 3:
        return &GenericBilinearBlitRow<3>;
    case 4:
        return &GenericBilinearBlitRow<4>;
    default:
        return nullptr;
    }
}

bool IsAlpha8BlitFormat(const BlitFormat& format)
{
    return (format.flagsAndSize & kBlitFormatSingleChannel) != 0;
}
} // namespace

// ---- descriptor --------------------------------------------------------------------------------

void InitBlitDescriptor(BlitDescriptor& d, const BlitFormat& destination, const BlitFormat& source, int type)
{
    d = BlitDescriptor{};
    const int destinationBytes = BlitBytesPerPixel(destination);
    const int sourceBytes = BlitBytesPerPixel(source);
    // The descriptor has just been cleared, so leaving here hands back a null converter, which the
    // caller must test for.
    if (destinationBytes > 4 || sourceBytes > 4)
        return;
    d.destination = destination;
    d.source = source;
    d.type = type;

    if (type == kBlitTypeScale)
    {
        d.converter = NearestCopyConverter(sourceBytes);
        return;
    }
    if (type == (kBlitTypeScale | kBlitTypeFilter))
    {
        for (int c = 0; c < 4; ++c)
        {
            // Filtering is asked for only between equal layouts, so the source masks serve both to
            // take channels out and to put them back.
            d.resultMask[c] = source.masks[c];
            d.rightShift[c] = source.masks[c] ? __builtin_ctz(source.masks[c]) : 0;
        }
        d.converter = FindHandWrittenBlitConverter(destination, source, type);
        d.handWritten = d.converter != nullptr;
        if (!d.converter)
            d.converter = GenericBilinearConverter(sourceBytes);
        return;
    }

    // Conversion. An Alpha8 source has no colour masks, so its colour reads as 0.
    static const int kTopBitIndex[4] = {2, 1, 0, 3}; // R, G, B, A into the B, G, R, A order
    // Channels are aligned by their top bits, so the most significant bits survive when widths
    // differ. A channel that either side lacks keeps a result mask of 0 and adds nothing to the
    // output.
    for (int c = 0; c < 4; ++c)
    {
        const uint32_t ms = source.masks[c];
        const uint32_t md = destination.masks[c];
        if (ms == 0 || md == 0)
            continue;
        // Positive moves the channel up: red from RGBA32 (top bit 7) to BGRA32 (top bit 23) gives
        // 16, and the way back gives -16.
        const int shift = destination.topBits[kTopBitIndex[c]] - source.topBits[kTopBitIndex[c]];
        if (shift >= 32 || shift <= -32)
            continue; // a shift past the value's width gives 0
        d.leftShift[c] = shift > 0 ? shift : 0;
        d.rightShift[c] = shift < 0 ? -shift : 0;
        d.resultMask[c] = md & ShiftBlitChannel(ms, d.leftShift[c], d.rightShift[c]);
    }
    // A source without alpha becomes opaque: RGB24 to RGBA32 ORs 0xFF000000 into each pixel.
    d.constantOr = source.masks[3] == 0 ? destination.masks[3] : 0;
    d.converter = FindHandWrittenBlitConverter(destination, source, type);
    d.handWritten = d.converter != nullptr;
    if (d.converter)
        return;
    const bool scaled = (type & kBlitTypeScale) != 0;
    // An Alpha8 destination has no colour masks, so its converters leave out the colour loop.
    if (IsAlpha8BlitFormat(destination))
        d.converter = scaled ? GenericConverter<true, true>(sourceBytes, destinationBytes)
                             : GenericConverter<true, false>(sourceBytes, destinationBytes);
    else
        d.converter = scaled ? GenericConverter<false, true>(sourceBytes, destinationBytes)
                             : GenericConverter<false, false>(sourceBytes, destinationBytes);
}

// ---- the blit ----------------------------------------------------------------------------------

namespace
{
bool IsEmptyBlitImage(const BlitImageRecord& image)
{
    return image.width <= 0 || image.height <= 0 || image.pixels == nullptr;
}

struct BlitAxisStepping
{
    uint32_t start;
    uint32_t step;
};

// Gives the first source position and the step along one axis. Both sizes must be at least 1,
// which BlitImage ensures by returning early on empty images.
BlitAxisStepping ComputeBlitStepping(int source, int destination, bool bilinear)
{
    const uint64_t s = (uint64_t)source;
    const uint64_t d = (uint64_t)destination;
    // Enlarging maps end pixels onto end pixels: 3 to 5 steps by 0x8000 and visits 0, 0.5, 1, 1.5
    // and 2. The max keeps a 1 to 1 axis from dividing by zero, and a one-pixel source gets step
    // 0.
    if (bilinear && d >= s)
        return {0, (uint32_t)(((s - 1) << 16) / std::max<uint64_t>(d - 1, 1))};
    const uint32_t step = (uint32_t)((s << 16) / d);
    // Shrinking samples the centre of each source span, moved back half a pixel because a blend
    // treats whole positions as pixel centres: 6 to 2 has step 3.0 and start 1.0. The step is at
    // least 1.0 here, so the start can't fall below zero.
    if (bilinear)
        return {step / 2 - 0x8000u, step};
    // Nearest needs no such move, as the fraction is cut off: 2 to 4 visits 0.25, 0.75, 1.25 and
    // 1.75, so columns 0, 0, 1 and 1.
    return {step / 2, step};
}

// Whether every channel of the layout is a whole byte (RGBA32, ARGB32, BGRA32, RGB24, BGR24,
// Alpha8).
bool HasByteChannels(const BlitFormat& format)
{
    if (!(format.flagsAndSize & kBlitFormatInteger))
        return false;
    // A mask passes only with eight adjacent bits starting on a byte boundary; 0x07E0 fails
    // because it starts at bit 5. Absent channels are ignored.
    for (uint32_t mask : format.masks)
        if (mask != 0 && (__builtin_ctz(mask) % 8 != 0 || __builtin_popcount(mask) != 8 ||
                          (mask >> __builtin_ctz(mask)) != 0xFF))
            return false;
    return true;
}

// Averages four bytes at once, using a + b = 2 * (a & b) + (a ^ b). Clearing each byte's low bit
// before the shift keeps it from falling into the byte below. 7 and 4 give 4 + 1 = 5.
inline uint32_t AverageBytesDown(uint32_t a, uint32_t b)
{
    return (a & b) + (((a ^ b) & 0xFEFEFEFEu) >> 1);
}

// Bilinear halving of exactly twice the size samples each destination pixel at the centre of a
// 2x2 square, weights one half: for byte channels that is ((a + b) >> 1 + (c + d) >> 1) >> 1 per
// byte, the same result the filtered converters give, at copying speed.
void HalveByteChannelImage(const BlitImageRecord& D, const BlitImageRecord& S)
{
    const int bytes = BlitBytesPerPixel(S.format);
    for (int j = 0; j < D.height; ++j)
    {
        // Reads source rows 2j and 2j + 1, so S must be exactly twice D in both directions and
        // share its layout; BlitImage checks this.
        const uint8_t* top = S.pixels + (ptrdiff_t)(2 * j) * S.pitch;
        const uint8_t* bottom = top + S.pitch;
        uint8_t* out = D.pixels + (ptrdiff_t)j * D.pitch;
        if (bytes == 4)
        {
            for (int i = 0; i < D.width; ++i)
            {
                uint32_t a, b, c, d;
                std::memcpy(&a, top + i * 8, 4);
                std::memcpy(&b, top + i * 8 + 4, 4);
                std::memcpy(&c, bottom + i * 8, 4);
                std::memcpy(&d, bottom + i * 8 + 4, 4);
                // Rounds down at both levels, as the byte loop below does: 10, 11 above 20, 21
                // become 10 and 20, then 15.
                const uint32_t v = AverageBytesDown(AverageBytesDown(a, b), AverageBytesDown(c, d));
                std::memcpy(out + i * 4, &v, 4);
            }
            continue;
        }
        for (int i = 0; i < D.width; ++i)
            for (int k = 0; k < bytes; ++k)
            {
                const int left = 2 * i * bytes + k, right = left + bytes;
                out[i * bytes + k] =
                    (uint8_t)((((top[left] + top[right]) >> 1) + ((bottom[left] + bottom[right]) >> 1)) >> 1);
            }
    }
}
} // namespace

void BlitImage(const BlitImageRecord& D, const BlitImageRecord& S, BlitMode mode)
{
    if (IsEmptyBlitImage(D) || IsEmptyBlitImage(S))
        return;
    int type = 0;
    if (!SameBlitFormat(D.format, S.format))
        type |= kBlitTypeConvert;
    const bool sizeDiffers = D.width != S.width || D.height != S.height;
    // Equal sizes never set the scale bit, whatever the mode. Under kBlitCopy differing sizes
    // don't either: only the area common to both, from row 0 and column 0, is written.
    if (mode == kBlitBilinear && sizeDiffers)
        type |= kBlitTypeScale | kBlitTypeFilter;
    else if (mode == kBlitNearest && sizeDiffers)
        type |= kBlitTypeScale;

    // This must precede the float check: a byte copy doesn't look at channels, so float images of
    // equal layout still copy. Rows go one by one because the pitches may differ.
    if (type == 0)
    {
        const int rows = std::min(D.height, S.height);
        const size_t bytes = (size_t)BlitBytesPerPixel(S.format) * (size_t)std::min(D.width, S.width);
        for (int y = 0; y < rows; ++y)
            std::memcpy(D.pixels + (ptrdiff_t)y * D.pitch, S.pixels + (ptrdiff_t)y * S.pitch, bytes);
        return;
    }
    if (!(D.format.flagsAndSize & kBlitFormatInteger) || !(S.format.flagsAndSize & kBlitFormatInteger))
    {
        ErrorString("Float blitting is not supported in the standalone player");
        return;
    }
    // Conversion with scaling always samples the nearest pixel.
    if (type & kBlitTypeConvert)
        type &= ~kBlitTypeFilter;
    // Conversion has already dropped filtering, so the layouts are known to be equal here. At this
    // ratio the general path would start at 0x8000 and step by 0x20000, which is the constant
    // one-half weight the shortcut relies on.
    if (type == (kBlitTypeScale | kBlitTypeFilter) && S.width == 2 * D.width && S.height == 2 * D.height &&
        HasByteChannels(S.format))
    {
        HalveByteChannelImage(D, S);
        return;
    }
    BlitDescriptor descriptor;
    InitBlitDescriptor(descriptor, D.format, S.format, type);
    if (!descriptor.converter)
        return;

    BlitRow row = {};
    row.lastSourceColumn = S.width - 1;
    if (!(type & kBlitTypeScale))
    {
        row.count = std::min(D.width, S.width);
        row.xStep = 1u << 16;
        const int rows = std::min(D.height, S.height);
        for (int y = 0; y < rows; ++y)
        {
            row.destination = D.pixels + (ptrdiff_t)y * D.pitch;
            row.source = S.pixels + (ptrdiff_t)y * S.pitch;
            row.nextSource = row.source;
            descriptor.converter(descriptor, row);
        }
        return;
    }
    const bool bilinear = (type & kBlitTypeFilter) != 0;
    const BlitAxisStepping xs = ComputeBlitStepping(S.width, D.width, bilinear);
    const BlitAxisStepping ys = ComputeBlitStepping(S.height, D.height, bilinear);
    row.count = D.width;
    row.xStart = xs.start;
    row.xStep = xs.step;
    uint32_t y = ys.start;
    for (int j = 0; j < D.height; ++j, y += ys.step)
    {
        const int r = std::min((int)(y >> 16), S.height - 1);
        // The last row is paired with itself, which keeps nextSource inside the image.
        const int next = r + 1 < S.height ? r + 1 : r;
        row.destination = D.pixels + (ptrdiff_t)j * D.pitch;
        row.source = S.pixels + (ptrdiff_t)r * S.pitch;
        row.nextSource = S.pixels + (ptrdiff_t)next * S.pitch;
        row.yFraction = y & 0xFFFF;
        descriptor.converter(descriptor, row);
    }
}

// ---- rectangles and flips ----------------------------------------------------------------------

namespace
{
struct BlitRect
{
    int x, y, width, height;
};

// The sums are 64-bit so that an offset plus a size can't overflow int. Rectangles that only touch
// have no common area, and out is left unwritten on false.
bool IntersectBlitRects(const BlitRect& a, const BlitRect& b, BlitRect& out)
{
    const int64_t left = std::max<int64_t>(a.x, b.x);
    const int64_t bottom = std::max<int64_t>(a.y, b.y);
    const int64_t right = std::min<int64_t>((int64_t)a.x + a.width, (int64_t)b.x + b.width);
    const int64_t top = std::min<int64_t>((int64_t)a.y + a.height, (int64_t)b.y + b.height);
    if (right <= left || top <= bottom)
        return false;
    out = {(int)left, (int)bottom, (int)(right - left), (int)(top - bottom)};
    return true;
}
} // namespace

void BlitImageRect(const BlitImageRecord& destination, int x, int y, const BlitImageRecord& source)
{
    if (IsEmptyBlitImage(destination) || IsEmptyBlitImage(source))
        return;
    BlitRect area;
    if (!IntersectBlitRects({0, 0, destination.width, destination.height},
                            {x, y, source.width, source.height}, area))
        return;
    BlitImageRecord d = destination;
    d.width = area.width;
    d.height = area.height;
    d.pixels += (ptrdiff_t)area.y * d.pitch + (ptrdiff_t)area.x * BlitBytesPerPixel(d.format);
    BlitImageRecord s = source;
    s.width = area.width;
    s.height = area.height;
    // The area is in destination coordinates, so subtracting x and y gives the source start. A
    // 4-wide source at x = -1 on an 8-wide destination covers columns 0 to 2 and starts at source
    // column 1.
    s.pixels += (ptrdiff_t)(area.y - y) * s.pitch + (ptrdiff_t)(area.x - x) * BlitBytesPerPixel(s.format);
    // Both sizes are now equal, so nothing is scaled, but differing layouts are still converted.
    BlitImage(d, s, kBlitCopy);
}

void FlipBlitImageY(const BlitImageRecord& image)
{
    if (IsEmptyBlitImage(image))
        return;
    if (!(image.format.flagsAndSize & (kBlitFormatInteger | kBlitFormatFloat)))
        return;
    const size_t bytes = (size_t)BlitBytesPerPixel(image.format) * (size_t)image.width;
    // Stops at the middle, since going on would swap the rows back. With 5 rows, 0 and 4 then 1
    // and 3 change places and row 2 stays. Padding between the row's pixels and the pitch isn't
    // moved.
    for (int i = 0; i < image.height / 2; ++i)
    {
        uint8_t* a = image.pixels + (ptrdiff_t)i * image.pitch;
        uint8_t* b = image.pixels + (ptrdiff_t)(image.height - 1 - i) * image.pitch;
        std::swap_ranges(a, a + bytes, b);
    }
}
