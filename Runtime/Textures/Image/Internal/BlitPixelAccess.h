#pragma once

// Little-endian pixel values of 1 to 4 bytes, at any alignment.

#include <cstdint>
#include <cstring>

template <int Bytes> inline uint32_t LoadBlitPixel(const uint8_t* p)
{
    if constexpr (Bytes == 1)
        return p[0];
    else if constexpr (Bytes == 2)
        return uint32_t(p[0]) | uint32_t(p[1]) << 8;
    else if constexpr (Bytes == 3)
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    else
    {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
}

template <int Bytes> inline void StoreBlitPixel(uint8_t* p, uint32_t v)
{
    if constexpr (Bytes == 1)
        p[0] = uint8_t(v);
    else if constexpr (Bytes == 2)
    {
        p[0] = uint8_t(v);
        p[1] = uint8_t(v >> 8);
    }
    else if constexpr (Bytes == 3)
    {
        p[0] = uint8_t(v);
        p[1] = uint8_t(v >> 8);
        p[2] = uint8_t(v >> 16);
    }
    else
        std::memcpy(p, &v, 4);
}

// A left (positive) or right (negative) shift; amounts of 32 or more give 0.
inline uint32_t ShiftBlitChannel(uint32_t value, int left, int right)
{
    if (left >= 32 || right >= 32)
        return 0;
    return (value << left) >> right;
}
