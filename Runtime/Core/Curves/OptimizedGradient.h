#pragma once

#include <cstdint>

#include "Runtime/Core/Curves/GradientNEW.h"
#include "Runtime/Core/Math/ColorRGBA32.h"

// A gradient flattened for per-particle sampling: the colours at the merged, unique key times
// of both lists, with a fixed-point reciprocal of each segment length. 196 bytes.
struct OptimizedGradient
{
    static constexpr int kMaxTimes = 2 * GradientNEW::kMaxKeys;

    ColorRGBA32 colors[kMaxTimes];
    uint32_t times[kMaxTimes];    // 0..65535, ascending, unique
    uint32_t invDelta[kMaxTimes]; // invDelta[k + 1] = 2^24 / (times[k + 1] - times[k]) + 1; [0] unused
    uint32_t count;

    OptimizedGradient() : colors(), times(), invDelta(), count(0) {}

    void Generate(const GradientNEW& gradient);
};

static_assert(sizeof(OptimizedGradient) == 196);
