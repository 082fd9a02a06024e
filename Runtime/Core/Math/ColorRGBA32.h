#pragma once

#include <cstdint>

#include "Runtime/Core/Math/ColorRGBAf.h"

// Packed colour, bytes r, g, b, a in memory order (r is the lowest byte of the packed
// little-endian word). 4 bytes, plain value.
struct ColorRGBA32
{
    uint8_t r, g, b, a;

    constexpr ColorRGBA32() : r(0), g(0), b(0), a(0) {}
    constexpr ColorRGBA32(uint8_t inR, uint8_t inG, uint8_t inB, uint8_t inA) : r(inR), g(inG), b(inB), a(inA)
    {
    }
    // Each channel clamped to [0, 1], times 255, rounded half up; NaN gives 0.
    explicit ColorRGBA32(const ColorRGBAf& c);

    // The packed word with r in the lowest byte, whatever the host byte order.
    uint32_t GetPacked() const
    {
        return uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16) | (uint32_t(a) << 24);
    }
    void SetPacked(uint32_t v)
    {
        r = uint8_t(v);
        g = uint8_t(v >> 8);
        b = uint8_t(v >> 16);
        a = uint8_t(v >> 24);
    }

    // Stored as one 32-bit word "rgba" with r in the lowest byte, under the float colour's
    // type name.
    static const char* GetTypeString() { return "ColorRGBA"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        uint32_t rgba = GetPacked();
        transfer.Transfer(rgba, "rgba");
        if constexpr (TransferFunction::kIsReading)
            SetPacked(rgba);
    }

    uint8_t& operator[](int i) { return (&r)[i]; }
    const uint8_t& operator[](int i) const { return (&r)[i]; }

    // Each channel over 255; ColorRGBA32(ToFloat()) gives the same bytes back.
    ColorRGBAf ToFloat() const { return ColorRGBAf(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f); }

    bool operator==(const ColorRGBA32& c) const { return GetPacked() == c.GetPacked(); }
    bool operator!=(const ColorRGBA32& c) const { return !(*this == c); }
};

static_assert(sizeof(ColorRGBA32) == 4);
