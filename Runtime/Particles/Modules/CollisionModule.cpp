#include "Runtime/Particles/Modules/CollisionModule.h"

#include "Runtime/Core/Math/NormalizeRobust.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Particles/Internal/ParticleSystemUpdates.h"
#include "Runtime/Particles/ParticleArrays.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemState.h"

#include <algorithm>

void CollisionModule::CheckConsistency()
{
    dampen = std::clamp(dampen, 0.0f, 1.0f);
    bounce = std::clamp(bounce, 0.0f, 2.0f);
    energyLossOnCollision = std::clamp(energyLossOnCollision, 0.0f, 1.0f);
    particleRadius = particleRadius >= 0.01f ? particleRadius : 0.01f;
    // A cell of the plane cache must have a size.
    voxelSize = voxelSize >= 1e-4f ? voxelSize : 1e-4f;
}

void CollisionModule::PrepareUpdate(const ParticleSystemSerializedState& settings,
                                    const ParticleSystemRuntimeState& state)
{
    m_Planes.clear();
    const Matrix4x4f& toSimulation = settings.moveWithTransform ? state.worldToLocal : Matrix4x4f::identity;
    for (const PPtr<Transform>& reference : planes)
    {
        Transform* transform = reference.Dereference();
        if (transform == nullptr)
            continue;
        const Vector3f normal =
            toSimulation.MultiplyVector3(RotateVectorByQuat(transform->GetRotation(), Vector3f::yAxis));
        const Vector3f point = toSimulation.MultiplyPoint3(transform->GetPosition());
        float inverseLength;
        const Vector3f unit = NormalizeRobustWithInverseLength(normal, inverseLength);
        m_Planes.push_back(Plane(unit, -Dot(normal, point) * inverseLength));
    }
}

void CollisionModule::Update(ParticleSystem& system, ParticleArrays& particles, size_t fromIndex,
                             float dt) const
{
    size_t count = particles.GetParticleCount();
    if (fromIndex >= count)
        return;
    particles.SetUsesCollisionEvents(collisionMessages);
    // World collision finds no planes yet: nothing to respond to.
    if (UsesWorld() || m_Planes.empty())
        return;
    (void)dt;
    const float keepNormal = 1.0f - bounce;
    const float keep = 1.0f - dampen;
    const float minKillSpeedSquared = minKillSpeed * minKillSpeed;
    for (size_t i = fromIndex; i < count;)
    {
        const Vector3f u = particles.velocity[i] + particles.animatedVelocity[i];
        const Plane* hit = nullptr;
        float e = 0.0f;
        for (const Plane& plane : m_Planes)
        {
            e = plane.GetDistanceToPoint(particles.position[i]);
            if (e <= particleRadius)
            {
                hit = &plane;
                break;
            }
        }
        const float approach = hit != nullptr ? Dot(hit->normal, u) : 0.0f;
        // A particle moving along the plane, or away from it (one that has just bounced), is left
        // alone: mirroring it would throw it back.
        if (hit == nullptr || !(approach < 0.0f))
        {
            ++i;
            continue;
        }
        const Vector3f& n = hit->normal;
        const float t = -(e - particleRadius) / approach;
        const Vector3f c = particles.position[i] + u * t;

        Vector3f r = particles.position[i] - c;
        r = r - n * (2.0f * Dot(r, n));
        r = r * keep;
        r = r - n * (keepNormal * Dot(r, n));
        particles.position[i] = c + r;
        Vector3f w = u - n * (2.0f * Dot(u, n));
        w = w * keep;
        w = w - n * (keepNormal * Dot(w, n));
        particles.velocity[i] = w - particles.animatedVelocity[i];
        const size_t collisionEmitters = system.GetSubEmitterTable(kSubEmitterCollision).size();
        for (size_t j = 0; j < collisionEmitters; ++j)
        {
            float accumulator = 0.0f;
            ParticleSystemUpdates::RecordSubEmission(system, particles, i, kSubEmitterCollision, int(j), 0.0f,
                                                     0.0001f, 1.0f, accumulator);
        }
        particles.lifetime[i] -= energyLossOnCollision * particles.startLifetime[i];
        // Planes have no collider: no collision event, no script message.

        if (particles.lifetime[i] < 0.0f || SqrMagnitude(w) < minKillSpeedSquared)
            ParticleSystemUpdates::KillParticle(system, particles, i, count);
        else
            ++i;
    }
    particles.Resize(count);
}
