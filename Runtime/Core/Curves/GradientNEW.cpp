/*
 * Stores float gradient keys as bytes with 16-bit times and samples them with integer arithmetic.
 * The setters quantise, sort and complete each list; Evaluate brings t to the same 0..65535 scale,
 * then runs FindKey and Interpolate once for colour and once for alpha. Both lists live in m_Keys,
 * so code that moves keys of one must leave the other's bytes alone. FindKey depends on the
 * ascending times that the setters leave behind.
 */
#include "Runtime/Core/Curves/GradientNEW.h"

namespace
{
// Clamped to [0, 1] (NaN to 0), scaled, rounded half up.
unsigned ToFixed(float value, float scale)
{
    // NaN fails the first comparison and so becomes 0; converting it to unsigned would be
    // undefined.
    const float clamped = value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f;
    return unsigned(clamped * scale + 0.5f);
}

uint8_t ToByte(float value)
{
    return uint8_t(ToFixed(value, 255.0f));
}
uint16_t ToTime(float value)
{
    // 0.25 scales to 16383.75, and the added half makes it 16384.
    return uint16_t(ToFixed(value, 65535.0f));
}

// The 8-bit-weighted step between two bytes.
int Interpolate(int from, int to, int weight)
{
    // Weight 256 gives exactly `to`. Going from 0 to 255 at weight 128 gives 32640 >> 8 = 127.
    return from + ((weight * (to - from)) >> 8);
}

// Finds the segment of u in a sorted time list: the index of the first key at or after u, and
// the weight (0..256) of that key against the one before it. Index 0 means "the first key".
int FindKey(const uint16_t* times, int count, unsigned u, int& outWeight)
{
    if (u < times[0])
        u = times[0];
    if (u > times[count - 1])
        u = times[count - 1];
    int i = 0;
    // Stops at the first of several keys with equal times. A u on that time gets the first one's
    // value, while a slightly later u blends from the last one towards the next key, which makes a
    // hard step.
    while (i < count - 1 && times[i] < u)
        ++i;
    outWeight = 0;
    if (i == 0)
        return 0;
    const unsigned span = times[i] == times[i - 1] ? 1u : unsigned(times[i] - times[i - 1]);
    // The difference is at most 65535, so the shift fits in 32 bits. Between keys at 0 and 65535,
    // u = 32768 gives f = 32768 and weight 128; u on the right key gives 65536 and weight 256.
    const unsigned f = ((u - times[i - 1]) << 16) / span;
    outWeight = int(f >> 8);
    return i;
}

int ClampCount(int count)
{
    // At least 1, because FindKey reads times[0] and times[count - 1].
    return count < 1 ? 1 : (count > GradientNEW::kMaxKeys ? GradientNEW::kMaxKeys : count);
}
} // namespace

GradientNEW::GradientNEW() : m_Keys(), m_ColorTimes(), m_AlphaTimes(), m_NumColorKeys(2), m_NumAlphaKeys(2)
{
    m_Keys[0] = m_Keys[1] = ColorRGBA32(255, 255, 255, 255);
    m_ColorTimes[1] = m_AlphaTimes[1] = 65535;
}

void GradientNEW::SetKeys(const ColorKey* colorKeys, int colorCount, const AlphaKey* alphaKeys,
                          int alphaCount)
{
    SetColorKeys(colorKeys, colorCount);
    SetAlphaKeys(alphaKeys, alphaCount);
}

void GradientNEW::SetColorKeys(const ColorKey* keys, int count)
{
    const int n = count < 0 ? 0 : (count > kMaxKeys ? kMaxKeys : count);
    for (int i = 0; i < n; ++i)
    {
        m_Keys[i].r = ToByte(keys[i].r);
        m_Keys[i].g = ToByte(keys[i].g);
        m_Keys[i].b = ToByte(keys[i].b);
        m_ColorTimes[i] = ToTime(keys[i].time);
    }
    m_NumColorKeys = uint8_t(n);
    // Stable exchange sort; the alpha bytes stay where they are.
    for (int pass = 0; pass < n; ++pass)
    {
        // Each pass moves the latest remaining key to the end, so the next pass can stop one pair
        // earlier.
        for (int i = 0; i + 1 < n - pass; ++i)
        {
            // Strictly greater, so keys with equal times keep the caller's order, which decides
            // the two sides of a hard step.
            if (m_ColorTimes[i] > m_ColorTimes[i + 1])
            {
                const uint16_t t = m_ColorTimes[i];
                m_ColorTimes[i] = m_ColorTimes[i + 1];
                m_ColorTimes[i + 1] = t;
                ColorRGBA32& a = m_Keys[i];
                ColorRGBA32& b = m_Keys[i + 1];
                const ColorRGBA32 saved = a;
                a.r = b.r;
                a.g = b.g;
                a.b = b.b;
                b.r = saved.r;
                b.g = saved.g;
                b.b = saved.b;
            }
        }
    }
    // A single key loses its own time and its colour spans the whole range. With no keys, the
    // colour already in m_Keys[0] is spread instead.
    if (n < 2)
    {
        m_NumColorKeys = 2;
        m_Keys[1].r = m_Keys[0].r;
        m_Keys[1].g = m_Keys[0].g;
        m_Keys[1].b = m_Keys[0].b;
        m_ColorTimes[0] = 0;
        m_ColorTimes[1] = 65535;
    }
}

