/*
 * Finds set bits, measures city-block distances and turns a sprite's alpha into a corner mask.
 * BuildFromAlpha marks opaque pixels in a temporary mask, grows them there with Dilate, which
 * relies on CityBlockDistances, and then writes corners into this mask. Growing comes first
 * because it counts in pixels, not corners.
 */
#include "Runtime/Textures/Sprites/PixelMask.h"

#include "Runtime/Core/Memory/MemoryManager.h"

#include <algorithm>

void PixelMask::Resize(int width, int height)
{
    m_Width = std::max(0, width);
    m_Height = std::max(0, height);
    m_Bits.Resize((uint32_t)m_Width * (uint32_t)m_Height);
}

int64_t PixelMask::FindFirstSet(int64_t start) const
{
    const uint32_t count = m_Bits.GetBitCount();
    const uint32_t* words = m_Bits.GetWords();
    for (uint32_t bit = (uint32_t)std::max<int64_t>(start, 0); bit < count;)
    {
        // Shifting drops the bits before the start. The zero test must precede ctz, which is
        // undefined for 0. From bit 37 an empty remainder jumps to (37 | 31) + 1 = 64, the next
        // word.
        const uint32_t word = words[bit >> 5] >> (bit & 31);
        if (word == 0)
        {
            bit = (bit | 31) + 1;
            continue;
        }
        const uint32_t found = bit + (uint32_t)__builtin_ctz(word);
        return found < count ? (int64_t)found : -1;
    }
    return -1;
}

bool PixelMask::CityBlockDistances(uint32_t* distances) const
{
    if (!distances)
        return false;
    // No two pixels are this far apart, so the start value loses to any real distance.
    const uint32_t far = (uint32_t)m_Width + (uint32_t)m_Height;
    const uint32_t w = (uint32_t)m_Width, h = (uint32_t)m_Height;
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
        {
            uint32_t& d = distances[x + y * w];
            d = m_Bits.Test(x + y * w) ? 0 : far;
            // At y = 0 the unsigned y - 1 wraps to a huge value and fails the test. This pass
            // brings distances from above and left, the next from below and right.
            if (y - 1 < h)
                d = std::min(d, distances[x + (y - 1) * w] + 1);
            if (x - 1 < w)
                d = std::min(d, distances[x - 1 + y * w] + 1);
        }
    for (uint32_t y = h; y-- > 0;)
        for (uint32_t x = w; x-- > 0;)
        {
            uint32_t& d = distances[x + y * w];
            if (y + 1 < h)
                d = std::min(d, distances[x + (y + 1) * w] + 1);
            if (x + 1 < w)
                d = std::min(d, distances[x + 1 + y * w] + 1);
        }
    return true;
}

void PixelMask::Dilate(int distance)
{
    const size_t count = (size_t)m_Width * (size_t)m_Height;
    if (count == 0)
        return;
    auto* distances = static_cast<uint32_t*>(
        AllocateWithLabel(count * sizeof(uint32_t), 16, MemoryLabel::TempAlloc, kAllocateOptionMayFail));
    if (!CityBlockDistances(distances))
        return;
    for (size_t i = 0; i < count; ++i)
        if (distances[i] <= (uint32_t)std::max(distance, 0))
            m_Bits.Set((uint32_t)i, true);
    FreeWithLabel(distances, MemoryLabel::TempAlloc);
}

void PixelMask::BuildFromAlpha(const uint8_t* rgba, int width, int height, uint32_t tolerance, int extrusion)
{
    PixelMask pixels;
    pixels.Resize(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (rgba[((size_t)y * (size_t)width + (size_t)x) * 4 + 3] > tolerance)
                pixels.Set(x, y, true);
    pixels.Dilate(extrusion);

    // One column and row more than the pixels, as the last pixel of a row also sets corner x + 1 =
    // width.
    Resize(width + 1, height + 1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (pixels.Get(x, y))
            {
                Set(x, y, true);
                Set(x + 1, y + 1, true);
                Set(x, y + 1, true);
                Set(x + 1, y, true);
            }
}
