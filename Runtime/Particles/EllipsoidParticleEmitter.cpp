/*
 * Places newly added particles of an ellipsoid emitter and gives them their starting velocity.
 * Each gets a random direction and a reach along it, stretched by the radii, and is then moved to
 * world space if the emitter simulates there.
 */
#include "Runtime/Particles/EllipsoidParticleEmitter.h"

#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Particles/LegacyParticleShapes.h"
#include "Runtime/Serialize/SerializeImplementation.h"

#include <algorithm>
#include <cmath>

VORNA_IMPLEMENT_OBJECT_CLASS(EllipsoidParticleEmitter, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(EllipsoidParticleEmitter)

void EllipsoidParticleEmitter::Reset()
{
    Super::Reset();
    ellipsoid = Vector3f(1.0f, 1.0f, 1.0f);
    minEmitterRange = 0.0f;
}

void EllipsoidParticleEmitter::CheckConsistency()
{
    Super::CheckConsistency();
    ellipsoid =
        Vector3f(std::max(ellipsoid.x, 0.0f), std::max(ellipsoid.y, 0.0f), std::max(ellipsoid.z, 0.0f));
    // NaN becomes 0.
    minEmitterRange = minEmitterRange > 0.0f ? std::min(minEmitterRange, 1.0f) : 0.0f;
}

// Only particles from first to the end are set up; earlier ones are left alone.
void EllipsoidParticleEmitter::SetupParticles(dynamic_array<Particle>& particles, size_t first,
                                              const Vector3f& velocity, const Matrix3x3f& orientation)
{
    const Transform* transform = GetGameObject()->QueryTransform();
    for (size_t i = first; i < particles.size(); ++i)
    {
        // Drawn one statement at a time: the order of a call's arguments differs between
        // compilers, and with it every particle.
        const float u = EmissionRandom01();
        const float v = EmissionRandom01();
        const Vector3f direction = RandomUnitVector(u, v);
        // Volume grows with the cube of the distance, so the cube root keeps particles from
        // crowding the centre. With a minimum of 0.5, a draw of 0.125 gives 0.5 + 0.5 * 0.5 =
        // 0.75.
        const float reach = minEmitterRange + (1.0f - minEmitterRange) * std::cbrt(EmissionRandom01());
        const Vector3f local = Scale(direction * reach, ellipsoid);
        Particle& p = particles[i];
        p.position = worldSpaceParticles ? transform->TransformPoint(local) : local;
        // Uses the unstretched direction, and is rotated only for world-space particles, to match
        // the space of their positions.
        const Vector3f tangential = TangentialVelocity(direction, tangentVelocity);
        SetupStartValues(p, velocity +
                                (worldSpaceParticles ? orientation.MultiplyVector3(tangential) : tangential));
    }
}
