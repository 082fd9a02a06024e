/*
 * Merges a gradient's colour and alpha key times and, for a sample time, blends the two segments
 * stored with the merged entry that time falls in. Build does the search in each key list and
 * copies the key values out, so Evaluate reads nothing but the table, and Build must run again
 * after the gradient changes. Both work on integer times from 0 to 65535.
 */
#include "Runtime/Particles/GradientKeyTable.h"

#include <algorithm>

namespace
{
int ClampCount(int count)
{
    // At least 1, so a gradient with no keys still reads slot 0 and count - 1 stays a valid index.
    return std::clamp(count, 1, GradientNEW::kMaxKeys);
}

// The key GradientNEW::Evaluate interpolates towards at u: the first at or after u (u clamped
// into the list), 0 meaning "the first key alone".
int SegmentEnd(const uint16_t* times, int count, unsigned u)
{
    u = std::clamp<unsigned>(u, times[0], times[count - 1]);
    int i = 0;
    while (i < count - 1 && times[i] < u)
        ++i;
    return i;
}

// Gives 0 at start and 256 at end, so the end value is reached exactly. The shift by 16 fits in 32
// bits because u - start is at most 65535. Over 0 to 65535, u = 32768 gives 128, which takes 0
// towards 255 to 127.
int Weight(unsigned u, uint16_t start, uint16_t end, uint32_t span)
{
    u = std::clamp<unsigned>(u, start, end);
    return int((((u - start) << 16) / span) >> 8);
}

int Interpolate(int from, int to, int weight)
{
    return from + ((weight * (to - from)) >> 8);
}
} // namespace

void GradientKeyTable::Build(const GradientNEW& gradient)
{
    const int colorCount = ClampCount(gradient.m_NumColorKeys);
    const int alphaCount = ClampCount(gradient.m_NumAlphaKeys);
    uint16_t times[kMaxEntries];
    int n = 0;
    for (int i = 0; i < colorCount; ++i)
        times[n++] = gradient.m_ColorTimes[i];
    for (int i = 0; i < alphaCount; ++i)
        times[n++] = gradient.m_AlphaTimes[i];
    // The sort must come first, since unique drops only neighbouring duplicates.
    std::sort(times, times + n);
    n = int(std::unique(times, times + n) - times);

    // Between two merged times no key of either list lies, so every time of (times[j - 1],
    // times[j]] falls in the segments found for times[j].
    m_Count = n;
    for (int j = 0; j < n; ++j)
    {
        Entry& entry = m_Entries[j];
        entry.time = times[j];
        const int c = SegmentEnd(gradient.m_ColorTimes, colorCount, times[j]);
        const int a = SegmentEnd(gradient.m_AlphaTimes, alphaCount, times[j]);
        // At or before the first key both ends are that key: start equals end, the weight is 0 and
        // the key's own value comes out.
        const int c0 = c == 0 ? 0 : c - 1;
        const int a0 = a == 0 ? 0 : a - 1;
        entry.colorFrom = gradient.m_Keys[c0];
        entry.colorTo = gradient.m_Keys[c];
        entry.alphaFrom = gradient.m_Keys[a0].a;
        entry.alphaTo = gradient.m_Keys[a].a;
        entry.color.start = gradient.m_ColorTimes[c0];
        entry.color.end = gradient.m_ColorTimes[c];
        // A segment of one key has no length; 1 keeps Weight from dividing by zero.
        entry.color.span = std::max<uint32_t>(entry.color.end - entry.color.start, 1u);
        entry.alpha.start = gradient.m_AlphaTimes[a0];
        entry.alpha.end = gradient.m_AlphaTimes[a];
        entry.alpha.span = std::max<uint32_t>(entry.alpha.end - entry.alpha.start, 1u);
    }
}

ColorRGBA32 GradientKeyTable::Evaluate(float t) const
{
    // As GradientNEW: clamped (NaN to 0), scaled, rounded half up.
    const float clamped = t > 0.0f ? (t < 1.0f ? t : 1.0f) : 0.0f;
    const unsigned u = unsigned(clamped * 65535.0f + 0.5f);
    int j = 0;
    // Stops at the last entry, so a time past every key uses that one and Weight clamps it to the
    // final keys.
    while (j < m_Count - 1 && m_Entries[j].time < u)
        ++j;
    const Entry& entry = m_Entries[j];
    const int wc = Weight(u, entry.color.start, entry.color.end, entry.color.span);
    const int wa = Weight(u, entry.alpha.start, entry.alpha.end, entry.alpha.span);
    return ColorRGBA32(uint8_t(Interpolate(entry.colorFrom.r, entry.colorTo.r, wc)),
                       uint8_t(Interpolate(entry.colorFrom.g, entry.colorTo.g, wc)),
                       uint8_t(Interpolate(entry.colorFrom.b, entry.colorTo.b, wc)),
                       uint8_t(Interpolate(entry.alphaFrom, entry.alphaTo, wa)));
}
