/*
 * Computes the streaming vertex layout from a channel mask and turns quad indices into triangle
 * indices. Stride and offset both add up the same size table in channel order, so they agree for a
 * given mask.
 */
#include "Runtime/GfxDevice/VertexBufferTypes.h"

#include <algorithm>

namespace
{
const int kDynamicChannelSizes[6] = {12, 12, 4, 8, 8, 16};
const int kDynamicChannelDimensions[6] = {3, 3, 1, 2, 2, 4};
} // namespace

int GetDynamicChannelSize(int channel)
{
    return channel >= 0 && channel < 6 ? kDynamicChannelSizes[channel] : 0;
}

int GetDynamicChannelFormat(int channel)
{
    return channel == 2 ? kChannelFormatColor : kChannelFormatFloat;
}

int GetDynamicChannelDimension(int channel)
{
    return channel >= 0 && channel < 6 ? kDynamicChannelDimensions[channel] : 0;
}

int GetDynamicVertexStride(uint32_t channelMask)
{
    int stride = 0;
    for (int c = 0; c < 6; ++c)
        if (channelMask & (1u << c))
            stride += kDynamicChannelSizes[c];
    return stride;
}

// Sums the present channels before this one. For mask 13 (channels 0, 2 and 3), channel 3 lies at
// 12 + 4 = 16 and the stride is 24.
int GetDynamicChannelOffset(uint32_t channelMask, int channel)
{
    int offset = 0;
    for (int c = 0; c < channel && c < 6; ++c)
        if (channelMask & (1u << c))
            offset += kDynamicChannelSizes[c];
    return offset;
}

int ConvertQuadsToTriangles(uint16_t* dst, int dstBytes, const uint16_t* quads, int quadCount)
{
    // A quad yields six 16-bit indices, 12 bytes. With 30 bytes and 5 quads, 2 are converted;
    // negative inputs give 0.
    const int count = std::max(0, std::min(dstBytes / 12, quadCount));
    for (int q = 0; q < count; ++q)
    {
        const uint16_t* quad = quads + q * 4;
        uint16_t* out = dst + q * 6;
        out[0] = quad[0];
        out[1] = quad[1];
        out[2] = quad[2];
        out[3] = quad[0];
        out[4] = quad[2];
        out[5] = quad[3];
    }
    return count;
}
