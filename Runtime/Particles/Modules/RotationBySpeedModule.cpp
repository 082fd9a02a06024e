/*
 * Adds an angular velocity picked by the particle's current speed to the step's sum. A constant
 * curve needs neither speed nor range.
 */
#include "Runtime/Particles/Modules/RotationBySpeedModule.h"

#include "Runtime/Particles/ParticleArrays.h"
#include "Runtime/Particles/XorShiftRandom.h"

#include <algorithm>

void RotationBySpeedModule::Update(ParticleArrays& particles, size_t fromIndex, size_t toIndex) const
{
    if (!particles.UsesRotationalSpeed())
        return;
    if (curve.minMaxState == kMinMaxCurveScalar)
    {
        for (size_t i = fromIndex; i < toIndex; ++i)
            particles.rotationalSpeed[i] += curve.scalar;
        return;
    }
    // With range 2 to 6, scale is 0.25 and offset -0.5, so a speed of 4 reads the curve at 0.5.
    const float scale = 1.0f / (range.y - range.x);
    const float offset = -range.x * scale;
    for (size_t i = fromIndex; i < toIndex; ++i)
    {
        float p = Magnitude(particles.velocity[i] + particles.animatedVelocity[i]) * scale + offset;
        p = p < 0.0f ? 0.0f : std::min(p, 1.0f);
        const float r = ParticleRandom01(particles.randomSeed[i], ParticleRandomProperty::kRotationBySpeed);
        particles.rotationalSpeed[i] += curve.EvaluateInLoop(p, r);
    }
}

void RotationBySpeedModule::CheckConsistency()
{
    // Update divides by the width of the range, so equal ends such as 3 and 3 become 3 and 3.001.
    const float lowest = range.x + 0.001f;
    if (!(range.y > lowest))
        range.y = lowest;
}
