/*
 * Fills in newborn particles and applies gravity in each step. Start works on particles that
 * already have a place in the arrays, while EmitProcedural grows the arrays one particle at a
 * time. Both draw from m_Random, so after a Reseed the values depend on how many draws came
 * before. Update has to run ahead of the modules that add to the rotational speed, because it
 * clears that sum.
 */
#include "Runtime/Particles/Modules/InitialModule.h"

#include "Runtime/Particles/ParticleArrays.h"
#include "Runtime/Particles/ParticleSystemState.h"

#include <algorithm>
#include <bit>

InitialModule::InitialModule() : ParticleSystemModule(true), m_Random(0) {}

void InitialModule::Start(const ParticleSystemSerializedState& settings, ParticleArrays& particles,
                          const Matrix4x4f& emitMatrix, size_t fromIndex, float t)
{
    // The start curves are read at the fraction of the loop: 2.5 s into a loop of 5 s gives 0.5.
    const float tn = t / settings.lengthInSec;
    const Vector3f origin = emitMatrix.GetPosition();
    const Vector3f direction = emitMatrix.GetAxisZ();
    const size_t count = particles.GetParticleCount();
    const int accumulators = particles.GetEmitAccumulatorCount();
    for (size_t i = fromIndex; i < count; ++i)
    {
        // This one draw also picks the colour byte, so colour, size, lifetime and rotation of a
        // particle vary together.
        const uint32_t r1 = m_Random.Next();
        particles.color[i] = startColor.Evaluate(tn, RandomColorByte(r1));
        // One random value drives size, lifetime and rotation.
        const float v = Random01(r1);
        const float size = startSize.Evaluate(tn, v);
        const float life = startLifetime.Evaluate(tn, v);
        const float rotation = startRotation.Evaluate(tn, v);
        particles.position[i] = origin;
        particles.velocity[i] = direction;
        particles.animatedVelocity[i] = Vector3f::zero;
        // Both lifetimes start equal, which makes the age 0. Anything not above 0, NaN included,
        // becomes 0.
        particles.lifetime[i] = particles.startLifetime[i] = life > 0.0f ? life : 0.0f;
        particles.size[i] = size > 0.0f ? size : 0.0f;
        particles.rotation[i] = rotation;
        if (particles.UsesRotationalSpeed())
            particles.rotationalSpeed[i] = 0.0f;
        // The second draw becomes the particle's own seed, from which the other modules derive
        // their random values.
        particles.randomSeed[i] = m_Random.Next();
        if (particles.UsesAxisOfRotation())
            particles.axisOfRotation[i] = Vector3f::zAxis;
        for (int a = 0; a < accumulators; ++a)
            particles.emitAccumulator[a][i] = 0.0f;
    }
}

