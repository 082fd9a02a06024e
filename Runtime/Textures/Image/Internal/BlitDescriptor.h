#pragma once

// What a prepared blit runs: the row converter for the pair of layouts and the per-channel
// shifts it reads. Private to the blitter; tests and benchmarks may include it.

#include "Runtime/Textures/Image/Blitter.h"

#include <cstdint>

// One call of a row converter.
struct BlitRow
{
    uint8_t* destination;
    const uint8_t* source;
    // The row below in sampling order (bilinear scaling).
    const uint8_t* nextSource;
    int count;
    // 16.16 source column of the first pixel and per destination pixel.
    uint32_t xStart;
    uint32_t xStep;
    // Low 16 bits of the source row position (bilinear scaling).
    uint32_t yFraction;
    // The rightmost source column: the right-hand neighbour of itself.
    int lastSourceColumn;
};

struct BlitDescriptor;
typedef void (*RowConverter)(const BlitDescriptor& descriptor, const BlitRow& row);

// Blit type bits.
enum : int
{
    kBlitTypeScale = 1,
    kBlitTypeConvert = 2,
    kBlitTypeFilter = 4,
};

struct BlitDescriptor
{
    // R, G, B, A: shifts bringing the source channel onto the destination's, and what is kept.
    int leftShift[4];
    int rightShift[4];
    uint32_t resultMask[4];
    // ORed into every pixel: the destination's alpha mask when the source has no alpha.
    uint32_t constantOr;
    BlitFormat destination;
    BlitFormat source;
    int type;
    RowConverter converter;
    // Whether a hand-written converter was chosen (for tests).
    bool handWritten;
};

// Types 1 (nearest), 5 (bilinear), 2 (convert) and 3 (convert and nearest); the converter stays
// null for layouts above 32 bits.
void InitBlitDescriptor(BlitDescriptor& descriptor, const BlitFormat& destination, const BlitFormat& source,
                        int type);

// The hand-written converters for the 16-bit ARGB 4:4:4:4, RGB 5:6:5, 24-bit BGR and BGRA32
// layouts; null for any other pair or type.
RowConverter FindHandWrittenBlitConverter(const BlitFormat& destination, const BlitFormat& source, int type);
