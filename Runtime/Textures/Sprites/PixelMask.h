#pragma once

// A width x height grid of bits. Points outside the grid read as unset and changing them does
// nothing, so tracing code may look at neighbours without range checks.

#include "Runtime/Core/Containers/DynamicBitSet.h"

#include <cstdint>

class PixelMask
{
  public:
    PixelMask() = default;
    PixelMask(const PixelMask&) = delete;
    PixelMask& operator=(const PixelMask&) = delete;

    // All bits clear.
    void Resize(int width, int height);

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_Width && y < m_Height; }
    bool Get(int x, int y) const { return Contains(x, y) && m_Bits.Test(Index(x, y)); }
    void Set(int x, int y, bool value)
    {
        if (Contains(x, y))
            m_Bits.Set(Index(x, y), value);
    }
    void Toggle(int x, int y) { Set(x, y, !Get(x, y)); }
    // The first set bit at or after index start (x + y * width), or -1.
    int64_t FindFirstSet(int64_t start = 0) const;

    // The corner grid of a sprite's opaque pixels: a pixel counts when its alpha byte (RGBA32
    // rows, width * 4 bytes each) is above tolerance; opaque pixels are grown by extrusion pixels
    // (city-block distance, extrusion >= 1) and each sets the four corners around it, so the
    // result is (width + 1) x (height + 1).
    void BuildFromAlpha(const uint8_t* rgba, int width, int height, uint32_t tolerance, int extrusion);
    // Sets every clear pixel within distance pixels (city block) of a set one.
    void Dilate(int distance);
    // Each pixel's city-block distance to the nearest set pixel (0 where set, width + height at
    // most); false when the buffer could not be allocated.
    bool CityBlockDistances(uint32_t* distances) const;

  private:
    uint32_t Index(int x, int y) const { return (uint32_t)x + (uint32_t)y * (uint32_t)m_Width; }

    int32_t m_Width = 0;
    int32_t m_Height = 0;
    DynamicBitSet m_Bits;
};
