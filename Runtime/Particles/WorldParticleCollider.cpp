/*
 * Casts one ray per particle along the step it has just taken, reflects those that hit, and
 * removes those that come out too slow or without life. Local-space particles are taken to world
 * space for the cast and the hit is brought back, so the list keeps its own space. The pass can
 * shorten and reorder the list.
 */
#include "Runtime/Particles/WorldParticleCollider.h"

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Modules/IRaycast.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Particles/ParticleEmitter.h"
#include "Runtime/Serialize/SerializeImplementation.h"

#include <cmath>

VORNA_IMPLEMENT_OBJECT_CLASS(WorldParticleCollider, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(WorldParticleCollider)

void WorldParticleCollider::Reset()
{
    Super::Reset();
    killSpeed = 0.0f;
    bounce = 1.0f;
    lifeLossPerHit = 0.0f;
    layerMask = 0xFFFFFFFFu;
    notifyCollisions = false;
}

void WorldParticleCollider::Update(dynamic_array<Particle>& particles, ParticleEmitterState& state,
                                   const Transform& transform, float dt,
                                   dynamic_array<ParticleCollisionMessage>& messages) const
{
    const IRaycast* raycast = GetIRaycast();
    if (raycast == nullptr)
        return;
    const bool local = !state.worldSpaceParticles;
    Matrix4x4f toWorld, toLocal;
    if (local)
    {
        toWorld = transform.GetRigidMatrix();
        InvertMatrix4x4Affine(toWorld, toLocal);
    }
    const GameObject* own = GetGameObject();
    const float killSpeedSquared = killSpeed * killSpeed;
    for (size_t i = 0; i < particles.size();)
    {
        Particle& p = particles[i];
        const Vector3f step = p.velocity * dt;
        const float length = Magnitude(step);
        // The negated test also skips a NaN length, and it keeps the division below away from
        // zero.
        if (!(length >= 1e-5f))
        {
            ++i;
            continue;
        }
        // The position is taken as already advanced by this step, so the ray starts where the step
        // began.
        Vector3f origin = p.position - step;
        Vector3f direction = step / length;
        if (local)
        {
            origin = toWorld.MultiplyPoint3(origin);
            direction = toWorld.MultiplyVector3(direction);
        }
        RaycastInterfaceHit hit;
        if (!raycast->Raycast(origin, direction, length + 0.5f * p.size, layerMask, hit))
        {
            ++i;
            continue;
        }
        const Vector3f point = local ? toLocal.MultiplyPoint3(hit.point) : hit.point;
        const Vector3f normal = local ? toLocal.MultiplyVector3(hit.normal) : hit.normal;
        const Vector3f b = p.velocity * bounce;
        // Mirrors the scaled velocity: (3, -4, 0) with bounce 0.5 and normal (0, 1, 0) gives b =
        // (1.5, -2, 0), then (1.5, 2, 0).
        p.velocity = b - normal * (2.0f * Dot(b, normal));
        p.position = point + normal * (0.51f * p.size);
        if (notifyCollisions && own != nullptr)
            if (const GameObject* other = GameObjectOfInstance(hit.colliderInstanceID))
                AddParticleCollisionMessages(messages, own->GetInstanceID(), other->GetInstanceID());
        p.life -= lifeLossPerHit;
        // Reached only after a hit, and after its message was added; a killSpeed of 0 removes
        // nothing by speed.
        if (p.life <= 0.0f || SqrMagnitude(p.velocity) < killSpeedSquared)
        {
            // The last particle takes this place and is looked at next.
            p = particles.back();
            particles.pop_back();
            continue;
        }
        state.Encapsulate(p.position);
        ++i;
    }
}