void InitialModule::EmitProcedural(const ParticleSystemSerializedState& settings,
                                   const ParticleSystemRuntimeState& state, ParticleArrays& particles,
                                   const ProceduralEmissionRecord& record)
{
    const float tn = record.time / settings.lengthInSec;
    // In a local simulation the particles start at the local origin along the local z axis;
    // otherwise the emitter's matrix places them.
    const Matrix4x4f& m = settings.moveWithTransform ? Matrix4x4f::identity : state.localToWorld;
    const int accumulators = particles.GetEmitAccumulatorCount();
    for (int w = 0; w < record.count; ++w)
    {
        const uint32_t r1 = m_Random.Next();
        const ColorRGBA32 color = startColor.Evaluate(tn, RandomColorByte(r1));
        const float v = Random01(r1);
        const float size = startSize.Evaluate(tn, v);
        const float life = startLifetime.Evaluate(tn, v);
        const float rotation = startRotation.Evaluate(tn, v);
        // Particles of the rate are spaced out in age, those of bursts all share the record's age.
        // With toEmitAccumulator 0.25 and interval 0.1 the first three get 0.025, 0.125 and 0.225
        // on top.
        const float spread =
            w < record.rateCount ? (float(w) + record.toEmitAccumulator) * record.interval : 0.0f;
        const float age = record.age + spread;
        const float lifetime = life > 0.0f ? life : 0.0f;
        const float remaining = lifetime - age;
        // A particle that has outlived its lifetime is dropped before its seed is drawn, so it
        // uses one generator step where a living one uses two.
        if (remaining < 0.0f)
            continue;
        // The old count is the new particle's index, valid only after the Resize.
        const size_t i = particles.GetParticleCount();
        particles.Resize(i + 1);
        particles.position[i] = m.GetPosition();
        particles.velocity[i] = m.GetAxisZ();
        particles.animatedVelocity[i] = Vector3f::zero;
        // The remaining time is stored next to the full lifetime, so the age stays known: lifetime
        // 5 at age 2 leaves 3.
        particles.lifetime[i] = remaining;
        particles.startLifetime[i] = lifetime;
        particles.size[i] = size > 0.0f ? size : 0.0f;
        particles.rotation[i] = rotation;
        if (particles.UsesRotationalSpeed())
            particles.rotationalSpeed[i] = 0.0f;
        particles.color[i] = color;
        particles.randomSeed[i] = m_Random.Next();
        if (particles.UsesAxisOfRotation())
            particles.axisOfRotation[i] = Vector3f::zAxis;
        for (int a = 0; a < accumulators; ++a)
            particles.emitAccumulator[a][i] = 0.0f;
    }
}

Vector3f InitialModule::GetGravity(const ParticleSystemSerializedState& settings,
                                   const ParticleSystemRuntimeState& state) const
{
    // Taken from the physics when the update was prepared (zero without physics).
    Vector3f g = state.physicsGravity * gravityModifier;
    if (settings.moveWithTransform)
    {
        // A matrix that cannot be inverted comes back as zeros: no gravity.
        Matrix4x4f worldToLocal;
        InvertMatrix4x4Affine(state.localToWorld, worldToLocal);
        g = worldToLocal.MultiplyVector3(g);
    }
    return g;
}

void InitialModule::Update(const ParticleSystemSerializedState& settings,
                           const ParticleSystemRuntimeState& state, ParticleArrays& particles,
                           size_t fromIndex, size_t toIndex, float dt) const
{
    const Vector3f dv = GetGravity(settings, state) * dt;
    // When the squared velocity change is under the threshold, the whole loop is skipped.
    if (!(SqrMagnitude(dv) < std::bit_cast<float>(0x322BCC76u)))
        for (size_t i = fromIndex; i < toIndex; ++i)
            particles.velocity[i] += dv;
    // Cleared even when gravity was skipped, since these values are sums for a single step and
    // would otherwise grow from step to step.
    std::fill(particles.animatedVelocity.begin() + fromIndex, particles.animatedVelocity.begin() + toIndex,
              Vector3f::zero);
    if (particles.UsesRotationalSpeed())
        std::fill(particles.rotationalSpeed.begin() + fromIndex, particles.rotationalSpeed.begin() + toIndex,
                  0.0f);
}

void InitialModule::CheckConsistency()
{
    // The negated test also catches NaN. 0.01 becomes 0.05 and 200000 becomes 100000, and
    // BuildCurves is called only after the limit is applied.
    startLifetime.scalar =
        !(startLifetime.scalar >= 0.05f) ? 0.05f : std::min(startLifetime.scalar, 100000.0f);
    startLifetime.BuildCurves();
    startSize.scalar = startSize.scalar > 0.0f ? startSize.scalar : 0.0f;
    startSize.BuildCurves();
    maxNumParticles = maxNumParticles > 0 ? maxNumParticles : 0;
}

void InitialModule::Reseed(const ParticleSystemSerializedState& settings)
{
    // A seed other than 0 restarts the same sequence on every call.
    const uint32_t seed = settings.randomSeed != 0 ? settings.randomSeed : NextParticleSystemSeed();
    m_Random.Seed(seed);
}
