/*
 * Multiplies each render size by a curve value looked up at the particle's total speed, animated
 * velocity included.
 */
#include "Runtime/Particles/Modules/SizeBySpeedModule.h"

#include "Runtime/Particles/ParticleArrays.h"
#include "Runtime/Particles/XorShiftRandom.h"

#include <algorithm>

void SizeBySpeedModule::Update(const ParticleArrays& particles, float* renderSizes, size_t fromIndex,
                               size_t toIndex) const
{
    const bool constant = curve.minMaxState == kMinMaxCurveScalar;
    const float scale = 1.0f / (range.y - range.x);
    // Folds the range into one multiply and one subtract: for (2, 6), speed 5 gives 5 * 0.25 - 0.5
    // = 0.75.
    const float offset = range.x * scale;
    for (size_t i = fromIndex; i < toIndex; ++i)
    {
        float v = curve.scalar;
        if (!constant)
        {
            float t = Magnitude(particles.velocity[i] + particles.animatedVelocity[i]) * scale - offset;
            t = std::clamp(t, 0.0f, 1.0f);
            v = curve.EvaluateInLoop(
                t, ParticleRandom01(particles.randomSeed[i], ParticleRandomProperty::kSizeBySpeed));
        }
        renderSizes[i] *= v > 0.0f ? v : 0.0f;
    }
}

void SizeBySpeedModule::CheckConsistency()
{
    // Update divides by the span, so equal ends are parted: (3, 3) becomes (2.999, 3).
    range.x = std::min(range.x, range.y - 0.001f);
}
