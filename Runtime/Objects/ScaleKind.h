#pragma once

#include "Runtime/Core/Math/Vector3f.h"

#include <cmath>

// Scale of a transform alone or of a chain, as bits: uniform (not 1), non-uniform, an odd number
// of negative components. Matrix composition takes the cheaper translation-rotation form when a
// transform has no scale.
enum ScaleKind : int
{
    ScaleKindNone = 0,
    ScaleKindUniform = 0x1,
    ScaleKindNonUniform = 0x2,
    ScaleKindOddNegative = 0x4,
};

inline ScaleKind operator|(ScaleKind a, ScaleKind b)
{
    return static_cast<ScaleKind>(int(a) | int(b));
}

// Equality within 1e-4, compared strictly.
inline ScaleKind ComputeScaleKind(const Vector3f& s)
{
    const float epsilon = 1e-4f;
    if (std::fabs(s.x - s.y) < epsilon && std::fabs(s.y - s.z) < epsilon)
    {
        if (std::fabs(s.x - 1.0f) < epsilon)
            return ScaleKindNone;
        // A negative uniform scale mirrors, so it counts as non-uniform.
        return s.x >= 0.0f ? ScaleKindUniform
                           : static_cast<ScaleKind>(ScaleKindNonUniform | ScaleKindOddNegative);
    }
    return s.x * s.y * s.z < 0.0f ? static_cast<ScaleKind>(ScaleKindNonUniform | ScaleKindOddNegative)
                                  : ScaleKindNonUniform;
}

// Adds one more link of a chain: uniform and non-uniform accumulate, odd-negative is the parity,
// and uniform is dropped once the chain is non-uniform.
inline ScaleKind CombineScaleKind(ScaleKind chain, ScaleKind link)
{
    int kind = (int(chain) | int(link)) & (ScaleKindUniform | ScaleKindNonUniform);
    kind |= (int(chain) ^ int(link)) & ScaleKindOddNegative;
    if (kind & ScaleKindNonUniform)
        kind &= ~ScaleKindUniform;
    return static_cast<ScaleKind>(kind);
}
