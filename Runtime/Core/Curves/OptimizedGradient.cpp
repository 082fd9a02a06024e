#include "Runtime/Core/Curves/OptimizedGradient.h"

#include <algorithm>

void OptimizedGradient::Generate(const GradientNEW& gradient)
{
    // Counts beyond the key tables would run past times[]; a repaired gradient never has them.
    const int colorCount = std::min<int>(gradient.m_NumColorKeys, GradientNEW::kMaxKeys);
    const int alphaCount = std::min<int>(gradient.m_NumAlphaKeys, GradientNEW::kMaxKeys);

    int n = 0;
    for (int i = 0; i < colorCount; ++i)
        times[n++] = gradient.m_ColorTimes[i];
    for (int i = 0; i < alphaCount; ++i)
        times[n++] = gradient.m_AlphaTimes[i];

    // Drop duplicates: a later equal entry is replaced by the last one, which is looked at again.
    for (int j = 0; j < n; ++j)
    {
        for (int k = j + 1; k < n;)
        {
            if (times[k] == times[j])
                times[k] = times[--n];
            else
                ++k;
        }
    }
    for (int i = 0; i < n; ++i)
        for (int k = i + 1; k < n; ++k)
            if (times[k] < times[i])
                std::swap(times[i], times[k]);

    for (int m = 0; m < n; ++m)
        colors[m] = gradient.Evaluate(float(times[m] / 65535.0));
    count = uint32_t(n);
    for (int k = 0; k + 1 < n; ++k)
        invDelta[k + 1] = 16777216u / std::max<uint32_t>(times[k + 1] - times[k], 1u) + 1u;
}