void GradientNEW::SetAlphaKeys(const AlphaKey* keys, int count)
{
    const int n = count < 0 ? 0 : (count > kMaxKeys ? kMaxKeys : count);
    for (int i = 0; i < n; ++i)
    {
        m_Keys[i].a = ToByte(keys[i].alpha);
        m_AlphaTimes[i] = ToTime(keys[i].time);
    }
    m_NumAlphaKeys = uint8_t(n);
    // The same stable sort, moving only the a bytes with their times.
    for (int pass = 0; pass < n; ++pass)
    {
        for (int i = 0; i + 1 < n - pass; ++i)
        {
            if (m_AlphaTimes[i] > m_AlphaTimes[i + 1])
            {
                const uint16_t t = m_AlphaTimes[i];
                m_AlphaTimes[i] = m_AlphaTimes[i + 1];
                m_AlphaTimes[i + 1] = t;
                const uint8_t a = m_Keys[i].a;
                m_Keys[i].a = m_Keys[i + 1].a;
                m_Keys[i + 1].a = a;
            }
        }
    }
    if (n < 2)
    {
        m_NumAlphaKeys = 2;
        m_Keys[1].a = m_Keys[0].a;
        m_AlphaTimes[0] = 0;
        m_AlphaTimes[1] = 65535;
    }
}

ColorRGBA32 GradientNEW::Evaluate(float t) const
{
    const unsigned u = ToFixed(t, 65535.0f);
    ColorRGBA32 result;

    // The counts are in 2..8 for any gradient built here or read through RepairKeyCounts; the
    // clamp only keeps a hand-edited one inside the tables.
    int weight;
    const int c = FindKey(m_ColorTimes, ClampCount(m_NumColorKeys), u, weight);
    if (c == 0)
    {
        result.r = m_Keys[0].r;
        result.g = m_Keys[0].g;
        result.b = m_Keys[0].b;
    }
    else
    {
        const ColorRGBA32& k0 = m_Keys[c - 1];
        const ColorRGBA32& k1 = m_Keys[c];
        result.r = uint8_t(Interpolate(k0.r, k1.r, weight));
        result.g = uint8_t(Interpolate(k0.g, k1.g, weight));
        result.b = uint8_t(Interpolate(k0.b, k1.b, weight));
    }

    const int a = FindKey(m_AlphaTimes, ClampCount(m_NumAlphaKeys), u, weight);
    // Index 0 has no key before it, so key 0's alpha is taken without blending.
    result.a = a == 0 ? m_Keys[0].a : uint8_t(Interpolate(m_Keys[a - 1].a, m_Keys[a].a, weight));
    return result;
}

void GradientNEW::RepairKeyCounts()
{
    if (m_NumColorKeys > kMaxKeys)
        m_NumColorKeys = kMaxKeys;
    if (m_NumAlphaKeys > kMaxKeys)
        m_NumAlphaKeys = kMaxKeys;
    if (m_NumColorKeys < 2)
    {
        m_NumColorKeys = 2;
        m_Keys[1].r = m_Keys[0].r;
        m_Keys[1].g = m_Keys[0].g;
        m_Keys[1].b = m_Keys[0].b;
        m_ColorTimes[0] = 0;
        m_ColorTimes[1] = 65535;
    }
    if (m_NumAlphaKeys < 2)
    {
        m_NumAlphaKeys = 2;
        m_Keys[1].a = m_Keys[0].a;
        m_AlphaTimes[0] = 0;
        m_AlphaTimes[1] = 65535;
    }
}
