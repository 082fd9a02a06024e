/*
 * Turns a rotation curve into bit-packed key times, values and slopes, and rebuilds a curve from
 * them. Decompression unpacks the times first, because their count decides how many keys the curve
 * gets; values and slopes are then matched to keys by position. Both directions must agree on that
 * layout, so a change to the packing order on one side needs the same change on the other. The
 * round trip is lossy: times fall to hundredths, and values and slopes to a small number of bits.
 */
#include "Runtime/Meshes/CompressedAnimationCurve.h"

#include "Runtime/Core/Curves/QuaternionCurve.h"

#include <algorithm>
#include <cmath>
#include <vector>

void CompressedAnimationCurve::CompressTimes(const QuaternionCurve& curve)
{
    const auto& keys = curve.curve.m_Curve;
    // Starting from 0 means that only negative times move the origin: keys at -0.5 and 1.0 are
    // stored as 0 and 150 hundredths.
    float first = 0.0f;
    for (const auto& key : keys)
        first = std::min(first, key.time);
    std::vector<uint32_t> differences(keys.size());
    uint32_t previous = 0;
    for (size_t i = 0; i < keys.size(); ++i)
    {
        // Hundredths of a second from the earliest time (or 0), truncated. A float time lies
        // up to its own rounding error off the hundredth it was given as (0.53f is 0.52999997):
        // within that error it counts as that hundredth, else truncation would move it early.
        const double hundredths = ((double)keys[i].time - (double)first) * 100.0;
        const double nearest = std::round(hundredths);
        const double tolerance = 0.001 + std::fabs(hundredths) * 2.5e-7; // a few float steps
        const double whole = std::fabs(hundredths - nearest) <= tolerance ? nearest : std::floor(hundredths);
        const uint32_t u = whole > 0.0 ? (uint32_t)std::min(whole, 4294967295.0) : 0u;
        // A key earlier than the one before it wraps modulo 2^32, and the running sum in
        // DecompressTimes wraps back to the same value. Times 0.5, 0.75 and 1.0 give 50, 25 and
        // 25.
        differences[i] = u - previous;
        previous = u;
    }
    m_Times.PackInts(differences.data(), (int)differences.size());
}

void CompressedAnimationCurve::CompressQuatCurve(const QuaternionCurve& curve)
{
    const auto& keys = curve.curve.m_Curve;
    const int count = (int)keys.size();
    CompressTimes(curve);

    std::vector<Quaternionf> values(keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        values[i] = keys[i].value;
    m_Values.PackQuats(values.data(), count);

    // One differing component is enough to store all out-slopes. No flag records this:
    // DecompressQuatCurve tells the layouts apart by the slope count, 4 or 8 per value.
    bool sameSlopes = true;
    std::vector<float> slopes;
    slopes.reserve(keys.size() * 8);
    for (const auto& key : keys)
        for (int c = 0; c < 4; ++c)
        {
            slopes.push_back(key.inSlope[c]);
            if (key.inSlope[c] != key.outSlope[c])
                sameSlopes = false;
        }
    if (!sameSlopes)
        for (const auto& key : keys)
            for (int c = 0; c < 4; ++c)
                slopes.push_back(key.outSlope[c]);
    m_Slopes.PackFloats(slopes.data(), 1, 4, (int)slopes.size(), 6, false);

    m_PreInfinity = curve.curve.m_PreInfinity;
    m_PostInfinity = curve.curve.m_PostInfinity;
    m_Path = curve.path;
}

void CompressedAnimationCurve::DecompressTimes(QuaternionCurve& curve) const
{
    auto& keys = curve.curve.m_Curve;
    std::vector<uint32_t> differences(m_Times.m_NumItems);
    m_Times.UnpackInts(differences.data());
    keys.resize(differences.size());
    uint32_t sum = 0;
    for (size_t i = 0; i < differences.size(); ++i)
    {
        sum += differences[i];
        keys[i].time = (float)(sum * 0.01);
    }
}

bool CompressedAnimationCurve::DecompressQuatCurve(QuaternionCurve& curve) const
{
    auto& keys = curve.curve.m_Curve;
    // Checked before unpacking, since the buffers below are sized from the item counts of these
    // arrays.
    const bool usable = m_Times.IsConsistent() && m_Values.IsConsistent() && m_Slopes.IsConsistent();
    if (usable)
    {
        DecompressTimes(curve);
        const size_t count = keys.size();
        std::vector<Quaternionf> values(m_Values.m_NumItems);
        m_Values.UnpackQuats(values.data());
        std::vector<float> slopes(m_Slopes.m_NumItems);
        m_Slopes.UnpackFloats(slopes.data(), 1, 4, 0, -1);
        const size_t q = values.size();
        // With 3 values, 24 slopes put the out-slopes at index 12 onwards, so component 1 of key 1
        // reads its in-slope at 5 and its out-slope at 17. With 12 slopes both come from index 5.
        const bool separateOut = slopes.size() == 8 * q;
        for (size_t i = 0; i < count; ++i)
        {
            auto& key = keys[i];
            key.value = i < q ? values[i] : Quaternionf::identity;
            for (int c = 0; c < 4; ++c)
            {
                const size_t in = 4 * i + c;
                const size_t out = separateOut ? 4 * q + in : in;
                key.inSlope[c] = in < slopes.size() ? slopes[in] : 0.0f;
                key.outSlope[c] = out < slopes.size() ? slopes[out] : 0.0f;
            }
        }
    }
    else
        keys.clear();
    curve.curve.m_PreInfinity = m_PreInfinity;
    curve.curve.InvalidateCache();
    curve.curve.m_PostInfinity = m_PostInfinity;
    curve.curve.InvalidateCache();
    curve.path = m_Path;
    return usable;
}
