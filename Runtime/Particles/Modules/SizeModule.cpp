/*
 * Scales render sizes in place by a curve over each particle's age, so it combines with factors
 * already applied to the same array.
 */
#include "Runtime/Particles/Modules/SizeModule.h"

#include "Runtime/Particles/ParticleArrays.h"
#include "Runtime/Particles/XorShiftRandom.h"

void SizeModule::Update(const ParticleArrays& particles, float* renderSizes, size_t fromIndex,
                        size_t toIndex) const
{
    const bool constant = curve.minMaxState == kMinMaxCurveScalar;
    for (size_t i = fromIndex; i < toIndex; ++i)
    {
        const float v =
            constant ? curve.scalar
                     : curve.EvaluateInLoop(NormalizedParticleAge(particles, i),
                                            ParticleRandom01(particles.randomSeed[i],
                                                             ParticleRandomProperty::kSizeOverLifetime));
        // The comparison also turns a NaN factor into 0, so it cannot spread into the size.
        renderSizes[i] *= v > 0.0f ? v : 0.0f;
    }
}
