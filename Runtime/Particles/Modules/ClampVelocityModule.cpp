/*
 * Slows particles that move faster than a limit, while speeds at or below it pass unchanged. The
 * limits come from curves, evaluated at the particle's normalized age with random values drawn
 * from its own seed. Update limits either each axis by itself or the length of the total velocity,
 * and both ways end in DampedLimit. CheckConsistency must already have brought dampen and the
 * scalars into range.
 */
#include "Runtime/Particles/Modules/ClampVelocityModule.h"

#include "Runtime/Particles/ParticleArrays.h"
#include "Runtime/Particles/ParticleSystemState.h"
#include "Runtime/Particles/XorShiftRandom.h"

#include <cmath>

namespace
{
// Moves an excess speed part of the way to the limit: speed 10, limit 4 and dampen 0.25 give 1 +
// 7.5 = 8.5, and the next step gives 7.375.
float DampedLimit(float speed, float limit, float dampen)
{
    return speed > limit ? limit * dampen + (1.0f - dampen) * speed : speed;
}
} // namespace

void ClampVelocityModule::Update(const ParticleSystemSerializedState& settings,
                                 const ParticleSystemRuntimeState& state, ParticleArrays& particles,
                                 size_t fromIndex, size_t toIndex) const
{
    if (separateAxis)
    {
        Matrix4x4f a, b;
        const bool transform =
            GetModuleSimulationMatrices(!settings.moveWithTransform, inWorldSpace, state.localToWorld, b, a);
        const MinMaxCurve* limits[3] = {&x, &y, &z};
        for (size_t i = fromIndex; i < toIndex; ++i)
        {
            const float t = NormalizedParticleAge(particles, i);
            float r[3];
            ParticleRandom3(particles.randomSeed[i], ParticleRandomProperty::kVelocityClamp, r[0], r[1],
                            r[2]);
            Vector3f v = particles.velocity[i] + particles.animatedVelocity[i];
            if (transform)
                v = a.MultiplyVector3(v);
            for (int axis = 0; axis < 3; ++axis)
            {
                // The limit applies to the absolute value, so the sign is put back to keep the
                // component's direction.
                const float sign = v[axis] < 0.0f ? -1.0f : 1.0f;
                v[axis] = sign * DampedLimit(std::fabs(v[axis]), limits[axis]->Evaluate(t, r[axis]), dampen);
            }
            v -= particles.animatedVelocity[i];
            if (transform)
                v = b.MultiplyVector3(v);
            particles.velocity[i] = v;
        }
        return;
    }
    const bool constant = magnitude.minMaxState == kMinMaxCurveScalar;
    for (size_t i = fromIndex; i < toIndex; ++i)
    {
        const float limit =
            constant ? magnitude.scalar
                     : magnitude.EvaluateInLoop(
                           NormalizedParticleAge(particles, i),
                           ParticleRandom01(particles.randomSeed[i], ParticleRandomProperty::kVelocityClamp));
        const Vector3f v = particles.velocity[i] + particles.animatedVelocity[i];
        const float m = Magnitude(v);
        // A nearly still particle has no usable direction; zero avoids dividing by a length close
        // to 0.
        const Vector3f d = m > 1e-5f ? v / m : Vector3f::zero;
        particles.velocity[i] = d * DampedLimit(m, limit, dampen) - particles.animatedVelocity[i];
    }
}

void ClampVelocityModule::CheckConsistency()
{
    dampen = dampen < 0.0f ? 0.0f : std::fmin(dampen, 1.0f);
    for (MinMaxCurve* curve : {&x, &y, &z, &magnitude})
    {
        // A NaN fails this comparison too and ends up as 0.
        curve->scalar = curve->scalar > 0.0f ? curve->scalar : 0.0f;
        curve->BuildCurves();
    }
}
