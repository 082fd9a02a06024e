#include "Runtime/Core/Math/ColorRGBA32.h"

static inline uint8_t ChannelToByte(float channel)
{
    // Written so that NaN fails the first test and ends as 0.
    const float x = channel > 0.0f ? channel : 0.0f;
    const float y = x > 1.0f ? 255.0f : x * 255.0f;
    return static_cast<uint8_t>(static_cast<unsigned>(y + 0.5f));
}

ColorRGBA32::ColorRGBA32(const ColorRGBAf& c)
    : r(ChannelToByte(c.r)), g(ChannelToByte(c.g)), b(ChannelToByte(c.b)), a(ChannelToByte(c.a))
{
}
