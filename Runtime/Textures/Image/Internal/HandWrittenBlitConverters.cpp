// Converters for the layouts the target hardware uses most: 16-bit ARGB 4:4:4:4, 16-bit RGB
// 5:6:5, 24-bit BGR and BGRA32. Conversions give the generic rule's result (the shifts are
// compile-time constants here), except that 4:4:4:4 to BGRA32 widens alpha by 17 (15 becomes
// 255). 16-bit to 16-bit rows move two pixels per 32-bit word where both rows allow it.
// Bilinear scaling weighs with as many fraction bits as the layout's channels carry.

#include "Runtime/Textures/Image/Internal/BlitDescriptor.h"
#include "Runtime/Textures/Image/Internal/BlitPixelAccess.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace
{
// Masks R, G, B, A.
struct HandBlitARGB4444
{
    static constexpr int kBytes = 2;
    static constexpr uint32_t kMasks[4] = {0x0F00, 0x00F0, 0x000F, 0xF000};
};
struct HandBlitRGB565
{
    static constexpr int kBytes = 2;
    // A zero alpha mask marks a layout without alpha; HandConvertPixel then fills the
    // destination's alpha.
    static constexpr uint32_t kMasks[4] = {0xF800, 0x07E0, 0x001F, 0};
};
struct HandBlitBGR24
{
    static constexpr int kBytes = 3;
    static constexpr uint32_t kMasks[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0};
};
struct HandBlitBGRA32
{
    static constexpr int kBytes = 4;
    static constexpr uint32_t kMasks[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
};

constexpr int HandBlitTopBit(uint32_t mask)
{
    // Stays -1 for an empty mask, so HandConvertChannel rules that case out before it computes a
    // shift.
    int top = -1;
    for (int i = 0; i < 32; ++i)
        if (mask & (1u << i))
            top = i;
    return top;
}

constexpr uint32_t HandBlitShift(uint32_t value, int shift)
{
    // Shifting by a negative amount is undefined, so the sign chooses the direction.
    return shift >= 0 ? value << shift : value >> -shift;
}

// Moves one channel by lining up the top bits of both masks, so narrowing drops low bits and
// widening leaves the new low bits 0. Red from 5:6:5 to BGRA32 shifts by 23 - 15 = 8, and 31
// becomes 248.
template <class S, class D, int C> inline uint32_t HandConvertChannel(uint32_t s)
{
    constexpr uint32_t ms = S::kMasks[C];
    constexpr uint32_t md = D::kMasks[C];
    if constexpr (ms == 0 || md == 0)
        return 0;
    else
    {
        constexpr int shift = HandBlitTopBit(md) - HandBlitTopBit(ms);
        // Keeps only bits that the source channel supplies and the destination channel can hold,
        // so neighbouring channels don't leak in.
        constexpr uint32_t keep = md & HandBlitShift(ms, shift);
        return HandBlitShift(s, shift) & keep;
    }
}

template <class S, class D> inline uint32_t HandConvertPixel(uint32_t s)
{
    // A source without alpha gives an opaque pixel: every alpha bit the destination has is set.
    uint32_t out = (S::kMasks[3] == 0 ? D::kMasks[3] : 0) | HandConvertChannel<S, D, 0>(s) |
                   HandConvertChannel<S, D, 1>(s) | HandConvertChannel<S, D, 2>(s);
    if constexpr (std::is_same_v<S, HandBlitARGB4444> && std::is_same_v<D, HandBlitBGRA32>)
        out |= (((s >> 12) & 0xF) * 17) << 24;
    else
        out |= HandConvertChannel<S, D, 3>(s);
    return out;
}

// Converts an unscaled row. The paired path applies only between 16-bit layouts; other layouts,
// unsuitable alignment and a leftover pixel go through the last loop.
template <class S, class D> void HandConvertBlitRow(const BlitDescriptor&, const BlitRow& row)
{
    const uint8_t* source = row.source;
    uint8_t* destination = row.destination;
    int count = row.count;
    if constexpr (S::kBytes == 2 && D::kBytes == 2)
    {
        const uintptr_t sourceOffset = (uintptr_t)source & 3;
        // Pairs need both pointers to reach a 4-byte boundary together, so their offsets must
        // match and be even. With offsets 0 and 2, one of them would always be misaligned.
        if (sourceOffset == ((uintptr_t)destination & 3) && (sourceOffset & 1) == 0)
        {
            // One single pixel brings both pointers to the boundary. A row of 5 starting at offset
            // 2 then runs as 1 pixel and 2 pairs.
            if (sourceOffset == 2 && count > 0)
            {
                StoreBlitPixel<2>(destination, HandConvertPixel<S, D>(LoadBlitPixel<2>(source)));
                source += 2;
                destination += 2;
                --count;
            }
            for (; count >= 2; count -= 2, source += 4, destination += 4)
            {
                uint32_t pair;
                std::memcpy(&pair, source, 4);
                // The low half is the first pixel in little-endian memory, and putting each result
                // back in its own half keeps the order.
                const uint32_t out =
                    HandConvertPixel<S, D>(pair & 0xFFFF) | HandConvertPixel<S, D>(pair >> 16) << 16;
                std::memcpy(destination, &out, 4);
            }
        }
    }
    for (int i = 0; i < count; ++i)
        StoreBlitPixel<D::kBytes>(destination + i * D::kBytes,
                                  HandConvertPixel<S, D>(LoadBlitPixel<S::kBytes>(source + i * S::kBytes)));
}

// Nearest sampling: the whole part of the 16.16 position picks the source column and the fraction
// is dropped. A start of 0x8000 and a step of 0x20000 read columns 0, 2, 4. The caller must choose
// a start and step that stay inside the row.
template <class S, class D> void HandConvertScaledBlitRow(const BlitDescriptor&, const BlitRow& row)
{
    uint32_t x = row.xStart;
    for (int i = 0; i < row.count; ++i, x += row.xStep)
        StoreBlitPixel<D::kBytes>(
            row.destination + i * D::kBytes,
            HandConvertPixel<S, D>(LoadBlitPixel<S::kBytes>(row.source + (x >> 16) * S::kBytes)));
}

// Bilinear on packed values: each layout spreads its channels into lanes wide enough for the
// weighted sums, so one multiply serves every channel and the shift truncates each lane.
struct HandBilinear4444
{
    static constexpr int kBits = 4;
    static constexpr uint32_t kLanes = 0x0F0F0F0F;
    // Gives each 4-bit channel its own byte, so 0xABCD becomes 0x0A0C0B0D. The largest weighted
    // sum, 15 * 16 = 240, still fits its byte.
    static uint32_t Spread(uint32_t v) { return (v & 0x0F0F) | ((v & 0xF0F0) << 12); }
    static uint32_t Pack(uint32_t x) { return (x & 0x0F0F) | ((x >> 12) & 0xF0F0); }
};
// Green moves to bits 21 to 26, leaving gaps above blue and red for their sums. Weights have 5
// bits because green has just 5 free bits above it: 63 * 32 = 2016 still fits its 11 bits.
struct HandBilinear565
{
    static constexpr int kBits = 5;
    static constexpr uint32_t kLanes = 0x07E0F81F;
    static uint32_t Spread(uint32_t v) { return (v | v << 16) & 0x07E0F81F; }
    static uint32_t Pack(uint32_t x) { return (x | x >> 16) & 0xFFFF; }
};

template <class L> inline uint32_t HandLerpLanes(uint32_t a, uint32_t b, uint32_t w)
{
    // The weights add up to 1 << kBits, so equal inputs come back unchanged. The shift pushes each
    // lane's fraction into the gap below it, and the mask removes it. For 4-bit lanes, 0 and 15 at
    // w = 8 give 120 >> 4 = 7.
    return ((a * ((1u << L::kBits) - w) + b * w) >> L::kBits) & L::kLanes;
}

// Blends two neighbours in each of the two rows, then blends those results vertically. Channels
// stay spread until the final Pack, so each pixel is spread and packed once.
template <class L> void HandBilinear16BlitRow(const BlitDescriptor&, const BlitRow& row)
{
    // Keeps the top kBits of the fraction: 0x8000 becomes 8 of 16 for 4:4:4:4 and 16 of 32 for
    // 5:6:5.
    const uint32_t wy = (row.yFraction & 0xFFFF) >> (16 - L::kBits);
    uint32_t x = row.xStart;
    for (int i = 0; i < row.count; ++i, x += row.xStep)
    {
        const int p = (int)(x >> 16);
        // At the right edge the last column blends with itself, so nothing past the row is read.
        const int p1 = std::min(p + 1, row.lastSourceColumn);
        const uint32_t wx = (x & 0xFFFF) >> (16 - L::kBits);
        const uint32_t top = HandLerpLanes<L>(L::Spread(LoadBlitPixel<2>(row.source + p * 2)),
                                              L::Spread(LoadBlitPixel<2>(row.source + p1 * 2)), wx);
        const uint32_t bottom = HandLerpLanes<L>(L::Spread(LoadBlitPixel<2>(row.nextSource + p * 2)),
                                                 L::Spread(LoadBlitPixel<2>(row.nextSource + p1 * 2)), wx);
        StoreBlitPixel<2>(row.destination + i * 2, L::Pack(HandLerpLanes<L>(top, bottom, wy)));
    }
}

// 8-bit channels: two lanes of 16 bits per 32-bit word.
inline uint32_t HandLerpBytePairs(uint32_t a, uint32_t b, uint32_t w)
{
    // The largest sum, 255 * 256 = 65280, fits a 16-bit lane, so the low channel can't carry into
    // the high one.
    return ((a * (256 - w) + b * w) >> 8) & 0x00FF00FF;
}

inline uint32_t HandLerpBytes32(uint32_t a, uint32_t b, uint32_t w)
{
    // Bytes 0 and 2 are blended in place; bytes 1 and 3 are moved down to the same lanes, blended
    // and moved back.
    return HandLerpBytePairs(a & 0x00FF00FF, b & 0x00FF00FF, w) |
           HandLerpBytePairs((a >> 8) & 0x00FF00FF, (b >> 8) & 0x00FF00FF, w) << 8;
}

// The 8-bit counterpart of HandBilinear16BlitRow, with 8-bit weights. For 3-byte pixels the top
// byte loads as 0, stays 0 through the blends and is not stored.
template <int Bytes> void HandBilinear8BitBlitRow(const BlitDescriptor&, const BlitRow& row)
{
    const uint32_t wy = (row.yFraction & 0xFFFF) >> 8;
    uint32_t x = row.xStart;
    for (int i = 0; i < row.count; ++i, x += row.xStep)
    {
        const int p = (int)(x >> 16);
        const int p1 = std::min(p + 1, row.lastSourceColumn);
        const uint32_t wx = (x & 0xFFFF) >> 8;
        const uint32_t top = HandLerpBytes32(LoadBlitPixel<Bytes>(row.source + p * Bytes),
                                             LoadBlitPixel<Bytes>(row.source + p1 * Bytes), wx);
        const uint32_t bottom = HandLerpBytes32(LoadBlitPixel<Bytes>(row.nextSource + p * Bytes),
                                                LoadBlitPixel<Bytes>(row.nextSource + p1 * Bytes), wx);
        StoreBlitPixel<Bytes>(row.destination + i * Bytes, HandLerpBytes32(top, bottom, wy));
    }
}

enum HandBlitLayout : int
{
    kHandBlitNone = -1,
    kHandBlit4444 = 0,
    kHandBlit565 = 1,
    kHandBlitBGR24 = 2,
    kHandBlitBGRA32 = 3,
};

template <class L> bool MatchesHandBlitLayout(const BlitFormat& format)
{
    // Size, integer flag and all four masks must match exactly, so a 32-bit format with another
    // channel order is not taken for BGRA32.
    if ((format.flagsAndSize & kBlitFormatSizeMask) != (uint32_t)L::kBytes * 8 ||
        !(format.flagsAndSize & kBlitFormatInteger))
        return false;
    return std::memcmp(format.masks, L::kMasks, sizeof(format.masks)) == 0;
}

HandBlitLayout ClassifyHandBlitLayout(const BlitFormat& format)
{
    if (MatchesHandBlitLayout<HandBlitARGB4444>(format))
        return kHandBlit4444;
    if (MatchesHandBlitLayout<HandBlitRGB565>(format))
        return kHandBlit565;
    if (MatchesHandBlitLayout<HandBlitBGR24>(format))
        return kHandBlitBGR24;
    if (MatchesHandBlitLayout<HandBlitBGRA32>(format))
        return kHandBlitBGRA32;
    return kHandBlitNone;
}

// Turns the run-time destination layout into a template instance, so each pair of layouts has its
// own row function with constant shifts. The source layout is already fixed by S.
template <class S> RowConverter HandConverterFrom(HandBlitLayout destination, bool scaled)
{
    switch (destination)
    {
    case kHandBlit4444:
        return scaled ? &HandConvertScaledBlitRow<S, HandBlitARGB4444>
                      : &HandConvertBlitRow<S, HandBlitARGB4444>;
    case kHandBlit565:
        return scaled ? &HandConvertScaledBlitRow<S, HandBlitRGB565> : &HandConvertBlitRow<S, HandBlitRGB565>;
    case kHandBlitBGR24:
        return scaled ? &HandConvertScaledBlitRow<S, HandBlitBGR24> : &HandConvertBlitRow<S, HandBlitBGR24>;
    case kHandBlitBGRA32:
        return scaled ? &HandConvertScaledBlitRow<S, HandBlitBGRA32> : &HandConvertBlitRow<S, HandBlitBGRA32>;
    default:
        return nullptr;
    }
}
} // namespace

RowConverter FindHandWrittenBlitConverter(const BlitFormat& destination, const BlitFormat& source, int type)
{
    const HandBlitLayout from = ClassifyHandBlitLayout(source);
    const HandBlitLayout to = ClassifyHandBlitLayout(destination);
    // Both sides must be known layouts, even for filtering, which looks only at the source
    // afterwards.
    if (from == kHandBlitNone || to == kHandBlitNone)
        return nullptr;
    // The bilinear rows read and write one layout, so the source alone selects the function.
    if (type == (kBlitTypeScale | kBlitTypeFilter))
    {
        switch (from)
        {
        case kHandBlit4444:
            return &HandBilinear16BlitRow<HandBilinear4444>;
        case kHandBlit565:
            return &HandBilinear16BlitRow<HandBilinear565>;
        case kHandBlitBGR24:
            return &HandBilinear8BitBlitRow<3>;
        default:
            return &HandBilinear8BitBlitRow<4>;
        }
    }
    // Nearest scaling without conversion, and conversion between equal layouts, have no row
    // function here and give null.
    if ((type & kBlitTypeConvert) == 0 || from == to)
        return nullptr;
    const bool scaled = (type & kBlitTypeScale) != 0;
    switch (from)
    {
    case kHandBlit4444:
        return HandConverterFrom<HandBlitARGB4444>(to, scaled);
    case kHandBlit565:
        return HandConverterFrom<HandBlitRGB565>(to, scaled);
    case kHandBlitBGR24:
        return HandConverterFrom<HandBlitBGR24>(to, scaled);
    // Only BGRA32 is left at this point, as unknown layouts returned earlier.
    default:
        return HandConverterFrom<HandBlitBGRA32>(to, scaled);
    }
}
