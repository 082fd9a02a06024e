#pragma once

// A gradient's colour and alpha keys merged into one sorted list of times, each entry holding
// the colour and alpha segments its times fall in, so that a particle's sample takes one search
// and no index lookups. Sampling gives exactly what GradientNEW::Evaluate gives.

#include "Runtime/Core/Curves/GradientNEW.h"
#include "Runtime/Core/Math/ColorRGBA32.h"

#include <cstdint>

class GradientKeyTable
{
  public:
    static constexpr int kMaxEntries = 2 * GradientNEW::kMaxKeys;

    void Build(const GradientNEW& gradient);
    // t the normalized time, clamped to [0, 1].
    ColorRGBA32 Evaluate(float t) const;

  private:
    // One list's segment: the time u is clamped into [start, end] and weighs from against to.
    struct Segment
    {
        uint16_t start = 0, end = 0;
        uint32_t span = 1;
    };
    struct Entry
    {
        uint16_t time = 0; // the merged key time this entry ends at
        Segment color, alpha;
        ColorRGBA32 colorFrom, colorTo; // r, g, b used
        uint8_t alphaFrom = 0, alphaTo = 0;
    };

    Entry m_Entries[kMaxEntries];
    int m_Count = 0;
};
